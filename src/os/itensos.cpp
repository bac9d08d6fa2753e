/*
 * Keeps the lines of an OS and the totals on its pedido row in step. insereItem checks the
 * product, quantity, unit price and technician, then writes and recomputes the line; excluiItem
 * deletes one line. Both end, inside the same transaction, by calling atualizaTotaisOS, which
 * either zeroes the header or hands it to gravaTotaisDaOS. totaisOS and linhasOS only read, for
 * the totals panel and the grid. Quantities and prices travel as decimal text, checked through
 * conferido before they reach SQL.
 */
#include "itensos.h"
#include "ordemservico.h"

#include "db/sql.h"
#include "reports/formatacao.h"

namespace os {

namespace {

// Integer power of ten, where n=0 gives 1; quantidadeAjustada divides by it at a Decimal's scale,
// so scale 3 gives 1000.
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

const QString kQuantidadeInvalida = QStringLiteral("Por favor, digite um valor válido para a quantidade desejada");

} // namespace

bool podeAlterarPrecoUnitario()
{
    // True only when the first parameter row by id holds exactly "S"; any other value, or no row
    // at all, returns false.
    return db::scalar(QStringLiteral("SELECT AltPrecoUnitVenda FROM cadparametos ORDER BY id LIMIT 1")).toString()
        == QLatin1String("S");
}

std::optional<QVariantMap> produto(int codprod)
{
    // a withdrawn product is no longer offered anywhere
    const QVariantMap r = db::row(
        QStringLiteral("SELECT * FROM cadprod WHERE codprod=? AND COALESCE(Excluido,'N')<>'S'"), {codprod});
    // An empty row covers both a code that does not exist and a product marked Excluido='S'.
    if (r.isEmpty())
        return std::nullopt;
    return r;
}

QString quantidadeAjustada(const QString& tipoFracionamento, const QString& qt)
{
    // a quantity finer than the column keeps would be stored rounded
    const auto d = std::optional<reports::Decimal>(conferido(qt, db::kQuantidade, QStringLiteral("Quantidade")));
    // Zero and negative quantities stop here, so the division and remainder below only see
    // positive units.
    if (d->units <= 0)
        throw Recusa(kQuantidadeInvalida);
    // Splits the scaled integer: "1.300" at scale 3 has units 1300, so inteiro is 1 and fracao is
    // 300.
    const qint64 escala = pow10(d->scale);
    qint64 inteiro = d->units / escala;
    const qint64 fracao = d->units % escala;
    const QString tipo = tipoFracionamento.trimmed().toUpper();
    if (tipo == QLatin1String("INTEIRO") && fracao != 0)
        throw Recusa(kQuantidadeInvalida);
    // Half-unit rounding at scale 3: fracao 500 (2*500 == 1000) keeps "1.5", fracao 700 (1400 >
    // 1000) rounds up to 2, and fracao 300 rounds down to 1.
    if (tipo == QLatin1String("MEIA") && fracao != 0) {
        if (2 * fracao == escala)
            return QString::number(inteiro) + QStringLiteral(".5");
        if (2 * fracao > escala)
            ++inteiro;
        // 0,3 of a half-unit product would become 0: not a quantity
        if (inteiro == 0)
            throw Recusa(kQuantidadeInvalida);
        return QString::number(inteiro);
    }
    // Any other fractioning type, and whole quantities of MEIA or INTEIRO, return the checked text
    // unchanged.
    return d->text();
}

qlonglong insereItem(const NovoItem& item)
{
    qlonglong coditem = 0;
    // Every refusal below is thrown before this lambda's first write, which is the UPDATE of
    // dtultvenda.
    db::transaction([&] {
        travaOSAberta(item.numped);
        exigeCliente(item.codcli);
        const auto prod = produto(item.codprod);
        if (!prod)
            throw Recusa(QStringLiteral("Produto/serviço %1 não encontrado.").arg(item.codprod));
        const QString qt = quantidadeAjustada(prod->value(QStringLiteral("TipoFracionamento")).toString(), item.qt);

        QString punit = item.punit.trimmed();
        // With no typed price, the line takes the product's punit, or "0" when the product has
        // none; a typed price must pass db::kPreco and must not be negative.
        if (punit.isEmpty()) {
            punit = prod->value(QStringLiteral("punit")).toString();
            if (punit.isEmpty())
                punit = QStringLiteral("0");
        } else {
            const reports::Decimal d = conferido(punit, db::kPreco, QStringLiteral("Valor Unitário"));
            if (d.units < 0)
                throw Recusa(QStringLiteral("Valor unitário inválido."));
            punit = d.text();
        }

        // an empty technician is a line without technician; an unknown one is refused
        int codfunc = 0;
        const QString tecnico = item.codfunc.trimmed();
        if (!tecnico.isEmpty() && tecnico != QLatin1String("0")) {
            bool ok = false;
            codfunc = tecnico.toInt(&ok);
            const bool existe = ok && codfunc > 0
                && db::scalar(QStringLiteral("SELECT codfunc FROM cadfunc WHERE codfunc=?"), {codfunc}).isValid();
            if (!existe)
                throw Recusa(QStringLiteral("Técnico/Responsável %1 não encontrado no cadastro de funcionários. "
                                            "Informe um técnico cadastrado ou deixe o campo vazio.")
                                 .arg(tecnico));
        }

        db::execute(QStringLiteral("UPDATE cadprod SET dtultvenda=CURRENT_DATE WHERE codprod=?"), {item.codprod});
        // vlliq is punit times qt truncated, not rounded, to cents: 10.999 x 3 = 32.997 gives
        // 32.99. The commission here is qt times the product's vlcomissao, and only when percomis
        // is above 0; the UPDATE below rewrites it as a percentage of vlliq. The placeholders
        // repeat punit and qt in the order the statement uses them.
        coditem = db::insert(
            QStringLiteral(
                "INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vlliq, dtpedido, pcusto, ptabela,"
                " vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, codfunc, Estatistica, xUND)"
                " SELECT ?, ?, c.codprod, ?, ?, TRUNCATE(CAST(? AS DECIMAL(15,4))*CAST(? AS DECIMAL(15,3)),2),"
                " CURRENT_DATE, IFNULL(c.pcusto,0), IFNULL(c.punit,0), 0, 0, 0, 0,"
                " IF(IFNULL(c.percomis,0)>0, TRUNCATE(CAST(? AS DECIMAL(15,3))*IFNULL(c.vlcomissao,0),2), 0), ?, 'S', c.und"
                " FROM cadprod c WHERE c.codprod=?"),
            {item.numped, item.codcli, punit, qt, punit, qt, qt, codfunc, item.codprod});
        // the line (and any other of the same product and technician) cut to cents
        db::execute(
            QStringLiteral(
                "UPDATE pedidoitens i JOIN cadprod c ON c.codprod=i.codprod SET"
                " i.vlbruto=TRUNCATE(i.ptabela*i.qt,2),"
                " i.vlliq=TRUNCATE(i.punit*i.qt,2),"
                " i.vlcomissao=TRUNCATE(TRUNCATE(i.punit*i.qt,2)*(IFNULL(c.percomis,0)/100),2),"
                " i.vlcusto=TRUNCATE(i.pcusto*i.qt,2)"
                " WHERE i.numped=? AND i.codprod=? AND i.codfunc=?"),
            {item.numped, item.codprod, codfunc});
        // The totals are recomputed after the line is written and within the same transaction, so
        // they include it.
        atualizaTotaisOS(item.numped);
    });
    return coditem;
}

void excluiItem(qlonglong numped, qlonglong coditem)
{
    db::transaction([&] {
        travaOSAberta(numped);
        // A coditem that is not in this order deletes nothing, but the totals are still rewritten.
        db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=? AND coditem=?"), {numped, coditem});
        atualizaTotaisOS(numped);
    });
}

// The derived table t sums the lines once. With no lines (n=0), the discount counts as 0 and is
// stored as 0. NULLIF turns a zero divisor into NULL, and IFNULL then turns the result into 0.
// Example: tr 100, discount 10 and vcom 4.5 give vlliquido 90 and PercComiss 450/90 = 5.
void gravaTotaisDaOS(qlonglong numped)
{
    // every expression reads the lines' sums and the stored discount only, never
    // a column this statement assigns
    db::execute(QStringLiteral(
                    "UPDATE pedido p JOIN ("
                    "  SELECT IFNULL(SUM(vlliq),0) tr, IFNULL(SUM(vlcusto),0) vc, IFNULL(SUM(vlcomissao),0) vcom,"
                    "         IFNULL(SUM(qt*(punit-vllucro)),0) vpcv, IFNULL(SUM(pcusto*qt),0) vpcvr, COUNT(*) n"
                    "  FROM pedidoitens WHERE numped=?) t "
                    "SET p.vltotal=t.tr,"
                    "    p.vlliquido=t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0)),"
                    "    p.vldesconto=IF(t.n=0,0,IFNULL(p.vldesconto,0)),"
                    "    p.vlcusto=t.vc, p.vlcomissao=t.vcom,"
                    "    p.PercComiss=IFNULL((t.vcom*100)/NULLIF(t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0)),0),0),"
                    "    p.perlucro=IFNULL(TRUNCATE(((t.tr-t.vpcv)*100)/NULLIF(t.tr,0),3),0),"
                    "    p.perlucroreal=IFNULL(((t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0))-t.vpcvr)*100)"
                    "                          /NULLIF(t.tr-IF(t.n=0,0,IFNULL(p.vldesconto,0)),0),0),"
                    "    p.vlpcustovenda=t.vpcv, p.vlpcustovendareal=t.vpcvr "
                    "WHERE p.numped=?"),
                {numped, numped});
}

void atualizaTotaisOS(qlonglong numped)
{
    // The inner join yields no row when the order has no lines, so the scalar is invalid, toInt
    // gives 0 and the zeroing branch runs. Lines of 50 with a discount of 50 also give 0, which
    // zeroes the totals and resets the discount.
    const bool positivo = db::scalar(QStringLiteral("SELECT IFNULL(SUM(i.vlliq),0)-IFNULL(p.vldesconto,0) > 0"
                                                    " FROM pedido p JOIN pedidoitens i ON i.numped=p.numped"
                                                    " WHERE p.numped=? GROUP BY p.numped"),
                                     {numped})
                              .toInt()
        == 1;
    if (positivo) {
        gravaTotaisDaOS(numped);
        return;
    }
    db::execute(QStringLiteral("UPDATE pedido SET vltotal=0, vlliquido=0, vldesconto=0, vlcusto=0, vlcomissao=0,"
                               " PercComiss=0, perlucro=0, perlucroreal=0, vlpcustovenda=0, vlpcustovendareal=0"
                               " WHERE numped=?"),
                {numped});
}

Totais totaisOS(qlonglong numped)
{
    // pedido is cross joined with a single aggregate row, so r is empty only when the order itself
    // does not exist. Lines whose product is missing, or has a revenda other than S or N, count in
    // bruto but in neither produtos nor servicos. With bruto 80 and a stored discount of 100,
    // desconto is 80 and liquido is 0.
    const QVariantMap r = db::row(
        // no lines, no discount; never more discount than the lines: the totals add up
        QStringLiteral("SELECT t.produtos, t.servicos, t.bruto,"
                       "       IF(t.n=0,0,LEAST(IFNULL(p.vldesconto,0),t.bruto)) desconto,"
                       "       t.bruto-IF(t.n=0,0,LEAST(IFNULL(p.vldesconto,0),t.bruto)) liquido"
                       " FROM pedido p, ("
                       "  SELECT IFNULL(SUM(CASE WHEN c.revenda='S' THEN i.vlliq END),0) produtos,"
                       "         IFNULL(SUM(CASE WHEN c.revenda='N' THEN i.vlliq END),0) servicos,"
                       "         IFNULL(SUM(i.vlliq),0) bruto, COUNT(*) n"
                       "  FROM pedidoitens i LEFT JOIN cadprod c ON c.codprod=i.codprod WHERE i.numped=?) t"
                       " WHERE p.numped=?"),
        {numped, numped});
    Totais t;
    // A missing order returns the "0.00" defaults of Totais.
    if (r.isEmpty())
        return t;
    t.produtos = r.value(QStringLiteral("produtos")).toString();
    t.servicos = r.value(QStringLiteral("servicos")).toString();
    t.bruto = r.value(QStringLiteral("bruto")).toString();
    t.desconto = r.value(QStringLiteral("desconto")).toString();
    t.liquido = r.value(QStringLiteral("liquido")).toString();
    return t;
}

QList<QVariantMap> linhasOS(qlonglong numped)
{
    // The technician join only matches a codfunc other than 0, so a line whose code has no
    // employee gets nome '' and comtecnico 0. Ordering by f.codfunc IS NULL puts the matched lines
    // (0) before the rest, and each group is sorted by coditem.
    return db::rows(QStringLiteral("SELECT i.coditem, i.codprod, c.descricao, c.revenda, i.qt, i.punit, i.vlliq,"
                                   "       IFNULL(i.codfunc,0) codfunc, IFNULL(f.nome,'') nome, c.und,"
                                   "       f.codfunc IS NOT NULL comtecnico"
                                   " FROM pedidoitens i"
                                   " LEFT JOIN cadprod c ON c.codprod=i.codprod"
                                   " LEFT JOIN cadfunc f ON f.codfunc=i.codfunc AND i.codfunc<>0"
                                   " WHERE i.numped=?"
                                   " ORDER BY (f.codfunc IS NULL), i.coditem"),
                    {numped});
}

} // namespace os

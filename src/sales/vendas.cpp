/*
 * Serves the counter-sale screen. It parses typed numbers into reports::Decimal, compares
 * decimals, computes discount percentages, looks up products, salespeople and clients, and adds or
 * removes order lines inside transactions. incluiItem and excluiItem lock the open header through
 * travaPedidoAberto, change pedidoitens, and then rewrite the header totals through gravaTotais in
 * the same transaction, so the header sums match the lines at commit. novoPedidoVenda supplies the
 * numped the line functions need, and finalizaVenda stamps the client's visit dates. A price below
 * the product's lowest price is refused unless the shop parameter allows any price.
 */
#include "vendas.h"

#include "db/numero.h"
#include "db/sql.h"
#include "people/recusa.h"

#include <QDate>
#include <QRegularExpression>

namespace sales {

namespace {

// Returns 10 to the power n by repeated multiplication; n of 0 or less gives 1. It is used with
// the small exponents that come from decimal scales.
qint64 pot10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The order must still be open for lines: a cash desk may have billed it, or
// another workstation deleted it, while this one was typing.
void travaPedidoAberto(qlonglong numped)
{
    // The order counts as open only while dtfatura is NULL. incluiItemFunc sets dtfatura on every
    // line, so employee-purchase orders are refused here.
    const QVariantMap p =
        db::row(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=? FOR UPDATE"), {numped});
    if (p.isEmpty())
        throw people::Recusa(QStringLiteral("O pedido %1 não existe mais: foi excluído em outra estação.").arg(numped));
    if (!p.value(QStringLiteral("dtfatura")).isNull())
        throw people::Recusa(QStringLiteral("Esse pedido já está faturado"));
}

// The header is written with its first line: until then the cash desk has
// nothing to bill and does not list the order.
TotaisVenda gravaTotais(qlonglong numped, qlonglong codcli, const Operador& operador)
{
    // The same sums as the employee purchase, plus the commission sum m.
    const QVariantMap s = db::row(
        QStringLiteral("SELECT COALESCE(SUM(vlbruto),0) b, COALESCE(SUM(vlliq),0) l, COALESCE(SUM(vlcusto),0) c,"
                       " COALESCE(SUM(vlbruto),0)-COALESCE(SUM(vlliq),0) d, COALESCE(SUM(vlcomissao),0) m"
                       " FROM pedidoitens WHERE numped=?"),
        {numped});
    TotaisVenda t;
    t.vlbruto = s.value(QStringLiteral("b")).toString();
    t.vlliq = s.value(QStringLiteral("l")).toString();
    t.vlcusto = s.value(QStringLiteral("c")).toString();
    t.vldesconto = s.value(QStringLiteral("d")).toString();
    t.vlcomissao = s.value(QStringLiteral("m")).toString();
    // A codcli above 0 is written; otherwise a typed NULL makes COALESCE keep the stored client.
    // This is why excluiItem can pass 0 without clearing the client.
    db::execute(QStringLiteral("UPDATE pedido SET codcli=COALESCE(?, codcli), vltotal=?, vldesconto=?, vlliquido=?,"
                               " vlcomissao=?, vlcusto=?, codusur=?, comanda=0 WHERE numped=?"),
                {codcli > 0 ? QVariant(codcli) : QVariant(QMetaType(QMetaType::LongLong)), t.vlbruto, t.vldesconto,
                 t.vlliq, t.vlcomissao, t.vlcusto, operador.codUsuario, numped});
    return t;
}

} // namespace

const QString kPrecoAbaixoDoMenor =
    QStringLiteral("Esse preço está menor que o menor preço autorizado, ele não pode ser praticado.");

std::optional<reports::Decimal> numeroVenda(const QString& texto, int casas)
{
    // Returns nothing when the typed text is not a number; a leading minus is refused after
    // conversion.
    const std::optional<QString> maquina = db::numeroDigitado(texto);
    if (!maquina || maquina->startsWith(u'-'))
        return std::nullopt;
    const auto d = reports::Decimal::fromText(*maquina);
    if (!d)
        return std::nullopt;
    // more decimals than the column keeps would be rounded away silently
    if (d->scale > casas && d->units % pot10(d->scale - casas) != 0)
        return std::nullopt;
    // the columns hold 15 digits in all
    if (d->units / pot10(d->scale) >= pot10(15 - casas))
        return std::nullopt;
    // Rounding only drops trailing zeros here, since the check above proved the extra digits are
    // zero. A value with fewer decimals than casas keeps its scale.
    return d->scale > casas ? d->rounded(casas) : *d;
}

int compara(const reports::Decimal& a, const reports::Decimal& b)
{
    // Both values are brought to the larger scale before comparing: 1.5 (15, scale 1) against 1.50
    // (150, scale 2) compares 150 with 150 and gives 0.
    const int s = std::max(a.scale, b.scale);
    const qint64 x = a.units * pot10(s - a.scale);
    const qint64 y = b.units * pot10(s - b.scale);
    return x < y ? -1 : (x > y ? 1 : 0);
}

qlonglong novoPedidoVenda(const Operador& operador)
{
    // The header starts with no totals and osgarantia 'N'; gravaTotais fills the totals when the
    // first line is added.
    return db::insert(QStringLiteral("INSERT INTO pedido (dtpedido, codusur, osgarantia, comanda) VALUES (?,?,'N',0)"),
                      {QDate::currentDate(), operador.codUsuario});
}

QVariantMap produtoVenda(int codprod)
{
    // A NULL Excluido counts as not deleted; only 'S' hides the product.
    return db::row(QStringLiteral("SELECT codprod, descricao, punit, qtestoque, vlmenorpreco, pcusto FROM cadprod"
                                  " WHERE codprod=? AND COALESCE(Excluido,'N')<>'S'"),
                   {codprod});
}

QVariantMap vendedor(int codfunc)
{
    // Only employees who receive commission qualify as salespeople.
    return db::row(QStringLiteral("SELECT codfunc, nome, comissaoespecial FROM cadfunc"
                                  " WHERE codfunc=? AND recebecomissao='S'"),
                   {codfunc});
}

bool permiteVenderQualquerPreco()
{
    // Reads the first parameter row by id. An empty value or 'N' forbids; any other value, such as
    // 'S', allows.
    const QString p =
        db::scalar(QStringLiteral("SELECT permitevenderqqpreco FROM cadparametos ORDER BY id LIMIT 1")).toString().trimmed();
    return !p.isEmpty() && p != QLatin1String("N");
}

reports::Decimal percentualDesconto(const reports::Decimal& lista, const reports::Decimal& preco)
{
    // Returns the default Decimal when the list price is 0 or below, or when the price is not
    // below it, so a markup gives no negative discount.
    if (lista.units <= 0 || compara(preco, lista) >= 0)
        return {};
    // ten decimals are plenty for the screen; the column keeps two
    constexpr int kEscala = 10;
    const int s = std::max(lista.scale, preco.scale);
    // The 128-bit integers keep units × 100 × 10^10 from overflowing qint64 for large prices.
    const __int128 l = __int128(lista.units) * pot10(s - lista.scale);
    const __int128 p = __int128(preco.units) * pot10(s - preco.scale);
    // Example: list price 10.00 and price 7.50 give l 1000 and p 750, so r = 250 × 100 × 10^10 /
    // 1000 = 25 × 10^10, which is 25 after trimming. The division truncates.
    const __int128 r = (l - p) * 100 * pot10(kEscala) / l;
    return reports::Decimal{qint64(r), kEscala}.trimmed();
}

QList<QVariantMap> procuraClientesVenda(const QString& texto)
{
    // The client name is matched as a prefix, and at most 500 rows are returned.
    return db::rows(QStringLiteral("SELECT codcli, cliente, endereco, bairro, cidade, cpf FROM cadcliente"
                                   " WHERE cliente LIKE ? ORDER BY cliente LIMIT 500"),
                    {db::likePrefix(texto)});
}

QList<QVariantMap> procuraAtendentes(const QString& texto)
{
    // The search also keeps to employees with recebecomissao='S', the same rule vendedor applies
    // to a typed code.
    return db::rows(QStringLiteral("SELECT codfunc, nome FROM cadfunc WHERE nome LIKE ? AND recebecomissao='S'"
                                   " ORDER BY nome LIMIT 500"),
                    {db::likePrefix(texto)});
}

TotaisVenda incluiItem(qlonglong numped, const ItemVenda& item, const Operador& operador)
{
    TotaisVenda totais;
    db::transaction([&] {
        travaPedidoAberto(numped);
        // The product row is locked as well, which differs from incluiItemFunc.
        const QVariantMap prod = db::row(
            QStringLiteral("SELECT COALESCE(punit,0) punit, COALESCE(pcusto,0) pcusto, COALESCE(vlmenorpreco,0) menor"
                           " FROM cadprod WHERE codprod=? AND COALESCE(Excluido,'N')<>'S' FOR UPDATE"),
            {item.codprod});
        if (prod.isEmpty())
            throw people::Recusa(QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente."),
                                 QStringLiteral("Atenção"), shell::Icon::Information);
        if (vendedor(item.codfunc).isEmpty())
            throw people::Recusa(
                QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"),
                QStringLiteral("Atenção"), shell::Icon::Error);
        const reports::Decimal lista = reports::Decimal::fromVariant(prod.value(QStringLiteral("punit")));
        // A NULL lowest price becomes 0, so any non-negative price passes. The parameter is read
        // only when the price is below the lowest price.
        if (compara(item.preco, reports::Decimal::fromVariant(prod.value(QStringLiteral("menor")))) < 0
            && !permiteVenderQualquerPreco())
            throw people::Recusa(kPrecoAbaixoDoMenor, QStringLiteral("Atenção"), shell::Icon::Warning);
        // The checks run in this order: product, salesperson, lowest price, then quantity.
        if (item.qt.units <= 0)
            throw people::Recusa(QStringLiteral("Por favor, digite um valor válido para a quantidade desejada"),
                                 QStringLiteral("Atenção"), shell::Icon::Error);
        // The percentage goes to vldesc with two decimals.
        const QString desconto = percentualDesconto(lista, item.preco).rounded(2).text();
        db::execute(QStringLiteral("UPDATE cadprod SET dtultvenda=CURRENT_DATE WHERE codprod=?"), {item.codprod});
        // A client code of 0 is stored as NULL on the line. vlliq starts as the list price and is
        // overwritten by the next statement.
        db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codcli, codprod, punit, qt, vldesc, vlliq, dtpedido,"
                                  " codfunc, pcusto, comanda, ptabela) VALUES (?,?,?,?,?,?,?,CURRENT_DATE,?,?,0,?)"),
                   {numped, item.codcli > 0 ? QVariant(item.codcli) : QVariant(QMetaType(QMetaType::LongLong)),
                    item.codprod, item.preco.text(), item.qt.text(), desconto,
                    prod.value(QStringLiteral("punit")), item.codfunc, prod.value(QStringLiteral("pcusto")),
                    prod.value(QStringLiteral("punit"))});
        // Every line of this product and salesperson is recomputed with the
        // salesperson's special commission when there is one, else the product's.
        db::execute(QStringLiteral(
                        "UPDATE pedidoitens pi JOIN cadprod cp ON cp.codprod=pi.codprod"
                        " JOIN cadfunc f ON f.codfunc=pi.codfunc"
                        " SET pi.vlbruto=TRUNCATE(pi.ptabela*pi.qt,2),"
                        "     pi.vlliq=TRUNCATE(pi.punit*pi.qt,2),"
                        "     pi.vlcomissao=TRUNCATE(TRUNCATE(pi.punit*pi.qt,2)*(IF(COALESCE(f.comissaoespecial,0)>0,"
                        "         f.comissaoespecial, COALESCE(cp.percomis,0))/100),2),"
                        "     pi.vlcusto=TRUNCATE(COALESCE(pi.pcusto,0)*pi.qt,2)"
                        " WHERE pi.numped=? AND pi.codprod=? AND pi.codfunc=?"),
                    {numped, item.codprod, item.codfunc});
        // The header is rewritten from the line sums in the same transaction, so a refusal above
        // leaves both unchanged.
        totais = gravaTotais(numped, item.codcli, operador);
    });
    return totais;
}

TotaisVenda excluiItem(qlonglong numped, int codprod, const Operador& operador)
{
    TotaisVenda totais;
    db::transaction([&] {
        travaPedidoAberto(numped);
        // Removes every line of that product in the order, whichever salesperson each line has.
        db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=? AND codprod=?"), {numped, codprod});
        // Passing 0 keeps the client already stored on the header.
        totais = gravaTotais(numped, 0, operador);
    });
    return totais;
}

QList<QVariantMap> itensVenda(qlonglong numped)
{
    // The inner join to cadprod leaves out any line whose product row no longer exists; the
    // Excluido mark does not filter here.
    return db::rows(QStringLiteral("SELECT pi.numped, pi.codprod, cp.descricao, pi.qt, pi.punit, pi.vldesc, pi.vlliq,"
                                   " pi.ptabela FROM pedidoitens pi JOIN cadprod cp ON cp.codprod=pi.codprod"
                                   " WHERE pi.numped=? ORDER BY pi.coditem"),
                    {numped});
}

void finalizaVenda(qlonglong codcli)
{
    // Runs outside any transaction. dtultvisita is set every time, while dtprimeiroservico is set
    // only when it is still NULL.
    db::execute(QStringLiteral("UPDATE cadcliente SET dtultvisita=CURRENT_DATE,"
                               " dtprimeiroservico=COALESCE(dtprimeiroservico, CURRENT_DATE) WHERE codcli=?"),
                {codcli});
}

} // namespace sales

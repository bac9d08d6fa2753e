/*
 * Reads and writes technical reports stored in a recibo header and its reciboitens lines. The
 * window lists reports with listaLaudos, loads one with lerLaudo, builds new lines through
 * itemLaudo and saves with gravaLaudo. It passes back the Laudo it read, so a change made
 * elsewhere in the meantime is refused. Each refusal thrown here is a Recusa with kCaptionLaudo.
 * recusaOSParaLaudo explains why an OS cannot take a report, and the last two functions feed the
 * printout.
 */
#include "laudos.h"

#include "db/sql.h"
#include "reports/formatacao.h"

#include <QSet>
#include <cstdlib>

namespace os {

namespace {

void confere(const QString& texto, int tamanho, const QString& campo)
{
    // size() counts UTF-16 code units; a text of exactly tamanho passes.
    if (texto.size() > tamanho)
        throw Recusa(QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(campo).arg(tamanho),
                     kCaptionLaudo);
}

QVariant textoOuNulo(const QString& t)
{
    // An empty field is stored as NULL, not as an empty string.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

QList<QVariantMap> listaLaudos()
{
    // The inner joins drop any report whose client row or OS row is gone.
    return db::rows(QStringLiteral(
        "SELECT recibo.codrecibo, recibo.dtrecibo, recibo.codos, recibo.codcliente, cadcliente.cliente, recibo.valor "
        "FROM recibo INNER JOIN cadcliente ON recibo.codcliente = cadcliente.codcli "
        "INNER JOIN pedido ON recibo.codos = pedido.numped ORDER BY recibo.codrecibo"));
}

std::optional<Laudo> lerLaudo(int codrecibo)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT codrecibo, dtrecibo, codcliente, codos, equipamento, marca, "
                                                 "modelo, numserie, parecertec FROM recibo WHERE codrecibo = ?"),
                                  {codrecibo});
    if (r.isEmpty())
        return std::nullopt;
    Laudo l;
    l.codrecibo = codrecibo;
    l.dtrecibo = r.value(QStringLiteral("dtrecibo")).toDate();
    l.codcliente = r.value(QStringLiteral("codcliente")).toLongLong();
    l.codos = r.value(QStringLiteral("codos")).toLongLong();
    l.equipamento = r.value(QStringLiteral("equipamento")).toString();
    l.marca = r.value(QStringLiteral("marca")).toString();
    l.modelo = r.value(QStringLiteral("modelo")).toString();
    l.numserie = r.value(QStringLiteral("numserie")).toString();
    l.parecertec = r.value(QStringLiteral("parecertec")).toString();
    // Lines are ordered by coditem and their totals pass through Decimal::text(), so two reads of
    // an unchanged report compare equal in mesmosItens.
    for (const QVariantMap& i : db::rows(QStringLiteral("SELECT coditem, descricao, total, maodeobra FROM reciboitens "
                                                        "WHERE codrecibo = ? ORDER BY coditem"),
                                         {codrecibo}))
        l.itens << ItemLaudo{i.value(QStringLiteral("coditem")).toLongLong(), i.value(QStringLiteral("descricao")).toString(),
                             reports::Decimal::fromVariant(i.value(QStringLiteral("total"))).text(),
                             i.value(QStringLiteral("maodeobra")).toString() == QLatin1String("S")};
    return l;
}

ItemLaudo itemLaudo(const QString& descricao, const QString& valorDigitado, bool maodeobra)
{
    if (descricao.trimmed().isEmpty() || valorDigitado.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Descrição do Serviço ou Valor não foram informados"), kCaptionLaudo);
    confere(descricao, 100, QStringLiteral("Descrição"));
    // fromBrazilian gives nullopt for text it cannot read. At two decimals, 10^15 units is 10^13
    // in value, so 9999999999999.99 passes; a negative value is refused as well.
    const std::optional<reports::Decimal> v = reports::Decimal::fromBrazilian(valorDigitado.trimmed());
    // DECIMAL(15,2): at most 13 integer digits
    if (!v || v->rounded(2).units < 0 || std::abs(v->rounded(2).units) >= 1000000000000000LL)
        throw Recusa(QStringLiteral("O valor \"%1\" não é um valor válido.").arg(valorDigitado), kCaptionLaudo);
    // coditem 0 marks a line not yet stored; gravaLaudo inserts exactly those lines.
    return {0, descricao, v->rounded(2).text(), maodeobra};
}

QString totalItensLaudo(const QList<ItemLaudo>& itens)
{
    qint64 centavos = 0;
    // Sums in integer cents. A total that does not parse adds the cents of a default Decimal
    // instead of refusing.
    for (const ItemLaudo& i : itens)
        centavos += reports::Decimal::fromText(i.total).value_or(reports::Decimal{}).cents();
    return reports::Decimal::fromCents(centavos).text();
}

namespace {

bool mesmoCabecalho(const Laudo& a, const Laudo& b)
{
    // Compares every header field except codrecibo.
    return a.dtrecibo == b.dtrecibo && a.codcliente == b.codcliente && a.codos == b.codos
        && a.equipamento == b.equipamento && a.marca == b.marca && a.modelo == b.modelo && a.numserie == b.numserie
        && a.parecertec == b.parecertec;
}

bool mesmosItens(const QList<ItemLaudo>& a, const QList<ItemLaudo>& b)
{
    if (a.size() != b.size())
        return false;
    // Compares line by line by position, so the same lines in another order count as changed.
    for (int i = 0; i < a.size(); ++i)
        if (a[i].coditem != b[i].coditem || a[i].descricao != b[i].descricao || a[i].total != b[i].total
            || a[i].maodeobra != b[i].maodeobra)
            return false;
    return true;
}

} // namespace

int gravaLaudo(const Laudo& l, const std::optional<Laudo>& lido)
{
    // These checks need no database and run before the transaction opens.
    if (l.codcliente == 0 || l.codos == 0)
        throw Recusa(QStringLiteral("Informar Cliente ou OS do Laudo"), kCaptionLaudo);
    if (l.itens.isEmpty())
        throw Recusa(QStringLiteral("Não foi Informado nenhum item para equipamentos com defeito ou mão de obra"),
                     kCaptionLaudo);
    confere(l.equipamento, 50, QStringLiteral("Equipamento"));
    confere(l.marca, 50, QStringLiteral("Marca"));
    confere(l.modelo, 50, QStringLiteral("Modelo"));
    confere(l.numserie, 50, QStringLiteral("Número de Série"));
    confere(l.parecertec, 1000, QStringLiteral("Parecer Técnico"));
    for (const ItemLaudo& i : l.itens)
        confere(i.descricao, 100, QStringLiteral("Descrição"));

    int codigo = l.codrecibo;
    // The client and the OS are looked up inside the transaction, just before writing, and the OS
    // must have tipoos 'S'.
    db::transaction([&] {
        // the list shows a report only while its client and its OS exist
        if (!db::scalar(QStringLiteral("SELECT 1 FROM cadcliente WHERE codcli = ?"), {l.codcliente}).isValid())
            throw Recusa(QStringLiteral("O cliente %1 não existe no cadastro de clientes. Informe um cliente "
                                        "cadastrado (deixe o código em branco para pesquisar pelo nome).")
                             .arg(l.codcliente),
                         kCaptionLaudo);
        if (!db::scalar(QStringLiteral("SELECT 1 FROM pedido WHERE numped = ? AND tipoos = 'S'"), {l.codos}).isValid())
            throw Recusa(QStringLiteral("A \"OS\" %1 não existe (pode ter sido excluída). Informe uma \"OS\" "
                                        "existente (deixe o código em branco para pesquisar).")
                             .arg(l.codos),
                         kCaptionLaudo);
        // An invalid date is saved as today's date.
        const QVariantList campos{l.dtrecibo.isValid() ? l.dtrecibo : QDate::currentDate(), l.codcliente, l.codos,
                                  textoOuNulo(l.equipamento), textoOuNulo(l.marca), textoOuNulo(l.modelo),
                                  textoOuNulo(l.numserie), textoOuNulo(l.parecertec)};
        if (l.codrecibo == 0) {
            // valor starts at 0 and is set from the lines at the end.
            codigo = int(db::insert(QStringLiteral("INSERT INTO recibo (dtrecibo, codcliente, codos, equipamento, marca, "
                                                   "modelo, numserie, parecertec, valor) VALUES (?,?,?,?,?,?,?,?,0)"),
                                    campos));
        } else {
            // the report as stored now, locked until the end: it must still be the one read
            db::scalar(QStringLiteral("SELECT codrecibo FROM recibo WHERE codrecibo = ? FOR UPDATE"), {l.codrecibo});
            // A report deleted since it was read comes back as nullopt.
            const std::optional<Laudo> atual = lerLaudo(l.codrecibo);
            if (!atual)
                throw Recusa(QStringLiteral("Esse laudo foi excluído por outro usuário; as alterações não foram gravadas."),
                             kCaptionLaudo);
            // Without the Laudo the window read, base is the current row and the comparison below
            // always passes. Example: another station deleted a line, so atual has one line fewer
            // than lido and nothing is written.
            const Laudo base = lido ? *lido : *atual;
            if (!mesmoCabecalho(*atual, base) || !mesmosItens(atual->itens, base.itens))
                throw Recusa(QStringLiteral("Esse laudo foi alterado em outra estação enquanto era editado. Nada foi "
                                            "gravado: cancele e abra o laudo de novo para ver as alterações."),
                             kCaptionLaudo);
            QVariantList p = campos;
            p << l.codrecibo;
            db::execute(QStringLiteral("UPDATE recibo SET dtrecibo=?, codcliente=?, codos=?, equipamento=?, marca=?, "
                                       "modelo=?, numserie=?, parecertec=? WHERE codrecibo=?"),
                        p);
            // only the items read and taken out in the window go
            QSet<qlonglong> mantidos;
            // Lines that keep their code are neither rewritten nor deleted; only codes in base
            // that are missing from l are removed.
            for (const ItemLaudo& i : l.itens)
                if (i.coditem != 0)
                    mantidos.insert(i.coditem);
            for (const ItemLaudo& i : base.itens)
                if (!mantidos.contains(i.coditem))
                    db::execute(QStringLiteral("DELETE FROM reciboitens WHERE coditem = ? AND codrecibo = ?"),
                                {i.coditem, l.codrecibo});
        }
        // New lines (coditem 0) are inserted under codigo, for a new report and for an edited one
        // alike.
        for (const ItemLaudo& i : l.itens)
            if (i.coditem == 0)
                db::insert(QStringLiteral("INSERT INTO reciboitens (codrecibo, descricao, total, maodeobra) "
                                          "VALUES (?,?,?,?)"),
                           {codigo, i.descricao, i.total, i.maodeobra ? QStringLiteral("S") : QStringLiteral("N")});
        // valor is recomputed from the stored lines after the deletes and inserts; COALESCE gives
        // 0 when none remain.
        db::execute(QStringLiteral("UPDATE recibo SET valor = (SELECT COALESCE(SUM(total),0) FROM reciboitens "
                                   "WHERE codrecibo = ?) WHERE codrecibo = ?"),
                    {codigo, codigo});
    });
    return codigo;
}

void excluiLaudo(int codrecibo)
{
    db::transaction([&] {
        // Lines are deleted before the header, both in one transaction.
        db::execute(QStringLiteral("DELETE FROM reciboitens WHERE codrecibo = ?"), {codrecibo});
        db::execute(QStringLiteral("DELETE FROM recibo WHERE codrecibo = ?"), {codrecibo});
    });
}

QVariantMap clienteLaudo(qlonglong codcli)
{
    return db::row(QStringLiteral("SELECT cliente, tel1, cidade FROM cadcliente WHERE codcli = ?"), {codcli});
}

bool osAbertaParaLaudo(qlonglong numped)
{
    // Only status 'A' counts as open; a missing order gives false.
    return db::scalar(QStringLiteral("SELECT 1 FROM pedido WHERE status = 'A' AND numped = ?"), {numped}).isValid();
}

QString recusaOSParaLaudo(qlonglong numped)
{
    const QVariantMap r =
        db::row(QStringLiteral("SELECT status, tipoos FROM pedido WHERE numped = ?"), {numped});
    // An empty result means the OS is accepted. No order, or a tipoos other than 'S', gives a
    // message, except numped 0, which also returns empty.
    if (r.isEmpty() || r.value(QStringLiteral("tipoos")).toString() != QLatin1String("S"))
        return numped == 0 ? QString()
                           : QStringLiteral("A \"OS\" %1 não existe. Escolha uma \"OS\" em aberto na procura.").arg(numped);
    const QString status = r.value(QStringLiteral("status")).toString();
    if (status == QLatin1String("A"))
        return {};
    // Example: status 'P' returns the waiting-for-part sentence followed by soAberta and aprovar;
    // 'F' is followed by soAberta and a request to choose another OS, without aprovar.
    const QString o = QStringLiteral("A \"OS\" %1 ").arg(numped);
    const QString soAberta = QStringLiteral(" O laudo só pode ser aberto para uma \"OS\" em aberto (aguardando "
                                            "orçamento ou aprovada para conserto).");
    const QString aprovar = QStringLiteral(" Para abrir o laudo, aprove a \"OS\" para conserto no acompanhamento "
                                           "de \"OS\" (\"Aprovar \"OS\" para Conserto [F4]\") ou escolha outra \"OS\".");
    if (status == QLatin1String("O"))
        return o + QStringLiteral("está aguardando aprovação do cliente.") + soAberta + aprovar;
    if (status == QLatin1String("P"))
        return o + QStringLiteral("está aguardando peça.") + soAberta + aprovar;
    if (status == QLatin1String("R"))
        return o + QStringLiteral("está concluída, aguardando retirada do cliente.") + soAberta + aprovar;
    if (status == QLatin1String("F"))
        return o + QStringLiteral("já foi entregue ao cliente (passou pelo caixa).") + soAberta
            + QStringLiteral(" Escolha outra \"OS\".");
    return o + QStringLiteral("não está em aberto (situação \"%1\").").arg(status) + soAberta + aprovar;
}

QList<QVariantMap> procuraClienteAvulso(const QString& texto)
{
    // Prefix match on the name through db::likePrefix, at most 500 rows.
    return db::rows(QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cliente LIKE ? "
                                   "ORDER BY cliente LIMIT 500"),
                    {db::likePrefix(texto)});
}

} // namespace os

namespace os {

QVariantMap cabecalhoRelLaudo(int codrecibo)
{
    // The inner join gives an empty map when the client row is gone.
    return db::row(QStringLiteral("SELECT recibo.*, cadcliente.cliente FROM recibo "
                                  "INNER JOIN cadcliente ON recibo.codcliente = cadcliente.codcli WHERE codrecibo = ?"),
                   {codrecibo});
}

QList<QVariantMap> itensRelLaudo(int codrecibo, bool maodeobra)
{
    // maodeobra true selects lines stored as 'S' and false selects 'N'; a line with any other
    // value appears in neither list.
    return db::rows(QStringLiteral("SELECT * FROM reciboitens WHERE codrecibo = ? AND maodeobra = ? ORDER BY coditem"),
                    {codrecibo, maodeobra ? QStringLiteral("S") : QStringLiteral("N")});
}

} // namespace os

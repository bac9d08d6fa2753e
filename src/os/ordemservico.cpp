/*
 * Manages the header of a service order (a row in pedido): it creates it open, loads it, edits and
 * finishes it, sets its client, applies a discount by value or by percentage, and cancels or
 * deletes it. Each write runs in db::transaction and first calls travaOSAberta, which locks the
 * row only while dtfatura is null and otherwise refuses with Recusa. The UPDATEs repeat the same
 * dtfatura test. Amounts travel as machine-decimal text, and comparisons and derived values are
 * computed in SQL. Refusals go out as os::Recusa for the window to show.
 */
#include "ordemservico.h"
#include "alteracoesos.h"
#include "itensos.h"

#include "db/sql.h"
#include "reports/formatacao.h"

#include <QDateTime>
#include <QTime>

namespace os {

// Blank text counts as "0". db::decimalConferido checks the value against the number of places for
// the field. Its db::Recusa is thrown again as os::Recusa with the same text, so callers catch a
// single type.
reports::Decimal conferido(const QString& maquina, db::Casas casas, const QString& campo)
{
    const QString t = maquina.trimmed().isEmpty() ? QStringLiteral("0") : maquina.trimmed();
    try {
        return *reports::Decimal::fromText(db::decimalConferido(t, casas, campo));
    } catch (const db::Recusa& r) {
        throw Recusa(r.texto());
    }
}

// Length as db::caracteres counts it; above the maximum, the refusal names the field, the limit
// and the count found.
void confereTexto(const QString& texto, int maximo, const QString& campo)
{
    const int n = db::caracteres(texto);
    if (n > maximo)
        throw Recusa(db::mensagemTamanho(campo, maximo, n));
}

namespace {

// An invalid date becomes a typed null, so the column is written as NULL rather than as a date.
QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// Zero or a negative code means "not set" and is written as NULL.
QVariant inteiroOuNulo(qlonglong v)
{
    return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// Text that does not parse as an integer, the empty string included, is written as NULL; "  0123 "
// becomes 123.
QVariant textoInteiroOuNulo(const QString& t)
{
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// Cuts a time column's text: "08:30:00" with tamanho 5 gives "08:30"; a null value gives an empty
// string.
QString horaTexto(const QVariant& v, int tamanho)
{
    if (v.isNull())
        return {};
    return v.toString().left(tamanho);
}

// A typed amount in machine form, or Recusa.
reports::Decimal decimalValido(const QString& texto, db::Casas casas, const QString& campo, const QString& recusa)
{
    // Negative amounts pass the place check but are refused with the caller's own message.
    const reports::Decimal d = conferido(texto, casas, campo);
    if (d.units < 0)
        throw Recusa(recusa);
    return d;
}

// Shared refusal for an order that is missing or already invoiced, the two cases travaOSAberta
// cannot tell apart.
const QString kJaFaturada = QStringLiteral(
    "Esta \"OS\" não pode mais ser alterada: ela já passou pelo caixa ou foi excluída em outra estação.");

// Sum of the item lines' vlliq, "0" when the order has no lines.
QString somaLinhas(qlonglong numped)
{
    return db::scalar(QStringLiteral("SELECT IFNULL(SUM(vlliq),0) FROM pedidoitens WHERE numped=?"), {numped})
        .toString();
}

} // namespace

const QString kClienteNaoEncontrado = QStringLiteral(
    "Esse código de cliente não foi encontrado em nossos registros, por favor, pesquise em nossos registros.");
const QString kPedidoFaturadoNaoExclui = QStringLiteral("Este pedido já passou pelo caixa e não pode ser excluído.");

// A code of zero or less asks for a client; a positive code that is missing from cadcliente gives
// the "not found" refusal.
void exigeCliente(qlonglong codcli)
{
    if (codcli <= 0)
        throw Recusa(QStringLiteral("Informe o Cliente por favor"), QStringLiteral("Lançamento de OS"));
    if (!db::scalar(QStringLiteral("SELECT codcli FROM cadcliente WHERE codcli=?"), {codcli}).isValid())
        throw Recusa(kClienteNaoEncontrado, QStringLiteral("Atenção!"));
}

// The FOR UPDATE lock lasts until the surrounding transaction ends, so whatever the caller writes
// next inside it sees the order still open.
void travaOSAberta(qlonglong numped)
{
    const QVariant achou = db::scalar(
        QStringLiteral("SELECT numped FROM pedido WHERE numped=? AND dtfatura IS NULL FOR UPDATE"), {numped});
    if (!achou.isValid())
        throw Recusa(kJaFaturada);
}

// Takes the due date from today plus qtdediasentregaservico in the first parameters row; with 5
// days, an order opened today is due 5 days from now, and with no parameters row it is due today.
// The user code is cut to 5 characters; the value db::insert returns is the order number.
qlonglong novaOS(const QString& codUsuario)
{
    qlonglong numped = 0;
    db::transaction([&] {
        const QVariant dias = db::scalar(
            QStringLiteral("SELECT IFNULL(qtdediasentregaservico,0) FROM cadparametos ORDER BY id LIMIT 1"));
        const QDateTime agora = QDateTime::currentDateTime();
        const QDate previsao = agora.date().addDays(dias.isValid() ? dias.toInt() : 0);
        numped = db::insert(
            QStringLiteral("INSERT INTO pedido (dtpedido, HrPedido, codusur, vlliquido, osgarantia, Estatistica,"
                           " dtprevisao, HrPrevEntrega, comanda, voltagem, tipoos, status)"
                           " VALUES (?, ?, ?, 0, 'N', 'S', ?, '00:00:00', 0, '220V', 'S', 'A')"),
            {agora.date(), agora.time().toString(QStringLiteral("HH:mm:ss")), codUsuario.left(5), previsao});
    });
    return numped;
}

// Returns nullopt when there is no such order. Null codes become 0, null note numbers become
// empty, and null discounts become "0.00" and "0.0000". The garantia and esperaPeca flags are true
// only for "S".
std::optional<Cabecalho> carregaOS(qlonglong numped)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT * FROM pedido WHERE numped=?"), {numped});
    if (r.isEmpty())
        return std::nullopt;
    Cabecalho c;
    c.numped = numped;
    c.status = r.value(QStringLiteral("status")).toString();
    c.dtpedido = r.value(QStringLiteral("dtpedido")).toDate();
    c.hrPedido = horaTexto(r.value(QStringLiteral("HrPedido")), 8);
    c.dtfatura = r.value(QStringLiteral("dtfatura")).toDate();
    c.codcli = r.value(QStringLiteral("codcli")).isNull() ? 0 : r.value(QStringLiteral("codcli")).toLongLong();
    c.dtprevisao = r.value(QStringLiteral("dtprevisao")).toDate();
    c.hrPrevEntrega = horaTexto(r.value(QStringLiteral("HrPrevEntrega")), 5);
    c.codForma = r.value(QStringLiteral("CodForma")).isNull() ? 0 : r.value(QStringLiteral("CodForma")).toInt();
    c.codMoeda = r.value(QStringLiteral("CodMoeda")).isNull() ? 0 : r.value(QStringLiteral("CodMoeda")).toInt();
    c.marca = r.value(QStringLiteral("Marca")).toString();
    c.modelo = r.value(QStringLiteral("modelo")).toString();
    c.numeroSerie = r.value(QStringLiteral("numeroserie")).toString();
    c.voltagem = r.value(QStringLiteral("voltagem")).toString();
    c.tipoAtendimento = r.value(QStringLiteral("tipoatendimento")).toString();
    c.garantia = r.value(QStringLiteral("osgarantia")).toString() == QLatin1String("S");
    c.dtCompraAparelho = r.value(QStringLiteral("dtcompraaparelho")).toDate();
    c.nfCompra = r.value(QStringLiteral("nfcompra")).isNull() ? QString() : r.value(QStringLiteral("nfcompra")).toString();
    c.esperaPeca = r.value(QStringLiteral("esperapeca")).toString() == QLatin1String("S");
    c.obs = r.value(QStringLiteral("obs1")).toString();
    c.defeito = r.value(QStringLiteral("defeito")).toString();
    c.dtChegadaPeca = r.value(QStringLiteral("dtchegadapeca")).toDate();
    c.nfPeca = r.value(QStringLiteral("nfpeca")).isNull() ? QString() : r.value(QStringLiteral("nfpeca")).toString();
    c.dtNfPeca = r.value(QStringLiteral("dtnfpeca")).toDate();
    c.codfunc = r.value(QStringLiteral("codfunc")).isNull() ? 0 : r.value(QStringLiteral("codfunc")).toInt();
    c.vlDesconto = r.value(QStringLiteral("vldesconto")).isNull() ? QStringLiteral("0.00")
                                                                    : r.value(QStringLiteral("vldesconto")).toString();
    c.percDesconto = r.value(QStringLiteral("percdesconto")).isNull()
        ? QStringLiteral("0.0000")
        : r.value(QStringLiteral("percdesconto")).toString();
    return c;
}

// Refuses by status 'F' only; writes are still guarded separately by dtfatura through
// travaOSAberta.
Cabecalho abreParaEdicao(qlonglong numped)
{
    const auto c = carregaOS(numped);
    if (!c)
        throw Recusa(QStringLiteral("A \"OS\" %1 não foi encontrada.").arg(numped));
    if (c->status == QLatin1String("F"))
        throw Recusa(QStringLiteral(
            "Esta \"OS\" não será possível ser editada pelo fato de já ter passada pelo caixa."));
    return *c;
}

void salvaCabecalho(const Cabecalho& c)
{
    // Note numbers are checked after trimming; they are later written as integers, or as NULL when
    // not numeric.
    if (c.nfCompra.trimmed().size() > 9 || c.nfPeca.trimmed().size() > 9)
        throw Recusa(QStringLiteral("Número de nota fiscal inválido."));
    // A technician code of 0 means none and skips the lookup.
    if (c.codfunc > 0
        && !db::scalar(QStringLiteral("SELECT codfunc FROM cadfunc WHERE codfunc=?"), {c.codfunc}).isValid())
        throw Recusa(QStringLiteral("Técnico/Responsável %1 não encontrado no cadastro de funcionários. "
                                    "Informe um técnico cadastrado ou deixe o campo vazio.")
                         .arg(c.codfunc));
    // refused, never cut: what the counter typed is what the client's copy shows
    confereTexto(c.marca, 30, QStringLiteral("Marca"));
    confereTexto(c.modelo, 30, QStringLiteral("Modelo"));
    confereTexto(c.numeroSerie, 20, QStringLiteral("Nº de Série"));
    // Here the client is checked only when set; salvaOS requires one.
    if (c.codcli > 0)
        exigeCliente(c.codcli);
    // All checks above run before the transaction, so a refusal from them leaves the order
    // untouched.
    db::transaction([&] {
        travaOSAberta(c.numped);
        // Forces status 'A' and upper-cases brand, model and serial. Empty times and service types
        // are written as NULL, and an unset technician is written as 0 rather than NULL.
        db::execute(
            QStringLiteral(
                "UPDATE pedido SET status='A', codcli=?, dtprevisao=?, HrPrevEntrega=?, CodForma=?, CodMoeda=?,"
                " Marca=?, modelo=?, numeroserie=?, voltagem=?, tipoatendimento=?, osgarantia=?,"
                " dtcompraaparelho=?, nfcompra=?, esperapeca=?, obs1=?, defeito=?, dtchegadapeca=?, nfpeca=?,"
                " dtnfpeca=?, codfunc=? WHERE numped=? AND dtfatura IS NULL"),
            {inteiroOuNulo(c.codcli), dataOuNulo(c.dtprevisao),
             c.hrPrevEntrega.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.hrPrevEntrega),
             inteiroOuNulo(c.codForma), inteiroOuNulo(c.codMoeda), c.marca.toUpper(),
             c.modelo.toUpper(), c.numeroSerie.toUpper(), c.voltagem,
             c.tipoAtendimento.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.tipoAtendimento),
             c.garantia ? QStringLiteral("S") : QStringLiteral("N"), dataOuNulo(c.dtCompraAparelho),
             textoInteiroOuNulo(c.nfCompra), c.esperaPeca ? QStringLiteral("S") : QStringLiteral("N"), c.obs,
             c.defeito, dataOuNulo(c.dtChegadaPeca), textoInteiroOuNulo(c.nfPeca), dataOuNulo(c.dtNfPeca),
             c.codfunc > 0 ? QVariant(c.codfunc) : QVariant(0), c.numped});
    });
}

// Besides the client row, lists the unpaid titles (dtquitacao null) by due date. atraso is the
// number of days since the due date, negative while not yet due.
std::optional<ClienteOS> clienteDaOS(qlonglong codcli)
{
    const QVariantMap cli = db::row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli=?"), {codcli});
    if (cli.isEmpty())
        return std::nullopt;
    ClienteOS r;
    r.cliente = cli;
    r.titulos = db::rows(
        QStringLiteral("SELECT numped, parcela, dtfaturamento, dtvencimento,"
                       " DATEDIFF(CURRENT_DATE, dtvencimento) AS atraso, vlliq"
                       " FROM contasreceber WHERE codcli=? AND dtquitacao IS NULL"
                       " ORDER BY dtvencimento, codrec"),
        {codcli});
    return r;
}

// The client is read before the lock, so an unknown client is refused without touching the order;
// the data read is returned for the window.
ClienteOS entraCliente(qlonglong numped, qlonglong codcli)
{
    const auto r = clienteDaOS(codcli);
    if (!r)
        throw Recusa(kClienteNaoEncontrado, QStringLiteral("Atenção!"));
    db::transaction([&] {
        travaOSAberta(numped);
        db::execute(QStringLiteral("UPDATE pedido SET codcli=? WHERE numped=? AND dtfatura IS NULL"), {codcli, numped});
    });
    return *r;
}

// Returns the percentage as stored: a total of 200.00 with a 50.00 discount gives
// ROUND(50*100/200,2) = 25.00. With a total of zero, NULLIF makes the division null and IFNULL
// stores 0.
QString aplicaValorDesconto(qlonglong numped, const QString& valor)
{
    const reports::Decimal desconto = decimalValido(valor, db::kValor, QStringLiteral("Desconto"), QStringLiteral("Valor de desconto inválido."));
    QString perc;
    db::transaction([&] {
        travaOSAberta(numped);
        const QString total = somaLinhas(numped);
        // The discount and the line sum are compared as DECIMAL(15,2) in SQL, so a discount larger
        // than the items is refused before anything is written.
        const bool maior = db::scalar(QStringLiteral("SELECT CAST(? AS DECIMAL(15,2)) > CAST(? AS DECIMAL(15,2))"),
                                       {desconto.text(), total}).toInt() == 1;
        if (maior)
            throw Recusa(QStringLiteral("O desconto não pode ser maior que o total da \"OS\"."));
        db::execute(QStringLiteral("UPDATE pedido SET vldesconto=? WHERE numped=?"), {desconto.text(), numped});
        db::execute(QStringLiteral("UPDATE pedido SET percdesconto="
                                   "IFNULL(ROUND((vldesconto*100)/NULLIF(CAST(? AS DECIMAL(15,2)),0),2),0)"
                                   " WHERE numped=?"),
                    {total, numped});
        // Runs after both discount columns are written, inside the same transaction.
        gravaTotaisDaOS(numped);
        perc = db::scalar(QStringLiteral("SELECT percdesconto FROM pedido WHERE numped=?"), {numped}).toString();
    });
    return perc;
}

// Returns the discount amount as stored, which is derived from the typed percentage.
QString aplicaPercentualDesconto(qlonglong numped, const QString& percentual)
{
    const reports::Decimal perc = decimalValido(percentual, db::kPercentual, QStringLiteral("% Desconto"), QStringLiteral("Percentual de desconto inválido."));
    // At 4 places, 100% is 1,000,000 units; 12.5% is 125,000, so anything above 100% is refused.
    if (perc.rounded(4).units > 100 * 10000)
        throw Recusa(QStringLiteral("O desconto não pode ser maior que o total da \"OS\"."));
    QString valor;
    db::transaction([&] {
        travaOSAberta(numped);
        // the amount is the percentage of the total last written, cut to cents
        db::execute(QStringLiteral("UPDATE pedido SET vldesconto=TRUNCATE((CAST(? AS DECIMAL(9,4))/100)*IFNULL(vltotal,0),2)"
                                   " WHERE numped=?"),
                    {perc.text(), numped});
        db::execute(QStringLiteral("UPDATE pedido SET percdesconto="
                                   "IFNULL(ROUND((vldesconto*100)/NULLIF(CAST(? AS DECIMAL(15,2)),0),2),0)"
                                   " WHERE numped=?"),
                    {somaLinhas(numped), numped});
        gravaTotaisDaOS(numped);
        valor = db::scalar(QStringLiteral("SELECT vldesconto FROM pedido WHERE numped=?"), {numped}).toString();
    });
    return valor;
}

// Always requires a client, unlike salvaCabecalho.
void salvaOS(const Cabecalho& c, const QString& usuario)
{
    exigeCliente(c.codcli);
    db::transaction([&] {
        travaOSAberta(c.numped);
        // Read before salvaCabecalho sets status 'A', so the log line is written only when the
        // status actually changes to 'A'.
        const QString antes =
            db::scalar(QStringLiteral("SELECT IFNULL(status,'') FROM pedido WHERE numped=?"), {c.numped}).toString();
        salvaCabecalho(c);
        // an order taken back to 'A' by editing says so in its log, as every other status change does
        if (antes != QLatin1String("A"))
            RegistraAlteracaoOS(c.numped, linhaAlteracaoOS(usuario, QDateTime::currentDateTime(),
                                                           QStringLiteral(" para \"OS Aprovada para o Conserto\""
                                                                          " foi feito apartir da abertura de \"OS\".")));
        // RecalculaItens, with the same cut to cents as the insertion
        db::execute(QStringLiteral("UPDATE pedidoitens SET vlliq=TRUNCATE(qt*punit,2), vlorigin=TRUNCATE(qt*punit,2)"
                                   " WHERE numped=?"),
                    {c.numped});
        atualizaTotaisOS(c.numped);
        db::execute(QStringLiteral("UPDATE cadcliente SET dtultvisita=CURRENT_DATE WHERE codcli=?"), {c.codcli});
        // The first-service date is set only once; the last-visit date is updated on every save.
        db::execute(QStringLiteral("UPDATE cadcliente SET dtprimeiroservico=CURRENT_DATE"
                                   " WHERE codcli=? AND dtprimeiroservico IS NULL"),
                    {c.codcli});
        // The technician is copied from codfunc, so it is 0 when none was given.
        db::execute(QStringLiteral("UPDATE pedido SET tecnico=codfunc WHERE numped=?"), {c.numped});
    });
}

// Deletes the lines before the order inside one transaction; an invoiced or missing order is
// refused by travaOSAberta.
void cancelaOS(qlonglong numped)
{
    db::transaction([&] {
        travaOSAberta(numped);
        db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=?"), {numped});
        db::execute(QStringLiteral("DELETE FROM pedido WHERE numped=? AND dtfatura IS NULL"), {numped});
    });
}

// Unlike cancelaOS, a missing order and an invoiced one are refused with different texts, and an
// order in status 'F' is refused even while dtfatura is still null.
void excluiOS(qlonglong numped)
{
    db::transaction([&] {
        const QVariantMap r = db::row(
            QStringLiteral("SELECT numped, dtfatura, status FROM pedido WHERE numped=? FOR UPDATE"), {numped});
        if (r.isEmpty())
            throw Recusa(kJaFaturada);
        if (!r.value(QStringLiteral("dtfatura")).isNull() || r.value(QStringLiteral("status")).toString() == u"F")
            throw Recusa(kPedidoFaturadoNaoExclui);
        db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=?"), {numped});
        db::execute(QStringLiteral("DELETE FROM pedido WHERE numped=? AND dtfatura IS NULL"), {numped});
    });
}

} // namespace os

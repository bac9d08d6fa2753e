/*
 * Bills orders at the cash desk, and reports and closes the cash period. faturaPedido claims an
 * order with a guarded UPDATE and, in the same transaction, opens its receivable, lowers stock,
 * writes stock movements and logs the service-order change; when the claim fails it re-reads the
 * order to say why. The listings read unbilled orders and pending titles, and the received
 * instalments of the open period or of one day's closing through a shared filter.
 * encerraCaixaConferido locks and recounts the open period before closing it, so it closes only
 * what the cashier confirmed.
 */
#include "faturamento.h"

#include "db/sql.h"
#include "dinheiro.h"
#include "os/alteracoesos.h"
#include "shell/session.h"

#include <QDateTime>

namespace sales {

// The operator is taken from the shell session on each call.
Operador operadorLogado()
{
    return {shell::sessao().CodUsuarioLogado, shell::sessao().UsuarioLogado};
}

// Maps the one-letter status codes to display text. An empty status and an unknown code each get
// their own text, and the unknown one quotes the code.
QString nomeStatusOS(const QString& status)
{
    if (status == QLatin1String("A"))
        return QStringLiteral("ABERTA / EM CONSERTO");
    if (status == QLatin1String("O"))
        return QStringLiteral("AGUARDANDO APROVAÇÃO DO CLIENTE");
    if (status == QLatin1String("P"))
        return QStringLiteral("AGUARDANDO PEÇA");
    if (status == QLatin1String("R"))
        return QStringLiteral("AGUARDANDO RETIRADA DO CLIENTE");
    if (status == QLatin1String("F"))
        return QStringLiteral("ENTREGUE AO CLIENTE");
    if (status.isEmpty())
        return QStringLiteral("SEM SITUAÇÃO");
    return QStringLiteral("SITUAÇÃO \"%1\"").arg(status);
}

// Example: order 57 with status "A" gives a message naming it ABERTA / EM CONSERTO and telling the
// user to set it to Aguardando Retirada and bill again.
QString mensagemEstadoNaoFatura(qlonglong numped, const QString& status)
{
    return QStringLiteral("A \"OS\" %1 está %2 e não pode ser faturada.\n"
                          "Só se fatura uma \"OS\" com o conserto concluído: no acompanhamento de OS, deixe-a "
                          "como \"Aguardando Retirada\" e fature de novo.")
        .arg(numped)
        .arg(nomeStatusOS(status));
}

Faturamento faturaPedido(qlonglong numped, const Operador& op, QString* status)
{
    Faturamento resultado = Faturamento::JaFaturado;
    db::transaction([&] {
        // Reset at the top of the body so the outcome reflects only this run of it.
        resultado = Faturamento::JaFaturado;
        const QDateTime agora = QDateTime::currentDateTime();
        // The closer's code, name and timestamp, cut to 100 characters before they are stored in
        // funcfechaos.
        const QString quem = (QStringLiteral("Código: ") + op.codUsuario + QStringLiteral(" Nome Usuário: ")
                              + op.usuario + QLatin1Char(' ')
                              + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                                 .left(100);
        // The claim: only one cash desk finds the order still unbilled, and a
        // service order only once its repair is finished.
        const int claimed = db::execute(
            QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE, status='F', codfuncfechaos=?, funcfechaos=? "
                           "WHERE numped=? AND dtfatura IS NULL AND (tipoos IS NULL OR tipoos<>'S' OR status='R')"),
            {op.codigo(), quem, numped});
        // A failed claim is told apart by re-reading: no row means the order was deleted, a
        // still-null billing date means the status blocked it, and otherwise the result stays
        // JaFaturado. Example: a service order at status "A" matches nothing and returns
        // EstadoNaoPermite with status "A".
        if (claimed != 1) {
            const QVariantMap atual =
                db::row(QStringLiteral("SELECT dtfatura, status FROM pedido WHERE numped=?"), {numped});
            if (atual.isEmpty())
                resultado = Faturamento::Excluido;
            else if (atual.value(QStringLiteral("dtfatura")).isNull()) {
                resultado = Faturamento::EstadoNaoPermite;
                if (status)
                    *status = atual.value(QStringLiteral("status")).toString();
            }
            return;
        }

        // The whole net value becomes one receivable with parcela 0 and acertado 'N';
        // titulosPendentes lists such billed rows while acertado is not 'S'.
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped,codcli,parcela,vlliq,dtfaturamento,acertado) "
                                   "SELECT numped, codcli, '0', COALESCE(vlliquido,0), CURRENT_DATE, 'N' "
                                   "FROM pedido WHERE numped=?"),
                    {numped});

        // Products locked in one order so that desks billing orders with
        // common products wait for each other instead of deadlocking.
        db::exec(QStringLiteral("SELECT codprod FROM cadprod WHERE codprod IN "
                                "(SELECT codprod FROM pedidoitens WHERE numped=?) ORDER BY codprod FOR UPDATE"),
                 {numped});
        // Summed per product: two lines of one product lower its stock twice.
        db::execute(QStringLiteral("UPDATE cadprod p JOIN "
                                   "(SELECT codprod, SUM(qt) AS qt FROM pedidoitens WHERE numped=? GROUP BY codprod) i "
                                   "ON p.codprod=i.codprod "
                                   "SET p.qtestoque=COALESCE(p.qtestoque,0)-i.qt WHERE p.revenda='S'"),
                    {numped});

        // The inner join with cadprod writes a movement only for items whose product row exists,
        // one per item in coditem order, stamped with the operator and the current time.
        db::execute(QStringLiteral("INSERT INTO extratoitens (codprod,codcli,qt,numped,codusur,usuario,dtmov,hora,tipo) "
                                   "SELECT i.codprod, i.codcli, i.qt, i.numped, ?, ?, CURRENT_DATE, ?, 'SP' "
                                   "FROM pedidoitens i JOIN cadprod p ON p.codprod=i.codprod "
                                   "WHERE i.numped=? ORDER BY i.coditem"),
                    {op.codigo(), op.usuario.left(50), agora.toString(QStringLiteral("HH:mm:ss")), numped});

        os::RegistraAlteracaoOS(
            numped, os::linhaAlteracaoOS(op.usuario, agora,
                                         QStringLiteral(" para \"OS Fechada\" foi feito apartir do faturamento no caixa.")));
        resultado = Faturamento::Faturado;
    });
    return resultado;
}

QList<QVariantMap> pedidosNaoFaturados(const QString& nome)
{
    QString sql = QStringLiteral("SELECT pedido.dtpedido, pedido.numped, pedido.codcli, cadcliente.cliente, pedido.vlliquido "
                                 "FROM pedido, cadcliente WHERE pedido.codcli=cadcliente.codcli "
                                 "AND pedido.dtfatura IS NULL ");
    QVariantList params;
    // An empty name lists every unbilled order; otherwise the client name is matched against the
    // pattern db::likePrefix builds.
    if (!nome.isEmpty()) {
        sql += QStringLiteral("AND cadcliente.cliente LIKE ? ");
        params << db::likePrefix(nome);
    }
    sql += QStringLiteral("ORDER BY pedido.dtpedido, cadcliente.cliente, pedido.numped");
    return db::rows(sql, params);
}

QList<QVariantMap> titulosPendentes(const QString& nome)
{
    QString sql = QStringLiteral("SELECT contasreceber.codrec, contasreceber.numped, contasreceber.codcli, "
                                 "cadcliente.cliente, contasreceber.vlliq "
                                 "FROM contasreceber, cadcliente WHERE contasreceber.codcli=cadcliente.codcli "
                                 "AND contasreceber.acertado<>'S' AND contasreceber.dtfaturamento IS NOT NULL "
                                 "AND contasreceber.parcela=0 ");
    QVariantList params;
    // Only receivables with parcela 0 that are billed and not yet settled are listed; with a name
    // they are ordered by client, without one by code.
    if (!nome.isEmpty()) {
        sql += QStringLiteral("AND cadcliente.cliente LIKE ? ORDER BY cadcliente.cliente, contasreceber.codrec");
        params << db::likePrefix(nome);
    } else {
        sql += QStringLiteral("ORDER BY contasreceber.codrec");
    }
    return db::rows(sql, params);
}

namespace {
// The open period, or the titles a given day's closing closed.
QString periodo(const QDate& encerradoEm, QVariantList& params)
{
    // An invalid date selects the open period. The parameter is appended only for a valid date,
    // which keeps params in step with the placeholder.
    if (!encerradoEm.isValid())
        return QStringLiteral(" AND contasreceber.cxencerrado IS NULL ");
    params << encerradoEm;
    return QStringLiteral(" AND contasreceber.cxencerrado=? ");
}
} // namespace

QList<QVariantMap> recebidosSinteticos(const QDate& encerradoEm)
{
    QVariantList params;
    // Only instalments, with parcela above 0, count as received; the single receivable each
    // billing writes with parcela 0 is left out.
    return db::rows(QStringLiteral("SELECT cadmoeda.moeda, SUM(contasreceber.vlliq) AS total "
                                   "FROM contasreceber, cadmoeda WHERE contasreceber.moeda=cadmoeda.codmoeda "
                                   "AND contasreceber.parcela>0")
                        + periodo(encerradoEm, params) + QStringLiteral("GROUP BY cadmoeda.moeda ORDER BY cadmoeda.moeda"),
                    params);
}

QList<QVariantMap> recebidosAnaliticos(const QDate& encerradoEm)
{
    QVariantList params;
    return db::rows(QStringLiteral("SELECT contasreceber.codrec, contasreceber.numped, cadcliente.cliente, cadmoeda.moeda, "
                                   "contasreceber.vlliq, contasreceber.parcela, contasreceber.dtvencimento "
                                   "FROM contasreceber, cadmoeda, cadcliente "
                                   "WHERE contasreceber.moeda=cadmoeda.codmoeda AND cadcliente.codcli=contasreceber.codcli "
                                   "AND contasreceber.parcela>0")
                        + periodo(encerradoEm, params)
                        + QStringLiteral("ORDER BY cadmoeda.moeda, contasreceber.dtvencimento, contasreceber.codrec"),
                    params);
}

qint64 recebidosTotal(const QDate& encerradoEm)
{
    QVariantList params;
    // Uses the same join and filter as the per-currency summary, so this total equals the sum of
    // those rows.
    return centavos(db::scalar(QStringLiteral("SELECT SUM(contasreceber.vlliq) FROM contasreceber, cadmoeda "
                                              "WHERE contasreceber.moeda=cadmoeda.codmoeda AND contasreceber.parcela>0")
                                   + periodo(encerradoEm, params),
                               params));
}

namespace {
// The open period's instalments; recebidosQuantidade and the confirmed closing count exactly these
// rows.
const QString kAbertos = QStringLiteral("FROM contasreceber JOIN cadmoeda ON contasreceber.moeda=cadmoeda.codmoeda "
                                        "WHERE contasreceber.parcela>0 AND contasreceber.cxencerrado IS NULL");
} // namespace

int recebidosQuantidade()
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) ") + kAbertos).toInt();
}

namespace {
// Both updates are plain statements, so callers run this inside a transaction. The first one
// closes the settled titles of the open period with today's date, whatever their parcela.
void fechaPeriodo()
{
    // A receipt, an advance or an allowance may have booked the title to
    // its own account: only titles without one go to account 1.
    db::execute(QStringLiteral("UPDATE contasreceber SET cxencerrado=CURRENT_DATE, "
                               "codconta=CASE WHEN codconta IS NULL OR codconta=0 THEN 1 ELSE codconta END "
                               "WHERE cxencerrado IS NULL AND acertado='S'"));
    // Cash, and instalments written in another form of the cash kind (PIX):
    // their money came with the plan.
    db::execute(QStringLiteral("UPDATE contasreceber LEFT JOIN cadmoeda ON cadmoeda.codmoeda=contasreceber.moeda "
                               "SET contasreceber.dtquitacao=CURRENT_DATE "
                               "WHERE contasreceber.dtquitacao IS NULL AND contasreceber.dtfaturamento IS NOT NULL "
                               "AND (contasreceber.moeda=1 OR (contasreceber.acertado='S' AND cadmoeda.tipo='D' "
                               "AND contasreceber.moedaorig <=> CAST(contasreceber.moeda AS CHAR)))"));
}
} // namespace

void encerraCaixa()
{
    // Closes without the recount that encerraCaixaConferido does.
    db::transaction([] { fechaPeriodo(); });
}

Encerramento encerraCaixaConferido(int quantidade, qint64 totalCentavos, QDate* encerradoEm)
{
    Encerramento r = Encerramento::Mudou;
    db::transaction([&] {
        // The rows shown are locked and counted again: the closing closes what
        // the cashier confirmed, or nothing.
        const QVariantMap agora = db::row(
            QStringLiteral("SELECT COUNT(*) AS n, SUM(contasreceber.vlliq) AS total, CURRENT_DATE AS hoje ") + kAbertos
            + QStringLiteral(" FOR UPDATE"));
        // Both the count and the cent total must match what the caller was shown; any change
        // returns Mudou and writes nothing.
        const int n = agora.value(QStringLiteral("n")).toInt();
        if (n != quantidade || centavos(agora.value(QStringLiteral("total"))) != totalCentavos) {
            r = Encerramento::Mudou;
            return;
        }
        // Reached only when the caller also expected zero rows: there is nothing to close.
        if (n == 0) {
            r = Encerramento::NadaAEncerrar;
            return;
        }
        fechaPeriodo();
        // The closing date reported is the one the database gave in the locked read.
        if (encerradoEm)
            *encerradoEm = agora.value(QStringLiteral("hoje")).toDate();
        r = Encerramento::Encerrado;
    });
    return r;
}

} // namespace sales

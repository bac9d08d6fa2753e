#include "faturamento.h"

#include "db/sql.h"
#include "dinheiro.h"
#include "os/alteracoesos.h"
#include "shell/session.h"

#include <QDateTime>

namespace sales {

Operador operadorLogado()
{
    return {shell::sessao().CodUsuarioLogado, shell::sessao().UsuarioLogado};
}

Faturamento faturaPedido(qlonglong numped, const Operador& op)
{
    Faturamento resultado = Faturamento::JaFaturado;
    db::transaction([&] {
        resultado = Faturamento::JaFaturado;
        const QDateTime agora = QDateTime::currentDateTime();
        const QString quem = (QStringLiteral("Código: ") + op.codUsuario + QStringLiteral(" Nome Usuário: ")
                              + op.usuario + QLatin1Char(' ')
                              + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                                 .left(100);
        // The claim: only one cash desk finds the order still unbilled.
        const int claimed = db::execute(
            QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE, status='F', codfuncfechaos=?, funcfechaos=? "
                           "WHERE numped=? AND dtfatura IS NULL"),
            {op.codigo(), quem, numped});
        if (claimed != 1) {
            if (!db::scalar(QStringLiteral("SELECT 1 FROM pedido WHERE numped=?"), {numped}).isValid())
                resultado = Faturamento::Excluido;
            return;
        }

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
    if (!nome.isEmpty()) {
        sql += QStringLiteral("AND cadcliente.cliente LIKE ? ORDER BY cadcliente.cliente, contasreceber.codrec");
        params << db::likePrefix(nome);
    } else {
        sql += QStringLiteral("ORDER BY contasreceber.codrec");
    }
    return db::rows(sql, params);
}

QList<QVariantMap> recebidosSinteticos()
{
    return db::rows(QStringLiteral("SELECT cadmoeda.moeda, SUM(contasreceber.vlliq) AS total "
                                   "FROM contasreceber, cadmoeda WHERE contasreceber.moeda=cadmoeda.codmoeda "
                                   "AND contasreceber.parcela>0 AND contasreceber.cxencerrado IS NULL "
                                   "GROUP BY cadmoeda.moeda ORDER BY cadmoeda.moeda"));
}

QList<QVariantMap> recebidosAnaliticos()
{
    return db::rows(QStringLiteral("SELECT contasreceber.numped, cadcliente.cliente, cadmoeda.moeda, contasreceber.vlliq, "
                                   "contasreceber.parcela, contasreceber.dtvencimento "
                                   "FROM contasreceber, cadmoeda, cadcliente "
                                   "WHERE contasreceber.moeda=cadmoeda.codmoeda AND cadcliente.codcli=contasreceber.codcli "
                                   "AND contasreceber.parcela>0 AND contasreceber.cxencerrado IS NULL "
                                   "ORDER BY cadmoeda.moeda, contasreceber.dtvencimento, contasreceber.codrec"));
}

qint64 recebidosTotal()
{
    return centavos(db::scalar(QStringLiteral("SELECT SUM(contasreceber.vlliq) FROM contasreceber, cadmoeda "
                                              "WHERE contasreceber.moeda=cadmoeda.codmoeda "
                                              "AND contasreceber.parcela>0 AND contasreceber.cxencerrado IS NULL")));
}

void encerraCaixa()
{
    db::transaction([] {
        // A receipt, an advance or an allowance may have booked the title to
        // its own account: only titles without one go to account 1.
        db::execute(QStringLiteral("UPDATE contasreceber SET cxencerrado=CURRENT_DATE, "
                                   "codconta=CASE WHEN codconta IS NULL OR codconta=0 THEN 1 ELSE codconta END "
                                   "WHERE cxencerrado IS NULL AND acertado='S'"));
        db::execute(QStringLiteral("UPDATE contasreceber SET dtquitacao=CURRENT_DATE "
                                   "WHERE moeda=1 AND dtquitacao IS NULL AND dtfaturamento IS NOT NULL"));
    });
}

} // namespace sales

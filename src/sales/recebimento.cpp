/*
 * Lists the open titles the cash desk can receive and receives them one at a time. titulosEmAberto
 * and quitaTitulo append the same SQL condition after NOT, so a title left out of the list is also
 * refused by the receipt. quitaTitulo reads the parameters again on each call and makes its change
 * through one guarded UPDATE. When that UPDATE changes no row, it looks up who got the title
 * first, and mensagemJaRecebido turns that into the message shown.
 */
#include "recebimento.h"
#include "shell/titulos.h"

#include "db/sql.h"

namespace sales {

namespace {
// Read once at static initialization and used after NOT in both the list query and the receipt's
// UPDATE.
const QString kDinheiroDoParcelamento = shell::recebidoNoParcelamento();

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    // The text is trimmed first: " 12 " gives 12. Empty or non-numeric text gives a NULL typed as
    // LongLong.
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}
} // namespace

QList<QVariantMap> titulosEmAberto(FiltroTitulos filtro, const QString& texto)
{
    // dias counts from the due date to today: due ten days ago gives 10, due in three days gives
    // -3.
    QString sql = QStringLiteral(
        "SELECT contasreceber.codrec, contasreceber.codcli, cadcliente.cliente, cadmoeda.moeda, "
        "contasreceber.dtvencimento, DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS dias, contasreceber.vlliq "
        "FROM contasreceber, cadmoeda, cadcliente "
        "WHERE contasreceber.moeda=cadmoeda.codmoeda AND cadcliente.codcli=contasreceber.codcli "
        "AND contasreceber.dtfaturamento IS NOT NULL AND contasreceber.dtquitacao IS NULL "
        "AND cadmoeda.tipo NOT IN ('CC','VB') AND NOT ") + kDinheiroDoParcelamento + QStringLiteral(" ");
    QVariantList params;
    if (!texto.isEmpty()) {
        // Only the column name goes into the SQL text, chosen from three fixed names; the typed
        // value is bound as a parameter. Empty text lists every open title.
        const char* coluna = filtro == FiltroTitulos::Cpf ? "cpf" : filtro == FiltroTitulos::Cnpj ? "cnpj" : "cliente";
        sql += QStringLiteral("AND cadcliente.%1 LIKE ? ").arg(QLatin1String(coluna));
        params << db::likePrefix(texto);
    }
    sql += QStringLiteral("ORDER BY contasreceber.dtvencimento, contasreceber.codrec");
    return db::rows(sql, params);
}

bool caixaValido(const QString& caixaLogado)
{
    // Non-numeric text is refused without a query.
    const QVariant codigo = inteiroOuNulo(caixaLogado);
    return !codigo.isNull()
        && db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadbanco WHERE codbanco=?"), {codigo}).toInt() > 0;
}

Baixa quitaTitulo(qlonglong codrec, const QString& caixaLogado, const Operador& op, BaixaAnterior* anterior)
{
    // Parameters re-read at every receipt: another workstation may have changed them.
    const QVariantMap par = db::row(QStringLiteral("SELECT moedadinheiro, contavendamerc FROM cadparametos ORDER BY id LIMIT 1"));
    QVariant moeda = par.value(QStringLiteral("moedadinheiro"));
    // A NULL or 0 parameter falls back to currency 1.
    if (moeda.isNull() || moeda.toLongLong() == 0)
        moeda = 1; // the cash currency the cash closing settles
    const QVariant caixa = inteiroOuNulo(caixaLogado);
    // Guarded by "still open": received at another desk, or paid in cash with
    // its plan, the title is not received again.
    const int n = db::execute(
        QStringLiteral("UPDATE contasreceber LEFT JOIN cadmoeda ON cadmoeda.codmoeda=contasreceber.moeda "
                       "SET contasreceber.moeda=?, contasreceber.cxencerrado=NULL, contasreceber.codbanco=?, "
                       "contasreceber.dtquitacao=CURRENT_DATE, contasreceber.codusurbaixa=?, contasreceber.codconta=?, "
                       "contasreceber.codcaixa=? "
                       "WHERE contasreceber.codrec=? AND contasreceber.dtquitacao IS NULL AND NOT ")
            + kDinheiroDoParcelamento,
        {moeda, caixa, op.codigo(), par.value(QStringLiteral("contavendamerc")), caixa, codrec});
    // Exactly one changed row is the receipt.
    if (n == 1)
        return Baixa::Baixada;
    // Who got there first: the receipt, or else the plan that took the cash.
    const QVariantMap primeira = db::row(
        QStringLiteral("SELECT COALESCE(contasreceber.dtquitacao, contasreceber.dtfaturamento) AS data, "
                       "CASE WHEN contasreceber.dtquitacao IS NULL THEN contasreceber.nomeusur "
                       "ELSE COALESCE(u.login, CONCAT('usuário ', contasreceber.codusurbaixa)) END AS usuario "
                       "FROM contasreceber LEFT JOIN cadusuario u ON u.codusur=contasreceber.codusurbaixa "
                       "WHERE contasreceber.codrec=?"),
        {codrec});
    // No row at all means the title was deleted. Otherwise a received title reports its dtquitacao
    // and the receiving user's login (or "usuário" and the code), and a title taken by the plan
    // reports its billing date and the name written with the instalment.
    if (primeira.isEmpty())
        return Baixa::Excluida;
    if (anterior)
        *anterior = {primeira.value(QStringLiteral("data")).toDate(), primeira.value(QStringLiteral("usuario")).toString()};
    return Baixa::JaBaixada;
}

QString mensagemJaRecebido(const BaixaAnterior& a)
{
    QString t = QStringLiteral("Esse título já foi recebido");
    // Each part is added only when known; with neither, the message keeps only the fixed sentence
    // and "Nada foi alterado."
    if (a.data.isValid())
        t += QStringLiteral(" em ") + a.data.toString(QStringLiteral("dd/MM/yyyy"));
    if (!a.usuario.isEmpty())
        t += QStringLiteral(" por ") + a.usuario;
    return t + QStringLiteral(". Nada foi alterado.");
}

} // namespace sales

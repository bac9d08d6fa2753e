#include "recebimento.h"

#include "db/sql.h"

namespace sales {

namespace {
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}
} // namespace

QList<QVariantMap> titulosEmAberto(FiltroTitulos filtro, const QString& texto)
{
    QString sql = QStringLiteral(
        "SELECT contasreceber.codrec, contasreceber.codcli, cadcliente.cliente, cadmoeda.moeda, "
        "contasreceber.dtvencimento, DATEDIFF(CURRENT_DATE, contasreceber.dtvencimento) AS dias, contasreceber.vlliq "
        "FROM contasreceber, cadmoeda, cadcliente "
        "WHERE contasreceber.moeda=cadmoeda.codmoeda AND cadcliente.codcli=contasreceber.codcli "
        "AND contasreceber.dtfaturamento IS NOT NULL AND contasreceber.dtquitacao IS NULL "
        "AND cadmoeda.tipo NOT IN ('CC','VB') ");
    QVariantList params;
    if (!texto.isEmpty()) {
        const char* coluna = filtro == FiltroTitulos::Cpf ? "cpf" : filtro == FiltroTitulos::Cnpj ? "cnpj" : "cliente";
        sql += QStringLiteral("AND cadcliente.%1 LIKE ? ").arg(QLatin1String(coluna));
        params << db::likePrefix(texto);
    }
    sql += QStringLiteral("ORDER BY contasreceber.dtvencimento, contasreceber.codrec");
    return db::rows(sql, params);
}

bool caixaValido(const QString& caixaLogado)
{
    const QVariant codigo = inteiroOuNulo(caixaLogado);
    return !codigo.isNull()
        && db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadbanco WHERE codbanco=?"), {codigo}).toInt() > 0;
}

Baixa quitaTitulo(qlonglong codrec, const QString& caixaLogado, const Operador& op)
{
    // Parameters re-read at every receipt: another workstation may have changed them.
    const QVariantMap par = db::row(QStringLiteral("SELECT moedadinheiro, contavendamerc FROM cadparametos ORDER BY id LIMIT 1"));
    QVariant moeda = par.value(QStringLiteral("moedadinheiro"));
    if (moeda.isNull() || moeda.toLongLong() == 0)
        moeda = 1; // the cash currency the cash closing settles
    const QVariant caixa = inteiroOuNulo(caixaLogado);
    const int n = db::execute(
        QStringLiteral("UPDATE contasreceber SET moeda=?, cxencerrado=NULL, codbanco=?, dtquitacao=CURRENT_DATE, "
                       "codusurbaixa=?, codconta=?, codcaixa=? WHERE codrec=? AND dtquitacao IS NULL"),
        {moeda, caixa, op.codigo(), par.value(QStringLiteral("contavendamerc")), caixa, codrec});
    return n == 1 ? Baixa::Baixada : Baixa::JaBaixada;
}

} // namespace sales

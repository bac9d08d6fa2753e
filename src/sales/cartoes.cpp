/*
 * Reads unpaid card instalments, either grouped by card form and fee or one by one, and settles a
 * single instalment at its net value. Both listings share one net-value expression and one
 * optional due-date filter, so a group's total equals the sum of the rows listed for it.
 * quitaCartao runs in one transaction: it re-reads the parameters, locks the still-open
 * instalment, claims it with a guarded UPDATE and only then books the card fee as a payable,
 * reporting the net and the fee in cents.
 */
#include "cartoes.h"

#include "db/sql.h"
#include "dinheiro.h"

namespace sales {

// Fee payables are written with this text followed by the card form's name.
const QString kHistoricoTaxaCartao = QStringLiteral("LANÇAMENTO REF. TAXA ADMINISTRATIVA DE CARTÃO DE CRÉDITO");

namespace {

// Net value of an instalment, cut (not rounded) per instalment; a form
// without a fee gives the whole amount.
const char* const kLiquido =
    "TRUNCATE(contasreceber.vlliq*((100-COALESCE(contasreceber.txadministrativa,0))/100),2)";

// Appends the two bounds to params in placeholder order and returns the clause; with no period it
// returns an empty clause and adds no parameter. Callers must append the clause where its
// placeholders fall in the statement.
QString filtroPeriodo(const std::optional<PeriodoVencimento>& periodo, QVariantList& params)
{
    if (!periodo)
        return {};
    params << periodo->inicio << periodo->fim;
    return QStringLiteral(" AND contasreceber.dtvencimento BETWEEN ? AND ? ");
}

} // namespace

QList<QVariantMap> cartoesAgrupados(const std::optional<PeriodoVencimento>& periodo)
{
    QVariantList params;
    // The sum of what each instalment will pay, not the cut of the sum: the
    // total must match the settlements one by one.
    const QString sql = QStringLiteral("SELECT cadmoeda.moeda, contasreceber.txadministrativa, "
                                       "SUM(contasreceber.vlliq) AS vlliq, SUM(%1) AS total, "
                                       "MIN(contasreceber.dtvencimento) AS primeiro "
                                       "FROM contasreceber, cadmoeda "
                                       "WHERE contasreceber.dtquitacao IS NULL "
                                       "AND cadmoeda.codmoeda=contasreceber.moeda AND cadmoeda.tipo='CC'")
                            .arg(QLatin1String(kLiquido))
        + filtroPeriodo(periodo, params)
        + QStringLiteral("GROUP BY cadmoeda.moeda, contasreceber.txadministrativa "
                         "ORDER BY primeiro, cadmoeda.moeda, contasreceber.txadministrativa");
    return db::rows(sql, params);
}

QList<QVariantMap> debitosCartao(const std::optional<PeriodoVencimento>& periodo)
{
    QVariantList params;
    // Each row's total is the truncated net: vlliq 10.01 at a fee of 3 gives 10.01*0.97 = 9.7097,
    // cut to 9.70 where rounding would give 9.71.
    const QString sql = QStringLiteral("SELECT contasreceber.codrec, cadmoeda.moeda, contasreceber.dtfaturamento, "
                                       "contasreceber.dtvencimento, contasreceber.txadministrativa, "
                                       "contasreceber.vlliq, %1 AS total "
                                       "FROM contasreceber, cadmoeda "
                                       "WHERE contasreceber.dtquitacao IS NULL "
                                       "AND cadmoeda.codmoeda=contasreceber.moeda AND cadmoeda.tipo='CC'")
                            .arg(QLatin1String(kLiquido))
        + filtroPeriodo(periodo, params)
        + QStringLiteral("ORDER BY contasreceber.dtvencimento, contasreceber.codrec");
    return db::rows(sql, params);
}

QuitacaoCartao quitaCartao(qlonglong codrec, const Operador& op)
{
    QuitacaoCartao q;
    db::transaction([&] {
        q = {};
        // Parameters re-read at every settlement: another workstation may have changed them.
        const QVariantMap par = db::row(QStringLiteral(
            "SELECT moedadinheiro, bancorecebimentocartao, contaadmcartao FROM cadparametos ORDER BY id LIMIT 1"));
        // The cash currency falls back to code 1 when the parameter is null or zero.
        QVariant moeda = par.value(QStringLiteral("moedadinheiro"));
        if (moeda.isNull() || moeda.toLongLong() == 0)
            moeda = 1;
        const QVariant banco = par.value(QStringLiteral("bancorecebimentocartao"));

        // The instalment as it stands now, locked: net and fee come from this row,
        // not from a list another desk may have made stale.
        const QVariantMap r = db::row(QStringLiteral("SELECT contasreceber.vlliq, %1 AS liquido, contasreceber.moeda "
                                                     "FROM contasreceber WHERE contasreceber.codrec=? "
                                                     "AND contasreceber.dtquitacao IS NULL FOR UPDATE")
                                          .arg(QLatin1String(kLiquido)),
                                      {codrec});
        // No row means another desk already settled the instalment or the code does not exist; q
        // keeps its reset value, JaBaixado with zero amounts.
        if (r.isEmpty())
            return;
        // Read apart, unlocked: every settlement of the form would queue on its row.
        const QVariant forma = db::scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda=? AND tipo='CC'"),
                                          {r.value(QStringLiteral("moeda"))});
        // When no card-kind form matches the instalment's currency, the lookup yields no value and
        // nothing is written.
        if (!forma.isValid())
            return;
        const qint64 bruto = centavos(r.value(QStringLiteral("vlliq")));
        const qint64 liquido = centavos(r.value(QStringLiteral("liquido")));
        // The guarded UPDATE is the claim: it keeps the gross in vltotal, replaces vlliq with the
        // net, and books both bank and cash to the card bank.
        const int n = db::execute(QStringLiteral("UPDATE contasreceber SET dtquitacao=CURRENT_DATE, moeda=?, vltotal=?, "
                                                 "vlliq=?, codbanco=?, codcaixa=? "
                                                 "WHERE codrec=? AND dtquitacao IS NULL"),
                                  {moeda, textoDecimal(bruto), textoDecimal(liquido), banco, banco, codrec});
        if (n != 1)
            return;
        // The fee is the gross minus the truncated net, so the two booked amounts add back to the
        // gross: 1001 cents at 3% gives 970 net and 31 of fee.
        const QString taxa = textoDecimal(bruto - liquido);
        db::insert(QStringLiteral("INSERT INTO contaspagar (dtlancamento, dtvencimento, dtpagamento, valor, vlpago, moeda, "
                                  "historico, codconta, quitado, codusur, nomeusur, codcaixa, codusurbaixa) "
                                  "VALUES (CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?)"),
                   {taxa, taxa, moeda.toString(), kHistoricoTaxaCartao + forma.toString(),
                    par.value(QStringLiteral("contaadmcartao")), op.codigo(), op.usuario.left(50), banco, op.codigo()});
        q = {BaixaCartao::Baixado, liquido, bruto - liquido};
    });
    return q;
}

} // namespace sales

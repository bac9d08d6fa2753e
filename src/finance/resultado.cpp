/*
 * Builds a period's company result from two grouped queries, one for receipts and one for
 * payments. porConta turns each query into one row per account, with its amount in cents, the
 * running total and each row's share of that total. percentualDe does the share's rounding in
 * 128-bit arithmetic, so scaling by 10000 cannot overflow a 64-bit amount.
 */
#include "resultado.h"

#include "db/sql.h"
#include "people/valores.h"
#include "sales/dinheiro.h"

namespace finance {

namespace {
// total is written through the reference and reset first, so it ends as the sum of the rows
// returned; with no rows the list is empty and total is 0. The two dates are bound in order to the
// query's two placeholders.
QList<ContaResultado> porConta(const QString& sql, const QDate& d1, const QDate& d2, qint64& total)
{
    QList<ContaResultado> contas;
    total = 0;
    for (const QVariantMap& r : db::rows(sql, {d1, d2})) {
        ContaResultado c;
        c.codconta = r.value(QStringLiteral("codconta")).toInt();
        c.descricao = people::textoDe(r.value(QStringLiteral("descricao")));
        c.valor = sales::centavos(r.value(QStringLiteral("valor")));
        total += c.valor;
        contas << c;
    }
    // A second pass is needed because each percentage divides by the total, which is only known
    // after the last row is read.
    for (ContaResultado& c : contas)
        c.percentual = percentualDe(c.valor, total);
    return contas;
}
} // namespace

qint64 percentualDe(qint64 parte, qint64 total)
{
    if (total == 0)
        return 0;
    // Magnitudes are taken in 128 bits: multiplying by 10000, or negating the smallest qint64,
    // could overflow 64 bits.
    const __int128 n = (parte < 0 ? -__int128(parte) : __int128(parte)) * 10000;
    const __int128 t = total < 0 ? -__int128(total) : __int128(total);
    // Adding t to 2n before dividing by 2t rounds the magnitude half up. For example, parte 1 of
    // total 20000 gives (20000+20000)/40000 = 1, so 0,005 % becomes 0,01 %.
    const qint64 q = qint64((2 * n + t) / (2 * t));
    // The sign is restored only after rounding, so a negative share rounds away from zero: -1 of
    // 20000 gives -1.
    return (parte < 0) != (total < 0) ? -q : q;
}

qint64 Resultado::custoOperacional() const
{
    return percentualDe(totalDespesas, totalReceitas);
}

// Summed by account first, then named: the period is read from its index
// alone and each account joined once, not once per title.
Resultado resultadoEmpresa(const QDate& d1, const QDate& d2)
{
    Resultado r;
    // COALESCE takes vltotal and falls back to vlliq only where vltotal is null, so each receipt
    // counts once at its gross amount.
    r.receitas = porConta(
        QStringLiteral("SELECT t.codconta, cadcontagerencial.descricao, t.valor "
                       "FROM (SELECT codconta, SUM(COALESCE(vltotal, vlliq)) AS valor FROM contasreceber "
                       "WHERE dtquitacao BETWEEN ? AND ? GROUP BY codconta) t "
                       "JOIN cadcontagerencial ON cadcontagerencial.codconta=t.codconta "
                       "ORDER BY cadcontagerencial.descricao, t.codconta"),
        d1, d2, r.totalReceitas);
    // Payments are the movements in saidaspagar, each joined to its title for the account.
    // Ordering by description and then code keeps accounts with the same description in a fixed
    // order.
    r.despesas = porConta(
        QStringLiteral("SELECT t.codconta, cadcontagerencial.descricao, t.valor "
                       "FROM (SELECT contaspagar.codconta, SUM(s.vlpago) AS valor FROM saidaspagar s "
                       "JOIN contaspagar ON contaspagar.coddebito=s.coddebito "
                       "WHERE s.dtmovimento BETWEEN ? AND ? GROUP BY contaspagar.codconta) t "
                       "JOIN cadcontagerencial ON cadcontagerencial.codconta=t.codconta "
                       "ORDER BY cadcontagerencial.descricao, t.codconta"),
        d1, d2, r.totalDespesas);
    return r;
}

} // namespace finance

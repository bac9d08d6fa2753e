// Finance windows: the payables list with its supplier filter, the cash flow
// of a month and of a year, the company result of a year.
#include "scenario.h"

#include "db/sql.h"
#include "finance/contaspagar.h"
#include "finance/fluxocaixa.h"
#include "finance/resultado.h"

#include <memory>

namespace bench {

namespace {

// Shared by the period scenarios so setup finds the data's end once and every run reuses it.
struct Periodo {
    QDate fimDados;  // the last payment the shop recorded
};

// Takes the latest payment on record. With no payment at all, the invalid date gives way to today.
QDate fimDosDados()
{
    const QDate d = db::scalar(QStringLiteral("SELECT MAX(dtpagamento) FROM contaspagar")).toDate();
    return d.isValid() ? d : QDate::currentDate();
}

// The statement the window runs, with the period bound the same way.
void fluxoPuro(const QDate& d1, const QDate& d2)
{
    // BETWEEN includes both ends, and the dates are bound as ISO text.
    bareRun({QStringLiteral("SELECT dtmovimento, lancamento, moeda, historico, valor, tipo FROM fluxocaixa "
                            "WHERE dtmovimento BETWEEN ? AND ? ORDER BY dtmovimento, tipo, lancamento"),
             {d1.toString(Qt::ISODate), d2.toString(Qt::ISODate)}});
}

// Open payables with supplier names. The LEFT JOIN keeps payables with no supplier row, until a
// name filter needs a matching supplier. A filter of "DIST" is bound as "DIST%", and an empty one
// adds no filter.
lookups::Statement pagarPuro(const QString& fornecedor)
{
    QString sql = QStringLiteral(
        "SELECT contaspagar.coddebito, contaspagar.dtlancamento, contaspagar.dtvencimento, contaspagar.codfornec, "
        "cadfornec.fornecedor, contaspagar.vldesconto, contaspagar.vljuros, contaspagar.valor "
        "FROM contaspagar LEFT JOIN cadfornec ON cadfornec.codfornec=contaspagar.codfornec "
        "WHERE contaspagar.dtpagamento IS NULL ");
    QVariantList params;
    if (!fornecedor.isEmpty()) {
        sql += QStringLiteral("AND cadfornec.fornecedor LIKE ? ");
        params << fornecedor + QLatin1Char('%');
    }
    return {sql + QStringLiteral("ORDER BY contaspagar.dtvencimento, contaspagar.coddebito"), params};
}

// Two grouped totals per account for the period. Receivables settled in it sum vltotal, falling
// back to vlliq when that is null, and payables paid in it sum vlpago. The inner join drops codes
// with no account row.
void resultadoPuro(const QDate& d1, const QDate& d2)
{
    bareRun({QStringLiteral("SELECT t.codconta, cadcontagerencial.descricao, t.valor "
                            "FROM (SELECT codconta, SUM(COALESCE(vltotal, vlliq)) AS valor FROM contasreceber "
                            "WHERE dtquitacao BETWEEN ? AND ? GROUP BY codconta) t "
                            "JOIN cadcontagerencial ON cadcontagerencial.codconta=t.codconta "
                            "ORDER BY cadcontagerencial.descricao, t.codconta"),
             {d1, d2}});
    bareRun({QStringLiteral("SELECT t.codconta, cadcontagerencial.descricao, t.valor "
                            "FROM (SELECT codconta, SUM(vlpago) AS valor FROM contaspagar "
                            "WHERE dtpagamento BETWEEN ? AND ? GROUP BY codconta) t "
                            "JOIN cadcontagerencial ON cadcontagerencial.codconta=t.codconta "
                            "ORDER BY cadcontagerencial.descricao, t.codconta"),
             {d1, d2}});
}

} // namespace

std::vector<Scenario> financeiroScenarios()
{
    std::vector<Scenario> list;
    auto periodo = std::make_shared<Periodo>();
    auto le = [periodo] { periodo->fimDados = fimDosDados(); };
    // A month ending on the 15th starts on the 16th of the month before, and the year likewise
    // starts the day after the same date a year earlier.
    auto mes = [periodo] { return periodo->fimDados.addMonths(-1).addDays(1); };
    auto ano = [periodo] { return periodo->fimDados.addYears(-1).addDays(1); };

    // Built positionally as name, description, the window's call and the bare statement.
    Scenario fm{QStringLiteral("fluxo-mes"), QStringLiteral("fluxo de caixa de um mês (lista, por moeda, resultado)"),
                [periodo, mes](int) { (void)finance::fluxoDeCaixa(mes(), periodo->fimDados); },
                [periodo, mes](int) { fluxoPuro(mes(), periodo->fimDados); }};
    // The end date is read in setup, outside the timed runs.
    fm.setup = le;
    list.push_back(fm);
    Scenario fa{QStringLiteral("fluxo-ano"), QStringLiteral("fluxo de caixa de um ano"),
                [periodo, ano](int) { (void)finance::fluxoDeCaixa(ano(), periodo->fimDados); },
                [periodo, ano](int) { fluxoPuro(ano(), periodo->fimDados); }};
    fa.setup = le;
    list.push_back(fa);

    list.push_back({QStringLiteral("pagar-lista"), QStringLiteral("contas a pagar em aberto (abrir a lista)"),
                    [](int) { (void)finance::listaContasPagar(); }, [](int) { bareRun(pagarPuro({})); }});
    // Run i uses entry i modulo the list size, cycling through the entries.
    const QStringList teclas = keystrokes({QStringLiteral("DISTRIBUIDORA"), QStringLiteral("COMERCIAL"),
                                           QStringLiteral("ELETRO")});
    list.push_back({QStringLiteral("pagar-filtro"), QStringLiteral("contas a pagar filtradas pelo fornecedor, por tecla"),
                    [teclas](int i) { (void)finance::listaContasPagar(teclas[i % teclas.size()]); },
                    [teclas](int i) { bareRun(pagarPuro(teclas[i % teclas.size()])); }});

    // Uses the same one-year window as the annual cash flow.
    Scenario ra{QStringLiteral("resultado-ano"), QStringLiteral("resultado da empresa de um ano"),
                [periodo, ano](int) { (void)finance::resultadoEmpresa(ano(), periodo->fimDados); },
                [periodo, ano](int) { resultadoPuro(ano(), periodo->fimDados); }};
    ra.setup = le;
    list.push_back(ra);
    return list;
}

} // namespace bench

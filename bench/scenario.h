#pragma once
#include "lookups.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace bench {

struct Scenario {
    QString name;
    QString what;
    std::function<void(int)> operation; // i-th run: what the window calls
    std::function<void(int)> bare;      // the same statements, straight on the driver
    // Untimed: once before the warm-up, before each timed call (a writer gets
    // fresh rows so every run does the same work), and once at the end.
    std::function<void()> setup = {};
    std::function<void(int)> prepare = {};
    std::function<void()> cleanup = {};
    int runs = 0; // 0: the --runs of the command line
};

// The statement executed directly on the connection: prepare, bind, execute,
// read every value of every row. No statement layer in between.
void bareRun(const lookups::Statement& s);
// The same, keeping the rows (for bare runs whose next statement depends on them).
std::vector<QVariantList> bareRows(const lookups::Statement& s);
// Rows changed (or inserted) by a bare statement.
int bareExec(const lookups::Statement& s);
// BEGIN ... COMMIT on the driver around the bare statements of a writer.
void bareTransaction(const std::function<void()>& work);

// What the counter types, one keystroke at a time.
QStringList keystrokes(const QStringList& words, int from = 1);

// Service order window, follow-up list and cash desk.
std::vector<Scenario> osECaixaScenarios();
// Card control and commission form.
std::vector<Scenario> caixa2Scenarios();
// Listings and analyses over a month and a year.
std::vector<Scenario> listagensScenarios();
// Workshop tools: device statement, pending parts, OS statistics.
std::vector<Scenario> oficinaScenarios();
// Typing a word at 8 keys a second into the searches that follow typing.
std::vector<Scenario> digitacaoScenarios();
// Goods entry and the price-list importer.
std::vector<Scenario> estoqueScenarios();
// Payables, cash flow and company result.
std::vector<Scenario> financeiroScenarios();

} // namespace bench

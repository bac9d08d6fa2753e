// bench: generates a shop of realistic size on a private server and measures the
// operations the windows call beside the bare statements they run.
#include "corrida.h"
#include "generator.h"
#include "lookups.h"
#include "privateserver.h"
#include "scenario.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"

#if __has_include("shell/autenticacao.h")
#include "shell/autenticacao.h"
// Defined only when the shell's login header can be included. The login scenario then times
// shell::verificarLogin instead of running the login statement through lookups::run.
#define MORVEK_HAS_LOGIN 1
#endif
#if __has_include("shell/alertas.h")
#include "shell/alertas.h"
// Switches the alert scenario in the same way, between the shell's count and the seven separate
// statements.
#define MORVEK_HAS_ALERTS 1
#endif

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace bench;

namespace bench {

namespace {
// Runs a statement directly on the main connection with a forward-only cursor and high-precision
// numbers, and returns the query positioned before its first row. A failed prepare or exec throws
// db::Error carrying the SQL text, so a broken bare statement stops the measurement instead of
// timing an error.
QSqlQuery bareQuery(const lookups::Statement& s)
{
    QSqlQuery q(db::Database::connection());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    // Statements with nothing to bind run as plain text through exec. The others are prepared, and
    // their values are bound by position in the order of params.
    if (s.params.isEmpty()) {
        ok = q.exec(s.sql);
    } else {
        ok = q.prepare(s.sql);
        for (const QVariant& v : s.params)
            q.addBindValue(v);
        // If prepare failed, exec is skipped and ok stays false.
        ok = ok && q.exec();
    }
    if (!ok)
        throw db::Error(QStringLiteral("falhou: %1").arg(s.sql));
    return q;
}
} // namespace

// Reads every column of every row and throws the values away. The bare time therefore includes
// fetching and converting the whole result, not only sending the statement.
void bareRun(const lookups::Statement& s)
{
    QSqlQuery q = bareQuery(s);
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            (void)q.value(i);
}

// Walks the result the same way as bareRun but keeps the rows, each a QVariantList in the
// statement's column order. The vector is empty when the statement returns no rows.
std::vector<QVariantList> bareRows(const lookups::Statement& s)
{
    QSqlQuery q = bareQuery(s);
    const int n = q.record().count();
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        rows.push_back(r);
    }
    return rows;
}

// For writing statements: returns the driver's count of affected rows.
int bareExec(const lookups::Statement& s)
{
    return bareQuery(s).numRowsAffected();
}

// Runs work between START TRANSACTION and COMMIT on the main connection, and COMMIT is reached
// only when work returns normally. Any exception from work triggers a ROLLBACK and is then
// rethrown unchanged. The rollback goes through a plain QSqlQuery whose result is ignored, so its
// own failure cannot replace the original exception.
void bareTransaction(const std::function<void()>& work)
{
    bareExec({QStringLiteral("START TRANSACTION"), {}});
    try {
        work();
    } catch (...) {
        QSqlQuery(db::Database::connection()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    bareExec({QStringLiteral("COMMIT"), {}});
}

// What the counter types, one keystroke at a time.
QStringList keystrokes(const QStringList& words, int from)
{
    QStringList out;
    // Each word adds its prefixes from length from up to the whole word, and the words follow one
    // another in list order. For ANA with from 1 that gives A, AN, ANA. A word shorter than from
    // adds nothing.
    for (const QString& w : words)
        for (int n = from; n <= w.size(); ++n)
            out << w.left(n);
    return out;
}

} // namespace bench


namespace {

// Results (the table or the JSON) go to stdout and progress lines go to stderr, so the results can
// be redirected on their own.
QTextStream out(stdout);
QTextStream err(stderr);

// ---- measurements ---------------------------------------------------------

struct Stats {
    // All three stay 0 when there were no samples.
    double min = 0, median = 0, p95 = 0; // milliseconds
};

// Takes the samples by value so it can sort them without touching the caller's copy. With a single
// sample, min, median and p95 are all that sample.
Stats statsOf(std::vector<double> ms)
{
    Stats s;
    if (ms.empty())
        return s;
    std::sort(ms.begin(), ms.end());
    // Nearest-rank pick: the index is q × (n − 1) rounded by adding 0.5 and truncating, then
    // clamped to the last element. With 200 samples the median is index 100 (99.5 rounds up) and
    // p95 is index 189 (from 189.05).
    auto rank = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size() - 1) + 0.5))]; };
    s.min = ms.front();
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    return s;
}

// One row of the report. runs holds how many pairs were actually timed, which can be fewer than
// requested (see measure).
struct Result {
    QString name;
    QString what;
    int runs = 0;
    Stats op, bare;
};

// Times a scenario's operation and its bare statements in pairs. The calls go in this order: setup
// once, then warmup untimed pairs, then runs timed pairs, then cleanup once. When prepare is set,
// it runs before each half of every pair, outside the timer, so each half starts from whatever
// state prepare builds.
Result measure(const Scenario& sc, int runs, int warmup)
{
    // A slow scenario measures fewer runs, with a warm-up in proportion.
    if (sc.runs > 0 && sc.runs < runs) {
        // Example: runs 200, warmup 20 and a scenario limit of 30 give 30 runs and min(20, max(2,
        // 3)) = 3 warm-up pairs. A limit of 0, or one not below runs, leaves both values as
        // requested.
        warmup = std::min(warmup, std::max(2, sc.runs / 10));
        runs = sc.runs;
    }
    if (sc.setup)
        sc.setup();
    auto prepare = [&](int i) {
        if (sc.prepare)
            sc.prepare(i);
    };
    for (int i = 0; i < warmup; ++i) {
        prepare(i);
        sc.operation(i);
        prepare(i);
        sc.bare(i);
    }
    std::vector<double> op, bare;
    op.reserve(std::size_t(runs));
    bare.reserve(std::size_t(runs));
    QElapsedTimer t;
    // Alternate the two so both see the same server and cache state.
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        // nsecsElapsed is divided by 1e6, so each sample is in milliseconds and keeps
        // sub-millisecond detail.
        t.start();
        sc.operation(i);
        op.push_back(double(t.nsecsElapsed()) / 1e6);
        prepare(i);
        t.start();
        sc.bare(i);
        bare.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (sc.cleanup)
        sc.cleanup();
    // Each half gets its own statistics. The report's ratio divides their medians.
    return {sc.name, sc.what, runs, statsOf(op), statsOf(bare)};
}

// Builds every scenario in a fixed order: login, the registry searches, the alert counts, then
// each group from the other scenario files in the order they are appended below. The caller
// applies the --scenario filter afterwards, so every group's list is built on each run, even when
// its scenarios are skipped.
std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;

    {
        Scenario s;
        s.name = QStringLiteral("login");
        s.what = QStringLiteral("verificação de login e senha");
#ifdef MORVEK_HAS_LOGIN
        // The bare half runs only the login lookup statement with the same login. The gap between
        // the halves shows what the operation adds around that statement.
        s.operation = [](int) { (void)shell::verificarLogin(kBenchLogin, kBenchPassword); };
#else
        s.operation = [](int) { (void)lookups::run(lookups::login(kBenchLogin)); };
#endif
        s.bare = [](int) { bareRun(lookups::login(kBenchLogin)); };
        list.push_back(s);
    }

    // Each list holds the successive prefixes a user types, and each lambda keeps its own copy. i
    // modulo the list size cycles through it, so runs beyond its length repeat the same
    // keystrokes.
    const QStringList names = keystrokes({QStringLiteral("MARIA DA SILVA"), QStringLiteral("JOSÉ CARLOS"),
                                          QStringLiteral("ANA PAULA SOUZA"), QStringLiteral("FRANCISCO"),
                                          QStringLiteral("GUIMARÃES")});
    // These words sit inside names rather than at their start. They feed the contains searches,
    // where the pattern may match anywhere.
    const QStringList inside = keystrokes({QStringLiteral("OLIVEIRA"), QStringLiteral("ELETRÔNICOS"),
                                           QStringLiteral("DOS SANTOS"), QStringLiteral("PAULA"),
                                           QStringLiteral("MAGALHÃES")});
    // For a given i, the operation runs the statement through lookups::run and bare reads the same
    // statement with bareRun. Both halves therefore send identical SQL and parameters.
    list.push_back({QStringLiteral("cliente-prefixo"), QStringLiteral("busca de cliente por nome, por tecla (início)"),
                    [names](int i) { (void)lookups::run(lookups::clientesPorNome(names[i % names.size()], false)); },
                    [names](int i) { bareRun(lookups::clientesPorNome(names[i % names.size()], false)); }});
    list.push_back({QStringLiteral("cliente-contem"), QStringLiteral("busca de cliente por nome, por tecla (contém)"),
                    [inside](int i) { (void)lookups::run(lookups::clientesPorNome(inside[i % inside.size()], true)); },
                    [inside](int i) { bareRun(lookups::clientesPorNome(inside[i % inside.size()], true)); }});

    const QStringList products = keystrokes({QStringLiteral("TELA LCD SAMSUNG"), QStringLiteral("BATERIA MOTOROLA"),
                                             QStringLiteral("CAPACITOR"), QStringLiteral("SERVIÇO DE TROCA")});
    const QStringList productInside = keystrokes({QStringLiteral("470UF"), QStringLiteral("SAMSUNG"),
                                                  QStringLiteral("USB-C"), QStringLiteral("TELEVISOR")});
    list.push_back({QStringLiteral("produto-prefixo"), QStringLiteral("busca de produto por descrição, por tecla (início)"),
                    [products](int i) { (void)lookups::run(lookups::produtosPorDescricao(products[i % products.size()], false)); },
                    [products](int i) { bareRun(lookups::produtosPorDescricao(products[i % products.size()], false)); }});
    list.push_back({QStringLiteral("produto-contem"), QStringLiteral("busca de produto por descrição, por tecla (contém)"),
                    [productInside](int i) { (void)lookups::run(lookups::produtosPorDescricao(productInside[i % productInside.size()], true)); },
                    [productInside](int i) { bareRun(lookups::produtosPorDescricao(productInside[i % productInside.size()], true)); }});

    const QStringList employees = keystrokes({QStringLiteral("MARCOS"), QStringLiteral("ANA"), QStringLiteral("JOÃO")});
    list.push_back({QStringLiteral("funcionario"), QStringLiteral("busca de funcionário por nome, por tecla"),
                    [employees](int i) { (void)lookups::run(lookups::funcionariosPorNome(employees[i % employees.size()])); },
                    [employees](int i) { bareRun(lookups::funcionariosPorNome(employees[i % employees.size()])); }});

    {
        Scenario s;
        s.name = QStringLiteral("alertas-os");
        s.what = QStringLiteral("as sete contagens de alertas da janela principal");
#ifdef MORVEK_HAS_ALERTS
        s.operation = [](int) { (void)shell::contarAlertasOS(); };
        s.bare = [](int) { bareRun(lookups::alertasOSUmaPassada()); };
#else
        s.operation = [](int) {
            for (const lookups::Statement& st : lookups::alertasOS())
                (void)db::scalar(st.sql, st.params);
        };
        s.bare = [](int) {
            for (const lookups::Statement& st : lookups::alertasOS())
                bareRun(st);
        };
#endif
        list.push_back(s);
    }
    // The groups from the other scenario files follow; each is moved in whole and keeps its own
    // order.
    for (Scenario& s : osECaixaScenarios())
        list.push_back(std::move(s));
    for (Scenario& s : caixa2Scenarios())
        list.push_back(std::move(s));
    for (Scenario& s : listagensScenarios())
        list.push_back(std::move(s));
    for (Scenario& s : oficinaScenarios())
        list.push_back(std::move(s));
    for (Scenario& s : digitacaoScenarios())
        list.push_back(std::move(s));
    for (Scenario& s : estoqueScenarios())
        list.push_back(std::move(s));
    for (Scenario& s : financeiroScenarios())
        list.push_back(std::move(s));
    return list;
}

// ---- connection -------------------------------------------------------------

struct Target {
    // Holds the connection settings and, when no --host was given, the private server started for
    // them. server is null when an existing server is used.
    db::ConnectionSettings settings;
    std::unique_ptr<PrivateServer> server;
};

// These options are shared by generate, run and corrida. --dir is used only without --host, and
// --port, --user and --password are read only with it.
void addConnectionOptions(QCommandLineParser& p)
{
    p.addOption({QStringLiteral("dir"), QStringLiteral("Pasta do servidor privado do bench."), QStringLiteral("pasta"),
                 PrivateServer::defaultDir()});
    p.addOption({QStringLiteral("host"), QStringLiteral("Usar um servidor existente neste endereço (não inicia o privado)."),
                 QStringLiteral("host")});
    p.addOption({QStringLiteral("port"), QStringLiteral("Porta do servidor existente."), QStringLiteral("porta"),
                 QStringLiteral("3306")});
    p.addOption({QStringLiteral("user"), QStringLiteral("Usuário do servidor existente."), QStringLiteral("usuário"),
                 QStringLiteral("root")});
    p.addOption({QStringLiteral("password"), QStringLiteral("Senha do servidor existente."), QStringLiteral("senha")});
    p.addOption({QStringLiteral("database"), QStringLiteral("Banco de dados da loja gerada."), QStringLiteral("nome"),
                 QStringLiteral("morvek_bench")});
}

Target connectTarget(const QCommandLineParser& p)
{
    Target t;
    t.settings.database = p.value(QStringLiteral("database"));
    t.settings.connectTimeout = 10;
    t.settings.compress = false;
    if (p.isSet(QStringLiteral("host"))) {
        t.settings.host = p.value(QStringLiteral("host"));
        // A port that cannot be parsed becomes 0 through toInt.
        t.settings.port = p.value(QStringLiteral("port")).toInt();
        t.settings.user = p.value(QStringLiteral("user"));
        t.settings.password = p.value(QStringLiteral("password"));
    } else {
        t.server = std::make_unique<PrivateServer>(p.value(QStringLiteral("dir")));
        t.server->start();
        t.settings.host = QStringLiteral("127.0.0.1");
        t.settings.port = t.server->port();
        t.settings.user = QStringLiteral("root");
        err << "servidor privado: " << t.server->dir() << ", porta " << t.server->port() << Qt::endl;
    }
    return t;
}

// Opens the default connection. A failure becomes db::Error, which main prints before exiting with
// 1.
void openMain(const db::ConnectionSettings& s)
{
    QString error;
    if (!db::Database::open(s, &error))
        throw db::Error(error);
}

// ---- commands -------------------------------------------------------------

int generate(const QStringList& args)
{
    // Drops the benchmark database, rebuilds it and fills it, in this order: parse options, check
    // the database name, drop, create the schema, generate, refresh table statistics. Option
    // defaults come from ShopSizes and GenerateOptions, so the help shows the sizes used when an
    // option is left out.
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Gera uma loja de tamanho realista num banco privado."));
    p.addHelpOption();
    addConnectionOptions(p);
    const ShopSizes d;
    p.addOption({QStringLiteral("clients"), QStringLiteral("Clientes."), QStringLiteral("n"), QString::number(d.clients)});
    p.addOption({QStringLiteral("products"), QStringLiteral("Produtos e serviços."), QStringLiteral("n"), QString::number(d.products)});
    p.addOption({QStringLiteral("employees"), QStringLiteral("Funcionários."), QStringLiteral("n"), QString::number(d.employees)});
    p.addOption({QStringLiteral("orders"), QStringLiteral("OS e pedidos de venda."), QStringLiteral("n"), QString::number(d.orders)});
    p.addOption({QStringLiteral("payables"), QStringLiteral("Contas a pagar."), QStringLiteral("n"), QString::number(d.payables)});
    p.addOption({QStringLiteral("years"), QStringLiteral("Anos de história."), QStringLiteral("n"), QString::number(d.years)});
    p.addOption({QStringLiteral("seed"), QStringLiteral("Semente."), QStringLiteral("n"), QString::number(GenerateOptions().seed)});
    p.addOption({QStringLiteral("end-date"), QStringLiteral("Último dia da história (aaaa-mm-dd; padrão: hoje)."),
                 QStringLiteral("data")});
    p.addOption({QStringLiteral("inserts"), QStringLiteral("Carregar com INSERTs em lote em vez de LOAD DATA.")});
    p.process(args);

    GenerateOptions o;
    o.sizes.clients = p.value(QStringLiteral("clients")).toLongLong();
    // Products, employees and years are kept at 1 or more. Clients, orders and payables are taken
    // as given, zero included.
    o.sizes.products = std::max(1LL, p.value(QStringLiteral("products")).toLongLong());
    o.sizes.employees = std::max(1LL, p.value(QStringLiteral("employees")).toLongLong());
    o.sizes.orders = p.value(QStringLiteral("orders")).toLongLong();
    o.sizes.payables = p.value(QStringLiteral("payables")).toLongLong();
    o.sizes.years = std::max(1, p.value(QStringLiteral("years")).toInt());
    o.seed = p.value(QStringLiteral("seed")).toULongLong();
    // Without --end-date, the default in GenerateOptions stays. Text that is not an ISO date gives
    // an invalid QDate and stops the command just below, before anything is dropped.
    if (p.isSet(QStringLiteral("end-date")))
        o.endDate = QDate::fromString(p.value(QStringLiteral("end-date")), Qt::ISODate);
    if (!o.endDate.isValid())
        throw db::Error(QStringLiteral("data final inválida"));
    // LOAD DATA is the default; --inserts switches to batched INSERTs.
    o.loadData = !p.isSet(QStringLiteral("inserts"));
    o.progress = [](const QString& s) { err << "  " << s << Qt::endl; };

    Target t = connectTarget(p);
    // The shop is rebuilt from scratch; only a benchmark database may be dropped.
    static const QRegularExpression benchName(QStringLiteral("^(morvek_)?bench[A-Za-z0-9_]*$"));
    if (!benchName.match(t.settings.database).hasMatch())
        throw db::Error(QStringLiteral("recuso apagar o banco %1: use um nome que comece por bench ou morvek_bench")
                            .arg(t.settings.database));

    QElapsedTimer total;
    total.start();
    {
        // The drop runs on a separate connection named bench_admin with no database selected,
        // because the database being removed cannot also be the one in use. That connection is
        // closed before the main one is opened.
        db::ConnectionSettings admin = t.settings;
        admin.database.clear();
        QString error;
        if (!db::Database::open(admin, &error, QStringLiteral("bench_admin")))
            throw db::Error(error);
        db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(t.settings.database), {}, QStringLiteral("bench_admin"));
        db::Database::close(QStringLiteral("bench_admin"));
    }
    // The order matters: the database must exist before the main connection opens it, and the
    // schema must exist before the generator loads rows.
    db::createDatabaseIfMissing(t.settings);
    openMain(t.settings);
    db::createSchema();
    err << "gerando (semente " << o.seed << ", até " << o.endDate.toString(Qt::ISODate) << ")" << Qt::endl;
    const GenerateReport r = generateShop(o);
    // ANALYZE TABLE refreshes the server's index statistics for these tables, so later runs plan
    // their statements against the loaded sizes.
    for (const QString& table : {QStringLiteral("cadcliente"), QStringLiteral("cadprod"), QStringLiteral("pedido"),
                                 QStringLiteral("pedidoitens"), QStringLiteral("contasreceber"), QStringLiteral("contaspagar")})
        db::exec(QStringLiteral("ANALYZE TABLE `%1`").arg(table));
    // The total covers the drop, schema creation, generation and ANALYZE, not only the generator's
    // own times printed beside it.
    const double secs = total.elapsed() / 1000.0;
    out << "Loja gerada em " << QString::number(secs, 'f', 1) << " s (arquivos " << QString::number(r.writeSeconds, 'f', 1)
        << " s, carga " << QString::number(r.loadSeconds, 'f', 1) << " s, " << r.method << ")" << Qt::endl;
    for (auto it = r.rows.cbegin(); it != r.rows.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << Qt::endl;
    db::Database::close();
    return 0;
}

// Prints two decimals below 10 ms and one from 10 ms up: 3.456 prints 3.46, and 12.34 prints 12.3.
QString ms(double v) { return QString::number(v, 'f', v < 10 ? 2 : 1); }

int run(const QStringList& args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede cada cenário: operação do programa e SQL puro na mesma execução."));
    p.addHelpOption();
    addConnectionOptions(p);
    p.addOption({QStringLiteral("runs"), QStringLiteral("Medições por cenário."), QStringLiteral("n"), QStringLiteral("200")});
    p.addOption({QStringLiteral("warmup"), QStringLiteral("Execuções de aquecimento."), QStringLiteral("n"), QStringLiteral("20")});
    p.addOption({QStringLiteral("scenario"), QStringLiteral("Só os cenários cujo nome contém este texto."), QStringLiteral("texto")});
    p.addOption({QStringLiteral("json"), QStringLiteral("Saída em JSON.")});
    p.process(args);

    Target t = connectTarget(p);
    openMain(t.settings);
    // The shop's size is read before measuring, for the header of the table or the JSON.
    const qlonglong orders = db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido")).toLongLong();
    const qlonglong clients = db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toLongLong();
    // Every scenario gets at least one timed run; warm-up may be zero.
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());
    const int warmup = std::max(0, p.value(QStringLiteral("warmup")).toInt());

    std::vector<Result> results;
    for (const Scenario& sc : scenarios()) {
        // Case-sensitive substring match: --scenario cliente keeps cliente-prefixo and
        // cliente-contem. Skipped scenarios never reach measure, so their setup does not run.
        if (p.isSet(QStringLiteral("scenario")) && !sc.name.contains(p.value(QStringLiteral("scenario"))))
            continue;
        err << "  " << sc.name << "..." << Qt::endl;
        results.push_back(measure(sc, runs, warmup));
    }
    // Closed before printing, since the results need no database.
    db::Database::close();

    if (p.isSet(QStringLiteral("json"))) {
        QJsonArray a;
        for (const Result& r : results) {
            auto stats = [](const Stats& s) {
                return QJsonObject{{QStringLiteral("min_ms"), s.min}, {QStringLiteral("median_ms"), s.median},
                                   {QStringLiteral("p95_ms"), s.p95}};
            };
            a.append(QJsonObject{{QStringLiteral("scenario"), r.name}, {QStringLiteral("description"), r.what},
                                 {QStringLiteral("runs"), r.runs}, {QStringLiteral("operation"), stats(r.op)},
                                 {QStringLiteral("bare_sql"), stats(r.bare)},
                                 {QStringLiteral("ratio_median"), r.bare.median > 0 ? r.op.median / r.bare.median : 0.0}});
        }
        QJsonObject doc{{QStringLiteral("clients"), clients}, {QStringLiteral("orders"), orders},
                        {QStringLiteral("runs"), runs}, {QStringLiteral("warmup"), warmup}, {QStringLiteral("results"), a}};
        // JSON replaces the table; nothing else is written to stdout.
        out << QJsonDocument(doc).toJson(QJsonDocument::Indented);
        return 0;
    }
    out << "Loja: " << clients << " clientes, " << orders << " pedidos; " << runs << " medições por cenário após "
        << warmup << " de aquecimento; tempos em ms." << Qt::endl
        << Qt::endl
        << "| cenário | operação mín | mediana | p95 | SQL puro mín | mediana | p95 | razão (medianas) |" << Qt::endl
        << "|---|---:|---:|---:|---:|---:|---:|---:|" << Qt::endl;
    for (const Result& r : results)
        out << "| " << r.name << " | " << ms(r.op.min) << " | " << ms(r.op.median) << " | " << ms(r.op.p95) << " | "
            << ms(r.bare.min) << " | " << ms(r.bare.median) << " | " << ms(r.bare.p95) << " | "
            << QString::number(r.bare.median > 0 ? r.op.median / r.bare.median : 0.0, 'f', 2) << " |" << Qt::endl;
    return 0;
}

int corridaCommand(const QStringList& args)
{
    // Sets up the race in which several cashiers bill the same orders. The race itself runs in
    // corrida, and the report text it returns is printed here.
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Vários caixas faturam os mesmos pedidos ao mesmo tempo; mede a vazão."));
    p.addHelpOption();
    addConnectionOptions(p);
    p.addOption({QStringLiteral("hosts"),
                 QStringLiteral("Servidores dos caixas (host:porta,...); o caixa i começa no i-ésimo. Padrão: o do --host."),
                 QStringLiteral("lista")});
    p.addOption({QStringLiteral("caixas"), QStringLiteral("Caixas (processos)."), QStringLiteral("n"), QStringLiteral("3")});
    p.addOption({QStringLiteral("pedidos"), QStringLiteral("Pedidos disputados."), QStringLiteral("n"), QStringLiteral("60")});
    p.addOption({QStringLiteral("itens"), QStringLiteral("Itens de cada pedido."), QStringLiteral("n"), QStringLiteral("20")});
    p.process(args);

    Target t = connectTarget(p);
    openMain(t.settings);
    CorridaOpcoes o;
    // --hosts is a comma-separated list, and empty items are dropped. When none remains, the
    // connected host:port becomes the single entry.
    o.hosts = p.value(QStringLiteral("hosts")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (o.hosts.isEmpty())
        o.hosts << QStringLiteral("%1:%2").arg(t.settings.host).arg(t.settings.port);
    o.caixas = std::max(1, p.value(QStringLiteral("caixas")).toInt());
    o.pedidos = std::max(1, p.value(QStringLiteral("pedidos")).toInt());
    // Lines per order are kept between 1 and 40, and cashiers and orders at 1 or more.
    o.linhas = std::clamp(p.value(QStringLiteral("itens")).toInt(), 1, 40);
    out << corrida(o, t.settings) << Qt::endl;
    db::Database::close();
    return 0;
}

void usage()
{
    out << "uso: bench generate [opções]   gera a loja (bench generate --help)\n"
           "     bench run [opções]        mede os cenários (bench run --help)\n"
           "     bench corrida [opções]    corrida de caixas faturando os mesmos pedidos (bench corrida --help)\n";
}

} // namespace

// Exits with 2 for a missing or unknown command and 1 for a db::Error; otherwise it returns what
// the command returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 2) {
        usage();
        return 2;
    }
    // Removing the command word leaves the program name first, followed by the command's own
    // options, which is the list each command's QCommandLineParser::process receives.
    const QString command = args.takeAt(1);
    try {
        if (command == QLatin1String("generate"))
            return generate(args);
        if (command == QLatin1String("run"))
            return run(args);
        if (command == QLatin1String("corrida"))
            return corridaCommand(args);
        // corrida-caixa is not listed in usage. It runs caixaDaCorrida with the remaining
        // arguments.
        if (command == QLatin1String("corrida-caixa"))
            return caixaDaCorrida(args);
        usage();
        return 2;
    } catch (const db::Error& e) {
        err << "bench: " << e.message() << Qt::endl;
        return 1;
    }
}

// The program on a three-node Galera cluster (tools/test-cluster.sh starts it):
// desks on different nodes bill and receive the same keys at once, a node dies
// under its desks, and two workstations upgrade through two nodes at once.
#include "../sales/fixtures.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/upgrade.h"
#include "sales/faturamento.h"
#include "sales/recebimento.h"
#include "stock/entradamercadorias.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace fixture;

namespace {

// The operator that every desk process bills, receives and enters under.
const sales::Operador kCaixa{QStringLiteral("5"), QStringLiteral("CAIXA")};

QList<int> portas()
{
    QList<int> p;
    // Ports of the nodes, comma-separated and in node order. If the variable is unset the list is
    // empty, and initTestCase then skips the tests.
    for (const QString& s : qEnvironmentVariable("MORVEK_CLUSTER_PORTS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        p << s.toInt();
    return p;
}

QString endereco(int no)
{
    // A node index is a position in the port list.
    return QStringLiteral("127.0.0.1:%1").arg(portas().at(no));
}

// node first, then the others: what a workstation's sys.txt would list
QString hostsDoNo(int no)
{
    QStringList h{endereco(no)};
    for (int i = 0; i < portas().size(); ++i)
        if (i != no)
            h << endereco(i);
    return h.join(QLatin1Char(','));
}

QString clusterSh()
{
    // The path is resolved from the compile-time fixtures directory, not from the working
    // directory.
    return QStringLiteral(MORVEK_TEST_FIXTURES "/../../../tools/cluster.sh");
}

// Desk side: exe --caixa <db> <op> <hosts> <keys>. Prints "ok K", "ja K" or
// "falha K" per key as it goes; an operation that fails is tried again.
int caixa(int argc, char** argv)
{
    // Runs in a child process that Caixas::abre starts from this same executable. The arguments
    // are database, operation, hosts and keys, at indexes 2 to 5.
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    db::ConnectionSettings s = testsupport::serverSettings(a.at(2));
    QStringList hosts = a.at(4).split(QLatin1Char(','));
    // The first host is the desk's own node; the others become alternate hosts, on which the
    // dead-node test relies to keep the desks working.
    s.host = hosts.takeFirst();
    s.alternateHosts = hosts;
    s.compress = false;
    // A short connect timeout keeps a desk from hanging long on a dead node.
    s.connectTimeout = 3;
    QString erro;
    if (!db::Database::open(s, &erro)) {
        QTextStream(stderr) << erro << '\n';
        return 2;
    }
    QTextStream out(stdout);
    // Reports readiness, then blocks on stdin until the parent writes a line, so all desks start
    // their keys together.
    out << "pronto\n";
    out.flush();
    QTextStream(stdin).readLine();
    for (const QString& k : a.at(5).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString r = QStringLiteral("falha");
        // Up to five tries per key. Only a db::Error leads to another try, after a 300 ms pause; a
        // key that still fails after five tries is printed as falha.
        for (int tentativa = 0; tentativa < 5 && r == QLatin1String("falha"); ++tentativa) {
            try {
                bool feito;
                if (a.at(3) == QLatin1String("entrada")) {
                    // codfornec:numnota:codprod/codprod/codprod, each desk from a draft of
                    // its own and with the product of its node: no common row to
                    // collide on but the invoice itself
                    const QStringList c = k.split(QLatin1Char(':'));
                    const int no = int(portas().indexOf(a.at(4).section(QLatin1Char(','), 0, 0).section(QLatin1Char(':'), 1).toInt()));
                    stock::CabecalhoEntrada cab;
                    // Each try opens a fresh draft of its own.
                    cab.numtransent = stock::abreEntrada(kCaixa.codUsuario, kCaixa.usuario)->numtransent;
                    cab.codfornec = c.at(0).toLongLong();
                    cab.numnota = c.at(1).toInt();
                    cab.serie = QStringLiteral("1");
                    cab.dtemissao = QDate::currentDate();
                    stock::ItemEntrada it;
                    it.codprod = c.at(2).split(QLatin1Char('/')).at(no).toInt();
                    it.qtent = stock::Fixed::fromInt(4);
                    it.prcompra = stock::Fixed::fromInt(1);
                    const stock::Gravacao g = stock::salvaEntrada(cab, {it}, kCaixa.codUsuario, kCaixa.usuario);
                    // NotaRepetida means the invoice is already entered and is reported as ja. Any
                    // other outcome is thrown so that the key is tried again.
                    if (g != stock::Gravacao::Gravada && g != stock::Gravacao::NotaRepetida)
                        throw db::Error(QStringLiteral("resposta inesperada %1").arg(int(g)));
                    feito = g == stock::Gravacao::Gravada;
                } else if (a.at(3) == QLatin1String("faturar"))
                    feito = sales::faturaPedido(k.toLongLong(), kCaixa) == sales::Faturamento::Faturado;
                else
                    feito = sales::quitaTitulo(k.toLongLong(), QStringLiteral("1"), kCaixa) == sales::Baixa::Baixada;
                // ok means this desk did the work; ja means the key had already been done by
                // someone.
                r = feito ? QStringLiteral("ok") : QStringLiteral("ja");
            } catch (const db::Error& e) {
                QTextStream(stderr) << k << ": " << e.message() << '\n';
                QThread::msleep(300);
            }
        }
        out << r << ' ' << k << '\n';
        out.flush();
    }
    return 0;
}

struct Caixas {
    std::vector<std::unique_ptr<QProcess>> p;

    // Odd-numbered desks take the keys in reverse, so desks reach the same keys from both ends
    // rather than in step.
    void abre(const QString& banco, const QString& op, const QList<int>& nos, const QStringList& chaves)
    {
        for (int i = 0; i < nos.size(); ++i) {
            QStringList minhas = chaves;
            if (i % 2)
                std::reverse(minhas.begin(), minhas.end());
            auto proc = std::make_unique<QProcess>();
            proc->start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--caixa"), banco, op, hostsDoNo(nos.at(i)), minhas.join(QLatin1Char(','))});
            // Waits for the child's pronto line or for its exit, then discards the line. A child
            // that fails to connect exits with 2; it is kept anyway and shows up in espera's
            // errors.
            while (!proc->canReadLine() && proc->state() != QProcess::NotRunning)
                proc->waitForReadyRead(10000);
            proc->readLine();
            p.push_back(std::move(proc));
        }
    }
    void vai()
    {
        for (auto& x : p) {
            // The words don't matter: the child reads one line and starts.
            x->write("vai\n");
            x->waitForBytesWritten(5000);
        }
    }
    // every desk's answers, key -> how many desks said "ok"
    QMap<QString, int> espera(QStringList* erros)
    {
        QMap<QString, int> ok;
        for (auto& x : p) {
            // Waits up to ten minutes per desk; a nonzero exit code adds the desk's stderr to the
            // errors.
            x->waitForFinished(600000);
            if (x->exitCode() != 0)
                *erros << QString::fromUtf8(x->readAllStandardError());
            for (const QString& l : QString::fromUtf8(x->readAllStandardOutput()).split(QLatin1Char('\n'))) {
                const QStringList w = l.split(QLatin1Char(' '));
                // ja lines are neither counted nor treated as errors; a falha line counts as an
                // error.
                if (w.size() == 2 && w.at(0) == QLatin1String("ok"))
                    ++ok[w.at(1)];
                else if (w.size() == 2 && w.at(0) == QLatin1String("falha"))
                    *erros << l;
            }
        }
        return ok;
    }
};

QString conexaoNo(int no)
{
    const QString nome = QStringLiteral("no%1").arg(no);
    // One named connection per node, opened on first use and reused afterwards.
    if (!db::Database::isOpen(nome)) {
        db::ConnectionSettings s = testsupport::serverSettings(QStringLiteral("morvek_cluster"));
        s.host = QStringLiteral("127.0.0.1");
        s.port = portas().at(no);
        QString erro;
        if (!db::Database::open(s, &erro, nome))
            qFatal("%s", qPrintable(erro));
    }
    return nome;
}

int contaNo(int no, const QString& sql, const QVariantList& params = {})
{
    const QString c = conexaoNo(no);
    // With wsrep_sync_wait = 1 the node catches up on replicated writes before each read, so the
    // count reflects what other nodes have committed.
    db::exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"), {}, c);
    return db::scalar(sql, params, c).toInt();
}

// Billing of an order is whole or absent: date, one title, one movement per line.
void confereFaturamentos(int no, const QMap<qlonglong, int>& linhas, const QMap<QString, int>& relatados)
{
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        const int faturado = contaNo(no, QStringLiteral("SELECT COUNT(*) FROM pedido WHERE numped=? AND dtfatura IS NOT NULL"), {it.key()});
        const int titulos = contaNo(no, QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=?"), {it.key()});
        const int movimentos = contaNo(no, QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE numped=?"), {it.key()});
        // A billed order has exactly one title and one movement per line; an unbilled order has
        // none of either.
        QCOMPARE(titulos, faturado);
        QCOMPARE(movimentos, faturado * it.value());
        const int ok = relatados.value(QString::number(it.key()));
        // Two desks reporting ok for the same order would mean it was billed twice.
        QVERIFY2(ok <= 1, "an order billed by two desks");
        if (ok == 1)
            QCOMPARE(faturado, 1);  // what a desk reported is there, on every node
    }
}

} // namespace

class TestCluster : public QObject {
    Q_OBJECT

    QMap<qlonglong, int> m_linhas;
    int m_produto = 0;

    QStringList pedidos(int n)
    {
        // Records each order's line count for confereFaturamentos and keeps the first product for
        // the stock check.
        m_linhas.clear();
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        m_produto = produto(QStringLiteral("S"), QStringLiteral("1000"));
        const int outro = produto(QStringLiteral("S"), QStringLiteral("1000"));
        QStringList chaves;
        for (int i = 0; i < n; ++i) {
            const qlonglong ped = pedido(cli, QStringLiteral("10.00"));
            item(ped, cli, m_produto, QStringLiteral("1"));
            // Every order has one line of m_produto, and even-numbered orders (i % 2 == 0) have a
            // second one. With 45 orders that makes 45 + 23 lines of m_produto.
            item(ped, cli, i % 2 ? outro : m_produto, QStringLiteral("1"));
            m_linhas[ped] = 2;
            chaves << QString::number(ped);
        }
        return chaves;
    }

private slots:
    void initTestCase()
    {
        if (portas().size() != 3)
            QSKIP("sem cluster: rode tools/test-cluster.sh");
        testsupport::setUpDatabase(QStringLiteral("cluster"));
    }
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase()
    {
        if (portas().size() == 3)
            testsupport::tearDownDatabase();
    }

    void faturamentoEntreNosUmaVezSo()
    {
        const QStringList chaves = pedidos(45);
        Caixas c;
        c.abre(QStringLiteral("morvek_cluster"), QStringLiteral("faturar"), {0, 1, 2}, chaves);
        c.vai();
        QStringList erros;
        const QMap<QString, int> ok = c.espera(&erros);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        // Only keys with at least one ok appear in the map, so 45 entries mean every order was
        // billed by some desk.
        QCOMPARE(ok.size(), 45);
        for (int no = 0; no < 3; ++no) {
            confereFaturamentos(no, m_linhas, ok);
            // The expected stock is 1000 minus one per billed line of m_produto: 1000 − 45 − 23 =
            // 932 on each node.
            QCOMPARE(contaNo(no, QStringLiteral("SELECT CAST(qtestoque AS SIGNED) FROM cadprod WHERE codprod=?"), {m_produto}),
                     1000 - 45 - 23);
        }
    }

    void recebimentoEntreNosUmaVezSo()
    {
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        QStringList chaves;
        for (int i = 0; i < 45; ++i)
            chaves << QString::number(parcela(pedido(cli, QStringLiteral("5.00")), cli, cheque, QStringLiteral("5.00"),
                                              QDate::currentDate()));
        Caixas c;
        c.abre(QStringLiteral("morvek_cluster"), QStringLiteral("receber"), {0, 1, 2}, chaves);
        c.vai();
        QStringList erros;
        const QMap<QString, int> ok = c.espera(&erros);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        QCOMPARE(ok.size(), 45);
        // Each title must be settled by exactly one desk.
        for (auto it = ok.cbegin(); it != ok.cend(); ++it)
            QCOMPARE(it.value(), 1);
        for (int no = 0; no < 3; ++no)
            QCOMPARE(contaNo(no, QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE dtquitacao IS NULL")), 0);
    }

    // Desks on the three nodes enter the same supplier invoices at once, each
    // from its own draft: every invoice is entered once and stocked once.
    void notaDeEntradaEntreNosUmaVezSo()
    {
        // Creates account 7 and points the purchase-account parameter at it before any entry is
        // saved.
        db::execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao, codgrupoconta, despesa) "
                                   "VALUES (7, 'COMPRA DE MERCADORIAS', 2, 'S')"));
        db::execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria=7"));
        const qlonglong forn = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES ('FORNECEDOR A')"));
        QStringList pecas;
        for (int no = 0; no < 3; ++no)
            pecas << QString::number(produto(QStringLiteral("S"), QStringLiteral("0")));
        QStringList chaves;
        for (int n = 1; n <= 30; ++n)
            chaves << QStringLiteral("%1:%2:%3").arg(forn).arg(n).arg(pecas.join(QLatin1Char('/')));
        Caixas c;
        c.abre(QStringLiteral("morvek_cluster"), QStringLiteral("entrada"), {0, 1, 2}, chaves);
        c.vai();
        QStringList erros;
        const QMap<QString, int> ok = c.espera(&erros);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        QCOMPARE(ok.size(), 30);
        for (auto it = ok.cbegin(); it != ok.cend(); ++it)
            QCOMPARE(it.value(), 1);
        for (int no = 0; no < 3; ++no) {
            QCOMPARE(contaNo(no, QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE numnota>0")), 30);
            QCOMPARE(contaNo(no, QStringLiteral("SELECT COUNT(DISTINCT numnota) FROM nfentradas WHERE numnota>0")), 30);
            // Each of the 30 invoices stocks 4 units of one product exactly once: 30 × 4 = 120
            // across the three products.
            QCOMPARE(contaNo(no, QStringLiteral("SELECT CAST(SUM(qtestoque) AS SIGNED) FROM cadprod WHERE codprod IN (%1)")
                                     .arg(pecas.join(QLatin1Char(',')))),
                     120);
        }
    }

    // The node under three desks dies: they go on through the others, nothing
    // is half-billed, and the node comes back with the same data.
    void noMortoNaoPerdeNemDuplica()
    {
        const QStringList chaves = pedidos(150);
        Caixas c;
        // All three desks use node 2 as their first host, and the kill below targets their node.
        c.abre(QStringLiteral("morvek_cluster"), QStringLiteral("faturar"), {2, 2, 2}, chaves);
        c.vai();
        // Waits, reading through node 0, until at least 40 orders are billed, so that the kill
        // lands in the middle of the run.
        QVERIFY(QTest::qWaitFor([&] {
            return contaNo(0, QStringLiteral("SELECT COUNT(*) FROM pedido WHERE dtfatura IS NOT NULL")) >= 40;
        }, 120000));
        const QString dir = qEnvironmentVariable("MORVEK_CLUSTER_DIR");
        QCOMPARE(QProcess::execute(clusterSh(), {QStringLiteral("kill"), dir, QStringLiteral("3")}), 0);
        // Drops the test's own connection to the dying node, so a later conexaoNo for it opens a
        // new one.
        db::Database::close(QStringLiteral("no2"));
        QStringList erros;
        const QMap<QString, int> ok = c.espera(&erros);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        QCOMPARE(ok.size(), 150);
        // Only the surviving nodes are checked here; node 2 is compared after it restarts.
        confereFaturamentos(0, m_linhas, ok);
        confereFaturamentos(1, m_linhas, ok);

        QCOMPARE(QProcess::execute(clusterSh(), {QStringLiteral("startnode"), dir, QStringLiteral("3")}), 0);
        // After the restart, each table's checksum on nodes 1 and 2 must equal node 0's.
        for (const char* t : {"pedido", "contasreceber", "extratoitens", "cadprod"}) {
            QStringList somas;
            for (int no = 0; no < 3; ++no) {
                const QString conn = conexaoNo(no);
                db::exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"), {}, conn);
                somas << db::row(QStringLiteral("CHECKSUM TABLE %1").arg(QLatin1String(t)), {}, conn)
                             .value(QStringLiteral("Checksum")).toString();
            }
            QCOMPARE(somas.at(1), somas.at(0));
            QCOMPARE(somas.at(2), somas.at(0));
        }
    }

    void atualizacaoPorDoisNosUmaVezSo()
    {
        const QString banco = QStringLiteral("morvek_cluster_antigo");
        const QString adm = conexaoNo(0);
        // Builds an old-schema database from the fixture scripts, then closes it so that only the
        // two child processes work on it.
        db::exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(banco), {}, adm);
        db::exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(banco), {}, adm);
        db::ConnectionSettings s = testsupport::serverSettings(banco);
        s.port = portas().at(0);
        QString erro;
        QVERIFY2(db::Database::open(s, &erro, QStringLiteral("antigo")), qPrintable(erro));
        db::createInfrastructureTables(QStringLiteral("antigo"));
        for (const char* f : {"schema_inicial.sql", "seed_inicial.sql"}) {
            QFile arq(QStringLiteral(MORVEK_TEST_FIXTURES "/") + QLatin1String(f));
            QVERIFY(arq.open(QIODevice::ReadOnly));
            db::runScript(QString::fromUtf8(arq.readAll()), QStringLiteral("antigo"));
        }
        db::Database::close(QStringLiteral("antigo"));
        std::vector<std::unique_ptr<QProcess>> est;
        for (int no = 0; no < 2; ++no) {
            auto p = std::make_unique<QProcess>();
            // Two processes upgrade the same database at once through nodes 0 and 1; each prints
            // the step numbers it ran.
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--atualiza"), banco, endereco(no)});
            est.push_back(std::move(p));
        }
        QStringList rodados;
        for (auto& p : est) {
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            rodados += QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        QStringList todos;
        for (const db::UpgradeStep& st : db::upgradeSteps())
            todos << QString::number(st.number);
        rodados.sort();
        todos.sort();
        // The sorted union must equal the full list of steps, so each step ran exactly once. A
        // step run by both processes would appear twice and fail the comparison.
        QCOMPARE(rodados, todos);
        db::exec(QStringLiteral("DROP DATABASE %1").arg(banco), {}, adm);
    }
};

int main(int argc, char** argv)
{
    // The same executable serves three roles: desk child, upgrade child or test runner.
    if (argc > 1 && qstrcmp(argv[1], "--caixa") == 0)
        return caixa(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--atualiza") == 0) {
        QCoreApplication app(argc, argv);
        db::ConnectionSettings s = testsupport::serverSettings(QString::fromLocal8Bit(argv[2]));
        s.host = QString::fromLocal8Bit(argv[3]);
        QString erro;
        if (!db::Database::open(s, &erro)) {
            fprintf(stderr, "%s\n", qPrintable(erro));
            return 2;
        }
        try {
            QStringList feitos;
            for (int n : db::upgradeSchema())
                feitos << QString::number(n);
            // Prints the step numbers, separated by spaces, for atualizacaoPorDoisNosUmaVezSo to
            // read. The process exits with 2 on a failed connection and 3 on a database error.
            printf("%s", qPrintable(feitos.join(QLatin1Char(' '))));
        } catch (const db::Error& e) {
            fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 3;
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestCluster t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_cluster.moc"

// Databases made by an earlier program reach the current schema by starting
// the new one; several workstations starting at once run each step once.
#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/upgrade.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// Connection name for server-level work: creating and dropping databases and reading
// information_schema across databases. initTestCase opens it and cleanupTestCase closes it.
const QString kAdmin = QStringLiteral("upg_admin");

// Reads a fixture file by name from the directory the build passes in. A missing file stops the
// whole run with qFatal, because no later step can work without it.
QString fixture(const QString& nome)
{
    QFile f(QStringLiteral(MORVEK_TEST_FIXTURES "/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing: %s", qPrintable(nome));
    return QString::fromUtf8(f.readAll());
}

// A database as the first released program left it, open as conn.
void bancoAntigo(const QString& banco, const QString& conn)
{
    // Dropping first lets the test run again on a server that still holds the database from an
    // earlier run.
    db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(banco), {}, kAdmin);
    db::exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(banco), {}, kAdmin);
    QString erro;
    if (!db::Database::open(testsupport::serverSettings(banco), &erro, conn))
        qFatal("%s", qPrintable(erro));
    // The old schema script runs first, then the statement layer's tables, then the seed rows,
    // which need both.
    db::runScript(fixture(QStringLiteral("schema_inicial.sql")), conn);
    // the statement layer's own table, so that the old first rows can be written
    db::createInfrastructureTables(conn);
    db::transaction([&] { db::runScript(fixture(QStringLiteral("seed_inicial.sql")), conn); }, conn);
}

// Columns, indexes and views of a database, one line each, in a fixed order.
QStringList estrutura(const QString& banco)
{
    QStringList out;
    const QString colunas = QStringLiteral(
        "SELECT CONCAT_WS('|', 'C', table_name, column_name, column_type, is_nullable, IFNULL(column_default,'-'), "
        "IFNULL(character_set_name,'-'), extra) FROM information_schema.columns WHERE table_schema=? "
        "AND table_name NOT IN ('schema_version','commit_token')");
    // One line per index, with its columns in index order and any prefix length, e.g.
    // 'I|cadprod|PRIMARY|0|codprod'.
    const QString indices = QStringLiteral(
        "SELECT CONCAT_WS('|', 'I', table_name, index_name, non_unique, "
        "GROUP_CONCAT(CONCAT(column_name, IFNULL(CONCAT('(', sub_part, ')'), '')) ORDER BY seq_in_index)) "
        "FROM information_schema.statistics WHERE table_schema=? GROUP BY table_name, index_name, non_unique");
    // Stripping the `schema`. qualifier from each view definition lets the views of two
    // differently named databases compare equal.
    const QString visoes = QStringLiteral(
        "SELECT CONCAT_WS('|', 'V', table_name, REPLACE(view_definition, CONCAT('`', table_schema, '`.'), '')) "
        "FROM information_schema.views WHERE table_schema=?");
    // Each query yields one concatenated column, read by first(). Sorting the combined lines gives
    // the fixed order that makes two results comparable with ==.
    for (const QString& sql : {colunas, indices, visoes})
        for (const QVariantMap& r : db::rows(sql, {banco}, kAdmin))
            out << r.first().toString();
    out.sort();
    return out;
}

} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT

private slots:
    // Opens the server-level connection before building the reference database with the current
    // schema.
    void initTestCase()
    {
        QString erro;
        QVERIFY2(db::Database::open(testsupport::serverSettings(), &erro, kAdmin), qPrintable(erro));
        testsupport::setUpDatabase(QStringLiteral("upgrade_novo"));
    }
    void cleanupTestCase()
    {
        // Drops the databases the tests built under their own names.
        for (const char* b : {"morvek_upgrade_antigo", "morvek_upgrade_corrida"})
            db::exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(b)), {}, kAdmin);
        testsupport::tearDownDatabase();
        db::Database::close(kAdmin);
    }

    void bancoAntigoChegaAoEsquemaDeUmNovo()
    {
        const QString conn = QStringLiteral("antigo");
        bancoAntigo(QStringLiteral("morvek_upgrade_antigo"), conn);
        // The structures must differ before upgrading, or the final equality would prove nothing.
        QVERIFY(estrutura(QStringLiteral("morvek_upgrade_antigo")) != estrutura(QStringLiteral("morvek_upgrade_novo")));
        db::applyUpgrades(conn);
        const QList<int> rodados = db::upgradeSchema(conn);
        // The old database has no steps recorded, so the list of steps run must be as long as the
        // full list.
        QCOMPARE(rodados.size(), db::upgradeSteps().size());
        // After the steps, the old database matches the reference line for line. The PIX check
        // below uses GROUP_CONCAT, so two matching rows would read 'PIX,PIX' and fail.
        QCOMPARE(estrutura(QStringLiteral("morvek_upgrade_antigo")), estrutura(QStringLiteral("morvek_upgrade_novo")));
        // the next start has nothing left to do
        QVERIFY(db::upgradeSchema(conn).isEmpty());
        // and the shop's rows are still there
        QCOMPARE(db::scalar(QStringLiteral("SELECT login FROM cadusuario WHERE codusur=1"), {}, conn).toString(),
                 QStringLiteral("ADMIN"));
        // a shop in business ends with one PIX form, never two
        QCOMPARE(db::scalar(QStringLiteral("SELECT GROUP_CONCAT(moeda) FROM cadmoeda WHERE tipo='PIX' OR moeda='PIX'"),
                            {}, conn).toString(),
                 QStringLiteral("PIX"));
        db::Database::close(conn);
    }

    // Three workstations start the new program at the same moment.
    void tresEstacoesAtualizamUmaVezSo()
    {
        const QString banco = QStringLiteral("morvek_upgrade_corrida");
        bancoAntigo(banco, QStringLiteral("corrida"));
        // The test's own connection is closed so that only the three child processes touch the
        // database.
        db::Database::close(QStringLiteral("corrida"));
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_unique<QProcess>();
            // Each child is this same test binary in the --atualiza mode handled by main, which
            // prints the numbers of the steps it ran.
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--atualiza"), banco});
            estacoes.push_back(std::move(p));
        }
        QStringList rodados;
        for (auto& p : estacoes) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            // Outputs are merged, and after sorting they must equal the full list: a step run
            // twice would appear twice and a skipped step would be missing.
            rodados += QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        rodados.sort();
        QStringList todos;
        for (const db::UpgradeStep& s : db::upgradeSteps())
            todos << QString::number(s.number);
        todos.sort();
        QCOMPARE(rodados, todos);
        // Every step must also end with exactly one schema_version row marked 'A'.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.schema_version WHERE estado='A'").arg(banco), {}, kAdmin)
                     .toInt(),
                 todos.size());
    }

    void bancoDeVersaoMaisNovaEhRecusado()
    {
        // A recorded version above every known step stands for a database written by a newer
        // program, and upgradeSchema must refuse it with that message.
        db::execute(QStringLiteral("INSERT INTO schema_version (versao, nome, estado, iniciada) VALUES (9999, 'futura', 'A', NOW())"));
        try {
            db::upgradeSchema();
            QFAIL("a database of a newer program was accepted");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("versão mais nova")), qPrintable(e.message()));
        }
        // Removes the made-up row so the next test sees only real steps.
        db::execute(QStringLiteral("DELETE FROM schema_version WHERE versao=9999"));
    }

    // A workstation died in the middle of a step: after a while another one runs it again.
    void passoDeEstacaoQueMorreuEhRetomado()
    {
        // Marks the last step as 'E', started an hour ago, as a station that stopped mid-step
        // would leave it. Only that step must run again, and it must end as 'A'.
        const int ultimo = db::upgradeSteps().constLast().number;
        db::execute(QStringLiteral("UPDATE schema_version SET estado='E', iniciada=NOW() - INTERVAL 1 HOUR WHERE versao=?"),
                    {ultimo});
        QCOMPARE(db::upgradeSchema(), QList<int>{ultimo});
        QCOMPARE(db::scalar(QStringLiteral("SELECT estado FROM schema_version WHERE versao=?"), {ultimo}).toString(),
                 QStringLiteral("A"));
    }
};

// Serves two roles: with '--atualiza <database>' it acts as one workstation for
// tresEstacoesAtualizamUmaVezSo, otherwise it runs the tests.
int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--atualiza") {
        QCoreApplication app(argc, argv);
        QString erro;
        // Exit codes tell the parent what happened: 2 when the connection fails, 3 when
        // upgradeSchema throws, and 0 with the step numbers on stdout.
        if (!db::Database::open(testsupport::serverSettings(QString::fromLocal8Bit(argv[2])), &erro)) {
            fprintf(stderr, "%s\n", qPrintable(erro));
            return 2;
        }
        try {
            QStringList feitos;
            for (int n : db::upgradeSchema())
                feitos << QString::number(n);
            // Numbers are space-separated with no newline. The parent splits them with
            // SkipEmptyParts, so a station that ran nothing adds nothing.
            printf("%s", qPrintable(feitos.join(QLatin1Char(' '))));
        } catch (const db::Error& e) {
            fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 3;
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestUpgrade t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_upgrade.moc"

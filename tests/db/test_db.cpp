/*
 * Exercises the db layer against a live server: bound values with hostile text, exact decimals,
 * transactions and their rollback, schema creation and upgrades, reconnection after a killed link,
 * the Table result form, the lost-link path through a fault-injecting proxy, commit tokens and
 * start-up cleanup. Qt Test calls init() before each test function, so resetDatabase runs before
 * every case and counts such as "exactly one LIKE match" are taken against that state. Tests that
 * need another link open it under its own connection name and close it before returning. main runs
 * TestDb first, then changes the process time zone and runs TestTimeZone, OR-ing both exit codes.
 */
#include "db/cleanup.h"
#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"
#include "support/faultproxy.h"
#include "support/testdb.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <memory>

using testsupport::FaultProxy;

namespace {

// Connection name of the link that runs through the fault proxy; every db call meant to cross the
// proxy passes it explicitly, while calls without it use the default connection.
const QString kPeloProxy = QStringLiteral("pelo_proxy");

// A connection of this desk that runs through the proxy, with short limits so
// that the test sees them act.
void abrePeloProxy(const FaultProxy& proxy, int leitura, int ociosa)
{
    db::ConnectionSettings s = testsupport::serverSettings(QStringLiteral("morvek_db"));
    // Host and port point at the proxy, which forwards to the real server given to its
    // constructor, so the proxy can swallow or hold the traffic of this link only.
    s.host = QStringLiteral("127.0.0.1");
    s.port = proxy.porta();
    s.compress = false; // the proxy reads the plain protocol
    // Callers pass small values (2 or 6 for the read limit, 0 or 2 for the idle limit) so a silent
    // link is given up quickly and the test does not hang.
    s.readTimeout = leitura;
    s.idleTransactionTimeout = ociosa;
    QString erro;
    // QVERIFY2 returns from this void helper on failure, so the test then fails with the open
    // error rather than running on a missing connection.
    QVERIFY2(db::Database::open(s, &erro, kPeloProxy), qPrintable(erro));
}

// Counts commit tokens on the default connection; tests compare the count before and after a step
// rather than its absolute value.
int tokens()
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM commit_token")).toInt();
}

} // namespace

class TestDb : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before all cases and cleanupTestCase once after them.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("db")); }
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // Each row holds text that would break a statement built by splicing: a quote-and-comment
    // injection, accents with a character outside the basic plane, and backslashes before a quote.
    void boundValuesStoreHostileTextExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("O'Brien'; DROP TABLE cadperfil; --");
        QTest::newRow("emoji") << QStringLiteral("Técnico 🔧 ção");
        QTest::newRow("backslash") << QStringLiteral("a\\'b\\");
    }
    void boundValuesStoreHostileTextExactly()
    {
        QFETCH(QString, text);
        const qlonglong id = db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES (?)"), {text});
        // An exact round trip shows the text went to the server as a bound value, with no quoting
        // or escaping changing it.
        QCOMPARE(db::scalar(QStringLiteral("SELECT perfil FROM cadperfil WHERE codperfil=?"), {id}).toString(), text);
        // A count of 1 means the pattern built from the first three characters matched this row
        // and nothing in it acted as an unexpected wildcard; in the backslash row those three
        // characters include a backslash and a quote.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadperfil WHERE perfil LIKE ?"),
                            {db::likePrefix(text.left(3))})
                     .toInt(),
                 1);
    }

    void overlongTextIsRefusedNotCut()
    {
        // 1000 characters exceed the perfil column; the write must raise db::Error instead of
        // storing a cut value.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES (?)"),
                                            {QString(1000, QLatin1Char('x'))}));
    }

    void transactionRollsBackOnException()
    {
        try {
            // The lambda inserts and then throws; transaction must undo the insert and let the
            // same exception type out, caught just below.
            db::transaction([] {
                db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('A')"));
                throw std::runtime_error("boom");
            });
            // Reached only if transaction swallowed the exception.
            QFAIL("no exception");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadperfil WHERE perfil='A'")).toInt(), 0);
        // and the connection is usable afterwards, outside any transaction
        db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('B')"));
        QVERIFY(!db::inTransaction());
    }

    void decimalsAreExact()
    {
        // truncation over DOUBLE loses a cent; the schema keeps money in DECIMAL
        const qlonglong id = db::insert(QStringLiteral("INSERT INTO recibo (valor) VALUES (?)"), {QStringLiteral("1.13")});
        // The value is bound as text, so the client never turns it into a binary fraction; the
        // string compare shows the server returned exactly 1.13.
        QCOMPARE(db::scalar(QStringLiteral("SELECT truncate(valor,2) FROM recibo WHERE codrecibo=?"), {id}).toString(),
                 QStringLiteral("1.13"));
    }

    void guardedUpdateReportsMatchedRows()
    {
        const qlonglong id = db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('X')"));
        // same value: nothing changes, yet the row matched
        QCOMPARE(db::execute(QStringLiteral("UPDATE cadperfil SET perfil='X' WHERE codperfil=?"), {id}), 1);
        // A guard that fails (perfil is X, not Z) yields 0, which is how a caller can tell another
        // desk changed the row first.
        QCOMPARE(db::execute(QStringLiteral("UPDATE cadperfil SET perfil='Y' WHERE codperfil=? AND perfil='Z'"), {id}), 0);
    }

    void upgradesRunTwiceSilently()
    {
        // applyUpgrades returns how many upgrades it applied; after resetDatabase the first run
        // may apply some or none, hence only first >= 0.
        const int first = db::applyUpgrades();
        const int second = db::applyUpgrades();
        QCOMPARE(second, 0); // every column exists by now; failures swallowed
        QVERIFY(first >= 0);
        // The parecertec column exists exactly once after two runs.
        QVERIFY(db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema=DATABASE() "
                                          "AND table_name='recibo' AND column_name='parecertec'"))
                    .toInt()
                == 1);
    }

    void createSchemaRefusesExistingDatabase()
    {
        // The database set up for the suite already has the schema, so a second creation must be
        // refused, not merged.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::createSchema());
    }

    // The first rows and the administrator's password are kept together or not at all.
    void createSchemaKeepsAdminOnlyWithItsPassword()
    {
        const QString conn = QStringLiteral("nova");
        const QString banco = QStringLiteral("morvek_db_nova");
        // Drops and recreates an empty database and opens conn on it, so each half of the test
        // starts with no tables.
        auto abre = [&] {
            db::exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(banco));
            db::exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(banco));
            QString erro;
            QVERIFY2(db::Database::open(testsupport::serverSettings(banco), &erro, conn), qPrintable(erro));
        };
        abre();
        // The callback throws; createSchema must raise and leave cadusuario empty, so the initial
        // rows are not kept without the password step.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::createSchema(conn, [] { throw db::Error(QStringLiteral("falhou")); }));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadusuario"), {}, conn).toInt(), 0);
        db::Database::close(conn);

        abre();
        // The callback writes the password of user 1 on the same connection, and the check after
        // it shows that write was kept together with the initial rows.
        db::createSchema(conn, [&] {
            db::execute(QStringLiteral("UPDATE cadusuario SET senha='$argon2id$x' WHERE codusur=1"), {}, conn);
        });
        QCOMPARE(db::scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE codusur=1"), {}, conn).toString(),
                 QStringLiteral("$argon2id$x"));
        db::Database::close(conn);
        // Dropping the scratch database after closing its connection leaves the server as the test
        // found it.
        db::exec(QStringLiteral("DROP DATABASE `%1`").arg(banco));
    }

    // A transaction opened by hand keeps the writes inside it: none is committed on its own.
    void handOpenedTransactionKeepsItsWrites()
    {
        db::exec(QStringLiteral("START TRANSACTION"));
        db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('A MAO')"));
        db::execute(QStringLiteral("UPDATE cadperfil SET perfil='A MAO 2' WHERE perfil='A MAO'"));
        // The rollback undoes both the insert and the update made after the manual START
        // TRANSACTION.
        db::exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadperfil WHERE perfil LIKE 'A MAO%'")).toInt(), 0);
        // and a write after it is again a transaction of its own
        db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('A MAO')"));
        // One row means the later insert was committed by itself, with no transaction left open
        // from before.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadperfil WHERE perfil='A MAO'")).toInt(), 1);
    }

    void splitScriptKeepsStatements()
    {
        // The script has a comment line, a statement across several lines and a blank line; the
        // split must drop the comment and the terminating semicolons, giving two statements.
        const QStringList s = db::splitScript(QStringLiteral("-- c\nCREATE TABLE a (\n x INT\n);\n\nINSERT INTO a VALUES (1);\n"));
        QCOMPARE(s.size(), 2);
        QVERIFY(s[0].startsWith(QLatin1String("CREATE TABLE a")));
        QCOMPARE(s[1], QStringLiteral("INSERT INTO a VALUES (1)"));
    }

    void unreachableServerGivesClearMessage()
    {
        db::ConnectionSettings s = testsupport::serverSettings();
        s.port = 1; // nothing listens there
        QString error;
        QVERIFY(!db::Database::open(s, &error, QStringLiteral("nowhere")));
        // The message must name the port and the host so the user can see which server could not
        // be reached.
        QVERIFY2(error.contains(QStringLiteral("porta 1")), qPrintable(error));
        QVERIFY2(error.contains(s.host), qPrintable(error));
        // Closed even though the open failed, before the next case runs.
        db::Database::close(QStringLiteral("nowhere"));
    }

    void lostConnectionReconnectsForNextStatement()
    {
        // The server's id for the default connection, used to kill it and then to show a new one
        // took its place.
        const QString id = db::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        // kill our own link from a second connection
        QString error;
        QVERIFY(db::Database::open(db::Database::settings(), &error, QStringLiteral("killer")));
        // A second connection issues KILL with the first one's id, cutting the default link from
        // the server side.
        db::exec(QStringLiteral("KILL ?"), {id.toLongLong()}, QStringLiteral("killer"));
        db::Database::close(QStringLiteral("killer"));
        // The next statement on the default connection must succeed (41+1 = 42) and run under a
        // different connection id, so the link was opened again.
        QCOMPARE(db::scalar(QStringLiteral("SELECT 41+1")).toInt(), 42);
        QVERIFY(db::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString() != id);
    }

    void tableGivesColumnsOnceAndValuesInOrder()
    {
        // One row with an exact decimal and one with NULL, to compare decimal, text, empty text
        // and null cell by cell.
        db::insert(QStringLiteral("INSERT INTO recibo (valor) VALUES (?)"), {QStringLiteral("1.13")});
        db::insert(QStringLiteral("INSERT INTO recibo (valor) VALUES (NULL)"));
        const QString sql = QStringLiteral("SELECT codrecibo AS id, valor, DATE('2025-01-31') AS dia, "
                                           "IF(valor IS NULL, '', 'São Paulo') AS cidade, CAST(NULL AS CHAR) AS nada "
                                           "FROM recibo ORDER BY codrecibo");
        const db::Table t = db::table(sql);
        QCOMPARE(t.columns, QStringList({QStringLiteral("id"), QStringLiteral("valor"), QStringLiteral("dia"),
                                         QStringLiteral("cidade"), QStringLiteral("nada")}));
        QCOMPARE(t.rowCount(), 2);
        // the same values the map of db::rows() holds: exact decimals, text, empty and null text apart
        const QList<QVariantMap> maps = db::rows(sql);
        for (int r = 0; r < 2; ++r) {
            // For every cell, Table must hold the same value, the same nullness and the same
            // metatype as the map db::rows() builds for that row.
            for (int c = 0; c < t.columns.size(); ++c) {
                const QVariant v = t.value(r, c);
                const QVariant esperado = maps[r].value(t.columns[c]);
                QCOMPARE(v, esperado);
                QCOMPARE(v.isNull(), esperado.isNull());
                QCOMPARE(v.metaType(), esperado.metaType());
            }
            QCOMPARE(t.row(r).size(), t.columns.size());
        }
        QCOMPARE(t.value(0, 1).toString(), QStringLiteral("1.13"));
        QVERIFY(t.value(1, 1).isNull());
        QCOMPARE(t.value(0, 2).toDate(), QDate(2025, 1, 31));
        QCOMPARE(t.value(0, 3).toString(), QStringLiteral("São Paulo"));
        // The IF gives empty text for the NULL row: a valid, non-null empty string, kept apart
        // from a real NULL.
        QVERIFY(!t.value(1, 3).isNull() && t.value(1, 3).toString().isEmpty());
        QVERIFY(t.value(0, 4).isNull());
        // Row 2 and column 5 lie past the ends; value() then returns an invalid QVariant instead
        // of failing.
        QVERIFY(!t.value(2, 0).isValid());
        QVERIFY(!t.value(0, 5).isValid());

        // An empty result still reports its two column names.
        const db::Table vazia = db::table(QStringLiteral("SELECT codrecibo, valor FROM recibo WHERE codrecibo < ?"), {0});
        QCOMPARE(vazia.columns.size(), 2);
        QVERIFY(vazia.isEmpty());
        QCOMPARE(vazia.rowCount(), 0);
    }

    // Many segments and blocks, a text longer than a block, values kept aside (datetime, tinyint).
    void tableKeepsEveryCellOfALargeResult()
    {
        const db::Table t = db::table(QStringLiteral(
            "SELECT seq, CONCAT('Cliente ç ', seq) AS nome, IF(seq % 3 = 0, NULL, DATE('2020-01-01') + INTERVAL seq DAY) AS dia, "
            "CAST(seq AS DECIMAL(12,2)) / 4 AS valor, IF(seq = 2, REPEAT('é', 300000), '') AS longo, "
            "TIMESTAMP('2024-02-29 13:45:00') AS quando, CAST(seq % 2 AS INT) = 1 AS impar "
            "FROM seq_1_to_40000"));
        // The sequence table yields 40000 rows, seq 1 to 40000, so row r holds seq = r + 1.
        QCOMPARE(t.rowCount(), 40000);
        // The first rows, the two rows either side of index 16384, and the last row.
        for (int r : {0, 1, 2, 16383, 16384, 39999}) {
            const qlonglong seq = r + 1;
            QCOMPARE(t.value(r, 0).toLongLong(), seq);
            QCOMPARE(t.value(r, 1).toString(), QStringLiteral("Cliente ç %1").arg(seq));
            // Every third seq has a NULL date; e.g. r = 2 gives seq 3 and a null cell, r = 1 gives
            // 2020-01-03.
            QCOMPARE(t.value(r, 2).isNull(), seq % 3 == 0);
            if (seq % 3 != 0)
                QCOMPARE(t.value(r, 2).toDate(), QDate(2020, 1, 1).addDays(seq));
            // valor is seq / 4 in decimal, compared at six places, e.g. seq 1 gives "0.250000".
            QCOMPARE(t.value(r, 3).toString(), QString::number(seq / 4.0, 'f', 6));
            // Only seq 2 (row 1) carries the 300000-character text; every other row has empty
            // text.
            QCOMPARE(t.value(r, 4).toString(), seq == 2 ? QString(300000, QChar(0xe9)) : QString());
            QCOMPARE(t.value(r, 5).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
            // The comparison gives 1 for odd seq and 0 for even, read back as an int.
            QCOMPARE(t.value(r, 6).toInt(), int(seq % 2));
        }
    }

    // A link that goes silent ends, by the read limit, in the lost-link path: the
    // commit token tells whether the work was kept, and it is there exactly once.
    void silentLinkEndsInTheLostLinkPath_data()
    {
        // momento says where the proxy goes silent and alcancavel whether the server can still be
        // reached afterwards.
        QTest::addColumn<int>("momento");
        QTest::addColumn<bool>("alcancavel");
        QTest::newRow("COMMIT não chega") << int(FaultProxy::Momento::Silencio) << true;
        QTest::newRow("resposta do COMMIT não vem") << int(FaultProxy::Momento::SilencioNaResposta) << true;
        QTest::newRow("resposta não vem, servidor inalcançável") << int(FaultProxy::Momento::SilencioNaResposta) << false;
    }
    void silentLinkEndsInTheLostLinkPath()
    {
        QFETCH(int, momento);
        QFETCH(bool, alcancavel);
        const db::ConnectionSettings direto = testsupport::serverSettings();
        FaultProxy proxy(direto.host, quint16(direto.port));
        // Sets how long the proxy's silence may last at most.
        proxy.silencioMaximo(20000);
        // Read limit 2 and no idle limit on the session.
        abrePeloProxy(proxy, 2, 0);
        // Inserted before the fault is armed, so this write is not caught by it.
        const qlonglong id = db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('A')"));
        proxy.arma(QStringLiteral("COMMIT"), FaultProxy::Momento(momento));
        // With alcancavel false the proxy's port is closed, so no new link can reach the server
        // after the silence.
        proxy.fechaPorta(!alcancavel);
        bool incerto = false;
        try {
            db::transaction(
                [&] {
                    db::execute(QStringLiteral("UPDATE cadperfil SET perfil=CONCAT(perfil,'+') WHERE codperfil=?"), {id},
                                kPeloProxy);
                },
                kPeloProxy);
        } catch (const db::Error& e) {
            // An error is allowed only when the server is unreachable; otherwise the transaction
            // must end without one.
            QVERIFY2(!alcancavel, qPrintable(e.message()));
            // When it does fail, the error must be flagged as of unknown outcome and carry the
            // fixed uncertain-result message.
            incerto = e.isOutcomeUnknown();
            QCOMPARE(e.message(), db::kMsgResultadoIncerto);
        }
        QVERIFY(proxy.disparou());
        // The outcome is reported unknown exactly in the unreachable row.
        QCOMPARE(incerto, !alcancavel);
        // kept once; without a way back the server kept it and the desk said it could not know
        QCOMPARE(db::scalar(QStringLiteral("SELECT perfil FROM cadperfil WHERE codperfil=?"), {id}).toString(),
                 QStringLiteral("A+"));
        db::Database::close(kPeloProxy);
    }

    // A desk whose link went silent inside a transaction keeps its row locks only
    // for the session's idle limit: another desk waiting on the same row gets it.
    void silentDeskFreesItsLocks()
    {
        const db::ConnectionSettings direto = testsupport::serverSettings(QStringLiteral("morvek_db"));
        FaultProxy proxy(direto.host, quint16(direto.port));
        proxy.silencioMaximo(15000);
        // Read limit 6 and idle limit 2, so the server ends the silent session while the other
        // desk is still inside its 8 of lock wait.
        abrePeloProxy(proxy, 6, 2);
        const qlonglong id = db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('A')"));
        // Silence strikes at the INSERT, after the UPDATE inside the same transaction has locked
        // the row.
        proxy.arma(QStringLiteral("INSERT INTO cadperfil"), FaultProxy::Momento::Silencio);

        std::atomic<int> outraDesk{0}; // 1 got the row, -1 gave up waiting
        QString erroOutra;
        std::unique_ptr<QThread> outra(QThread::create([&] {
            const QString conn = QStringLiteral("outra_estacao");
            QString erro;
            // The other desk connects straight to the server, not through the proxy.
            if (!db::Database::open(direto, &erro, conn)) {
                erroOutra = erro;
                outraDesk = -1;
                return;
            }
            {
                // one plain wait, well under the proxy's own end of the silence (no retries)
                QSqlQuery q(db::Database::connection(conn));
                q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 8"));
                // Waits until the silence has begun, so the row lock is already held by the silent
                // desk when the UPDATE below is sent.
                while (!proxy.disparou())
                    QThread::msleep(20);
                q.prepare(QStringLiteral("UPDATE cadperfil SET perfil=CONCAT(perfil,'o') WHERE codperfil=?"));
                q.addBindValue(id);
                // 1 only if the UPDATE ran and changed exactly this row.
                outraDesk = q.exec() && q.numRowsAffected() == 1 ? 1 : -1;
                // Kept so that a failure below shows the server's reason.
                erroOutra = q.lastError().text();
            }
            db::Database::close(conn);
        }));
        outra->start();
        // Runs the silent desk's transaction; the UPDATE appends 'm', and the INSERT is where the
        // link goes quiet.
        db::transaction(
            [&] {
                db::execute(QStringLiteral("UPDATE cadperfil SET perfil=CONCAT(perfil,'m') WHERE codperfil=?"), {id},
                            kPeloProxy);
                db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('silencio')"), {}, kPeloProxy);
            },
            kPeloProxy);
        // QThread::wait takes milliseconds; 30000 leaves room for the limits above.
        QVERIFY(outra->wait(30000));
        QVERIFY2(outraDesk == 1, qPrintable(erroOutra));
        // the silent desk's work was rolled back by the server and done again after the other's
        QCOMPARE(db::scalar(QStringLiteral("SELECT perfil FROM cadperfil WHERE codperfil=?"), {id}).toString(),
                 QStringLiteral("Aom"));
        // The repeated INSERT is there exactly once.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadperfil WHERE perfil='silencio'")).toInt(), 1);
        db::Database::close(kPeloProxy);
    }

    // A commit token is written only for a transaction that changed rows: the desk
    // that lost a race writes nothing at all.
    void commitTokenOnlyWhenRowsChanged_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("novos");
        // Three statements change no row (a guard that fails, an insert ignored on an existing
        // key, a delete that matches nothing); only the last changes one.
        QTest::newRow("guarda sem linha") << "UPDATE cadperfil SET perfil='Z' WHERE codperfil=? AND perfil='nunca'" << 0;
        QTest::newRow("inserção ignorada") << "INSERT IGNORE INTO cadperfil (codperfil, perfil) VALUES (?, 'B')" << 0;
        QTest::newRow("exclusão de nada") << "DELETE FROM cadperfil WHERE codperfil=? AND perfil='nunca'" << 0;
        QTest::newRow("alteração") << "UPDATE cadperfil SET perfil='Z' WHERE codperfil=?" << 1;
    }
    void commitTokenOnlyWhenRowsChanged()
    {
        QFETCH(QString, sql);
        QFETCH(int, novos);
        const qlonglong id = db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('A')"));
        const int antes = tokens();
        db::transaction([&] {
            // Locking read first, so the transaction holds the row without changing it; the token
            // depends on the statement after it only.
            db::scalar(QStringLiteral("SELECT perfil FROM cadperfil WHERE codperfil=? FOR UPDATE"), {id});
            db::execute(sql, {id});
        });
        QCOMPARE(tokens() - antes, novos);
        // the same statement alone is its own transaction and follows the same rule
        const int antesSo = tokens();
        db::execute(sql, {id});
        // By now the "alteração" row already has perfil 'Z', so the lone update changes nothing;
        // the check therefore allows fewer tokens than novos.
        QVERIFY(tokens() - antesSo <= novos);
    }

    // Start-up removes what killed workstations left: drafts of goods entries older
    // than a day without lines, and old commit tokens; nothing else.
    void startupRemovesLeftovers()
    {
        // fica is whether the entry should survive the clean-up; comLinha gives it one line item.
        struct Nota {
            const char* nome;
            QVariant numnota;
            int diasAtras;
            bool comLinha;
            bool fica;
        };
        // Drafts have numnota 0 or NULL; those 2 and 3 days old without lines go, while
        // yesterday's, today's, an old one with a line and a posted entry stay.
        const QList<Nota> notas{
            {"rascunho velho", 0, 3, false, false},
            {"rascunho velho nulo", QVariant(QMetaType::fromType<int>()), 2, false, false},
            {"rascunho de ontem", 0, 1, false, true},
            {"rascunho de hoje", 0, 0, false, true},
            {"rascunho velho com linha", 0, 5, true, true},
            {"nota lançada velha", 123, 9, false, true},
        };
        // Keyed by the id insert returns for each entry; the pointers stay valid while notas
        // lives.
        QHash<qlonglong, const Nota*> porNumero;
        for (const Nota& n : notas) {
            const qlonglong num = db::insert(QStringLiteral("INSERT INTO nfentradas (numnota, dtentrada) "
                                                            "VALUES (?, CURRENT_DATE - INTERVAL ? DAY)"),
                                             {n.numnota, n.diasAtras});
            if (n.comLinha)
                db::insert(QStringLiteral("INSERT INTO nfentradasitens (numtransent, codprod, qtent) VALUES (?, 1, 1)"), {num});
            porNumero.insert(num, &n);
        }
        // One token three days old and one made now; only the old one may be removed.
        db::exec(QStringLiteral("INSERT INTO commit_token (token, criado) VALUES "
                                "('velho', NOW() - INTERVAL 3 DAY), ('novo', NOW())"));
        db::cleanUpLeftovers();
        for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it)
            QVERIFY2(db::scalar(QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE numtransent=?"), {it.key()}).toInt()
                         == (it.value()->fica ? 1 : 0),
                     it.value()->nome);
        // GROUP_CONCAT yields "novo" only if the old token was deleted and the new one kept.
        QCOMPARE(db::scalar(QStringLiteral("SELECT GROUP_CONCAT(token ORDER BY token) FROM commit_token "
                                           "WHERE token IN ('velho','novo')")).toString(),
                 QStringLiteral("novo"));
    }

    void tableReadIsRunAgainAfterLostLink()
    {
        const QString id = db::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
        QString error;
        QVERIFY(db::Database::open(db::Database::settings(), &error, QStringLiteral("killer")));
        db::exec(QStringLiteral("KILL ?"), {id.toLongLong()}, QStringLiteral("killer"));
        db::Database::close(QStringLiteral("killer"));
        // The first statement after the kill is a Table read; it must be run again on a new link
        // and still return 41 + 1 = 42.
        const db::Table t = db::table(QStringLiteral("SELECT ? + 1 AS n"), {41});
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(t.value(0, 0).toInt(), 42);
    }
};

// The session date must be the workstation's, whatever zone the server keeps.
class TestTimeZone : public QObject {
    Q_OBJECT
private slots:
    void currentDateIsLocal()
    {
        QString error;
        QVERIFY2(db::Database::open(testsupport::serverSettings(), &error, QStringLiteral("tz")), qPrintable(error));
        const QDateTime server = db::scalar(QStringLiteral("SELECT NOW()"), {}, QStringLiteral("tz")).toDateTime();
        // Within two minutes of the local clock, then CURRENT_DATE must equal the local date under
        // the zone main sets.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 120);
        QCOMPARE(db::scalar(QStringLiteral("SELECT CURRENT_DATE"), {}, QStringLiteral("tz")).toDate(),
                 QDate::currentDate());
        db::Database::close(QStringLiteral("tz"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rc = 0;
    {
        TestDb t;
        // Each suite's exit code is OR-ed in, so a failure in either makes rc nonzero.
        rc |= QTest::qExec(&t, argc, argv);
    }
    {
        // far from UTC: late evening in Auckland is already tomorrow in London
        qputenv("TZ", "Pacific/Auckland");
        // tzset makes the process pick up the new TZ before TestTimeZone opens its connection;
        // TestDb ran under the original zone.
        tzset();
        TestTimeZone t;
        rc |= QTest::qExec(&t, argc, argv);
    }
    return rc;
}

#include "test_db.moc"

#include "db/backgroundsearch.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QtTest>

using db::BackgroundSearch;

// The search that follows typing: only the newest text's rows arrive, a stale
// statement is stopped on the search's own connection, and typing never waits.
class TestBackgroundSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("backgroundsearch")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init() { testsupport::resetDatabase(); }

    // Letters typed faster than the pause run one search, for the last text,
    // on a connection other than the window's.
    void soAUltimaTeclaPesquisa()
    {
        BackgroundSearch busca(nullptr, 50);
        QStringList pedidos;
        QList<std::any> chegou;
        connect(&busca, &BackgroundSearch::finished, this, [&](const std::any& r) { chegou << r; });
        const qint64 minha = db::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        QString texto;
        for (QChar c : QStringLiteral("MARIA")) {
            texto += c;
            const QString t = texto;
            busca.request([t, &pedidos] {
                pedidos << t;  // read back only after the search is idle
                return std::any(qMakePair(t, db::scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()));
            });
        }
        QVERIFY(busca.pending());
        QTRY_COMPARE(chegou.size(), 1);
        QVERIFY(!busca.pending());
        const auto r = std::any_cast<QPair<QString, qlonglong>>(chegou.first());
        QCOMPARE(r.first, QStringLiteral("MARIA"));
        QVERIFY(r.second != minha);
        QCOMPARE(pedidos, QStringList{QStringLiteral("MARIA")});
    }

    // A newer keystroke stops the statement of the older text (KILL QUERY): the
    // slow statement comes back interrupted and its rows are never shown.
    void pesquisaVelhaCanceladaPorTeclaNova()
    {
        BackgroundSearch busca(nullptr, 0);
        QList<std::any> chegou;
        connect(&busca, &BackgroundSearch::finished, this, [&](const std::any& r) { chegou << r; });
        std::atomic<int> velha{-1};
        std::atomic<bool> comecou{false};
        busca.request([&] {
            comecou = true;
            // a stopped SLEEP answers 1, or the server reports the interruption
            try {
                velha = db::scalar(QStringLiteral("SELECT SLEEP(30)")).toInt();
            } catch (const db::Error&) {
                velha = 1;
                throw;
            }
            return std::any(QStringLiteral("velha"));
        });
        QTRY_VERIFY(comecou.load());
        QTest::qWait(100);  // the statement is on the server now
        busca.request([] { return std::any(QStringLiteral("nova")); });
        QTRY_COMPARE(chegou.size(), 1);
        QCOMPARE(std::any_cast<QString>(chegou.first()), QStringLiteral("nova"));
        QTRY_COMPARE(velha.load(), 1);  // long before its 30 seconds
        QTest::qWait(50);
        QCOMPARE(chegou.size(), 1);
    }

    // cancel() drops a pending search; a failing one reports its error.
    void cancelarEErro()
    {
        BackgroundSearch busca(nullptr, 20);
        int chegou = 0;
        QStringList erros;
        connect(&busca, &BackgroundSearch::finished, this, [&] { ++chegou; });
        connect(&busca, &BackgroundSearch::failed, this, [&](const QString& m) { erros << m; });
        busca.request([] { return std::any(1); });
        busca.cancel();
        QTest::qWait(100);
        QCOMPARE(chegou, 0);
        QVERIFY(!busca.pending());
        busca.request([] { return std::any(db::rows(QStringLiteral("SELECT * FROM tabela_que_nao_existe"))); });
        QTRY_COMPARE(erros.size(), 1);
        QVERIFY(!erros.first().isEmpty());  // the statement layer's own words for the server's error
        QCOMPARE(chegou, 0);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundSearch)
#include "test_backgroundsearch.moc"

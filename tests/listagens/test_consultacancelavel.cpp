#include "listagens/consulta.h"
#include "listagens/janelasestoque.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace listagens;
using testsupport::ScriptedDialogs;

namespace {

const QString kOutra = QStringLiteral("outra_estacao");

// Presses "Cancelar" on the busy box as soon as it shows.
void cancelaQuandoAparecer(bool* viu)
{
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, t, [t, viu] {
        auto* aviso = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!aviso || aviso->objectName() != QLatin1String("dlgAguarde"))
            return;
        auto* cancelar = aviso->findChild<QPushButton*>();
        if (!cancelar)
            return;
        *viu = true;
        QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
        cancelar->click();
        t->deleteLater();
    });
    t->start();
}

int consultasRodando(const QString& trecho)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id<>CONNECTION_ID() AND info LIKE ?"),
                      {QStringLiteral("%") + trecho + QStringLiteral("%")}, kOutra)
        .toInt();
}

} // namespace

class TestConsultaCancelavel : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("consultacancelavel"));
        QString erro;
        QVERIFY2(db::Database::open(db::Database::settings(), &erro, kOutra), qPrintable(erro));
    }
    void cleanupTestCase()
    {
        db::Database::close(kOutra);
        testsupport::tearDownDatabase();
    }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // A quick statement shows no box; a slow one shows it, and "Cancelar" stops it on the server.
    void cancelarParaNoServidor()
    {
        QCOMPARE(valor(QStringLiteral("SELECT 7")).toInt(), 7);
        bool viu = false;
        cancelaQuandoAparecer(&viu);
        QVERIFY_THROWS_EXCEPTION(Cancelada, linhas(QStringLiteral("SELECT SLEEP(60) AS espera")));
        QVERIFY(viu);
        QTRY_COMPARE_WITH_TIMEOUT(consultasRodando(QStringLiteral("SLEEP(60)")), 0, 10000);
    }

    // Failures of the statement come back to the caller as the usual database error.
    void erroVoltaAoChamador()
    {
        QVERIFY_THROWS_EXCEPTION(db::Error, linhas(QStringLiteral("SELECT * FROM tabela_que_nao_existe")));
    }

    // A search held up by another workstation (here a table lock) can be given up: the
    // list stays as it was and no error is shown.
    void pesquisaCanceladaMantemALista()
    {
        db::exec(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque, punit) VALUES ('CABO', 'S', 3, 10)"));
        TfrmRelEstoque w;
        w.show();
        QCOMPARE(w.DBGrid1->modelo->rowCount(), 1);
        db::exec(QStringLiteral("LOCK TABLES cadprod WRITE"), {}, kOutra);
        bool viu = false;
        cancelaQuandoAparecer(&viu);
        w.rbTodos->click();
        db::exec(QStringLiteral("UNLOCK TABLES"), {}, kOutra);
        QVERIFY(viu);
        QCOMPARE(w.DBGrid1->modelo->rowCount(), 1);
        QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->lastText()));
        QTRY_COMPARE_WITH_TIMEOUT(consultasRodando(QStringLiteral("FROM cadprod WHERE")), 0, 10000);
        // and the next search runs normally
        w.rbSemEstoque->click();
        QCOMPARE(w.DBGrid1->modelo->rowCount(), 0);
    }
};

QTEST_MAIN(TestConsultaCancelavel)
#include "test_consultacancelavel.moc"

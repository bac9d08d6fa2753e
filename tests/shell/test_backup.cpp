#include "shell/backup.h"
#include "shell/tfrmbackup.h"
#include "sales/faturamento.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "../sales/fixtures.h"

#include "db/database.h"
#include "db/sql.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScriptedDialogs;

namespace {

const QString kCopia = QStringLiteral("copia");
const sales::Operador kCaixa{QStringLiteral("1"), QStringLiteral("CAIXA")};

db::ConnectionSettings settingsCopia()
{
    db::ConnectionSettings s = db::Database::settings();
    s.database = QStringLiteral("morvek_backup_copia");
    return s;
}

void apagaCopia()
{
    db::exec(QStringLiteral("DROP DATABASE IF EXISTS morvek_backup_copia"));
}

shell::PedidoBackup pedidoEm(const QString& raiz)
{
    shell::PedidoBackup p;
    p.conexao = db::Database::settings();
    p.pastaDia = shell::pastaDoDia(raiz, QDate::currentDate());
    return p;
}

// Files of a folder that look like a finished backup, and any half-written one.
QStringList dumps(const QString& pasta)
{
    return QDir(pasta).entryList({QStringLiteral("*.sql.gz"), QStringLiteral("*.partial")}, QDir::Files);
}

int copiaConta(const QString& sql) { return db::scalar(sql, {}, kCopia).toInt(); }

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("backup")); }
    void cleanupTestCase()
    {
        db::Database::close(kCopia);
        apagaCopia();
        testsupport::tearDownDatabase();
    }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        db::Database::close(kCopia);
        apagaCopia();
    }

    // Orders are billed on the program's connection while the dump runs in its own process:
    // the copy restored elsewhere is one consistent moment of the shop.
    void backupEnquantoFaturaERestaura()
    {
        const qlonglong cli = fixture::cliente(QStringLiteral("MARIA"));
        const int a = fixture::produto(QStringLiteral("S"), QStringLiteral("100000"));
        const int b = fixture::produto(QStringLiteral("S"), QStringLiteral("100000"));
        QList<qlonglong> pedidos;
        for (int i = 0; i < 300; ++i) {
            const qlonglong p = fixture::pedido(cli, QStringLiteral("10.00"));
            fixture::item(p, cli, a, QStringLiteral("2"));
            fixture::item(p, cli, b, QStringLiteral("1"));
            fixture::item(p, cli, a, QStringLiteral("3"));
            pedidos << p;
        }
        // some bulk, so that the dump takes a while
        db::exec(QStringLiteral("INSERT INTO extratoitens (codprod, tipo, qt, dtmov) "
                                "SELECT ?, 'EN', 1, CURRENT_DATE FROM seq_1_to_60000"),
                 {fixture::produto(QStringLiteral("N"), QStringLiteral("0"))});

        QTemporaryDir raiz;
        shell::Backup backup(pedidoEm(raiz.path()));
        backup.inicia();
        int faturados = 0;
        while (backup.rodando() || faturados < 20) {
            if (faturados < pedidos.size())
                QCOMPARE(sales::faturaPedido(pedidos[faturados++], kCaixa), sales::Faturamento::Faturado);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QVERIFY2(backup.ok(), qPrintable(backup.erro()));
        QVERIFY(backup.arquivo().endsWith(QLatin1String(".sql.gz")));
        QCOMPARE(dumps(QFileInfo(backup.arquivo()).path()), QStringList{QFileInfo(backup.arquivo()).fileName()});
        QVERIFY(backup.bytes() > 0);

        shell::restaura(settingsCopia(), backup.arquivo(), false, {});
        QString erro;
        QVERIFY2(db::Database::open(settingsCopia(), &erro, kCopia), qPrintable(erro));
        // every billed order has its title and one movement per line; the others have neither
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM pedido p WHERE p.dtfatura IS NOT NULL AND "
                                           "(NOT EXISTS (SELECT 1 FROM contasreceber r WHERE r.numped=p.numped) OR "
                                           "(SELECT COUNT(*) FROM extratoitens e WHERE e.numped=p.numped) <> "
                                           "(SELECT COUNT(*) FROM pedidoitens i WHERE i.numped=p.numped))")),
                 0);
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM pedido p WHERE p.dtfatura IS NULL AND "
                                           "(EXISTS (SELECT 1 FROM contasreceber r WHERE r.numped=p.numped) OR "
                                           "EXISTS (SELECT 1 FROM extratoitens e WHERE e.numped=p.numped))")),
                 0);
        // stock = start minus the goods of the billed orders
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM cadprod c WHERE c.revenda='S' AND c.qtestoque <> 100000 - "
                                           "(SELECT IFNULL(SUM(i.qt),0) FROM pedidoitens i JOIN pedido p ON p.numped=i.numped "
                                           "WHERE p.dtfatura IS NOT NULL AND i.codprod=c.codprod)")),
                 0);
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE tipo='EN'")), 60000);
        db::Database::close(kCopia);

        // a database with tables is not overwritten without --replace and its confirmation
        QVERIFY_THROWS_EXCEPTION(db::Error, shell::restaura(settingsCopia(), backup.arquivo(), false, {}));
        QVERIFY_THROWS_EXCEPTION(db::Error, shell::restaura(settingsCopia(), backup.arquivo(), true, [] { return false; }));
        shell::restaura(settingsCopia(), backup.arquivo(), true, [] { return true; });
    }

    // A failing dump says why and leaves nothing that looks like a backup.
    void falhaNaoDeixaArquivo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("senha errada") << "senha";
        QTest::newRow("ferramenta ausente") << "ferramenta";
        QTest::newRow("pasta impossível") << "pasta";
        QTest::newRow("banco inexistente") << "banco";
    }
    void falhaNaoDeixaArquivo()
    {
        QFETCH(QString, caso);
        QTemporaryDir raiz;
        shell::PedidoBackup p = pedidoEm(raiz.path());
        if (caso == QLatin1String("senha")) {
            p.conexao.user = QStringLiteral("morvek_sem_acesso");
            p.conexao.password = QStringLiteral("errada\"com'aspas\\");
        } else if (caso == QLatin1String("ferramenta")) {
            p.ferramenta = QStringLiteral("mariadb-dump-que-nao-existe");
        } else if (caso == QLatin1String("pasta")) {
            QFile arquivo(raiz.filePath(QStringLiteral("arquivo")));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            p.pastaDia = raiz.filePath(QStringLiteral("arquivo/01012025"));
        } else {
            p.conexao.database = QStringLiteral("morvek_nao_existe");
        }
        shell::Backup backup(p);
        QVERIFY(!backup.executa());
        QVERIFY(!backup.erro().isEmpty());
        QVERIFY(backup.arquivo().isEmpty());
        if (caso == QLatin1String("ferramenta"))
            QVERIFY2(backup.erro().contains(QStringLiteral("mariadb-client")), qPrintable(backup.erro()));
        if (caso == QLatin1String("senha"))
            QVERIFY2(backup.erro().contains(QStringLiteral("Access denied")), qPrintable(backup.erro()));
        QCOMPARE(dumps(p.pastaDia), QStringList());
    }

    // Photos and documents in any letter case, the folder typed with or without its separator.
    void fotos_data()
    {
        QTest::addColumn<bool>("comBarra");
        QTest::newRow("com barra") << true;
        QTest::newRow("sem barra") << false;
    }
    void fotos()
    {
        QFETCH(bool, comBarra);
        QTemporaryDir origem, raiz;
        for (const char* nome : {"A.JPG", "b.Pdf", "c.bmp", "leia.txt", "d.jpeg"}) {
            QFile f(origem.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        shell::PedidoBackup p = pedidoEm(raiz.path());
        p.pastaFotos = origem.path() + (comBarra ? QStringLiteral("/") : QString());
        shell::Backup backup(p);
        QVERIFY2(backup.executa(), qPrintable(backup.erro()));
        QCOMPARE(backup.fotosCopiadas(), 3);
        QCOMPARE(QDir(shell::pastaFotosDocumentos(p.pastaDia)).entryList(QDir::Files),
                 (QStringList{"A.JPG", "b.Pdf", "c.bmp"}));
        QVERIFY(backup.avisos().isEmpty());
    }

    // The window asks for the day's folder on the first backup of the day only; "Não" stops.
    void janelaPerguntaAPastaUmaVez()
    {
        QTemporaryDir raiz;
        shell::TfrmBackup w;
        w.raiz = raiz.path();
        w.show();
        dialogs->answers << false;
        w.Button2->click();
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Não existe o diretório deseja criar?"));
        QCOMPARE(dialogs->shown[1].text, QStringLiteral("Processo de cópia cancelada."));
        QVERIFY(!QDir(shell::pastaDoDia(raiz.path(), QDate::currentDate())).exists());

        for (int vez = 0; vez < 2; ++vez) {
            dialogs->clear();
            dialogs->answers << true;
            w.Button2->click();
            QTRY_VERIFY_WITH_TIMEOUT(!w.emAndamento(), 60000);
            QCOMPARE(dialogs->last().text, QStringLiteral("Processo concluído com sucesso!"));
            QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
            QCOMPARE(dialogs->shown.first().kind, vez == 0 ? QStringLiteral("question") : QStringLiteral("message"));
        }
        QVERIFY(QDir(shell::pastaFotosDocumentos(shell::pastaDoDia(raiz.path(), QDate::currentDate()))).exists());

        // a failing dump shows the tool's own words
        dialogs->clear();
        w.ferramenta = QStringLiteral("mariadb-dump-que-nao-existe");
        w.Button2->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.emAndamento(), 60000);
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        QVERIFY(dialogs->lastText().contains(QStringLiteral("mariadb-client")));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"

/*
 * Exercises the database backup and restore end to end. `initTestCase` makes one dump of the test
 * database and reuses it. Each test resets that database and drops every copy schema left by an
 * earlier test. Restores go into a separate database named `morvek_backup_copia` on the same
 * server. Helpers read and write gzip files through zlib and write small shell scripts that a test
 * passes as the tool path, so it controls what a dump or load does. Other helpers list schemas and
 * backup files so each test can check what was left on the server and on disk. Dialogs are
 * answered from queues filled before each click, so the window tests run unattended.
 */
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
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

using testsupport::ScriptedDialogs;

namespace {

// Connection name for the restored copy. It is kept apart from the main connection, so opening and
// closing it does not touch the connection the program and `db::scalar` use by default.
const QString kCopia = QStringLiteral("copia");
// Operator passed to `sales::faturaPedido` when the backup test bills orders.
const sales::Operador kCaixa{QStringLiteral("1"), QStringLiteral("CAIXA")};

// The test database's settings with only the database name changed. Restores therefore land beside
// the test database, on the same server and with the same credentials.
db::ConnectionSettings settingsCopia()
{
    db::ConnectionSettings s = db::Database::settings();
    s.database = QStringLiteral("morvek_backup_copia");
    return s;
}

// The copy, and whatever a restore into it made or kept (scratch, replaced tables).
void apagaCopia()
{
    // Underscores are escaped because `_` matches any single character in `LIKE`. The first
    // pattern also catches names that extend the copy's name, such as its `_anterior_` databases.
    for (const QVariantMap& r : db::rows(QStringLiteral("SELECT schema_name AS s FROM information_schema.schemata "
                                                        "WHERE schema_name LIKE 'morvek\\_backup\\_copia%' "
                                                        "OR schema_name LIKE 'morvek\\_backup\\_anterior%' "
                                                        "OR schema_name LIKE 'morvek\\_backup\\_restauracao%'")))
        db::exec(QStringLiteral("DROP DATABASE `%1`").arg(r.value(QStringLiteral("s")).toString()));
}

// Lists the schemas whose names begin with `prefixo`, sorted by name, so a test can compare them
// against an exact list.
QStringList bancos(const QString& prefixo)
{
    QStringList b;
    for (const QVariantMap& r : db::rows(QStringLiteral("SELECT schema_name AS s FROM information_schema.schemata "
                                                        "WHERE schema_name LIKE ? ORDER BY 1"),
                                         {db::likePrefix(prefixo)}))
        b << r.value(QStringLiteral("s")).toString();
    return b;
}

// Reads a gzip file fully decompressed, 64 KiB at a time. A file that cannot be opened gives an
// empty array. A read error (`gzread` returning -1) ends the loop with whatever was read so far.
QByteArray leGz(const QString& arquivo)
{
    gzFile in = gzopen(QFile::encodeName(arquivo).constData(), "rb");
    QByteArray tudo, buf(1 << 16, Qt::Uninitialized);
    int n = 0;
    while (in && (n = gzread(in, buf.data(), unsigned(buf.size()))) > 0)
        tudo += buf.left(n);
    if (in)
        gzclose(in);
    return tudo;
}

void gravaGz(const QString& arquivo, const QByteArray& dados)
{
    // `"wb1"` writes at the fastest compression level; the tests only need a valid gzip stream. A
    // failed `QVERIFY` here returns from this helper and marks the current test as failed.
    gzFile out = gzopen(QFile::encodeName(arquivo).constData(), "wb1");
    QVERIFY(out);
    QCOMPARE(gzwrite(out, dados.constData(), unsigned(dados.size())), int(dados.size()));
    gzclose(out);
}

// A small program standing in for a MariaDB tool.
QString script(const QTemporaryDir& dir, const QString& nome, const QByteArray& corpo)
{
    // The script is written in the temporary folder the caller owns, so it is deleted together
    // with that folder.
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    // Returns an empty path when the file cannot be created. The caller then passes an empty tool
    // name on to the code under test.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The shebang line makes the body run under `/bin/sh` when the file is executed.
    f.write("#!/bin/sh\n" + corpo);
    f.close();
    // Owner-only read, write and execute: enough for this process to run the script as a program.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return caminho;
}

QString leTexto(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Builds a request for the test database's own connection, with the day folder derived from `raiz`
// and today's date.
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
    // Also matches `*.partial`, so an empty list proves that no half-written file was left either.
    return QDir(pasta).entryList({QStringLiteral("*.sql.gz"), QStringLiteral("*.partial")}, QDir::Files);
}

// Runs a count on the restored copy through the `kCopia` connection.
int copiaConta(const QString& sql) { return db::scalar(sql, {}, kCopia).toInt(); }

} // namespace

// Holds the scripted dialogs of the running test and the base dump shared by the restore tests.
// The base dump is made once and only read afterwards.
class TestBackup : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    // Lives for the whole run, because `QTemporaryDir` deletes its folder on destruction and
    // `m_dump` points inside it.
    QTemporaryDir m_trabalho;
    QString m_dump; // a backup of the test database, made once

    // The restores below start from a copy holding the backup and a row made after it.
    void copiaComMarca()
    {
        // The copy's connection is closed before its schemas are dropped, and reopened only after
        // the restore, so it never refers to a database that is being dropped or replaced.
        db::Database::close(kCopia);
        apagaCopia();
        // Plain restore into a database with no tables, so neither replacing nor a confirmation is
        // needed.
        shell::restaura(settingsCopia(), m_dump, false, {});
        QString erro;
        QVERIFY2(db::Database::open(settingsCopia(), &erro, kCopia), qPrintable(erro));
        // A row the dump does not have. After a restore, a count of 0 means the tables were
        // replaced and a count of 1 means they were left as they were.
        db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('DEPOIS DO BACKUP')"), {}, kCopia);
        db::Database::close(kCopia);
    }
    int marcasNaCopia(const QString& banco = QStringLiteral("morvek_backup_copia"))
    {
        // Reads through the main connection with a schema-qualified table name, so it also works
        // on the `_anterior_` databases a restore keeps.
        return db::scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.cadperfil WHERE perfil='DEPOIS DO BACKUP'").arg(banco))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        // Test mode sends `QStandardPaths` locations to test-only folders for the whole run.
        QStandardPaths::setTestModeEnabled(true);
        testsupport::setUpDatabase(QStringLiteral("backup"));
        shell::PedidoBackup p = pedidoEm(m_trabalho.filePath(QStringLiteral("base")));
        shell::Backup b(p);
        // Dumps the database before any test changes it; `copiaComMarca` and every restore test
        // start from this file.
        QVERIFY2(b.executa(), qPrintable(b.erro()));
        m_dump = b.arquivo();
    }
    void cleanupTestCase()
    {
        db::Database::close(kCopia);
        apagaCopia();
        testsupport::tearDownDatabase();
    }
    void init()
    {
        // Order of each test's set-up: fresh data, a fresh set of dialog answers, no copies left
        // on the server, and no saved backup folder, so each window starts from its default
        // folder.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        db::Database::close(kCopia);
        apagaCopia();
        QSettings(QStringLiteral("morvek"), QStringLiteral("morvek")).remove(QStringLiteral("backup/pasta"));
    }

    // Orders are billed on the program's connection while the dump runs in its own process:
    // the copy restored elsewhere is one consistent moment of the shop.
    void backupEnquantoFaturaERestaura()
    {
        // Both resale products start with 100000 in stock. The stock check below subtracts from
        // that same number.
        const qlonglong cli = fixture::cliente(QStringLiteral("MARIA"));
        const int a = fixture::produto(QStringLiteral("S"), QStringLiteral("100000"));
        const int b = fixture::produto(QStringLiteral("S"), QStringLiteral("100000"));
        QList<qlonglong> pedidos;
        // 300 orders of three lines each, two of them for product `a`. Every billed order must
        // therefore show three movements and a title.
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
        // `inicia` starts the dump without waiting. The loop below bills one order per pass and
        // lets events run for up to 5 ms.
        backup.inicia();
        int faturados = 0;
        // The loop runs while the dump runs, and at least until 20 orders are billed, so some
        // billing happens even if the dump ends early. Once all 300 are billed it only processes
        // events.
        while (backup.rodando() || faturados < 20) {
            if (faturados < pedidos.size())
                QCOMPARE(sales::faturaPedido(pedidos[faturados++], kCaixa), sales::Faturamento::Faturado);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QVERIFY2(backup.ok(), qPrintable(backup.erro()));
        QVERIFY(backup.arquivo().endsWith(QLatin1String(".sql.gz")));
        // The day folder holds exactly one file, the finished dump; no `.partial` file is left.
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
        // An order not billed in the copy must have neither a title nor a movement. Billing caught
        // halfway would show up here.
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM pedido p WHERE p.dtfatura IS NULL AND "
                                           "(EXISTS (SELECT 1 FROM contasreceber r WHERE r.numped=p.numped) OR "
                                           "EXISTS (SELECT 1 FROM extratoitens e WHERE e.numped=p.numped))")),
                 0);
        // stock = start minus the goods of the billed orders
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM cadprod c WHERE c.revenda='S' AND c.qtestoque <> 100000 - "
                                           "(SELECT IFNULL(SUM(i.qt),0) FROM pedidoitens i JOIN pedido p ON p.numped=i.numped "
                                           "WHERE p.dtfatura IS NOT NULL AND i.codprod=c.codprod)")),
                 0);
        // All 60000 bulk rows reached the copy.
        QCOMPARE(copiaConta(QStringLiteral("SELECT COUNT(*) FROM extratoitens WHERE tipo='EN'")), 60000);
        db::Database::close(kCopia);

        // a database with tables is not overwritten without --replace and its confirmation
        QVERIFY_THROWS_EXCEPTION(db::Error, shell::restaura(settingsCopia(), backup.arquivo(), false, {}));
        // Replacing was asked for, but the confirmation answered no, so the restore throws and
        // leaves the copy as it is.
        QVERIFY_THROWS_EXCEPTION(db::Error, shell::restaura(settingsCopia(), backup.arquivo(), true, [] { return false; }));
        // With the confirmation answered yes, the same call completes without throwing.
        shell::restaura(settingsCopia(), backup.arquivo(), true, [] { return true; });
    }

    // A failing dump says why and leaves nothing that looks like a backup.
    void falhaNaoDeixaArquivo_data()
    {
        // Each row breaks one input of the request: credentials, tool path, folder or database
        // name.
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
        p.registro = raiz.filePath(QStringLiteral("backup.log"));
        if (caso == QLatin1String("senha")) {
            p.conexao.user = QStringLiteral("morvek_sem_acesso");
            // The password mixes a double quote, an apostrophe and a backslash; the failure
            // reported must still be the server's refusal of the login.
            p.conexao.password = QStringLiteral("errada\"com'aspas\\");
        } else if (caso == QLatin1String("ferramenta")) {
            p.ferramenta = QStringLiteral("mariadb-dump-que-nao-existe");
        } else if (caso == QLatin1String("pasta")) {
            // A plain file named `arquivo` sits where a folder is needed, so the day folder
            // beneath it cannot be created.
            QFile arquivo(raiz.filePath(QStringLiteral("arquivo")));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            p.pastaDia = raiz.filePath(QStringLiteral("arquivo/01012025"));
        } else {
            p.conexao.database = QStringLiteral("morvek_nao_existe");
        }
        shell::Backup backup(p);
        QVERIFY(!backup.executa());
        QVERIFY(!backup.erro().isEmpty());
        // On failure no path is reported, as well as no file being left in the day folder.
        QVERIFY(backup.arquivo().isEmpty());
        if (caso == QLatin1String("ferramenta"))
            QVERIFY2(backup.erro().contains(QStringLiteral("mariadb-client")), qPrintable(backup.erro()));
        if (caso == QLatin1String("senha")) {
            // Portuguese for the user, the tool's own words in the log
            QVERIFY2(backup.erro().contains(QStringLiteral("recusou o usuário ou a senha")), qPrintable(backup.erro()));
            QVERIFY2(!backup.erro().contains(QStringLiteral("Access denied")), qPrintable(backup.erro()));
            QVERIFY(leTexto(p.registro).contains(QStringLiteral("Access denied")));
        }
        // In the folder case the day folder does not exist, so the list is empty there too.
        QCOMPARE(dumps(p.pastaDia), QStringList());
    }

    // A restore that cannot finish leaves the database as it was, and says so: the backup
    // is loaded into a scratch database and checked before anything is replaced.
    void restauracaoQueFalhaNaoMexeNoBanco_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo"); // in the message, besides the state of the database
        QTest::newRow("linha estragada no meio") << "linha" << "linha";
        QTest::newRow("carga interrompida") << "interrompida" << "interrompida";
        QTest::newRow("estação sem o cliente mariadb") << "ferramenta" << "mariadb-client";
        QTest::newRow("outra estação conectada") << "estacao" << "em uso por outras estações";
        QTest::newRow("arquivo cortado") << "cortado" << "não é um backup completo";
    }
    void restauracaoQueFalhaNaoMexeNoBanco()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        copiaComMarca();
        QTemporaryDir dir;
        shell::PedidoRestauracao p;
        p.destino = settingsCopia();
        p.arquivo = m_dump;
        p.substituir = true;
        p.confirma = [] { return true; };
        p.registro = dir.filePath(QStringLiteral("backup.log"));
        // The program's own sessions, which the restore leaves out when it looks for other
        // workstations on the database. In the station case the second connection's id is taken
        // out of this list, so it counts as another workstation.
        p.sessoesProprias = db::Database::sessionIds();
        const QString outra = QStringLiteral("outra_estacao");
        if (caso == QLatin1String("linha")) {
            // a bad statement halfway, the completion line intact at the end
            QByteArray t = leGz(m_dump);
            // Looks for an `INSERT` that starts a line past the middle of the dump. Inserting just
            // after the newline keeps the bad statement on a line of its own.
            const qsizetype meio = t.indexOf("\nINSERT INTO", t.size() / 2);
            QVERIFY(meio > 0);
            t.insert(meio + 1, "ESTA LINHA ESTRAGOU O BACKUP;\n");
            p.arquivo = dir.filePath(QStringLiteral("estragado.sql.gz"));
            gravaGz(p.arquivo, t);
        } else if (caso == QLatin1String("cortado")) {
            const QByteArray t = leGz(m_dump);
            p.arquivo = dir.filePath(QStringLiteral("cortado.sql.gz"));
            // Keeps the first two thirds of the text, so the dump's ending is missing.
            gravaGz(p.arquivo, t.left(t.size() * 2 / 3));
        } else if (caso == QLatin1String("interrompida")) {
            // the load dies partway, as a workstation switched off or a killed process
            p.ferramenta = script(dir, QStringLiteral("mariadb"),
                                  "exec 3<&0\n{ head -c 6000 <&3; sleep 3; } | mariadb \"$@\" &\n"
                                  "sleep 1\nkill -9 $!\nkill -9 $$\n");
        } else if (caso == QLatin1String("ferramenta")) {
            p.ferramenta = QStringLiteral("mariadb-que-nao-existe");
        } else {
            QString erro;
            // A second connection to the copy, opened under another name.
            QVERIFY2(db::Database::open(settingsCopia(), &erro, outra), qPrintable(erro));
            p.sessoesProprias.removeAll(db::scalar(QStringLiteral("SELECT CONNECTION_ID()"), {}, outra).toLongLong());
        }
        QString mensagem;
        try {
            // Failure arrives as a `db::Error`. If the call does not throw, `mensagem` stays empty
            // and the checks below fail.
            shell::restaura(p);
        } catch (const db::Error& e) {
            mensagem = e.message();
        }
        db::Database::close(outra);
        QVERIFY2(mensagem.contains(motivo), qPrintable(mensagem));
        QVERIFY2(mensagem.contains(QStringLiteral("Nada foi alterado: o banco de dados \"morvek_backup_copia\" continua como estava")),
                 qPrintable(mensagem));
        // The user's message carries no raw server error text; for the bad line that text is
        // checked in the log instead.
        QVERIFY2(!mensagem.contains(QStringLiteral("ERROR")), qPrintable(mensagem));
        QCOMPARE(marcasNaCopia(), 1);
        // Only the copy itself carries the prefix: no scratch database and no kept `_anterior_`
        // database was left.
        QCOMPARE(bancos(QStringLiteral("morvek_backup_copia")), QStringList{QStringLiteral("morvek_backup_copia")});
        if (caso == QLatin1String("linha"))
            QVERIFY(leTexto(p.registro).contains(QStringLiteral("ERROR 1064")));
    }

    // A good restore replaces the tables in one move and keeps the old ones under a dated name.
    void restauracaoSubstituiEGuardaAsAntigas()
    {
        copiaComMarca();
        shell::PedidoRestauracao p;
        p.destino = settingsCopia();
        p.arquivo = m_dump;
        p.substituir = true;
        // A fixed moment makes the kept name predictable: 2026-03-04 05:06:07 gives the suffix
        // `_anterior_20260304_050607`.
        p.momento = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
        QList<qint64> progresso;
        // Records bytes read at each progress call; the second argument is not used here.
        p.progresso = [&](qint64 lidos, qint64) { progresso << lidos; };
        const QString anterior = shell::restaura(p);
        QCOMPARE(anterior, QStringLiteral("morvek_backup_copia_anterior_20260304_050607"));
        QCOMPARE(marcasNaCopia(), 0);
        QCOMPARE(marcasNaCopia(anterior), 1);
        QCOMPARE(bancos(QStringLiteral("morvek_backup_copia")),
                 (QStringList{QStringLiteral("morvek_backup_copia"), anterior}));
        QVERIFY(!progresso.isEmpty());
        // the restored database has every table of the program's schema, at its last step
        const QString faltam = QStringLiteral("SELECT GROUP_CONCAT(a.table_name) FROM information_schema.tables a "
                                              "WHERE a.table_schema=%1 AND NOT EXISTS (SELECT 1 FROM information_schema.tables b "
                                              "WHERE b.table_schema=%2 AND b.table_name=a.table_name)");
        // `faltam` is run both ways, listing test-database tables missing from the copy and then
        // copy tables missing from the test database. `GROUP_CONCAT` over no rows yields NULL,
        // which reads back as an empty `QString`.
        const QString copia = QStringLiteral("'morvek_backup_copia'"), aqui = QStringLiteral("DATABASE()");
        QCOMPARE(db::scalar(faltam.arg(aqui, copia)).toString(), QString());
        QCOMPARE(db::scalar(faltam.arg(copia, aqui)).toString(), QString());
        // the views were made again over the restored tables, and over the old ones where they went
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM morvek_backup_copia.fluxocaixa")).toInt(),
                 db::scalar(QStringLiteral("SELECT COUNT(*) FROM fluxocaixa")).toInt());
        // Querying the kept database's view must not fail, which `isValid` shows.
        QVERIFY(db::scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.fluxocaixa").arg(anterior)).isValid());
        // No view kept in the old database still points at the copy's name, so its views read the
        // old tables.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.views WHERE table_schema=? "
                                           "AND view_definition LIKE '%`morvek\\_backup\\_copia`%'"),
                            {anterior})
                     .toInt(),
                 0);
        // The restored schema is at the same latest step as the test database.
        QCOMPARE(db::scalar(QStringLiteral("SELECT MAX(versao) FROM morvek_backup_copia.schema_version")),
                 db::scalar(QStringLiteral("SELECT MAX(versao) FROM schema_version")));
    }

    // "Cancelar" stops a dump that hangs; nothing that looks like a backup is left behind.
    void cancelarParaODumpParado()
    {
        QTemporaryDir raiz, dir;
        shell::TfrmBackup w;
        w.raiz = raiz.path();
        w.registro = dir.filePath(QStringLiteral("backup.log"));
        // The script prints a dump header and then sleeps for 300 seconds, so the dump hangs with
        // a partial file.
        w.ferramenta = script(dir, QStringLiteral("mariadb-dump"), "echo '-- MariaDB dump'\nexec sleep 300\n");
        w.show();
        // Yes to the question about creating the day folder, which a fresh `raiz` triggers.
        dialogs->answers << true;
        QVERIFY(!w.btnCancelar->isEnabled());
        w.Button2->click();
        QVERIFY(w.emAndamento());
        QVERIFY(w.btnCancelar->isEnabled());
        const QString pastaDia = shell::pastaDoDia(raiz.path(), QDate::currentDate());
        // Waits up to 10 s until the partial file appears, proving the dump really started.
        QTRY_COMPARE_WITH_TIMEOUT(dumps(pastaDia).size(), 1, 10000); // the partial file
        // "Sair" and Esc still refuse: closing would leave the tool running
        w.btnSair->click();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        w.btnCancelar->click();
        // Cancelling must end the run within 10 s, well before the script's sleep would end.
        QTRY_VERIFY_WITH_TIMEOUT(!w.emAndamento(), 10000);
        QCOMPARE(dialogs->last().text, QStringLiteral("O backup foi cancelado; nenhum arquivo foi gravado."));
        QCOMPARE(dumps(pastaDia), QStringList());
        QVERIFY(!w.btnCancelar->isEnabled());
        w.btnSair->click();
        QVERIFY(!w.isVisible());
    }

    // The folder is the user's: a warning when it shares the database's disk.
    void pastaEscolhidaEAvisoDoMesmoDisco()
    {
        const QString dados = db::scalar(QStringLiteral("SELECT @@datadir")).toString();
        // `/dev/shm` is used to get a folder on a second filesystem. The test is skipped when the
        // folders do not fall on the expected devices.
        QTemporaryDir mesmoDisco, outroDisco(QStringLiteral("/dev/shm/morvek-backup-XXXXXX"));
        if (QStorageInfo(mesmoDisco.path()).device() != QStorageInfo(dados).device()
            || QStorageInfo(outroDisco.path()).device() == QStorageInfo(dados).device())
            QSKIP("the test server's disk and a second one are needed");
        shell::TfrmBackup w;
        w.show();
        const QList<std::pair<QString, bool>> casos{
            {mesmoDisco.path(), true}, {outroDisco.path(), false}, {mesmoDisco.filePath(QStringLiteral("nova/sub")), true}};
        for (const auto& [pasta, aviso] : casos) {
            dialogs->fileNames << pasta;
            w.btnPasta->click();
            // The chosen folder is stored in cleaned form, both in the window and in the settings
            // checked below.
            QCOMPARE(w.raiz, QDir::cleanPath(pasta));
            QCOMPARE(w.lblAviso->isVisibleTo(&w), aviso);
            QCOMPARE(QSettings(QStringLiteral("morvek"), QStringLiteral("morvek")).value(QStringLiteral("backup/pasta")).toString(),
                     QDir::cleanPath(pasta));
        }
        // the next window starts from the folder chosen
        shell::TfrmBackup outra;
        // A new window reads its starting folder from the `backup/pasta` setting.
        QCOMPARE(outra.raiz, QDir::cleanPath(casos.last().first));
        // a server on another machine: its disk is not this one's
        QVERIFY(shell::pastaDadosServidorLocal(QStringLiteral("192.0.2.10"), db::Database::kMain).isEmpty());
        QVERIFY(!shell::avisoMesmoDisco(mesmoDisco.path(), dados).isEmpty());
    }

    // Only the newest N backups stay; a day without backups left goes with its photos;
    // nothing that is not a backup of this database is touched.
    void guardaOsUltimos_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("ficam");
        // The folders are named by day (ddMMyyyy) and the files by moment (yyyyMMdd-HHmmss); the
        // two files of day 02 differ by hour.
        const QStringList todos{"01122026/morvek_backup_20261201-100000.sql.gz",
                                "02122026/morvek_backup_20261202-080000.sql.gz",
                                "02122026/morvek_backup_20261202-180000.sql.gz",
                                "03122026/morvek_backup_20261203-090000.sql.gz"};
        // A count of 0 keeps everything, as does a count larger than the four backups present.
        QTest::newRow("todos") << 0 << todos;
        QTest::newRow("dois") << 2 << QStringList{todos[2], todos[3]};
        QTest::newRow("um") << 1 << QStringList{todos[3]};
        QTest::newRow("mais que os que há") << 9 << todos;
    }
    void guardaOsUltimos()
    {
        QFETCH(int, n);
        QFETCH(QStringList, ficam);
        QTemporaryDir raiz;
        // Left alone by expectation: a non-backup file, a backup inside a folder not named by a
        // date, and a dump of another database in a date folder.
        const QStringList alheios{"01122026/leia-me.txt", "outra/morvek_backup_20200101-000000.sql.gz",
                                  "02122026/outrobanco_20201202-080000.sql.gz"};
        const QStringList nossos{"01122026/morvek_backup_20261201-100000.sql.gz", "01122026/FotosDocumentos/a.jpg",
                                 "02122026/morvek_backup_20261202-080000.sql.gz",
                                 "02122026/morvek_backup_20261202-180000.sql.gz", "02122026/FotosDocumentos/b.jpg",
                                 "03122026/morvek_backup_20261203-090000.sql.gz"};
        for (const QString& f : alheios + nossos) {
            QDir().mkpath(QFileInfo(raiz.filePath(f)).path());
            QFile arq(raiz.filePath(f));
            QVERIFY(arq.open(QIODevice::WriteOnly));
        }
        // Removes older backups of prefix `morvek_backup` under `raiz`, keeping the newest `n`.
        shell::guardaUltimos(raiz.path(), QStringLiteral("morvek_backup"), n);
        for (const QString& f : alheios)
            QVERIFY2(QFileInfo::exists(raiz.filePath(f)), qPrintable(f));
        for (const QString& f : nossos) {
            if (f.endsWith(QLatin1String(".sql.gz")))
                QVERIFY2(QFileInfo::exists(raiz.filePath(f)) == ficam.contains(f), qPrintable(f));
        }
        // the photos of 02 stay with the backup of 02 that stays
        QCOMPARE(QFileInfo::exists(raiz.filePath(QStringLiteral("02122026/FotosDocumentos/b.jpg"))),
                 ficam.contains(QStringLiteral("02122026/morvek_backup_20261202-180000.sql.gz")));
        QCOMPARE(QFileInfo::exists(raiz.filePath(QStringLiteral("01122026/FotosDocumentos/a.jpg"))),
                 ficam.contains(QStringLiteral("01122026/morvek_backup_20261201-100000.sql.gz")));
    }

    // "Restaurar" in the window: the same safe restore, over the database this desk works on.
    void janelaRestaura()
    {
        // A marker in the main database, made after `m_dump`, so a restore through the window
        // removes it.
        db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('DEPOIS DO BACKUP')"));
        QTemporaryDir dir;
        shell::TfrmBackup w;
        w.registro = dir.filePath(QStringLiteral("backup.log"));
        w.show();
        // a workstation without the client: nothing changes and the window says so
        w.ferramentaRestauracao = QStringLiteral("mariadb-que-nao-existe");
        dialogs->fileNames << m_dump;
        dialogs->answers << true;
        w.btnRestaurar->click();
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("Nada foi alterado")), qPrintable(dialogs->lastText()));
        QCOMPARE(marcasNaCopia(QStringLiteral("morvek_backup")), 1);

        // "Não" to the question changes nothing either
        w.ferramentaRestauracao = QStringLiteral("mariadb");
        dialogs->clear();
        dialogs->fileNames << m_dump;
        dialogs->answers << false;
        w.btnRestaurar->click();
        // Exactly two dialogs: the restore stops after the No.
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(marcasNaCopia(QStringLiteral("morvek_backup")), 1);

        dialogs->clear();
        dialogs->fileNames << m_dump;
        dialogs->answers << true;
        w.btnRestaurar->click();
        QCOMPARE(dialogs->last().icon, shell::Icon::Information);
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("morvek_backup_anterior_")), qPrintable(dialogs->lastText()));
        QCOMPARE(marcasNaCopia(QStringLiteral("morvek_backup")), 0);
        // One old database was kept, holding the marker row.
        const QStringList guardados = bancos(QStringLiteral("morvek_backup_anterior_"));
        QCOMPARE(guardados.size(), 1);
        QCOMPARE(marcasNaCopia(guardados.first()), 1);
        QVERIFY(w.btnSair->isEnabled());
        // Drops the kept database so it does not carry into later tests.
        db::exec(QStringLiteral("DROP DATABASE `%1`").arg(guardados.first()));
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
        // Five files; only `A.JPG`, `b.Pdf` and `c.bmp` are expected to be copied, while
        // `leia.txt` and `d.jpeg` stay behind.
        for (const char* nome : {"A.JPG", "b.Pdf", "c.bmp", "leia.txt", "d.jpeg"}) {
            QFile f(origem.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        shell::PedidoBackup p = pedidoEm(raiz.path());
        // The same folder with and without a trailing `/` must give the same result.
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
        // No to creating the day folder: the backup stops there and no folder is made.
        dialogs->answers << false;
        w.Button2->click();
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Não existe o diretório deseja criar?"));
        QCOMPARE(dialogs->shown[1].text, QStringLiteral("Processo de cópia cancelada."));
        QVERIFY(!QDir(shell::pastaDoDia(raiz.path(), QDate::currentDate())).exists());

        // the number of backups kept goes to the parameters, where the command line reads it too
        w.spnGuardar->setValue(30);
        // First pass: a question about the folder; second pass on the same day: the folder already
        // exists, so the first dialog is a plain message.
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
        // Stored in the first parameters row, where the command line also reads it.
        QCOMPARE(db::scalar(QStringLiteral("SELECT backupsguardados FROM cadparametos ORDER BY id LIMIT 1")).toInt(), 30);
        QCOMPARE(shell::TfrmBackup().spnGuardar->value(), 30);

        // a failing dump shows the tool's own words
        dialogs->clear();
        // A tool path that does not exist; the error dialog must mention the client package.
        w.ferramenta = QStringLiteral("mariadb-dump-que-nao-existe");
        w.Button2->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.emAndamento(), 60000);
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        QVERIFY(dialogs->lastText().contains(QStringLiteral("mariadb-client")));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"

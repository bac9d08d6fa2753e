/*
 * Takes the program from its startup paths to an open, up-to-date database connection. partida
 * loops, reading sys.txt and the settings until the default connection opens. When installation
 * checks are on, it sends the user through the configuration assistant between tries. It then
 * opens a separate "atualizacao" connection for long statements, applies upgrades, and runs the
 * pending schema steps, backing up first when a backup root is configured. Finally it cleans up
 * leftovers. Each failure is shown to the user, closes what was opened, and returns false.
 */
#include "partida.h"
#include "assistenteconfiguracao.h"
#include "backup.h"
#include "dialogs.h"
#include "instalacao.h"

#include "db/cleanup.h"
#include "db/database.h"
#include "db/error.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/upgrade.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>

namespace shell {

namespace {

// The backup folder the settings name on purpose; empty when none is set.
QString raizConfigurada(const db::ConnectionSettings& s)
{
    // Settings not loaded from a file have no backup root to read.
    if (s.sourceFile.isEmpty())
        return {};
    return QSettings(s.sourceFile, QSettings::IniFormat).value(QStringLiteral("backup/root")).toString().trimmed();
}

// A backup of the shop before this version changes its schema; false when the
// user chose not to go on without one.
bool backupAntesDaAtualizacao(const db::ConnectionSettings& s, QWidget* parent)
{
    // With no root configured, no backup is attempted and the upgrade goes on.
    const QString raiz = raizConfigurada(s);
    if (raiz.isEmpty())
        return true;
    PedidoBackup pedido;
    pedido.conexao = s.forBackup();
    // The dump goes to the host the open connection reports, not to the host named in the
    // settings.
    pedido.conexao.host = db::Database::currentHost();
    pedido.pastaDia = pastaDoDia(raiz, QDate::currentDate());
    try {
        // The photo folder from the parameters goes with the backup when it can be read.
        pedido.pastaFotos = db::scalar(QStringLiteral("SELECT fotos FROM cadparametos ORDER BY id LIMIT 1")).toString();
    } catch (const db::Error&) {
        // an old database without the parameters: the dump still goes
    }
    // A range of 0..0 makes a busy indicator, and the empty cancel text leaves the dialog without
    // a cancel button.
    QProgressDialog progresso(QStringLiteral("Backup antes da atualização do banco de dados..."), QString(), 0, 0, parent);
    progresso.setWindowTitle(QStringLiteral("Atualização do Morvek"));
    progresso.setWindowModality(Qt::ApplicationModal);
    progresso.setMinimumDuration(0);
    progresso.show();
    Backup backup(pedido);
    // A local event loop keeps the dialog painting while Backup works, and ends on its concluido
    // signal.
    QEventLoop loop;
    QObject::connect(&backup, &Backup::progresso, &progresso, [&](qint64 bytes) {
        progresso.setLabelText(QStringLiteral("Backup antes da atualização do banco de dados: %L1 MB")
                                   .arg(double(bytes) / (1024 * 1024), 0, 'f', 1));
    });
    QObject::connect(&backup, &Backup::concluido, &loop, &QEventLoop::quit);
    backup.inicia();
    // The loop only waits while the backup is still running after inicia, so a backup that ended
    // inside inicia does not leave it waiting.
    if (backup.rodando())
        loop.exec();
    progresso.close();
    if (backup.ok())
        return true;
    // A failed backup is not fatal by itself: the user decides, and a no makes atualizaEsquema
    // cancel the upgrade.
    return Dialogs::instance().question(parent,
                                        QStringLiteral("O backup antes da atualização do banco de dados falhou:\n\n%1\n\n"
                                                       "Atualizar mesmo assim, sem backup?")
                                            .arg(backup.erro()),
                                        QStringLiteral("Atenção!"), Icon::Warning, false);
}

// The schema steps this version brings, with a progress window when there are any.
void atualizaEsquema(const db::ConnectionSettings& s, QWidget* parent, const QString& conn)
{
    // A database without tables gets no pending list. It goes straight to upgradeSchema, with no
    // backup and no progress window.
    const QList<db::UpgradeStep> pendentes = db::hasTables(conn) ? db::pendingSteps(conn) : QList<db::UpgradeStep>{};
    if (pendentes.isEmpty()) {
        db::upgradeSchema(conn);
        return;
    }
    // The backup comes before any step runs, so a refusal leaves the schema untouched, as the
    // error message says.
    if (!backupAntesDaAtualizacao(s, parent))
        throw db::Error(QStringLiteral("Atualização do banco de dados cancelada; nada foi alterado."));
    // The range is the number of pending steps; for example, 3 steps give 0..3.
    QProgressDialog progresso(QStringLiteral("Atualizando o banco de dados..."), QString(), 0, int(pendentes.size()), parent);
    progresso.setWindowTitle(QStringLiteral("Atualização do Morvek"));
    progresso.setWindowModality(Qt::ApplicationModal);
    progresso.setMinimumDuration(0);
    progresso.show();
    int feitos = 0;
    // For each step, the label shows feitos+1 and the bar is set to feitos before the counter
    // grows. With 3 steps the labels read 1, 2 and 3 of 3 while the bar goes 0, 1, 2, and the line
    // below sets it to 3. processEvents keeps the window painting between steps.
    db::upgradeSchema(conn, [&](const db::UpgradeStep& passo) {
        progresso.setLabelText(QStringLiteral("Atualizando o banco de dados: alteração %1 de %2 (%3)")
                                   .arg(feitos + 1)
                                   .arg(pendentes.size())
                                   .arg(passo.name));
        progresso.setValue(feitos++);
        QApplication::processEvents();
    });
    progresso.setValue(int(pendentes.size()));
}

} // namespace

bool partida(const StartupPaths& paths, QWidget* parent)
{
    db::ConnectionSettings settings;
    // Each pass re-reads sys.txt and the settings, so whatever the assistant wrote is picked up on
    // the next try.
    for (;;) {
        QString problema;
        const std::optional<QString> host = leHostSysTxt(caminhoSysTxt(paths));
        if (host) {
            settings = db::ConnectionSettings::load(*host, arquivosConfiguracao(paths));
            settings.alternateHosts = leHostsAlternativosSysTxt(caminhoSysTxt(paths));
            // A settings file this user cannot read is reported with the adduser command for the
            // current user, instead of trying to connect.
            if (!settings.sourceFile.isEmpty() && !QFileInfo(settings.sourceFile).isReadable())
                problema = QStringLiteral("O arquivo %1 não pode ser lido por este usuário. Quem usa o Morvek precisa "
                                          "estar no grupo morvek: sudo adduser %2 morvek (e depois sair e entrar de "
                                          "novo na sessão).")
                               .arg(settings.sourceFile, qEnvironmentVariable("USER", QStringLiteral("USUARIO")));
            else if (db::Database::open(settings, &problema))
                break;
        } else {
            problema = kMsgFaltaConfiguracao;
        }
        // Without installation checks, the problem is only shown and startup ends.
        if (!paths.verificaInstalacao) {
            Dialogs::instance().message(parent, problema, QStringLiteral("Atenção!"), Icon::Error);
            return false;
        }
        // nothing usable configured, or the server it names does not answer
        AssistenteConfiguracao assistente(paths, problema, parent);
        // Cancelling the assistant ends startup; accepting it loops back for another try.
        if (assistente.exec() != QDialog::Accepted)
            return false;
    }
    // The permissions warning is advisory only; startup continues after it.
    if (paths.verificaInstalacao) {
        const QString aviso = avisoPermissaoConfiguracao(settings.sourceFile);
        if (!aviso.isEmpty())
            Dialogs::instance().message(parent, aviso, QStringLiteral("Atenção!"), Icon::Warning);
    }
    // An upgrade step may rebuild a big table for minutes before it answers: it runs
    // on a connection of its own without the read limit of the desk's connection.
    const QString atualizacao = QStringLiteral("atualizacao");
    QString erro;
    // If this connection fails, the default connection opened in the loop is closed as well.
    if (!db::Database::open(settings.forLongStatements(), &erro, atualizacao)) {
        Dialogs::instance().message(parent, erro, QStringLiteral("Atenção!"), Icon::Error);
        db::Database::close();
        return false;
    }
    // Upgrades, schema steps and cleanup all run on the upgrade connection, in this order. Any
    // db::Error closes both connections.
    try {
        db::applyUpgrades(atualizacao);
        atualizaEsquema(settings, parent, atualizacao);
        db::cleanUpLeftovers(atualizacao);
    } catch (const db::Error& e) {
        db::Database::close(atualizacao);
        Dialogs::instance().message(parent, e.message(), QStringLiteral("Atenção!"), Icon::Error);
        db::Database::close();
        return false;
    }
    // On success only the upgrade connection closes; the default connection stays open for the
    // program.
    db::Database::close(atualizacao);
    return true;
}

} // namespace shell

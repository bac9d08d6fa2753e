#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

// Where this workstation finds its files: beside the executable first, then
// the machine-wide folder (the Windows installs used C:\bkp).
struct StartupPaths {
    StartupPaths(QString exe = {}, QString fallback = QStringLiteral("/etc/morvek"), QString user = {},
                 bool verifica = false)
        : exeDir(std::move(exe)), fallbackDir(std::move(fallback)), userDir(std::move(user)), verificaInstalacao(verifica)
    {
    }

    QString exeDir;
    QString fallbackDir = QStringLiteral("/etc/morvek");
    // This user's own settings (~/.config/morvek), between the two; empty: none.
    QString userDir;
    // An installed program: the assistant when nothing usable is configured, the
    // warning about a password file others can read.
    bool verificaInstalacao = false;

    static StartupPaths forApplication();
};

inline const QString kMsgFaltaConfiguracao =
    QStringLiteral("Está faltando o arquivo de configuração do sistema procure o responsável pelo sistema");

// The sys.txt to use, or an empty string when neither exists.
QString caminhoSysTxt(const StartupPaths& paths);
// Its first line exactly as written (only the line ending is dropped).
std::optional<QString> leHostSysTxt(const QString& caminho);
// The further lines: other servers of the same database, tried in order when
// the first one does not answer.
QStringList leHostsAlternativosSysTxt(const QString& caminho);
// The settings files that may hold the connection settings, in order.
QStringList arquivosConfiguracao(const StartupPaths& paths);

QString versaoPrograma();

} // namespace shell

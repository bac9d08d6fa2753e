/*
 * Locates the workstation's configuration: the folders where sys.txt and morvek.ini may live, and
 * what sys.txt holds. forApplication fills the three folders for the running program,
 * caminhoSysTxt picks the first sys.txt that exists among them, and the two readers split that
 * file into its first host and the further hosts.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef MORVEK_VERSION
// Used when the build does not define the version.
#define MORVEK_VERSION "0.0.0.0"
#endif

namespace shell {

StartupPaths StartupPaths::forApplication()
{
    StartupPaths p;
    p.exeDir = QCoreApplication::applicationDirPath();
    // The environment variable, when set and not empty, replaces the machine-wide folder.
    const QString alt = qEnvironmentVariable("MORVEK_CONFIG_DIR");
    if (!alt.isEmpty())
        p.fallbackDir = alt;
    p.userDir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("morvek"));
    p.verificaInstalacao = true;
    return p;
}

// The order is the executable's folder, then the user's folder when set, then the machine-wide
// one; the first existing file wins.
QString caminhoSysTxt(const StartupPaths& paths)
{
    const QString beside = QDir(paths.exeDir).filePath(QStringLiteral("sys.txt"));
    if (QFileInfo::exists(beside))
        return beside;
    if (!paths.userDir.isEmpty()) {
        const QString own = QDir(paths.userDir).filePath(QStringLiteral("sys.txt"));
        if (QFileInfo::exists(own))
            return own;
    }
    const QString fixed = QDir(paths.fallbackDir).filePath(QStringLiteral("sys.txt"));
    if (QFileInfo::exists(fixed))
        return fixed;
    return {};
}

std::optional<QString> leHostSysTxt(const QString& caminho)
{
    QFile f(caminho);
    // An empty path or a file that will not open gives nullopt; an empty first line gives an empty
    // string instead.
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = f.readLine();
    // Dropping \n, then \r, handles both Unix and Windows line endings.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QStringList leHostsAlternativosSysTxt(const QString& caminho)
{
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    f.readLine();  // the first host
    QStringList hosts;
    while (!f.atEnd()) {
        const QString h = QString::fromUtf8(f.readLine()).trimmed();
        if (!h.isEmpty())
            hosts << h;
    }
    return hosts;
}

QStringList arquivosConfiguracao(const StartupPaths& paths)
{
    // Every candidate path is listed whether or not the file exists, in the same order
    // caminhoSysTxt searches.
    QStringList f{QDir(paths.exeDir).filePath(QStringLiteral("morvek.ini"))};
    if (!paths.userDir.isEmpty())
        f << QDir(paths.userDir).filePath(QStringLiteral("morvek.ini"));
    f << QDir(paths.fallbackDir).filePath(QStringLiteral("morvek.ini"));
    return f;
}

QString versaoPrograma()
{
    return QStringLiteral(MORVEK_VERSION);
}

} // namespace shell

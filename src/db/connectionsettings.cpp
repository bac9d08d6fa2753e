#include "connectionsettings.h"

#include <QFileInfo>
#include <QSettings>

namespace db {

ConnectionSettings ConnectionSettings::load(const QString& host, const QStringList& iniFiles)
{
    ConnectionSettings s;
    s.host = host;
    for (const QString& file : iniFiles) {
        if (!QFileInfo::exists(file))
            continue;
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("database"));
        s.database = ini.value(QStringLiteral("name"), s.database).toString();
        s.user = ini.value(QStringLiteral("user"), s.user).toString();
        s.password = ini.value(QStringLiteral("password"), s.password).toString();
        s.port = ini.value(QStringLiteral("port"), s.port).toInt();
        s.connectTimeout = ini.value(QStringLiteral("connect_timeout"), s.connectTimeout).toInt();
        s.compress = ini.value(QStringLiteral("compress"), s.compress).toBool();
        break;
    }
    return s;
}

QString ConnectionSettings::driverOptions() const
{
    // CLIENT_FOUND_ROWS: a guarded UPDATE must report the rows it matched, not only those it changed.
    QString opts = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS").arg(connectTimeout);
    if (compress)
        opts += QStringLiteral(";CLIENT_COMPRESS");
    return opts;
}

} // namespace db

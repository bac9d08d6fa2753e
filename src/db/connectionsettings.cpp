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
        s.readTimeout = ini.value(QStringLiteral("read_timeout"), s.readTimeout).toInt();
        s.writeTimeout = ini.value(QStringLiteral("write_timeout"), s.writeTimeout).toInt();
        s.idleTransactionTimeout = ini.value(QStringLiteral("idle_transaction_timeout"), s.idleTransactionTimeout).toInt();
        s.compress = ini.value(QStringLiteral("compress"), s.compress).toBool();
        break;
    }
    return s;
}

QString ConnectionSettings::driverOptions() const
{
    // CLIENT_FOUND_ROWS: a guarded UPDATE must report the rows it matched, not only those it changed.
    QString opts = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS").arg(connectTimeout);
    if (readTimeout > 0)
        opts += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1").arg(readTimeout);
    if (writeTimeout > 0)
        opts += QStringLiteral(";MYSQL_OPT_WRITE_TIMEOUT=%1").arg(writeTimeout);
    if (compress)
        opts += QStringLiteral(";CLIENT_COMPRESS");
    return opts;
}

ConnectionSettings ConnectionSettings::forLongStatements() const
{
    ConnectionSettings s = *this;
    s.readTimeout = 0;
    return s;
}

} // namespace db

#pragma once
#include <QString>
#include <QStringList>

namespace db {

// Everything but the host (which comes from sys.txt) is a setting read from
// morvek.ini. Defaults stand when a key is absent; the password has no default
// in the program: it lives in the settings file shipped beside the executable.
struct ConnectionSettings {
    QString host;
    // Further servers of the same database (a cluster's other nodes), tried in
    // order when the host does not answer.
    QStringList alternateHosts;
    QString database = QStringLiteral("dorima");
    QString user = QStringLiteral("root");
    QString password;
    int port = 3306;
    int connectTimeout = 30;
    bool compress = true;

    // Reads the [database] group of the first existing file among iniFiles.
    static ConnectionSettings load(const QString& host, const QStringList& iniFiles);
    // The connect options for the QMYSQL driver.
    QString driverOptions() const;
};

} // namespace db

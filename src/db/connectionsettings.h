#pragma once
#include <QString>
#include <QStringList>

namespace db {

// Everything but the host (which comes from sys.txt) is a setting read from
// morvek.ini. Defaults stand when a key is absent; the password has no default
// in the program: it lives in the settings file, readable only by the shop's users.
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
    // A link that goes silent (a dead switch, a cable pulled: no reset ever comes)
    // must end in the lost-link path instead of hanging the desk. Each wait for the
    // server's next bytes is bounded, not the statement: a big result that keeps
    // arriving is never cut. The longest ordinary statements (listings, billing of
    // a long order) answer in seconds; work that may think for minutes before its
    // first byte (upgrade steps, restore) runs on forLongStatements(). 0 = no limit.
    int readTimeout = 60;
    int writeTimeout = 60;
    // The server ends a session that stays idle this long inside a transaction
    // (error 4031 to it): a desk that vanished mid-billing frees its row locks in
    // seconds instead of blocking every desk that bills the same products. Our
    // transactions never wait for a person, so a healthy one is never idle this
    // long. 0 = the server's own setting.
    int idleTransactionTimeout = 15;
    bool compress = true;
    // TLS: the CA that signed the server's certificate (the chain is checked
    // against it) and, when the server asks for one, this workstation's own.
    QString sslCa;
    QString sslCert;
    QString sslKey;
    // A server on another computer is reached only over TLS unless this says otherwise.
    bool allowPlain = false;
    // The account the backup uses ([backup] user/password); empty: the one above.
    QString backupUser;
    QString backupPassword;
    // The settings file these came from (empty: none existed).
    QString sourceFile;

    // Reads the [database] and [backup] groups of the first existing file among iniFiles.
    static ConnectionSettings load(const QString& host, const QStringList& iniFiles);
    // The connect options for the QMYSQL driver.
    QString driverOptions() const;
    // The same account without the read limit, for statements that may legitimately
    // run for minutes before answering (schema upgrade steps, loading a backup).
    ConnectionSettings forLongStatements() const;
    bool usesTls() const { return !sslCa.isEmpty(); }
    // The settings the backup tools use: the backup account when one is set.
    ConnectionSettings forBackup() const;
};

// True for this computer itself (the socket, the loopback): no network in between.
bool isLocalHost(const QString& host);

// Why these settings must not be used to reach host, or empty when they may:
// a server on another computer over a plain link, unless allowed.
QString plainLinkRefusal(const ConnectionSettings& s, const QString& host);

} // namespace db

/*
 * Builds database connection settings from an ini file and turns them into the option string of
 * Qt's MySQL driver. load overrides only the keys that the [database] and [backup] groups contain;
 * the other fields keep their defaults. forLongStatements and forBackup return altered copies.
 * isLocalHost and plainLinkRefusal decide whether an unencrypted link is allowed: to the local
 * host, with a CA configured, or with allow_plain set.
 */
#include "connectionsettings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace db {

ConnectionSettings ConnectionSettings::load(const QString& host, const QStringList& iniFiles)
{
    ConnectionSettings s;
    s.host = host;
    // Files are tried in order, and the break below means only the first existing one is read;
    // later files are never merged in. When no file exists, host is the only field set.
    for (const QString& file : iniFiles) {
        if (!QFileInfo::exists(file))
            continue;
        QSettings ini(file, QSettings::IniFormat);
        s.sourceFile = file;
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
        // The TLS paths and allow_plain carry no earlier value: a key missing from the file reads
        // as empty or false.
        s.sslCa = ini.value(QStringLiteral("ssl_ca")).toString().trimmed();
        s.sslCert = ini.value(QStringLiteral("ssl_cert")).toString().trimmed();
        s.sslKey = ini.value(QStringLiteral("ssl_key")).toString().trimmed();
        s.allowPlain = ini.value(QStringLiteral("allow_plain"), false).toBool();
        ini.endGroup();
        ini.beginGroup(QStringLiteral("backup"));
        s.backupUser = ini.value(QStringLiteral("user")).toString();
        s.backupPassword = ini.value(QStringLiteral("password")).toString();
        break;
    }
    return s;
}

QString ConnectionSettings::driverOptions() const
{
    // CLIENT_FOUND_ROWS: a guarded UPDATE must report the rows it matched, not only those it changed.
    QString opts = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS").arg(connectTimeout);
    // A timeout of 0 or less adds no option at all.
    if (readTimeout > 0)
        opts += QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=%1").arg(readTimeout);
    if (writeTimeout > 0)
        opts += QStringLiteral(";MYSQL_OPT_WRITE_TIMEOUT=%1").arg(writeTimeout);
    if (compress)
        opts += QStringLiteral(";CLIENT_COMPRESS");
    // With a CA the client library checks the server's chain against it and
    // refuses a server without TLS. The options are split on ';', so a path
    // holding one cannot be passed: plainLinkRefusal tells why.
    if (usesTls()) {
        opts += QStringLiteral(";SSL_CA=") + sslCa;
        // A client certificate is sent only when both the certificate and its key are given.
        if (!sslCert.isEmpty() && !sslKey.isEmpty())
            opts += QStringLiteral(";SSL_CERT=%1;SSL_KEY=%2").arg(sslCert, sslKey);
    }
    return opts;
}

ConnectionSettings ConnectionSettings::forLongStatements() const
{
    ConnectionSettings s = *this;
    // Zero keeps MYSQL_OPT_READ_TIMEOUT out of driverOptions, so long statements are not cut off
    // by a read timeout.
    s.readTimeout = 0;
    return s;
}

ConnectionSettings ConnectionSettings::forBackup() const
{
    ConnectionSettings b = *this;
    // Without a backup user, the copy keeps the normal user and password.
    if (!backupUser.isEmpty()) {
        b.user = backupUser;
        b.password = backupPassword;
    }
    return b;
}

bool isLocalHost(const QString& host)
{
    static const QRegularExpression comPorta(QStringLiteral("^(.+):(\\d+)$"));
    const auto m = comPorta.match(host);
    // "host:port" as in sys.txt; a bare IPv6 address has more than one colon
    const QString h = (m.hasMatch() && host.count(QLatin1Char(':')) == 1) ? m.captured(1) : host;
    if (h.isEmpty() || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;  // the driver takes the socket
    static const QRegularExpression loopback(QStringLiteral("^(127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}|::1|\\[::1\\])$"));
    return loopback.match(h).hasMatch();
}

QString plainLinkRefusal(const ConnectionSettings& s, const QString& host)
{
    // This check comes before everything else, so a semicolon in a path is refused even for a
    // local host or with allow_plain set.
    for (const QString& f : {s.sslCa, s.sslCert, s.sslKey})
        if (f.contains(QLatin1Char(';')))
            return QStringLiteral("O caminho \"%1\" do morvek.ini não pode conter ponto e vírgula.").arg(f);
    if (s.usesTls() || s.allowPlain || isLocalHost(host))
        return {};
    return QStringLiteral("O servidor %1 fica em outro computador e o morvek.ini não indica o certificado da "
                          "autoridade (ssl_ca) para uma conexão criptografada: a senha e os dados da loja "
                          "passariam abertos pela rede.\n\nCopie o certificado do servidor e indique-o em ssl_ca, "
                          "ou rode o assistente de configuração (menu Utilitários).")
        .arg(host);
}

} // namespace db

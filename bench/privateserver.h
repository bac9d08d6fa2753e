#pragma once
#include <QString>

namespace bench {

// The benchmark's own MariaDB server, started and stopped with tools/dbserver.sh
// like the test command's one. Its data folder lives outside the source tree
// and keeps the generated shop between "generate" and "run".
class PrivateServer {
public:
    explicit PrivateServer(const QString& dir);
    ~PrivateServer();

    static QString defaultDir();
    // Starts the server (creating the folder on first use); throws db::Error.
    void start();
    void stop();
    int port() const { return m_port; }
    QString dir() const { return m_dir; }

private:
    QString m_dir;
    int m_port = 0;
    bool m_started = false;
};

} // namespace bench

#pragma once
#include <QByteArray>
#include <QString>
#include <QThread>

class QTcpServer;

namespace testsupport {

// A TCP relay between the program and the test server that can drop the link
// at a chosen statement. It reads the (uncompressed) client/server protocol
// only far enough to know which statement a command carries, prepared ones
// included. Runs in its own thread: the program's calls block while it relays.
class FaultProxy {
public:
    enum class Momento {
        Antes,             // the statement never reaches the server
        DepoisDaResposta,  // the server ran it and answered; the answer is lost
        // A link that goes silent, as when a switch dies: no reset reaches either
        // end, nothing more passes, each side only learns by its own timeouts.
        Silencio,            // the statement never reaches the server
        SilencioNaResposta,  // the server ran it; its answer never comes
    };

    FaultProxy(const QString& host, quint16 port);
    ~FaultProxy();

    quint16 porta() const { return m_porta; }

    // Drops the next link whose statement begins with trecho (case-insensitive).
    // One shot: disarms itself when it fires.
    void arma(const QString& trecho, Momento momento);
    void desarma();
    bool disparou() const;
    // While closed, new connections are refused (a server that went away).
    void fechaPorta(bool fechada);
    // A silent link is dropped after this long (so that a program without
    // timeouts fails instead of hanging the test for ever). Default 30 s.
    void silencioMaximo(int ms);

    struct Estado;

private:
    QThread m_thread;
    QObject* m_contexto = nullptr;  // lives in m_thread
    QTcpServer* m_server = nullptr;
    quint16 m_porta = 0;
    Estado* m_estado;
};

} // namespace testsupport

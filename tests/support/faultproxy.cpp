/*
 * Relays TCP links between the program under test and a database server, and cuts or silences one
 * link when a command starts with the armed text. The constructor starts a thread that listens on
 * a free local port. Each accepted client gets a Par, which opens its own link to the real server
 * and passes packets both ways. Par reads the client's packet headers to find each command's SQL,
 * and for prepared statements it reads the text from the prepare request and takes the id from the
 * server's reply. The test thread and the relay thread share only Estado, and always under its
 * mutex.
 */
#include "faultproxy.h"

#include <QHash>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace testsupport {

// State shared by the test thread (arma, desarma, fechaPorta, silencioMaximo) and every Par in the
// relay thread, so each field is read and written only while holding the mutex.
struct FaultProxy::Estado {
    mutable QMutex mutex;
    QString trecho;
    Momento momento = Momento::Antes;
    bool armado = false;
    bool disparou = false;
    bool fechada = false;
    // Milliseconds a silenced link stays open before it is cut.
    int silencioMaximo = 30000;
    QString host;
    quint16 port = 0;
};

namespace {

// Reads four bytes starting at index at as a little-endian value, for example bytes 01 02 00 00
// give 0x0201, which is 513.
quint32 le32(const QByteArray& b, int at)
{
    return quint8(b[at]) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}

// One relayed link.
class Par : public QObject {
public:
    // Takes ownership of the accepted client socket, so that deleting the Par deletes both of its
    // sockets.
    Par(QTcpSocket* cliente, FaultProxy::Estado* estado, QObject* parent)
        : QObject(parent), m_cliente(cliente), m_estado(estado)
    {
        m_cliente->setParent(this);
        m_servidor = new QTcpSocket(this);
        connect(m_cliente, &QTcpSocket::readyRead, this, [this] { doCliente(); });
        connect(m_servidor, &QTcpSocket::readyRead, this, [this] { doServidor(); });
        // Client bytes that arrived before the server link was up were left unread, so once the
        // link connects they are relayed.
        connect(m_servidor, &QTcpSocket::connected, this, [this] { doCliente(); });
        connect(m_cliente, &QTcpSocket::disconnected, this, [this] { fechou(m_cliente); });
        connect(m_servidor, &QTcpSocket::disconnected, this, [this] { fechou(m_servidor); });
        m_servidor->connectToHost(estado->host, estado->port);
    }

private:
    void derruba()
    {
        // Guard so that both sockets' disconnect signals and the silence timer can all call this,
        // but the sockets are aborted and the object is queued for deletion only once.
        if (m_caiu)
            return;
        m_caiu = true;
        m_cliente->abort();
        m_servidor->abort();
        deleteLater();
    }

    // A silent link tells neither end that the other went: each end's close stays its own.
    void fechou(QTcpSocket* lado)
    {
        // A normal link mirrors a close: when either side goes, both are cut.
        if (!m_silencio) {
            derruba();
            return;
        }
        // In silence, only the side that closed is aborted, and the Par is removed once both sides
        // are unconnected.
        lado->abort();
        if (m_cliente->state() == QAbstractSocket::UnconnectedState
            && m_servidor->state() == QAbstractSocket::UnconnectedState)
            derruba();
    }

    void silencia()
    {
        m_silencio = true;
        int maximo;
        {
            QMutexLocker lock(&m_estado->mutex);
            maximo = m_estado->silencioMaximo;
        }
        // The timer belongs to this object, so it cannot fire after the Par is deleted; it bounds
        // how long a program without timeouts waits on a dead link.
        QTimer::singleShot(maximo, this, [this] { derruba(); });
    }

    // Does this command fire the armed fault? Returns the moment when it does.
    std::optional<FaultProxy::Momento> confere(const QString& sql)
    {
        QMutexLocker lock(&m_estado->mutex);
        // Matches after trimming, case-insensitively, against the start of the statement.
        if (!m_estado->armado || !sql.trimmed().startsWith(m_estado->trecho, Qt::CaseInsensitive))
            return std::nullopt;
        // Clears armado while holding the lock, so the fault fires on one link only, even when
        // several links carry matching commands.
        m_estado->armado = false;
        m_estado->disparou = true;
        return m_estado->momento;
    }

    void doCliente()
    {
        // Returning here leaves the bytes in the client socket, where the connected handler picks
        // them up later.
        if (m_caiu || m_servidor->state() != QAbstractSocket::ConnectedState)
            return;
        if (m_silencio) {
            // Reads and discards the bytes so that nothing passes and the socket does not keep
            // signalling.
            m_cliente->readAll();
            return;
        }
        m_bufCliente += m_cliente->readAll();
        while (m_bufCliente.size() >= 4) {
            // The packet header is a 3-byte little-endian length followed by a sequence byte: for
            // example 05 00 00 00 gives tam 5, so the loop waits until it has 9 bytes.
            const int tam = quint8(m_bufCliente[0]) | quint8(m_bufCliente[1]) << 8 | quint8(m_bufCliente[2]) << 16;
            if (m_bufCliente.size() < 4 + tam)
                break;
            const QByteArray pacote = m_bufCliente.left(4 + tam);
            m_bufCliente.remove(0, 4 + tam);
            const int seq = quint8(pacote[3]);
            QString sql;
            // Only sequence 0 starts a command, and tam > 0 guarantees that the command byte at
            // index 4 exists; other packets are forwarded without being examined.
            if (seq == 0 && tam > 0) {
                const quint8 cmd = quint8(pacote[4]);
                if (cmd == 0x03)  // COM_QUERY
                    sql = QString::fromUtf8(pacote.mid(5));
                else if (cmd == 0x16) {  // COM_STMT_PREPARE: its id comes in the answer
                    m_preparando = QString::fromUtf8(pacote.mid(5));
                    m_esperaPreparo = true;
                    // The prepare reply is collected from an empty buffer.
                    m_bufServidor.clear();
                } else if (cmd == 0x17 && tam >= 5)  // COM_STMT_EXECUTE
                    sql = m_preparados.value(le32(pacote, 5));
                else if (cmd == 0x19 && tam >= 5)  // COM_STMT_CLOSE
                    m_preparados.remove(le32(pacote, 5));
            }
            if (!sql.isEmpty()) {
                if (const auto momento = confere(sql)) {
                    if (*momento == FaultProxy::Momento::Antes) {
                        derruba();
                        return;
                    }
                    if (*momento == FaultProxy::Momento::Silencio) {
                        silencia();
                        return;
                    }
                    // The other two moments let the command reach the server and act on the
                    // server's first reply.
                    if (*momento == FaultProxy::Momento::SilencioNaResposta)
                        m_silenciaNaResposta = true;
                    else
                        m_derrubaNaResposta = true;
                }
            }
            m_servidor->write(pacote);
        }
    }

    void doServidor()
    {
        if (m_caiu)
            return;
        // Bytes are read before the silence check, so that a silent link does not pile up unread
        // data.
        const QByteArray dados = m_servidor->readAll();
        if (m_silencio)
            return;
        if (m_silenciaNaResposta) {
            // the server has answered: the work is done there, the answer never arrives
            silencia();
            // The bytes just read are dropped with the answer.
            return;
        }
        if (m_derrubaNaResposta) {
            // the server has answered: the work is done there, the answer is lost
            derruba();
            return;
        }
        if (m_esperaPreparo) {
            m_bufServidor += dados;
            // The reply needs 9 bytes: a 4-byte header, a status byte (0x00 means OK) and a 4-byte
            // statement id. An error reply records no id.
            if (m_bufServidor.size() >= 9) {
                if (quint8(m_bufServidor[4]) == 0x00)
                    m_preparados.insert(le32(m_bufServidor, 5), m_preparando);
                m_esperaPreparo = false;
                m_bufServidor.clear();
            }
        }
        // Server bytes are forwarded unchanged, including the prepare reply itself.
        m_cliente->write(dados);
    }

    QTcpSocket* m_cliente;
    QTcpSocket* m_servidor;
    FaultProxy::Estado* m_estado;
    QByteArray m_bufCliente;
    QByteArray m_bufServidor;
    QHash<quint32, QString> m_preparados;
    QString m_preparando;
    bool m_esperaPreparo = false;
    bool m_derrubaNaResposta = false;
    bool m_silenciaNaResposta = false;
    bool m_silencio = false;
    bool m_caiu = false;
};

} // namespace

FaultProxy::FaultProxy(const QString& host, quint16 port) : m_estado(new Estado)
{
    m_estado->host = host;
    m_estado->port = port;
    m_contexto = new QObject;
    // The context object lives in the relay thread, and the server and every link are created
    // there through it.
    m_contexto->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_contexto, &QObject::deleteLater);
    m_thread.start();
    QSemaphore pronto;
    // Blocks on the semaphore until the server is listening, so porta() is valid as soon as the
    // constructor returns.
    QMetaObject::invokeMethod(m_contexto, [this, &pronto] {
        m_server = new QTcpServer;
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection()) {
                bool fechada;
                {
                    QMutexLocker lock(&m_estado->mutex);
                    fechada = m_estado->fechada;
                }
                // While the port is closed, a connection is accepted and then aborted at once, so
                // the client sees it drop.
                if (fechada) {
                    s->abort();
                    s->deleteLater();
                    continue;
                }
                // Par is parented to the server, so deleting the server deletes every link.
                new Par(s, m_estado, m_server);
            }
        });
        // Port 0 lets the system pick a free port.
        m_server->listen(QHostAddress::LocalHost, 0);
        m_porta = m_server->serverPort();
        pronto.release();
    });
    pronto.acquire();
}

FaultProxy::~FaultProxy()
{
    QSemaphore feito;
    QMetaObject::invokeMethod(m_contexto, [this, &feito] {
        // The server is deleted in the relay thread, where its sockets live, before the thread
        // stops.
        delete m_server;  // and every link with it
        feito.release();
    });
    feito.acquire();
    m_thread.quit();
    m_thread.wait();
    // Deleted only after wait(), when no Par can still touch the shared state.
    delete m_estado;
}

void FaultProxy::arma(const QString& trecho, Momento momento)
{
    QMutexLocker lock(&m_estado->mutex);
    m_estado->trecho = trecho;
    m_estado->momento = momento;
    m_estado->armado = true;
    // Arming again resets disparou, so the result reflects this arming only.
    m_estado->disparou = false;
}

void FaultProxy::desarma()
{
    QMutexLocker lock(&m_estado->mutex);
    m_estado->armado = false;
}

bool FaultProxy::disparou() const
{
    QMutexLocker lock(&m_estado->mutex);
    return m_estado->disparou;
}

void FaultProxy::silencioMaximo(int ms)
{
    QMutexLocker lock(&m_estado->mutex);
    m_estado->silencioMaximo = ms;
}

void FaultProxy::fechaPorta(bool fechada)
{
    QMutexLocker lock(&m_estado->mutex);
    m_estado->fechada = fechada;
}

} // namespace testsupport

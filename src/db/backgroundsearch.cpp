#include "backgroundsearch.h"
#include "sql.h"

#include <QSqlQuery>
#include <QThread>
#include <QTimer>

namespace db {

namespace {

thread_local QString tlsConnection;
thread_local std::function<bool()> tlsCancel;

std::atomic<int>& counter()
{
    static std::atomic<int> n{0};
    return n;
}

constexpr const char* kInterrupted = "1317";  // the statement was stopped by KILL QUERY

} // namespace

void setThreadConnection(const QString& name)
{
    tlsConnection = name;
}

QString threadConnection()
{
    return tlsConnection;
}

void setThreadCancelCheck(std::function<bool()> check)
{
    tlsCancel = std::move(check);
}

// Called by the statement layer before each statement.
void checkThreadCancelled()
{
    if (tlsCancel && tlsCancel())
        throw Cancelled();
}

// What the interface thread and the worker both read.
struct BackgroundSearch::Shared {
    std::atomic<quint64> latest{0};     // the newest request; older ones are stale
    std::atomic<quint64> running{0};    // the request the worker is running, 0 when idle
    std::atomic<qint64> connectionId{0};
    ConnectionSettings settings;
    QString name;
};

BackgroundSearch::BackgroundSearch(QObject* parent, int pauseMs)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->settings = Database::settings();
    m_shared->name = QStringLiteral("busca-%1").arg(++counter());
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(pauseMs);
    connect(m_timer, &QTimer::timeout, this, &BackgroundSearch::dispatch);
    m_thread = new QThread(this);
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

BackgroundSearch::~BackgroundSearch()
{
    cancel();
    // the connection belongs to the worker thread: close it there
    const QString name = m_shared->name;
    QMetaObject::invokeMethod(
        m_worker,
        [name] {
            setThreadConnection({});
            if (Database::isOpen(name) || QSqlDatabase::contains(name))
                Database::close(name);
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void BackgroundSearch::request(Work work)
{
    ++m_shared->latest;
    m_next = std::move(work);
    m_timer->start();
}

bool BackgroundSearch::pending() const
{
    return m_timer->isActive() || m_shared->running.load() != 0;
}

void BackgroundSearch::cancel()
{
    m_timer->stop();
    m_next = nullptr;
    ++m_shared->latest;
    killRunning();
}

void BackgroundSearch::killRunning()
{
    if (m_shared->running.load() == 0)
        return;
    const qint64 id = m_shared->connectionId.load();
    if (id <= 0)
        return;
    // the id is the server's own number, not typed text; a statement that
    // ended meanwhile leaves nothing to stop, and the failure says nothing
    QSqlQuery(Database::connection()).exec(QStringLiteral("KILL QUERY %1").arg(id));
}

void BackgroundSearch::dispatch()
{
    if (!m_next)
        return;
    const quint64 gen = m_shared->latest.load();
    Work work = std::move(m_next);
    m_next = nullptr;
    killRunning();  // an older search still running is stale now
    std::shared_ptr<Shared> shared = m_shared;
    QPointer<BackgroundSearch> self(this);
    QMetaObject::invokeMethod(m_worker, [shared, self, gen, work] {
        if (shared->latest.load() != gen)
            return;
        setThreadConnection(shared->name);
        if (!Database::isOpen(shared->name) || shared->connectionId.load() == 0) {
            QString error;
            shared->connectionId = 0;
            bool aberto = Database::isOpen(shared->name) || Database::open(shared->settings, &error, shared->name);
            if (aberto) {
                try {
                    // known before anything runs, so that a newer request can stop it
                    shared->connectionId = scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
                } catch (const Error& e) {
                    aberto = false;
                    error = e.message();
                }
            }
            if (!aberto) {
                if (self)
                    QMetaObject::invokeMethod(self.data(), [self, error] {
                        if (self)
                            emit self->failed(error);
                    });
                return;
            }
        }
        setThreadCancelCheck([shared, gen] { return shared->latest.load() != gen; });
        shared->running = gen;
        std::any result;
        QString failure;
        bool ok = false;
        for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
            try {
                result = work();
                ok = true;
            } catch (const Cancelled&) {
                break;
            } catch (const Error& e) {
                // a stop meant for an older search may still hit this one: run it again once
                if (e.nativeCode() == QLatin1String(kInterrupted) && shared->latest.load() == gen)
                    continue;
                failure = e.message();
                break;
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
                break;
            }
        }
        shared->running = 0;
        setThreadCancelCheck({});
        if (shared->latest.load() != gen || !self)
            return;
        QMetaObject::invokeMethod(self.data(), [self, shared, gen, ok, result, failure] {
            if (!self || shared->latest.load() != gen)
                return;
            if (ok)
                emit self->finished(result);
            else if (!failure.isEmpty())
                emit self->failed(failure);
        });
    });
}

} // namespace db

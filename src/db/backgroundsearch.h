#pragma once
#include "connectionsettings.h"

#include <QObject>
#include <QPointer>
#include <any>
#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QTimer;

namespace db {

// A search that follows typing without ever holding the keyboard: each request
// waits for a short pause in typing, then runs on a connection of its own in a
// worker thread; a newer request makes the older one stale and stops the
// statement it is running (KILL QUERY). Only the newest request's result is
// delivered, so the rows shown always belong to the text now in the box.
//
// The work runs in the worker thread: every db:: call it makes on the main
// connection goes to the worker's connection instead.
class BackgroundSearch : public QObject {
    Q_OBJECT
public:
    using Work = std::function<std::any()>;

    static constexpr int kPauseMs = 150;

    explicit BackgroundSearch(QObject* parent = nullptr, int pauseMs = kPauseMs);
    ~BackgroundSearch() override;

    // Runs work after the pause; a request made meanwhile replaces it.
    void request(Work work);
    // Drops the pending request and stops the one running, if any.
    void cancel();
    // A request is waiting for the pause or still running.
    bool pending() const;

signals:
    void finished(const std::any& result);
    // A database error of the newest request, in the server's words.
    void failed(const QString& message);

private:
    struct Shared;
    void dispatch();
    void killRunning();

    std::shared_ptr<Shared> m_shared;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    QTimer* m_timer = nullptr;
    Work m_next;
};

// The thread's stand-in for the main connection (empty: none).
void setThreadConnection(const QString& name);
QString threadConnection();

// Thrown by a statement started after its search went stale.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "search cancelled"; }
};
// A check run before each statement of this thread; true throws Cancelled.
void setThreadCancelCheck(std::function<bool()> check);

} // namespace db

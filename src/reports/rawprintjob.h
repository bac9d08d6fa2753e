#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace reports {

// Sends printer bytes untouched to a CUPS queue ("lp -o raw"), page by page under a
// progress window; an empty queue means the system's default. Failures are shown to
// the user; returns whether the queue took the job.
bool sendRaw(const QList<QByteArray>& pages, const QString& queue, QWidget* parent);

// The same bytes into a file (to copy to a printer port or send later).
bool writeRaw(const QList<QByteArray>& pages, const QString& path, QWidget* parent);

} // namespace reports

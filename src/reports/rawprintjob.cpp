/*
 * Hands raw printer bytes to the "lp" command, or writes them to a file. Both functions report
 * failures to the user with failure(). sendRaw() streams each page into lp's standard input under
 * a progress dialog, then waits for lp to exit and judges the job by its exit status.
 */
#include "rawprintjob.h"

#include "shell/dialogs.h"

#include <QFile>
#include <QProcess>
#include <QProgressDialog>

namespace reports {

namespace {
void failure(QWidget* parent, const QString& text)
{
    shell::Dialogs::instance().message(parent, text, QStringLiteral("Impressão"), shell::Icon::Error);
}
} // namespace

bool sendRaw(const QList<QByteArray>& pages, const QString& queue, QWidget* parent)
{
    QStringList args;
    // Without -d, lp uses the default queue.
    if (!queue.isEmpty())
        args << QStringLiteral("-d") << queue;
    // "raw" keeps the queue from filtering the printer commands.
    args << QStringLiteral("-o") << QStringLiteral("raw");

    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(10000)) {
        failure(parent, QStringLiteral("Não foi possível enviar à impressora: %1").arg(lp.errorString()));
        return false;
    }
    QProgressDialog progress(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0, int(pages.size()), parent);
    progress.setWindowTitle(QStringLiteral("Impressão"));
    progress.setMinimumDuration(500);
    for (int i = 0; i < pages.size(); ++i) {
        progress.setValue(i);
        progress.setLabelText(QStringLiteral("Imprimindo página %1 de %2").arg(i + 1).arg(pages.size()));
        if (progress.wasCanceled()) {
            // Killing lp before its input is closed stops the job from being queued.
            lp.kill();
            lp.waitForFinished(5000);
            return false;
        }
        lp.write(pages[i]);
        // Waiting after each page keeps the progress dialog in step with what lp has actually
        // taken.
        lp.waitForBytesWritten(30000);
    }
    // Closing stdin tells lp the job is complete, so it can exit.
    lp.closeWriteChannel();
    const bool finished = lp.waitForFinished(60000);
    progress.setValue(int(pages.size()));
    if (!finished || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        // lp's own error text is preferred; otherwise QProcess's description of the failure is
        // shown.
        const QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        failure(parent, QStringLiteral("A impressora \"%1\" não aceitou a impressão: %2")
                            .arg(queue, why.isEmpty() ? lp.errorString() : why));
        return false;
    }
    return true;
}

bool writeRaw(const QList<QByteArray>& pages, const QString& path, QWidget* parent)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failure(parent, QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    for (const QByteArray& page : pages)
        file.write(page);
    // A failed write is only seen here, through the file's error state, and is not shown to the
    // user.
    return file.error() == QFileDevice::NoError;
}

} // namespace reports

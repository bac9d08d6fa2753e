/*
 * Extends the shared page preview with three toolbar actions: saving the plain text, sending ESC/P
 * bytes to a named print queue, and saving those bytes to a file. The preview keeps its own copy
 * of the document for these actions, while matrixPages draws the graphic pages. The queue name
 * lives in one function-local static shared by every preview for the rest of the run.
 */
#include "matrixpreview.h"

#include "reports/escpencoder.h"
#include "reports/matrixpainter.h"
#include "reports/rawprintjob.h"
#include "shell/dialogs.h"

#include <QFile>
#include <QToolBar>

namespace reports {

namespace {
QString& defaultQueue()
{
    // Starts empty and is set by setDefaultQueue or by each send.
    static QString queue;
    return queue;
}
} // namespace

void MatrixPreview::setDefaultQueue(const QString& queue) { defaultQueue() = queue; }

MatrixPreview::MatrixPreview(const MatrixDocument& document, QWidget* parent)
    : PagePreview(document.setup.previewCaption, matrixPages(document), parent), m_document(document)
{
    toolBar()->addSeparator();
    toolBar()->addAction(QStringLiteral("Salvar Texto"), this, &MatrixPreview::saveText);
    toolBar()->addAction(QStringLiteral("Matricial"), this, &MatrixPreview::sendToMatrixPrinter);
    toolBar()->addAction(QStringLiteral("Salvar ESC/P"), this, &MatrixPreview::saveEscP);
}

bool MatrixPreview::saveText()
{
    const QString path = shell::Dialogs::instance().saveFileName(this, QStringLiteral("Salvar Texto"),
                                                                 windowTitle() + QStringLiteral(".txt"),
                                                                 QStringLiteral("Texto (*.txt)"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    // Text mode lets the platform's line endings replace each '\n'.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        shell::Dialogs::instance().message(this, QStringLiteral("Não foi possível gravar \"%1\".").arg(path),
                                           QStringLiteral("Salvar Texto"), shell::Icon::Error);
        return false;
    }
    file.write(m_document.plainText().toUtf8());
    return true;
}

bool MatrixPreview::sendToMatrixPrinter()
{
    const auto queue = shell::Dialogs::instance().input(this, QStringLiteral("Impressora Matricial"),
                                                        QStringLiteral("Fila de impressão:"), defaultQueue());
    if (!queue)
        return false;
    // Stored before sending, so the trimmed name is offered next time even when the send fails.
    defaultQueue() = queue->trimmed();
    return sendRaw(EscPEncoder::pages(m_document), defaultQueue(), this);
}

bool MatrixPreview::saveEscP()
{
    const QString path = shell::Dialogs::instance().saveFileName(this, QStringLiteral("Salvar ESC/P"),
                                                                 windowTitle() + QStringLiteral(".prn"),
                                                                 QStringLiteral("Impressora (*.prn)"));
    // An empty path returns false without writing.
    return !path.isEmpty() && writeRaw(EscPEncoder::pages(m_document), path, this);
}

} // namespace reports

/*
 * Shows a PageSource in a dialog that can page through it, zoom, print and save it as PDF. The
 * dialog keeps the current page, starting at 0, and the zoom percentage. Every change goes through
 * refresh(), which updates the page label and zoom box and resizes the inner PageView. PageView
 * reads that state back from the dialog each time it paints, and draws through paintPageInto().
 */
#include "pagepreview.h"

#include "shell/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

// A widget sized to the zoomed paper plus a one-pixel border, placed inside the scroll area.
class PageView : public QWidget {
public:
    explicit PageView(PagePreview* preview) : QWidget(nullptr), m_preview(preview) {}

    void resizeToZoom()
    {
        // Turns page units into screen pixels. At 100% on a 96 dpi screen, this gives 96 / 720 ≈
        // 0.133 pixels per unit, so a 210 mm wide page (about 5953 units) is about 794 pixels
        // wide.
        const double pixelsPerUnit = m_preview->zoom() / 100.0 * logicalDpiX() / kUnitsPerInch;
        // The extra 2 pixels hold the dark border on each side.
        setFixedSize((m_preview->source().size * pixelsPerUnit).toSize() + QSize(2, 2));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The paper is inset by one pixel, so the dark fill left around it acts as the page
        // border.
        const QRectF paper(1, 1, width() - 2, height() - 2);
        painter.fillRect(rect(), Qt::darkGray);
        painter.fillRect(paper, Qt::white);
        paintPageInto(painter, paper, m_preview->source(), m_preview->currentPage());
    }

private:
    PagePreview* m_preview;
};

PagePreview::PagePreview(const QString& caption, PageSource source, QWidget* parent)
    : QDialog(parent), m_source(std::move(source))
{
    setWindowTitle(caption);
    // The dialog deletes itself when it is closed, so callers must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->addAction(QStringLiteral("Imprimir"), this, &PagePreview::printPages);
    m_toolBar->addAction(QStringLiteral("Salvar PDF"), this, &PagePreview::savePdf);
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("|<"), this, [this] { showPage(0); });
    m_toolBar->addAction(QStringLiteral("<"), this, [this] { showPage(m_page - 1); });
    m_pageLabel = new QLabel(this);
    m_toolBar->addWidget(m_pageLabel);
    m_toolBar->addAction(QStringLiteral(">"), this, [this] { showPage(m_page + 1); });
    m_toolBar->addAction(QStringLiteral(">|"), this, [this] { showPage(m_source.count - 1); });
    m_toolBar->addSeparator();
    m_zoomBox = new QComboBox(this);
    for (int z : {25, 50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z);
    m_toolBar->addWidget(m_zoomBox);
    // activated fires only on user choice, not on setCurrentIndex(), so the index refresh() sets
    // does not loop back into setZoom().
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toInt()); });
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("Fechar"), this, &QDialog::close);

    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll);
    refresh();
}

void PagePreview::setZoom(int percent)
{
    // Zoom is limited to 10–800 %, which also covers values set in code that are not in the box.
    m_zoom = qBound(10, percent, 800);
    refresh();
}

void PagePreview::showPage(int page)
{
    // With an empty source the upper bound is still 0, so qBound gets a valid range.
    m_page = qBound(0, page, qMax(0, m_source.count - 1));
    refresh();
}

void PagePreview::refresh()
{
    // An empty source shows "0 of 0" instead of "1 of 0".
    m_pageLabel->setText(QStringLiteral(" Página %1 de %2 ").arg(m_source.count ? m_page + 1 : 0).arg(m_source.count));
    // A zoom that is not among the listed values leaves the box at its previous choice.
    const int at = m_zoomBox->findData(m_zoom);
    if (at >= 0)
        m_zoomBox->setCurrentIndex(at);
    m_view->resizeToZoom();
}

void PagePreview::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // Presets the range to all pages. The dialog's range option lets the user narrow it, and
    // reports::printPages() honours it.
    printer.setFromTo(1, m_source.count);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    reports::printPages(m_source, printer, this);
}

bool PagePreview::savePdf()
{
    const QString path = shell::Dialogs::instance().saveFileName(this, QStringLiteral("Salvar PDF"),
                                                                 windowTitle() + QStringLiteral(".pdf"),
                                                                 QStringLiteral("PDF (*.pdf)"));
    // An empty path means the user cancelled the save dialog.
    if (path.isEmpty())
        return false;
    if (!writePdf(m_source, path, windowTitle())) {
        shell::Dialogs::instance().message(this, QStringLiteral("Não foi possível gravar \"%1\".").arg(path),
                                           QStringLiteral("Salvar PDF"), shell::Icon::Error);
        return false;
    }
    return true;
}

} // namespace reports

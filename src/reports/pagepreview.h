#pragma once
#include "reports/pagerender.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace reports {

class PageView;

// Preview window shared by both engines: page navigation, zoom (starts at 100%),
// print through the system's printer dialog and save as PDF. Engines add their own
// buttons to toolBar().
class PagePreview : public QDialog {
    Q_OBJECT
public:
    PagePreview(const QString& caption, PageSource source, QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    int currentPage() const { return m_page; } // from 0
    void showPage(int page);
    int pageCount() const { return m_source.count; }
    const PageSource& source() const { return m_source; }
    QToolBar* toolBar() const { return m_toolBar; }

public slots:
    void printPages();
    bool savePdf();

private:
    void refresh();

    PageSource m_source;
    int m_zoom = 100;
    int m_page = 0;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
};

} // namespace reports

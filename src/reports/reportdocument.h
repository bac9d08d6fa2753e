#pragma once
#include "reports/pagerender.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace reports {

// A font as the layouts name it; families missing on Linux get a metric-compatible substitute.
struct FontSpec {
    QString family = QStringLiteral("MS Sans Serif");
    double points = 10;
    bool bold = false;
    bool italic = false;
};

QString substituteFamily(const QString& family); // "Arial" -> "Liberation Sans", ...
QFont toQFont(const FontSpec& fonte);              // pixel size in page units (1/720 inch)

// One thing drawn on a laid-out page; positions in millimetres from the paper's corner.
struct PlacedElement {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    QRectF rect;        // text and box; a line goes from rect's top-left to bottom-right
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    double thickness = 0.3; // mm, lines and boxes
};

struct PlacedBand {
    QString name;
    int page = 1;     // from 1
    double top = 0;   // mm
    double height = 0;
    int row = -1;     // the row a detail band printed, from 0
};

// A banded report after layout: what tests read and every output draws.
class ReportDocument {
public:
    QString title;
    QSizeF paper; // mm
    QList<QList<PlacedElement>> pages;
    QList<PlacedBand> bands; // in printing order

    int pageCount() const { return int(pages.size()); }
    QStringList texts(int page) const;                     // from 1, in printing order
    QList<PlacedBand> bandsOn(int page) const;
    QList<PlacedBand> bandsNamed(const QString& name) const;
    const PlacedElement* findText(int page, const QString& text) const;
    PageSource pageSource() const;
};

} // namespace reports

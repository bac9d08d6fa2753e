/*
 * Holds a laid-out banded report as pages of text, line and box elements placed in millimetres,
 * plus the bands placed along the way. The query methods take 1-based page numbers and return
 * nothing for pages out of range. pageSource() adapts the pages for the renderers in pagerender:
 * it converts millimetres to page units and maps font families through substituteFamily() and
 * toQFont().
 */
#include "reportdocument.h"

#include <QHash>
#include <QPainter>

namespace reports {

QString substituteFamily(const QString& family)
{
    // Keys are lower-case, to match the normalised lookup below.
    static const QHash<QString, QString> substitutes = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // The lookup ignores case and surrounding spaces. A family without a substitute is returned as
    // given, untrimmed.
    return substitutes.value(family.trimmed().toLower(), family);
}

QFont toQFont(const FontSpec& fonte)
{
    QFont f(substituteFamily(fonte.family));
    f.setStyleHint(QFont::SansSerif);
    // A font's pixel size is in page units, 720 per inch, so 10 pt becomes 100 and 7.5 pt becomes
    // 75. It is never less than 1.
    f.setPixelSize(qMax(1, qRound(fonte.points * kUnitsPerInch / 72.0)));
    f.setBold(fonte.bold);
    f.setItalic(fonte.italic);
    // Without hinting, glyphs keep the same proportions on screen, PDF and printer.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList ReportDocument::texts(int page) const
{
    QStringList out;
    // Page numbers run from 1, so page 0 or past the end gives an empty list.
    if (page >= 1 && page <= pageCount())
        for (const PlacedElement& e : pages[page - 1])
            if (e.kind == PlacedElement::Kind::Text)
                out << e.text;
    return out;
}

QList<PlacedBand> ReportDocument::bandsOn(int page) const
{
    QList<PlacedBand> out;
    for (const PlacedBand& b : bands)
        if (b.page == page)
            out << b;
    return out;
}

QList<PlacedBand> ReportDocument::bandsNamed(const QString& name) const
{
    QList<PlacedBand> out;
    for (const PlacedBand& b : bands)
        if (b.name == name)
            out << b;
    return out;
}

// The pointer points into `pages` and is valid only while that list is not changed.
const PlacedElement* ReportDocument::findText(int page, const QString& text) const
{
    if (page < 1 || page > pageCount())
        return nullptr;
    for (const PlacedElement& e : pages[page - 1])
        if (e.kind == PlacedElement::Kind::Text && e.text == text)
            return &e;
    return nullptr;
}

PageSource ReportDocument::pageSource() const
{
    PageSource source;
    source.count = pageCount();
    source.size = QSizeF(mm(paper.width()), mm(paper.height()));
    // The paint function captures its own copy of the pages, so it can still draw after this
    // document changes or is destroyed.
    const QList<QList<PlacedElement>> content = pages;
    source.paint = [content](QPainter& painter, int page) {
        // Pages outside the captured range draw nothing.
        if (page < 0 || page >= content.size())
            return;
        auto toUnits = [](const QRectF& r) { return QRectF(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height())); };
        for (const PlacedElement& e : content[page]) {
            switch (e.kind) {
            case PlacedElement::Kind::Text: {
                painter.setPen(Qt::black);
                painter.setFont(toQFont(e.font));
                // Text is always top-aligned, whatever horizontal alignment the element asks for.
                int flags = int(e.align) | Qt::AlignTop;
                if (e.wrap)
                    flags |= Qt::TextWordWrap;
                painter.drawText(toUnits(e.rect), flags, e.text);
                break;
            }
            case PlacedElement::Kind::Line:
                // The pen width is the thickness converted from millimetres to units.
                painter.setPen(QPen(Qt::black, mm(e.thickness)));
                // A line runs along the rectangle's diagonal, so a zero height gives a horizontal
                // line.
                painter.drawLine(toUnits(e.rect).topLeft(), toUnits(e.rect).bottomRight());
                break;
            case PlacedElement::Kind::Box:
                painter.setPen(QPen(Qt::black, mm(e.thickness)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(toUnits(e.rect));
                break;
            }
        }
    };
    return source;
}

} // namespace reports

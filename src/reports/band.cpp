/*
 * Builds report bands as lists of positioned elements in millimetres, and column layouts that
 * share a width by weight. Each builder call appends an Element and returns the band, so calls
 * chain. Row-dependent texts are RowText functions, evaluated only when a row is laid out.
 * Parameters and page texts keep their name or pattern until layout fills them.
 */
#include "band.h"

#include "reports/formatacao.h"

#include <QDate>
#include <QDateTime>

namespace reports {

ColumnLayout::ColumnLayout(double width, const QList<double>& weights, const QList<Qt::Alignment>& aligns)
    : m_align(aligns)
{
    // Each span is width times weight over the weight total. For width 180 and weights {1, 2, 3},
    // the total is 6, the spans are 30, 60 and 90, and the x positions are 0, 30 and 90. A zero
    // total gives every column a zero span.
    double total = 0;
    for (double w : weights)
        total += w;
    double x = 0;
    for (double w : weights) {
        const double span = total > 0 ? width * w / total : 0;
        m_x << x;
        m_width << span;
        x += span;
    }
}

Band::Band(const QString& name, Repeat repeat) : m_name(name), m_repeat(repeat) {}

Band& Band::text(double x, double y, double width, const QString& text, const FontSpec& font, Qt::Alignment align)
{
    Element e;
    // The height stays 0 because the layout measures text height from the font and the resolved
    // text.
    e.rect = QRectF(x, y, width, 0);
    e.text = text;
    e.font = font;
    e.align = align;
    m_elements << e;
    return *this;
}

Band& Band::field(double x, double y, double width, const QString& column, const FontSpec& font, Qt::Alignment align)
{
    return field(x, y, width, Band::column(column), font, align);
}

Band& Band::field(double x, double y, double width, RowText value, const FontSpec& font, Qt::Alignment align)
{
    // Adds an ordinary text element with empty text, then attaches the value function that
    // replaces it at layout time.
    text(x, y, width, {}, font, align);
    m_elements.last().value = std::move(value);
    return *this;
}

Band& Band::wrappedField(double x, double y, double width, RowText value, const FontSpec& font)
{
    field(x, y, width, std::move(value), font);
    m_elements.last().wrap = true;
    return *this;
}

Band& Band::parameter(double x, double y, double width, const QString& name, const FontSpec& font,
                      Qt::Alignment align)
{
    text(x, y, width, {}, font, align);
    m_elements.last().parameter = name;
    return *this;
}

Band& Band::pageText(double x, double y, double width, const FontSpec& font, Qt::Alignment align,
                     const QString& pattern)
{
    text(x, y, width, pattern, font, align);
    // The pattern keeps its %1 and %2 until the layout knows the page number and the page count.
    m_elements.last().pageText = true;
    return *this;
}

Band& Band::rule(double y, double x1, double x2, double thickness)
{
    Element e;
    e.kind = PlacedElement::Kind::Line;
    // Both points share y, so the rect has zero height. An x2 of -1 gives a negative right edge,
    // which layout reads as the right margin.
    e.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    e.thickness = thickness;
    m_elements << e;
    return *this;
}

Band& Band::box(const QRectF& rect, double thickness)
{
    Element e;
    e.kind = PlacedElement::Kind::Box;
    e.rect = rect;
    e.thickness = thickness;
    m_elements << e;
    return *this;
}

Band& Band::boxedField(const QRectF& rect, const QString& caption, RowText value, const FontSpec& font)
{
    FontSpec small = font;
    // The caption is two points smaller but never below 6: a font of 10 gives 8, and a font of 7
    // gives 6.
    small.points = qMax(6.0, font.points - 2);
    small.bold = false;
    box(rect);
    text(rect.x() + 1, rect.y() + 0.5, rect.width() - 2, caption, small);
    // The value sits one caption line lower, at points × 0.3528 mm per point × 1.3 line spacing.
    // An 8-point caption puts it about 3.7 mm below the caption.
    return field(rect.x() + 1, rect.y() + 0.5 + small.points * 0.3528 * 1.3, rect.width() - 2, std::move(value), font);
}

Band& Band::headings(const ColumnLayout& columns, double y, const QStringList& titles, const FontSpec& font)
{
    // Stops at the shorter of the two lists, so extra titles or columns are ignored.
    for (int i = 0; i < columns.count() && i < titles.size(); ++i)
        text(columns.x(i), y, columns.width(i), titles[i], font, columns.align(i));
    return *this;
}

Band& Band::fields(const ColumnLayout& columns, double y, const QList<RowText>& values, const FontSpec& font)
{
    for (int i = 0; i < columns.count() && i < values.size(); ++i)
        field(columns.x(i), y, columns.width(i), values[i], font, columns.align(i));
    return *this;
}

RowText Band::column(const QString& name)
{
    return [name](const Row& row) {
        const QVariant v = row.value(name);
        // Dates and date-times print as dataBR; anything else, including a missing column (an
        // invalid QVariant), goes through toString.
        if (v.typeId() == QMetaType::QDate)
            return dataBR(v.toDate());
        if (v.typeId() == QMetaType::QDateTime)
            return dataBR(v.toDateTime().date());
        return v.toString();
    };
}

RowText Band::masked(const QString& name, const QString& mask)
{
    // The value passes through Decimal::fromVariant before the mask is applied.
    return [name, mask](const Row& row) { return formatMask(mask, Decimal::fromVariant(row.value(name))); };
}

RowText Band::date(const QString& name)
{
    return [name](const Row& row) {
        const QVariant v = row.value(name);
        // A text value is parsed as an ISO date, and other values go through toDate before dataBR.
        return dataBR(v.typeId() == QMetaType::QString ? QDate::fromString(v.toString(), Qt::ISODate) : v.toDate());
    };
}

} // namespace reports

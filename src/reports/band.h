#pragma once
#include "reports/reportdocument.h"

#include <QList>
#include <QVariantMap>
#include <functional>

namespace reports {

using Row = QVariantMap; // column name -> value, as the window's query returned it
using RowText = std::function<QString(const Row&)>;

enum class Repeat { FirstPage, EveryPage };

// Columns spread across a width in proportion to their weights, each with its alignment.
class ColumnLayout {
public:
    ColumnLayout(double width, const QList<double>& weights, const QList<Qt::Alignment>& aligns = {});
    int count() const { return int(m_x.size()); }
    double x(int i) const { return m_x[i]; }
    double width(int i) const { return m_width[i]; }
    Qt::Alignment align(int i) const { return m_align.value(i, Qt::AlignLeft); }
    // Keeps mm empty at the left of column i (room after a right-aligned neighbour).
    void indent(int i, double mm)
    {
        m_x[i] += mm;
        m_width[i] -= mm;
    }

private:
    QList<double> m_x, m_width;
    QList<Qt::Alignment> m_align;
};

// A strip of the page: fixed texts, row values, page text, rules and boxes, positioned in
// millimetres from the band's top-left corner (the left margin).
class Band {
public:
    struct Element {
        PlacedElement::Kind kind = PlacedElement::Kind::Text;
        QRectF rect;
        QString text;    // fixed text, or the page text pattern ("Página %1 de %2")
        RowText value;   // row value, when set
        QString parameter;
        bool pageText = false;
        FontSpec font;
        Qt::Alignment align = Qt::AlignLeft;
        bool wrap = false; // grows the band downwards to fit the text
        double thickness = 0.3;
    };

    explicit Band(const QString& name = {}, Repeat repeat = Repeat::FirstPage);

    Band& text(double x, double y, double width, const QString& text, const FontSpec& font = {},
               Qt::Alignment align = Qt::AlignLeft);
    Band& field(double x, double y, double width, const QString& column, const FontSpec& font = {},
                Qt::Alignment align = Qt::AlignLeft);
    Band& field(double x, double y, double width, RowText value, const FontSpec& font = {},
                Qt::Alignment align = Qt::AlignLeft);
    // A long text that wraps within the width and pushes the band's bottom down.
    Band& wrappedField(double x, double y, double width, RowText value, const FontSpec& font = {});
    Band& parameter(double x, double y, double width, const QString& name, const FontSpec& font = {},
                    Qt::Alignment align = Qt::AlignLeft);
    Band& pageText(double x, double y, double width, const FontSpec& font = {}, Qt::Alignment align = Qt::AlignRight,
                   const QString& pattern = QStringLiteral("Página %1 de %2"));
    Band& rule(double y, double x1 = 0, double x2 = -1, double thickness = 0.3); // x2 -1: to the right margin
    Band& box(const QRectF& rect, double thickness = 0.3);
    // A box with a small caption in its top-left corner and the value below it.
    Band& boxedField(const QRectF& rect, const QString& caption, RowText value, const FontSpec& font = {});

    // Column titles / row values laid out by a ColumnLayout.
    Band& headings(const ColumnLayout& columns, double y, const QStringList& titles, const FontSpec& font);
    Band& fields(const ColumnLayout& columns, double y, const QList<RowText>& values, const FontSpec& font);

    Band& setHeight(double mm) { m_height = mm; return *this; }
    Band& setRepeat(Repeat repeat) { m_repeat = repeat; return *this; }

    const QString& name() const { return m_name; }
    Repeat repeat() const { return m_repeat; }
    bool isEmpty() const { return m_elements.isEmpty() && m_height <= 0; }
    const QList<Element>& elements() const { return m_elements; }
    double declaredHeight() const { return m_height; }

    static RowText column(const QString& name); // the row's value as text
    // The row's value through a display mask ("R$ #,##0.00").
    static RowText masked(const QString& name, const QString& mask);
    static RowText date(const QString& name); // dd/mm/yyyy

private:
    QString m_name;
    Repeat m_repeat;
    double m_height = 0;
    QList<Element> m_elements;
};

} // namespace reports

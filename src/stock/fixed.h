#pragma once
#include <QString>
#include <QVariant>
#include <optional>

namespace stock {

// An exact amount with four decimals (the widest DECIMAL scale of the stock
// columns). Products and quotients are rounded half away from zero to the
// number of decimals asked for, never through a double.
class Fixed {
public:
    static constexpr int kScale = 4;

    Fixed() = default;
    static Fixed fromUnits(qint64 units) { Fixed f; f.m_units = units; return f; }
    static Fixed fromInt(qint64 n);
    // Machine text "1234.5", "-0.01"; more decimals than four are rounded.
    static std::optional<Fixed> fromText(const QString& text);
    // Typed or read from a file, by the one rule of db::numeroDigitado
    // ("1.234,56", "1234,56", "1234.56"; ambiguous forms refused).
    static std::optional<Fixed> fromTyped(const QString& text);
    static std::optional<Fixed> fromBrazilian(const QString& text);
    // A DECIMAL column's value; NULL is 0.
    static Fixed fromVariant(const QVariant& v);

    qint64 units() const { return m_units; }
    bool isZero() const { return m_units == 0; }
    bool isPositive() const { return m_units > 0; }
    bool isNegative() const { return m_units < 0; }

    Fixed rounded(int decimals) const;
    // a × b, rounded to the decimals given.
    static Fixed mul(const Fixed& a, const Fixed& b, int decimals = kScale);
    // a ÷ b, rounded; b must not be zero.
    static Fixed div(const Fixed& a, const Fixed& b, int decimals = kScale);
    // rate % of base, rounded.
    static Fixed percent(const Fixed& rate, const Fixed& base, int decimals = 2);

    Fixed operator+(const Fixed& o) const { return fromUnits(m_units + o.m_units); }
    Fixed operator-(const Fixed& o) const { return fromUnits(m_units - o.m_units); }
    Fixed& operator+=(const Fixed& o) { m_units += o.m_units; return *this; }
    Fixed& operator-=(const Fixed& o) { m_units -= o.m_units; return *this; }
    bool operator==(const Fixed& o) const { return m_units == o.m_units; }
    bool operator!=(const Fixed& o) const { return m_units != o.m_units; }
    bool operator<(const Fixed& o) const { return m_units < o.m_units; }
    bool operator>(const Fixed& o) const { return m_units > o.m_units; }

    // "1234.5600" cut to the decimals given, for binding into a DECIMAL column.
    QString text(int decimals = kScale) const;
    // "1.234,56" (pt-BR, grouped), rounded to the decimals given.
    QString brazilian(int decimals = 2) const;
    // Machine text without trailing zeros: "12.5", "10" (the goods entry's fields).
    QString plain() const;

private:
    qint64 m_units = 0;
};

} // namespace stock

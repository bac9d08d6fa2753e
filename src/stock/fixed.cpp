/*
 * Implements Fixed over its integer units of 1e-4 with 128-bit intermediates. Parsing, rounding,
 * multiplication, division and percent all reduce to a fraction num/den handed to toFixed, which
 * rounds half away from zero to the decimals asked for and rescales to four. The text forms round
 * first and then format the integer and fraction parts.
 */
#include "fixed.h"

#include "db/numero.h"

#include <QLocale>
#include <QRegularExpression>

namespace stock {

namespace {

using Wide = __int128;

Wide pow10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// num / den rounded half away from zero.
Wide divRound(Wide num, Wide den)
{
    // The sign moves to the numerator so the remainder test runs against a positive divisor: −7/2
    // gives q −3 and remainder −1, and since 2×1 ≥ 2 it becomes −4.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Wide q = num / den;
    const Wide r = num % den;
    const Wide ar = r < 0 ? -r : r;
    if (2 * ar >= den)
        q += num < 0 ? -1 : 1;
    return q;
}

// Units at scale 4 of a value held as `num / den`, rounded to `decimals`.
Fixed toFixed(Wide num, Wide den, int decimals)
{
    // Example: 12345/1000 at 2 decimals is 1234500/1000 = 1234.5, rounded to 1235, then ×100 gives
    // 123500 units, that is 12.35.
    const Wide q = divRound(num * pow10(decimals), den);
    return Fixed::fromUnits(qint64(q * pow10(Fixed::kScale - decimals)));
}

std::optional<Fixed> parse(QString t, QChar decimalMark)
{
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype ponto = t.indexOf(decimalMark);
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    const QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    if (inteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass; isDigit alone would also accept digits of other scripts, hence the
    // extra bound against '9'.
    for (const QString& parte : {inteira, fracao})
        for (QChar c : parte)
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
    // 15 integer digits is the widest DECIMAL column of the schema
    if (inteira.size() > 15 || fracao.size() > 18)
        return std::nullopt;
    Wide num = 0;
    // Integer and fraction digits form one integer over 10^(fraction length): "12.345" becomes
    // 12345/1000.
    for (QChar c : inteira + fracao)
        num = num * 10 + (c.unicode() - '0');
    if (negativo)
        num = -num;
    return toFixed(num, pow10(int(fracao.size())), Fixed::kScale);
}

} // namespace

Fixed Fixed::fromInt(qint64 n)
{
    return fromUnits(n * qint64(pow10(kScale)));
}

std::optional<Fixed> Fixed::fromText(const QString& text)
{
    return parse(text, u'.');
}

std::optional<Fixed> Fixed::fromTyped(const QString& text)
{
    const std::optional<QString> maquina = db::numeroDigitado(text);
    return maquina ? parse(*maquina, u'.') : std::nullopt;
}

std::optional<Fixed> Fixed::fromBrazilian(const QString& text)
{
    return fromTyped(text);
}

Fixed Fixed::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Doubles are printed in the C locale in shortest round-trip form, so 0.1 parses as 0.1; text
    // that does not parse becomes zero.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return fromText(QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest)).value_or(Fixed{});
    return fromText(v.toString()).value_or(Fixed{});
}

Fixed Fixed::rounded(int decimals) const
{
    return toFixed(m_units, pow10(kScale), decimals);
}

Fixed Fixed::mul(const Fixed& a, const Fixed& b, int decimals)
{
    // Both operands are at scale 4, so their product is at scale 8: 1.5 × 2.25 is 15000 × 22500 /
    // 1e8 = 3.375, or 3.38 at two decimals.
    return toFixed(Wide(a.m_units) * b.m_units, pow10(2 * kScale), decimals);
}

Fixed Fixed::div(const Fixed& a, const Fixed& b, int decimals)
{
    return toFixed(Wide(a.m_units), Wide(b.m_units), decimals);
}

Fixed Fixed::percent(const Fixed& rate, const Fixed& base, int decimals)
{
    // Like mul with an extra ÷100: 18% of 50 is 180000 × 500000 / 1e10 = 9.
    return toFixed(Wide(rate.m_units) * base.m_units, pow10(2 * kScale) * 100, decimals);
}

QString Fixed::text(int decimals) const
{
    const Fixed r = rounded(decimals);
    const qint64 mag = r.m_units < 0 ? -r.m_units : r.m_units;
    const qint64 um = qint64(pow10(kScale));
    QString out = QString::number(mag / um);
    // The value is already rounded, so cutting the padded four-digit fraction to fewer decimals
    // loses nothing.
    if (decimals > 0)
        out += u'.' + QString::number(mag % um).rightJustified(kScale, u'0').left(decimals);
    return r.m_units < 0 ? u'-' + out : out;
}

QString Fixed::brazilian(int decimals) const
{
    const QString t = text(decimals);
    const bool negativo = t.startsWith(u'-');
    const QString semSinal = negativo ? t.mid(1) : t;
    const qsizetype ponto = semSinal.indexOf(u'.');
    QString inteira = ponto < 0 ? semSinal : semSinal.left(ponto);
    // A dot goes every three digits from the right: "1234567" becomes "1.234.567".
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    QString out = ponto < 0 ? inteira : inteira + u',' + semSinal.mid(ponto + 1);
    return negativo ? u'-' + out : out;
}

QString Fixed::plain() const
{
    QString t = text(kScale);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

} // namespace stock

/*
 * Reads, rounds, prints and spells out exact amounts held in Decimal as a 64-bit integer of units
 * and a power-of-ten scale, and writes dates in Portuguese. Text enters through parseDigits;
 * text() writes the machine form with '.' as point, and formatMask writes the display form with
 * '.' between thousands and ',' before the decimals. rounded and trimmed change only units and
 * scale and never pass through a double. valorPorExtenso splits cents into reais and centavos and
 * builds the words from integerInWords, which walks groups of three digits, and hundredsInWords,
 * which spells one group.
 */
#include "formatacao.h"

#include "db/numero.h"

#include <QLocale>
#include <algorithm>
#include <QRegularExpression>
#include <QStringList>

namespace reports {

namespace {

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// [+-]digits[point[digits]] or [+-]point digits, blanks around allowed, at most 18 digits.
// By hand: every amount of a listing goes through here.
std::optional<Decimal> parseDigits(const QString& text, QChar point)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && p->isSpace())
        ++p;
    while (end > p && (end - 1)->isSpace())
        --end;
    bool negative = false;
    // A sign is taken only as the first non-blank character, so "--5" fails at the second '-'.
    if (p < end && (*p == u'-' || *p == u'+'))
        negative = *p++ == u'-';
    qint64 units = 0;
    int digits = 0;
    int scale = 0;
    bool inFraction = false;
    bool wholeDigits = false;
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            // Whole and fraction digits count together, leading zeros included; 18 digits stay
            // below 10^18, which fits in qint64, so units cannot overflow.
            if (++digits > 18)
                return std::nullopt;
            units = units * 10 + (c - u'0');
            // Each fraction digit raises the scale by one: "-12.50" ends as units 1250, scale 2,
            // then -1250.
            if (inFraction)
                ++scale;
            else
                wholeDigits = true;
        } else if (*p == point && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    // "5." is a number, "." and ".5"-less forms are not
    if (!wholeDigits && scale == 0)
        return std::nullopt;
    // ".5" reaches here as units 5, scale 1; "5." as units 5, scale 0.
    return Decimal{negative ? -units : units, scale};
}

// Puts '.' before each digit whose count of digits to its right is a multiple of three: "1234567"
// becomes "1.234.567". The input must be digits only, as formatMask passes the unsigned whole
// part.
QString groupThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

bool isDigitSlot(QChar c) { return c == u'#' || c == u'0'; }

} // namespace

std::optional<Decimal> Decimal::fromText(const QString& text) { return parseDigits(text, u'.'); }

std::optional<Decimal> Decimal::fromBrazilian(const QString& text)
{
    // db::numeroDigitado first brings the text to machine form; when it gives nothing, so does
    // this.
    const std::optional<QString> maquina = db::numeroDigitado(text);
    return maquina ? parseDigits(*maquina, u'.') : std::nullopt;
}

Decimal Decimal::fromVariant(const QVariant& value)
{
    // Null and invalid variants give zero rather than nullopt, as does any text that does not
    // parse.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return {value.toLongLong(), 0};
    case QMetaType::Double:
    case QMetaType::Float:
        // The C locale and the shortest round-trip form turn 0.1 into "0.1", so the result is {1,
        // 1}; a double needing more than 18 digits does not parse and gives zero.
        return fromText(QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest))
            .value_or(Decimal{});
    default:
        return fromText(value.toString()).value_or(Decimal{});
    }
}

QString Decimal::text() const
{
    if (scale < 0)
        return Decimal{units * pow10(-scale), 0}.text();
    // The magnitude is taken as unsigned so that negating the smallest qint64 cannot overflow.
    quint64 mag = units < 0 ? 0 - quint64(units) : quint64(units);
    char16_t reversed[20];
    int n = 0;
    do {
        reversed[n++] = char16_t(u'0' + mag % 10);
        mag /= 10;
    } while (mag);
    const int total = std::max(n, scale + 1); // at least one digit before the point
    // Room for the digits, the point when there is a fraction, and the sign: {-5, 2} has n 1,
    // total 3 and prints "-0.05".
    QString out(total + (scale > 0 ? 1 : 0) + (units < 0 ? 1 : 0), Qt::Uninitialized);
    QChar* o = out.data();
    if (units < 0)
        *o++ = u'-';
    for (int k = 0; k < total; ++k) {
        if (scale > 0 && k == total - scale)
            *o++ = u'.';
        const int fromRight = total - 1 - k;
        *o++ = fromRight < n ? QChar(reversed[fromRight]) : QChar(u'0');
    }
    return out;
}

Decimal Decimal::trimmed(int minScale) const
{
    Decimal d = *this;
    // Trailing zeros go one at a time while the scale is above minScale: {12500, 3} with minScale
    // 1 becomes {125, 1}, "12.5"; a zero value drops straight to minScale.
    while (d.scale > minScale && d.units % 10 == 0) {
        d.units /= 10;
        --d.scale;
    }
    // A value already below minScale is padded by rounded: {5, 0} with minScale 2 becomes {500,
    // 2}.
    return d.scale < minScale ? d.rounded(minScale) : d;
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= scale)
        return {units * pow10(decimals - scale), decimals};
    const qint64 div = pow10(scale - decimals);
    // Division truncates toward zero and the remainder keeps the sign of units, so its size
    // decides: {12345, 3} to 2 decimals gives q 1234, r 5, and 2*5 >= 10 makes 1235; {-12345, 3}
    // gives -1235.
    qint64 q = units / div;
    const qint64 r = units % div;
    if (2 * (r < 0 ? -r : r) >= div)
        q += units < 0 ? -1 : 1;
    return {q, decimals};
}

QString formatMask(const QString& mask, const Decimal& value)
{
    qsizetype first = -1, last = -1;
    // The slots span from the first to the last '#' or '0'; text before and after, such as "R$ ",
    // is copied literally, and a mask with no slot comes back unchanged.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isDigitSlot(mask[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return mask;
    const QString prefix = mask.left(first);
    const QString suffix = mask.mid(last + 1);
    const QString body = mask.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QString intMask = point < 0 ? body : body.left(point);
    const QString fracMask = point < 0 ? QString() : body.mid(point + 1);

    // Every fraction slot counts for rounding but only '0' slots must show: "#,##0.0#" rounds
    // 3.104 to 3.10 and prints "3,1".
    const int required = int(fracMask.count(u'0'));
    const int decimals = required + int(fracMask.count(u'#'));
    const Decimal r = value.rounded(decimals);
    const qint64 magnitude = r.units < 0 ? -r.units : r.units;
    const qint64 scale = pow10(decimals);

    QString whole = QString::number(magnitude / scale);
    // A zero whole part vanishes when the whole mask has no '0', so "#.##" prints 0.5 as ",5".
    if (whole == u'0' && !intMask.contains(u'0'))
        whole.clear();
    // Padding counts the '0' slots and happens before grouping: "00000000" prints 42 as
    // "00000042".
    while (whole.size() < intMask.count(u'0'))
        whole.prepend(u'0');
    if (intMask.contains(u','))
        whole = groupThousands(whole);

    QString fraction = decimals > 0 ? QString::number(magnitude % scale).rightJustified(decimals, u'0') : QString();
    while (fraction.size() > required && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString text = prefix;
    // The sign follows the prefix and is decided after rounding, so "R$ #,##0.00" gives "R$
    // -1.234,56" and a value that rounds to zero shows none.
    if (r.units < 0)
        text += u'-';
    text += whole;
    if (!fraction.isEmpty())
        text += u',' + fraction;
    return text + suffix;
}

QString formatMask(const QString& mask, qint64 integer) { return formatMask(mask, Decimal{integer, 0}); }

QString formatValor(const Decimal& value) { return formatMask(QStringLiteral("#,##0.00"), value); }

QString dataBR(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString dataExtenso(const QDate& date)
{
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, hence this order and the - 1 below;
    // the tables are UTF-8, hence fromUtf8.
    static const char* const days[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                        "sexta-feira", "sábado", "domingo"};
    static const char* const months[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                          "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // An invalid date reports weekday and month 0, which would index before the tables.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromUtf8(days[date.dayOfWeek() - 1]))
        .arg(date.day())
        .arg(QString::fromUtf8(months[date.month() - 1]))
        .arg(date.year());
}

namespace {

QString hundredsInWords(int n)
{
    static const char* const units[] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete",
                                         "oito", "nove", "dez", "onze", "doze", "treze", "quatorze",
                                         "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* const tens[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta",
                                        "setenta", "oitenta", "noventa"};
    static const char* const hundreds[] = {"", "cento", "duzentos", "trezentos", "quatrocentos",
                                            "quinhentos", "seiscentos", "setecentos", "oitocentos",
                                            "novecentos"};
    // n must be 0 to 999; only exactly 100 is "cem", while 115 gives "cento e quinze".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(hundreds[n / 100]);
    const int rest = n % 100;
    // Parts are joined by " e ": 234 gives "duzentos e trinta e quatro"; "zero" is spoken only for
    // n of 0.
    if (rest >= 20) {
        parts << QString::fromUtf8(tens[rest / 10]);
        if (rest % 10)
            parts << QString::fromUtf8(units[rest % 10]);
    } else if (rest > 0 || n == 0) {
        parts << QString::fromUtf8(units[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

// Commercial form: "um mil", and " e " before a last group that is below a hundred or
// round hundreds, ", " otherwise ("um mil, duzentos e trinta e quatro").
QString integerInWords(qint64 n)
{
    struct Scale { const char* one; const char* many; };
    static const Scale scales[] = {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"},
                                   {"bilhão", "bilhões"}, {"trilhão", "trilhões"},
                                   {"quatrilhão", "quatrilhões"}, {"quintilhão", "quintilhões"}};
    // Groups are collected least significant first, so a group's index is its scale index; a
    // qint64 has at most seven groups, as many as the table, and n of zero gives an empty string.
    QList<int> groups;
    for (qint64 v = n; v > 0; v /= 1000)
        groups << int(v % 1000);
    QString text;
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        const int g = groups[i];
        if (g == 0)
            continue;
        QString words = hundredsInWords(g);
        if (i > 0)
            words += u' ' + QString::fromUtf8(g == 1 ? scales[i].one : scales[i].many);
        if (!text.isEmpty()) {
            // Any nonzero lower group forces ", " even before a round group: 1200300 gives "um
            // milhão, duzentos mil e trezentos".
            bool lastGroup = true;
            for (qsizetype j = i - 1; j >= 0; --j)
                lastGroup = lastGroup && groups[j] == 0;
            text += (lastGroup && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        text += words;
    }
    return text;
}

} // namespace

QString valorPorExtenso(qint64 cents)
{
    if (cents < 0)
        return QStringLiteral("menos ") + valorPorExtenso(-cents);
    const qint64 reais = cents / 100;
    const int centavos = int(cents % 100);
    if (cents == 0)
        return QStringLiteral("zero reais");
    QStringList parts;
    if (reais > 0) {
        QString r = integerInWords(reais);
        // Whole millions and above take "de": 100000000 cents is "um milhão de reais".
        if (reais == 1)
            r += QStringLiteral(" real");
        else if (reais % 1000000 == 0)
            r += QStringLiteral(" de reais");
        else
            r += QStringLiteral(" reais");
        parts << r;
    }
    // With no reais only the centavos are spoken: 50 cents is "cinquenta centavos".
    if (centavos > 0)
        parts << hundredsInWords(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    return parts.join(QStringLiteral(" e "));
}

// cents() first rounds half away from zero to two decimals, so 1.005 counts as 101 cents.
QString valorPorExtenso(const Decimal& value) { return valorPorExtenso(value.cents()); }

} // namespace reports

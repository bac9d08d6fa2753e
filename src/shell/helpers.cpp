/*
 * Text helpers for the data windows' numeric fields: rounding a typed amount, deciding which
 * keystrokes a decimal or digit-only field accepts, and stripping or swapping characters; each is
 * a pure function with no shared state.
 */
#include "helpers.h"

#include <QLocale>
#include <cmath>

namespace shell {

QString ArredondaValor(const QString& texto, bool* ok)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    bool good = false;
    // The Brazilian form ("2,7") is tried first, then the C locale ("2.7"); when neither parses,
    // the text comes back unchanged.
    double x = br.toDouble(texto, &good);
    if (!good)
        x = QLocale::c().toDouble(texto, &good);
    if (ok)
        *ok = good;
    if (!good)
        return texto;
    // f keeps x's sign, so for a negative value it is never above 0.5: -2.7 gives f=-0.7 and i=-2,
    // so r=-2. An f of exactly 0.5 leaves x as it is.
    const double f = x - std::trunc(x);
    const double i = x - f;
    double r = x;
    if (f > 0.5)
        r = i + 1;
    else if (f < 0.5)
        r = i;
    QString out = QString::number(r, 'g', 15);
    return out.replace(QLatin1Char('.'), QLatin1Char(','));
}

FiltroTecla FiltraTeclaDecimal(QChar& key, const QString& textoAtual)
{
    // A second separator is refused: with "12,5" already in the field, a typed "." is turned into
    // "," and swallowed with a beep.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        key = QLatin1Char(',');
        if (textoAtual.contains(QLatin1Char(',')))
            return FiltroTecla::EngoleComBip;
    }
    if (key.unicode() == 7 || key.unicode() == 8 || key == QLatin1Char(',')
        || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return FiltroTecla::Aceita;
    return FiltroTecla::EngoleComBip;
}

FiltroTecla FiltraTeclaDigito(QChar key)
{
    if (key.unicode() == 8 || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return FiltroTecla::Aceita;
    return FiltroTecla::Engole;
}

QString TiraPontos(const QString& texto)
{
    QString t = texto;
    return t.remove(QLatin1Char('.'));
}

QString SomenteNumeros(const QString& texto)
{
    QString out;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    // With no digit at all, the result is eleven zeros rather than an empty string.
    return out.isEmpty() ? QStringLiteral("00000000000") : out;
}

QString TrocaVirgulaPorPonto(const QString& texto)
{
    QString t = texto;
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString LinhaTracejada()
{
    return QString(96, QLatin1Char('-'));
}

} // namespace shell

/*
 * Turns dates typed into masked fields into QDate values, and throws Recusa with a message naming
 * the field for a blank, malformed or impossible date, or for a start date after the end date.
 */
#include "periodo.h"

#include <QRegularExpression>

namespace listagens {

bool dataEmBranco(const QString& texto)
{
    // Any text without a digit, such as the bare separators a mask leaves behind, counts as blank.
    for (const QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

QDate dataDigitada(const QString& texto, const QString& campo)
{
    if (dataEmBranco(texto))
        throw Recusa(QStringLiteral("Preencha o campo \"%1\".").arg(campo));
    // Accepts a one- or two-digit day and month, a four-digit year and spaces around them. A
    // well-formed but impossible date such as 31/02/2025 gives an invalid QDate and is refused
    // below.
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = forma.match(texto);
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!d.isValid())
        throw Recusa(QStringLiteral("A data \"%1\" do campo \"%2\" não existe. Digite dia/mês/ano, como 31/01/2025.")
                         .arg(texto.trimmed(), campo));
    return d;
}

Periodo periodoDigitado(const QString& inicio, const QString& fim)
{
    // Braced initialisation evaluates left to right, so a bad start date is reported before the
    // end date is checked.
    Periodo p{dataDigitada(inicio, QStringLiteral("Data inicial")), dataDigitada(fim, QStringLiteral("Data final"))};
    // Equal dates pass, which gives a one-day period.
    if (p.inicio > p.fim)
        throw Recusa(QStringLiteral("A data inicial (%1) é posterior à data final (%2).")
                         .arg(p.inicio.toString(QStringLiteral("dd/MM/yyyy")), p.fim.toString(QStringLiteral("dd/MM/yyyy"))));
    return p;
}

} // namespace listagens

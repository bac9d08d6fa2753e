/*
 * Converts amounts between DECIMAL text, typed text, display text and whole cents, using the
 * report Decimal type for parsing and formatting.
 */
#include "dinheiro.h"

#include "db/entrada.h"
#include "reports/formatacao.h"

namespace sales {

qint64 centavos(const QVariant& valorDecimal)
{
    return reports::Decimal::fromVariant(valorDecimal).cents();
}

QString textoDecimal(qint64 c)
{
    // Sign and magnitude are written separately so the cents keep two digits: -5 gives "-0.05" and
    // 123456 gives "1234.56".
    const qint64 a = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3").arg(c < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString valorBR(qint64 c)
{
    return reports::formatValor(reports::Decimal::fromCents(c));
}

std::optional<qint64> valorDigitado(const QString& texto, QString* erro)
{
    QString maquina;
    try {
        // checked against the column before any arithmetic: 13 whole digits at most
        maquina = db::decimalDigitado(texto, db::kValor, QStringLiteral("Valor"));
    } catch (const db::Recusa& r) {
        if (erro)
            *erro = r.texto();
        return std::nullopt;
    }
    // Empty text passes the column check and becomes zero cents.
    if (maquina.isEmpty())
        return 0;
    return reports::Decimal::fromText(maquina)->cents();
}

} // namespace sales

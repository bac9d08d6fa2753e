#include "dinheiro.h"

#include "reports/formatacao.h"

namespace sales {

qint64 centavos(const QVariant& valorDecimal)
{
    return reports::Decimal::fromVariant(valorDecimal).cents();
}

QString textoDecimal(qint64 c)
{
    const qint64 a = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3").arg(c < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString valorBR(qint64 c)
{
    return reports::formatValor(reports::Decimal::fromCents(c));
}

std::optional<qint64> valorDigitado(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty())
        return 0;
    const auto d = reports::Decimal::fromBrazilian(t);
    if (!d || d->scale > 2)
        return std::nullopt;
    return d->cents();
}

} // namespace sales

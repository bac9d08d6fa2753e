#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Amounts at the cash desk are kept in whole cents: they come from DECIMAL
// columns as text and go back as text, never through a double.
namespace sales {

qint64 centavos(const QVariant& valorDecimal);
// "1234.56" for binding into a DECIMAL column.
QString textoDecimal(qint64 centavos);
// "1.234,56" for the screen.
QString valorBR(qint64 centavos);
// A typed amount by the cash-desk rule: every "." dropped, "," as the decimal
// separator, at most two decimals and what DECIMAL(15,2) holds; empty text is
// 0. nullopt when no such amount, with the reason in erro.
std::optional<qint64> valorDigitado(const QString& texto, QString* erro = nullptr);

} // namespace sales

#pragma once
#include <QString>

// Amounts of the finance windows, kept in cents.
namespace finance {

// The largest amount a DECIMAL(15,2) column holds, in cents.
inline constexpr qint64 kMaiorValor = 999999999999999LL;

// Throws Recusa naming the field when the amount does not fit its column.
void confereValor(qint64 centavos, const QString& rotulo);

} // namespace finance

#pragma once
#include <QString>
#include <optional>

namespace db {

// The one reading of a number typed in a box or read from a file, whatever the
// column: "1.234,56", "1234,56", "1234.56", "1234" and "1.234.567" are read; a
// lone "." before exactly three digits ("1.250": a thousand two hundred and
// fifty, or one and a quarter?) and mixed marks ("1,234.56") are refused as
// ambiguous. Returns the machine form ("-1234.56", no scale check) or nullopt
// with the reason, written to follow "O campo X ", in motivo. decimalDigitado
// (entrada.h) adds the check against the column.
std::optional<QString> numeroDigitado(const QString& digitado, QString* motivo = nullptr);

} // namespace db

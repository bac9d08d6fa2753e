#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace reports {

// An exact decimal amount: digits scaled by 10^scale. Amounts come from DECIMAL
// columns as text, so they never pass through a double on their way to paper.
struct Decimal {
    qint64 units = 0; // value * 10^scale
    int scale = 0;

    static Decimal fromCents(qint64 cents) { return {cents, 2}; }
    // Machine form: "1234.5", "-0.01", "42". nullopt when not a number.
    static std::optional<Decimal> fromText(const QString& text);
    // Typed or read from a file, by the one rule of db::numeroDigitado.
    static std::optional<Decimal> fromBrazilian(const QString& text);
    // Text, integers and DECIMAL strings exactly; a double is taken through its shortest text.
    static Decimal fromVariant(const QVariant& value);

    // Rounded half away from zero to the given number of decimals.
    Decimal rounded(int decimals) const;
    qint64 cents() const { return rounded(2).units; }
    // Machine form for binding into a DECIMAL column: "1234.50", "-0.01", "42".
    QString text() const;
    // The same value without trailing fraction zeros, keeping at least minScale decimals.
    Decimal trimmed(int minScale = 0) const;
};

// Number through a display mask in the pt-BR form:
// "##,##0.00" -> "1.234,56", "00000000" -> "00000042", "R$ #,##0.00" -> "R$ 1.234,56".
QString formatMask(const QString& mask, const Decimal& value);
QString formatMask(const QString& mask, qint64 integer);
// The usual amount form "1.234,56".
QString formatValor(const Decimal& value);

QString dataBR(const QDate& date);      // dd/mm/yyyy
QString dataExtenso(const QDate& date); // "segunda-feira, 5 de maio de 2025"

// "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos".
QString valorPorExtenso(qint64 cents);
QString valorPorExtenso(const Decimal& value);

} // namespace reports

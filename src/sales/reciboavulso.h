#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace reports {
class MatrixPrinter;
}

// The receipt written by hand at the cash desk for any amount received
// outside the order flow: nothing is stored, a half page is printed.
namespace sales {

struct DadosRecibo {
    QString cliente, endereco, bairro, cidade, uf;
    QString valor;   // as shown in the field: "R$ 1.234,56"
    QString extenso; // the amount in words
    QString referencia;
};

// The amount as the clerk types it in this window: digits with "." (or ",")
// as the decimal point and at most two decimals, or already in the
// "R$ 1.234,56" form the field shows after leaving it. nullopt when it is no
// amount; cents otherwise.
std::optional<qint64> valorRecibo(const QString& texto);

// The amount in words broken between words into lines that fit inside the
// receipt's box (columns 2 to 79).
inline constexpr int kLarguraExtenso = 78;
QStringList linhasDoExtenso(const QString& texto);

// Prints the receipt with the company's letterhead (a cadempresa row) on an
// open-able 33 x 80 text printer; closing it shows the preview.
void imprimeReciboAvulso(reports::MatrixPrinter& printer, const DadosRecibo& dados, const QVariantMap& empresa,
                         const QString& usuario, const QDate& hoje);

} // namespace sales

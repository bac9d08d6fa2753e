/*
 * Prints a bank collection form on a matrix printer at fixed row and column positions: the due and
 * billing dates, the order number, the amount in figures and in words, the fixed protest and
 * interest text, and then the client's name, documents and address. Text that could run into the
 * next field is wrapped or cut to the width between the margin and column 80.
 */
#include "boleto.h"

#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"

namespace finance {

namespace {
constexpr int kColunas = 80;
constexpr int kMargem = 5;
// 76 columns, from column 5 to column 80 with both ends counted.
constexpr int kLargura = kColunas - kMargem + 1;

// Splits at a blank so that each piece fits the width.
QStringList quebra(const QString& texto, int largura)
{
    QStringList linhas;
    QString resto = texto.trimmed();
    while (resto.size() > largura) {
        // Searching back from index largura finds the last blank at or before the width. When
        // there is no blank, or only one at index 0, the piece is cut hard at the width. For
        // example, with width 10, "UM MIL E DEZ REAIS" finds the blank at 8, giving "UM MIL E" and
        // then "DEZ REAIS".
        int corte = resto.lastIndexOf(QLatin1Char(' '), largura);
        if (corte <= 0)
            corte = largura;
        linhas << resto.left(corte).trimmed();
        resto = resto.mid(corte).trimmed();
    }
    linhas << resto;
    return linhas;
}
} // namespace

void imprimeBoleto(reports::MatrixPrinter& p, const Boleto& b)
{
    // When the printer cannot be opened nothing is printed, and the caller is not told.
    if (!p.open())
        return;
    p.print(3, 65, reports::dataBR(b.dtvencimento));
    p.print(7, 2, reports::dataBR(b.dtfaturamento));
    // Without an order number the text is only "OS ".
    const QString os = QStringLiteral("OS ") + (b.numped ? QString::number(*b.numped) : QString());
    p.print(7, 25, os);
    // DM stays at column 30 unless the order text would reach it, in which case DM goes one column
    // past the text. For example, "OS 1234567" has 10 characters and starts at 25, so DM prints at
    // 36.
    p.print(7, std::max(30, 25 + int(os.size()) + 1), QStringLiteral("DM"));
    p.printNumber(8, 65, QStringLiteral("##,##0.00"), reports::Decimal::fromCents(b.valor));
    const QStringList extenso = quebra(reports::valorPorExtenso(b.valor), kLargura);
    // Only two rows are used for the amount in words, because row 12 carries the protest text; any
    // further lines are dropped.
    for (int i = 0; i < extenso.size() && i < 2; ++i)
        p.print(10 + i, kMargem, extenso.at(i));
    p.print(12, kMargem, QStringLiteral("PROTESTO APÓS 05(CINCO) DIAS"));
    p.print(13, kMargem, QStringLiteral("DO VENCIMENTO, APÓS VENCIMENTO"));
    p.print(14, kMargem, QStringLiteral("COBRAR 0,23% AO DIA"));
    const QString documentos = QStringLiteral("     ") + b.cpf + QStringLiteral("      ") + b.cnpj;
    // The documents keep their full width and the name gets only the room left over. For example,
    // documents of 40 characters leave 36 for the name. The outer left() still cuts when the
    // documents alone are wider than the form.
    p.print(17, kMargem, (b.cliente.left(std::max(0, kLargura - int(documentos.size()))) + documentos).left(kLargura));
    p.print(18, kMargem, (b.endereco + QStringLiteral("  -  ") + b.bairro).left(kLargura));
    p.print(19, kMargem,
            (b.cidade + QStringLiteral("    ") + b.uf + QStringLiteral("     ") + b.cep).left(kLargura));
    p.close();
}

} // namespace finance

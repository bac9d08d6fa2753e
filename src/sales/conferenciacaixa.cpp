/*
 * Prints the cash conference on a text printer: a heading repeated on each new page through
 * newPageEvent, column heads over the detail rows, then a summary per currency and the grand
 * total. Row numbers run from kPrimeiroDetalhe to kUltimaLinha, and a row past the last starts a
 * new page. The detail and the summary each reprint their own heading on any page they open.
 */
#include "conferenciacaixa.h"

#include "dinheiro.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/helpers.h"

namespace sales {

namespace {
const QString kMascara = QStringLiteral("##,##0.00");
// Rows 5 and 6 hold the column heads and their rule, and the page heading uses rows 2 to 4, so the
// detail starts at 7.
constexpr int kPrimeiroDetalhe = 7;
constexpr int kUltimaLinha = 63;
constexpr int kUltimaColuna = 96;
// Columns of the detail. Amounts end on the last column and take up to twelve
// (9.999.999,99); the due date ends one blank before the widest of them.
constexpr int kColOS = 1;
constexpr int kColCliente = 14;
constexpr int kColParc = 56;
constexpr int kColMoeda = 61;
constexpr int kColVencimento = 74;

void cabecalhoColunas(reports::MatrixPrinter& p)
{
    p.print(5, kColOS, QStringLiteral("OS"));
    p.print(5, kColCliente, QStringLiteral("Cliente"));
    p.print(5, kColParc, QStringLiteral("Parc"));
    p.print(5, kColMoeda, QStringLiteral("Moeda"));
    p.print(5, kColVencimento, QStringLiteral("Vencimento"));
    p.printRight(5, kUltimaColuna, QStringLiteral("Valor"));
    p.print(6, 1, shell::LinhaTracejada());
}
} // namespace

void imprimeConferencia(reports::MatrixPrinter& p, const QList<QVariantMap>& analiticos,
                        const QList<QVariantMap>& sinteticos, qint64 totalCentavos, const QString& usuario,
                        const QDateTime& emitido)
{
    const QString emissao = QStringLiteral("Emitido em: ") + emitido.date().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" às ") + emitido.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" por: ") + usuario;
    // Connected before open, and disconnected both when open fails and at the end, so the heading
    // is drawn only for this report's pages.
    const auto conexao = QObject::connect(&p, &reports::MatrixPrinter::newPageEvent, &p, [&p, emissao](int) {
        p.print(2, 46, QStringLiteral("Relação de Simples Conferência do Caixa"));
        p.print(3, 46, emissao);
        p.print(4, 1, shell::LinhaTracejada());
    });
    if (!p.open()) {
        QObject::disconnect(conexao);
        return;
    }
    cabecalhoColunas(p);
    int linha = kPrimeiroDetalhe;
    for (const QVariantMap& r : analiticos) {
        // Checked before printing, so row 63 is the last detail row and a new page restarts at row
        // 7 under fresh column heads.
        if (linha > kUltimaLinha) {
            p.newPage();
            cabecalhoColunas(p);
            linha = kPrimeiroDetalhe;
        }
        p.printField(linha, kColOS, kColCliente, r.value(QStringLiteral("numped")).toString());
        p.printField(linha, kColCliente, kColParc, r.value(QStringLiteral("cliente")).toString());
        p.printField(linha, kColParc, kColMoeda, r.value(QStringLiteral("parcela")).toString());
        p.printField(linha, kColMoeda, kColVencimento, r.value(QStringLiteral("moeda")).toString());
        p.print(linha, kColVencimento, reports::dataBR(r.value(QStringLiteral("dtvencimento")).toDate()));
        p.printRight(linha, kUltimaColuna,
                     reports::formatMask(kMascara, reports::Decimal::fromVariant(r.value(QStringLiteral("vlliq")))));
        ++linha;
    }
    // The summary goes on on a new page, under its heading, when the page is
    // full: no currency and never the grand total is lost off the paper.
    auto proxima = [&]() {
        if (linha > kUltimaLinha) {
            p.newPage();
            p.print(5, 1, QStringLiteral("Resumo"));
            p.print(6, 1, shell::LinhaTracejada());
            linha = kPrimeiroDetalhe;
        }
        // Returns the row to print on and advances linha past it.
        return linha++;
    };
    // The separator and the heading need two rows. When they do not fit, linha is pushed past the
    // last row so that the first summary row opens a page with its own heading. Example: after a
    // detail row on 63, linha is 64 and the summary starts on row 7 of a new page.
    if (linha + 1 <= kUltimaLinha) {
        p.print(linha++, 1, shell::LinhaTracejada());
        p.print(linha++, 1, QStringLiteral("Resumo"));
    } else {
        linha = kUltimaLinha + 1;
    }
    for (const QVariantMap& r : sinteticos) {
        const int l = proxima();
        p.printField(l, 1, 20, r.value(QStringLiteral("moeda")).toString());
        p.printNumber(l, 20, kMascara, reports::Decimal::fromVariant(r.value(QStringLiteral("total"))));
    }
    // two blank lines before the grand total, unless it has to start a page
    linha = linha + 2 <= kUltimaLinha ? linha + 2 : kUltimaLinha + 1;
    // Example: a last summary row on 60 leaves linha at 61, so the total goes on 63. From 62 it
    // would be 64, so the total opens a page under the Resumo heading.
    const int l = proxima();
    p.print(l, 1, QStringLiteral("Total Geral"));
    p.printNumber(l, 20, kMascara, reports::Decimal::fromCents(totalCentavos));
    QObject::disconnect(conexao);
    p.close();
}

} // namespace sales

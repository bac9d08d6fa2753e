/*
 * Builds the commission report as a banded A4 layout: a first-page title with the generation date,
 * a heading row repeated on every page, one detail row per salesperson and a closing total. Detail
 * rows come from lista.vendedores, while the closing band reads the report row set from
 * lista.total; both use the key total.
 */
#include "relatoriocomissao.h"

#include "reports/formatacao.h"

namespace sales {

using namespace reports;

namespace {
// Line height from a font size: points times 0.3528 (millimetres per point) times 1.45, so 12 pt
// gives about 6.14 and 10 pt about 5.12.
double altura(double pontos) { return pontos * 0.3528 * 1.45; }
FontSpec fonte(double pontos, bool negrito = false) { return {QStringLiteral("MS Sans Serif"), pontos, negrito, false}; }
} // namespace

BandedReport relatorioComissao(const ComissaoAPagar& lista, const QDate& hoje)
{
    BandedReport rel(QStringLiteral("Relação de Comissão a Pagar"));
    rel.setPage(BandedReport::Paper::A4);
    const double w = rel.printableWidth();
    const ColumnLayout cols(w, {1, 5, 2}, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight});

    Band titulo(QStringLiteral("title"), Repeat::FirstPage);
    titulo.text(0, 0, w, rel.title(), fonte(12, true), Qt::AlignHCenter);
    titulo.text(0, altura(12), w, QStringLiteral("Gerado ") + dataExtenso(hoje), fonte(8));
    rel.setTitleBand(titulo.setHeight(altura(12) + altura(8) + 2));

    Band cab(QStringLiteral("header"), Repeat::EveryPage);
    cab.headings(cols, 0, {QStringLiteral("Código"), QStringLiteral("Funcionário"), QStringLiteral("Valor")}, fonte(12, true))
        .rule(altura(12) + 0.5);
    rel.setHeaderBand(cab.setHeight(altura(12) + 1.5));

    Band det(QStringLiteral("detail"));
    det.fields(cols, 0,
               {Band::column(QStringLiteral("codfunc")), Band::column(QStringLiteral("nome")),
                Band::masked(QStringLiteral("total"), QStringLiteral("##,##0.00"))},
               fonte(10));
    rel.setDetailBand(det.setHeight(altura(10)));

    Band fim(QStringLiteral("closing"));
    fim.rule(0.5);
    fim.text(0, 1.5, w / 2, QStringLiteral("Total:"), fonte(12, true));
    // Starts 60 units left of the Valor column's right edge, so the right-aligned grand total
    // lines up with the detail values above it.
    fim.field(cols.x(2) + cols.width(2) - 60, 1.5, 60, Band::masked(QStringLiteral("total"), QStringLiteral("##,##0.00")),
              fonte(10, true), Qt::AlignRight);
    rel.setClosingBand(fim.setHeight(altura(12) + 3));

    rel.setRows(lista.vendedores);
    rel.setReportRow({{QStringLiteral("total"), lista.total}});
    return rel;
}

} // namespace sales

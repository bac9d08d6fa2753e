/*
 * Builds the printed cash flow from a Dados snapshot. A title band repeats on every page with the
 * trade name, the issuer, the period as typed, the issue time, the page text and the column
 * headings. A detail band prints each movement row, and a closing band prints the result. Rows go
 * to the report exactly as given, and nothing is totalled here.
 */
#include "tfrmrelfluxocaixa.h"

#include "sales/dinheiro.h"

namespace finance {

using namespace reports;

BandedReport TfrmRelFluxoCaixa::relatorio(const Dados& d)
{
    BandedReport rel(QStringLiteral("Fluxo de Caixa"));
    rel.setPage(BandedReport::Paper::A4);
    const double w = rel.printableWidth();
    const FontSpec titulo{QStringLiteral("Arial"), 12, true};
    const FontSpec normal{QStringLiteral("Arial"), 8};
    const FontSpec cabeca{QStringLiteral("Arial"), 8, true};

    Band t(QStringLiteral("title"), Repeat::EveryPage);
    t.text(0, 0, w - 70, d.fantasia, titulo);
    t.text(w - 70, 0, 70, QStringLiteral("Emitente: ") + d.emitente, normal, Qt::AlignRight);
    t.text(0, 7, w - 70, QStringLiteral("Fluxo de Caixa do Período: ") + d.d1 + QStringLiteral(" a ") + d.d2, normal);
    t.text(w - 70, 5, 70, QLocale().toString(d.emissao, QLocale::ShortFormat), normal, Qt::AlignRight);
    t.pageText(w - 70, 10, 70, normal);
    const ColumnLayout cols(w, {12, 44, 14, 12, 14, 4},
                            {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                             Qt::AlignHCenter});
    // "Data" sits alone at y 14 over the first column, above the six headings at 17.5, so that
    // column has a two-line heading.
    t.text(cols.x(0), 14, cols.width(0), QStringLiteral("Data"), cabeca);
    t.headings(cols, 17.5, {QStringLiteral("Movimento"), QStringLiteral("Histórico"), QStringLiteral("Moeda"),
                            QStringLiteral("Lançamento"), QStringLiteral("Valor"), QStringLiteral("Tipo")},
               cabeca);
    t.rule(21.5);
    rel.setTitleBand(t.setHeight(22.5));

    Band det(QStringLiteral("detail"));
    det.fields(cols, 0.5,
               {Band::date(QStringLiteral("dtmovimento")), Band::column(QStringLiteral("historico")),
                Band::column(QStringLiteral("moeda")), Band::column(QStringLiteral("lancamento")),
                Band::masked(QStringLiteral("valor"), QStringLiteral("##,##0.00")), Band::column(QStringLiteral("tipo"))},
               normal);
    // the vertical rules that frame each column
    for (int i = 0; i <= cols.count(); ++i) {
        // The loop runs count() + 1 times: one rule at each column's left edge and a last one at x
        // = w, so six columns get seven rules and the right side is closed.
        const double x = i < cols.count() ? cols.x(i) : w;
        det.box(QRectF(x, 0, 0, 4.5), 0.2);
    }
    rel.setDetailBand(det.setHeight(4.5));

    Band fim(QStringLiteral("closing"));
    fim.rule(0.5);
    fim.text(0, 1.5, w / 2, QStringLiteral("Resultado:"), cabeca);
    // With no resultado the value cell stays empty beside the label, rather than printing a zero.
    fim.text(w - 60, 1.5, 60,
             d.resultado ? QStringLiteral("R$ ") + sales::valorBR(*d.resultado) : QString(), cabeca, Qt::AlignRight);
    rel.setClosingBand(fim.setHeight(7));
    rel.setRows(d.movimentos);
    return rel;
}

} // namespace finance

/*
 * Turns an Impresso layout description into a reports::BandedReport. It sets the page, splits the
 * printable width into columns by their weights, then builds the title band, the optional header
 * band, the detail band and the optional closing band. In each band y grows downward in
 * millimetres, and the band's height is the y reached after its last element. Line heights come
 * from font sizes through alturaLinha.
 */
#include "impressao.h"

namespace listagens {

using namespace reports;

double alturaLinha(const FontSpec& fonte) { return fonte.points * 0.3528 * 1.45; }

Impresso::Col Impresso::de(const Coluna& c, double peso, Qt::Alignment alinha)
{
    // The lambda holds its own copy of the Coluna, so it does not depend on the caller's table. It
    // reads the row's value under the column's field and formats it as the grid does.
    return {c.titulo, [c](const Row& r) { return c.texto(r.value(c.campo)); }, peso, alinha};
}

BandedReport montaImpresso(const Impresso& l, const QList<Linha>& linhas)
{
    BandedReport rel(l.titulo);
    rel.setPage(l.papel, l.orientacao);
    const double w = rel.printableWidth();

    // The four lists are filled in step, so index i of each one refers to colunas[i]. ColumnLayout
    // takes the weights and alignments; the headings and fields take the titles and value
    // functions.
    QList<double> pesos;
    QList<Qt::Alignment> alinhas;
    QStringList titulos;
    QList<RowText> valores;
    for (const Impresso::Col& c : l.colunas) {
        pesos << c.peso;
        alinhas << c.alinha;
        titulos << c.titulo;
        valores << c.valor;
    }
    ColumnLayout cols(w, pesos, alinhas);
    for (int i = 0; i < l.colunas.size(); ++i)
        if (l.colunas[i].recuo > 0)
            cols.indent(i, l.colunas[i].recuo);

    // title band: title, page text, the lines under it and, in some layouts, the headings
    Band titulo(QStringLiteral("title"), l.repeteTitulo);
    const double hTitulo = alturaLinha(l.fonteTitulo);
    titulo.text(0, 0, w, l.titulo, l.fonteTitulo, Qt::AlignHCenter);
    double y = hTitulo;
    if (l.textoPagina) {
        titulo.pageText(0, y, w, l.fontePagina, Qt::AlignRight, l.padraoPagina);
        y += alturaLinha(l.fontePagina);
    }
    for (const QString& s : l.subtitulo) {
        titulo.text(0, y, w, s, l.fonteSubtitulo);
        y += alturaLinha(l.fonteSubtitulo);
    }
    const double hCab = alturaLinha(l.fonteCabecalho);
    // With NoTitulo the headings sit inside the title band and repeat as it does, so no header
    // band is built further down.
    if (l.cabecalho == Impresso::Cabecalho::NoTitulo) {
        y += 1;
        titulo.headings(cols, y, titulos, l.fonteCabecalho);
        y += hCab;
        titulo.rule(y);
        y += 1;
    }
    rel.setTitleBand(titulo.setHeight(y + 1));

    if (l.cabecalho != Impresso::Cabecalho::NoTitulo) {
        Band cab(QStringLiteral("header"),
                 l.cabecalho == Impresso::Cabecalho::TodaPagina ? Repeat::EveryPage : Repeat::FirstPage);
        cab.headings(cols, 0, titulos, l.fonteCabecalho).rule(hCab + 0.5);
        rel.setHeaderBand(cab.setHeight(hCab + 1.5));
    }

    Band det(QStringLiteral("detail"));
    const double hDados = alturaLinha(l.fonteDados);
    double yd = 0;
    if (l.regraAcima) {
        det.rule(0);
        yd += 0.8;
    }
    det.fields(cols, yd, valores, l.fonteDados);
    yd += hDados;
    FontSpec rotuloExtra = l.fonteDados;
    rotuloExtra.bold = true;
    for (const Impresso::Extra& e : l.extras) {
        // Each extra line starts at the first column's x, with a 22 mm bold label followed by the
        // value wrapped over the rest of the width.
        det.text(cols.x(0), yd, 22, e.rotulo, rotuloExtra);
        det.wrappedField(cols.x(0) + 22, yd, w - 22, e.valor, l.fonteDados);
        yd += hDados;
    }
    if (l.regraAbaixo) {
        det.rule(yd + 0.3);
        yd += 0.8;
    }
    rel.setDetailBand(det.setHeight(yd));

    if (!l.totais.isEmpty()) {
        Band fim(QStringLiteral("closing"));
        fim.rule(0.5);
        double yf = 1.5;
        const double hTotal = std::max(alturaLinha(l.fonteRotuloTotal), alturaLinha(l.fonteTotal));
        // Total values are right-aligned in a 60 mm box that ends at the right edge of the last
        // column. The labels take the left half of the width.
        const int ultima = cols.count() - 1;
        for (const Impresso::Total& t : l.totais) {
            fim.text(0, yf, w / 2, t.rotulo, l.fonteRotuloTotal);
            fim.text(cols.x(ultima) + cols.width(ultima) - 60, yf, 60, t.valor, l.fonteTotal, Qt::AlignRight);
            yf += hTotal;
        }
        rel.setClosingBand(fim.setHeight(yf + 1));
    }
    rel.setRows(mapas(linhas));
    return rel;
}

} // namespace listagens

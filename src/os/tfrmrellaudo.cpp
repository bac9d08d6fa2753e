/*
 * Builds the printable "Orçamento / Laudo Técnico" for one codrecibo as a banded A4 portrait
 * report. A title band holds boxed fields read from cabecalhoRelLaudo. Two item sections are read
 * from itensRelLaudo, and a last section prints the total, the technician's opinion and a footer
 * with the check list and signature boxes. The constructor does all the reading and layout, and
 * imprime only runs the finished report.
 */
#include "tfrmrellaudo.h"
#include "laudos.h"

#include "reports/formatacao.h"

namespace os {

using namespace reports;

namespace {

const QString kValor = QStringLiteral("R$ #,##0.00");
const FontSpec kArial{QStringLiteral("Arial"), 10};
const FontSpec kArialNegrito{QStringLiteral("Arial"), 10, true};

// Each section has a bold heading with the title and "Valor R$", one 5.2-high detail row per item,
// and a 3-high footer used as spacing. Description text stops at w-50, which leaves a 5-unit gap
// before the 45-wide right-aligned value column.
BandedReport::Section secao(const QString& titulo, const QList<QVariantMap>& itens, double w)
{
    BandedReport::Section s;
    s.heading = Band(QStringLiteral("heading"));
    s.heading.text(0, 1, w - 45, titulo, kArialNegrito).text(w - 45, 1, 45, QStringLiteral("Valor R$"), kArialNegrito,
                                                                 Qt::AlignRight);
    s.heading.rule(6.5).setHeight(7.5);
    s.detail = Band(QStringLiteral("item"));
    s.detail.field(2, 0, w - 50, QStringLiteral("descricao"), kArial)
        .field(w - 45, 0, 45, Band::masked(QStringLiteral("total"), kValor), kArial, Qt::AlignRight)
        .setHeight(5.2);
    s.rows = itens;
    s.footer = Band(QStringLiteral("footer"));
    s.footer.setHeight(3);
    return s;
}

} // namespace

TfrmRelLaudo::TfrmRelLaudo(int codrecibo)
    : m_relatorio(QStringLiteral("Orçamento / Laudo Técnico"))
{
    m_relatorio.setPage(BandedReport::Paper::A4, QPageLayout::Portrait);
    // Every x position and width below derives from the printable width, so setPage has to run
    // before this line.
    const double w = m_relatorio.printableWidth();
    const QVariantMap laudo = cabecalhoRelLaudo(codrecibo);
    // This single header row feeds both the title's column fields and the opinion section further
    // down.
    m_relatorio.setReportRow(laudo);

    Band titulo(QStringLiteral("title"));
    titulo.text(0, 0, w, QStringLiteral("Orçamento / Laudo Técnico"), FontSpec{QStringLiteral("Arial"), 16, true},
                Qt::AlignHCenter);
    // Three rows of boxes, each h high, start at y=10 under the heading, so the title band is 10 +
    // 3*11 + 4 = 47 high.
    const double h = 11;
    titulo.boxedField(QRectF(0, 10, w, h), QStringLiteral("Nome do Segurado"), Band::column(QStringLiteral("cliente")), kArial);
    titulo.boxedField(QRectF(0, 10 + h, w, h), QStringLiteral("Equipamento Sinistrado"),
                      Band::column(QStringLiteral("equipamento")), kArial);
    // The third box takes w - 2*terco rather than terco, so the row always ends exactly at the
    // right margin.
    const double terco = w / 3;
    titulo.boxedField(QRectF(0, 10 + 2 * h, terco, h), QStringLiteral("Marca"), Band::column(QStringLiteral("marca")), kArial);
    titulo.boxedField(QRectF(terco, 10 + 2 * h, terco, h), QStringLiteral("Modelo"), Band::column(QStringLiteral("modelo")),
                      kArial);
    titulo.boxedField(QRectF(2 * terco, 10 + 2 * h, w - 2 * terco, h), QStringLiteral("Número de Série"),
                      Band::column(QStringLiteral("numserie")), kArial);
    m_relatorio.setTitleBand(titulo.setHeight(10 + 3 * h + 4));

    // The two reads differ only in the flag passed to itensRelLaudo; this call order sets the
    // order the sections print in.
    m_relatorio.addSection(secao(QStringLiteral("Componente Danificados"), itensRelLaudo(codrecibo, false), w));
    m_relatorio.addSection(secao(QStringLiteral("Mão de Obra"), itensRelLaudo(codrecibo, true), w));

    // the total and the opinion: a long opinion pushes the check list down
    BandedReport::Section parecer;
    parecer.heading = Band(QStringLiteral("total"));
    parecer.heading.rule(0.5)
        .text(0, 2, w - 45, QStringLiteral("Total"), kArialNegrito)
        .field(w - 45, 2, 45, Band::masked(QStringLiteral("valor"), kValor), kArialNegrito, Qt::AlignRight)
        .text(0, 10, w, QStringLiteral("Parecer Técnico sobre os danos constatados (Causa e Consequência)"), kArialNegrito)
        .setHeight(16);
    parecer.detail = Band(QStringLiteral("parecer"));
    parecer.detail.wrappedField(1, 0, w - 2, Band::column(QStringLiteral("parecertec")), kArial).setHeight(6);
    // Its only row is the header row itself, so the total and the opinion print once, after both
    // item lists.
    parecer.rows = {laudo};

    Band fim(QStringLiteral("checagem"));
    // The six check lines, spaced 6 apart from y=4, end at y=40. Adding 4 puts the signature boxes
    // at y=44. Two rows of 18 then give a footer height of 44 + 36 + 1 = 81.
    double y = 4;
    const QStringList checagem{QStringLiteral("(   ) APARELHO APRESENTA CIRCUITO ABERTO(NÃO LIGA)"),
                               QStringLiteral("(   ) FONTE DANIFICADA"),
                               QStringLiteral("(   ) SINAIS DE CURTO CIRCUITO"),
                               QStringLiteral("(   ) SINAIS DE QUEIMA NOS COMPONENTES"),
                               QStringLiteral("(   ) PERDA TOTAL"),
                               QStringLiteral("(   ) PASSÍVEL DE REPARO")};
    for (const QString& c : checagem) {
        fim.text(0, y, w, c, kArial);
        y += 6;
    }
    y += 4;
    const double metade = w / 2;
    const double alto = 18;
    auto assinatura = [&](const QRectF& r, const QString& t) {
        fim.box(r);
        // Each caption sits 5 above the bottom of its box and 1 in from each side, which leaves
        // the space above it for handwriting.
        fim.text(r.x() + 1, r.bottom() - 5, r.width() - 2, t, FontSpec{QStringLiteral("Arial"), 8}, Qt::AlignHCenter);
    };
    assinatura(QRectF(0, y, metade, alto), QStringLiteral("Assinatura do Técnico"));
    assinatura(QRectF(metade, y, w - metade, alto), QStringLiteral("Assinatura do Segurado"));
    y += alto;
    assinatura(QRectF(0, y, metade, alto), QStringLiteral("DATA/CIDADE"));
    assinatura(QRectF(metade, y, w - metade, alto), QStringLiteral("CARIMBO DA ASSISTÊNCIA"));
    parecer.footer = fim.setHeight(y + alto + 1);
    m_relatorio.addSection(parecer);
}

bool TfrmRelLaudo::imprime(QWidget* parent)
{
    return m_relatorio.execute(parent);
}

} // namespace os

#pragma once
#include "listagens/tabela.h"
#include "reports/bandedreport.h"

// The printed listings: a title band, column headings, one row band per listed row (with
// optional wrapped lines such as "Histórico:") and a closing band with the totals, built
// from a short description of each layout.
namespace listagens {

struct Impresso {
    enum class Cabecalho { TodaPagina, PrimeiraPagina, NoTitulo };
    struct Col {
        QString titulo;
        reports::RowText valor;
        double peso = 10;
        Qt::Alignment alinha = Qt::AlignLeft;
        double recuo = 0;  // mm kept empty at the left, so a right-aligned column before does not touch it
    };
    struct Extra { // a further line of a row: bold label and a wrapped value
        QString rotulo;
        reports::RowText valor;
    };
    struct Total {
        QString rotulo;
        QString valor;
    };

    QString titulo;
    reports::BandedReport::Paper papel = reports::BandedReport::Paper::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    reports::FontSpec fonteTitulo{QStringLiteral("MS Sans Serif"), 12, true};
    reports::Repeat repeteTitulo = reports::Repeat::EveryPage;
    bool textoPagina = true;
    reports::FontSpec fontePagina{QStringLiteral("MS Sans Serif"), 8};
    QString padraoPagina = QStringLiteral("Página %1 de %2");
    QStringList subtitulo; // lines under the title
    reports::FontSpec fonteSubtitulo{QStringLiteral("MS Sans Serif"), 8};
    Cabecalho cabecalho = Cabecalho::TodaPagina;
    QList<Col> colunas;
    reports::FontSpec fonteCabecalho{QStringLiteral("MS Sans Serif"), 10, true};
    reports::FontSpec fonteDados{QStringLiteral("MS Sans Serif"), 10};
    QList<Extra> extras;
    bool regraAcima = false;  // a rule above each row
    bool regraAbaixo = false; // a rule under each row
    QList<Total> totais;      // empty: no closing band
    reports::FontSpec fonteRotuloTotal{QStringLiteral("MS Sans Serif"), 10, true};
    reports::FontSpec fonteTotal{QStringLiteral("MS Sans Serif"), 10, true};

    // A column of the listing with its grid's formatting.
    static Col de(const Coluna& c, double peso, Qt::Alignment alinha = Qt::AlignLeft);
};

reports::BandedReport montaImpresso(const Impresso& layout, const QList<Linha>& linhas);

double alturaLinha(const reports::FontSpec& fonte); // mm for one line of that font

} // namespace listagens

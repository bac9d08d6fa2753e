#pragma once
#include "reports/bandedreport.h"

class QWidget;

namespace os {

// "Relação de Laudo": the printed technical report ("Orçamento / Laudo Técnico")
// of one report, A4 portrait in Arial, with boxed fields, the damaged components,
// the labour, the total, the technician's opinion and the check list ticked by hand.
class TfrmRelLaudo {
public:
    explicit TfrmRelLaudo(int codrecibo);

    static QString caption() { return QStringLiteral("Relação de Laudo"); }
    const reports::BandedReport& relatorio() const { return m_relatorio; }
    // Asks "Output Options" (printer, preview or PDF) and produces it there;
    // false when cancelled or failed.
    bool imprime(QWidget* parent);

private:
    reports::BandedReport m_relatorio;
};

} // namespace os

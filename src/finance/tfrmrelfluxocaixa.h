#pragma once
#include "reports/bandedreport.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>

namespace finance {

// The printed cash flow: the window's current list under a title naming the
// period typed and who printed it.
class TfrmRelFluxoCaixa {
public:
    struct Dados {
        QString fantasia;
        QString d1, d2;  // as typed in the window
        QString emitente;
        QDateTime emissao;
        QList<QVariantMap> movimentos;
        std::optional<qint64> resultado;
    };

    static reports::BandedReport relatorio(const Dados& dados);
};

} // namespace finance

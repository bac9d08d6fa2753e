#pragma once
#include "comissao.h"

#include "reports/bandedreport.h"

namespace sales {

// "Relação de Comissão a Pagar" on the banded engine: the owed commission per
// salesperson as listed, then the grand total once after the last row.
reports::BandedReport relatorioComissao(const ComissaoAPagar& lista, const QDate& hoje);

} // namespace sales

#pragma once
#include "listagens/periodo.h"
#include "listagens/tabela.h"

// Receivables and payables for follow-up and conference. Read only. Days overdue are
// calendar days (DATEDIFF); every row listed counts once in its total.
namespace listagens {

// Unpaid receivables due today or earlier, of clients whose name starts with the text.
Tabela inadimplencia(const QString& inicioNome);
// Unpaid receivables due in the period, in any form but card.
Tabela titulosEmAberto(const Periodo& p);
// Receivables paid in the period.
Tabela titulosLiquidados(const Periodo& p);

// Instalments billed on the day whose cash period is closed: by form and in detail.
Tabela recebimentoCaixaSintetico(const QDate& dia);
Tabela recebimentoCaixaAnalitico(const QDate& dia);

// Payables not yet paid due in the period, with or without a supplier.
Tabela contasAPagar(const Periodo& p);

// Payables paid in the period: per management account, one row per payable, and per payee
// (supplier, or employee when there is no supplier).
Tabela contasPagasSintetico(const Periodo& p);
Tabela contasPagasAnalitico(const Periodo& p);
Tabela contasPagasPorFornecedor(const Periodo& p);

} // namespace listagens

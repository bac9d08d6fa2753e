#pragma once
#include "listagens/tabela.h"

// A grid as a spreadsheet: .xlsx with numbers as numbers, dates as dates and amounts as
// "#,##0.00"; .csv separated by ";" in UTF-8 with a BOM, so that a spreadsheet opens the
// accents right. Failures come out as Recusa with the reason in Portuguese.
namespace listagens {

void exportaXlsx(const Tabela& tabela, const QString& caminho, const QString& titulo = {});
void exportaCsv(const Tabela& tabela, const QString& caminho);
// By the file's extension (.xlsx or .csv).
void exporta(const Tabela& tabela, const QString& caminho, const QString& titulo = {});

} // namespace listagens

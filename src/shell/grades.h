#pragma once

class QTableView;

namespace shell {

// The grid's description column (a description, a name, a client...) takes the
// free width, whatever column comes last: a one-letter flag at the end no longer
// squeezes the text people read. Follows the headings as the model changes them;
// call once the grid has its model.
void esticaDescricao(QTableView* grid);

// The column esticaDescricao stretches, or -1 when no heading reads as one.
int colunaDescricao(const QTableView* grid);

} // namespace shell

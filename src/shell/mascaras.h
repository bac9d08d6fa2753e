#pragma once

class QLineEdit;

namespace shell {

// Masked boxes (CPF, CNPJ, CEP, dates, phones) put the cursor on the first
// blank when they take the focus and when clicked past it, so that a click to
// the right of the blanks never swallows what is typed next. Installed once
// for the whole program; every window calls it as it is built.
void cursorNasMascaras();

// Where typing goes in a masked box: the first position still blank, or -1
// when the mask is full (or the box has none).
int primeiroBranco(const QLineEdit* e);

} // namespace shell

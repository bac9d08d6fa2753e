#pragma once
#include "reports/matrixdocument.h"

#include <QtGlobal>

class QWidget;

namespace os {

// After "Salvar [F5]": asks how many copies ("1" or "2") and prints the intake form of
// the OS in the preview. Returns the number of copies printed (0 = none).
int ofereceImpressaoEntrada(qlonglong numped, QWidget* parent);

// Lays the form out without asking or showing anything (tests read the document).
reports::MatrixDocument documentoEntrada(qlonglong numped, int copias);

} // namespace os

#pragma once
#include "reports/matrixdocument.h"

#include <QByteArray>
#include <QList>

namespace reports {

// Turns a printout into the byte stream of an Epson (ESC/P) dot-matrix printer.
class EscPEncoder {
public:
    // Whole printout: initialise, line spacing, page length, then each page ending in a form feed.
    static QByteArray encode(const MatrixDocument& document);
    // The same stream cut per page (the set-up bytes go with the first), so a sender can show progress.
    static QList<QByteArray> pages(const MatrixDocument& document);
    // Plain letters for accented ones ("ORÇAMENTO" -> "ORCAMENTO"); the printer's own code
    // pages differ from model to model.
    static QByteArray transliterate(const QString& text);
};

} // namespace reports

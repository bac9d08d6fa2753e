#pragma once
#include "reports/matrixdocument.h"
#include "reports/pagerender.h"

namespace reports {

// A matrix printout drawn as graphics: on A4 with 10 mm margins, shrunk to fit, in a
// monospace font with Courier New's metrics, styles and colours as on the printer.
PageSource matrixPages(const MatrixDocument& document);

} // namespace reports

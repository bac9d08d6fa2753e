#pragma once
#include "reports/matrixdocument.h"
#include "reports/pagepreview.h"

namespace reports {

// Preview of a matrix printout: the shared preview plus plain text, the raw matrix
// queue and the printer's byte stream saved to a file.
class MatrixPreview : public PagePreview {
    Q_OBJECT
public:
    MatrixPreview(const MatrixDocument& document, QWidget* parent = nullptr);

    const MatrixDocument& document() const { return m_document; }

    // Queue offered when sending to the matrix printer; remembered while the program runs.
    static void setDefaultQueue(const QString& queue);

public slots:
    bool saveText();
    bool sendToMatrixPrinter();
    bool saveEscP();

private:
    MatrixDocument m_document;
};

} // namespace reports

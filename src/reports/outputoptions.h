#pragma once
#include "reports/bandedreport.h"

#include <QDialog>
#include <optional>

class QRadioButton;

namespace reports {

// "Opções de Saída": where a banded report goes -- printer, preview or a PDF file.
class OutputOptions : public QDialog {
    Q_OBJECT
public:
    explicit OutputOptions(QWidget* parent = nullptr);

    BandedReport::Destination destination() const;
    void setDestination(BandedReport::Destination destination);

    // Modal; nullopt when cancelled.
    static std::optional<BandedReport::Destination> ask(QWidget* parent);

private:
    QRadioButton* m_printer;
    QRadioButton* m_preview;
    QRadioButton* m_file;
};

} // namespace reports

/*
 * Shows a small modal dialog that asks where a banded report should go: printer, on-screen preview
 * or a PDF file. The three radio buttons are the only state. destination() reads them and
 * setDestination() sets them. ask() runs the dialog and turns Cancel into an empty result.
 */
#include "outputoptions.h"

#include "shell/atalhos.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

// The three radio buttons share one parent group box, so Qt keeps them mutually exclusive. Preview
// is checked by default.
OutputOptions::OutputOptions(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opções de Saída"));
    auto* group = new QGroupBox(QStringLiteral("Destino do Relatório"), this);
    m_printer = new QRadioButton(QStringLiteral("&Impressora"), group);
    m_preview = new QRadioButton(QStringLiteral("&Visualizar na tela"), group);
    m_file = new QRadioButton(QStringLiteral("&Arquivo (PDF)"), group);
    m_preview->setChecked(true);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(m_printer);
    inner->addWidget(m_preview);
    inner->addWidget(m_file);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    shell::poeAtalhos(this);
}

// Printer and File are tested first. Any other state, including none checked, is reported as
// Preview.
BandedReport::Destination OutputOptions::destination() const
{
    if (m_printer->isChecked())
        return BandedReport::Destination::Printer;
    if (m_file->isChecked())
        return BandedReport::Destination::File;
    return BandedReport::Destination::Preview;
}

void OutputOptions::setDestination(BandedReport::Destination destination)
{
    switch (destination) {
    case BandedReport::Destination::Printer: m_printer->setChecked(true); break;
    case BandedReport::Destination::Preview: m_preview->setChecked(true); break;
    case BandedReport::Destination::File: m_file->setChecked(true); break;
    }
}

// The dialog lives on the stack and is destroyed on return. It always starts at Preview, because
// ask() does not call setDestination().
std::optional<BandedReport::Destination> OutputOptions::ask(QWidget* parent)
{
    OutputOptions dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.destination();
}

} // namespace reports

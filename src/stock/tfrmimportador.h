#pragma once
#include "shell/tfrmmodelo.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace stock {

// "Importardor": a supplier's price list (.xls, .xlsx or .csv) becomes products.
class TfrmImportador : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmImportador(QWidget* parent = nullptr);

    QPushButton* btnImportar = nullptr;  // button bar: chooses the file
    QPushButton* SpeedButton1 = nullptr; // working area: imports
    QPushButton* btnSair = nullptr;
    QLabel* lblArquivo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QString arquivo() const { return m_arquivo; }

public slots:
    void btnImportarClick();
    void SpeedButton1Click();
    void btnSairClick();

protected:
    void teclaEsc() override { btnSairClick(); }

private:
    bool escolheArquivo();

    QString m_arquivo;
    bool m_importando = false;
};

} // namespace stock

#pragma once
#include "importador.h"

#include "shell/tfrmmodelo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace stock {

// "Importador": a supplier's price list (.xls, .xlsx or .csv) keeps the
// product registry current. The "Importar" of the button bar chooses the file
// and shows what it would do; the "Importar" under the preview writes it.
class TfrmImportador : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmImportador(QWidget* parent = nullptr);

    QPushButton* btnImportar = nullptr;  // button bar: chooses the file and previews
    QPushButton* SpeedButton1 = nullptr; // working area: imports
    QPushButton* btnSair = nullptr;
    QLabel* lblInstrucoes = nullptr;
    QComboBox* cmbFornecedor = nullptr;
    QComboBox* cmbDepartamento = nullptr;
    QLineEdit* edtMarkup = nullptr;      // % over cost for the sale price of new products
    QLabel* lblArquivo = nullptr;
    QTableWidget* grdPrevia = nullptr;
    QLabel* lblResumo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QString arquivo() const { return m_arquivo; }
    // Selects the supplier by code; false when it is not in the list.
    bool escolheFornecedor(qlonglong codfornec);
    bool escolheDepartamento(int coddepto);

public slots:
    void btnImportarClick();
    void SpeedButton1Click();
    void btnSairClick();

protected:
    void teclaEsc() override { btnSairClick(); }
    void releListas() override;

private:
    bool escolheArquivo();
    void carregaListas();
    void departamentoMudou();
    // Reads the file and plans the import; shows errors when avisa. False when
    // there is nothing that could be imported.
    bool previa(bool avisa);
    void mostraPrevia();
    void limpaPrevia(const QString& resumo);
    qlonglong fornecedor() const;
    int departamento() const;

    QString m_arquivo;
    ListaDePrecos m_lista;
    PlanoImportacao m_plano;
    bool m_importando = false;
};

} // namespace stock

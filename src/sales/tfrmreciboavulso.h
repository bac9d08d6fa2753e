#pragma once
#include "reciboavulso.h"

#include "os/janelaprocura.h"
#include "reports/matrixdocument.h"
#include "shell/tfrmmodelo.h"

class QLineEdit;
class QPushButton;

namespace sales {

// "Pesquisa Cliente Recibo Avulso": a client whose name and address go on the receipt.
class TfrmPesquisaClienteAvulso : public os::JanelaProcura {
    Q_OBJECT
public:
    explicit TfrmPesquisaClienteAvulso(QWidget* parent = nullptr);

protected:
    QList<QVariantMap> consulta(const QString& texto) override;
};

// "Emissão de Recibo Avulso": a receipt for any amount received, printed with
// the company's letterhead and the amount in words; nothing is stored.
class TfrmReciboAvulso : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmReciboAvulso(QWidget* parent = nullptr);

    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUF = nullptr;
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtVlExtenso = nullptr;
    QLineEdit* edtReferencia = nullptr;

    // The last receipt printed (what its preview shows).
    const reports::MatrixDocument& ultimoRecibo() const { return m_recibo; }

public slots:
    void btnPesquisarClick();
    void btnImprimirClick();
    bool edtValorExit();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { close(); }

private:
    QString m_valorMostrado; // the field's text after the last good exit
    reports::MatrixDocument m_recibo;
};

} // namespace sales

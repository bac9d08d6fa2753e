#pragma once
#include "grade.h"
#include "shell/tfrmmodelo.h"

#include <QComboBox>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace sales {

// The payment-form list reloads each time it is opened: forms registered
// meanwhile at another workstation show up.
class ListaMoedas : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void recarrega();
    void showPopup() override;
};

// "Parcelamento": settles the chosen pending title with an instalment plan.
class TfrmParcelamentoCaixa : public shell::TfrmModelo {
    Q_OBJECT
public:
    // titulo: the billing window's pending row (codrec, numped, codcli, cliente, vlliq).
    TfrmParcelamentoCaixa(const QVariantMap& titulo, QWidget* parent = nullptr);

    QLabel* lblCliente = nullptr;
    QLabel* lblValor = nullptr;
    QLabel* lblPedido = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* edtParcela = nullptr;
    ListaMoedas* cbMoeda = nullptr;
    QLineEdit* edtVencimento = nullptr;
    QLineEdit* edtValor = nullptr;
    QPushButton* btnAdicionar = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QLabel* lblValorParcelas = nullptr;
    QLabel* lblQtdeParcelas = nullptr;
    QLabel* lblSaldo = nullptr;

    qint64 valorAParcelar() const { return m_valor; }
    // The plan was written when the window closed.
    bool concluido() const { return m_concluido; }

public slots:
    void btnAdicionarClick();
    void ExcluirLancamentoClick();
    void btnSairClick();
    void edtValorExit();

protected:
    TfrmParcelamentoCaixa(const QVariantMap& titulo, bool conciliacao, QWidget* parent);
    void teclaEsc() override { reject(); }
    void reject() override;

private:
    void monta();
    void atualiza();
    qlonglong m_numped = 0;
    qlonglong m_codcli = 0;
    qint64 m_valor = 0;
    QList<qlonglong> m_titulos; // pending titles the plan replaces
    bool m_fechando = false;
    bool m_concluido = false;
};

// "Parcelamento da Conciliação": one plan for every pending title of the client.
class TfrmParcelamentoConciliacao : public TfrmParcelamentoCaixa {
    Q_OBJECT
public:
    TfrmParcelamentoConciliacao(const QVariantMap& titulo, QWidget* parent = nullptr)
        : TfrmParcelamentoCaixa(titulo, true, parent)
    {
    }
};

} // namespace sales

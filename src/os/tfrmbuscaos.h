#pragma once
#include "os/buscaos.h"
#include "shell/tfrmmodelo.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace os {

// Busca "OS": every order of a client, found by name, CPF or CNPJ. Reads only.
class TfrmBuscaOS : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBuscaOS(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* lblMais = nullptr;  // shown while the list stops at its limit
    QLineEdit* edt = nullptr;
    QGroupBox* rg = nullptr;
    QRadioButton* rbNome = nullptr;
    QRadioButton* rbCpf = nullptr;
    QRadioButton* rbCnpj = nullptr;
    QPushButton* btnSair = nullptr;
    QTableView* DBGrid1 = nullptr;

public slots:
    void rgClick();
    void edtChange();
    void btnSairClick();

protected:
    void teclaEsc() override { btnSairClick(); }

private:
    void mostra(const QList<QVariantMap>& linhas, bool haMais = false);
    // What was typed, as a prefix: a masked box stops at its first blank.
    QString textoDigitado() const;

    QButtonGroup* m_filtros = nullptr;
    QStandardItemModel* m_modelo = nullptr;
    FiltroBuscaOS m_filtro = FiltroBuscaOS::Nome;
};

} // namespace os

#pragma once
#include "laudos.h"

#include "shell/tfrmmodelo.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace os {

// "Abertura de Laudos": the list of technical reports and one report with its
// items. Items typed are kept here until "Salvar [F5]" writes the whole report.
class TfrmLancLaudos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLancLaudos(QWidget* parent = nullptr);

    QPushButton* btnNovo = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabListagem = nullptr;
    QWidget* tabDetalhes = nullptr;
    QTableView* DBGrid1 = nullptr;  // the reports
    QLabel* lblCodigo = nullptr;
    QLabel* lblData = nullptr;
    QLineEdit* DBEdit5 = nullptr;   // "Cód. Cliente"
    QLabel* lblCliente = nullptr;
    QLabel* lblTelefone = nullptr;
    QLabel* lblCidade = nullptr;
    QLineEdit* DBEdit7 = nullptr;   // "Cód. OS"
    QLineEdit* edtEquipamento = nullptr;
    QLineEdit* edtMarca = nullptr;
    QLineEdit* edtModelo = nullptr;
    QLineEdit* edtNumSerie = nullptr;
    QPlainTextEdit* memParecer = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QLineEdit* edtValor = nullptr;
    QCheckBox* chkMaoDeObra = nullptr;
    QPushButton* btnInserir = nullptr;
    QTableView* grdItens = nullptr;

    bool editando() const { return m_editando; }
    const Laudo& laudo() const { return m_laudo; }

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnInserirClick();
    void ExcluirLanamento1Click();
    void DBEdit5Exit();
    void DBEdit7Exit();
    void btnSairClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void teclaEsc() override;

private:
    void dsLaudoDataChange();
    void carregaLista();
    void mostraLaudo();
    void mostraItens();
    void leCampos();
    int laudoSelecionado() const;

    Laudo m_laudo;
    std::optional<Laudo> m_lido; // the report as read for an edit: the guard of its save
    bool m_editando = false;
};

} // namespace os

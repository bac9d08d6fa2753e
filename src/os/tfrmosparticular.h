#pragma once
#include "ordemservico.h"

#include "shell/tfrmmodelo.h"

#include <QVariantMap>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace os {

// "Abertura de "OS"": the counter takes a device in. Every line and discount is
// written at once; "Salvar" confirms the order and offers the intake printout.
class TfrmOsParticular : public shell::TfrmModelo {
    Q_OBJECT
public:
    // Consulta: an order that went through the cash desk, shown read-only.
    enum class Estado { Ocioso, Novo, Edicao, Consulta };

    explicit TfrmOsParticular(QWidget* parent = nullptr);

    Estado estado() const { return m_estado; }
    qlonglong numped() const { return m_numped; }

    // button bar
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnCalculadora = nullptr;
    QPushButton* btnImprimir = nullptr; // "Imprimir [F6]": the intake form of the OS shown
    QPushButton* btnSair = nullptr;

    // header
    QLabel* lblNumOS = nullptr;
    QLabel* lblDtEntrada = nullptr;
    QLabel* lblHrEntrada = nullptr;
    QLineEdit* edtDtPrevisao = nullptr;
    QLineEdit* edtHrPrev = nullptr;

    // client
    QLineEdit* edtCodCli = nullptr;
    QPushButton* btnPesquisaCliente = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblBairro = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblUF = nullptr;
    QLabel* lblFone1 = nullptr;
    QLabel* lblFone2 = nullptr;
    QLabel* lblDtUltVisita = nullptr;

    // payment
    QComboBox* LcPgto = nullptr;
    QComboBox* LcCodPgto = nullptr;

    // device, warranty, status
    QLineEdit* edtMarca = nullptr;
    QLineEdit* edtModelo = nullptr;
    QLineEdit* edtNumSerie = nullptr;
    QGroupBox* rgVoltagem = nullptr;
    QRadioButton* rb110 = nullptr;
    QRadioButton* rb220 = nullptr;
    QGroupBox* rgTipoAtendimento = nullptr;
    QRadioButton* rbExterno = nullptr;
    QRadioButton* rbDomicilio = nullptr;
    QRadioButton* rbLoja = nullptr;
    QCheckBox* chkGarantia = nullptr;
    QLineEdit* edtDtCompra = nullptr;
    QLineEdit* edtNfCompra = nullptr;
    QCheckBox* chkEsperaPeca = nullptr;

    // pages
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Detalhes do Cliente"
    QWidget* TabSheet2 = nullptr; // "Itens"
    QWidget* TabSheet3 = nullptr; // "Observações/Defeito"
    QTableView* grdDebitos = nullptr;

    // lines
    QLineEdit* edtCodfunc = nullptr;
    QPushButton* btnFunc = nullptr;
    QLabel* lblNomeFunc = nullptr;
    QLineEdit* edtCodProd = nullptr;
    QLineEdit* edtQt = nullptr;
    QLineEdit* edtVlUnit = nullptr;
    QLineEdit* edtVlTotal = nullptr;
    QLabel* lblDescricao = nullptr;
    QLabel* lblPrecoUnit = nullptr;
    QLabel* lblMenorPreco = nullptr;
    QLabel* lblEstoque = nullptr;
    QPushButton* btnInserir = nullptr;
    QTableView* DBGrid1 = nullptr;
    QAction* ExcluirItem2 = nullptr;

    // remarks and defect
    QPlainTextEdit* memObs = nullptr;
    QPlainTextEdit* memDefeito = nullptr;
    QLineEdit* edtDtChegadaPeca = nullptr;
    QLineEdit* edtNfPeca = nullptr;
    QLineEdit* edtDtNfPeca = nullptr;

    // totals panel
    QLabel* lblTotProdutos = nullptr;
    QLabel* lblTotServicos = nullptr;
    QLabel* lblTotBruto = nullptr;
    QLabel* lblDesconto = nullptr;
    QLabel* lblTotLiquido = nullptr;
    QLineEdit* edtPercDesc = nullptr;
    QLineEdit* edtDescs = nullptr;
    QLabel* lblHint = nullptr;
    QLabel* lblSituacao = nullptr; // says when the order is only for viewing

public slots:
    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();
    void btnPesquisarClick();
    void btnPesquisaClienteClick();
    void btnImprimirClick();
    // Letters typed in the client code search the clients by name, starting
    // with what was typed.
    void procuraClientePorNome(const QString& inicio);
    void btnFuncClick();
    void btnCalculadoraClick();
    void btnInserirClick();
    void ExcluirItem2Click();
    void edtCodCliExit();
    void edtCodfuncKeyPress();
    void edtCodProdExit();
    bool edtQtExit();
    void edtVlUnitExit();
    void edtDescsExit();
    void edtPercDescExit();
    void TabSheet2Show();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void teclaEsc() override;
    void done(int r) override;

private:
    bool aberto() const { return m_estado == Estado::Novo || m_estado == Estado::Edicao; }
    void FormCreate();
    void montaTela();
    void aplicaEstado(Estado e);
    void limpaTela();
    void abrePagamentos();
    void mostraCabecalho(const Cabecalho& c);
    Cabecalho cabecalhoDaTela() const;
    bool houveAlteracao() const;
    QLineEdit* campoRecusado() const;  // the first date or hour that does not read
    void voltaAoCampo(QLineEdit* e);
    bool podeSair();
    void mostraCliente(const QVariantMap& cliente, const QList<QVariantMap>& titulos);
    void limpaCliente();
    void voltaCliente();
    std::optional<ClienteOS> clienteOS(qlonglong codcli);
    void carregaLinhas();
    void ProcuraItem();
    void reiniciaLinha();
    void recalculaSubTotal();
    void escolheCliente(QDialog* procura);
    void mostraNomeTecnico(const QString& nome);
    bool recusou(const std::function<void()>& handler);
    bool teclaDeFuncao(int key);

    Estado m_estado = Estado::Ocioso;
    qlonglong m_numped = 0;
    Cabecalho m_cabecalho;
    Cabecalho m_original; // the header as shown when the order was opened
    QVariantMap m_produto;
    bool m_saindoQt = false;
    QStandardItemModel* m_linhas = nullptr;
    QStandardItemModel* m_titulos = nullptr;
};

} // namespace os

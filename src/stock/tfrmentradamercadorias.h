/*
 * Declares the goods-entry window: supplier, invoice-header and item widgets, plus the state of
 * the entry being typed. An entry is open exactly while m_rascunho holds a draft. entradaAberta
 * reports that, and numtransent reads 0 when there is none. Item lines build up in m_itens. For an
 * imported NF-e, the issuer to register and the instalments wait beside them, and aplicaImportacao
 * is the step that fills them from an ImportacaoNFe.
 */
#pragma once
#include "entradamercadorias.h"

#include "db/entrada.h"
#include "shell/tfrmmodelo.h"

#include <optional>

// Only pointers to these Qt classes are stored, so forward declarations are enough and their
// headers stay out of every file that includes this one.
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace stock {

// Used only by const reference in aplicaImportacao, so it need not be complete here.
struct ImportacaoNFe;

// "Entrada de Mercadorias": a supplier's invoice of goods for resale. "Novo"
// opens a draft, the lines are held here until "Salvar" writes them and
// raises the stock, all at once.
class TfrmEntradaMercadorias : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEntradaMercadorias(QWidget* parent = nullptr);
    ~TfrmEntradaMercadorias() override;

    // Every widget pointer starts null and is valid only once the constructor has built the
    // window.
    QPushButton* btnNovo = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnImportarXml = nullptr;
    QPushButton* btnSair = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet2 = nullptr;  // "Dados do Fornecedor"
    QWidget* TabSheet3 = nullptr;  // "Itens"

    QLineEdit* edtCodFornec = nullptr;
    QPushButton* btnPesquisaFornecedor = nullptr;
    QLineEdit* edtFantasia = nullptr;
    QLineEdit* edtRazaoSocial = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtCnpj = nullptr;
    QLineEdit* edtIe = nullptr;
    QLineEdit* edtContato = nullptr;
    QLineEdit* edtTelContato = nullptr;

    QLineEdit* edtNumNota = nullptr;
    QLineEdit* edtSerie = nullptr;
    QLineEdit* edtDtEmissao = nullptr;
    QLineEdit* edtDtEntrada = nullptr;
    QLineEdit* edtFornecedor = nullptr;
    QLineEdit* edtNomeFornecedor = nullptr;
    QLineEdit* edtConta = nullptr;
    QLineEdit* edtDescConta = nullptr;
    QLineEdit* edtTransacao = nullptr;
    QLineEdit* edtNfCFOP = nullptr;
    QPushButton* btnPesquisaCFOP = nullptr;
    QLabel* lblDescCFOP = nullptr;
    QLineEdit* edtVlTotalNF = nullptr;
    QLineEdit* edtBsIcms = nullptr;
    QLineEdit* edtVlIcms = nullptr;
    QLineEdit* edtBsIpi = nullptr;
    QLineEdit* edtVlIpi = nullptr;

    QLineEdit* edtCodProd = nullptr;
    QPushButton* btnPesquisaProduto = nullptr;
    QLineEdit* edtDescProd = nullptr;
    QLineEdit* edtQt = nullptr;
    QLineEdit* edtPrUnit = nullptr;
    QLineEdit* edtIcms = nullptr;
    QLineEdit* edtIpi = nullptr;
    QLineEdit* edtPisCofins = nullptr;
    QLineEdit* edtFrete = nullptr;
    QLineEdit* edtCfop = nullptr;
    QLineEdit* edtDesc = nullptr;
    QPushButton* btnAdicionaItem = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // Only the presence of a draft is tested, so an entry can be open with no items and no
    // supplier yet.
    bool entradaAberta() const { return m_rascunho.has_value(); }
    // 0 stands for "no entry open". Callers must check entradaAberta rather than treat 0 as a real
    // transaction number.
    qlonglong numtransent() const { return m_rascunho ? m_rascunho->numtransent : 0; }
    const QList<ItemEntrada>& itens() const { return m_itens; }
    const std::optional<Fornecedor>& fornecedorNovo() const { return m_fornecedorNovo; }

public slots:
    void btnNovoClick();
    bool edtCodFornecExit();
    void btnPesquisaFornecedorClick();
    void TabSheet3Show();
    bool edtNumNotaExit();
    bool edtSerieExit();
    bool edtDtEmissaoExit();
    void edtNfCFOPExit();
    void btnPesquisaCFOPClick();
    bool edtCodProdExit();
    void btnPesquisaProdutoClick();
    void edtDescExit();
    void btnAdicionaItemClick();
    void Excluiritemdanotafiscal1Click();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void btnImportarXmlClick();

protected:
    // reject and teclaEsc override the base window's closing paths, so Esc and closing the window
    // go through this class.
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reject() override;
    void teclaEsc() override;

private:
    QLineEdit* campo(QWidget* pai, const QString& nome, bool numerico = false);
    void habilitaCampos(bool habilita);
    void estadoOcioso();
    void limpaCampos();
    bool carregaFornecedor(qlonglong codfornec);
    void mostraItens();
    void aplicaImportacao(const ImportacaoNFe& imp, const QList<ItemEntrada>& itens);
    void voltaFoco(QWidget* w);
    bool descartaRascunho();
    std::optional<Fixed> numeroDoCampo(QLineEdit* e, const QString& rotulo, bool obrigatorioPositivo, db::Casas casas);
    void mostraFornecedorNovo();

    // Its emptiness is the one test for an open entry: filling it opens the entry and resetting it
    // closes it.
    std::optional<Rascunho> m_rascunho;
    QList<ItemEntrada> m_itens;
    // Starts at 0, the same value numtransent uses for "none".
    qlonglong m_codfornec = 0;
    // the issuer of an imported NF-e, registered only when the entry is saved
    std::optional<Fornecedor> m_fornecedorNovo;
    // the imported invoice's instalments, booked as payables when it is saved
    QList<Parcela> m_parcelas;
    // Starts at 0, like m_codfornec.
    int m_codprod = 0;
    QStandardItemModel* m_modelo = nullptr;
    bool m_fechando = false;
};

} // namespace stock

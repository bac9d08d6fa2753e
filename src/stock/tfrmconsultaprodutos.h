/*
 * Declares the read-only product lookup window, built on shell::TfrmModelo, that lists prices and
 * stock. A filter group, a text edit, department and section combo boxes and three check boxes sit
 * above DBGrid1, whose columns follow Coluna in order. The public slots respond to those controls,
 * and pesquisa() runs the search from everything the window holds. m_ordem, m_colunaOrdem and
 * m_descendente keep the chosen sort between searches, and Esc goes through the same exit as the
 * Sair button.
 */
#pragma once
#include "shell/tfrmmodelo.h"
#include "stock/consultaprodutos.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace stock {

// Consulta de Produtos: the price list with stock for the counter. Reads only.
class TfrmConsultaProdutos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaProdutos(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr;
    QLabel* lblFiltro = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* lcbDepartamento = nullptr;
    QComboBox* lcbSecao = nullptr;
    QCheckBox* chkEstoque = nullptr;
    QCheckBox* chkFiltros = nullptr;
    QCheckBox* chkAplicacao = nullptr;
    QLabel* lblQuantidade = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ImagemdoProduto1 = nullptr;
    QFrame* pnlImagem = nullptr;
    QLabel* lblImagem = nullptr;
    QLabel* lblDescricaoImagem = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* btnSair = nullptr;

    // Grid columns, in order.
    enum Coluna { ColCodigo, ColCodFabricante, ColReferencia, ColCodBarras, ColDescricao, ColAplicacao, ColEstoque,
                  // ColTotal comes after the last real column, so its value, 12, equals the number
                  // of grid columns.
                  ColPreco, ColMenorPreco, ColSecao, ColFantasia, ColFornecedor, ColTotal };

    // Selects a filter as a click on it would.
    void escolheFiltro(FiltroConsulta filtro);

public slots:
    void RadioGroup1Click();
    void Edit1Change();
    void lcbDepartamentoClick();
    void lcbSecaoClick();
    void chkAplicacaoClick();
    void DBGrid1TitleClick(int coluna);
    void ImagemdoProduto1Click();
    void Image1Click();
    void btnSairClick();
    // Runs the search with everything the window holds.
    void pesquisa();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // Esc takes the same path as a click on Sair, so both exits behave the same way.
    void teclaEsc() override { btnSairClick(); }

private:
    void carregaSecoes(const QVariant& coddepto);
    QVariant secaoAtual() const;

    QButtonGroup* m_filtros = nullptr;
    QStandardItemModel* m_modelo = nullptr;
    OrdemConsulta m_ordem = OrdemConsulta::Descricao;
    // Starts at -1, which is outside every Coluna value.
    int m_colunaOrdem = -1;
    bool m_descendente = false;
};

} // namespace stock

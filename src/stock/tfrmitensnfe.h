#pragma once
#include "importacaonfe.h"

#include "shell/tfrmmodelo.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace stock {

// "Itens da NF-e": every line of an imported invoice in one list, each linked
// to a product, registered as a new product from the item, or left out, with
// the factor from the invoice's unit to the product's and the entry's CFOP.
// "Importar" takes them all at once; nothing is written here.
class TfrmItensNFe : public shell::TfrmModelo {
    Q_OBJECT
public:
    enum Coluna {
        ColItem,
        ColCodigo,
        ColDescricaoNFe,
        ColNcm,
        ColUndNFe,
        ColQtdeNFe,
        ColVlUnitNFe,
        ColCfopNFe,
        ColCfopEntrada,  // editable
        ColAcao,         // "Vincular" / "Cadastrar" / "Deixar fora"
        ColProduto,      // editable: the product's code
        ColDescricaoProduto,
        ColUndProduto,
        ColFator,        // editable
        ColQtdeEstoque,
        NumColunas
    };

    TfrmItensNFe(ImportacaoNFe& imp, QWidget* parent = nullptr);

    QTableWidget* grdItens = nullptr;
    QLabel* lblResumo = nullptr;
    QPushButton* btnProcurarProduto = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnCancelar = nullptr;

    QComboBox* acao(int linha) const;
    QTableWidgetItem* celula(int linha, Coluna coluna) const;

    // Shows the list; true when "Importar" closed it (imp holds the decisions).
    static bool confere(QWidget* parent, ImportacaoNFe& imp);

public slots:
    void btnProcurarProdutoClick();
    void btnImportarClick();

protected:
    void teclaEsc() override { reject(); }

private:
    void celulaEditada(QTableWidgetItem* item);
    void acaoEscolhida(int linha, int indice);
    void vincula(int linha, int codprod);
    void mostraLinha(int linha);
    void mostraResumo();

    ImportacaoNFe& m_imp;
    bool m_mostrando = false;  // cells being filled by the list itself
};

} // namespace stock

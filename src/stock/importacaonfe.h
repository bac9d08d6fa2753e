#pragma once
#include "entradamercadorias.h"
#include "nfexml.h"

#include <QList>
#include <QString>
#include <optional>

// What an NF-e file becomes in the goods entry window: the header values, the
// lines matched to products and those left for the clerk to decide.
// Nothing is written here.
namespace stock {

struct ImportacaoNFe {
    QString erro;  // refused: the message, and nothing else is filled
    qlonglong codfornec = 0;  // 0: the issuer is no registered supplier
    // The issuer as the supplier registry would keep it, when it is not registered.
    std::optional<Fornecedor> fornecedorNovo;
    int numnota = 0;
    QString serie;
    QDate dtemissao;
    int cfop = 0;
    Fixed bsicms, vlicms, bsipi, vlipi, vltotalnf;
    QList<Parcela> parcelas;

    enum class Acao { Vincular, Cadastrar, DeixarFora };
    struct Linha {
        ItemNFe nfe;
        Acao acao = Acao::Cadastrar;
        int codprod = 0;     // Vincular: the product
        QString descricao;   // the product's
        QString undProduto;  // the product's unit
        Fixed fator;         // product units in one unit of the invoice
        bool lembrado = false;  // product and factor from this supplier's earlier invoices
        int cfopEntrada = 0;    // 0: no pair for the supplier's CFOP yet
    };
    QList<Linha> linhas;  // in the invoice's order
};

// The entry's CFOP for the supplier's CFOP, from the registry's pairs; nullopt
// when the pair is missing.
std::optional<int> cfopDeEntrada(int cfopFornecedor);

// A GTIN (8, 12, 13 or 14 digits) with its check digit right; "SEM GTIN",
// empty tags and wrong digits are no code.
bool eanValido(const QString& codigo);

// Units compared as suppliers write them: "Rl" is "RL".
bool mesmaUnidade(const QString& a, const QString& b);

// The factor the invoice itself proposes for a product kept in undProduto:
// 1 for the same unit, qTrib/qCom when the taxable unit is the product's (a
// box of 12 taxed as 12 units), else 1.
Fixed fatorProposto(const ItemNFe& item, const QString& undProduto);

// Unit price ÷ factor with ten decimals, from the invoice's exact text.
QString custoPorUnidade(const QString& vUnComExato, const Fixed& fator);

// A line turned to a new product: the unit the invoice is taxed in (a box of
// 12 taxed as 12 "UN" makes a product in "UN", factor 12), or its own unit.
void propoeCadastro(ImportacaoNFe::Linha& linha);
// A line linked to a product (a cadprod row): its description, unit and the
// factor the invoice proposes. Not remembered until the entry is saved.
void vinculaProduto(ImportacaoNFe::Linha& linha, const QVariantMap& produto);

// The line of the entry for an NF-e line as decided (Vincular or Cadastrar).
ItemEntrada itemDaNota(const ImportacaoNFe::Linha& linha);

// Checks the recipient against the company's CNPJ, finds the supplier by its
// CNPJ (or prepares it from the issuer's data) and each line's product by the
// link kept for this supplier's code, or else by the bar code of the box or of
// the unit.
ImportacaoNFe preparaImportacao(const NFe& nota);

// The issuer's registry row: texts cut to the registry's columns, the CNPJ and
// CEP punctuated as the supplier window keeps them, the phone as digits.
Fornecedor fornecedorDaNota(const NFe& nota);
QString cnpjFormatado(const QString& digitos);

} // namespace stock

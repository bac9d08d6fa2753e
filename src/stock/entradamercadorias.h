#pragma once
#include "fixed.h"
#include "fornecedores.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"
#include "db/entrada.h"

// Goods entry from a supplier's invoice (nfentradas / nfentradasitens): the
// draft header, the lines held by the window, and the save that raises stock.
namespace stock {

// A product registered from an invoice line when the entry is saved.
struct ProdutoNovo {
    QString descricao, und, ncm, cest, ean;
    QString pcompra;  // machine text
};

// One line of the invoice as the window holds it until the entry is saved.
struct ItemEntrada {
    int codprod = 0;  // 0 with produtoNovo: registered with the entry
    QString descricao;
    QString und;
    Fixed qtent;      // in the product's unit, four decimals
    Fixed prcompra;   // unit price
    QString prcompraExato;  // the unit price with up to ten decimals (NF-e lines); stored instead of prcompra
    Fixed aliqicms;   // %
    Fixed aliqipi;    // %
    Fixed desconto;   // % of the unit price
    Fixed frete;      // per unit
    int cfop = 0;
    // The invoice's own line total (lines read from an NF-e file): their
    // discount and freight are amounts of the line, not rates of a unit.
    std::optional<Fixed> totalNota;
    // NF-e lines: the supplier's CFOP, code and factor (remembered when the
    // entry is saved), and the item's tax classification.
    int cfopFornecedor = 0;
    QString cprod;
    Fixed fator;
    QString ncm, cest;
    std::optional<ProdutoNovo> produtoNovo;

    // (frete + preço − desconto + IPI) × quantidade, in cents; or the invoice's own total.
    Fixed vltotal() const;
};

// An instalment of the invoice, booked as the supplier's payable with the entry.
struct Parcela {
    QString numero;
    QDate vencimento;
    Fixed valor;
};

struct CabecalhoEntrada {
    qlonglong numtransent = 0;
    qlonglong codfornec = 0;
    int numnota = 0;
    QString serie;
    QDate dtemissao;
    int cfop = 0;
    Fixed bsicms, vlicms, bsipi, vlipi, vltotalnf;
    // A supplier read from the invoice's file and not registered yet: written
    // with the entry (codfornec is then ignored), or not at all.
    std::optional<Fornecedor> fornecedorNovo;
    QList<Parcela> parcelas;
};

// Longest series an invoice carries ("890").
constexpr int kTamanhoSerie = 3;

// The draft opened by "Novo": its transaction number and the goods-purchase account.
struct Rascunho {
    qlonglong numtransent = 0;
    int codconta = 0;
    QString conta;  // the account's description
};

// nullopt when the parameters name no existing goods-purchase account.
std::optional<Rascunho> abreEntrada(const QString& codUsuario, const QString& usuario);

enum class Gravacao {
    Gravada,
    JaGravada,             // saved or cancelled meanwhile (a second "Salvar", another desk)
    NotaRepetida,          // same supplier, series and number already entered
    FornecedorInexistente,
    SemItens,
};

// Saves the draft in one transaction: registers the new supplier if there is
// one, claims the draft (only a draft still without its number is taken) and
// the invoice's supplier, series and number, registers the products of new
// lines, writes the lines, adds each product's summed quantity to its stock
// once and stamps the last purchase date; remembers the supplier's codes and
// factors and missing CFOP pairs, fills a product's empty NCM and CEST, and
// books the instalments as payables (one already booked for the same supplier,
// invoice, due date and amount is not booked again). Anything but Gravada
// leaves the database as it was.
Gravacao salvaEntrada(const CabecalhoEntrada& cab, const QList<ItemEntrada>& itens, const QString& codUsuario,
                      const QString& usuario, const QString& conn = db::Database::kMain);

// Drops a draft that was never saved; false when it is no draft any more.
bool cancelaEntrada(qlonglong numtransent, const QString& conn = db::Database::kMain);

// An entry of that supplier, series and number other than the given draft.
bool notaJaLancada(qlonglong codfornec, const QString& serie, int numnota, qlonglong excetoNumtransent);

enum class FiltroFornecedorNota { Cnpj, RazaoSocial, NomeFantasia };
QList<QVariantMap> pesquisaFornecedoresNota(FiltroFornecedorNota filtro, const QString& texto);
// The supplier whose CNPJ has these digits (punctuation of the stored text ignored).
std::optional<qlonglong> fornecedorPorCnpj(const QString& digitos, const QString& conn = db::Database::kMain);

enum class FiltroProdutoNF { CodFabricante, CodProduto, Descricao };
QList<QVariantMap> pesquisaProdutosNF(FiltroProdutoNF filtro, const QString& texto);
// A product for resale that is not withdrawn; empty when there is none.
QVariantMap produtoRevenda(int codprod);

// The product for resale with that bar code; nullopt when none, or when the
// code names more than one product.
std::optional<int> produtoPorEan(const QString& ean);

// The product and factor remembered for a supplier's own code.
struct Vinculo {
    int codprod = 0;
    Fixed fator;
};
std::optional<Vinculo> vinculoDoFornecedor(qlonglong codfornec, const QString& cprod);

// Stock quantities of an entry line keep four decimals, as an NF-e does.
inline constexpr db::Casas kQuantidadeEntrada{16, 4};

// Entry CFOPs (kind starting with E) whose description begins with the text.
QList<QVariantMap> pesquisaCfopEntrada(const QString& texto);

// The lines of a saved entry (codprod, descricao, und, qtent, prcompra, aliqicms, aliqipi, vltotalnf, cfop).
QList<QVariantMap> itensDaEntrada(qlonglong numtransent);

} // namespace stock

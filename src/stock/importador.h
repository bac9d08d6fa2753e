#pragma once
#include "fixed.h"
#include "planilha.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A supplier's price list keeps the product registry current: column A the
// supplier's code of the product, B the description, C the purchase price,
// D the unit, E the model; row 1 is the header. The whole sheet is checked
// before anything is written. A code the supplier already has in the registry
// gets its purchase price updated; any other row becomes a new product whose
// sale price is its cost plus a markup, never the cost itself.
namespace stock {

inline constexpr int kColCodigo = 1, kColDescricao = 2, kColPreco = 3, kColUnidade = 4, kColModelo = 5;

struct LinhaPreco {
    int linha = 0;  // row of the sheet
    QString codfabricante, descricao, und, modelo;
    Fixed preco;
};

struct ListaDePrecos {
    QList<LinhaPreco> linhas;  // rows with data, in sheet order
    QStringList erros;         // "Linha 40, célula C40: ..." for every bad row
    QString erroArquivo;       // the file could not be read at all
};

// A price cell: a number the spreadsheet stored as such, or a text that follows
// the rule of typed amounts ("1.234,56"; "R$" and spaces aside). db::Recusa,
// naming campo, on anything else, on negatives and on more than four decimals.
Fixed precoDaCelula(const QString& texto, bool numero, const QString& campo);

ListaDePrecos validaLista(const Planilha& planilha);
ListaDePrecos leListaDePrecos(const QString& caminho);

// A product of the registry whose purchase price the list changes.
struct PrecoAlterado {
    int codprod = 0;
    int linha = 0;  // row of the sheet
    QString codfabricante, descricao;
    Fixed precoAntigo, precoNovo;
};

// What importing the list for one supplier will do, shown before it is confirmed.
struct PlanoImportacao {
    QList<LinhaPreco> novos;
    QList<PrecoAlterado> alterados;
    int semAlteracao = 0;  // products already at the list's price
    // products imported before any supplier was recorded, at the list's price:
    // they are taken as this supplier's
    QList<int> adotados;
    int total() const { return int(novos.size() + alterados.size()); }
};

// Matches the rows by supplier and supplier code (products without a supplier
// that carry the code count as the supplier's).
PlanoImportacao planejaImportacao(qlonglong codfornec, const QList<LinhaPreco>& linhas);

// The sale price of a new product: its cost plus markup %, to the cent.
Fixed precoDeVenda(const Fixed& custo, const Fixed& markup);
// The department's markup over cost; nullopt when it has none.
std::optional<Fixed> markupDoDepartamento(int coddepto);

struct OpcoesImportacao {
    qlonglong codfornec = 0;
    int coddepto = 0;  // 0: new products without department
    Fixed markup;      // % over cost for the sale price of new products
};

enum class ResultadoImportacao { Feita, AlteradoEmOutraEstacao };

// Inserts the new products and updates the changed purchase prices in one
// transaction: all or none. A price changed by another desk since the plan
// was read leaves everything as it was. progresso(feitas) is called as the
// rows go in.
ResultadoImportacao importaLista(const PlanoImportacao& plano, const OpcoesImportacao& opcoes,
                                 const std::function<void(int)>& progresso = {});

} // namespace stock

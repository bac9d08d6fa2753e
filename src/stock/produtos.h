#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The product registry (cadprod): goods for resale (revenda 'S') and services ('N').
namespace stock {

// A withdrawn product (Excluido 'S') never shows in these searches.
enum class FiltroProduto { Nome, Modelo, CodigoFabricante, CodigoInterno, Posicao };

// Most rows a product search returns: each keystroke reads the whole result.
constexpr int kLimiteProdutos = 20000;

// Listing of the product registry: the filter's column starts with the typed text;
// withdrawn products only when asked for (column excluido 'S').
QList<QVariantMap> listaProdutos(FiltroProduto filtro, const QString& texto, bool comExcluidos = false);
// Product lookup: descriptions starting with the text, of one kind ('N' or 'S').
QList<QVariantMap> pesquisaProdutos(const QString& texto, const QString& revenda);
// The whole row; empty when there is no such product.
QVariantMap lerProduto(int codprod);

struct Produto {
    int codprod = 0;  // 0 = new
    QString descricao;
    QString revenda;  // "N" service, "S" goods
    QString coddepto;
    QString codfornec;
    QVariant codsecao;  // null when none
    QString codfabricante;
    QString modelo;
    QString posicao;
};

// Inserts (codprod 0: prices, costs, taxes and commissions at zero, registered
// today) or updates the fields the registry edits. Returns the product's code.
int gravaProduto(const Produto& p);

enum class Exclusao { Excluido, Retirado, NaoEncontrado };
// A product no order, stock movement or invoice line names is deleted; one they
// name is withdrawn (Excluido 'S') so that their history keeps its description.
Exclusao excluiProduto(int codprod);
// Puts a withdrawn product back in every list; false when it was not withdrawn.
bool reativaProduto(int codprod);

// Supplier lookup of the product registry: names starting with the text.
QList<QVariantMap> pesquisaFornecedoresProduto(const QString& texto);
// Supplier's name; empty when the code is empty or unknown.
QString nomeFornecedorProduto(const QString& codfornec);

} // namespace stock

#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The counter's price and stock consultation. Reads only.
namespace stock {

enum class FiltroConsulta { Descricao, CodInterno, CodFabricante, CodBarras, Referencia, Aplicacao };

// The grid's columns a title click may sort by.
enum class OrdemConsulta { Codigo, CodFabricante, Referencia, CodBarras, Descricao, Aplicacao, Estoque, Preco,
                           MenorPreco, Secao, Fantasia, Fornecedor };

struct PedidoConsulta {
    FiltroConsulta filtro = FiltroConsulta::Descricao;
    QString texto;
    bool somenteComEstoque = false;
    bool usarFiltros = false; // narrow to the section below
    QVariant codsecao;        // null: no section to narrow to, nothing is listed
    OrdemConsulta ordem = OrdemConsulta::Descricao;
    bool descendente = false;
};

// At most this many rows come back; the count tells how many there are in all.
constexpr int kLimiteConsulta = 500;

struct ResultadoConsulta {
    // codprod, codfabricante, referencia, ean13, descricao, aplicacao, qtestoque,
    // punit, vlmenorpreco, secao, fantasia, fornecedor
    QList<QVariantMap> linhas;
    int quantidade = 0;
};

// Priced goods that are neither deleted nor raw material, with a supplier.
ResultadoConsulta consultaProdutos(const PedidoConsulta& pedido);

QList<QVariantMap> departamentosConsulta();                    // coddepto, departamento
QList<QVariantMap> secoesConsulta(const QVariant& coddepto = {}); // codsecao, secao; null: every section

struct ImagemProduto {
    enum class Situacao { SemImagem, NaoEncontrada, Encontrada };
    Situacao situacao = Situacao::SemImagem;
    QString caminho;
    QString descricao;
};

// The product's picture file: the pictures folder of the parameters plus its file name.
ImagemProduto imagemProduto(qlonglong codprod);

} // namespace stock

/*
 * Builds the stock and price grids from cadprod. Each function adds a filter, chosen by its enum,
 * to a fixed SELECT and pairs the rows with their column definitions.
 */
#include "estoquerel.h"

#include "listagens/consulta.h"

#include "db/sql.h"

namespace listagens {

using T = Coluna::Tipo;

Tabela relacaoEstoque(FiltroEstoque filtro)
{
    QString onde = QStringLiteral("revenda='S'");
    if (filtro == FiltroEstoque::ComEstoque)
        onde += QStringLiteral(" AND qtestoque>0");
    else if (filtro == FiltroEstoque::SemEstoque)
        onde += QStringLiteral(" AND qtestoque=0");
    return {{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"qtestoque", "Qtde", T::Quantidade},
             {"punit", "P. Venda", T::Valor}, {"vlestoque", "Vl. Estoque", T::Valor}},
            linhas(QStringLiteral("SELECT codprod,descricao,qtestoque,punit,TRUNCATE(punit*qtestoque,2) AS vlestoque "
                                    "FROM cadprod WHERE %1 ORDER BY descricao").arg(onde))};
}

Tabela tabelaPrecos(TipoTabelaPrecos tipo)
{
    QString onde;
    if (tipo == TipoTabelaPrecos::Produtos)
        onde = QStringLiteral("WHERE revenda='S'");
    else if (tipo == TipoTabelaPrecos::Servicos)
        onde = QStringLiteral("WHERE revenda='N'");
    return {{{"codprod", "Código", T::Inteiro}, {"descricao", "Descrição"}, {"punit", "Preço", T::Valor}},
            linhas(QStringLiteral("SELECT codprod,descricao,punit FROM cadprod %1 ORDER BY descricao").arg(onde))};
}

} // namespace listagens

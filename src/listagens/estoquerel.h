#pragma once
#include "listagens/tabela.h"

// Stock list and price table over the product registry.
namespace listagens {

enum class FiltroEstoque { Todos, ComEstoque, SemEstoque };
// Goods for resale with their stock valued at the sale price ("vlestoque", cut to the cent
// per row); the total shown is the sum of these rows.
Tabela relacaoEstoque(FiltroEstoque filtro);

enum class TipoTabelaPrecos { Servicos, Produtos, Todos };
Tabela tabelaPrecos(TipoTabelaPrecos tipo);

} // namespace listagens

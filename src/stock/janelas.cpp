/*
 * Runs each group's registration: products, then suppliers, then stock.
 */
#include "janelas.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelas()
{
    registraJanelasProdutos();
    registraJanelasFornecedores();
    registraJanelasEstoque();
}

} // namespace stock

#include "janelas.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelas()
{
    registraJanelasProdutos();
    registraJanelasFornecedores();
}

} // namespace stock

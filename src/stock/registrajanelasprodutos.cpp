#include "janelas.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelasProdutos()
{
}

} // namespace stock

#include "janelas.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelasFornecedores()
{
}

} // namespace stock

#include "janelas.h"

#include "shell/windowregistry.h"

namespace shell {

void registraJanelasEmpresa()
{
}

} // namespace shell

#include "janelas.h"

#include "shell/windowregistry.h"

namespace finance {

void registraJanelasContas()
{
}

} // namespace finance

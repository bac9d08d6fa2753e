#include "janelas.h"

#include "shell/windowregistry.h"

namespace finance {

void registraJanelas()
{
    registraJanelasContas();
}

} // namespace finance

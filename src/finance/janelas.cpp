/*
 * Registers every group of finance windows by calling each group's own registration function in
 * turn.
 */
#include "janelas.h"

#include "shell/windowregistry.h"

namespace finance {

void registraJanelas()
{
    registraJanelasContas();
    registraJanelasPagar();
    registraJanelasVales();
    registraJanelasVerba();
    registraJanelasAnalises();
    registraJanelasReceber();
}

} // namespace finance

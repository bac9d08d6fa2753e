/*
 * Registers the cash-desk windows, then the sales windows.
 */
#include "janelas.h"
#include "registrajanelascaixa.h"
#include "registrajanelasvendas.h"

#include "shell/windowregistry.h"

namespace sales {

void registraJanelas()
{
    registraJanelasCaixa();
    registraJanelasVendas();
}

} // namespace sales

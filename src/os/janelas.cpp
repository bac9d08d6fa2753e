/*
 * Registers each group of this subsystem's windows: brands, OS, search, follow-up and workshop.
 */
#include "janelas.h"
#include "registrajanelasacompanhamento.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelas()
{
    registraJanelasMarcas();
    registraJanelasOS();
    registraJanelasBusca();
    registraJanelasAcompanhamento();
    registraJanelasOficina();
}

} // namespace os

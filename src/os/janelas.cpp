#include "janelas.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelas()
{
    registraJanelasMarcas();
    registraJanelasOS();
    registraJanelasBusca();
}

} // namespace os

#pragma once

namespace os {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

// One per group of windows, each in its own file.
void registraJanelasMarcas();
void registraJanelasOS();
void registraJanelasBusca();
void registraJanelasOficina();

} // namespace os

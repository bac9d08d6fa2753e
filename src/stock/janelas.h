#pragma once

namespace stock {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

// One per group of windows, each in its own file.
void registraJanelasProdutos();
void registraJanelasFornecedores();
void registraJanelasEstoque();

} // namespace stock

#pragma once

namespace shell {

// Plugs the shell's own windows into the window registry.
void registraJanelas();

// One per group of windows, each in its own file.
void registraJanelasEmpresa();

} // namespace shell

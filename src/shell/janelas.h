#pragma once

namespace shell {

// Plugs the shell's own windows into the window registry.
void registraJanelas();

} // namespace shell

#pragma once

namespace finance {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

} // namespace finance

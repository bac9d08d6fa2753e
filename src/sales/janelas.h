#pragma once

namespace sales {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

} // namespace sales

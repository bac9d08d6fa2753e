#pragma once

namespace stock {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

} // namespace stock

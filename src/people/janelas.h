#pragma once

namespace people {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

} // namespace people

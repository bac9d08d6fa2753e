#pragma once

namespace os {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

} // namespace os

#pragma once

namespace listagens {

// Plugs the listing and analysis windows into the window registry.
void registraJanelas();

} // namespace listagens

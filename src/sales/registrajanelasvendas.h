/*
 * Declares registration of the sales windows with the window registry.
 */
#pragma once

namespace sales {
void registraJanelasVendas();
}

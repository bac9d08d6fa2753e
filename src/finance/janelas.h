#pragma once

namespace finance {

// Plugs this subsystem's windows into the window registry.
void registraJanelas();

// One per group of windows, each in its own file.
void registraJanelasContas();
void registraJanelasPagar();
void registraJanelasVales();
void registraJanelasVerba();
void registraJanelasAnalises();
void registraJanelasReceber();

} // namespace finance

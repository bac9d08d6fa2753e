#pragma once

namespace testsupport {

// The button under Enter of the last question the scripted dialogs answered:
// true for "Sim", false for "Não".
bool ultimaPerguntaPadraoSim();

} // namespace testsupport

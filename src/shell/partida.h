#pragma once
#include "startup.h"

class QWidget;

namespace shell {

// Reads sys.txt and the settings, connects and runs the upgrade statements.
// On failure the user has been told why and the program must end.
bool partida(const StartupPaths& paths, QWidget* parent = nullptr);

} // namespace shell

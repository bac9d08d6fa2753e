#pragma once
#include <QString>

class QWidget;

namespace shell {

// The parameter checks some actions run before their window opens. Shows the
// message and returns false when something is missing.
bool verificaAntesDeAbrir(const QString& acao, QWidget* parent);

} // namespace shell

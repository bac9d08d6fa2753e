#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace shell {

// The one place where failures of the database layer are shown to the user:
// the server's own message under a caption of ours.
void mostraErroBanco(QWidget* parent, const QString& mensagem);

// Runs a handler; a database error (or any other exception) is shown and ends
// the handler, the window stays as it was. Returns false when it failed.
bool protegido(QWidget* parent, const std::function<void()>& handler);

} // namespace shell

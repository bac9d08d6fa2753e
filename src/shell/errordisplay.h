#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace shell {

inline const QString kMsgErroInesperado =
    QStringLiteral("Ocorreu um erro inesperado; a operação não foi concluída. Se ele se repetir, avise o responsável "
                   "pelo sistema.");

// The one place where failures of the database layer are shown to the user.
void mostraErroBanco(QWidget* parent, const QString& mensagem);

// Shows the exception being handled (call from inside a catch block): a rule's
// refusal as a warning, a database failure in Portuguese, anything else as an
// unexpected error whose own text goes only to the log.
void mostraExcecaoAtual(QWidget* parent);

// What ended a handler.
enum class Falha { Nenhuma, Recusa, Banco, ConexaoPerdida, Outra };

// Runs a handler; a failure is shown and ends the handler, the window stays as
// it was. Returns false when it failed.
bool protegido(QWidget* parent, const std::function<void()>& handler, Falha* falha = nullptr);

} // namespace shell

/*
 * Turns exceptions into message boxes and a failure kind. mostra rethrows the exception being
 * handled and matches it by type, so it must only run inside a catch block. protegido calls it
 * from its own catch.
 */
#include "errordisplay.h"
#include "dialogs.h"

#include "db/entrada.h"
#include "db/error.h"

#include <QtGlobal>

namespace shell {

void mostraErroBanco(QWidget* parent, const QString& mensagem)
{
    Dialogs::instance().message(parent, mensagem, QStringLiteral("Erro no banco de dados"), Icon::Error);
}

// Handlers are tried in order, so std::runtime_error must stay ahead of std::exception. An
// exception derived from none of the listed types leaves mostra uncaught.
static Falha mostra(QWidget* parent)
{
    try {
        throw;
    } catch (const db::Recusa& e) {
        Dialogs::instance().message(parent, e.texto(), QStringLiteral("Atenção"), Icon::Warning);
        return Falha::Recusa;
    } catch (const db::Error& e) {
        if (!e.serverText().isEmpty())
            qWarning("servidor: %s (%s)", qPrintable(e.serverText()), qPrintable(e.nativeCode()));
        mostraErroBanco(parent, e.message());
        // A lost connection or an unknown outcome gets its own kind, so a caller can tell it apart
        // from an ordinary database error.
        return e.isConnectionLost() || e.isOutcomeUnknown() ? Falha::ConexaoPerdida : Falha::Banco;
    } catch (const std::runtime_error& e) {
        // the program's own refusals, worded for the user
        Dialogs::instance().message(parent, QString::fromUtf8(e.what()), QStringLiteral("Atenção"), Icon::Warning);
        return Falha::Recusa;
    } catch (const std::exception& e) {
        qWarning("erro inesperado: %s", e.what());
        Dialogs::instance().message(parent, kMsgErroInesperado, QStringLiteral("Erro"), Icon::Error);
        return Falha::Outra;
    }
}

void mostraExcecaoAtual(QWidget* parent)
{
    mostra(parent);
}

bool protegido(QWidget* parent, const std::function<void()>& handler, Falha* falha)
{
    Falha f = Falha::Nenhuma;
    try {
        handler();
    } catch (const std::exception&) {
        f = mostra(parent);
    }
    if (falha)
        *falha = f;
    return f == Falha::Nenhuma;
}

} // namespace shell

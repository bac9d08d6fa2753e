#pragma once
#include <QString>
#include <QVariantMap>

namespace shell {

// The workstation's program-wide values: who is logged in, and the OS that the
// follow-up hands to the OS window. Windows reach them here, never through the
// main window.
struct Session {
    QString UsuarioLogado;         // login name as typed (upper case)
    QString CodUsuarioLogado;      // cadusuario.codusur as text
    QString CaixaLogado;           // cadusuario.codcaixa as text; empty when none
    QString MensagensFinanceiras;  // cadperfil.mensagensfinanc
    QVariantMap QueryLogin;        // the user's row joined with the profile, until log-off
    qlonglong NumOSEdicao = 0;

    bool loggedIn() const { return !QueryLogin.isEmpty(); }
    // The profile column read as text; an action runs only when it says exactly "S".
    bool permite(const QString& coluna) const;

    static Session& instance();
};

inline Session& sessao() { return Session::instance(); }

} // namespace shell

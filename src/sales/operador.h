#pragma once
#include <QString>
#include <QVariant>

namespace sales {

// Who works the cash desk: the login values of the workstation.
struct Operador {
    QString codUsuario; // CodUsuarioLogado
    QString usuario;    // UsuarioLogado

    // The user's code for an INT column: NULL when there is none.
    QVariant codigo() const
    {
        bool ok = false;
        const qlonglong c = codUsuario.toLongLong(&ok);
        return ok ? QVariant(c) : QVariant(QMetaType(QMetaType::LongLong));
    }
};

// Operador of the logged-in user.
Operador operadorLogado();

} // namespace sales

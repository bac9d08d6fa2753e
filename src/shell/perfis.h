#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace shell {

// A check box of the profile window: which page, its caption, the column it sets.
struct ColunaPerfil {
    QString pagina;
    QString caption;
    QString coluna;
};
const QList<ColunaPerfil>& colunasPerfil();

QList<QVariantMap> listaPerfis();
QVariantMap lerPerfil(int codperfil);
// Writes the name and only the columns the user touched, so that an untouched
// column of a new profile stays NULL (and its action disabled).
int gravaPerfil(int codperfil, const QString& perfil, const QVariantMap& colunasTocadas);

struct Usuario {
    int codusur = 0;
    QString login, senha, perfil, depto, status;
    QVariant codcaixa;  // null when never set
};
QList<QVariantMap> listaUsuarios();
QVariantMap lerUsuario(int codusur);
// The administrator: never changed through the user window.
inline constexpr int kCodAdmin = 1;
inline const char* const kAdminIntocavel = "Não é possível alterar o usuário ADMIN.";

// An empty senha on an existing user keeps the stored one. Refuses the
// administrator's row (std::runtime_error) whatever the window let through.
int gravaUsuario(const Usuario& u);
QString nomePerfil(const QString& codperfil);
// banco of a cash desk, or an invalid QVariant when none has that code.
QVariant nomeCaixa(const QString& codbanco);

} // namespace shell

#pragma once
#include <QString>
#include <QVariantMap>

namespace shell {

enum class ResultadoLogin { Ok, Invalido, Recusado };

struct Login {
    ResultadoLogin resultado = ResultadoLogin::Invalido;
    QVariantMap linha;  // the user's row joined with the profile
};

// Checks name and password. The password is compared without regard to case
// (the user window typed it in upper case, the login sends lower case). A
// password still stored in clear logs in once and is replaced by its hash.
Login verificarLogin(const QString& login, const QString& senha);

// Passphrases up to this many characters; the hash itself has no limit.
inline constexpr int kSenhaMaxima = 128;
// Why a new password cannot be kept (empty, longer than kSenhaMaxima); empty when it can.
QString problemaSenha(const QString& senha);

// Salted argon2id hash of the lower-cased password.
QString hashSenha(const QString& senha);
bool confereSenha(const QString& guardada, const QString& digitada);
// db::Recusa when problemaSenha finds one.
void definirSenha(int codusur, const QString& senha);

} // namespace shell

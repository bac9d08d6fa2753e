/*
 * Hashes and checks user passwords with libsodium, lowercasing each password first so logins
 * ignore case. A stored value that is not an argon2 string is compared as plain text, and
 * verificarLogin replaces it with a hash the first time it matches.
 */
#include "autenticacao.h"

#include "db/entrada.h"
#include "db/sql.h"

#include <sodium.h>

namespace shell {

namespace {
void iniciaSodium()
{
    // sodium_init runs once per process; a failure is remembered and reported on every call.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw db::Error(QStringLiteral("Falha ao iniciar a biblioteca de criptografia."));
}

bool ehHash(const QString& guardada)
{
    return guardada.startsWith(QLatin1String("$argon2"));
}
} // namespace

QString hashSenha(const QString& senha)
{
    iniciaSodium();
    const QByteArray pw = senha.toLower().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw db::Error(QStringLiteral("Memória insuficiente para proteger a senha."));
    return QString::fromLatin1(out);
}

bool confereSenha(const QString& guardada, const QString& digitada)
{
    // For a plain-text stored value, the check is a case-insensitive comparison with no hashing.
    if (!ehHash(guardada))
        return guardada.toLower() == digitada.toLower();
    iniciaSodium();
    const QByteArray h = guardada.toLatin1();
    const QByteArray pw = digitada.toLower().toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}

QString problemaSenha(const QString& senha)
{
    if (senha.isEmpty())
        return QStringLiteral("A senha não pode ficar vazia.");
    const int n = db::caracteres(senha);
    if (n > kSenhaMaxima)
        return QStringLiteral("A senha pode ter no máximo %1 caracteres; foram digitados %2.").arg(kSenhaMaxima).arg(n);
    return {};
}

void definirSenha(int codusur, const QString& senha)
{
    if (const QString p = problemaSenha(senha); !p.isEmpty())
        throw db::Recusa(p);
    db::execute(QStringLiteral("UPDATE cadusuario SET senha=? WHERE codusur=?"), {hashSenha(senha), codusur});
}

Login verificarLogin(const QString& login, const QString& senha)
{
    Login r;
    // an empty password never opens a session, whatever a row holds
    if (senha.isEmpty())
        return r;
    const QList<QVariantMap> linhas = db::rows(
        QStringLiteral("select * from cadusuario, cadperfil where cadusuario.perfil=cadperfil.codperfil "
                       "and login = ?"),
        {login});
    // The first row whose password matches decides the result. If none matches, the default Login
    // is returned.
    for (const QVariantMap& l : linhas) {
        const QString guardada = l.value(QStringLiteral("senha")).toString();
        if (!confereSenha(guardada, senha))
            continue;
        // The extra senha=? condition makes the update write only if the row still holds the plain
        // value that just matched.
        if (!ehHash(guardada)) {
            // carried over from an older install: keep it only as a hash from now on
            db::execute(QStringLiteral("UPDATE cadusuario SET senha=? WHERE codusur=? AND senha=?"),
                        {hashSenha(senha), l.value(QStringLiteral("codusur")), guardada});
        }
        r.linha = l;
        // Status "N" refuses the login even with the right password; any other status is Ok.
        r.resultado = l.value(QStringLiteral("status")).toString() == QLatin1String("N") ? ResultadoLogin::Recusado
                                                                                          : ResultadoLogin::Ok;
        return r;
    }
    return r;
}

} // namespace shell

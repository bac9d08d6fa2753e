/*
 * Converts between form values and the values bound to or read from the registries' statements,
 * and checks text lengths against column limits. Empty text and invalid dates become typed NULLs.
 * Lengths are counted in Unicode code points, and a value that is too long raises a Recusa
 * carrying a message for the user.
 */
#include "valores.h"
#include "recusa.h"

namespace people {

QVariant texto(const QString& t)
{
    // The null keeps the QString type, so the bound parameter still carries a text type rather
    // than an untyped null.
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QString textoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

int caracteres(const QString& t)
{
    // toUcs4 counts code points, so an emoji stored as a surrogate pair counts 1 here where
    // QString::size would give 2.
    return static_cast<int>(t.toUcs4().size());
}

void confereTamanho(const QString& t, int maximo, const QString& rotulo)
{
    const int n = caracteres(t);
    // For example, a limit of 10 and a 12-character text throws a Recusa whose message names the
    // field, 10 and 12.
    if (n > maximo)
        throw Recusa(QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; foram digitados %3. "
                                    "Por favor, abrevie o texto.")
                         .arg(rotulo)
                         .arg(maximo)
                         .arg(n));
}

} // namespace people

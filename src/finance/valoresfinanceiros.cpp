/*
 * Rejects, with a Recusa naming the field, any amount in cents beyond kMaiorValor in either sign.
 */
#include "valoresfinanceiros.h"

#include "people/recusa.h"

namespace finance {

void confereValor(qint64 centavos, const QString& rotulo)
{
    if (centavos > kMaiorValor || centavos < -kMaiorValor)
        throw people::Recusa(QStringLiteral("O valor de \"%1\" é grande demais.").arg(rotulo));
}

} // namespace finance

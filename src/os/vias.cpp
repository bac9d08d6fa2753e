/*
 * Asks for a copy count through the shared input dialog and returns it only when it is a whole
 * number from 1 to kMaxVias; every other path returns 0.
 */
#include "vias.h"

#include "shell/dialogs.h"

namespace os {

int perguntaVias(QWidget* parent)
{
    const std::optional<QString> resposta = shell::Dialogs::instance().input(
        parent, QStringLiteral("Quantidade de Vias"), QStringLiteral("Informe a quantidade de vias a ser impressa:"),
        QString());
    if (!resposta)
        return 0;
    bool ok = false;
    // Spaces around the answer are dropped before parsing, so " 3 " counts as 3, while "3a" fails.
    const int vias = resposta->trimmed().toInt(&ok);
    if (!ok) {
        shell::mensagem(parent, QStringLiteral("Permitido somente números!"), QStringLiteral("Erro"), shell::Icon::Error);
        return 0;
    }
    if (vias < 1 || vias > kMaxVias) {
        shell::mensagem(parent, QStringLiteral("Informe de 1 a %1 vias.").arg(kMaxVias), QStringLiteral("Erro"),
                        shell::Icon::Error);
        return 0;
    }
    return vias;
}

} // namespace os

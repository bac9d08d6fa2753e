/*
 * Shows a Recusa to the user, moves the focus to the field it names, and holds the shared
 * state-code message.
 */
#include "recusa.h"

#include <QTabWidget>
#include <QWidget>

namespace people {

void mostraRecusa(QWidget* janela, const Recusa& r)
{
    shell::mensagem(janela, r.texto(), r.caption(), r.icone());
    if (r.campo().isEmpty())
        return;
    auto* campo = janela->findChild<QWidget*>(r.campo());
    if (!campo)
        return;
    // a field on another page: bring its page forward first
    for (QWidget* w = campo->parentWidget(); w && w != janela; w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    if (campo->isVisibleTo(janela) && campo->isEnabled())
        campo->setFocus();
}

QString mensagemUfInvalida()
{
    return QStringLiteral("Esse código para a UF deseja não existe.");
}

} // namespace people

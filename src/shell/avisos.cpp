/*
 * Shows a short note in a window's status line and creates that line on first use. The line is
 * found again by its fixed object name among the window's direct children, so every later note
 * reuses the same bar.
 */
#include "avisos.h"

#include <QBoxLayout>
#include <QStatusBar>
#include <QWidget>

namespace shell {

namespace {
const QString kNome = QStringLiteral("StatusBar1");
}

QStatusBar* barraDeStatus(const QWidget* janela)
{
    return janela->findChild<QStatusBar*>(kNome, Qt::FindDirectChildrenOnly);
}

void avisaNaBarra(QWidget* janela, const QString& texto)
{
    QStatusBar* barra = barraDeStatus(janela);
    if (!barra) {
        barra = new QStatusBar(janela);
        barra->setObjectName(kNome);
        barra->setSizeGripEnabled(false);
        barra->setStyleSheet(QStringLiteral("QStatusBar { color: #0b5d1e; font-weight: bold; }"));
        // Only a box layout gets the new bar appended at its foot; any other layout leaves it
        // unplaced.
        if (auto* l = qobject_cast<QBoxLayout*>(janela->layout()))
            l->addWidget(barra);
    }
    barra->showMessage(texto, 6000);
}

} // namespace shell

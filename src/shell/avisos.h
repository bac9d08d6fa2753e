#pragma once
#include <QString>

class QStatusBar;
class QWidget;

namespace shell {

// A short note at the foot of a window that a save worked: it fades after a
// few seconds and asks for nothing (no box to close). The status line is
// added to the window the first time.
void avisaNaBarra(QWidget* janela, const QString& texto);
// The window's status line; null until the first note.
QStatusBar* barraDeStatus(const QWidget* janela);

} // namespace shell

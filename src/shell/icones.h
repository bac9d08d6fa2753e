#pragma once
#include <QColor>
#include <QIcon>
#include <QString>

namespace shell {

// An icon of the desktop's theme; where the theme has none, one drawn by the
// program (a coloured tile with a short mark), so that no button is left bare.
QIcon icone(const QString& nomeTema, const QColor& cor, const QString& marca);

// The icon of a main-window action or menu command by its name ("CadCliente",
// "Backup"); actions without their own picture take their category's.
QIcon iconeDaAcao(const QString& nome, const QString& categoria);

} // namespace shell

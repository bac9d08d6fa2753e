#pragma once
#include <QSet>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

// Alt + letter for every button and menu entry, the way clerks used to work
// without the mouse. Captions are written without '&'; the letters are given
// here, one per window (or per menu), so that two never collide.
namespace shell {

// The mnemonic letter of a caption, in lower case ('&&' is a literal '&'); null when none.
QChar letraDoAtalho(const QString& texto);
// The caption as read, without its mnemonic mark.
QString semAtalho(const QString& texto);
// texto with a mnemonic whose letter is not in usadas (word starts first, then any
// letter or digit of the caption), added to usadas. A caption that has one keeps it;
// one without a free letter stays as it is.
QString comAtalho(const QString& texto, QSet<QChar>& usadas);

// Every push button of the window gets a letter of its own, after the letters the
// window's labels, check boxes and radio buttons (and its menu bar) already use.
void poeAtalhos(QWidget* janela);
// The bar's menu titles unique in the bar, each menu's entries unique in their menu.
void poeAtalhos(QMenuBar* barra, QSet<QChar>& usadas);
void poeAtalhos(QMenu* menu);

} // namespace shell

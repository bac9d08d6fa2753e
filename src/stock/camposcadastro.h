#pragma once
#include <QString>
#include <QVariant>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace shell {
class RegistryWindow;
}

namespace stock {

// Turns whatever is typed or set into upper case, in the same edit (one
// textChanged per keystroke, so a search runs once).
class ValidadorMaiusculo : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

QLineEdit* campoMaiusculo(QWidget* parent, const QString& nome, int tamanho);
// A line edit that takes only digits, up to tamanho of them.
QLineEdit* campoNumerico(QWidget* parent, const QString& nome, int tamanho);
// A line edit with a mask; blanks show as "_".
QLineEdit* campoMascara(QWidget* parent, const QString& nome, const QString& mascara);

// The caption before the list's search box.
void rotuloPesquisa(shell::RegistryWindow* w, const QString& texto);
// The row of the list whose key is chave becomes the current one (the grid
// shows the first row after each reload).
void selecionaChave(shell::RegistryWindow* w, const QVariant& chave);
// Odd rows grey with white text, even rows white with black text.
void listraLinhas(shell::RegistryWindow* w);

} // namespace stock

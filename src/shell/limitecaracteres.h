#pragma once

class QLineEdit;
class QWidget;

namespace shell {

// Limits a line edit to n characters as the database counts them (an emoji is
// one) without ever splitting one in two, as setMaxLength would. Keeps the
// validator the field already has.
void limitaCaracteres(QLineEdit* campo, int n);

// Every text box of the window still limited by setMaxLength (which counts UTF-16
// units and splits an emoji) goes through limitaCaracteres with the same maximum.
void limitaTodos(QWidget* janela);

} // namespace shell

#pragma once

class QLineEdit;

namespace shell {

// Limits a line edit to n characters as the database counts them (an emoji is
// one) without ever splitting one in two, as setMaxLength would. Keeps the
// validator the field already has.
void limitaCaracteres(QLineEdit* campo, int n);

} // namespace shell

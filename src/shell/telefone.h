#pragma once
#include <QString>

class QLineEdit;
class QWidget;

namespace shell {

// Phone box: takes digits and formats them as typed, "(99)9999-9999" for a
// line and, with an eleventh digit, "(99)99999-9999" for today's mobiles.
QLineEdit* campoTelefone(QWidget* parent, const QString& nome);
// The typed text in that form; what is not a digit is dropped, at most 11 digits.
QString telefoneDigitado(const QString& digitado);

} // namespace shell

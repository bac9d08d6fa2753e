#pragma once
#include <QtGlobal>

class QWidget;

namespace os {

// The most copies one printout of an OS asks for.
constexpr int kMaxVias = 10;

// Asks how many copies of an OS form to print ("Quantidade de Vias"). Cancelling
// the box answers 0 without a word; a text that is no number, or a number out of
// 1..kMaxVias, is told to the user and answers 0.
int perguntaVias(QWidget* parent);

} // namespace os

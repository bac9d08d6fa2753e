#pragma once
#include <QApplication>

namespace shell {

// The application object: pt-BR everywhere, and the last resort display of a
// database error that escaped a handler (the handler ends, the program goes on).
class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Formats, fonts and translations every window expects.
    static void configura();
};

// pt-BR as the default locale and Qt's own pt-BR texts (buttons, file dialogs, --help),
// for the application object that exists now, with or without windows.
void instalaTraducoes();

} // namespace shell

#pragma once
#include "shell/dialogs.h"

#include <QList>
#include <QString>
#include <optional>

namespace testsupport {

// Answers boxes from queues and remembers everything that was shown.
class ScriptedDialogs : public shell::Dialogs {
public:
    struct Shown {
        QString kind; // "message", "question", "input", "save", "open", "folder"
        QString caption;
        QString text;
        shell::Icon icon = shell::Icon::None;
    };

    QList<Shown> shown;
    QList<bool> answers;                     // for question()
    QList<std::optional<QString>> inputs;    // for input()
    QList<QString> fileNames;                // for saveFileName(), openFileName() and folderName()

    // Installs a fresh instance as the program's dialogs and returns it.
    static ScriptedDialogs* install();

    void message(QWidget*, const QString& text, const QString& caption, shell::Icon icon) override;
    bool question(QWidget*, const QString& text, const QString& caption, shell::Icon icon, bool) override;
    std::optional<QString> input(QWidget*, const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    QString saveFileName(QWidget*, const QString& caption, const QString& suggested, const QString&) override;
    QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString&) override;
    QString folderName(QWidget*, const QString& caption, const QString& folder) override;

    Shown last() const { return shown.isEmpty() ? Shown{} : shown.last(); }
    QString lastText() const { return last().text; }
    void clear();
};

} // namespace testsupport

class QWidget;
namespace testsupport {
// Types text key by key, accents and emoji included (keyClicks aborts on them).
void digita(QWidget* w, const QString& texto);
}

/*
 * Replaces the program's dialogs with a double that logs each box shown and answers from queues
 * the test fills in order. When a queue is empty, a question answers No, an input box returns no
 * value, and the file pickers return an empty string; the first two also log a warning. The file
 * pickers share one queue. The default button of the last question is kept apart from the
 * instance, and clear() does not reset it. The file also provides key-by-key typing.
 */
#include "scripteddialogs.h"
#include "perguntas.h"

#include <QtGlobal>

namespace testsupport {

ScriptedDialogs* ScriptedDialogs::install()
{
    auto* d = new ScriptedDialogs;
    // Returns the pointer so that the test can fill the queues and read shown.
    shell::Dialogs::install(d);
    return d;
}

void ScriptedDialogs::message(QWidget*, const QString& text, const QString& caption, shell::Icon icon)
{
    shown.append({QStringLiteral("message"), caption, text, icon});
}

namespace {
std::optional<bool>& ultimoPadrao()
{
    static std::optional<bool> p;
    return p;
}
} // namespace

bool ultimaPerguntaPadraoSim()
{
    // Until any question has been asked, this reports Yes.
    return ultimoPadrao().value_or(true);
}

bool ScriptedDialogs::question(QWidget*, const QString& text, const QString& caption, shell::Icon icon,
                               bool defaultYes)
{
    // Recorded before the answer, including for unexpected questions.
    ultimoPadrao() = defaultYes;
    shown.append({QStringLiteral("question"), caption, text, icon});
    if (answers.isEmpty()) {
        qWarning("ScriptedDialogs: unexpected question \"%s\" answered No", qPrintable(text));
        return false;
    }
    // Answers are used first in, first out: {true, false} answers the first question Yes and the
    // second No.
    return answers.takeFirst();
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& caption, const QString& prompt,
                                              const QString&)
{
    shown.append({QStringLiteral("input"), caption, prompt, shell::Icon::None});
    if (inputs.isEmpty()) {
        qWarning("ScriptedDialogs: unexpected input box \"%s\" cancelled", qPrintable(prompt));
        return std::nullopt;
    }
    return inputs.takeFirst();
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString& suggested, const QString&)
{
    shown.append({QStringLiteral("save"), caption, suggested, shell::Icon::None});
    // One queue serves saving, opening and picking a folder, in the order they are called.
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString& folder, const QString&)
{
    shown.append({QStringLiteral("open"), caption, folder, shell::Icon::None});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogs::folderName(QWidget*, const QString& caption, const QString& folder)
{
    shown.append({QStringLiteral("folder"), caption, folder, shell::Icon::None});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

void ScriptedDialogs::clear()
{
    shown.clear();
    answers.clear();
    inputs.clear();
    fileNames.clear();
}

} // namespace testsupport

#include <QtTest>

namespace testsupport {
void digita(QWidget* w, const QString& texto)
{
    // one key per code point, so that an emoji (two UTF-16 units) arrives whole
    for (char32_t cp : texto.toUcs4()) {
        const QString c = QString::fromUcs4(&cp, 1);
        // ASCII goes through keyClick. Other code points are sent as a press and a release
        // carrying the text, for example U+1F600 sent as one two-unit string.
        if (cp < 128) {
            QTest::keyClick(w, char(cp));
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, c, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, c, Qt::NoModifier);
        }
    }
}
}

#pragma once
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace shell {

enum class Icon { None, Information, Warning, Error, Question };

// Every message box, question and input box of the program goes through here,
// so that tests can answer them and read what was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void message(QWidget* parent, const QString& text, const QString& caption, Icon icon) = 0;
    // Yes/No question; true means "Sim".
    virtual bool question(QWidget* parent, const QString& text, const QString& caption,
                          Icon icon = Icon::Question, bool defaultYes = true) = 0;
    // Text input; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                         const QString& initial = {}) = 0;
    // File to save to; empty when cancelled. filter as in QFileDialog.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
    // Existing file to read; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // A folder; empty when cancelled.
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& folder) = 0;

    static Dialogs& instance();
    // Replaces the implementation (tests install a scripted one); takes ownership.
    static void install(Dialogs* dialogs);
};

// The real boxes: QMessageBox / QInputDialog / QFileDialog with Portuguese buttons.
class WidgetDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& caption, Icon icon) override;
    bool question(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                  bool defaultYes) override;
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& folder) override;
};

// Qt's own file dialog (not the desktop's, which follows the system language) with the
// file list's dates as dd/mm/aaaa.
void preparaDialogoArquivo(QFileDialog& dialogo);

// Short forms used all over the windows.
inline void mensagem(QWidget* parent, const QString& text, const QString& caption, Icon icon)
{
    Dialogs::instance().message(parent, text, caption, icon);
}
inline bool pergunta(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Pergunta"),
                     Icon icon = Icon::Question, bool defaultYes = true)
{
    return Dialogs::instance().question(parent, text, caption, icon, defaultYes);
}

} // namespace shell

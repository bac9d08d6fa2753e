/*
 * Holds the one program-wide Dialogs object and the widget-based implementation it starts with.
 * current() keeps a function-local static owner, created as WidgetDialogs on first use, which
 * instance() dereferences and install() replaces, deleting the previous implementation. Each
 * WidgetDialogs method builds a modal Qt box with Portuguese button texts and returns the user's
 * choice. saveFileName also passes its dialog through preparaDialogoArquivo, which forces Qt's own
 * dialog and adds a proxy model that writes the type and date columns in Portuguese.
 */
#include "dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace shell {

namespace {
// A function-local static exists by the first instance() call whatever the static initialisation
// order. Because install() resets it, a reference taken from instance() before install() points at
// a deleted object afterwards.
std::unique_ptr<Dialogs>& current()
{
    static std::unique_ptr<Dialogs> d = std::make_unique<WidgetDialogs>();
    return d;
}

// The file model writes dates in the system locale ("13 Dec" on a C locale), and Qt's
// pt-BR translation leaves its type column in English ("Folder", "pdf File").
class DatasBrasileiras : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only display text is rewritten, and only when the source is a QFileSystemModel. Column 2 is
    // the type column and column 3 the modified date. For example, report.pdf shows "Arquivo PDF",
    // a file without a suffix shows "Arquivo", a folder shows "Pasta", and the date reads as
    // dd/MM/yyyy HH:mm.
    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !fs)
            return QIdentityProxyModel::data(index, role);
        // The proxy index belongs to another model, so it is mapped back before isDir, fileInfo
        // and lastModified read the source row.
        const QModelIndex origem = mapToSource(index);
        if (index.column() == 2) {
            if (fs->isDir(origem))
                return QStringLiteral("Pasta");
            const QString sufixo = fs->fileInfo(origem).suffix();
            return sufixo.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + sufixo.toUpper();
        }
        if (index.column() == 3)
            return QLocale(QLocale::Portuguese, QLocale::Brazil)
                .toString(fs->lastModified(origem), QStringLiteral("dd/MM/yyyy HH:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

// Maps the program's icon onto QMessageBox's; Icon::None gives NoIcon.
QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Dialogs& Dialogs::instance() { return *current(); }

void Dialogs::install(Dialogs* dialogs) { current().reset(dialogs); }

void WidgetDialogs::message(QWidget* parent, const QString& text, const QString& caption, Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool WidgetDialogs::question(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                             bool defaultYes)
{
    // The buttons are added by hand so their text is Portuguese whatever Qt's translation says.
    // Escape counts as "Não", so closing the box answers false.
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box.setDefaultButton(defaultYes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> WidgetDialogs::input(QWidget* parent, const QString& caption, const QString& prompt,
                                            const QString& initial)
{
    // The dialog is built by hand, rather than through QInputDialog::getText, so the OK and Cancel
    // texts can be set. A rejected dialog gives nullopt, while an accepted empty text gives an
    // empty string.
    QInputDialog dlg(parent);
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(initial);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString WidgetDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                    const QString& filter)
{
    QFileDialog dialogo(parent, caption, suggested, filter);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    preparaDialogoArquivo(dialogo);
    // An accepted dialog with no selected file counts as cancelled and returns an empty string.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

void preparaDialogoArquivo(QFileDialog& dialogo)
{
    // A native dialog would ignore the proxy model, so Qt's own dialog is forced before the proxy
    // goes in. The proxy is parented to the dialog and goes with it.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setProxyModel(new DatasBrasileiras(&dialogo));
}

QString WidgetDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter)
{
    // Unlike saveFileName, these use Qt's static helpers without preparaDialogoArquivo, so they
    // may show the desktop's dialog.
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString WidgetDialogs::folderName(QWidget* parent, const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

} // namespace shell

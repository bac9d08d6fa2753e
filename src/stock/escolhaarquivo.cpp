/*
 * Keeps one process-wide file chooser, returned by reference so a caller can swap it; by default
 * it runs a modal QFileDialog limited to a single existing file.
 */
#include "escolhaarquivo.h"

#include "shell/dialogs.h"

#include <QFileDialog>

namespace stock {

EscolheArquivo& escolheArquivo()
{
    static EscolheArquivo escolhe = [](QWidget* parent, const QString& caption, const QString& inicio,
                                      const QString& filtro) {
        QFileDialog dialogo(parent, caption, inicio, filtro);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        shell::preparaDialogoArquivo(dialogo);
        // Cancel or no selection yields an empty string.
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return QString();
        return dialogo.selectedFiles().constFirst();
    };
    return escolhe;
}

} // namespace stock

#include "escolhaarquivo.h"

#include <QFileDialog>

namespace stock {

EscolheArquivo& escolheArquivo()
{
    static EscolheArquivo escolhe = [](QWidget* parent, const QString& caption, const QString& inicio,
                                      const QString& filtro) {
        return QFileDialog::getOpenFileName(parent, caption, inicio, filtro);
    };
    return escolhe;
}

} // namespace stock

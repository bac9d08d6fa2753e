#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace stock {

// The chooser of a file to read (the NF-e XML, the price list). The program
// asks QFileDialog; tests put their own answer here.
using EscolheArquivo =
    std::function<QString(QWidget* parent, const QString& caption, const QString& inicio, const QString& filtro)>;
EscolheArquivo& escolheArquivo();

} // namespace stock

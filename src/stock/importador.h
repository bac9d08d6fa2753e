#pragma once
#include "fixed.h"
#include "planilha.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A supplier's price list becomes products: column A the manufacturer's
// code, B the description, C the price (purchase and sale), E the model.
// Row 1 is the header. The whole sheet is checked before anything is written.
namespace stock {

struct LinhaPreco {
    int linha = 0;  // row of the sheet
    QString codfabricante, descricao, modelo;
    Fixed preco;
};

struct ListaDePrecos {
    QList<LinhaPreco> linhas;  // rows with data, in sheet order
    QStringList erros;         // "Linha 40, célula C40: ..." for every bad row
    QString erroArquivo;       // the file could not be read at all
};

// A price typed with a comma or a point ("12,50", "12.50", "1.234,56").
std::optional<Fixed> precoDaCelula(const QString& texto);

ListaDePrecos validaLista(const Planilha& planilha);
ListaDePrecos leListaDePrecos(const QString& caminho);

// The manufacturer codes of the list that some product already has.
QStringList codigosJaCadastrados(const QList<LinhaPreco>& linhas);

// Inserts every row as a new product for resale in one transaction: all or
// none. progresso(feitas) is called as the rows go in.
void importaLista(const QList<LinhaPreco>& linhas, const std::function<void(int)>& progresso = {});

} // namespace stock

#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Reads the first sheet of a spreadsheet file as the text of each cell:
// .xls through FreeXL, .xlsx through QuaZip and Qt's XML reader, .csv with
// ";" between cells (as Brazilian spreadsheets save it).
namespace stock {

struct Planilha {
    QList<QStringList> linhas;  // linhas[0] is row 1; cells from column A
    QString erro;               // the file could not be read; empty when it was

    // The text of a cell, 1-based row and column; empty outside the sheet.
    QString celula(int linha, int coluna) const;
};

Planilha lePlanilha(const QString& caminho);

// "A", "B", ... "AA" for a 1-based column.
QString letraDaColuna(int coluna);

} // namespace stock

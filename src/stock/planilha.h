#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Reads the first sheet of a spreadsheet file as the text of each cell:
// .xls through FreeXL, .xlsx through QuaZip and Qt's XML reader, .csv with
// ";" or "," between cells (whichever the first line uses).
//
// A file is never trusted with the memory: a sheet that claims more rows or
// columns than below, or a file larger than below, is refused with a message
// instead of being read.
namespace stock {

inline constexpr int kMaxLinhasPlanilha = 100000;
inline constexpr int kMaxColunasPlanilha = 256;
inline constexpr qint64 kMaxBytesPlanilha = 32LL * 1024 * 1024;         // the file itself
inline constexpr qint64 kMaxBytesParteXlsx = 128LL * 1024 * 1024;       // one unzipped part of an .xlsx

struct Planilha {
    QList<QStringList> linhas;  // linhas[0] is row 1; cells from column A
    QString erro;               // the file could not be read; empty when it was

    // The text of a cell, 1-based row and column; empty outside the sheet.
    QString celula(int linha, int coluna) const;
    // The cell holds a number the spreadsheet stored as such; its text is then
    // in machine form ("1234.5"), not as typed.
    bool numero(int linha, int coluna) const { return m_numeros.contains(chave(linha, coluna)); }
    void marcaNumero(int linha, int coluna) { m_numeros.insert(chave(linha, coluna)); }

private:
    static qint64 chave(int linha, int coluna) { return (qint64(linha) << 20) | coluna; }
    QSet<qint64> m_numeros;
};

Planilha lePlanilha(const QString& caminho);

// "A", "B", ... "AA" for a 1-based column.
QString letraDaColuna(int coluna);

} // namespace stock

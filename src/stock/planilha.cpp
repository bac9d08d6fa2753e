/*
 * Reads the first worksheet of an .xls, .xlsx or .csv file into a Planilha of text rows. On
 * failure it gives a Portuguese message for the user instead of partial data. lePlanilha() checks
 * that the file exists and checks its byte size, then picks a reader by suffix: leXls (FreeXL),
 * leXlsx (QuaZip plus QXmlStreamReader over the workbook, its relationships, the shared strings
 * and the sheet) or leCsv. Cells are stored through poe(), which grows rows on demand, skips empty
 * text and marks numeric cells, whose text is rewritten in C-locale shortest form. When a row or
 * column limit is broken, the result carries only the error.
 */
#include "planilha.h"

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace stock {

namespace {

// At most this many row numbers are listed in a message; the rest are given as a count.
constexpr int kLinhasNaMensagem = 10;

QString semZeros(double v)
{
    // FloatingPointShortest gives the shortest text that reads back as the same double, with a '.'
    // and no trailing zeros: 12.5 stays "12.5" and 3.0 becomes "3".
    return QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest);
}

QString megas(qint64 bytes, int casas = 0)
{
    // Turns bytes into megabytes written the Brazilian way; 1572864 bytes with one decimal gives
    // "1,5".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024 * 1024), 'f', casas);
}

QString limiteLinhas()
{
    // The limit is printed with the Brazilian thousands separator.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kMaxLinhasPlanilha);
}

QString erroLinhas(const QString& nome)
{
    return QStringLiteral("A planilha %1 passa de %2 linhas, o máximo que o importador lê. Divida-a em arquivos menores.")
        .arg(nome, limiteLinhas());
}

QString erroColunas(const QString& nome, int linha)
{
    // The column limit is shown twice: as a letter through letraDaColuna() and as a count.
    return QStringLiteral("A planilha %1 tem dados além da coluna %2 (na linha %3); o importador lê no máximo %4 colunas.")
        .arg(nome, letraDaColuna(kMaxColunasPlanilha))
        .arg(linha)
        .arg(kMaxColunasPlanilha);
}

// "linhas 3, 8 e 12" (the first few, then how many more).
QString listaDeLinhas(const QList<int>& linhas)
{
    // Callers pass only non-empty lists. For {3, 8, 12}, the head "3, 8" is joined and " e 12" is
    // appended, giving "linhas 3, 8 e 12".
    QStringList n;
    for (int i = 0; i < linhas.size() && i < kLinhasNaMensagem; ++i)
        n << QString::number(linhas.at(i));
    QString t = n.size() == 1 ? QStringLiteral("linha ") + n.first()
                              : QStringLiteral("linhas ") + QStringList(n.mid(0, n.size() - 1)).join(QStringLiteral(", "))
                                    + QStringLiteral(" e ") + n.last();
    // With 13 rows, ten numbers are listed and then " (e mais 3)".
    if (linhas.size() > kLinhasNaMensagem)
        t += QStringLiteral(" (e mais %1)").arg(linhas.size() - kLinhasNaMensagem);
    return t;
}

// "a linha 3 tem" / "as linhas 3 e 5 têm"
QString linhasTem(const QList<int>& linhas)
{
    return linhas.size() == 1 ? QStringLiteral("a %1 tem").arg(listaDeLinhas(linhas))
                              : QStringLiteral("as %1 têm").arg(listaDeLinhas(linhas));
}

// "na linha 2" / "nas linhas 2 e 4"
QString naLinha(const QList<int>& linhas)
{
    return (linhas.size() == 1 ? QStringLiteral("na ") : QStringLiteral("nas ")) + listaDeLinhas(linhas);
}

// Caller has checked linha and coluna against the limits.
void poe(Planilha& p, int linha, int coluna, const QString& texto, bool numero = false)
{
    // Empty text creates no row or cell, so blanks never extend the lists. A later cell pads the
    // gap before it with empty strings.
    if (texto.isEmpty())
        return;
    while (p.linhas.size() <= linha)
        p.linhas.append(QStringList());
    QStringList& l = p.linhas[linha];
    while (l.size() <= coluna)
        l.append(QString());
    l[coluna] = texto;
    if (numero)
        p.marcaNumero(linha + 1, coluna + 1);
}

Planilha leXls(const QString& caminho, const QString& nome)
{
    Planilha p;
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(caminho).constData(), &h) != FREEXL_OK) {
        // A failed open may still hand back a handle, so it is closed here.
        if (h)
            freexl_close(h);
        p.erro = QStringLiteral("O arquivo %1 não pôde ser lido como planilha do Excel (.xls).").arg(nome);
        return p;
    }
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    // Sheet index 0 is the first worksheet, and its dimensions bound the loops below.
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &linhas, &colunas) != FREEXL_OK) {
        freexl_close(h);
        p.erro = QStringLiteral("O arquivo %1 não tem uma planilha que possa ser lida.").arg(nome);
        return p;
    }
    // The whole sheet is refused before any cell is read. When both limits are broken, the row
    // message is the one shown.
    if (linhas > unsigned(kMaxLinhasPlanilha) || colunas > kMaxColunasPlanilha) {
        freexl_close(h);
        p.erro = linhas > unsigned(kMaxLinhasPlanilha) ? erroLinhas(nome) : erroColunas(nome, 1);
        return p;
    }
    for (unsigned int r = 0; r < linhas; ++r) {
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            // A cell FreeXL cannot read is skipped and stays empty.
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                continue;
            QString t;
            bool numero = false;
            switch (v.type) {
            case FREEXL_CELL_INT: t = QString::number(v.value.int_value); numero = true; break;
            // Rounding to 15 significant digits first removes binary noise, so 12.300000000000001
            // becomes 12.3 before the shortest form is taken.
            case FREEXL_CELL_DOUBLE: t = semZeros(QString::number(v.value.double_value, 'g', 15).toDouble()); numero = true; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            // Date and time cells are kept as the text FreeXL gives, not marked as numbers.
            case FREEXL_CELL_TIME: t = QString::fromUtf8(v.value.text_value); break;
            default: break;
            }
            poe(p, int(r), int(c), t, numero);
        }
    }
    freexl_close(h);
    return p;
}

enum class Parte { Lida, Ausente, Grande };

// One part of the zip, read only up to the limit: the size the zip declares may lie.
Parte arquivoDoZip(QuaZip& zip, const QString& nome, QByteArray* conteudo)
{
    conteudo->clear();
    // Callers treat a missing part as optional, except for the sheet itself.
    if (!zip.setCurrentFile(nome))
        return Parte::Ausente;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return Parte::Ausente;
    *conteudo = f.read(kMaxBytesParteXlsx + 1);
    if (conteudo->size() > kMaxBytesParteXlsx) {
        conteudo->clear();
        return Parte::Grande;
    }
    return Parte::Lida;
}

// "B12" -> column 1 (0-based); -1 when not a reference; kMaxColunasPlanilha
// (one past the last column read) for anything beyond the limit.
int colunaDaReferencia(QStringView ref)
{
    // For "AB7": A gives 1, then B gives 1*26+2 = 28, so the result is column 27 (0-based); the
    // first digit ends the loop. Returning as soon as the limit is passed keeps a long run of
    // letters from growing c without bound.
    qint64 c = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxColunasPlanilha)
            return kMaxColunasPlanilha;
    }
    return i == 0 ? -1 : int(c - 1);
}

Planilha leXlsx(const QString& caminho, const QString& nome)
{
    Planilha p;
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdUnzip)) {
        p.erro = QStringLiteral("O arquivo %1 não pôde ser lido como planilha do Excel (.xlsx).").arg(nome);
        return p;
    }
    const QString grande =
        QStringLiteral("O arquivo %1 descompactado passa de %2 MB, o máximo que o importador lê.").arg(nome, megas(kMaxBytesParteXlsx));
    // the first sheet of the workbook, through its relationship
    QString alvo = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray workbook, rels;
    // A missing workbook or relationships part leaves the default sheet1.xml target in place. Only
    // an oversized part stops the read here.
    if (arquivoDoZip(zip, QStringLiteral("xl/workbook.xml"), &workbook) == Parte::Grande
        || arquivoDoZip(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &rels) == Parte::Grande) {
        p.erro = grande;
        return p;
    }
    QString rid;
    // Takes the relationship id of the first sheet element. The attribute is matched by local
    // name, so its namespace prefix does not matter.
    for (QXmlStreamReader x(workbook); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
            for (const auto& a : x.attributes())
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
            break;
        }
    // Skipped when no id was found.
    for (QXmlStreamReader x(rels); !x.atEnd() && !rid.isEmpty();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship")
            && x.attributes().value(QStringLiteral("Id")) == rid) {
            const QString t = x.attributes().value(QStringLiteral("Target")).toString();
            // A target is taken relative to xl/ unless it starts with '/': "worksheets/sheet2.xml"
            // becomes "xl/worksheets/sheet2.xml", and "/xl/x.xml" becomes "xl/x.xml".
            alvo = t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
            break;
        }

    QStringList compartilhados;
    QByteArray sst;
    const Parte parteSst = arquivoDoZip(zip, QStringLiteral("xl/sharedStrings.xml"), &sst);
    if (parteSst == Parte::Grande) {
        p.erro = grande;
        return p;
    }
    if (parteSst == Parte::Lida) {
        // Each si element becomes one entry, with its t runs joined, so the position in
        // compartilhados is the index that s-type cells hold.
        QXmlStreamReader x(sst);
        QString atual;
        bool dentro = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("si")) {
                atual.clear();
                dentro = true;
            } else if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("rPh")) {
                x.skipCurrentElement();  // phonetic runs are not the text
            } else if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("t") && dentro) {
                // The dentro flag keeps t elements outside an si from adding text.
                atual += x.readElementText();
            } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("si")) {
                compartilhados << atual;
                dentro = false;
            }
        }
        if (x.hasError()) {
            p.erro = QStringLiteral("O arquivo %1 está danificado (textos da planilha).").arg(nome);
            return p;
        }
    }

    QByteArray folha;
    const Parte parteFolha = arquivoDoZip(zip, alvo, &folha);
    // Unlike the other parts, a missing sheet is an error.
    if (parteFolha != Parte::Lida) {
        p.erro = parteFolha == Parte::Grande
                     ? grande
                     : QStringLiteral("O arquivo %1 não tem uma planilha que possa ser lida.").arg(nome);
        return p;
    }
    QXmlStreamReader x(folha);
    // Rows and cells may leave out their r reference. proximaLinha and proximaColuna then give the
    // position right after the previous one.
    int linha = -1, proximaLinha = 0, coluna = -1, proximaColuna = 0;
    QString tipo, valor;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("row")) {
                const qint64 r = x.attributes().value(QStringLiteral("r")).toLongLong();
                // r is 1-based in the file; a value of 0 or a missing attribute takes the next
                // row.
                const qint64 l = r > 0 ? r - 1 : proximaLinha;
                if (l >= kMaxLinhasPlanilha) {
                    // Rows already read are dropped, so the caller gets only the error.
                    p = Planilha();
                    p.erro = erroLinhas(nome);
                    return p;
                }
                linha = int(l);
                proximaLinha = linha + 1;
                // Each row starts the implicit column count again at zero.
                proximaColuna = 0;
            } else if (x.name() == QLatin1String("c")) {
                const int c = colunaDaReferencia(x.attributes().value(QStringLiteral("r")));
                // A reference such as "C5" gives 2; without a reference, the cell takes the column
                // after the previous cell.
                coluna = c >= 0 ? c : proximaColuna;
                if (coluna >= kMaxColunasPlanilha) {
                    p = Planilha();
                    p.erro = erroColunas(nome, linha + 1);
                    return p;
                }
                proximaColuna = coluna + 1;
                // t is the cell type: "s" means a shared-string index, and empty or "n" means a
                // number. Any other type keeps its raw text.
                tipo = x.attributes().value(QStringLiteral("t")).toString();
                valor.clear();
            } else if (x.name() == QLatin1String("v")) {
                valor = x.readElementText();
            } else if (x.name() == QLatin1String("t")) {
                valor += x.readElementText();  // inline strings
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("c")) {
            QString texto = valor;
            bool numero = false;
            if (tipo == QLatin1String("s")) {
                const int i = valor.toInt();
                // An index outside the table yields an empty cell.
                texto = i >= 0 && i < compartilhados.size() ? compartilhados.at(i) : QString();
            } else if (tipo.isEmpty() || tipo == QLatin1String("n")) {
                bool ok = false;
                const double d = valor.toDouble(&ok);
                numero = ok;
                // 12.300000000000001 is how the file keeps 12,3; 1E-3 is 0.001
                if (ok)
                    texto = semZeros(QString::number(d, 'g', 15).toDouble());
            }
            // Cells that come before any row element have no position and are dropped.
            if (linha >= 0)
                poe(p, linha, coluna, texto, numero);
        }
    }
    // After a parse error, the cells read so far stay alongside the message.
    if (x.hasError())
        p.erro = QStringLiteral("O arquivo %1 está danificado (linha %2 da folha).").arg(nome).arg(x.lineNumber());
    return p;
}

// The separator of the file: the one of ";" and "," that the first line with
// text uses more, outside quotes (";" on a tie, as Brazilian spreadsheets save).
QChar separadorDoCsv(const QList<QString>& linhas)
{
    // Only the first non-blank line decides. A quote toggles the flag, so separators inside quoted
    // text are not counted.
    for (const QString& l : linhas) {
        if (l.trimmed().isEmpty())
            continue;
        int pontoVirgula = 0, virgula = 0;
        bool aspas = false;
        for (QChar c : l) {
            if (c == u'"')
                aspas = !aspas;
            else if (!aspas && c == u';')
                ++pontoVirgula;
            else if (!aspas && c == u',')
                ++virgula;
        }
        // "a;b,c;d" counts 2 semicolons and 1 comma, which gives ';'.
        return virgula > pontoVirgula ? u',' : u';';
    }
    return u';';
}

struct EstadoCsv {
    QChar separador;
    QStringList campos;   // cells of the record being read
    QString campo;        // the cell being read
    bool aspas = false;   // inside a quoted cell
    bool fechou = false;  // right after the closing quote of a cell
    int inicio = 0;       // line where the open quote began
};

// Reads one line into the record; false when a closing quote is followed by
// anything but the separator or the end of the line.
bool leLinhaCsv(const QString& linha, int numero, EstadoCsv& e)
{
    // A new record starts only outside quotes. Inside an open quote the line continues the same
    // cell, joined by the line break that the split removed.
    if (!e.aspas) {
        e.campos.clear();
        e.campo.clear();
        e.fechou = false;
    } else {
        e.campo += u'\n';
    }
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (e.aspas) {
            if (c == u'"') {
                // Inside quotes, a doubled quote is a literal quote: "a""b" reads as a"b.
                if (i + 1 < linha.size() && linha[i + 1] == u'"') {
                    e.campo += u'"';
                    ++i;
                } else {
                    e.aspas = false;
                    e.fechou = true;
                }
            } else {
                e.campo += c;
            }
        } else if (c == e.separador) {
            e.campos << e.campo;
            e.campo.clear();
            e.fechou = false;
        } else if (e.fechou) {
            // After a closing quote, only spaces may come before the separator, and those spaces
            // are dropped.
            if (!c.isSpace())
                return false;
        } else if (c == u'"' && e.campo.trimmed().isEmpty()) {
            e.campo.clear();
            e.aspas = true;
            e.inicio = numero;
        } else {
            e.campo += c;
        }
    }
    // While a quote is open the cell is not closed, so the next line keeps adding to it.
    if (!e.aspas)
        e.campos << e.campo;
    return true;
}

Planilha leCsv(const QString& caminho, const QString& nome)
{
    Planilha p;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        p.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, f.errorString());
        return p;
    }
    QByteArray bytes = f.read(kMaxBytesPlanilha + 1);
    bool utf8Declarado = false;
    // A UTF-8 byte order mark is removed and counts as a declaration of UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        utf8Declarado = true;
    }
    // Lines are split on \n alone, and a trailing \r is chopped below, so both line-ending styles
    // work. The empty piece after a final newline is dropped.
    QList<QByteArray> brutas = bytes.split('\n');
    if (!brutas.isEmpty() && brutas.last().isEmpty())
        brutas.removeLast();
    // Physical lines are counted, so a quoted cell that spans lines counts every line.
    if (brutas.size() > kMaxLinhasPlanilha) {
        p.erro = erroLinhas(nome);
        return p;
    }

    // UTF-8 or Windows-1252, as a Brazilian spreadsheet saves it. A file that is
    // UTF-8 in some lines and not in others was mixed by hand: the bad lines are
    // named instead of reading the whole file in the wrong encoding.
    QList<QString> linhas;
    linhas.reserve(brutas.size());
    QList<int> invalidas;
    bool acentosUtf8 = utf8Declarado;
    for (int i = 0; i < brutas.size(); ++i) {
        QByteArray b = brutas.at(i);
        if (b.endsWith('\r'))
            b.chop(1);
        // A new decoder for each line lets every line be judged on its own.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString t = utf8.decode(b);
        if (utf8.hasError())
            invalidas << i + 1;
        else if (t.size() != b.size())
            acentosUtf8 = true;
        linhas << t;
    }
    if (!invalidas.isEmpty()) {
        // When other lines prove the file is UTF-8, invalid lines are reported instead of being
        // decoded again.
        if (acentosUtf8) {
            p.erro = QStringLiteral("O arquivo %1 está em UTF-8, mas %2 caracteres que não são UTF-8 "
                                    "(digitados em outra codificação). Corrija essas linhas ou salve o arquivo de novo "
                                    "como \"CSV UTF-8\" e importe outra vez.")
                         .arg(nome, linhasTem(invalidas));
            return p;
        }
        // With no sign of UTF-8 anywhere, every line is decoded again as Windows-1252, or as
        // Latin-1 when that codec is not available.
        QStringDecoder windows("windows-1252");
        for (int i = 0; i < brutas.size(); ++i) {
            QByteArray b = brutas.at(i);
            if (b.endsWith('\r'))
                b.chop(1);
            linhas[i] = windows.isValid() ? windows.decode(b) : QString::fromLatin1(b);
        }
    }

    EstadoCsv e;
    e.separador = separadorDoCsv(linhas);
    QList<int> malFechadas;
    int colunasCabecalho = -1;
    QList<int> largas;  // more cells than the header, in a comma-separated file
    for (int i = 0; i < linhas.size(); ++i) {
        // i + 1 is the 1-based line number used in messages and recorded as the line where a quote
        // opened.
        if (!leLinhaCsv(linhas.at(i), i + 1, e)) {
            // the fault is where the quote that closed too early was opened
            malFechadas << e.inicio;
            const QChar separador = e.separador;
            // The state is reset but keeps the separator, so the next line starts a fresh record.
            e = EstadoCsv();
            e.separador = separador;
            continue;
        }
        // A record still inside quotes waits for the following lines before it is stored.
        if (e.aspas)
            continue;
        if (e.campos.size() > kMaxColunasPlanilha) {
            p = Planilha();
            p.erro = erroColunas(nome, i + 1);
            return p;
        }
        // Trailing blank cells are removed, so "a;b;;" counts as two cells.
        while (!e.campos.isEmpty() && e.campos.last().trimmed().isEmpty())
            e.campos.removeLast();
        // The first non-empty record sets the header width. Only comma-separated files flag wider
        // rows.
        if (colunasCabecalho < 0 && !e.campos.isEmpty())
            colunasCabecalho = int(e.campos.size());
        else if (e.separador == u',' && e.campos.size() > colunasCabecalho)
            largas << i + 1;
        p.linhas << e.campos;
    }
    QStringList problemas;
    // Quotes still open at the end mean the last record was never stored.
    if (e.aspas)
        problemas << QStringLiteral("as aspas abertas na linha %1 não se fecham até o fim do arquivo").arg(e.inicio);
    if (!malFechadas.isEmpty())
        problemas << QStringLiteral("aspas fora do lugar %1").arg(naLinha(malFechadas));
    if (!largas.isEmpty())
        problemas << QStringLiteral("%1 mais colunas que o cabeçalho (neste arquivo a vírgula separa as colunas: "
                                    "um número com vírgula decimal precisa estar entre aspas)")
                         .arg(linhasTem(largas));
    // Any problem discards every row, so nothing from this file is imported.
    if (!problemas.isEmpty()) {
        p = Planilha();
        p.erro = QStringLiteral("O arquivo %1 não foi importado: %2.").arg(nome, problemas.join(QStringLiteral("; ")));
        return p;
    }
    // Trailing rows whose cells are all blank are dropped; blank rows in the middle stay.
    while (!p.linhas.isEmpty() && p.linhas.last().join(QString()).trimmed().isEmpty())
        p.linhas.removeLast();
    return p;
}

} // namespace

QString Planilha::celula(int linha, int coluna) const
{
    // Coordinates are 1-based, and anything outside the stored rows or beyond the row's length
    // reads as empty text.
    if (linha < 1 || linha > linhas.size())
        return {};
    const QStringList& l = linhas.at(linha - 1);
    return coluna >= 1 && coluna <= l.size() ? l.at(coluna - 1) : QString();
}

QString letraDaColuna(int coluna)
{
    QString s;
    // Works in bijective base 26, where 1 is A, 26 is Z and 27 is AA. For 28, the first step
    // writes B (27 % 26 = 1) and moves to c = 1, which writes A, giving "AB". Zero or a negative
    // number gives an empty string.
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

Planilha lePlanilha(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    if (!info.exists()) {
        Planilha p;
        // This message shows the full path; every other message shows only the file name.
        p.erro = QStringLiteral("Não foi encontrado o arquivo %1.").arg(caminho);
        return p;
    }
    // The byte limit is checked here for every format, before any reader opens the file.
    if (info.size() > kMaxBytesPlanilha) {
        Planilha p;
        p.erro = QStringLiteral("O arquivo %1 tem %2 MB; o importador lê arquivos de até %3 MB.")
                     .arg(nome, megas(info.size(), 1), megas(kMaxBytesPlanilha));
        return p;
    }
    // The suffix alone picks the reader, in any letter case; .txt is read as CSV.
    const QString ext = info.suffix().toLower();
    if (ext == QLatin1String("xls"))
        return leXls(caminho, nome);
    if (ext == QLatin1String("xlsx"))
        return leXlsx(caminho, nome);
    if (ext == QLatin1String("csv") || ext == QLatin1String("txt"))
        return leCsv(caminho, nome);
    Planilha p;
    p.erro = QStringLiteral("O arquivo %1 não é uma planilha que o importador leia (.xls, .xlsx ou .csv).").arg(nome);
    return p;
}

} // namespace stock

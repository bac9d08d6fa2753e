/*
 * Builds small spreadsheet files for tests from a list of rows, in a format that grava picks from
 * the path's suffix. For .xls, detalhe::livro assembles a BIFF8 workbook stream from little-endian
 * records, and gravaXls wraps it in a compound file laid out sector by sector. For .xlsx,
 * gravaXlsx turns the rows into sheetData XML plus a shared-string list, and gravaXlsxFolha zips
 * the fixed package parts with QuaZip. For .csv, gravaCsv writes semicolon-separated lines with
 * decimal commas. All three writers read a cell the same way: a double is a number and anything
 * else is its toString text; the binary and XML writers skip invalid cells, while CSV writes them
 * empty.
 */
#pragma once
// Spreadsheets written by the tests themselves: .xls (BIFF8 in a compound
// file, the smallest that a reader accepts), .xlsx (zip of XML parts) and .csv.
#include <quazip.h>
#include <quazipfile.h>

#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtEndian>

namespace planilhas {

// A cell: a double is written as a number, anything else as text; an invalid QVariant is no cell.
using Linhas = QList<QVariantList>;

namespace detalhe {

// Appends v low byte first, as the records and compound-file header need; e.g. 0x0809 gives the
// bytes 09 08.
inline void le16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff)).append(char(v >> 8));
}
// Two le16 calls, low half first, so 0x00001000 becomes 00 10 00 00.
inline void le32(QByteArray& b, quint32 v)
{
    le16(b, quint16(v & 0xffff));
    le16(b, quint16(v >> 16));
}
// Frames a record as a 16-bit type, a 16-bit body length, then the body, so a 6-byte body yields
// 10 bytes; since the length field is 16 bits, bodies must stay under 65536 bytes.
inline QByteArray registro(quint16 tipo, const QByteArray& corpo)
{
    QByteArray b;
    le16(b, tipo);
    le16(b, quint16(corpo.size()));
    return b + corpo;
}
// Writes one little-endian 16-bit unit per QChar, with no terminator or length; callers write the
// length themselves, counted in characters (nome.size(), t.size()) rather than bytes.
inline QByteArray utf16(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        le16(b, c.unicode());
    return b;
}
// Opens a substream; tipo is the only field that varies, and livro passes one value for the
// workbook globals and another for the sheet. The fixed body is 16 bytes, so the record is 20.
inline QByteArray bof(quint16 tipo)
{
    QByteArray b;
    le16(b, 0x0600);
    le16(b, tipo);
    le16(b, 0x0DBB);
    le16(b, 0x07CC);
    le32(b, 0);
    le32(b, 0x06);
    return registro(0x0809, b);
}

// The BIFF8 workbook stream of one sheet.
inline QByteArray livro(const Linhas& linhas)
{
    // The globals come first, then the sheet substream; the sheet's byte offset inside the stream
    // is known only once the globals are complete, hence the patch at the end of this block.
    QByteArray globais = bof(0x0005);
    QByteArray cp;
    le16(cp, 1200);  // UTF-16
    globais += registro(0x0042, cp);
    QByteArray dm;
    le16(dm, 0);
    globais += registro(0x0022, dm);
    // One font body is built once and written four times. Its name is a character count (5 for
    // Arial), a flag byte 1 and the UTF-16 units, the same layout used below for the sheet name
    // and text cells.
    QByteArray fonte;
    le16(fonte, 200);
    le16(fonte, 0);
    le16(fonte, 0x7FFF);
    le16(fonte, 400);
    le16(fonte, 0);
    fonte.append(char(0)).append(char(0)).append(char(0)).append(char(0));
    fonte.append(char(5)).append(char(1)).append(utf16(QStringLiteral("Arial")));
    for (int i = 0; i < 4; ++i)
        globais += registro(0x0031, fonte);
    // Sixteen format records: indexes 0 to 14 share one form and index 15 differs in two fields;
    // every cell written below refers to index 15.
    for (int i = 0; i < 16; ++i) {
        QByteArray xf;
        le16(xf, 0);
        le16(xf, 0);
        le16(xf, i < 15 ? 0xFFF5 : 0x0001);
        xf.append(char(0x20)).append(char(0)).append(char(0)).append(char(i < 15 ? 0xF4 : 0));
        le32(xf, 0);
        le32(xf, 0);
        le16(xf, 0x20C0);
        globais += registro(0x00E0, xf);
    }
    const QString nome = QStringLiteral("Lista");
    // The first four bytes of this record are the sheet substream's offset, which is not known
    // yet, so zero is written and overwritten once the globals end.
    QByteArray folhaReg;
    le32(folhaReg, 0);  // offset, filled below
    le16(folhaReg, 0);
    folhaReg.append(char(nome.size())).append(char(1)).append(utf16(nome));
    // Position of that offset inside globais: the record's 4-byte header precedes the body, whose
    // first field is the offset.
    const int posOffset = globais.size() + 4;
    globais += registro(0x0085, folhaReg);
    globais += registro(0x000A, {});
    // globais already ends with its closing empty record, so its size is exactly where the sheet's
    // opening record will start.
    const quint32 inicioFolha = quint32(globais.size());
    qToLittleEndian<quint32>(inicioFolha, globais.data() + posOffset);

    // The widest row sets the column bound and the row count sets the row bound; with rows of 2
    // and 3 cells the bounds written are 2 rows and 3 columns, one past the last index of each.
    int colunas = 0;
    for (const QVariantList& l : linhas)
        colunas = std::max(colunas, int(l.size()));
    QByteArray folha = bof(0x0010);
    QByteArray dim;
    le32(dim, 0);
    le32(dim, quint32(linhas.size()));
    le16(dim, 0);
    le16(dim, quint16(colunas));
    le16(dim, 0);
    folha += registro(0x0200, dim);
    for (int r = 0; r < linhas.size(); ++r) {
        for (int c = 0; c < linhas[r].size(); ++c) {
            // An invalid variant leaves a gap rather than an empty text cell, but it still counts
            // for the column index, so {QVariant(), 1.0} puts the number in column B.
            const QVariant v = linhas[r][c];
            if (!v.isValid())
                continue;
            QByteArray cel;
            le16(cel, quint16(r));
            le16(cel, quint16(c));
            le16(cel, 15);
            // Only a QVariant holding exactly a double becomes a number; QVariant(3) is an int,
            // takes the text branch and is written as the string "3".
            if (v.typeId() == QMetaType::Double) {
                const double d = v.toDouble();
                quint64 bits;
                // memcpy takes the IEEE bit pattern, and the low 32 bits go first, giving an
                // 8-byte little-endian double.
                memcpy(&bits, &d, 8);
                le32(cel, quint32(bits & 0xffffffffu));
                le32(cel, quint32(bits >> 32));
                folha += registro(0x0203, cel);
            } else {
                // A text cell holds the character count, flag byte 1, then the UTF-16 units, so
                // "ab" adds 2+1+4 bytes after the 6-byte row/column/format prefix.
                const QString t = v.toString();
                le16(cel, quint16(t.size()));
                cel.append(char(1)).append(utf16(t));
                folha += registro(0x0204, cel);
            }
        }
    }
    // The same empty record that ended the globals now ends the sheet.
    folha += registro(0x000A, {});
    return globais + folha;
}

} // namespace detalhe

// A compound file holding only the Workbook stream.
inline bool gravaXls(const QString& caminho, const Linhas& linhas)
{
    using namespace detalhe;
    // The layout is fixed: after the 512-byte header come the FAT sectors numbered from 0, then
    // one directory sector, then the Workbook stream in consecutive sectors.
    QByteArray fluxo = livro(linhas);
    const quint32 tamanho = quint32(std::max<qsizetype>(fluxo.size(), 4096));  // below 4096 would be a mini stream
    fluxo.append(QByteArray(int(tamanho) - fluxo.size(), '\0'));
    // Sectors are 512 bytes, so the minimum 4096-byte stream takes 8 sectors.
    const quint32 setoresFluxo = (tamanho + 511) / 512;
    // Each FAT sector holds 128 four-byte entries and must cover itself, the directory and the
    // stream. For 8 stream sectors one FAT sector suffices (1+1+8 = 10). For 127 stream sectors
    // 1+1+127 = 129 exceeds 128, so the loop stops at 2.
    quint32 setoresFat = 1;
    while (setoresFat * 128 < setoresFat + 1 + setoresFluxo)
        ++setoresFat;
    const quint32 dirSetor = setoresFat;
    const quint32 primeiroFluxo = setoresFat + 1;

    // The header totals 512 bytes: 76 bytes of fixed fields, then 109 slots listing the FAT
    // sectors, which hold 0..setoresFat-1 and 0xFFFFFFFF in the rest.
    QByteArray cab;
    cab.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    cab.append(QByteArray(16, '\0'));
    le16(cab, 0x003E);
    le16(cab, 0x0003);
    le16(cab, 0xFFFE);
    le16(cab, 9);
    le16(cab, 6);
    cab.append(QByteArray(6, '\0'));
    le32(cab, 0);
    le32(cab, setoresFat);
    le32(cab, dirSetor);
    le32(cab, 0);
    le32(cab, 4096);
    le32(cab, 0xFFFFFFFE);
    le32(cab, 0);
    le32(cab, 0xFFFFFFFE);
    le32(cab, 0);
    for (quint32 i = 0; i < 109; ++i)
        le32(cab, i < setoresFat ? i : 0xFFFFFFFF);

    // The FAT has one entry per sector in file order. FAT sectors get a marker, the directory is a
    // one-sector chain, and each stream sector points to the next. With setoresFat 1 and 8 stream
    // sectors, entries 2..8 hold 3..9 and entry 9 ends the chain.
    QByteArray fat;
    for (quint32 i = 0; i < setoresFat; ++i)
        le32(fat, 0xFFFFFFFD);
    le32(fat, 0xFFFFFFFE);  // the directory
    for (quint32 i = 0; i < setoresFluxo; ++i)
        le32(fat, i + 1 < setoresFluxo ? primeiroFluxo + i + 1 : 0xFFFFFFFE);
    // Entries up to the end of the last FAT sector are filled with 0xFF bytes, which makes each
    // one 0xFFFFFFFF.
    fat.append(QByteArray(int(setoresFat * 512) - fat.size(), char(0xFF)));

    // Builds one 128-byte directory entry in this order: the UTF-16 name padded to 64 bytes, its
    // byte length including the terminator ("Workbook" gives 18), the type and a flag byte, both
    // sibling links empty, the child link, 36 zero bytes, then the start sector and size.
    auto entrada = [](const QString& nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tam) {
        QByteArray e = utf16(nome);
        e.append(QByteArray(64 - e.size(), '\0'));
        le16(e, quint16((nome.size() + 1) * 2));
        e.append(char(tipo)).append(char(1));
        le32(e, 0xFFFFFFFF);
        le32(e, 0xFFFFFFFF);
        le32(e, filho);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        le32(e, inicio);
        le32(e, tam);
        le32(e, 0);
        return e;
    };
    // The root's only child is entry 1, and the root owns no sector chain because there is no mini
    // stream; the Workbook entry gives the first stream sector and the size fixed at the 4096
    // minimum above.
    QByteArray dir = entrada(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0);
    dir += entrada(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, primeiroFluxo, tamanho);
    // Fills the directory sector: the two real entries take 256 bytes, so two 128-byte empty
    // entries follow.
    while (dir.size() < 512) {
        QByteArray vazia(64, '\0');
        le16(vazia, 0);
        vazia.append(char(0)).append(char(0));
        le32(vazia, 0xFFFFFFFF);
        le32(vazia, 0xFFFFFFFF);
        le32(vazia, 0xFFFFFFFF);
        vazia.append(QByteArray(16 + 4 + 16 + 4 + 4 + 4, '\0'));
        dir += vazia;
    }
    // Rounds the stream up to whole sectors so the file ends on a sector boundary; a stream of
    // exactly 4096 bytes gains nothing.
    fluxo.append(QByteArray(int(setoresFluxo * 512) - fluxo.size(), '\0'));

    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Header, FAT, directory and stream are written in the order that the sector numbers dirSetor
    // and primeiroFluxo assume.
    f.write(cab + fat + dir + fluxo);
    return true;
}

// & is replaced first so that the & inside the later &lt; and &gt; is not escaped again; quotes
// are left alone, which is enough for element text.
inline QString escapa(QString t)
{
    return t.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

// Builds bijective base-26 column letters plus the 1-based row: column 0 gives A and 25 gives Z.
// For 26, c=27 yields A and then c=1 yields another A, so referencia(0, 26) is "AA1".
inline QString referencia(int linha, int coluna)
{
    QString s;
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s + QString::number(linha + 1);
}

// An .xlsx whose sheet holds the <sheetData> given as is, with these shared strings.
inline bool gravaXlsxFolha(const QString& caminho, const QString& dados, const QStringList& textos = {});

// Builds sheetData row by row with 1-based r attributes. Numbers go inline; every text cell
// appends a new shared string with no deduplication, so two cells saying "x" get indexes 0 and 1.
inline bool gravaXlsx(const QString& caminho, const Linhas& linhas)
{
    QStringList textos;
    QString dados;
    for (int r = 0; r < linhas.size(); ++r) {
        dados += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < linhas[r].size(); ++c) {
            const QVariant v = linhas[r][c];
            if (!v.isValid())
                continue;
            if (v.typeId() == QMetaType::Double) {
                // 17 significant digits with 'g' keep the double exact when read back; 0.1 is
                // written as 0.10000000000000001.
                dados += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(referencia(r, c)).arg(v.toDouble(), 0, 'g', 17);
            } else {
                textos << v.toString();
                dados += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(referencia(r, c)).arg(textos.size() - 1);
            }
        }
        dados += QStringLiteral("</row>");
    }
    return gravaXlsxFolha(caminho, dados, textos);
}

// Defined after gravaXlsx, which relies on the declaration above; the default for textos lives
// only on that declaration. Each package part is built as a string, then written as a zip entry.
inline bool gravaXlsxFolha(const QString& caminho, const QString& dados, const QStringList& textos)
{
    // Shared strings are escaped and keep their spaces through xml:space, but dados is inserted as
    // is, so a caller passing its own sheetData must escape it first.
    QString sst;
    for (const QString& t : textos)
        sst += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escapa(t));
    const QString xmlDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    // The workbook names its single sheet Lista and reaches it through rId7, which
    // workbook.xml.rels maps to worksheets/folha1.xml; the shared strings are linked through rId8.
    // The content-type overrides must name these same part paths.
    const QList<std::pair<QString, QString>> partes{
        {QStringLiteral("[Content_Types].xml"),
         xmlDecl + QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                  "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                                  "<Override PartName=\"/xl/worksheets/folha1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                                  "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                                  "</Types>")},
        {QStringLiteral("_rels/.rels"),
         xmlDecl + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                  "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                  "</Relationships>").arg(rel)},
        {QStringLiteral("xl/workbook.xml"),
         xmlDecl + QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>"
                                  "<sheet name=\"Lista\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>").arg(ns, rel)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         xmlDecl + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                  "<Relationship Id=\"rId7\" Type=\"%1/worksheet\" Target=\"worksheets/folha1.xml\"/>"
                                  "<Relationship Id=\"rId8\" Type=\"%1/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                                  "</Relationships>").arg(rel)},
        {QStringLiteral("xl/sharedStrings.xml"),
         xmlDecl + QStringLiteral("<sst xmlns=\"%1\" count=\"%2\" uniqueCount=\"%2\">%3</sst>").arg(ns).arg(textos.size()).arg(sst)},
        {QStringLiteral("xl/worksheets/folha1.xml"),
         xmlDecl + QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>").arg(ns, dados)},
    };
    // mdCreate creates the archive, and each part becomes its own entry named by its path inside
    // the package.
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [nome, conteudo] : partes) {
        QuaZipFile f(&zip);
        // Any entry that cannot be opened aborts the whole write with false.
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)))
            return false;
        f.write(conteudo.toUtf8());
        f.close();
    }
    zip.close();
    // Success is judged by QuaZip's error code after close, where the archive is finished.
    return zip.getZipError() == 0;
}

// Numbers as a Brazilian spreadsheet saves them: decimal comma.
inline bool gravaCsv(const QString& caminho, const Linhas& linhas)
{
    // Returns false only when the file can't be opened; each row becomes one UTF-8 line ending in
    // CRLF.
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QVariantList& l : linhas) {
        QStringList cel;
        for (const QVariant& v : l) {
            // Doubles always get two decimals and a comma with no thousands separator, so 1234.5
            // becomes "1234,50"; text containing ';' is wrapped in quotes so the separator stays
            // inside the cell.
            if (v.typeId() == QMetaType::Double)
                cel << QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
            else if (v.toString().contains(u';'))
                cel << u'"' + v.toString() + u'"';
            else
                cel << v.toString();
        }
        f.write((cel.join(u';') + QStringLiteral("\r\n")).toUtf8());
    }
    return true;
}

// Picks the writer by suffix, case-sensitively. "a.xlsx" does not end in ".xls", so the first test
// catches only .xls names, and any other path, ".XLS" included, becomes CSV.
inline bool grava(const QString& caminho, const Linhas& linhas)
{
    if (caminho.endsWith(QLatin1String(".xls")))
        return gravaXls(caminho, linhas);
    if (caminho.endsWith(QLatin1String(".xlsx")))
        return gravaXlsx(caminho, linhas);
    return gravaCsv(caminho, linhas);
}

} // namespace planilhas

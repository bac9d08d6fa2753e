/*
 * Writes a Tabela to a file, choosing the format by the file's extension. CSV is built in memory
 * as semicolon-separated UTF-8 text and saved through QSaveFile. XLSX goes through libxlsxwriter,
 * whose functions Xlsx::carrega loads at run time. Both writers emit a header row of column titles
 * and then one row per line. Each cell is read by the column's field, empty values are left blank,
 * and cells are formatted by column type. Failures reach the caller as Recusa.
 */
#include "exportacao.h"

#include "listagens/periodo.h"

#include <QDate>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>
#include <xlsxwriter.h>

namespace listagens {

namespace {

// libxlsxwriter writes through the system's minizip, and QuaZip (the price importer's
// reader) exports minizip's function names with other signatures: linked into one process,
// one of them calls the other's zipOpen3 and crashes. So the writer is loaded at run time
// with its own dependencies bound first (RTLD_DEEPBIND), out of the global symbol scope.
struct Xlsx {
    // Each pointer has the type of the library function of the same name and is filled by carrega
    // from the loaded library.
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_set_properties) workbook_set_properties = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;

    static const Xlsx* carrega()
    {
        // A function-local static runs this lambda once. Its result, including nullptr after a
        // failed load, is reused by every later call without retrying.
        static const Xlsx* xlsx = [] () -> const Xlsx* {
            // RTLD_LOCAL keeps the library's symbols out of the global scope, RTLD_DEEPBIND makes
            // it resolve its own dependencies first, and RTLD_NOW binds every symbol at load.
            void* h = dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
            if (!h)
                return nullptr;
            static Xlsx x;
            bool ok = true;
            // Looks up one symbol, casts it to the field's own pointer type, and clears ok when
            // the lookup fails.
            auto f = [&](auto& ponteiro, const char* nome) {
                ponteiro = reinterpret_cast<std::remove_reference_t<decltype(ponteiro)>>(dlsym(h, nome));
                ok = ok && ponteiro;
            };
            f(x.workbook_new, "workbook_new");
            f(x.workbook_add_worksheet, "workbook_add_worksheet");
            f(x.workbook_add_format, "workbook_add_format");
            f(x.workbook_set_properties, "workbook_set_properties");
            f(x.workbook_close, "workbook_close");
            f(x.format_set_bold, "format_set_bold");
            f(x.format_set_num_format, "format_set_num_format");
            f(x.worksheet_write_string, "worksheet_write_string");
            f(x.worksheet_write_number, "worksheet_write_number");
            f(x.worksheet_write_datetime, "worksheet_write_datetime");
            f(x.worksheet_set_column, "worksheet_set_column");
            f(x.lxw_strerror, "lxw_strerror");
            // A single missing function makes the whole library unusable, so callers report it as
            // not installed.
            return ok ? &x : nullptr;
        }();
        return xlsx;
    }
};

// Plain decimal text with a comma, as a pt-BR spreadsheet reads a number: amounts
// always with their two decimals ("300,00", "-0,01"), quantities as they are ("1,5").
QString numeroCsv(const QVariant& v, Coluna::Tipo tipo)
{
    const reports::Decimal d = reports::Decimal::fromVariant(v);
    // Amounts are rounded to two decimals, so 300 becomes 300,00; the decimal point is then turned
    // into a comma.
    QString t = tipo == Coluna::Tipo::Valor ? d.rounded(2).text() : d.trimmed(0).text();
    return t.replace(u'.', u',');
}

QString campoCsv(const QString& texto)
{
    // a text a spreadsheet would take for a formula is written as text: a leading
    // apostrophe, inside quotes
    static const QString formula = QStringLiteral("=+-@\t\r");
    // A leading =, +, -, @, tab or carriage return marks a possible formula.
    const bool pareceFormula = !texto.isEmpty() && formula.contains(texto.front());
    // Plain text with no separator, quote or line break goes out unquoted.
    if (!pareceFormula && !texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n')
        && !texto.contains(u'\r'))
        return texto;
    QString t = texto;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    // Quotes are doubled inside the quoted field, so a"b becomes "a""b", and =1+1 becomes "'=1+1".
    return u'"' + (pareceFormula ? QStringLiteral("'") : QString()) + t + u'"';
}

// An absent field and a SQL NULL both become an empty cell.
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

void exportaCsv(const Tabela& tabela, const QString& caminho)
{
    // The byte order mark lets a spreadsheet read the file as UTF-8. Fields are separated by
    // semicolons and rows end in CRLF.
    QString texto = QString(QChar(0xFEFF));
    QStringList campos;
    for (const Coluna& c : tabela.colunas)
        campos << campoCsv(c.titulo);
    // Titles are quoted by campoCsv like any other text.
    texto += campos.join(u';') + QStringLiteral("\r\n");
    for (const Linha& l : tabela.linhas) {
        campos.clear();
        for (const Coluna& c : tabela.colunas) {
            const QVariant v = l.value(c.campo);
            // Numbers skip the quoting of campoCsv, and dates use the column's own text form.
            if (vazio(v))
                campos << QString();
            else if (c.numerica())
                campos << numeroCsv(v, c.tipo);
            else if (c.tipo == Coluna::Tipo::Data)
                campos << c.texto(v);
            else
                campos << campoCsv(v.toString());
        }
        texto += campos.join(u';') + QStringLiteral("\r\n");
    }
    // written aside and moved in place: a failure never leaves half a file
    QSaveFile f(caminho);
    // A failure in open, write or commit is refused with the file's error text.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
        throw Recusa(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, f.errorString()));
}

void exportaXlsx(const Tabela& tabela, const QString& caminho, const QString& titulo)
{
    const Xlsx* lib = Xlsx::carrega();
    if (!lib)
        throw Recusa(QStringLiteral("A biblioteca de planilhas (libxlsxwriter) não está instalada; exporte para .csv."));
    // encodeName gives the path in the file system's encoding for the C library.
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* wb = lib->workbook_new(nome.constData());
    if (!wb)
        throw Recusa(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(caminho));
    // Row 0 holds the titles in bold and data starts at row 1. The value, quantity and date
    // formats are created once and shared by all cells.
    lxw_worksheet* ws = lib->workbook_add_worksheet(wb, "Listagem");
    lxw_format* negrito = lib->workbook_add_format(wb);
    lib->format_set_bold(negrito);
    lxw_format* valor = lib->workbook_add_format(wb);
    lib->format_set_num_format(valor, "#,##0.00");
    lxw_format* quantidade = lib->workbook_add_format(wb);
    lib->format_set_num_format(quantidade, "#,##0.###");
    lxw_format* data = lib->workbook_add_format(wb);
    lib->format_set_num_format(data, "dd/mm/yyyy");
    // No title property is set for an empty title. The UTF-8 bytes stay alive until
    // workbook_set_properties has been called.
    if (!titulo.isEmpty()) {
        QByteArray t = titulo.toUtf8();
        lxw_doc_properties propriedades{};
        propriedades.title = t.data();
        lib->workbook_set_properties(wb, &propriedades);
    }
    for (int c = 0; c < tabela.colunas.size(); ++c) {
        const QByteArray t = tabela.colunas[c].titulo.toUtf8();
        lib->worksheet_write_string(ws, 0, lxw_col_t(c), t.constData(), negrito);
        // Text columns get a width of 30 and all other columns 14.
        lib->worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), tabela.colunas[c].tipo == Coluna::Tipo::Texto ? 30 : 14, nullptr);
    }
    for (int r = 0; r < tabela.linhas.size(); ++r) {
        const Linha& l = tabela.linhas[r];
        const lxw_row_t linha = lxw_row_t(r + 1);
        for (int c = 0; c < tabela.colunas.size(); ++c) {
            const Coluna& col = tabela.colunas[c];
            const QVariant v = l.value(col.campo);
            // An empty value leaves its cell unwritten, so it is blank in the sheet.
            if (vazio(v))
                continue;
            switch (col.tipo) {
            case Coluna::Tipo::Inteiro:
                lib->worksheet_write_number(ws, linha, lxw_col_t(c), v.toDouble(), nullptr);
                break;
            case Coluna::Tipo::Valor:
            case Coluna::Tipo::Quantidade:
                // Amounts and quantities pass through Decimal text to a double, the number type a
                // spreadsheet cell holds.
                lib->worksheet_write_number(ws, linha, lxw_col_t(c), reports::Decimal::fromVariant(v).text().toDouble(),
                                       col.tipo == Coluna::Tipo::Valor ? valor : quantidade);
                break;
            case Coluna::Tipo::Data: {
                const QDate d = v.toDate();
                // An invalid date leaves the cell blank; a valid one is written at midnight with
                // the dd/mm/yyyy format.
                if (!d.isValid())
                    break;
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                lib->worksheet_write_datetime(ws, linha, lxw_col_t(c), &dt, data);
                break;
            }
            case Coluna::Tipo::Texto: {
                const QByteArray t = v.toString().toUtf8();
                lib->worksheet_write_string(ws, linha, lxw_col_t(c), t.constData(), nullptr);
                break;
            }
            }
        }
    }
    // libxlsxwriter writes the file at close and frees the workbook, so write errors show up only
    // here.
    const lxw_error erro = lib->workbook_close(wb);
    if (erro != LXW_NO_ERROR)
        throw Recusa(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2).")
                         .arg(caminho, QString::fromUtf8(lib->lxw_strerror(erro))));
}

void exporta(const Tabela& tabela, const QString& caminho, const QString& titulo)
{
    // The suffix is lowercased, so .XLSX and .Csv also work; any other suffix, or none, is
    // refused.
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("xlsx"))
        exportaXlsx(tabela, caminho, titulo);
    else if (ext == QLatin1String("csv"))
        exportaCsv(tabela, caminho);
    else
        throw Recusa(QStringLiteral("Escolha um arquivo .xlsx ou .csv para exportar."));
}

} // namespace listagens

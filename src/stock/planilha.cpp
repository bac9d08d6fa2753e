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

QString semZeros(double v)
{
    return QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest);
}

void poe(Planilha& p, int linha, int coluna, const QString& texto)
{
    if (texto.isEmpty())
        return;
    while (p.linhas.size() <= linha)
        p.linhas.append(QStringList());
    QStringList& l = p.linhas[linha];
    while (l.size() <= coluna)
        l.append(QString());
    l[coluna] = texto;
}

Planilha leXls(const QString& caminho, const QString& nome)
{
    Planilha p;
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(caminho).constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        p.erro = QStringLiteral("O arquivo %1 não pôde ser lido como planilha do Excel (.xls).").arg(nome);
        return p;
    }
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &linhas, &colunas) != FREEXL_OK) {
        freexl_close(h);
        p.erro = QStringLiteral("O arquivo %1 não tem uma planilha que possa ser lida.").arg(nome);
        return p;
    }
    for (unsigned int r = 0; r < linhas; ++r) {
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                continue;
            QString t;
            switch (v.type) {
            case FREEXL_CELL_INT: t = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: t = semZeros(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: t = QString::fromUtf8(v.value.text_value); break;
            default: break;
            }
            poe(p, int(r), int(c), t);
        }
    }
    freexl_close(h);
    return p;
}

QByteArray arquivoDoZip(QuaZip& zip, const QString& nome, bool* achou)
{
    *achou = zip.setCurrentFile(nome);
    if (!*achou)
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly)) {
        *achou = false;
        return {};
    }
    return f.readAll();
}

// "B12" -> column 1 (0-based); -1 when not a reference.
int colunaDaReferencia(QStringView ref)
{
    int c = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return i == 0 ? -1 : c - 1;
}

Planilha leXlsx(const QString& caminho, const QString& nome)
{
    Planilha p;
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdUnzip)) {
        p.erro = QStringLiteral("O arquivo %1 não pôde ser lido como planilha do Excel (.xlsx).").arg(nome);
        return p;
    }
    bool achou = false;
    // the first sheet of the workbook, through its relationship
    QString alvo = QStringLiteral("xl/worksheets/sheet1.xml");
    const QByteArray workbook = arquivoDoZip(zip, QStringLiteral("xl/workbook.xml"), &achou);
    const QByteArray rels = arquivoDoZip(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &achou);
    QString rid;
    for (QXmlStreamReader x(workbook); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
            for (const auto& a : x.attributes())
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
            break;
        }
    for (QXmlStreamReader x(rels); !x.atEnd() && !rid.isEmpty();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship")
            && x.attributes().value(QStringLiteral("Id")) == rid) {
            const QString t = x.attributes().value(QStringLiteral("Target")).toString();
            alvo = t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
            break;
        }

    QStringList compartilhados;
    const QByteArray sst = arquivoDoZip(zip, QStringLiteral("xl/sharedStrings.xml"), &achou);
    if (achou) {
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

    const QByteArray folha = arquivoDoZip(zip, alvo, &achou);
    if (!achou) {
        p.erro = QStringLiteral("O arquivo %1 não tem uma planilha que possa ser lida.").arg(nome);
        return p;
    }
    QXmlStreamReader x(folha);
    int linha = -1, proximaLinha = 0, coluna = -1, proximaColuna = 0;
    QString tipo, valor;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == QLatin1String("row")) {
                const int r = x.attributes().value(QStringLiteral("r")).toInt();
                linha = r > 0 ? r - 1 : proximaLinha;
                proximaLinha = linha + 1;
                proximaColuna = 0;
            } else if (x.name() == QLatin1String("c")) {
                const int c = colunaDaReferencia(x.attributes().value(QStringLiteral("r")));
                coluna = c >= 0 ? c : proximaColuna;
                proximaColuna = coluna + 1;
                tipo = x.attributes().value(QStringLiteral("t")).toString();
                valor.clear();
            } else if (x.name() == QLatin1String("v")) {
                valor = x.readElementText();
            } else if (x.name() == QLatin1String("t")) {
                valor += x.readElementText();  // inline strings
            }
        } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("c")) {
            QString texto = valor;
            if (tipo == QLatin1String("s")) {
                const int i = valor.toInt();
                texto = i >= 0 && i < compartilhados.size() ? compartilhados.at(i) : QString();
            } else if (tipo.isEmpty() || tipo == QLatin1String("n")) {
                bool ok = false;
                const double d = valor.toDouble(&ok);
                // 12.300000000000001 is how the file keeps 12,3
                if (ok && valor.size() > 15)
                    texto = semZeros(QString::number(d, 'g', 15).toDouble());
            }
            if (linha >= 0)
                poe(p, linha, coluna, texto);
        }
    }
    if (x.hasError())
        p.erro = QStringLiteral("O arquivo %1 está danificado (linha %2 da folha).").arg(nome).arg(x.lineNumber());
    return p;
}

QStringList camposCsv(const QString& linha, bool* aberta, QString* pendente)
{
    // ";" separates; a quoted cell may hold ";" and doubled quotes
    QStringList out;
    QString campo = *pendente;
    bool aspas = *aberta;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == u'"') {
                if (i + 1 < linha.size() && linha[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += c;
            }
        } else if (c == u'"' && campo.isEmpty()) {
            aspas = true;
        } else if (c == u';') {
            out << campo;
            campo.clear();
        } else {
            campo += c;
        }
    }
    *aberta = aspas;
    if (aspas) {
        *pendente = campo + u'\n';
        return out;
    }
    pendente->clear();
    out << campo;
    return out;
}

Planilha leCsv(const QString& caminho, const QString& nome)
{
    Planilha p;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        p.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, f.errorString());
        return p;
    }
    QByteArray bytes = f.readAll();
    // saved by a Brazilian spreadsheet: UTF-8 (with or without BOM) or Windows-1252
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder windows("windows-1252");
        texto = windows.isValid() ? windows.decode(bytes) : QStringDecoder(QStringDecoder::Latin1).decode(bytes);
    }
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    bool aberta = false;
    QString pendente;
    QStringList acumulado;
    for (const QString& bruta : texto.split(u'\n')) {
        QString l = bruta;
        if (l.endsWith(u'\r'))
            l.chop(1);
        const QStringList c = camposCsv(l, &aberta, &pendente);
        acumulado += c;
        if (aberta)
            continue;
        p.linhas << acumulado;
        acumulado.clear();
    }
    while (!p.linhas.isEmpty() && p.linhas.last().join(QString()).trimmed().isEmpty())
        p.linhas.removeLast();
    return p;
}

} // namespace

QString Planilha::celula(int linha, int coluna) const
{
    if (linha < 1 || linha > linhas.size())
        return {};
    const QStringList& l = linhas.at(linha - 1);
    return coluna >= 1 && coluna <= l.size() ? l.at(coluna - 1) : QString();
}

QString letraDaColuna(int coluna)
{
    QString s;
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
        p.erro = QStringLiteral("Não foi encontrado o arquivo %1.").arg(caminho);
        return p;
    }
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

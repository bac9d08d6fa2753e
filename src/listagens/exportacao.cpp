#include "exportacao.h"

#include "listagens/periodo.h"

#include <QDate>
#include <QFileInfo>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace listagens {

namespace {

// Plain decimal text with a comma ("-1234,5"), as a pt-BR spreadsheet reads a number.
QString numeroCsv(const QVariant& v)
{
    QString t = reports::Decimal::fromVariant(v).trimmed(0).text();
    return t.replace(u'.', u',');
}

QString campoCsv(const QString& texto)
{
    if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return texto;
    QString t = texto;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

bool vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

void exportaCsv(const Tabela& tabela, const QString& caminho)
{
    QString texto = QString(QChar(0xFEFF));
    QStringList campos;
    for (const Coluna& c : tabela.colunas)
        campos << campoCsv(c.titulo);
    texto += campos.join(u';') + QStringLiteral("\r\n");
    for (const Linha& l : tabela.linhas) {
        campos.clear();
        for (const Coluna& c : tabela.colunas) {
            const QVariant v = l.value(c.campo);
            if (vazio(v))
                campos << QString();
            else if (c.numerica())
                campos << numeroCsv(v);
            else if (c.tipo == Coluna::Tipo::Data)
                campos << c.texto(v);
            else
                campos << campoCsv(v.toString());
        }
        texto += campos.join(u';') + QStringLiteral("\r\n");
    }
    // written aside and moved in place: a failure never leaves half a file
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
        throw Recusa(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, f.errorString()));
}

void exportaXlsx(const Tabela& tabela, const QString& caminho, const QString& titulo)
{
    const QByteArray nome = QFile::encodeName(caminho);
    lxw_workbook* wb = workbook_new(nome.constData());
    if (!wb)
        throw Recusa(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(caminho));
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Listagem");
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format* valor = workbook_add_format(wb);
    format_set_num_format(valor, "#,##0.00");
    lxw_format* quantidade = workbook_add_format(wb);
    format_set_num_format(quantidade, "#,##0.###");
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    if (!titulo.isEmpty()) {
        QByteArray t = titulo.toUtf8();
        lxw_doc_properties propriedades{};
        propriedades.title = t.data();
        workbook_set_properties(wb, &propriedades);
    }
    for (int c = 0; c < tabela.colunas.size(); ++c) {
        const QByteArray t = tabela.colunas[c].titulo.toUtf8();
        worksheet_write_string(ws, 0, lxw_col_t(c), t.constData(), negrito);
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), tabela.colunas[c].tipo == Coluna::Tipo::Texto ? 30 : 14, nullptr);
    }
    for (int r = 0; r < tabela.linhas.size(); ++r) {
        const Linha& l = tabela.linhas[r];
        const lxw_row_t linha = lxw_row_t(r + 1);
        for (int c = 0; c < tabela.colunas.size(); ++c) {
            const Coluna& col = tabela.colunas[c];
            const QVariant v = l.value(col.campo);
            if (vazio(v))
                continue;
            switch (col.tipo) {
            case Coluna::Tipo::Inteiro:
                worksheet_write_number(ws, linha, lxw_col_t(c), v.toDouble(), nullptr);
                break;
            case Coluna::Tipo::Valor:
            case Coluna::Tipo::Quantidade:
                worksheet_write_number(ws, linha, lxw_col_t(c), reports::Decimal::fromVariant(v).text().toDouble(),
                                       col.tipo == Coluna::Tipo::Valor ? valor : quantidade);
                break;
            case Coluna::Tipo::Data: {
                const QDate d = v.toDate();
                if (!d.isValid())
                    break;
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, linha, lxw_col_t(c), &dt, data);
                break;
            }
            case Coluna::Tipo::Texto: {
                const QByteArray t = v.toString().toUtf8();
                worksheet_write_string(ws, linha, lxw_col_t(c), t.constData(), nullptr);
                break;
            }
            }
        }
    }
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR)
        throw Recusa(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2).")
                         .arg(caminho, QString::fromUtf8(lxw_strerror(erro))));
}

void exporta(const Tabela& tabela, const QString& caminho, const QString& titulo)
{
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("xlsx"))
        exportaXlsx(tabela, caminho, titulo);
    else if (ext == QLatin1String("csv"))
        exportaCsv(tabela, caminho);
    else
        throw Recusa(QStringLiteral("Escolha um arquivo .xlsx ou .csv para exportar."));
}

} // namespace listagens

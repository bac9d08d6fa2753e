/*
 * Builds read-only, row-selecting table views backed by a QStandardItemModel and fills them from
 * lists of row maps, with one ColunaGrade per column turning a row into its cell text.
 * preencheGrade stores each whole row map on the row's first cell, so linhaDaGrade gives back the
 * row a selection points at, whatever columns are shown. dataDaCaixa reads a date box for the
 * callers' date filters and warns on a bad entry.
 */
#include "gradeoficina.h"

#include "reports/formatacao.h"
#include "shell/grades.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace os {

ColunaGrade colTexto(const QString& titulo, const QString& campo)
{
    return {titulo, [campo](const QVariantMap& r) { return r.value(campo).toString(); }};
}

ColunaGrade colData(const QString& titulo, const QString& campo)
{
    return {titulo, [campo](const QVariantMap& r) { return reports::dataBR(r.value(campo).toDate()); }};
}

ColunaGrade colNumero(const QString& titulo, const QString& campo, const QString& mascara)
{
    return {titulo,
            [campo, mascara](const QVariantMap& r) {
                const QVariant v = r.value(campo);
                // A null field shows a blank cell instead of a formatted zero.
                if (v.isNull())
                    return QString();
                return reports::formatMask(mascara, reports::Decimal::fromVariant(v));
            },
            Qt::AlignRight | Qt::AlignVCenter};
}

void preencheGrade(QStandardItemModel* modelo, const QList<ColunaGrade>& colunas, const QList<QVariantMap>& linhas)
{
    // Clearing the rows first drops the previous items, which the model owns, before the new size
    // is set.
    modelo->setRowCount(0);
    modelo->setColumnCount(int(colunas.size()));
    for (int c = 0; c < colunas.size(); ++c)
        modelo->setHeaderData(c, Qt::Horizontal, colunas[c].titulo);
    modelo->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < colunas.size(); ++c) {
            auto* item = new QStandardItem(colunas[c].texto(linhas[r]));
            item->setTextAlignment(colunas[c].alinha | Qt::AlignVCenter);
            // Only the first cell carries the row map; linhaDaGrade reads it back from column 0.
            if (c == 0)
                item->setData(linhas[r], Qt::UserRole);
            modelo->setItem(r, c, item);
        }
}

QVariantMap linhaDaGrade(const QStandardItemModel* modelo, int linha)
{
    // An index out of range, such as -1 when nothing is selected, gives an empty map.
    if (linha < 0 || linha >= modelo->rowCount())
        return {};
    return modelo->index(linha, 0).data(Qt::UserRole).toMap();
}

QTableView* novaGrade(QWidget* pai, const QString& nome)
{
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // The model is parented to the view, so it goes away with the view.
    g->setModel(new QStandardItemModel(g));
    shell::esticaDescricao(g);
    return g;
}

} // namespace os

#include "people/campos.h"
#include "shell/dialogs.h"

#include <QLineEdit>

namespace os {

std::optional<QDate> dataDaCaixa(QWidget* parent, QLineEdit* caixa)
{
    bool ok = false;
    const QDate d = people::dataDigitada(caixa, &ok);
    if (ok && d.isValid())
        return d;
    shell::mensagem(parent, QStringLiteral("Data inválida: \"%1\". Digite a data como dd/mm/aaaa.").arg(caixa->text()),
                    QStringLiteral("Atenção"), shell::Icon::Warning);
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->selectAll();
    return std::nullopt;
}

} // namespace os

/*
 * Builds and fills the read-only lists of the cash-desk windows. novaGrade makes an empty table
 * with one column per Coluna. preencheGrade then fills it from query rows with the same Coluna
 * list, formatting each cell by its type and keeping the whole row map on the row's first cell,
 * where linhaAtual reads it back. pintaAlternado paints only items that exist, so it runs after
 * filling.
 */
#include "grade.h"

#include "reports/formatacao.h"

#include "shell/grades.h"

#include <QHeaderView>

namespace sales {

QTableWidget* novaGrade(const QString& nome, const QList<Coluna>& colunas, QWidget* parent)
{
    // The column count comes from the Coluna list; preencheGrade must be given the same list so
    // that the fields match the headers.
    auto* g = new QTableWidget(0, int(colunas.size()), parent);
    g->setObjectName(nome);
    QStringList titulos;
    for (const Coluna& c : colunas)
        titulos << c.titulo;
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setVisible(false);
    shell::esticaDescricao(g);
    return g;
}

void preencheGrade(QTableWidget* g, const QList<Coluna>& colunas, const QList<QVariantMap>& linhas)
{
    // Repainting is held off while every cell is replaced, then turned back on at the end.
    g->setUpdatesEnabled(false);
    // clearContents drops the old items but keeps the header labels set by novaGrade.
    g->clearContents();
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantMap& linha = linhas.at(r);
        for (int c = 0; c < colunas.size(); ++c) {
            const Coluna& col = colunas.at(c);
            const QVariant v = linha.value(col.campo);
            QString texto;
            switch (col.tipo) {
            case Coluna::Tipo::Valor:
                // A NULL value shows as an empty cell rather than as 0,00.
                texto = v.isNull() ? QString() : reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(v));
                break;
            case Coluna::Tipo::Data:
                texto = reports::dataBR(v.toDate());
                break;
            case Coluna::Tipo::Texto:
                texto = v.toString();
                break;
            }
            auto* item = new QTableWidgetItem(texto);
            if (col.tipo == Coluna::Tipo::Valor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Only column 0 carries the row's values; linhaAtual reads them from there, whatever
            // cell is current.
            if (c == 0)
                item->setData(Qt::UserRole, linha);
            g->setItem(r, c, item);
        }
    }
    // With no rows nothing is current, and linhaAtual then returns an empty map.
    if (!linhas.isEmpty())
        g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

void pintaAlternado(QTableWidget* g)
{
    // The built-in alternating colours are turned off so they don't mix with the explicit
    // backgrounds.
    g->setAlternatingRowColors(false);
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (auto* it = g->item(r, c)) {
                // Records count from 1, so row index 0 is record 1: odd, grey with white text.
                const bool impar = (r + 1) % 2 == 1;
                it->setBackground(impar ? QColor(Qt::gray) : QColor(Qt::white));
                it->setForeground(impar ? QColor(Qt::white) : QColor(Qt::black));
            }
}

QVariantMap linhaAtual(const QTableWidget* g)
{
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0))
        return {};
    return g->item(r, 0)->data(Qt::UserRole).toMap();
}

} // namespace sales

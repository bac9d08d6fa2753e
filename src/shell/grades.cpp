/*
 * Picks the column of a table view that holds its main text and makes that column the one that
 * stretches. colunaDescricao searches the visible headings for three groups of preferred words.
 * aplica moves the stretch onto the found column, or back to the last section when none is found.
 * esticaDescricao applies it now and hooks it to the model's header, reset and column signals. It
 * marks the model with a dynamic property so the hooks are made once per model.
 */
#include "grades.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace shell {

namespace {

// Dynamic property name set on the model; when it is true, the signals are already connected.
const char* const kMarcado = "morvekEsticaDescricao";

// Headings by preference: the thing itself first, then who it belongs to.
const QStringList& preferidas(int grupo)
{
    static const QList<QStringList> grupos{
        {QStringLiteral("descri"), QStringLiteral("produto"), QStringLiteral("histórico"), QStringLiteral("serviço")},
        {QStringLiteral("cliente"), QStringLiteral("nome"), QStringLiteral("fornecedor"), QStringLiteral("razão"),
         QStringLiteral("fantasia"), QStringLiteral("funcionário"), QStringLiteral("técnico")},
        {QStringLiteral("departamento"), QStringLiteral("seção"), QStringLiteral("cidade"), QStringLiteral("perfil"),
         QStringLiteral("conta"), QStringLiteral("banco"), QStringLiteral("moeda"), QStringLiteral("grupo"),
         QStringLiteral("marca"), QStringLiteral("aparelho"), QStringLiteral("login"), QStringLiteral("cfop"),
         QStringLiteral("natureza"), QStringLiteral("observ")},
    };
    // Valid groups are 0 to 2, the only values colunaDescricao passes.
    return grupos.at(grupo);
}

void aplica(QTableView* grid)
{
    QHeaderView* h = grid->horizontalHeader();
    const int escolhida = colunaDescricao(grid);
    if (escolhida < 0) {
        h->setStretchLastSection(true);
        return;
    }
    // Any other column left in Stretch mode goes back to Interactive, so the chosen column is the
    // only one that stretches.
    h->setStretchLastSection(false);
    for (int c = 0; c < h->count(); ++c)
        if (h->sectionResizeMode(c) == QHeaderView::Stretch && c != escolhida)
            h->setSectionResizeMode(c, QHeaderView::Interactive);
    h->setSectionResizeMode(escolhida, QHeaderView::Stretch);
}

} // namespace

int colunaDescricao(const QTableView* grid)
{
    const QAbstractItemModel* m = grid->model();
    if (!m)
        return -1;
    // Group order outranks column order: a "Cliente" column left of "Descrição" still loses to it.
    // Within a group, the leftmost matching column wins.
    for (int grupo = 0; grupo < 3; ++grupo)
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            // Matching is by substring on the trimmed, lowercased heading. For example, "Nome do
            // Cliente" matches "cliente" in group 1.
            const QString t = m->headerData(c, Qt::Horizontal).toString().trimmed().toLower();
            // a code column names its subject too ("Cód.Cliente"): not the text itself
            if (t.startsWith(QLatin1String("cód")) || t.startsWith(QLatin1String("cod")) || t.startsWith(QLatin1String("dt")))
                continue;
            for (const QString& p : preferidas(grupo))
                if (t.contains(p))
                    return c;
        }
    return -1;
}

void esticaDescricao(QTableView* grid)
{
    QAbstractItemModel* m = grid->model();
    if (!m)
        return;
    aplica(grid);
    // The layout is reapplied on every call, but the connections are made only the first time for
    // a model. A second view sharing the model gets no hooks of its own.
    if (m->property(kMarcado).toBool())
        return;
    m->setProperty(kMarcado, true);
    // tied to the header: a grid being destroyed clears its model after its
    // header is gone, and must not be laid out again then
    QHeaderView* h = grid->horizontalHeader();
    // The lambda captures the view pointer. With the header as receiver, the connections end when
    // the header is destroyed.
    auto reaplica = [grid] { aplica(grid); };
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, h, reaplica);
    QObject::connect(m, &QAbstractItemModel::modelReset, h, reaplica);
    QObject::connect(m, &QAbstractItemModel::columnsInserted, h, reaplica);
    QObject::connect(m, &QAbstractItemModel::columnsRemoved, h, reaplica);
}

} // namespace shell

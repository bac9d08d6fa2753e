#pragma once
#include "operador.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariantMap>

// Commission owed to the salespeople: the lines of billed orders whose
// commission has not been paid, and the payment of a salesperson's lines.
namespace sales {

// Orders billed within the period (inclusive) count; without dates every
// billed order with commission still owed counts, whenever it was billed.
struct PeriodoComissao {
    QDate inicio;
    QDate fim;
};

// What the "Sintético" list read: per salesperson (codfunc, nome, total) by
// name, the grand total, and the lines that make up each total, all from one
// read so that the totals are exactly the sums of the lines.
struct ComissaoAPagar {
    QList<QVariantMap> vendedores;
    QString total = QStringLiteral("0.00");
    QHash<int, QList<qlonglong>> linhas; // codfunc -> coditem
    QHash<int, qint64> totais;           // codfunc -> cents
};
ComissaoAPagar comissaoAPagar(const PeriodoComissao& periodo);

// One employee's owed commission per order (numped, dtpedido, comanda, total)
// and per product (codprod, descricao, qt, vlliq, total).
QList<QVariantMap> comissaoPorPedido(int codfunc, const PeriodoComissao& periodo);
QList<QVariantMap> comissaoPorProduto(int codfunc, const PeriodoComissao& periodo);
// Every employee by name (codfunc, nome), for the analytic tabs.
QList<QVariantMap> funcionariosComissao();

struct PagamentoComissao {
    int linhas = 0;      // lines stamped paid
    qint64 valor = 0;    // cents booked
    qlonglong coddebito = 0;
    bool mudou = false;  // the lines no longer add up to the total shown: nothing paid
};

// Pays the salesperson's commission on exactly the listed lines that are still
// owed: they are locked, summed, stamped paid today and booked as one paid
// payable on the commission account, in one transaction. Lines another desk
// paid meanwhile are left out; with nothing left nothing is written (linhas 0).
// With esperado (cents, the total the user saw) the lines must still add up
// to it, or nothing is written and mudou is set.
PagamentoComissao pagaComissao(int codfunc, const QList<qlonglong>& coditens, const QString& caixaLogado,
                               const Operador& operador, qint64 esperado = -1);

} // namespace sales

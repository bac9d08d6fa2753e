#pragma once
#include "sales/operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// Supplier allowances: open receivables on the allowance account, settled in
// cash into the bank that receives allowances.
namespace finance {

// Open allowances earliest due first (codrec, dtvencimento, vlliq, numped,
// codcli, cliente, dtfaturamento); nome filters by the start of the name.
QList<QVariantMap> listaVerbas(const QString& nome = {});

// A new allowance: the supplier (registered as a client), the amount, when it
// is due and what it is for. It is booked on the allowance account of the
// parameters.
struct NovaVerba {
    qlonglong codcli = 0;
    qint64 valor = 0;  // cents
    QDate dtvencimento;
    QString historico;
};
// The allowance account (codconta, descricao); empty when the parameters name none.
QVariantMap contaDeVerba();
// Records the allowance as an open receivable on that account, never listed
// at the cash desk. Refuses (people::Recusa) an unknown client, an amount not
// above zero, no due date, no history and missing parameters. Returns codrec.
qlonglong incluiVerba(const NovaVerba& verba, const sales::Operador& operador);

enum class BaixaVerba { Baixada, JaBaixada };
// Settles the allowance today in the cash payment form, back in the open cash
// period and marked settled so that the next cash closing takes it once. A
// second desk settling the same title gets JaBaixada and nothing changes.
BaixaVerba baixaVerba(qlonglong codrec, const sales::Operador& operador);

} // namespace finance

#pragma once
#include "sales/operador.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Supplier allowances: open receivables on the allowance account, settled in
// cash into the bank that receives allowances.
namespace finance {

// Open allowances earliest due first (codrec, dtvencimento, vlliq, numped,
// codcli, cliente, dtfaturamento); nome filters by the start of the name.
QList<QVariantMap> listaVerbas(const QString& nome = {});

enum class BaixaVerba { Baixada, JaBaixada };
// Settles the allowance today in the cash payment form, back in the open cash
// period and marked settled so that the next cash closing takes it once. A
// second desk settling the same title gets JaBaixada and nothing changes.
BaixaVerba baixaVerba(qlonglong codrec, const sales::Operador& operador);

} // namespace finance

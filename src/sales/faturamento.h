#pragma once
#include "operador.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Billing at the cash desk and the closing of the cash period.
namespace sales {

enum class Faturamento { Faturado, JaFaturado, Excluido };

// Bills an unbilled order in one transaction: closes it ('F', dtfatura, who),
// creates its pending title (parcela 0), lowers the stock of its resale goods,
// records one 'SP' movement per line and appends the change-log line. The
// order is claimed first by a guarded UPDATE, so two cash desks billing the
// same order bill it once; the loser gets JaFaturado and nothing changes.
// Excluido: the order is gone (deleted at another workstation).
Faturamento faturaPedido(qlonglong numped, const Operador& operador);

// Unbilled orders (dtpedido, numped, codcli, cliente, vlliquido); name prefix filter.
QList<QVariantMap> pedidosNaoFaturados(const QString& nome = {});
// Billed titles pending settlement (codrec, numped, codcli, cliente, vlliq).
QList<QVariantMap> titulosPendentes(const QString& nome = {});

// What the open cash period has received: by currency (moeda, total), in
// detail (numped, cliente, moeda, vlliq, parcela, dtvencimento) and in total (cents).
QList<QVariantMap> recebidosSinteticos();
QList<QVariantMap> recebidosAnaliticos();
qint64 recebidosTotal();

// "Encerrar Caixa": closes every settled title of the open period (account 1
// only where the title has none) and marks open cash titles paid today.
void encerraCaixa();

} // namespace sales

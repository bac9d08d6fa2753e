#pragma once
#include <QDate>
#include <QList>
#include <QVariantMap>

// Cancelling unbilled orders, and the lookup of orders by period.
namespace sales {

enum class Cancelamento { Cancelado, JaFaturado, NaoExiste };
// Deletes an unbilled order with its lines in one transaction. The lines go
// only when the order itself went: an order billed meanwhile by another desk
// keeps them.
Cancelamento cancelaPedido(qlonglong numped);

// Orders opened in the period, both days included (numped, dtpedido, codcli, cliente, vlliquido).
QList<QVariantMap> consultaPedidos(const QDate& de, const QDate& ate);

} // namespace sales

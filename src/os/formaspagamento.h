#pragma once
#include "marcas.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Payment forms offered on a service order ("FORMA DE PGTO.", cadformapagamento).
namespace os {

QList<QVariantMap> listaFormasPagamento(const QString& texto);
QVariantMap lerFormaPagamento(int codforma);
// Inserts (codforma 0) or renames; returns the code.
int gravaFormaPagamento(int codforma, const QString& descricao);
// Refused while an order names the form; the check and the delete run together.
Exclusao excluiFormaPagamento(int codforma);

} // namespace os

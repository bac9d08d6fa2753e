#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// Brands of the devices the shop repairs (cadmarcas).
namespace os {

// What came of a delete: orders still name the row, or it is gone.
enum class Exclusao { Apagado, EmUso };

QList<QVariantMap> listaMarcas(const QString& texto);
QVariantMap lerMarca(int codmarca);
// Inserts (codmarca 0) or renames; returns the code.
int gravaMarca(int codmarca, const QString& marca);
// Refused while an order names the brand; the check and the delete run together.
Exclusao excluiMarca(int codmarca);

} // namespace os

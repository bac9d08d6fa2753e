#pragma once
#include "operador.h"
#include "vendas.h"

#include <QList>
#include <QVariantMap>

// Purchases of the shop's goods and services by its employees: an order
// charged to the employee, billed at once, without commission; finishing it
// lowers the stock and turns the total into an advance the employee owes.
namespace sales {

// Starts the purchase order (dated today, the user's); the new numped.
qlonglong novoPedidoFunc(const Operador& operador);

// Any employee may buy: (codfunc, nome); empty when there is none.
QVariantMap funcionarioCompra(int codfunc);
// The employee lookup: employees whose name begins with the text, by name.
QList<QVariantMap> procuraFuncionarios(const QString& texto);

struct ItemFunc {
    int codfunc = 0; // the employee charged
    int codprod = 0;
    reports::Decimal preco; // negotiated unit price, no lowest-price rule
    reports::Decimal qt;
};

// Adds the line (comanda 999999, no commission), recomputes this product's
// lines and the header, dated as billed today, in one transaction. Refuses
// (Recusa) a missing product or employee, another employee than the one of
// the order's first line, and an order finished or deleted meanwhile.
TotaisVenda incluiItemFunc(qlonglong numped, const ItemFunc& item, const Operador& operador);

enum class FimCompra { Finalizada, JaFinalizada, SemItens };
// Finishes the purchase in one transaction: the order is claimed (status 'F')
// so that it is finished once; the advance (vale) and its paid payable on
// account 2 are written and the stock of the goods is lowered by the summed
// quantity of each product.
FimCompra finalizaCompraFunc(qlonglong numped, const Operador& operador);

// Deletes the unfinished order and its lines; false when it was finished meanwhile.
bool cancelaCompraFunc(qlonglong numped);

} // namespace sales

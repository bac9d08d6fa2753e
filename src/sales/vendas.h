#pragma once
#include "operador.h"

#include "reports/formatacao.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Counter sales: an order of parts and services with no service order. The
// order only records the sale; billing turns it into titles and stock moves.
namespace sales {

// A typed amount of the sales window: digits with "." as the decimal point,
// at most `casas` decimals and 15 digits in all, not negative. nullopt when it
// is no such number.
std::optional<reports::Decimal> numeroVenda(const QString& texto, int casas);
// -1, 0 or 1 as a is below, equal to or above b.
int compara(const reports::Decimal& a, const reports::Decimal& b);

// Starts an order: dated today, the user's, not under warranty; the new numped.
qlonglong novoPedidoVenda(const Operador& operador);

// The product as the line needs it (codprod, descricao, punit, qtestoque,
// vlmenorpreco, pcusto); empty when there is no such product.
QVariantMap produtoVenda(int codprod);
// The salesperson (codfunc, nome, comissaoespecial) when it receives commission; empty otherwise.
QVariantMap vendedor(int codfunc);
// Whether a price under the product's lowest price may be practised.
bool permiteVenderQualquerPreco();
// (list − price) × 100 / list when the price is under the list price, else 0.
reports::Decimal percentualDesconto(const reports::Decimal& lista, const reports::Decimal& preco);

extern const QString kPrecoAbaixoDoMenor;

// The lookups: clients whose name begins with the text (everyone when empty),
// and salespeople (employees receiving commission) by name; bounded lists.
QList<QVariantMap> procuraClientesVenda(const QString& texto);
QList<QVariantMap> procuraAtendentes(const QString& texto);

struct ItemVenda {
    qlonglong codcli = 0;
    int codprod = 0;
    int codfunc = 0;
    reports::Decimal preco; // negotiated unit price
    reports::Decimal qt;
};

struct TotaisVenda {
    QString vlbruto = QStringLiteral("0"), vlliq = QStringLiteral("0"), vlcusto = QStringLiteral("0"),
            vldesconto = QStringLiteral("0"), vlcomissao = QStringLiteral("0");
};

// Adds the line and recomputes the order's lines of this product and
// salesperson and the header totals, in one transaction. Refuses (Recusa) a
// product or salesperson that is not there, a price under the lowest price
// when the parameters forbid it, and an order billed or deleted meanwhile.
TotaisVenda incluiItem(qlonglong numped, const ItemVenda& item, const Operador& operador);
// Deletes every line of the product in the order and rewrites the totals.
TotaisVenda excluiItem(qlonglong numped, int codprod, const Operador& operador);

// Lines for the grid (codprod, descricao, qt, punit, vldesc, vlliq, ptabela).
QList<QVariantMap> itensVenda(qlonglong numped);

// Marks the client's visit (and first service when it has none).
void finalizaVenda(qlonglong codcli);

} // namespace sales

#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Lines of parts and services of an OS and the header totals kept in step with them.
namespace os {

struct NovoItem {
    qlonglong numped = 0;
    qlonglong codcli = 0;
    int codprod = 0;
    QString qt;       // decimal text with a point ("1.5")
    QString punit;    // decimal text with a point; empty = the product's own price
    QString codfunc;  // technician as typed; empty or "0" = a line without technician
};

// The parameter AltPrecoUnitVenda: the counter may change a line's unit price.
bool podeAlterarPrecoUnitario();

// The product or service of a code, nullopt when there is none or it was withdrawn.
std::optional<QVariantMap> produto(int codprod);

// Quantity as the product's fractioning allows: 'INTEIRO' refuses fractions,
// 'MEIA' keeps halves and takes other fractions to the nearest whole number.
// Decimal text in and out ("1.300" -> "1"); Recusa on a quantity of 0 or less.
QString quantidadeAjustada(const QString& tipoFracionamento, const QString& qt);

// Inserts the line, recomputes it (value, list value, cost, commission, each
// truncated to cents) and the header totals, all in one transaction.
qlonglong insereItem(const NovoItem& item);

// Deletes one line of the order and rewrites the header totals.
void excluiItem(qlonglong numped, qlonglong coditem);

// Rewrites the header totals from the lines (AtualizaTotaisOS): a net total of
// 0 or less (no lines left) zeroes every total and the discount.
void atualizaTotaisOS(qlonglong numped);
// The same totals whatever the net total, keeping the discount (the discount
// entries); a net total of 0 writes 0 for the percentages that divide by it.
void gravaTotaisDaOS(qlonglong numped);

// The totals panel, decimal texts.
struct Totais {
    QString produtos = QStringLiteral("0.00");
    QString servicos = QStringLiteral("0.00");
    QString bruto = QStringLiteral("0.00");
    QString desconto = QStringLiteral("0.00");
    QString liquido = QStringLiteral("0.00");
};
Totais totaisOS(qlonglong numped);

// Lines for the grid: coditem, codprod, descricao, revenda, qt, punit, vlliq,
// codfunc, nome (technician, empty when none), und, comtecnico (1 when the line's
// technician is an employee). Lines with a technician first: the grid and every
// printout of the order list them in this order.
QList<QVariantMap> linhasOS(qlonglong numped);

} // namespace os

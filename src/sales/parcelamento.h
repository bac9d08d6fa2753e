#pragma once
#include "operador.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

// Instalment plans: the plan is staged in cadformapag (tipo 1) under the
// order's number, then turned into instalments that replace the pending title(s).
namespace sales {

// Staged rows of the order's plan by due date (codforma, parcela, forma,
// dtvencimento, valor, codmoeda, txadministrativa).
QList<QVariantMap> parcelasPreparadas(qlonglong numped);

struct TotaisParcelas {
    int quantidade = 0;
    qint64 soma = 0;  // cents
    qint64 saldo = 0; // value to settle minus the sum
};
TotaisParcelas totaisParcelas(qlonglong numped, qint64 valorAParcelar);

// Payment forms a client pays with, for the "Moeda" list (codmoeda, moeda,
// txadministrativa, tipo): supplier allowances are left out.
QList<QVariantMap> formasPagamento();

enum class Adicao { Adicionada, Supera, ValorInvalido, FormaInvalida };
// Stages one instalment unless it would take the plan past the value to settle
// (or the plan is already complete). Amount in cents, greater than zero.
Adicao adicionaParcela(qlonglong numped, qint64 valorAParcelar, int parcela, const QDate& vencimento,
                       qlonglong codmoeda, qint64 valor);

// Same day of the next month; the month's last day when that day is missing.
QDate proximoVencimento(const QDate& vencimento);

// Removes one staged row; false when it was no longer there.
bool excluiParcela(qlonglong codforma);
// Discards the whole staged plan of the order.
void descartaParcelamento(qlonglong numped);

// The client's titles pending settlement (codrec, numped, vlliq) and their sum.
QList<QVariantMap> titulosPendentesDoCliente(qlonglong codcli);

enum class Conclusao { Concluida, TituloJaAcertado, SemParcelas, ValorNaoConfere };
// Concludes the plan in one transaction: removes the pending titles listed
// (each must still be pending, or nothing happens), writes the staged rows as
// instalments 1..n of the client under the order, and clears the staging.
// The instalments must add up to the removed titles.
Conclusao concluiParcelamento(qlonglong numped, qlonglong codcli, const QList<qlonglong>& titulos,
                              const Operador& operador);

enum class Desfazimento { Desfeito, ParcelaRecebida, SemParcelamento };
// Undoes a concluded plan while nothing of it was received: removes the
// order's instalments and puts back its pending title (parcela 0, their sum),
// so that the plan can be made again. Any instalment received at the desk,
// reconciled, settled or in a closed cash period refuses the whole undo, and
// motivo says which and when (cash taken with the plan counts as received
// only once its cash period is closed).
Desfazimento desfazParcelamento(qlonglong numped, QString* motivo = nullptr);

} // namespace sales

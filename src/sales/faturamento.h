#pragma once
#include "operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// Billing at the cash desk and the closing of the cash period.
namespace sales {

enum class Faturamento { Faturado, JaFaturado, Excluido, EstadoNaoPermite };

// Bills an unbilled order in one transaction: closes it ('F', dtfatura, who),
// creates its pending title (parcela 0), lowers the stock of its resale goods,
// records one 'SP' movement per line and appends the change-log line. The
// order is claimed first by a guarded UPDATE, so two cash desks billing the
// same order bill it once; the loser gets JaFaturado and nothing changes.
// Excluido: the order is gone (deleted at another workstation).
// EstadoNaoPermite: a service order is billed only once its repair is
// finished (status 'R', awaiting collection); status gets the state it is in.
Faturamento faturaPedido(qlonglong numped, const Operador& operador, QString* status = nullptr);

// The words of a service-order state ("AGUARDANDO PEÇA").
QString nomeStatusOS(const QString& status);
// Why an order cannot be billed in that state, and what to do.
QString mensagemEstadoNaoFatura(qlonglong numped, const QString& status);

// Unbilled orders (dtpedido, numped, codcli, cliente, vlliquido); name prefix filter.
QList<QVariantMap> pedidosNaoFaturados(const QString& nome = {});
// Billed titles pending settlement (codrec, numped, codcli, cliente, vlliq).
QList<QVariantMap> titulosPendentes(const QString& nome = {});

// What the open cash period has received (or, given a date, what the cash
// closing of that day closed): by currency (moeda, total), in detail (numped,
// cliente, moeda, vlliq, parcela, dtvencimento) and in total (cents).
QList<QVariantMap> recebidosSinteticos(const QDate& encerradoEm = {});
QList<QVariantMap> recebidosAnaliticos(const QDate& encerradoEm = {});
qint64 recebidosTotal(const QDate& encerradoEm = {});
// How many titles the open period holds (what a closing would close and list).
int recebidosQuantidade();

// "Encerrar Caixa": closes every settled title of the open period (account 1
// only where the title has none) and marks open cash titles paid today.
void encerraCaixa();

enum class Encerramento { Encerrado, NadaAEncerrar, Mudou };
// The closing the cashier confirmed: closes only when the open period still
// holds the figures shown (quantidade titles, totalCentavos); when another
// desk received or closed meanwhile nothing changes (Mudou). encerradoEm gets
// the closing date (the server's day).
Encerramento encerraCaixaConferido(int quantidade, qint64 totalCentavos, QDate* encerradoEm = nullptr);

} // namespace sales

#pragma once
#include "listagens/tabela.h"

#include <QDate>
#include <optional>

// Listings of the client registry: birthdays, clients without recent visits, purchase history.
namespace listagens {

// Columns of the birthday and no-movement grids (the client's whole row is kept).
QList<Coluna> colunasAniversariantes();
QList<Coluna> colunasSemMovimentacao();

// Every client, as the birthday window opens.
QList<Linha> todosClientes();
// Clients born between two days of the year (the years typed are ignored). Day and month are
// compared as one value, so a range may cross a month and wrap at the year end.
QList<Linha> aniversariantes(const QDate& de, const QDate& ate);

// Clients whose last visit is before today, as the window opens.
QList<Linha> clientesSemVisitaAteHoje();
// Last visit more than 90 calendar days ago.
QList<Linha> clientesSemMovimentacao90Dias();
// Last visit within the period (both ends included).
QList<Linha> clientesSemMovimentacao(const QDate& de, const QDate& ate);

// Purchase history: clients whose name starts with the text (none for an empty text), at most
// kLinhasClientes of them plus one that tells the list was cut; their billed orders, newest
// first; an order's lines.
inline constexpr int kLinhasClientes = 1000;
Tabela clientesPorNome(const QString& inicio);
Tabela pedidosFaturados(qlonglong codcli);
Tabela itensPedidoFaturado(qlonglong numped);

} // namespace listagens

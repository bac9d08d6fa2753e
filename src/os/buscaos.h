#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// The quick searches over the orders: by client for the counter, and the
// approved service orders for the technical reports.
namespace os {

enum class FiltroBuscaOS { Nome, Cpf, Cnpj };

// At most this many orders come back: the list follows each keystroke.
constexpr int kLimiteBuscaOS = 500;

// Orders of every client (numped, codcli, dtpedido, cliente, vlliquido) by
// client name and order date. texto is a prefix of the chosen column, matched
// as typed (CPF and CNPJ with their punctuation); empty lists every order.
// haMais (optional) tells whether more orders than kLimiteBuscaOS match.
QList<QVariantMap> buscaOS(FiltroBuscaOS filtro, const QString& texto, bool* haMais = nullptr);

// Orders in status 'A' with their client (numped, codcli, cliente, dtpedido, vlliquido).
QList<QVariantMap> osAprovadas();

// The in-memory filter of the approved list: the text inside the client's name,
// or exactly the order number when the text is a number. Empty keeps every row.
bool osAprovadaConfere(const QVariantMap& os, const QString& texto);

} // namespace os

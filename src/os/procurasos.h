#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The OS window's lookups. They re-run on every keystroke, so each answers a
// bounded list (the first kLimiteProcura rows in the window's order).
namespace os {

constexpr int kLimiteProcura = 200;

// Clients whose name or fantasy name contains the text: codcli, cliente, fantasia, cnpj, cpf.
QList<QVariantMap> procuraClientes(const QString& texto);

// Clients whose name or fantasy name, or the brand, model or serial number of
// one of their service orders, contains the text:
// codcli, cliente, fantasia, numeroserie, modelo, marca; one row per device
// (serial/chassis and plate), by client name. A client without any service
// order yet has one row with no device. A text matching at most
// `poucos` clients by name and `poucos` by device reads those clients' orders;
// a commoner one walks the clients in name order, `lote` at a time, until the
// list is full.
QList<QVariantMap> procuraClientesChassi(const QString& texto, int poucos = 2000, int lote = 5000);

// Employees whose name contains the text: codfunc, nome.
QList<QVariantMap> procuraTecnicos(const QString& texto);

// The services, for the product lookup as it opens: codprod, descricao, modelo.
QList<QVariantMap> listaServicos();
// Products and services whose description contains the text. Withdrawn
// products are left out of both lists.
QList<QVariantMap> procuraProdutos(const QString& texto);

// An employee's name by code; nullopt when the code names nobody.
std::optional<QString> funcionarioExistente(int codfunc);

// The technician of a line, shown only for a commissioned internal or
// external seller or a special employee; empty when not such.
QString nomeTecnicoComissionado(int codfunc);

} // namespace os

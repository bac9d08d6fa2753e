#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// Read-only statements: parts in from supplier invoices and out through billed
// warranty orders, and the history of one device by its serial number.
namespace os {

constexpr int kLimiteExtrato = 2000;

enum class FiltroEntradas { Nenhum, Fornecedor, Peca, NumNota, DtEntrada };
struct FiltroExtrato {
    int tipo = 0;   // a FiltroEntradas or FiltroSaidas value
    QString texto;  // prefix
    QDate de, ate;  // both days included
};

// Entry lines of positive quantity: dtentrada, numnota, codfabricante, descricao,
// qtent, codfornec, fantasia, codusurent, usurent; by entry date and invoice.
// Each line belongs to its own entry (numtransent), so two suppliers' invoices
// with the same number never mix their lines.
QList<QVariantMap> entradasPecas(FiltroEntradas tipo, const QString& texto = {}, const QDate& de = {},
                                 const QDate& ate = {}, int limite = kLimiteExtrato);

enum class FiltroSaidas { Nenhum, Fornecedor, Cliente, Peca, Protocolo, NfPeca, DtFaturamento };
// Parts of billed warranty orders: numped, dtfatura, descricao, qt, codfabricante,
// cliente, codcli, nfpeca, fantasia, protocologarantia; by billing date and OS.
QList<QVariantMap> saidasPecas(FiltroSaidas tipo, const QString& texto = {}, const QDate& de = {},
                               const QDate& ate = {}, int limite = kLimiteExtrato);

constexpr int kLimiteAparelho = 500;
// Orders of the devices whose serial number, without its spaces, begins with the
// text as typed: numped, codcli, cliente, dtchegadapeca, dtchegadapecareal,
// dtcompraaparelho, dtconclusaoos, dtfatura, dtpedido, diasentrega, atraso,
// dtprevisao, modelo, numeroserie, defeito, acessorios, obs1, marca, aparelho,
// status, osgarantia. A device kind without a warranty supplier still shows.
QList<QVariantMap> extratoAparelho(const QString& serie, int limite = kLimiteAparelho);

} // namespace os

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
// qtent, codfornec, fantasia, codusurent, usurent; the newest entries first, so
// that a list cut at the limit keeps them. `cortada` says whether rows were left out.
// Each line belongs to its own entry (numtransent), so two suppliers' invoices
// with the same number never mix their lines.
QList<QVariantMap> entradasPecas(FiltroEntradas tipo, const QString& texto = {}, const QDate& de = {},
                                 const QDate& ate = {}, int limite = kLimiteExtrato, bool* cortada = nullptr);

enum class FiltroSaidas { Nenhum, Fornecedor, Cliente, Peca, Protocolo, NfPeca, DtFaturamento };
// Parts of billed warranty orders: numped, dtfatura, descricao, qt, codfabricante,
// cliente, codcli, nfpeca, fantasia, protocologarantia; the newest billing first.
QList<QVariantMap> saidasPecas(FiltroSaidas tipo, const QString& texto = {}, const QDate& de = {},
                               const QDate& ate = {}, int limite = kLimiteExtrato, bool* cortada = nullptr);

constexpr int kLimiteAparelho = 500;
// Orders of the devices whose serial number, without its spaces, begins with the
// text as typed: numped, codcli, cliente, dtchegadapeca, dtchegadapecareal,
// dtcompraaparelho, dtconclusaoos, dtfatura, dtpedido, diasentrega, atraso,
// dtprevisao, modelo, numeroserie, defeito, acessorios, obs1, marca, aparelho,
// status, osgarantia. The brand is the one typed on the OS (the brand registry's
// name stands in for an order that has none); an order without a registered
// brand or device kind still shows, as the OS window opens them.
QList<QVariantMap> extratoAparelho(const QString& serie, int limite = kLimiteAparelho, bool* cortada = nullptr);

} // namespace os

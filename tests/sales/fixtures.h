/*
 * Helpers that insert single rows directly with SQL for clients, products, orders, items,
 * currencies and receivables, and helpers that read back one scalar. Each insert passes on what
 * db::insert returns, and the tests use that value as the key of the new row, for example as
 * codcli or numped.
 */
#pragma once
// Rows the cash-desk tests start from, inserted directly.
#include "db/sql.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace fixture {

inline qlonglong cliente(const QString& nome, const QString& cpf = {})
{
    // An empty CPF is stored as NULL, not as an empty string.
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, cpf) VALUES (?,?)"),
                      {nome, cpf.isEmpty() ? QVariant() : QVariant(cpf)});
}

// revenda 'S' goods with stock, 'N' service
inline int produto(const QString& revenda, const QString& estoque = QStringLiteral("10"))
{
    // The int cast narrows the value that db::insert returns.
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque) VALUES (?,?,?)"),
                          {QStringLiteral("PRODUTO"), revenda, estoque}));
}

inline qlonglong pedido(qlonglong codcli, const QString& vlliquido, const QString& tipoos = QStringLiteral("N"),
                        const QString& status = QStringLiteral("A"), const QDate& dtpedido = QDate::currentDate())
{
    return db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido, vlliquido) VALUES (?,?,?,?,?)"),
                      {codcli, tipoos, status, dtpedido, vlliquido});
}

inline void item(qlonglong numped, qlonglong codcli, int codprod, const QString& qt)
{
    db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codcli, codprod, qt) VALUES (?,?,?,?)"),
               {numped, codcli, codprod, qt});
}

inline int moeda(const QString& nome, const QString& tipo, const QString& taxa = QStringLiteral("0"))
{
    return int(db::insert(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo, txadministrativa) VALUES (?,?,?)"),
                          {nome, tipo, taxa}));
}

// A billed title pending settlement.
inline qlonglong pendente(qlonglong numped, qlonglong codcli, const QString& valor)
{
    return db::insert(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento, acertado) "
                                     "VALUES (?,?,'0',?,CURRENT_DATE,'N')"),
                      {numped, codcli, valor});
}

// A settled instalment of the open cash period.
inline qlonglong parcela(qlonglong numped, qlonglong codcli, int moeda, const QString& valor, const QDate& vencimento,
                         int numero = 1)
{
    // moedaorig gets the same currency code written as text. The card tests later check that
    // settlement moves moeda to the cash currency.
    return db::insert(QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento, acertado, "
                                     "dtvencimento, moeda, moedaorig) VALUES (?,?,?,?,CURRENT_DATE,'S',?,?,?)"),
                      {numped, codcli, QString::number(numero), valor, vencimento, moeda, QString::number(moeda)});
}

inline QString texto(const QString& sql, const QVariantList& params = {})
{
    // Takes the first value db::scalar returns. conta converts it with toInt, so a non-numeric
    // result reads as 0.
    return db::scalar(sql, params).toString();
}

inline int conta(const QString& sql, const QVariantList& params = {})
{
    return db::scalar(sql, params).toInt();
}

} // namespace fixture

#pragma once
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <optional>

// The money that moved in a period, as the database object fluxocaixa lists it.
namespace finance {

struct FluxoCaixa {
    // dtmovimento, lancamento, moeda, historico, valor, tipo; by date
    QList<QVariantMap> movimentos;
    // moeda, valor: the sum per payment form
    QList<QVariantMap> porMoeda;
    // the sum of all values, in cents; empty when nothing moved
    std::optional<qint64> resultado;
};

// Both ends included; d1 after d2 selects nothing.
FluxoCaixa fluxoDeCaixa(const QDate& d1, const QDate& d2);

} // namespace finance

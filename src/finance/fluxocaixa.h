#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The money that moved in a period, as the database object fluxocaixa lists it.
namespace finance {

struct Movimento {
    QDate dtmovimento;
    qlonglong lancamento = 0;
    QString moeda;
    QString historico;
    qint64 valor = 0;  // cents, below zero for money out
    QString tipo;

    // As the printed report reads a row.
    QVariantMap linha() const;
};

struct TotalMoeda {
    QString moeda;
    qint64 valor = 0;  // cents
};

struct FluxoCaixa {
    QList<Movimento> movimentos;  // by date
    QList<TotalMoeda> porMoeda;   // the sum per payment form, by its name
    // the sum of all values, in cents; empty when nothing moved
    std::optional<qint64> resultado;
};

// Both ends included; d1 after d2 selects nothing.
FluxoCaixa fluxoDeCaixa(const QDate& d1, const QDate& d2);

} // namespace finance

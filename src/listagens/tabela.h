#pragma once
#include "reports/formatacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <utility>

namespace listagens {

// One row as the statement returned it: values by column name. The names are shared by
// every row of a result, so a list of 200,000 clients holds one list of names, not a map
// per row.
class Linha {
public:
    Linha() = default;
    Linha(std::shared_ptr<const QStringList> nomes, QVariantList valores)
        : m_nomes(std::move(nomes)), m_valores(std::move(valores)) {}
    Linha(std::initializer_list<std::pair<QString, QVariant>> campos);

    // Invalid when the row has no such column.
    QVariant value(const QString& campo) const;
    // Sets a column, adding it when new.
    void insert(const QString& campo, const QVariant& v);
    bool isEmpty() const { return m_valores.isEmpty(); }
    // The first column's value (the only one of a single-value statement).
    QVariant first() const { return m_valores.isEmpty() ? QVariant() : m_valores.first(); }
    QVariantMap mapa() const;

private:
    std::shared_ptr<const QStringList> m_nomes;
    QVariantList m_valores;
};

// As the printed listings take their rows.
QList<QVariantMap> mapas(const QList<Linha>& linhas);

// One column of a listing: where its value comes from, its title and how it is shown,
// exported and printed.
struct Coluna {
    enum class Tipo { Texto, Inteiro, Valor, Quantidade, Data };
    QString campo;
    QString titulo;
    Tipo tipo = Tipo::Texto;
    QString mascara = {}; // display mask of a number; empty: the type's usual one

    bool numerica() const { return tipo == Tipo::Inteiro || tipo == Tipo::Valor || tipo == Tipo::Quantidade; }
    QString texto(const QVariant& v) const; // as the grid and the paper show it
};

// The rows of one grid with their columns.
struct Tabela {
    QList<Coluna> colunas;
    QList<Linha> linhas;

    // Exact sum of a column over the rows.
    reports::Decimal soma(const QString& campo) const;
};

reports::Decimal somaDecimal(const QList<Linha>& linhas, const QString& campo);
QString valorBR(const reports::Decimal& d);      // "1.234,56"
QString valorReais(const reports::Decimal& d);   // "R$ 1.234,56"

} // namespace listagens

#pragma once
#include "db/sql.h"
#include "reports/formatacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <utility>

namespace listagens {

// One row as the statement returned it: values by column name. The rows of one result
// read from that result, kept once (a list of 200,000 clients is one result, not a map
// per row); a column set afterwards (the ABC share and class) is held by the row itself,
// under a list of names its siblings share.
class Linha {
public:
    Linha() = default;
    Linha(std::shared_ptr<const db::Table> resultado, qsizetype indice)
        : m_resultado(std::move(resultado)), m_indice(indice) {}
    Linha(std::shared_ptr<const QStringList> nomes, QVariantList valores)
        : m_nomes(std::move(nomes)), m_valores(std::move(valores)) {}
    Linha(std::initializer_list<std::pair<QString, QVariant>> campos);

    // Invalid when the row has no such column.
    QVariant value(const QString& campo) const;
    // Sets a column, adding it when new.
    void insert(const QString& campo, const QVariant& v);
    bool isEmpty() const;
    // The first column's value (the only one of a single-value statement).
    QVariant first() const;
    QVariantMap mapa() const;

private:
    std::shared_ptr<const db::Table> m_resultado; // the columns the statement returned, if any
    qsizetype m_indice = -1;
    // the row's own columns: all of them, or those set after the statement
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

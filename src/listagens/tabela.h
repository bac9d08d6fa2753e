#pragma once
#include "reports/formatacao.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace listagens {

using Linha = QVariantMap; // column name -> value, as the statement returned it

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

#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Lists bounded by a row limit: they say when rows were left out, so that the
// window can tell the user how to narrow the list instead of cutting it silently.
namespace os {

// Runs a statement that ends in "LIMIT ?" (not bound in `valores`): reads one row
// more than the limit to know whether the list was cut, and answers at most
// `limite` rows; `cortada` (when given) says whether rows were left out.
QList<QVariantMap> linhasAte(const QString& sql, QVariantList valores, int limite, bool* cortada);

// What a window's search hands back to the window.
struct ListaLimitada {
    QList<QVariantMap> linhas;
    bool cortada = false;
};

// "Mostrando só as primeiras N linhas: há mais. " + how to narrow the list.
QString avisoListaCortada(int limite, const QString& comoRestringir);

} // namespace os

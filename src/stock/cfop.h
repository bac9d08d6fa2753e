#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The fiscal operation codes (cadcfop).
namespace stock {

struct Cfop {
    int cfop = 0;
    QString descricao;
    QString abreviatura;
    QString tipo;  // "E" entrada, "S" saída
};

// Codes whose description begins with the typed text, by code and kind;
// somenteEntrada keeps the codes whose kind starts with E (the goods entry).
QList<QVariantMap> listaCfop(const QString& texto, bool somenteEntrada = false);
// The row of that code; empty when there is none.
QVariantMap lerCfop(int cfop);
// Inserts (original 0) or rewrites the code original (its code may change).
// Throws when the code is taken by another row or the original is gone.
void gravaCfop(int original, const Cfop& c);

} // namespace stock

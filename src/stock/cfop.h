#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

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

// "CFOP do fornecedor → CFOP de entrada": the code a goods entry takes for the
// code the supplier wrote on its invoice (5102 → 1102, 5405 → 1403).
std::optional<int> cfopEntradaDoPar(int cfopFornecedor);
// Pairs by the supplier's code (cfopfornecedor, cfopentrada and the entry code's description).
QList<QVariantMap> listaParesCfop();
// Sets (or changes) the pair of the supplier's code. Recusa on a code that is no CFOP.
void gravaParCfop(int cfopFornecedor, int cfopEntrada);
// false when the pair was not there.
bool excluiParCfop(int cfopFornecedor);

} // namespace stock

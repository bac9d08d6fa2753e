#pragma once
#include "recusa.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The city registry (cadcidade) without widgets.
namespace people {

struct Cidade {
    int codcidade = 0;  // 0: not stored yet
    QString cidade, uf;
};

// Cities whose name begins with inicio, by name.
QList<QVariantMap> listaCidades(const QString& inicio, int limite = kLinhasLista);
std::optional<Cidade> lerCidade(int codcidade);
// Inserts (codcidade 0) or updates; throws Recusa for a name too long or a city
// deleted meanwhile. Returns codcidade.
int gravaCidade(const Cidade& c);
// Refused while a client's address names the stored city in the same state.
Exclusao excluiCidade(int codcidade);

} // namespace people

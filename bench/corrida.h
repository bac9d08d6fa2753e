#pragma once
#include "db/database.h"

#include <QStringList>

namespace bench {

struct CorridaOpcoes {
    QStringList hosts;  // host:port of each server; desk i starts on host i
    int caixas = 3;
    int pedidos = 60;
    int linhas = 20;
};

// Several desks (processes) bill the same open orders at once; the report says
// how long the race took and whether every order was billed exactly once.
QString corrida(const CorridaOpcoes& o, const db::ConnectionSettings& base);
// The desk process: `bench corrida-caixa USER DATABASE HOSTS KEYS`.
int caixaDaCorrida(const QStringList& args);

} // namespace bench

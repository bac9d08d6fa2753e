#pragma once
#include "listagens/tabela.h"

#include <exception>

// The statements of the listings. In the program each runs on a connection of its own,
// off the interface thread: the window stays painted, and when the statement takes more
// than a moment a busy box appears whose "Cancelar" stops it on the server.
namespace listagens {

// The user cancelled a running search; the window keeps what it showed before.
class Cancelada : public std::exception {
public:
    const char* what() const noexcept override { return "consulta cancelada"; }
};

QList<Linha> linhas(const QString& sql, const QVariantList& params = {});
// First column of the first row (invalid when there is no row).
QVariant valor(const QString& sql, const QVariantList& params = {});

// While set, every statement run is also written here, in order (the bench times the same
// statements straight on the driver). nullptr stops.
struct Comando {
    QString sql;
    QVariantList params;
};
void gravaComandos(QList<Comando>* destino);

// How long a statement runs before the busy box shows.
inline constexpr int kEsperaAntesDoAviso = 400; // ms

} // namespace listagens

#pragma once
// The generated shop's fixtures that writing scenarios share: an open order to
// bill, and the clean-up that gives back what the bench wrote.
#include <QList>

namespace bench {

// What the writing scenarios need from the generated shop, read once.
struct Loja {
    qlonglong codcli = 0;        // a regular client (with history and titles)
    int codfunc = 0;             // a technician
    QList<int> pecas;            // goods
    QList<int> servicos;         // services
    qlonglong ultimoPedido = 0;  // orders above this one were made by the bench
};

Loja leLoja();
// An open order of the client with the given lines, its totals written (untimed set-up).
qlonglong novoPedido(const Loja& l, const QList<int>& produtos, bool os, int codfunc);
// Removes what the bench wrote above the shop's last order and gives billed stock back.
void limpa(const Loja& l);

} // namespace bench

#pragma once
#include "operador.h"

#include <QList>
#include <QVariantMap>

// Receipt at the cash desk of open titles paid by forms other than card and
// supplier allowance: the whole title, turned into a cash title.
namespace sales {

enum class FiltroTitulos { Nome, Cpf, Cnpj };

// Billed, unpaid titles earliest due first (codrec, codcli, cliente, moeda,
// dtvencimento, dias = days overdue, negative before the due date, vlliq).
QList<QVariantMap> titulosEmAberto(FiltroTitulos filtro = FiltroTitulos::Nome, const QString& texto = {});

// The user's cash account exists in cadbanco.
bool caixaValido(const QString& caixaLogado);

enum class Baixa { Baixada, JaBaixada };
// Receives the title: currency = the parameters' cash currency (1 when the
// parameter is unset), paid today, back in the open cash period, booked to
// the sales account, to the user's cash desk. Guarded by "still open".
Baixa quitaTitulo(qlonglong codrec, const QString& caixaLogado, const Operador& operador);

} // namespace sales

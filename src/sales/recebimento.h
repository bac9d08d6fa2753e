#pragma once
#include "operador.h"

#include <QDate>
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

enum class Baixa { Baixada, JaBaixada, Excluida };
// The receipt that got there first: when and by whom.
struct BaixaAnterior {
    QDate data;
    QString usuario;
};
// Receives the title: currency = the parameters' cash currency (1 when the
// parameter is unset), paid today, back in the open cash period, booked to
// the sales account, to the user's cash desk. Guarded by "still open": a title
// already received (here, at another desk) or an instalment paid in cash when
// its plan was written is refused, and anterior tells who took it and when.
// Titles paid in cash with their plan are not listed by titulosEmAberto.
Baixa quitaTitulo(qlonglong codrec, const QString& caixaLogado, const Operador& operador,
                  BaixaAnterior* anterior = nullptr);
// "Esse título já foi recebido em dd/mm/aaaa por USUÁRIO."
QString mensagemJaRecebido(const BaixaAnterior& anterior);

} // namespace sales

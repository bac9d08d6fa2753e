#pragma once
#include "operador.h"

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <optional>

// Card receivables: what the card operators owe, gross and net of their fee,
// and the settlement of an instalment when the operator pays it.
namespace sales {

struct PeriodoVencimento {
    QDate inicio;
    QDate fim;
};

// Unpaid card instalments grouped by card form and fee (moeda,
// txadministrativa, vlliq = gross sum, total = sum of each instalment's net).
// Without a period every unpaid instalment counts; the period is inclusive.
QList<QVariantMap> cartoesAgrupados(const std::optional<PeriodoVencimento>& periodo = std::nullopt);
// One row per unpaid card instalment (codrec, moeda, dtfaturamento,
// dtvencimento, txadministrativa, vlliq, total = its net value), earliest due first.
QList<QVariantMap> debitosCartao(const std::optional<PeriodoVencimento>& periodo = std::nullopt);

enum class BaixaCartao { Baixado, JaBaixado };

struct QuitacaoCartao {
    BaixaCartao resultado = BaixaCartao::JaBaixado;
    qint64 liquido = 0; // cents
    qint64 taxa = 0;    // cents
};

// Settles one card instalment at its net value (paid today, cash currency,
// the card bank) and books the fee as a paid payable on the card-fee
// account, in one transaction. Only the desk whose guarded UPDATE claims the
// still-open instalment writes the fee; a second desk gets JaBaixado.
QuitacaoCartao quitaCartao(qlonglong codrec, const Operador& operador);

extern const QString kHistoricoTaxaCartao;

} // namespace sales

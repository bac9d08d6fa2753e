#pragma once
#include "people/recusa.h"
#include "sales/operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Receivables entered by hand: a client, a value, a due date, a payment form
// and, optionally, the order they refer to. They are received at the cash
// desk like any other open title.
namespace finance {

struct TituloAvulso {
    qlonglong codrec = 0;  // 0: not stored yet
    qlonglong codcli = 0;
    qint64 vlliq = 0;      // cents
    QDate dtvencimento;
    int moeda = 0;         // cadmoeda.codmoeda
    std::optional<qlonglong> numped;
    // as stored
    QDate dtfaturamento, dtquitacao;
};

// The most rows the open-titles list shows at once; the name narrows it.
inline constexpr int kLinhasTitulos = 1000;

// Open receivables entered by hand (never a sale's, an advance's or an
// allowance's title) by client name (codrec, codcli, cliente, dtvencimento,
// vlliq, numped, dtfaturamento); nome filters by the start of the name.
QList<QVariantMap> listaTitulosAbertos(const QString& nome = {}, int limite = kLinhasTitulos);
// Empty as well for a title not entered by hand.
std::optional<TituloAvulso> lerTituloAvulso(qlonglong codrec);
// The changes of a title's amount in the order made (vlanterior, vlnovo,
// codusur, nomeusur, momento).
QList<QVariantMap> alteracoesValor(qlonglong codrec);

// Inserts (lido empty: parcela 1, billed today, by the user, to the user's
// cash desk, settled into no plan yet) or corrects the open title as read.
// Refuses an unknown client, no payment form, a value not above zero and no
// due date. Returns codrec, or 0 when the title was received or changed at
// another desk since it was read (nothing written).
qlonglong gravaTituloAvulso(const TituloAvulso& novo, const std::optional<TituloAvulso>& lido,
                            const sales::Operador& operador, const QString& caixaLogado);

// The payment form's kind ("DS", "CC", ...); empty when unknown.
QString tipoMoeda(int codmoeda);
// The client's row (cliente, endereco, bairro, cidade, uf, cep, cpf, cnpj); empty when unknown.
QVariantMap dadosCliente(qlonglong codcli);

} // namespace finance

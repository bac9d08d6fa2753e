#pragma once
#include "ordemservico.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Technical reports (laudos): a report with its items is written whole, in one
// transaction, when the clerk saves it; until then the items live in the window.
namespace os {

struct ItemLaudo {
    qlonglong coditem = 0; // 0: not stored yet
    QString descricao;
    QString total;         // machine decimal ("100.00")
    bool maodeobra = false;
};

struct Laudo {
    int codrecibo = 0; // 0: new report
    QDate dtrecibo;
    qlonglong codcliente = 0;
    qlonglong codos = 0;
    QString equipamento, marca, modelo, numserie, parecertec;
    QList<ItemLaudo> itens;
};

inline const QString kCaptionLaudo = QStringLiteral("Lançamento de Laudo");

// Reports whose client and OS still exist: codrecibo, dtrecibo, codos, codcliente, cliente, valor.
QList<QVariantMap> listaLaudos();
std::optional<Laudo> lerLaudo(int codrecibo);

// An item as typed ("Valor" in pt-BR, "1.234,56"); Recusa when the description
// or the value is missing or the value is no amount.
ItemLaudo itemLaudo(const QString& descricao, const QString& valorDigitado, bool maodeobra);
// Sum of the items, machine decimal.
QString totalItensLaudo(const QList<ItemLaudo>& itens);

// Writes the report, its items and its total in one transaction; Recusa (nothing
// written) for a missing or unknown client or OS, no items, a text too long, or
// a report deleted meanwhile. Returns codrecibo.
// An edit is guarded by the report as the window read it (`lido`): when another
// desk changed the report or its items since, nothing is written; otherwise the
// items read and taken out in the window are deleted, and only those.
int gravaLaudo(const Laudo& laudo, const std::optional<Laudo>& lido = std::nullopt);
// Deletes the report and its items together.
void excluiLaudo(int codrecibo);

// cliente, tel1, cidade of a client; empty when there is no such client.
QVariantMap clienteLaudo(qlonglong codcli);
// An OS a report can belong to: one that is open (status 'A').
bool osAbertaParaLaudo(qlonglong numped);
// Why a report cannot be opened for that OS, naming its state and what to do;
// empty when it can.
QString recusaOSParaLaudo(qlonglong numped);
// Clients whose name begins with the text (codcli, cliente), by name, bounded.
QList<QVariantMap> procuraClienteAvulso(const QString& texto);

} // namespace os

namespace os {
// What the printed report reads: the report with its client's name, and its
// components ('N') or its labour ('S').
QVariantMap cabecalhoRelLaudo(int codrecibo);
QList<QVariantMap> itensRelLaudo(int codrecibo, bool maodeobra);
} // namespace os

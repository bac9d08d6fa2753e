#pragma once
#include "people/recusa.h"
#include "sales/operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Employee advances (vale): granting books the cash that left as a paid
// payable on the advances account; settling books the cash that came back as
// a received title on the same account.
namespace finance {

struct Vale {
    qlonglong codvale = 0;  // 0: not stored yet
    int codfunc = 0;
    QDate dtvale, dtvenc;
    qint64 valor = 0;       // cents
    QString historico;
    // as stored
    QDate dtpagamento;
    QString quitado;

    bool quitado_() const { return dtpagamento.isValid() || quitado == QLatin1String("S"); }
};

// The text both financial records of an advance carry.
QString historicoVale(const QString& nomeFuncionario);

// Open advances earliest due first (codvale, codfunc, nome, dtvale, dtvenc,
// valor); nome filters by the start of the employee's name.
QList<QVariantMap> listaValesAbertos(const QString& nome = {});
// Unsettled advances latest due first (codvale, codfunc, dtvale, nome, dtvenc,
// valor, historico).
QList<QVariantMap> listaValesParaBaixa();
std::optional<Vale> lerVale(qlonglong codvale);
QString nomeFuncionario(int codfunc);  // empty when unknown

// Grants (lido empty) or corrects an open advance, in one transaction with its
// payable: a new advance creates one paid payable, a correction updates the
// payable it has and creates none. Refuses missing fields, a value not above
// zero and an unknown employee. Returns codvale, or 0 when another desk
// settled or changed the advance since it was read (nothing written).
qlonglong gravaVale(const Vale& novo, const std::optional<Vale>& lido, const sales::Operador& operador,
                    const QString& caixaLogado);

enum class BaixaVale { Quitado, JaQuitado };
// Settles the advance and books the received title, once: a second desk
// settling the same advance gets JaQuitado and nothing is booked.
BaixaVale quitaVale(qlonglong codvale, const sales::Operador& operador, const QString& caixaLogado);

} // namespace finance

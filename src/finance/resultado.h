#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The company result of a period: what was received and what was paid, by
// management account, on the dates the money moved.
namespace finance {

struct ContaResultado {
    int codconta = 0;
    QString descricao;
    qint64 valor = 0;       // cents
    qint64 percentual = 0;  // share of the total in hundredths of a percent (7000 = 70,00 %)
};

struct Resultado {
    QList<ContaResultado> receitas;  // by account description
    QList<ContaResultado> despesas;
    qint64 totalReceitas = 0;
    qint64 totalDespesas = 0;
    qint64 resultado() const { return totalReceitas - totalDespesas; }
    // paid as a share of received, in hundredths of a percent; 0 when nothing was received
    qint64 custoOperacional() const;
};

// Receipts count on their settlement date at their gross amount (a card
// instalment settled net is counted before its fee, which counts among the
// payments); payments on the day of each payment, reversal or correction at
// the amount that moved. Only titles
// booked to an existing management account count. Both ends included.
Resultado resultadoEmpresa(const QDate& d1, const QDate& d2);

// part / total in hundredths of a percent, rounded half away from zero; 0 for a zero total.
qint64 percentualDe(qint64 parte, qint64 total);

} // namespace finance

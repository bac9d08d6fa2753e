#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Production figures of the service orders opened in a period (both days
// included), overall and for one technician. Averages are null when no order
// counts; amounts and averages come as exact decimal text.
namespace os {

struct ContagemStatus {
    QString status; // "APROVADAS", ...; empty for a code without a label
    int quantidade = 0;
};

struct Atrasos {
    int quantidade = 0;
    QVariant media, maximo, minimo; // days from the forecast to the billing
};

struct EstatisticaGeral {
    int quantidade = 0;
    QVariant porDia;            // orders over the days between the first and the last opening, at least one
    QVariant mediaDiasEntrega;  // opening to billing
    QVariant mediaValor;
    QList<ContagemStatus> porStatus;
    QVariant maxPeca, mediaPeca, minPeca; // opening to the part's real arrival
    Atrasos atrasos;
};

struct EstatisticaTecnico {
    QVariant mediaDias;
    int quantidade = 0; // billed orders
    QVariant mediaValor;
    QVariant valorTotal;
    QList<ContagemStatus> porStatus;
    Atrasos atrasos;
};

EstatisticaGeral estatisticaGeral(const QDate& de, const QDate& ate);
EstatisticaTecnico estatisticaTecnico(int codfunc, const QDate& de, const QDate& ate);
// Employees who receive commission: codfunc, nome; by name.
QList<QVariantMap> tecnicosComissionados();
// The first day shown when the window opens: the 1st of the month, the 2nd when the 1st is a Sunday.
QDate inicioPadraoEstatistica(const QDate& hoje);

} // namespace os

#include "fluxocaixa.h"

#include "db/sql.h"
#include "sales/dinheiro.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace finance {

FluxoCaixa fluxoDeCaixa(const QDate& d1, const QDate& d2)
{
    FluxoCaixa f;
    if (!d1.isValid() || !d2.isValid())
        return f;
    // The period goes in as 'yyyy-mm-dd' text: bound as a DATE the server no
    // longer narrows the view to it and reads every title ever settled.
    f.movimentos = db::rows(QStringLiteral("SELECT dtmovimento, lancamento, moeda, historico, valor, tipo FROM fluxocaixa "
                                           "WHERE dtmovimento BETWEEN ? AND ? ORDER BY dtmovimento, tipo, lancamento"),
                            {d1.toString(Qt::ISODate), d2.toString(Qt::ISODate)});
    if (f.movimentos.isEmpty())
        return f;
    // The totals come from the rows just read rather than from the view again:
    // the view is worked out anew for every statement, and so they always
    // agree with the list shown.
    QHash<QString, qint64> porMoeda;
    qint64 soma = 0;
    for (const QVariantMap& m : std::as_const(f.movimentos)) {
        const qint64 v = sales::centavos(m.value(QStringLiteral("valor")));
        porMoeda[m.value(QStringLiteral("moeda")).toString()] += v;
        soma += v;
    }
    f.resultado = soma;
    QStringList moedas = porMoeda.keys();
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(moedas.begin(), moedas.end(), ordem);
    for (const QString& moeda : std::as_const(moedas))
        f.porMoeda.append({{QStringLiteral("moeda"), moeda}, {QStringLiteral("valor"), sales::textoDecimal(porMoeda.value(moeda))}});
    return f;
}

} // namespace finance

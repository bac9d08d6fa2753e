#include "fluxocaixa.h"

#include "db/sql.h"
#include "sales/dinheiro.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace finance {

QVariantMap Movimento::linha() const
{
    return {{QStringLiteral("dtmovimento"), dtmovimento}, {QStringLiteral("lancamento"), lancamento},
            {QStringLiteral("moeda"), moeda},             {QStringLiteral("historico"), historico},
            {QStringLiteral("valor"), sales::textoDecimal(valor)}, {QStringLiteral("tipo"), tipo}};
}

FluxoCaixa fluxoDeCaixa(const QDate& d1, const QDate& d2)
{
    FluxoCaixa f;
    if (!d1.isValid() || !d2.isValid())
        return f;
    // The period goes in as 'yyyy-mm-dd' text: bound as a DATE the server no
    // longer narrows the view to it and reads every title ever settled. A year
    // is tens of thousands of lines: they are read straight into their rows.
    QSqlQuery q = db::exec(QStringLiteral("SELECT dtmovimento, lancamento, moeda, historico, valor, tipo FROM fluxocaixa "
                                          "WHERE dtmovimento BETWEEN ? AND ? ORDER BY dtmovimento, tipo, lancamento"),
                           {d1.toString(Qt::ISODate), d2.toString(Qt::ISODate)});
    if (q.size() > 0)
        f.movimentos.reserve(q.size());
    while (q.next()) {
        Movimento m;
        m.dtmovimento = q.value(0).toDate();
        m.lancamento = q.value(1).toLongLong();
        m.moeda = q.value(2).toString();
        m.historico = q.value(3).toString();
        m.valor = sales::centavos(q.value(4));
        m.tipo = q.value(5).toString();
        f.movimentos.append(std::move(m));
    }
    if (f.movimentos.isEmpty())
        return f;
    // The totals come from the rows just read rather than from the view again:
    // the view is worked out anew for every statement, and so they always
    // agree with the list shown.
    QHash<QString, qint64> porMoeda;
    qint64 soma = 0;
    for (const Movimento& m : std::as_const(f.movimentos)) {
        porMoeda[m.moeda] += m.valor;
        soma += m.valor;
    }
    f.resultado = soma;
    QStringList moedas = porMoeda.keys();
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(moedas.begin(), moedas.end(), ordem);
    for (const QString& moeda : std::as_const(moedas))
        f.porMoeda.append({moeda, porMoeda.value(moeda)});
    return f;
}

} // namespace finance

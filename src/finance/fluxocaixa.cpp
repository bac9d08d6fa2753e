#include "fluxocaixa.h"

#include "db/sql.h"
#include "sales/dinheiro.h"

namespace finance {

FluxoCaixa fluxoDeCaixa(const QDate& d1, const QDate& d2)
{
    FluxoCaixa f;
    f.movimentos = db::rows(QStringLiteral("SELECT dtmovimento, lancamento, moeda, historico, valor, tipo FROM fluxocaixa "
                                           "WHERE dtmovimento BETWEEN ? AND ? ORDER BY dtmovimento, tipo, lancamento"),
                            {d1, d2});
    f.porMoeda = db::rows(QStringLiteral("SELECT moeda, SUM(valor) AS valor FROM fluxocaixa "
                                         "WHERE dtmovimento BETWEEN ? AND ? GROUP BY moeda ORDER BY moeda"),
                          {d1, d2});
    if (!f.movimentos.isEmpty()) {
        qint64 soma = 0;
        for (const QVariantMap& m : std::as_const(f.movimentos))
            soma += sales::centavos(m.value(QStringLiteral("valor")));
        f.resultado = soma;
    }
    return f;
}

} // namespace finance

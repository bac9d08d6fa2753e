#include "alertas.h"

#include "db/sql.h"
#include "titulos.h"


namespace shell {

AlertasOS contarAlertasOS()
{
    // One pass over the open service orders instead of seven counts.
    const QString recebido = recebidoNoParcelamento();
    const QVariantMap r = db::row(
        QStringLiteral("SELECT (select SUM(vlliq) from contasreceber where dtvencimento<CURRENT_DATE AND dtquitacao IS NULL "
                       "AND NOT ")
        + recebido
        + QStringLiteral(") AS a, (select SUM(vlliq) from contasreceber where dtvencimento=CURRENT_DATE "
                         "AND dtquitacao IS NULL AND NOT ")
        + recebido
        + QStringLiteral(") AS b,"
                         // a payable paid in part owes only its balance
                         " (SELECT sum(valor - COALESCE((SELECT SUM(m.valor) FROM movpagar m WHERE m.coddebito=p.coddebito), 0))"
                         "  FROM contaspagar p where dtvencimento<CURRENT_DATE AND dtpagamento IS NULL) AS c,"
                         " (SELECT sum(valor - COALESCE((SELECT SUM(m.valor) FROM movpagar m WHERE m.coddebito=p.coddebito), 0))"
                         "  FROM contaspagar p where dtvencimento=CURRENT_DATE AND dtpagamento IS NULL) AS d"));
    return {r.value(QStringLiteral("a")).toString(), r.value(QStringLiteral("b")).toString(),
            r.value(QStringLiteral("c")).toString(), r.value(QStringLiteral("d")).toString()};
}

// The sums come from DECIMAL(15,2) columns as text: grouped digit by digit, never through a double.
QString formataReais(const QString& decimal)
{
    QString t = decimal.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    QString inteira = t.section(u'.', 0, 0);
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    const QString centavos = (t.section(u'.', 1, 1) + QStringLiteral("00")).left(2);
    for (int i = int(inteira.size()) - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    return QStringLiteral("R$ ") + (negativo ? QStringLiteral("-") : QString()) + inteira + u',' + centavos;
}

QStringList linhasQuadroFinanceiro(const QuadroFinanceiro& q)
{
    return {QStringLiteral("Existem títulos de clientes vencidos no valor de ") + formataReais(q.debVencidos),
            QStringLiteral("Existem títulos de clientes vencendo hoje no valor de ") + formataReais(q.debVencendo),
            QStringLiteral("Existem títulos de fornecedores vencidos no valor de ") + formataReais(q.fornecVencidos),
            QStringLiteral("Existem títulos de fornecedores vencendo hoje no valor de ")
                + formataReais(q.fornecVencendo),
            QString(105, QLatin1Char('-'))};
}

} // namespace shell

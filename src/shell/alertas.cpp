#include "alertas.h"

#include "db/sql.h"

#include <QLocale>

namespace shell {

AlertasOS contarAlertasOS()
{
    // One pass over the open service orders instead of seven counts.
    const QVariantMap r = db::row(QStringLiteral(
        "SELECT "
        " COALESCE(SUM(osgarantia='S' AND dtprevisao BETWEEN CURRENT_DATE + INTERVAL 1 DAY AND CURRENT_DATE + INTERVAL 2 DAY),0) AS a1,"
        " COALESCE(SUM(osgarantia='S' AND dtprevisao = CURRENT_DATE),0) AS a2,"
        " COALESCE(SUM(osgarantia='S' AND dtprevisao < CURRENT_DATE),0) AS a3,"
        " COALESCE(SUM(osgarantia='N' AND dtprevisao < CURRENT_DATE),0) AS a4,"
        " COALESCE(SUM(osgarantia='N' AND dtprevisao = CURRENT_DATE),0) AS a5,"
        " COALESCE(SUM(osgarantia='N' AND dtprevisao BETWEEN CURRENT_DATE + INTERVAL 1 DAY AND CURRENT_DATE + INTERVAL 2 DAY),0) AS a6,"
        " COALESCE(SUM(status='O'),0) AS a7 "
        "FROM pedido WHERE tipoos='S' AND status<>'F'"));
    AlertasOS a;
    a.vencendoGarantiaDoisDias = r.value(QStringLiteral("a1")).toInt();
    a.vencendoGarantia = r.value(QStringLiteral("a2")).toInt();
    a.vencidasGarantia = r.value(QStringLiteral("a3")).toInt();
    a.vencidas = r.value(QStringLiteral("a4")).toInt();
    a.vencendo = r.value(QStringLiteral("a5")).toInt();
    a.vencendoDoisDias = r.value(QStringLiteral("a6")).toInt();
    a.esperaCliente = r.value(QStringLiteral("a7")).toInt();
    return a;
}

QStringList linhasAlertasOS(const AlertasOS& a)
{
    const std::pair<int, const char*> linhas[] = {
        {a.vencendoGarantiaDoisDias, " Ordens de Serviços em Garantia para serem entregues nos próximos 2 dias"},
        {a.vencendoGarantia, " Ordens de Serviços em Garantia para serem entregues hoje"},
        {a.vencidasGarantia, " Ordens de Serviços em Garantia que já deveriam terem sido entregues"},
        {a.vencidas, " Ordens de Serviços Particulares que já deveriam terem sidas entregues"},
        {a.vencendo, " Ordens de Serviços Particulares para serem entregues hoje"},
        {a.vencendoDoisDias, " Ordens de Serviços Particulares para serem entregues nos próximos 2 dias"},
        {a.esperaCliente, " Ordens de Serviços esperando aprovação de orçamento"},
    };
    QStringList out;
    for (const auto& [n, texto] : linhas)
        if (n > 0)
            out << QStringLiteral("Existem ") + QString::number(n) + QString::fromUtf8(texto);
    return out;
}

QuadroFinanceiro lerQuadroFinanceiro()
{
    const QVariantMap r = db::row(QStringLiteral(
        "SELECT "
        " (select SUM(vlliq) from contasreceber where dtvencimento<CURRENT_DATE AND dtquitacao IS NULL) AS a,"
        " (select SUM(vlliq) from contasreceber where dtvencimento=CURRENT_DATE AND dtquitacao IS NULL) AS b,"
        " (SELECT sum(valor) FROM contaspagar where dtvencimento<CURRENT_DATE AND dtpagamento IS NULL) AS c,"
        " (SELECT sum(valor) FROM contaspagar where dtvencimento=CURRENT_DATE AND dtpagamento IS NULL) AS d"));
    return {r.value(QStringLiteral("a")).toString(), r.value(QStringLiteral("b")).toString(),
            r.value(QStringLiteral("c")).toString(), r.value(QStringLiteral("d")).toString()};
}

QString formataReais(const QString& decimal)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const double v = decimal.isEmpty() ? 0.0 : decimal.toDouble();
    return QStringLiteral("R$ ") + br.toString(v, 'f', 2);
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

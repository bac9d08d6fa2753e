/*
 * Builds the texts of the main window's alert list in two steps: read, then format.
 * contarAlertasOS and lerQuadroFinanceiro each run one query and fill a plain struct.
 * linhasAlertasOS and linhasQuadroFinanceiro turn those structs into Portuguese lines and touch no
 * database, so a caller can count once and format many times. Money stays decimal text from the
 * database to formataReais, which formats it without converting it to a number.
 */
#include "alertas.h"

#include "db/sql.h"
#include "titulos.h"


namespace shell {

// Counts only service orders (tipoos='S') whose status is not 'F'. Each SUM adds up a true/false
// condition, so it counts the rows where the condition holds, and COALESCE turns the NULL of an
// empty table into 0. The two-day buckets are BETWEEN tomorrow and the day after, both days
// included, so they never overlap the today bucket. A row with a NULL dtprevisao falls into no
// date bucket. a7 ignores dtprevisao and osgarantia, so a waiting order is also counted in its
// date bucket.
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
    // The aliases a1..a7 are the only link between the SQL columns and these fields, so renaming
    // or reordering a column means changing both sides. A key missing from the map gives an
    // invalid QVariant, whose toInt() is 0.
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

// Emits one line per count above zero. A count of exactly 1 uses the singular text, and larger
// counts use the plural text with %1 replaced. Zero and negative counts produce nothing, so an
// all-zero AlertasOS gives an empty list. The output order is fixed by the array: warranty orders
// first (two days, today, overdue), then private orders in the reverse sense (overdue, today, two
// days), then estimates awaiting approval. For example, vencidas = 3 yields "Existem 3 Ordens de
// Serviço Particulares que já deveriam ter sido entregues".
QStringList linhasAlertasOS(const AlertasOS& a)
{
    struct Linha {
        int n;
        const char* uma;
        const char* varias;
    };
    // The texts are UTF-8 narrow literals with accents, which is why each one goes through
    // QString::fromUtf8 below.
    const Linha linhas[] = {
        {a.vencendoGarantiaDoisDias, "Existe 1 Ordem de Serviço em Garantia para ser entregue nos próximos 2 dias",
         "Existem %1 Ordens de Serviço em Garantia para serem entregues nos próximos 2 dias"},
        {a.vencendoGarantia, "Existe 1 Ordem de Serviço em Garantia para ser entregue hoje",
         "Existem %1 Ordens de Serviço em Garantia para serem entregues hoje"},
        {a.vencidasGarantia, "Existe 1 Ordem de Serviço em Garantia que já deveria ter sido entregue",
         "Existem %1 Ordens de Serviço em Garantia que já deveriam ter sido entregues"},
        {a.vencidas, "Existe 1 Ordem de Serviço Particular que já deveria ter sido entregue",
         "Existem %1 Ordens de Serviço Particulares que já deveriam ter sido entregues"},
        {a.vencendo, "Existe 1 Ordem de Serviço Particular para ser entregue hoje",
         "Existem %1 Ordens de Serviço Particulares para serem entregues hoje"},
        {a.vencendoDoisDias, "Existe 1 Ordem de Serviço Particular para ser entregue nos próximos 2 dias",
         "Existem %1 Ordens de Serviço Particulares para serem entregues nos próximos 2 dias"},
        {a.esperaCliente, "Existe 1 Ordem de Serviço esperando aprovação de orçamento",
         "Existem %1 Ordens de Serviço esperando aprovação de orçamento"},
    };
    QStringList out;
    for (const Linha& l : linhas)
        if (l.n == 1)
            out << QString::fromUtf8(l.uma);
        else if (l.n > 1)
            out << QString::fromUtf8(l.varias).arg(l.n);
    return out;
}

QuadroFinanceiro lerQuadroFinanceiro()
{
    // The fragment from recebidoNoParcelamento() is spliced after AND NOT in both receivable
    // subqueries, so it must be a complete boolean SQL condition. Receivables matching it are left
    // out of both sums.
    const QString recebido = recebidoNoParcelamento();
    // Four scalar subqueries in one row give receivables overdue and due today, and payables
    // overdue and due today, all still unpaid. A SUM over no rows is NULL, which becomes an empty
    // string. formataReais shows an empty string as R$ 0,00.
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
    // Trace for "1234567.8": no sign, inteira is "1234567", centavos is ("8"+"00").left(2) = "80".
    // The loop inserts at 4, then at 1, giving "R$ 1.234.567,80". Extra decimals are cut, not
    // rounded: ".239" gives "23".
    QString t = decimal.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    QString inteira = t.section(u'.', 0, 0);
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    const QString centavos = (t.section(u'.', 1, 1) + QStringLiteral("00")).left(2);
    // Inserts run from the right end to the left, so each dot goes in to the left of the positions
    // already handled and never shifts them. The loop stops before index 0, so no leading dot
    // appears.
    for (int i = int(inteira.size()) - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    return QStringLiteral("R$ ") + (negativo ? QStringLiteral("-") : QString()) + inteira + u',' + centavos;
}

// Always returns five lines: client titles overdue and due today, then supplier titles overdue and
// due today, then a separator of 105 dashes. Zero or empty totals still produce their lines.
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

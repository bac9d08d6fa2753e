/*
 * Tests the benchmark shop generator against a scratch database. One run with small sizes is
 * checked through SQL for row counts, links between tables, order and line totals, receivable
 * titles, service-order fields, the span of order dates and valid CPF/CNPJ documents. A second
 * test compares table checksums: the same seed must give the same data whether loadData is true or
 * false, and another seed must not. The check-digit helpers recompute the modulo-11 digits on
 * their own.
 */
#include "generator.h"

#include "db/sql.h"
#include "support/testdb.h"

#include <QtTest>

namespace {

// Check digits computed here on their own, not with the generator's code.
bool checkDigitsOk(const QString& text, const QList<int>& w1, const QList<int>& w2)
{
    // Keeps only the digits, so the dots, slash and hyphen of the mask are not counted.
    QList<int> d;
    for (QChar c : text)
        if (c.isDigit())
            d << c.digitValue();
    // Requires exactly one digit beyond the second weight list: 11 digits for a CPF (10 weights)
    // and 14 for a CNPJ (13 weights).
    if (d.size() != w2.size() + 1)
        return false;
    auto digit = [&](const QList<int>& w) {
        int sum = 0;
        for (int i = 0; i < w.size(); ++i)
            sum += d[i] * w[i];
        // Modulo-11 rule: a remainder of 0 or 1 gives digit 0, otherwise the digit is 11 minus the
        // remainder; for example, a remainder of 8 gives 3.
        return sum % 11 < 2 ? 0 : 11 - sum % 11;
    };
    // The first check digit follows the w1.size() weighted digits. The second follows w2.size()
    // digits, and that sum already includes the first check digit.
    return digit(w1) == d[w1.size()] && digit(w2) == d[w2.size()];
}

bool cpfOk(const QString& s)
{
    // The anchored pattern requires the punctuated form, so a bare run of digits fails even when
    // its check digits are right.
    static const QRegularExpression mask(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    return mask.match(s).hasMatch() && checkDigitsOk(s, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool cnpjOk(const QString& s)
{
    static const QRegularExpression mask(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"));
    return mask.match(s).hasMatch()
        && checkDigitsOk(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

// Reads one value on the default connection and converts it to int.
int count(const char* sql) { return db::scalar(QString::fromLatin1(sql)).toInt(); }

bench::GenerateOptions tinyShop(bool loadData, std::uint64_t seed = 7)
{
    bench::GenerateOptions o;
    // The counts asserted below match the first five entries: 300 clients, 60 products, 6 staff,
    // 900 orders and 120 payables.
    o.sizes = {300, 60, 6, 900, 120, 3};
    o.seed = seed;
    // A fixed end date makes the date checks repeatable: the newest order must fall exactly on it.
    o.endDate = QDate(2024, 6, 30);
    o.loadData = loadData;
    return o;
}

QString shopChecksum()
{
    QStringList parts;
    // CHECKSUM TABLE hashes the contents of each table the generator fills, so two equal joined
    // strings mean equal rows in all seven tables.
    for (const char* t : {"cadcliente", "cadprod", "cadfunc", "pedido", "pedidoitens", "contasreceber", "contaspagar"})
        parts << db::row(QStringLiteral("CHECKSUM TABLE `%1`").arg(QLatin1String(t))).value(QStringLiteral("Checksum")).toString();
    return parts.join(QLatin1Char(','));
}

} // namespace

class TestBenchGen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("bench")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void tinyShopKeepsItsInvariants()
    {
        const bench::GenerateOptions o = tinyShop(true);
        const bench::GenerateReport r = bench::generateShop(o);
        // The generator's own report must agree on the order count before the tables themselves
        // are queried.
        QCOMPARE(r.rows.value(QStringLiteral("pedido")), qint64(900));

        QCOMPARE(count("SELECT COUNT(*) FROM cadcliente"), 300);
        QCOMPARE(count("SELECT COUNT(*) FROM cadprod"), 60);
        QCOMPARE(count("SELECT COUNT(*) FROM cadfunc"), 6);
        QCOMPARE(count("SELECT COUNT(*) FROM pedido"), 900);
        QCOMPARE(count("SELECT COUNT(*) FROM contaspagar"), 120);
        // One to six lines per order, each pointing at an existing order, client and product.
        QCOMPARE(count("SELECT COUNT(*) FROM pedido p WHERE (SELECT COUNT(*) FROM pedidoitens i WHERE i.numped = p.numped) "
                       "NOT BETWEEN 1 AND 6"),
                 0);
        // Counts any line whose order is missing or whose client differs from the order's client.
        QCOMPARE(count("SELECT COUNT(*) FROM pedidoitens i LEFT JOIN pedido p ON p.numped = i.numped "
                       "WHERE p.numped IS NULL OR p.codcli <> i.codcli"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM pedidoitens i LEFT JOIN cadprod c ON c.codprod = i.codprod WHERE c.codprod IS NULL"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE c.codcli IS NULL"), 0);

        // Totals equal the sum of the lines; net = gross - discount.
        QCOMPARE(count("SELECT COUNT(*) FROM pedido p JOIN (SELECT numped, SUM(vlliq) l, SUM(vlcusto) c, SUM(vlcomissao) m "
                       "FROM pedidoitens GROUP BY numped) s ON s.numped = p.numped "
                       "WHERE p.vltotal <> s.l OR p.vlcusto <> s.c OR p.vlcomissao <> s.m "
                       "OR p.vlliquido <> p.vltotal - p.vldesconto"),
                 0);
        // Line values are truncated, not rounded, to two decimals. For example, 3 units at 3.333
        // give 9.999, which is stored as 9.99.
        QCOMPARE(count("SELECT COUNT(*) FROM pedidoitens WHERE vlliq <> TRUNCATE(punit * qt, 2) "
                       "OR vlbruto <> TRUNCATE(ptabela * qt, 2) OR vldesc <> vlbruto - vlliq"),
                 0);

        // A billed order's titles add up to its net total; unbilled orders have none.
        QCOMPARE(count("SELECT COUNT(*) FROM pedido p LEFT JOIN (SELECT numped, SUM(vlliq) v FROM contasreceber GROUP BY numped) r "
                       "ON r.numped = p.numped WHERE (p.dtfatura IS NULL AND r.numped IS NOT NULL) "
                       "OR (p.dtfatura IS NOT NULL AND p.vlliquido > 0 AND (r.v IS NULL OR r.v <> p.vlliquido))"),
                 0);
        // Some titles must be left unpaid; a shop with every title settled fails.
        QVERIFY(count("SELECT COUNT(*) FROM contasreceber WHERE dtquitacao IS NULL") > 0);

        // Service orders carry what the alerts and searches read; 'F' exactly when billed.
        QCOMPARE(count("SELECT COUNT(*) FROM pedido WHERE tipoos = 'S' AND (status IS NULL OR dtprevisao IS NULL "
                       "OR osgarantia NOT IN ('S','N') OR (status = 'F') <> (dtfatura IS NOT NULL))"),
                 0);
        // Each of the five statuses must occur among service orders, and the failure message names
        // the missing letter.
        for (const char* s : {"A", "O", "P", "R", "F"})
            QVERIFY2(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedido WHERE tipoos='S' AND status=?"), {QLatin1String(s)})
                             .toInt() > 0,
                     s);
        QVERIFY(count("SELECT COUNT(*) FROM pedido WHERE tipoos <> 'S'") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM pedido WHERE tipoos = 'S' AND osgarantia = 'S'") > 0);
        // History spread over the years asked for, ending on the given day.
        QCOMPARE(db::scalar(QStringLiteral("SELECT MAX(dtpedido) FROM pedido")).toDate(), o.endDate);
        // The oldest order may be no later than two days after the point three years before the
        // end date.
        QVERIFY(db::scalar(QStringLiteral("SELECT MIN(dtpedido) FROM pedido")).toDate() <= o.endDate.addYears(-3).addDays(2));

        // Valid documents: CPF for persons, CNPJ for companies.
        int persons = 0, companies = 0;
        for (const QVariantMap& c : db::rows(QStringLiteral("SELECT codcli, tipofj, cpf, cnpj, cliente FROM cadcliente"))) {
            const QString id = c.value(QStringLiteral("codcli")).toString();
            QVERIFY2(!c.value(QStringLiteral("cliente")).toString().trimmed().isEmpty(), qPrintable(id));
            // Any tipofj other than 'F' must be exactly 'J' and carry a valid CNPJ.
            if (c.value(QStringLiteral("tipofj")).toString() == QLatin1String("F")) {
                ++persons;
                QVERIFY2(cpfOk(c.value(QStringLiteral("cpf")).toString()), qPrintable(id));
            } else {
                ++companies;
                QCOMPARE(c.value(QStringLiteral("tipofj")).toString(), QStringLiteral("J"));
                QVERIFY2(cnpjOk(c.value(QStringLiteral("cnpj")).toString()), qPrintable(id));
            }
        }
        QVERIFY(persons > 0 && companies > 0);
        for (const QVariantMap& f : db::rows(QStringLiteral("SELECT cpf FROM cadfunc")))
            QVERIFY(cpfOk(f.value(QStringLiteral("cpf")).toString()));
        // Changing the last digit of the valid CPF below must fail, which shows the checker
        // doesn't accept everything.
        QVERIFY(!cpfOk(QStringLiteral("111.444.777-36")));
        // First digit: 1·10+1·9+1·8+4·7+4·6+4·5+7·4+7·3+7·2 = 162, 162 mod 11 = 8, 11−8 = 3.
        // Second digit: the weighted sum including that 3 is 204, 204 mod 11 = 6, 11−6 = 5.
        QVERIFY(cpfOk(QStringLiteral("111.444.777-35")));
        QVERIFY(cnpjOk(QStringLiteral("11.222.333/0001-81")));

        // The generator also creates the benchmark login with the expected password.
        QCOMPARE(db::scalar(QStringLiteral("SELECT senha FROM cadusuario WHERE login = ?"), {bench::kBenchLogin}).toString(),
                 bench::kBenchPassword);
    }

    void sameSeedSameShopWhicheverWayItIsLoaded()
    {
        bench::generateShop(tinyShop(true));
        const QString loaded = shopChecksum();
        // Seed 7 loaded the other way must give identical checksums for all seven tables.
        bench::generateShop(tinyShop(false));
        QCOMPARE(shopChecksum(), loaded);
        bench::generateShop(tinyShop(true, 8));
        // A different seed must change the checksums, which shows they are not constant.
        QVERIFY(shopChecksum() != loaded);
    }
};

QTEST_GUILESS_MAIN(TestBenchGen)
#include "test_benchgen.moc"

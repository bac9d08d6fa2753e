/*
 * Tests the formatting helpers used by reports. Decimal parses text into an integer count of units
 * at a decimal scale, and formatMask renders a Decimal through a numeric mask in the Brazilian
 * form. Further helpers write dates and amounts in Portuguese words. Data-driven slots pair each
 * input with its expected output, so every row is one case of the rule it names. No widgets are
 * involved, so the GUI-less test main is used.
 */
#include "reports/formatacao.h"

#include <QTest>

#include <limits>

using namespace reports;

class TestFormatacao : public QObject {
    Q_OBJECT
private slots:
    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // In the mask, ',' marks grouping and '.' the decimal point. The output swaps them,
        // grouping with '.' and separating decimals with ','.
        QTest::newRow("grouped") << "##,##0.00" << "1234.56" << "1.234,56";
        QTest::newRow("millions") << "##,##0.00" << "1234567.5" << "1.234.567,50";
        QTest::newRow("zero") << "##,##0.00" << "0" << "0,00";
        QTest::newRow("below one") << "##,##0.00" << "0.05" << "0,05";
        // Half-up: the third decimal is 5, so 2.345 becomes 2,35.
        QTest::newRow("rounds half up") << "##,##0.00" << "2.345" << "2,35";
        // The third decimal is 0, so the extra digits are dropped and 10.0049 becomes 10,00.
        QTest::newRow("four decimals in") << "##,##0.00" << "10.0049" << "10,00";
        QTest::newRow("negative") << "##,##0.00" << "-1500" << "-1.500,00";
        QTest::newRow("currency") << "R$ #,##0.00" << "1234.56" << "R$ 1.234,56";
        // Each zero in the mask is a forced digit, so 42 is padded to eight places.
        QTest::newRow("code") << "00000000" << "42" << "00000042";
        QTest::newRow("no grouping") << "0.00" << "1234.5" << "1234,50";
        // Decimal keeps 0.285 as exactly 285 thousandths, so half-up rounding reaches 0,29 with no
        // binary floating-point error.
        QTest::newRow("a float would lose it") << "##,##0.00" << "0.285" << "0,29";
    }
    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // fromText returns an optional, and value() throws when it is empty, so every mask row
        // must use text that fromText accepts.
        QCOMPARE(formatMask(mask, Decimal::fromText(value).value()), expected);
    }

    void readsAmounts()
    {
        // fromBrazilian reads '.' as grouping and ',' as decimals; cents() gives the amount in
        // hundredths.
        QCOMPARE(Decimal::fromBrazilian("1.234,56")->cents(), 123456);
        QCOMPARE(Decimal::fromBrazilian("-0,5")->cents(), -50);
        QCOMPARE(Decimal::fromBrazilian("12")->cents(), 1200);
        QVERIFY(!Decimal::fromBrazilian("1.234"));  // ambiguous
        // With two digits after it, a lone point is read as a decimal point, so 12.50 is 1250
        // cents.
        QCOMPARE(Decimal::fromBrazilian("12.50")->cents(), 1250);
        QVERIFY(!Decimal::fromBrazilian("1,2,3"));
        QVERIFY(!Decimal::fromText("abc"));
        // fromVariant reads strings in the point-decimal form, doubles as their value in cents and
        // integers as whole units. A null variant gives zero.
        QCOMPARE(Decimal::fromVariant(QVariant(QStringLiteral("150.0000"))).cents(), 15000);
        QCOMPARE(Decimal::fromVariant(QVariant(0.29)).cents(), 29);
        QCOMPARE(Decimal::fromVariant(QVariant(qlonglong(7))).cents(), 700);
        QCOMPARE(Decimal::fromVariant(QVariant()).cents(), 0);
    }

    // The forms a typed or stored amount may take, and those refused (nothing rounded or guessed).
    void machineForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qlonglong>("units");
        QTest::addColumn<int>("scale");
        // The value is units divided by 10 to the power scale. Trailing zeros are kept, so -3.50
        // is -350 at scale 2, not -35 at scale 1.
        QTest::newRow("plain") << "42" << true << 42LL << 0;
        QTest::newRow("blanks around") << " \t-3.50 " << true << -350LL << 2;
        QTest::newRow("plus sign") << "+0.5" << true << 5LL << 1;
        // A trailing point adds no decimals, so the scale stays 0.
        QTest::newRow("point last") << "5." << true << 5LL << 0;
        QTest::newRow("point first") << "-.25" << true << -25LL << 2;
        // The limit is a count of 18 digits, not a value range. A 19-digit value is refused even
        // when it would fit in qint64, as the leading-zeros row shows.
        QTest::newRow("18 digits") << "123456789012.345678" << true << 123456789012345678LL << 6;
        QTest::newRow("19 digits") << "1234567890123.456789" << false << 0LL << 0;
        QTest::newRow("leading zeros count") << "0000000000000000001" << false << 0LL << 0;
        QTest::newRow("empty") << "" << false << 0LL << 0;
        QTest::newRow("point alone") << "." << false << 0LL << 0;
        QTest::newRow("sign alone") << "-" << false << 0LL << 0;
        QTest::newRow("two points") << "1.2.3" << false << 0LL << 0;
        QTest::newRow("blank inside") << "1 000" << false << 0LL << 0;
        QTest::newRow("comma") << "1,5" << false << 0LL << 0;
        QTest::newRow("exponent") << "1e3" << false << 0LL << 0;
        // Only ASCII digits are accepted; a digit from another script is refused.
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0LL << 0;
    }

    void machineForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const std::optional<Decimal> d = Decimal::fromText(text);
        QCOMPARE(d.has_value(), accepted);
        if (accepted) {
            QFETCH(qlonglong, units);
            QFETCH(int, scale);
            QCOMPARE(d->units, units);
            QCOMPARE(d->scale, scale);
        }
    }

    void machineText()
    {
        // text() writes the value back with exactly scale decimals and a point.
        QCOMPARE(Decimal::fromText("-0.05")->text(), QStringLiteral("-0.05"));
        QCOMPARE(Decimal::fromText("1234.50")->text(), QStringLiteral("1234.50"));
        QCOMPARE((Decimal{42, 0}).text(), QStringLiteral("42"));
        // trimmed() drops trailing zeros from the fraction. trimmed(n) keeps at least n decimals:
        // it never drops a non-zero digit and pads 7 to 7.0.
        QCOMPARE(Decimal::fromText("10.0000")->trimmed().text(), QStringLiteral("10"));
        QCOMPARE(Decimal::fromText("10.0000")->trimmed(2).text(), QStringLiteral("10.00"));
        QCOMPARE(Decimal::fromText("3.3330")->trimmed(2).text(), QStringLiteral("3.333"));
        QCOMPARE(Decimal::fromText("7")->trimmed(1).text(), QStringLiteral("7.0"));
        QCOMPARE((Decimal{5, 3}).text(), QStringLiteral("0.005"));
        QCOMPARE((Decimal{-123456, 2}).text(), QStringLiteral("-1234.56"));
        QCOMPARE((Decimal{0, 2}).text(), QStringLiteral("0.00"));
        // The most negative qint64 cannot be negated within qint64, yet text() still prints all of
        // its digits.
        QCOMPARE((Decimal{std::numeric_limits<qint64>::min(), 2}).text(), QStringLiteral("-92233720368547758.08"));
    }

    void dates()
    {
        // Day and month are zero-padded; an invalid date gives an empty string.
        QCOMPARE(dataBR(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
        QCOMPARE(dataBR(QDate()), QString());
        // Weekday, day without padding, then month in lower-case words and the year.
        QCOMPARE(dataExtenso(QDate(2025, 5, 5)), QStringLiteral("segunda-feira, 5 de maio de 2025"));
        QCOMPARE(dataExtenso(QDate(2024, 3, 2)), QStringLiteral("sábado, 2 de março de 2024"));
    }

    void valorPorExtenso_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("expected");
        // Input is in cents. Singular and plural follow the amount: one gives real or centavo,
        // more gives reais or centavos.
        QTest::newRow("0,01") << qint64(1) << "um centavo";
        QTest::newRow("0,45") << qint64(45) << "quarenta e cinco centavos";
        QTest::newRow("1,00") << qint64(100) << "um real";
        QTest::newRow("2,10") << qint64(210) << "dois reais e dez centavos";
        QTest::newRow("100,00") << qint64(10000) << "cem reais";
        // A bare hundred is cem, but followed by more it becomes cento.
        QTest::newRow("101,00") << qint64(10100) << "cento e um reais";
        QTest::newRow("115,00") << qint64(11500) << "cento e quinze reais";
        QTest::newRow("1.000,00") << qint64(100000) << "um mil reais";
        // Joined with "e" when the rest is a round hundred or under one hundred, and with a comma
        // otherwise, as the 1.234,56 row shows.
        QTest::newRow("1.100,00") << qint64(110000) << "um mil e cem reais";
        QTest::newRow("1.234,56") << qint64(123456)
                                  << "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos";
        QTest::newRow("21.019,99") << qint64(2101999) << "vinte e um mil e dezenove reais e noventa e nove centavos";
        // "de reais" appears only when nothing follows the millions; with more after them the
        // phrase ends in plain reais.
        QTest::newRow("1.000.000,00") << qint64(100000000) << "um milhão de reais";
        QTest::newRow("2.500.000,00") << qint64(250000000) << "dois milhões e quinhentos mil reais";
        QTest::newRow("1.000.001,00") << qint64(100000100) << "um milhão e um reais";
        // Zero gives "zero reais", not an empty string.
        QTest::newRow("0,00") << qint64(0) << "zero reais";
    }
    void valorPorExtenso()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, expected);
        QCOMPARE(reports::valorPorExtenso(cents), expected);
    }
};

QTEST_GUILESS_MAIN(TestFormatacao)
#include "test_formatacao.moc"

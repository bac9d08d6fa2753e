// Typed numbers and texts against the columns that keep them: stored exactly
// or refused with the reason, never wrapped, rounded or cut.
#include "db/entrada.h"
#include "db/error.h"
#include "db/sql.h"
#include "sales/dinheiro.h"
#include "support/testdb.h"

#include <QtTest>

// There is no init() here, so the database is not reset between test functions.
class TestEntrada : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("entrada")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // What the server refuses reaches the user in Portuguese, naming the column.
    void recusaDoServidorNomeiaOCampo()
    {
        try {
            // 300 characters are more than the descricao column holds.
            db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda) VALUES (?, 'S')"), {QString(300, u'A')});
            QFAIL("a description longer than its column was stored");
        } catch (const db::Error& e) {
            // The message names the column in quotes and must not carry the server's own English
            // text.
            QVERIFY2(e.message().contains(QStringLiteral("\"descricao\"")), qPrintable(e.message()));
            QVERIFY(!e.message().contains(QStringLiteral("Data too long")));
        }
        // Nothing reached the table, not even a cut description.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE descricao LIKE 'AAAAAAAAAA%'")).toInt(), 0);
    }

    void decimalDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("precisao");
        QTest::addColumn<int>("escala");
        // The expected value has '.' as the decimal point and no thousands marks or trailing
        // zeros, e.g. "1.234,56" gives "1234.56" and "1,50000" gives "1.5".
        QTest::addColumn<QString>("maquina");  // empty: refused
        QTest::addColumn<QString>("motivo");   // part of the refusal
        QTest::newRow("milhar e centavos") << "1.234,56" << 15 << 2 << "1234.56" << "";
        QTest::newRow("sem vírgula") << "250" << 15 << 2 << "250" << "";
        QTest::newRow("zeros à direita") << "1,50000" << 15 << 2 << "1.5" << "";
        QTest::newRow("só a vírgula e decimais") << ",5" << 15 << 2 << "0.5" << "";
        QTest::newRow("maior valor") << "9.999.999.999.999,99" << 15 << 2 << "9999999999999.99" << "";
        // Precision 15 with scale 2 leaves 13 integer digits, a limit of 9.999.999.999.999,99; 14
        // nines is one digit more.
        QTest::newRow("um dígito a mais") << "99999999999999" << 15 << 2 << "" << "limite de 9.999.999.999.999,99";
        QTest::newRow("18 dígitos") << "184467440737095517" << 15 << 2 << "" << "limite";
        QTest::newRow("40 dígitos") << QString(40, u'9') << 15 << 2 << "" << "limite";
        QTest::newRow("quantidade fina demais") << "0,0001" << 15 << 3 << "" << "no máximo 3 casas decimais";
        QTest::newRow("preço fino demais") << "0,00001" << 15 << 4 << "" << "no máximo 4 casas decimais";
        QTest::newRow("desconto fino demais") << "0,001" << 15 << 2 << "" << "no máximo 2 casas decimais";
        QTest::newRow("percentual") << "12,3456" << 9 << 4 << "12.3456" << "";
        // Precision 9 with scale 4 leaves 5 integer digits, so 123456 (six) is refused.
        QTest::newRow("percentual grande") << "123456" << 9 << 4 << "" << "limite de 99.999,9999";
        QTest::newRow("letras") << "12a" << 15 << 2 << "" << "número válido";
        QTest::newRow("duas vírgulas") << "1,2,3" << 15 << 2 << "" << "número válido";
        QTest::newRow("negativo") << "-3,5" << 15 << 2 << "-3.5" << "";
        // one rule for every box and file: the same amount in each form people write it
        QTest::newRow("ponto decimal") << "12.50" << 15 << 2 << "12.5" << "";
        QTest::newRow("vírgula decimal") << "12,50" << 15 << 2 << "12.5" << "";
        QTest::newRow("milhar com centavos") << "1.250,00" << 15 << 2 << "1250" << "";
        QTest::newRow("inteiro") << "1250" << 15 << 2 << "1250" << "";
        QTest::newRow("milhares agrupados") << "1.234.567" << 15 << 2 << "1234567" << "";
        // One digit after a single point can only be decimals, while "1.250" with scale 3 could be
        // 1250 or 1,25 and is refused as ambiguous.
        QTest::newRow("ponto e uma casa") << "1.5" << 15 << 3 << "1.5" << "";
        QTest::newRow("zero ponto três casas") << "0.125" << 15 << 3 << "0.125" << "";
        QTest::newRow("ponto final") << "5." << 15 << 2 << "5" << "";
        QTest::newRow("ponto inicial") << ".5" << 15 << 2 << "0.5" << "";
        QTest::newRow("ponto e casas demais") << "0.00001" << 15 << 2 << "" << "no máximo 2 casas decimais";
        QTest::newRow("milhar ou decimal") << "1.250" << 15 << 3 << "" << "ambíguo";
        QTest::newRow("forma inglesa") << "1,234.56" << 15 << 2 << "" << "ambíguo";
        QTest::newRow("grupos errados") << "12.34,5" << 15 << 2 << "" << "número válido";
        QTest::newRow("dois pontos soltos") << "1.2.3" << 15 << 2 << "" << "número válido";
        QTest::newRow("espaço no meio") << "1 234" << 15 << 2 << "" << "número válido";
        QTest::newRow("dígitos arábicos") << QString::fromUtf8("\u0661\u0662") << 15 << 2 << "" << "número válido";
        QTest::newRow("só o sinal") << "-" << 15 << 2 << "" << "número válido";
        QTest::newRow("menos zero") << "-0,00" << 15 << 2 << "0" << "";
        // Blank input expects both an empty result and no refusal: the function must return an
        // empty string without throwing.
        QTest::newRow("vazio") << "  " << 15 << 2 << "" << "";
    }

    void decimalDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(int, precisao);
        QFETCH(int, escala);
        QFETCH(QString, maquina);
        QFETCH(QString, motivo);
        try {
            // If the call throws, the compare is skipped and the catch checks that a refusal was
            // expected, that it holds the reason, and that it names the field "Valor".
            QCOMPARE(db::decimalDigitado(digitado, {precisao, escala}, QStringLiteral("Valor")), maquina);
            QVERIFY2(motivo.isEmpty(), "accepted what must be refused");
        } catch (const db::Recusa& r) {
            QVERIFY2(!motivo.isEmpty(), qPrintable(r.texto()));
            QVERIFY2(r.texto().contains(motivo), qPrintable(r.texto()));
            QVERIFY(r.texto().contains(QStringLiteral("Valor")));
        }
    }

    // The instalment amount: what used to wrap to R$ 0,84 is refused with its limit.
    void valorDaParcela()
    {
        QString erro;
        // valorDigitado yields cents in a qint64: "1.398,25" gives 139825 and the largest amount
        // gives 999999999999999; 18 digits are refused, not wrapped.
        QCOMPARE(sales::valorDigitado(QStringLiteral("184467440737095517"), &erro), std::nullopt);
        QVERIFY(erro.contains(QStringLiteral("9.999.999.999.999,99")));
        QCOMPARE(sales::valorDigitado(QStringLiteral("1.398,25")), std::optional<qint64>(139825));
        QCOMPARE(sales::valorDigitado(QStringLiteral("9999999999999,99")), std::optional<qint64>(999999999999999LL));
        // Three decimals are refused and erro names the two-place rule.
        QCOMPARE(sales::valorDigitado(QStringLiteral("1,005"), &erro), std::nullopt);
        QVERIFY(erro.contains(QStringLiteral("no máximo 2 casas decimais")));
    }

    void tamanhoContaCaracteres()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The emoji counts as one character, so 29 letters plus it make 30, exactly the limit; 30
        // letters plus it exceed it.
        QCOMPARE(db::caracteres(QString(29, u'A') + emoji), 30);
        db::confereTamanho(QString(29, u'A') + emoji, 30, QStringLiteral("Marca"));
        QVERIFY_THROWS_EXCEPTION(db::Recusa, db::confereTamanho(QString(30, u'A') + emoji, 30, QStringLiteral("Marca")));
    }

    // Half an emoji would reach the table as "?": refused by name, whole ones pass.
    void metadeDeEmojiRecusada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("recusa");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("inteiro") << QStringLiteral("ok ") + emoji << false;
        QTest::newRow("dois seguidos") << emoji + emoji << false;
        // left(1) and right(1) take the two halves the emoji occupies in a QString; each row has
        // at most a few characters, far under the limit of 50 below.
        QTest::newRow("só a primeira metade no fim") << QStringLiteral("ok ") + emoji.left(1) << true;
        QTest::newRow("só a segunda metade") << emoji.right(1) + QStringLiteral(" ok") << true;
        QTest::newRow("primeira metade antes de letra") << emoji.left(1) + QStringLiteral("a") << true;
        QTest::newRow("metades trocadas") << emoji.right(1) + emoji.left(1) << true;
    }
    void metadeDeEmojiRecusada()
    {
        QFETCH(QString, texto);
        QFETCH(bool, recusa);
        // Checked directly and through confereTamanho, whose refusal must begin with the
        // incomplete-character sentence naming the field.
        QCOMPARE(db::temCaractereIncompleto(texto), recusa);
        try {
            db::confereTamanho(texto, 50, QStringLiteral("Histórico"));
            QVERIFY(!recusa);
        } catch (const db::Recusa& e) {
            QVERIFY(recusa);
            QVERIFY(e.texto().startsWith(QStringLiteral("O campo \"Histórico\" tem um caractere incompleto")));
        }
    }

    // No server text in English: every code a user can cause has its sentence.
    void errosDoServidorEmPortugues_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("espera");
        // Each row pairs a server error code and its English text with a fragment the translated
        // message must contain; an unknown code falls back to a sentence that quotes the code.
        QTest::newRow("longo") << "1406" << "Data too long for column 'descricao' at row 1" << "\"descricao\"";
        QTest::newRow("fora da faixa") << "1264" << "Out of range value for column 'vlliq' at row 1" << "limite";
        QTest::newRow("duplicado") << "1062" << "Duplicate entry '1' for key 'PRIMARY'" << "Já existe";
        QTest::newRow("chave estrangeira") << "1451" << "Cannot delete or update a parent row" << "em uso";
        QTest::newRow("espera de trava") << "1205" << "Lock wait timeout exceeded" << "ocupado com outro caixa";
        QTest::newRow("impasse") << "1213" << "Deadlock found when trying to get lock" << "ocupado com outro caixa";
        QTest::newRow("conexão perdida") << "2013" << "Lost connection to server during query" << "conexão";
        QTest::newRow("desconhecido") << "9999" << "Something odd happened" << "código 9999";
    }

    void errosDoServidorEmPortugues()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, espera);
        const db::Error e = db::Error::fromServer(texto, codigo, QStringLiteral("SELECT 1"));
        QVERIFY2(e.message().contains(espera), qPrintable(e.message()));
        // The user sees only the Portuguese sentence, while serverText keeps the server's words
        // unchanged.
        QVERIFY(!e.message().contains(texto));
        QCOMPARE(e.serverText(), texto);
    }
};

QTEST_MAIN(TestEntrada)
#include "test_entrada.moc"

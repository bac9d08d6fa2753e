/*
 * Checks the database the schema code builds by querying information_schema and reading seeded
 * rows through the db helpers, and reports each problem by table or column name. Qt Test calls
 * initTestCase once before the first test and cleanupTestCase once after the last. It calls init
 * before every test, so each test sees the database in its reset state rather than rows left by an
 * earlier one. Several tests gather every offender into a list and fail once with the whole list
 * as the message, so one run shows all mismatches.
 */
#include "db/schema.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QtTest>

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole suite, so database setup is not repeated for each test.
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("schema")); }
    // Runs before each test: profileColumnPerAction and defaultsTheWindowsRelyOn insert rows, and
    // the reset keeps those rows out of the tests that follow.
    void init() { testsupport::resetDatabase(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // Table-driven: for each expected table, looks up its primary-key column in the catalog and
    // compares the key's name and whether it auto-increments.
    void everyTableExistsWithItsKey()
    {
        // One expected table: its exact name, the name of its key column, and whether that key
        // must carry auto_increment; cadcfop is the one entry whose key must not.
        const struct {
            const char* table;
            const char* key;
            bool autoIncrement;
        } tables[] = {
            {"cadempresa", "id", true},
            {"cadparametos", "id", true},
            {"paramgerais", "id", true},
            {"cadperfil", "codperfil", true},
            {"cadusuario", "codusur", true},
            {"cadcliente", "codcli", true},
            {"cadcidade", "codcidade", true},
            {"cadfunc", "codfunc", true},
            {"caddepartamento", "coddepto", true},
            {"cadsecao", "codsecao", true},
            {"cadprod", "codprod", true},
            {"cadfornec", "codfornec", true},
            {"cadcfop", "cfop", false},
            {"cadmarcas", "codmarca", true},
            {"cadaparelho", "codaparelho", true},
            {"cadbanco", "codbanco", true},
            {"cadmoeda", "codmoeda", true},
            {"cadgrupoconta", "codgrupoconta", true},
            {"cadcontagerencial", "codconta", true},
            {"cadformapagamento", "CodForma", true},
            {"pedido", "numped", true},
            {"pedidoitens", "coditem", true},
            {"extratoitens", "id", true},
            {"nfentradas", "numtransent", true},
            {"nfentradasitens", "codent", true},
            {"contasreceber", "codrec", true},
            {"cadformapag", "codforma", true},
            {"contaspagar", "coddebito", true},
            {"vale", "codvale", true},
            {"recibo", "codrecibo", true},
            {"reciboitens", "coditem", true},
            {"cadagenda", "codagenda", true},
        };
        // Failing tables are collected instead of asserted one by one, so a single run names all
        // of them.
        QStringList wrong;
        for (const auto& t : tables) {
            // table names are matched exactly: MariaDB on Linux is case-sensitive there
            const QVariantMap c = db::row(QStringLiteral("SELECT column_name AS name, extra AS x "
                                                         "FROM information_schema.columns "
                                                         "WHERE table_schema = DATABASE() AND BINARY table_name = ? "
                                                         "AND column_key = 'PRI'"),
                                          {QString::fromLatin1(t.table)});
            // A table with no primary key gives an invalid value whose text is empty, so it never
            // equals a key. The flag is compared both ways: an auto-increment cfop fails just as a
            // plain numped would. Names compare case-sensitively, so CodForma must match exactly
            // as written.
            if (c.value(QStringLiteral("name")).toString() != QLatin1String(t.key)
                || c.value(QStringLiteral("x")).toString().contains(QLatin1String("auto_increment")) != t.autoIncrement)
                wrong << QString::fromLatin1(t.table);
        }
        // The failure message is the space-separated list of offending tables.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
    }

    // One catalog query returns every base table that breaks at least one rule: an engine other
    // than InnoDB, a collation not starting with utf8mb4, or no PRIMARY KEY constraint. Views are
    // left out by the table_type filter.
    void everyTableIsInnoDbUtf8WithPrimaryKey()
    {
        const QList<QVariantMap> bad = db::rows(QStringLiteral(
            "SELECT t.table_name AS t FROM information_schema.tables t "
            "WHERE t.table_schema = DATABASE() AND t.table_type = 'BASE TABLE' "
            "AND (t.engine <> 'InnoDB' OR t.table_collation NOT LIKE 'utf8mb4%' OR NOT EXISTS ("
            "  SELECT 1 FROM information_schema.table_constraints c WHERE c.table_schema = t.table_schema "
            "  AND c.table_name = t.table_name AND c.constraint_type = 'PRIMARY KEY'))"));
        QStringList names;
        for (const QVariantMap& r : bad)
            names << r.value(QStringLiteral("t")).toString();
        QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
    }

    // Any column whose data_type is double, float or real is reported as table.column.
    void noFloatingPointColumn()
    {
        // truncate(x,2) over a DOUBLE loses a cent; every number is DECIMAL or integer
        const QList<QVariantMap> bad = db::rows(QStringLiteral(
            "SELECT CONCAT(table_name, '.', column_name) AS c FROM information_schema.columns "
            "WHERE table_schema = DATABASE() AND data_type IN ('double', 'float', 'real')"));
        QStringList names;
        for (const QVariantMap& r : bad)
            names << r.value(QStringLiteral("c")).toString();
        QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
    }

    // Every column an action of the main window enables itself from, spelled as
    // the actions read them: the administrator has it, a new profile does not.
    void profileColumnPerAction()
    {
        // These names are pasted into the SQL as quoted identifiers, so each must match a
        // cadperfil column exactly; a name with no such column turns into a query error below.
        const char* columns[] = {
            "CadEmpresa", "CadFuncionario", "CadUsuario", "CadPerfil", "CadParametro", "CadCFOP", "CadMarcas",
            "CadAparelho", "CadForncedor", "CadDepartamento", "CadProduto", "OpCalculoCustos", "CadClient",
            "CadGrupoConta", "CadContaGerencial", "CadMoedas", "CadBanco", "CadCidade", "CadAgenda", "OpVendas",
            "OpPedidos", "OpCancPed", "OpOSParticular", "OpProcOS", "opcontrolpecas", "OpExtrProduto", "OpCaixa",
            "OpRecebimentos", "OpControleCartoes", "OpRecAvulso", "OpConsultComissao", "OpIncContasPagar",
            "OpLancamentoAvulsoContasReceber", "OpIncVale", "OpBaixaVale", "OpBaixaVerba", "RelContasPagas",
            "RelContasPagar", "RelRecCaixa", "RelTitLiq", "RelTituloEmAberto", "RelAniversario",
            "RelClientesSemMovimentacao", "RelPrecos", "RelFuxoCaixa", "AnResultado", "AnABCCli", "AnABCProd",
            "AnComissao", "AnVendas", "AnInadim", "AnEstoque", "AnHistCli", "AnHisCliente", "RelTpVenda",
            "AnProjVendas", "anEstatiticas", "mensagensfinanc",
        };
        // A profile inserted with only its name must leave every flag NULL. Profile 1 is the one
        // expected to hold 'S' in every listed column.
        const qlonglong fresh = db::insert(QStringLiteral("INSERT INTO cadperfil (perfil) VALUES ('NOVO')"));
        for (const char* c : columns) {
            // column names come from the table above, never from input
            const QString sql =
                QStringLiteral("SELECT IFNULL(`%1`, '-') FROM cadperfil WHERE codperfil = ?").arg(QLatin1String(c));
            QString admin, novo;
            // A query error, such as an unknown column, becomes a test failure that shows the
            // column and the error text.
            try {
                admin = db::scalar(sql, {1}).toString();
                novo = db::scalar(sql, {fresh}).toString();
            } catch (const db::Error& e) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c), e.message())));
            }
            QVERIFY2(admin == QLatin1String("S"), c);
            // The new profile must read '-', which IFNULL gives only for NULL, so a default of 'N'
            // or an empty string fails here.
            QVERIFY2(novo == QLatin1String("-"), c);
        }
    }

    void administratorLogsInWithEveryAction()
    {
        // the login joins the profile code held as text with the numeric key
        const QVariantMap r = db::row(QStringLiteral(
            "SELECT * FROM cadusuario u JOIN cadperfil p ON p.codperfil = u.perfil WHERE u.login = 'ADMIN'"));
        // An empty row means the join found no match, for example when the user's perfil value
        // equals no codperfil.
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value(QStringLiteral("codusur")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("status")).toString(), QStringLiteral("S"));
        QCOMPARE(r.value(QStringLiteral("depto")).toString(), QStringLiteral("ADMINISTRAÇÃO"));
        QCOMPARE(r.value(QStringLiteral("senha")).toString(), QString()); // set by the installer
        // The administrator's codcaixa must point at the cadbanco row named CAIXA.
        QCOMPARE(db::scalar(QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco = ?"),
                            {r.value(QStringLiteral("codcaixa"))})
                     .toString(),
                 QStringLiteral("CAIXA"));
        // User columns and the profile key are not flags; every other column returned by SELECT *
        // must read 'S'.
        const QStringList own = {QStringLiteral("codusur"), QStringLiteral("login"), QStringLiteral("senha"),
                                 QStringLiteral("perfil"), QStringLiteral("status"), QStringLiteral("depto"),
                                 QStringLiteral("codcaixa"), QStringLiteral("codperfil")};
        // Counting the flags that were checked gives the final bound its purpose: otherwise a row
        // with few or no flag columns would pass the loop with nothing to check.
        int flags = 0;
        for (auto it = r.constBegin(); it != r.constEnd(); ++it) {
            if (own.contains(it.key()))
                continue;
            QVERIFY2(it.value().toString() == QLatin1String("S"), qPrintable(it.key()));
            ++flags;
        }
        QVERIFY(flags > 50);
    }

    void firstRows()
    {
        // Each case is one single-value query and the text its result must have.
        const struct {
            const char* sql;
            const char* expected;
        } cases[] = {
            {"SELECT COUNT(*) FROM cadempresa", "1"},
            {"SELECT COUNT(*) FROM cadparametos", "1"},
            {"SELECT GROUP_CONCAT(UsaChassi) FROM paramgerais", "N"},
            {"SELECT CONCAT(moeda, '/', tipo) FROM cadmoeda WHERE codmoeda = 1", "DINHEIRO/D"},
            {"SELECT COUNT(*) FROM cadcontagerencial c JOIN cadgrupoconta g ON g.codgrupoconta = c.codgrupoconta "
             "WHERE c.codconta IN (1, 2)",
             "2"},
        };
        // Results are compared as text. The paramgerais case also demands exactly one row, since
        // GROUP_CONCAT over two rows would read 'N,N'.
        for (const auto& c : cases)
            QVERIFY2(db::scalar(QString::fromLatin1(c.sql)).toString() == QLatin1String(c.expected), c.sql);
    }

    // Rows inserted the way the windows insert them, without the column; one
    // table per case, so each select sees only its own row.
    void defaultsTheWindowsRelyOn()
    {
        // name labels the case in the failure message; insert leaves out the columns under test;
        // select renders them as one string; expected is that string.
        const struct {
            const char* name;
            const char* insert;
            const char* select;
            const char* expected;
        } cases[] = {
            {"laudo without an OS", "INSERT INTO recibo (valor) VALUES ('1.00')",
             "SELECT IFNULL(codos, '-') FROM recibo", "0"},
            {"laudo line is a part", "INSERT INTO reciboitens (codrecibo, descricao) VALUES (1, 'X')",
             "SELECT IFNULL(maodeobra, '-') FROM reciboitens", "N"},
            {"sale is no service order, has no status and zero totals",
             "INSERT INTO pedido (dtpedido, codusur, osgarantia) VALUES (CURRENT_DATE, '1', 'N')",
             "SELECT CONCAT_WS('/', IFNULL(tipoos, '-'), IFNULL(status, '-'), IFNULL(vlliquido, '-'), "
             "IFNULL(vldesconto, '-'), IFNULL(comanda, '-')) FROM pedido",
             "N/-/0.00/0.00/0"},
            {"employee purchase line earns no commission",
             "INSERT INTO pedidoitens (numped, codprod, qt, punit) VALUES (1, 1, '2', '12.50')",
             "SELECT IFNULL(vlcomissao, '-') FROM pedidoitens", "0.00"},
            {"new product: no stock, listed, not withdrawn", "INSERT INTO cadprod (descricao) VALUES ('X')",
             "SELECT CONCAT_WS('/', IFNULL(qtestoque, '-'), IFNULL(punit, '-'), IFNULL(Excluido, '-'), "
             "IFNULL(materiaprima, '-'), IFNULL(TabPreco, '-')) FROM cadprod",
             "0.000/0.0000/N/N/S"},
            {"typed payable is open", "INSERT INTO contaspagar (valor) VALUES ('10.00')",
             "SELECT CONCAT_WS('/', IFNULL(vlpago, '-'), IFNULL(dtpagamento, '-'), IFNULL(quitado, '-'), "
             "IFNULL(vljuros, '-')) FROM contaspagar",
             "-/-/N/0.00"},
        };
        // Each select joins its columns with CONCAT_WS after IFNULL turns NULL into '-', so
        // 'N/-/0.00/0.00/0' means status is NULL and the rest hold their defaults. The text also
        // fixes the scale: '0.000/0.0000' requires qtestoque with three decimals and punit with
        // four.
        for (const auto& c : cases) {
            db::execute(QString::fromLatin1(c.insert));
            const QString got = db::scalar(QString::fromLatin1(c.select)).toString();
            // On a mismatch the message shows the case name and the text actually read.
            QVERIFY2(got == QLatin1String(c.expected),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), got)));
        }
    }

    // This runs against the freshly built schema, so the upgrade pass and the schema must agree on
    // every column.
    void upgradeColumnsAreAlreadyThere()
    {
        // the start-up ALTERs find every column in place and change nothing
        QCOMPARE(db::applyUpgrades(), 0);
    }
};

// Builds a main that creates a QCoreApplication rather than a QApplication, since these tests open
// no widgets.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"

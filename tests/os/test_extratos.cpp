/*
 * Exercises the parts-statement queries entradasPecas and saidasPecas and the TfrmExtratoPecas
 * window against a test database that init empties before each case. Small helpers insert
 * suppliers, products and invoices, and campo turns one result column into strings so a whole
 * ordering can be compared in one check. Each case seeds rows and checks the filters, the
 * newest-first order and the row limit with its cut flag. It then drives the window's radio group,
 * edit box and search button to see the same filters reach the grid.
 */
#include "os/extratos.h"
#include "os/janelas.h"
#include "os/tfrmextratopecas.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace os;
using testsupport::coluna;
using testsupport::ScriptedDialogs;

namespace {

// Returns the new supplier's generated key, narrowed to int. Only fantasia is set, which is what
// the Fornecedor filter matches and the fantasia column returns.
int fornecedor(const QString& nome)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadfornec (fantasia) VALUES (?)"), {nome}));
}

// codfabricante is "F-" plus the first three letters of the description, e.g. "F-TEL" for TELA, so
// every product gets a non-empty maker code.
int produto(const QString& descricao, int codfornec)
{
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, codfabricante, codfornec) VALUES (?, ?, ?)"),
                          {descricao, QStringLiteral("F-") + descricao.left(3), codfornec}));
}

// An invoice with its lines, the lines copying the header as goods entry does.
void nota(int numnota, int codfornec, const QDate& entrada, const QList<QPair<int, QString>>& linhas)
{
    // The header's generated key becomes numtransent on every line. Number, supplier and date are
    // repeated on each line, and quantities go in as strings such as "5".
    const qlonglong trans = db::insert(
        QStringLiteral("INSERT INTO nfentradas (numnota, codfornec, dtentrada) VALUES (?, ?, ?)"), {numnota, codfornec, entrada});
    for (const auto& [codprod, qt] : linhas)
        db::insert(QStringLiteral("INSERT INTO nfentradasitens (numtransent, numnota, codfornec, dtentrada, codprod, qtent, "
                                  "usurent, codusurent) VALUES (?, ?, ?, ?, ?, ?, 'ANA', 1)"),
                   {trans, numnota, codfornec, entrada, codprod, qt});
}

// A missing key yields an empty string, so a wrong column name shows up as a list of blanks with
// the right length.
QStringList campo(const QList<QVariantMap>& linhas, const QString& c)
{
    QStringList r;
    for (const QVariantMap& l : linhas)
        r << l.value(c).toString();
    return r;
}

} // namespace

class TestExtratos : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        // The "extratos" database is created once per run. registraJanelas fills the window
        // registry that entradasPorNota checks for OpExtratoProduto.
        testsupport::setUpDatabase(QStringLiteral("extratos"));
        os::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // Every case starts from empty tables, freshly installed scripted dialogs and an empty
        // clipboard, so no rows or answers carry over between cases.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        QApplication::clipboard()->clear();
    }

    // two suppliers' invoices numbered 120 each keep their own lines
    void entradasPorNota()
    {
        const int semp = fornecedor(QStringLiteral("SEMP")), lg = fornecedor(QStringLiteral("LG"));
        const int tela = produto(QStringLiteral("TELA"), semp), placa = produto(QStringLiteral("PLACA"), lg);
        // Both suppliers use invoice number 120. LG's has a second line with quantity 0, and
        // invoice 99, on 3 March, is the newest.
        nota(120, semp, QDate(2026, 3, 1), {{tela, QStringLiteral("2")}});
        nota(120, lg, QDate(2026, 3, 2), {{placa, QStringLiteral("5")}, {placa, QStringLiteral("0")}});
        nota(99, lg, QDate(2026, 3, 3), {{placa, QStringLiteral("1")}});
        // "12" matches both invoices numbered 120 but not 99. Only two of their three lines come
        // back, so the quantity-0 line is expected to be left out.
        const QList<QVariantMap> todas = entradasPecas(FiltroEntradas::NumNota, QStringLiteral("12"));
        // the newest entries first
        QCOMPARE(campo(todas, QStringLiteral("fantasia")), (QStringList{QStringLiteral("LG"), QStringLiteral("SEMP")}));
        QCOMPARE(campo(todas, QStringLiteral("descricao")), (QStringList{QStringLiteral("PLACA"), QStringLiteral("TELA")}));
        // "SE" matches only SEMP's fantasia, leaving TELA.
        QCOMPARE(campo(entradasPecas(FiltroEntradas::Fornecedor, QStringLiteral("SE")), QStringLiteral("descricao")),
                 QStringList{QStringLiteral("TELA")});
        // The date range is inclusive at both ends: 2 to 3 March gives LG's 120 and invoice 99.
        QCOMPARE(entradasPecas(FiltroEntradas::DtEntrada, {}, QDate(2026, 3, 2), QDate(2026, 3, 3)).size(), 2);
        // Four lines were inserted and three are listed, again without the zero-quantity line.
        QCOMPARE(entradasPecas(FiltroEntradas::Nenhum).size(), 3);

        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("OpExtratoProduto")));
        TfrmExtratoPecas w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Extrato de Peças"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(w.pnlHora->text()).hasMatch()); // local time, no zone name
        // With no filter the grid lists 99 (3 March), then LG's 120 (2 March), then SEMP's 120 (1
        // March).
        QCOMPARE(coluna(w.entradas.grade, 1), (QStringList{QStringLiteral("99"), QStringLiteral("120"), QStringLiteral("120")}));
        // Button 3 selects the note-number filter and rewrites the prompt. Typing filters without
        // the search button, so QTRY waits for the grid to catch up.
        w.entradas.rg->button(3)->click();
        QCOMPARE(w.entradas.lblPrompt->text(), QStringLiteral("Digite o número da nota desejada:"));
        QTest::keyClicks(w.entradas.edt, QStringLiteral("12"));
        QTRY_COMPARE(coluna(w.entradas.grade, 6), (QStringList{QStringLiteral("LG"), QStringLiteral("SEMP")}));
        // Button 4 selects the date filter, which here runs on btnProcurar; the one-day range of 3
        // March leaves invoice 99.
        w.entradas.rg->button(4)->click();
        w.entradas.d1->setText(QStringLiteral("03/03/2026"));
        w.entradas.d2->setText(QStringLiteral("03/03/2026"));
        w.entradas.btnProcurar->click();
        QCOMPARE(coluna(w.entradas.grade, 1), QStringList{QStringLiteral("99")});
    }

    void saidasDeGarantiaFaturadas()
    {
        // Only orders marked as warranty ('S') that carry an invoice date count as outputs. Of the
        // three orders below, one has no dtfatura and one is not a warranty, so Nenhum returns
        // just the first.
        const int semp = fornecedor(QStringLiteral("SEMP"));
        const int tela = produto(QStringLiteral("TELA"), semp);
        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('ROSA')"));
        // Each order is a finished service order with one line of TELA and nfpeca 4455. fatura may
        // be a null QDate, which leaves dtfatura empty.
        auto os = [&](const QString& garantia, const QVariant& fatura) {
            const qlonglong n = db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, osgarantia, dtpedido, "
                                                          "dtfatura, nfpeca) VALUES (?, 'S', 'F', ?, '2026-03-01', ?, 4455)"),
                                           {cli, garantia, fatura});
            db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (?, ?, 1)"), {n, tela});
            return n;
        };
        const qlonglong faturada = os(QStringLiteral("S"), QDate(2026, 3, 5));
        os(QStringLiteral("S"), QVariant(QMetaType(QMetaType::QDate)));
        os(QStringLiteral("N"), QDate(2026, 3, 5));
        QCOMPARE(campo(saidasPecas(FiltroSaidas::Nenhum), QStringLiteral("numped")), QStringList{QString::number(faturada)});
        // "44" matches nfpeca 4455, and only the invoiced warranty order is counted.
        QCOMPARE(saidasPecas(FiltroSaidas::NfPeca, QStringLiteral("44")).size(), 1);
        // 6 to 9 March misses the invoice of 5 March, while a one-day range on 5 March finds it.
        QCOMPARE(saidasPecas(FiltroSaidas::DtFaturamento, {}, QDate(2026, 3, 6), QDate(2026, 3, 9)).size(), 0);
        QCOMPARE(saidasPecas(FiltroSaidas::DtFaturamento, {}, QDate(2026, 3, 5), QDate(2026, 3, 5)).size(), 1);
    }

    // A list cut at its limit keeps the newest rows and says that it was cut.
    void listasCortadasAvisam()
    {
        const int semp = fornecedor(QStringLiteral("SEMP"));
        const int tela = produto(QStringLiteral("TELA"), semp);
        nota(1, semp, QDate(2026, 1, 1), {{tela, QStringLiteral("1")}});
        nota(2, semp, QDate(2026, 2, 1), {{tela, QStringLiteral("1")}});
        nota(3, semp, QDate(2026, 3, 1), {{tela, QStringLiteral("1")}});
        bool cortada = false;
        // With a limit of 2 out of 3 invoices the two newest, 3 and 2, are kept and cortada is
        // set. A limit equal to the row count, 3, clears the flag.
        QCOMPARE(campo(entradasPecas(FiltroEntradas::Nenhum, {}, {}, {}, 2, &cortada), QStringLiteral("numnota")),
                 (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
        QVERIFY(cortada);
        entradasPecas(FiltroEntradas::Nenhum, {}, {}, {}, 3, &cortada);
        QVERIFY(!cortada);

        const qlonglong cli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('ROSA')"));
        for (const QDate& fatura : {QDate(2026, 1, 5), QDate(2026, 3, 5)}) {
            const qlonglong n = db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, osgarantia, dtpedido, "
                                                          "dtfatura) VALUES (?, 'S', 'F', 'S', '2026-01-01', ?)"),
                                           {cli, fatura});
            db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (?, ?, 1)"), {n, tela});
        }
        // Two invoiced warranty orders and a limit of 1: the one invoiced on 5 March is kept over
        // the one from 5 January.
        const QList<QVariantMap> saidas = saidasPecas(FiltroSaidas::Nenhum, {}, {}, {}, 1, &cortada);
        QVERIFY(cortada);
        QCOMPARE(saidas.value(0).value(QStringLiteral("dtfatura")).toDate(), QDate(2026, 3, 5));

        // the window says so under the list, for more lines than it shows
        const qlonglong trans = db::scalar(QStringLiteral("SELECT MAX(numtransent) FROM nfentradas")).toLongLong();
        // seq_1_to_N yields one row per number up to N, so kLimiteExtrato more lines join the
        // newest invoice. That gives 3 + kLimiteExtrato entry lines, more than the window shows.
        db::exec(QStringLiteral("INSERT INTO nfentradasitens (numtransent, numnota, codfornec, dtentrada, codprod, qtent) "
                                "SELECT %1, 3, %2, '2026-03-01', %3, 1 FROM seq_1_to_%4")
                     .arg(trans)
                     .arg(semp)
                     .arg(tela)
                     .arg(kLimiteExtrato));
        TfrmExtratoPecas w;
        w.show();
        QVERIFY(w.entradas.lblMais->isVisible());
        // The notice is expected to print the limit with a dot as the thousands separator.
        QVERIFY(w.entradas.lblMais->text().startsWith(QStringLiteral("Mostrando só as primeiras 2.000 linhas")));
        // Only two output rows exist, so the outputs list shows no notice.
        QVERIFY(!w.saidas.lblMais->isVisible());
        w.entradas.rg->button(3)->click();
        // Filtering by note "2" leaves a single row, under the limit, so the notice is hidden
        // again.
        QTest::keyClicks(w.entradas.edt, QStringLiteral("2"));
        QTRY_VERIFY(!w.entradas.lblMais->isVisible());
        QCOMPARE(coluna(w.entradas.grade, 1), QStringList{QStringLiteral("2")});
    }
};

QTEST_MAIN(TestExtratos)
#include "test_extratos.moc"

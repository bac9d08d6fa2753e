/*
 * Tests the order statistics. estatisticaGeral computes counts, per-day rate, averages, delays and
 * status groups for a date range, and figura formats those numbers. inicioPadraoEstatistica gives
 * the default start date. TfrmEstatisticasOS shows the same figures overall and for one
 * technician. Helpers insert technicians and orders, and the database is reset before every test.
 */
#include "os/estatisticasos.h"
#include "os/janelas.h"
#include "os/tfrmestatisticasos.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace os;
using testsupport::coluna;
using testsupport::ScriptedDialogs;

namespace {

// Inserts an employee who receives commission unless comissao says otherwise, and returns the new
// key as an int.
int tecnico(const QString& nome, const QString& comissao = QStringLiteral("S"))
{
    return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome, recebecomissao) VALUES (?, ?)"), {nome, comissao}));
}

// An order opened on `aberta`, forecast and billed on the days given (null when not).
void ordem(int tec, const QString& status, const QDate& aberta, const QVariant& previsao = {}, const QVariant& fatura = {},
           const QString& valor = QStringLiteral("100.00"), const QVariant& chegada = {},
           const QString& tipoos = QStringLiteral("S"))
{
    // A missing date is bound as a null QDate, so the column gets SQL NULL.
    auto data = [](const QVariant& v) { return v.isValid() ? v : QVariant(QMetaType(QMetaType::QDate)); };
    db::insert(QStringLiteral("INSERT INTO pedido (tipoos, status, tecnico, dtpedido, dtprevisao, dtfatura, vlliquido, "
                              "dtchegadapecareal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {tipoos, status, tec, aberta, data(previsao), data(fatura), valor, data(chegada)});
}

} // namespace

class TestEstatisticasOS : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("estatisticasos"));
        os::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Each row gives the number of orders, the days between the first and last opening, and the
    // per-day text expected.
    void ordensPorDia_data()
    {
        QTest::addColumn<int>("ordens");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("porDia");
        QTest::newRow("20 em dez dias") << 20 << 10 << "2";
        QTest::newRow("25 em dez dias") << 25 << 10 << "2,5";
        // When every order falls on one day, the count itself is the rate: 7 orders give "7", not
        // a division by zero.
        QTest::newRow("um só dia") << 7 << 0 << "7";
        QTest::newRow("nenhuma") << 0 << 0 << "0";
    }

    void ordensPorDia()
    {
        QFETCH(int, ordens);
        QFETCH(int, dias);
        QFETCH(QString, porDia);
        const int t = tecnico(QStringLiteral("ANA"));
        const QDate d1(2026, 3, 1);
        for (int i = 0; i < ordens; ++i)
            ordem(t, QStringLiteral("A"), i == ordens - 1 ? d1.addDays(dias) : d1);
        // A tipoos 'N' order is a sale, so it must leave the count and every figure unchanged.
        ordem(t, QStringLiteral("A"), d1, {}, {}, QStringLiteral("1"), {}, QStringLiteral("N")); // a sale never counts
        const EstatisticaGeral e = estatisticaGeral(d1, QDate(2026, 3, 31));
        QCOMPARE(e.quantidade, ordens);
        // figura writes a decimal comma and drops zero decimals: 25 over 10 days gives "2,5", and
        // 20 over 10 gives "2".
        QCOMPARE(figura(e.porDia), porDia);
        if (ordens == 0) {
            // With no orders the averages stay null rather than zero, and there are no status
            // groups or delays.
            QVERIFY(e.mediaValor.isNull() && e.mediaDiasEntrega.isNull() && e.mediaPeca.isNull());
            QVERIFY(e.porStatus.isEmpty());
            QCOMPARE(e.atrasos.quantidade, 0);
        }
    }

    void figuras()
    {
        const int ana = tecnico(QStringLiteral("ANA")), beto = tecnico(QStringLiteral("BETO"));
        // This employee does not receive commission, so he is missing from the technician list
        // checked later.
        tecnico(QStringLiteral("CAIO SEM COMISSAO"), QStringLiteral("N"));
        const QDate d(2026, 3, 28);
        // on time; 3 days late; part 5 days after opening (28/03 -> 02/04)
        ordem(ana, QStringLiteral("F"), d, QDate(2026, 4, 2), QDate(2026, 4, 2), QStringLiteral("100.00"), QDate(2026, 4, 2));
        ordem(ana, QStringLiteral("F"), d, QDate(2026, 4, 1), QDate(2026, 4, 4), QStringLiteral("50.50"));
        ordem(beto, QStringLiteral("P"), d.addDays(1));
        ordem(beto, QStringLiteral("A"), QDate(2026, 2, 1)); // outside the period

        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("AnEstatiticas")));
        TfrmEstatisticasOS w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Estatísticas das \"OS\""));
        // D1 starts at the default start date computed for today.
        QCOMPARE(w.D1->text(), inicioPadraoEstatistica(QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy")));
        w.D1->setText(QStringLiteral("28/03/2026"));
        w.D2->setText(QStringLiteral("31/03/2026"));
        w.btnPesquisar->click();
        QCOMPARE(w.lblQuantidade->text(), QStringLiteral("3"));
        // All three orders opened on 28/03 or 29/03, a span of one day, so the rate is 3.
        QCOMPARE(w.lblPorDia->text(), QStringLiteral("3"));
        // Delivery takes 5 days (28/03 to 02/04) and 7 days (28/03 to 04/04), so the mean is 6.
        QCOMPARE(w.lblDiasEntrega->text(), QStringLiteral("6"));
        // Only the two billed orders count here: (100.00 + 50.50) / 2 = 75.25. BETO's unbilled
        // order is left out.
        QCOMPARE(w.lblMediaValor->text(), QStringLiteral("R$ 75,25"));
        QCOMPARE(w.lblMaxPeca->text(), QStringLiteral("5,000"));
        QCOMPARE(w.lblAtrasoQtde->text(), QStringLiteral("1"));
        // Forecast 01/04 and billing 04/04 make the one late order 3 days late.
        QCOMPARE(w.lblAtrasoMax->text(), QStringLiteral("3,000"));
        QCOMPARE(coluna(w.grdStatus, 0), (QStringList{QStringLiteral("AGUARDANDO PEÇA"), QStringLiteral("ENTREGUES AO CLIENTE")}));
        QCOMPARE(coluna(w.grdStatus, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

        QCOMPARE(w.cbTecnico->count(), 2); // only who receives commission
        w.cbTecnico->setCurrentIndex(w.cbTecnico->findText(QStringLiteral("ANA")));
        // Calling the close-up handler directly fills the figures for the chosen technician.
        w.cbTecnicoCloseUp();
        QCOMPARE(w.lblTecQuantidade->text(), QStringLiteral("2"));
        QCOMPARE(w.lblTecValor->text(), QStringLiteral("R$ 150,50"));
        QCOMPARE(w.lblTecMedia->text(), QStringLiteral("75,250"));
        // ANA's two orders took 5 and 7 days, so the mean is 6.
        QCOMPARE(w.lblTecDias->text(), QStringLiteral("6,000"));
        QCOMPARE(coluna(w.grdTecStatus, 1), QStringList{QStringLiteral("2")});
        QCOMPARE(w.lblTecAtrasoQtde->text(), QStringLiteral("1"));

        // an impossible date keeps the figures and gets the focus back
        w.show();
        // The window is shown so that the focus can move back to D2 after the invalid date.
        w.D2->setText(QStringLiteral("32/03/2026"));
        w.btnPesquisar->setFocus();
        w.btnPesquisar->click();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Data inválida")));
        QCOMPARE(w.focusWidget(), w.D2);
        // The invalid date left the earlier results in place.
        QCOMPARE(w.lblQuantidade->text(), QStringLiteral("3"));
    }

    void inicioDoMes()
    {
        // 01/03/2026 is a Sunday, so the default start moves to Monday 02/03. 01/04/2026 is a
        // Wednesday and stays as it is.
        QCOMPARE(inicioPadraoEstatistica(QDate(2026, 3, 15)), QDate(2026, 3, 2)); // 01/03/2026 is a Sunday
        QCOMPARE(inicioPadraoEstatistica(QDate(2026, 4, 15)), QDate(2026, 4, 1));
    }
};

QTEST_MAIN(TestEstatisticasOS)
#include "test_estatisticasos.moc"

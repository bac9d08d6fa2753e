/*
 * Tests the standalone receipt. `valorRecibo` turns typed text into cents or refuses it. The form
 * `TfrmReciboAvulso` formats the amount field and writes the amount in words when focus leaves it.
 * Printing builds an 80-column page that is checked line by line. For each test, `init` installs
 * `ScriptedDialogs`, which records the messages shown and answers questions from its `answers`
 * queue, and `cleanup` closes any print preview left open.
 */
#include "fixtures.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "sales/reciboavulso.h"
#include "sales/tfrmreciboavulso.h"
#include "shell/empresa.h"
#include "shell/session.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace sales;
using testsupport::ScriptedDialogs;

namespace {
// Printing opens `MatrixPreview` top-level windows. Closing them after each test stops them piling
// up across tests.
void fechaPrevias()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<reports::MatrixPreview*>(w))
            w->close();
}
} // namespace

class TestReciboAvulso : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("reciboavulso"));
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA1");
    }
    void init()
    {
        testsupport::resetDatabase();
        // A fresh dialog script per test, so answers queued in one test cannot leak into the next.
        dialogs = ScriptedDialogs::install();
    }
    void cleanup() { fechaPrevias(); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void valorDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qlonglong>("centavos"); // -1: refused
        QTest::newRow("ponto") << "150.5" << 15050LL;
        QTest::newRow("virgula") << "150,5" << 15050LL;
        QTest::newRow("um centavo") << "0.01" << 1LL;
        QTest::newRow("um milhão") << "1000000" << 100000000LL;
        QTest::newRow("como mostrado") << "R$ 1.000.000,00" << 100000000LL;
        // A dot followed by three digits is refused rather than read as a thousands separator. The
        // shown "R$ 1.000.000,00" form is accepted only because it ends in a comma and two digits.
        QTest::newRow("três casas") << "1.234" << -1LL;
        QTest::newRow("dois pontos") << "1.2.3" << -1LL;
        QTest::newRow("letras") << "dez" << -1LL;
        QTest::newRow("negativo") << "-5" << -1LL;
        QTest::newRow("mostrado com uma casa") << "R$ 12,3" << 1230LL;
    }
    void valorDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(qlonglong, centavos);
        const auto v = valorRecibo(texto);
        // A refused text gives an empty result, which maps to the -1 that the rows use for
        // refusal.
        QCOMPARE(v ? qlonglong(*v) : -1LL, centavos);
    }

    void valorSaiFormatadoComExtensoUmaVezSo()
    {
        TfrmReciboAvulso w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.edtValor->setFocus();
        QTest::keyClicks(w.edtValor, QStringLiteral("0,01"));
        // The comma typed is shown as a decimal point while the field is being edited.
        QCOMPARE(w.edtValor->text(), QStringLiteral("0.01"));
        QTest::keyClick(w.edtValor, Qt::Key_Tab);
        QCOMPARE(w.edtValor->text(), QStringLiteral("R$ 0,01"));
        QCOMPARE(w.edtVlExtenso->text(), QStringLiteral("um centavo"));

        // leaving the formatted field again converts nothing twice
        w.edtValor->setFocus();
        // Leaving an already formatted field again must neither show an error dialog nor reformat
        // "R$ 0,01" a second time.
        QTest::keyClick(w.edtValor, Qt::Key_Tab);
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(w.edtValor->text(), QStringLiteral("R$ 0,01"));

        // a click starts the amount afresh
        QTest::mouseClick(w.edtValor, Qt::LeftButton);
        // Clicking the field clears the formatted amount, so the clerk types a new one from
        // scratch.
        QVERIFY(w.edtValor->text().isEmpty());
        QTest::keyClicks(w.edtValor, QStringLiteral("1000000"));
        QTest::keyClick(w.edtValor, Qt::Key_Tab);
        QCOMPARE(w.edtValor->text(), QStringLiteral("R$ 1.000.000,00"));
        QCOMPARE(w.edtVlExtenso->text(), QStringLiteral("um milhão de reais"));

        QTest::mouseClick(w.edtValor, Qt::LeftButton);
        QTest::keyClicks(w.edtValor, QStringLiteral("12.345"));
        QTest::keyClick(w.edtValor, Qt::Key_Tab);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Valor inválido. Digite o valor com ponto decimal, por exemplo 150.50."));
        // After an invalid amount the text stays as typed and the words field stays empty, so
        // nothing wrong reaches the receipt.
        QCOMPARE(w.edtValor->text(), QStringLiteral("12.345")); // kept for the clerk to mend
        QVERIFY(w.edtVlExtenso->text().isEmpty());
    }

    void imprimeOReciboComTimbre()
    {
        shell::gravaEmpresa({{QStringLiteral("fantasia"), QStringLiteral("MORVEK ELETRÔNICA")},
                             {QStringLiteral("cnpj"), QStringLiteral("12.345.678/0001-95")},
                             {QStringLiteral("ie"), QStringLiteral("123")},
                             {QStringLiteral("telefone"), QStringLiteral("(11)3333-4444")},
                             {QStringLiteral("fax"), QStringLiteral("(11)3333-4445")},
                             {QStringLiteral("mensagem"), QStringLiteral("ASSISTÊNCIA TÉCNICA AUTORIZADA")},
                             {QStringLiteral("cidade"), QStringLiteral("SÃO PAULO")}});
        TfrmReciboAvulso w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.edtCliente->setText(QStringLiteral("MARIA DA SILVA"));
        w.edtEndereco->setText(QStringLiteral("RUA A, 10"));
        w.edtBairro->setText(QStringLiteral("CENTRO"));
        w.edtCidade->setText(QStringLiteral("OSASCO"));
        w.edtUF->setText(QStringLiteral("SP"));
        // The value is set without leaving the field. Printing must still format it, as the check
        // on the field after printing shows ("R$ 150,50").
        w.edtValor->setText(QStringLiteral("150.5")); // typed, not yet left
        w.edtReferencia->setText(QStringLiteral("CONSERTO DE TV"));

        // The first answer, "no", must produce no page at all. The second click answers "yes" and
        // prints.
        dialogs->answers << false;
        QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Deseja imprimir o Recibo agora?"));
        QCOMPARE(w.ultimoRecibo().pageCount(), 0);

        dialogs->answers << true;
        QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
        const reports::MatrixDocument& d = w.ultimoRecibo();
        QCOMPARE(d.pageCount(), 1);
        // The receipt page is 33 lines of 80 columns.
        QCOMPARE(d.setup.lines, 33);
        QCOMPARE(d.setup.columns, 80);
        const QStringList l = d.pageLines(1);
        QCOMPARE(l.at(0), QString(80, u'='));
        QVERIFY(d.textItemAt(1, 2, 40)->text == QStringLiteral("MORVEK ELETRÔNICA"));
        QCOMPARE(l.at(2).trimmed(), QStringLiteral("CNPJ: 12.345.678/0001-95 INSCRIÇÃO ESTADUAL: 123"));
        QCOMPARE(d.textAt(1, 7, 40, 12), QStringLiteral("R E C I B O "));
        QCOMPARE(l.at(9).trimmed(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(l.at(12).trimmed(), QStringLiteral("RUA A, 10 - CENTRO"));
        QCOMPARE(l.at(13).trimmed(), QStringLiteral("OSASCO - SP"));
        QVERIFY(l.at(17).contains(QStringLiteral("A IMPORTÂNCIA DE: R$ 150,50")));
        QVERIFY(l.at(18).contains(QStringLiteral("(cento e cinquenta reais e cinquenta centavos)")));
        QCOMPARE(l.at(23).trimmed(), QStringLiteral("CONSERTO DE TV"));
        QCOMPARE(l.at(26).trimmed(), QStringLiteral("SÃO PAULO, ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(d.textAt(1, 31, 30, 6), QStringLiteral("CAIXA1"));
        QCOMPARE(w.edtValor->text(), QStringLiteral("R$ 150,50"));
    }

    // From R$ 77.777,77 the words no longer fit one line of the box: they go on
    // on the next line, broken between words, and the box grows.
    void valorPorExtensoLongoQuebraEntrePalavras_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<int>("linhas");
        QTest::newRow("cabe") << QStringLiteral("150.5") << qint64(15050) << 1;
        QTest::newRow("77.777,77") << QStringLiteral("77777.77") << qint64(7777777) << 2;
        // 9999999999999.99 becomes 999999999999999 cents, and its words need three lines of the
        // box.
        QTest::newRow("maior") << QStringLiteral("9999999999999.99") << qint64(999999999999999) << 3;
    }
    void valorPorExtensoLongoQuebraEntrePalavras()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, centavos);
        QFETCH(int, linhas);
        TfrmReciboAvulso w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.edtValor->setFocus();
        w.edtValor->setText(digitado);
        QTest::keyClick(w.edtValor, Qt::Key_Tab);
        w.edtReferencia->setText(QStringLiteral("CONSERTO"));
        dialogs->answers << true;
        // Calls the print handler directly instead of clicking the button. The queued "yes"
        // answers its question.
        w.btnImprimirClick();
        const QStringList l = w.ultimoRecibo().pageLines(1);
        QStringList partes;
        for (int i = 0; i < linhas; ++i) {
            // inside the box: its sides stay whole
            QVERIFY2(l.at(18 + i).startsWith(u'|') && l.at(18 + i).endsWith(u'|'), qPrintable(l.at(18 + i)));
            // Each box line has a bar at column 0 and column 79, so `mid(1, 78)` keeps only the
            // inside. Joining the parts with spaces must give back the full words, which shows the
            // breaks fall between words.
            partes << l.at(18 + i).mid(1, 78).trimmed();
        }
        QCOMPARE(partes.join(u' '), QStringLiteral("(") + reports::valorPorExtenso(centavos) + QStringLiteral(")"));
        // The box closes right after the last words line. Every later line, such as "REFERENTE
        // A:", moves down by the number of extra lines.
        QCOMPARE(l.at(18 + linhas), QStringLiteral("+") + QString(78, u'=') + QStringLiteral("+"));
        QCOMPARE(l.at(21 + linhas).trimmed(), QStringLiteral("REFERENTE A:"));
        QCOMPARE(l.at(22 + linhas).trimmed(), QStringLiteral("CONSERTO"));
        // Even the longest amount still fits on a single page.
        QCOMPARE(w.ultimoRecibo().pageCount(), 1);
    }

    void semClienteImprimeOsRotulos()
    {
        TfrmReciboAvulso w;
        dialogs->answers << true;
        // The form is never shown and no field is filled. Printing must still lay out every label.
        w.btnImprimirClick();
        const QStringList l = w.ultimoRecibo().pageLines(1);
        QCOMPARE(l.at(8).trimmed(), QStringLiteral("RECEBEMOS DO(A) SR(A):"));
        // With the street and district both empty, only the " - " that joins them is left, which
        // trims to "-".
        QCOMPARE(l.at(12).trimmed(), QStringLiteral("-"));
        QCOMPARE(l.at(29).trimmed(), QStringLiteral("ASSINATURA DO EMITENTE: _____________________________"));
    }
};

QTEST_MAIN(TestReciboAvulso)
#include "test_reciboavulso.moc"

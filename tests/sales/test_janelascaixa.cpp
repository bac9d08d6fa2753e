#include "fixtures.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "sales/conferenciacaixa.h"
#include "sales/faturamento.h"
#include "sales/tfrmcancelpedidos.h"
#include "sales/tfrmfaturamento.h"
#include "sales/tfrmparcelamentocaixa.h"
#include "sales/tfrmrecebimentocaixa.h"
#include "shell/session.h"
#include "support/perguntas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace sales;
using namespace fixture;
using testsupport::ScriptedDialogs;

namespace {

void duploClique(QTableWidget* g, int linha)
{
    g->setCurrentCell(linha, 0);
    const QRect r = g->visualItemRect(g->item(linha, 0));
    // An item view opens a row only on a double click that follows a press on it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestJanelasCaixa : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("janelascaixa"));
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA1");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void duploCliqueFaturaEMostraPendente()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const int bem = produto(QStringLiteral("S"), QStringLiteral("5"));
        const qlonglong ped = pedido(cli, QStringLiteral("1500.00"));
        item(ped, cli, bem, QStringLiteral("2"));
        pedido(cliente(QStringLiteral("JOSÉ")), QStringLiteral("10.00"));

        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.DBGrid1->rowCount(), 2);
        testsupport::digita(w.edtCliente, QStringLiteral("MAR"));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGrid1->item(0, 4)->text(), QStringLiteral("1.500,00"));

        // a double click asks first; No leaves the order unbilled
        const QString pergunta = QStringLiteral("Faturar o pedido %1 de MARIA no valor de R$ 1.500,00?").arg(ped);
        dialogs->answers << false;
        duploClique(w.DBGrid1, 0);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->last().text, pergunta);
        QVERIFY(testsupport::ultimaPerguntaPadraoSim());
        QVERIFY(db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
        QCOMPARE(w.PageControl1->currentIndex(), 0);

        dialogs->answers << true;
        duploClique(w.DBGrid1, 0);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->last().text, pergunta);
        QCOMPARE(w.PageControl1->currentIndex(), 1);
        QCOMPARE(w.DBGrid2->rowCount(), 1);
        QCOMPARE(linhaAtual(w.DBGrid2).value("numped").toLongLong(), ped);
        QCOMPARE(texto(QStringLiteral("SELECT status FROM pedido WHERE numped=?"), {ped}), QStringLiteral("F"));
        QCOMPARE(texto(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {bem}), QStringLiteral("3.000"));
    }

    void pedidoFaturadoOuExcluidoEmOutroCaixaAvisa_data()
    {
        QTest::addColumn<bool>("excluido");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("titulos");
        QTest::newRow("faturado") << false << QStringLiteral("Esse pedido já está faturado") << 1;
        QTest::newRow("excluido") << true << QStringLiteral("Esse pedido foi excluído em outra estação.") << 0;
    }
    void pedidoFaturadoOuExcluidoEmOutroCaixaAvisa()
    {
        QFETCH(bool, excluido);
        QFETCH(QString, aviso);
        QFETCH(int, titulos);
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("10.00"), QStringLiteral("N"), QStringLiteral("A"),
                                     QDate::currentDate().addDays(-1));
        pedido(cli, QStringLiteral("20.00"));
        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (excluido)
            db::exec(QStringLiteral("DELETE FROM pedido WHERE numped=?"), {ped});
        else
            QCOMPARE(faturaPedido(ped, {QStringLiteral("2"), QStringLiteral("OUTRO")}), Faturamento::Faturado);
        dialogs->answers << true;
        duploClique(w.DBGrid1, 0);
        QCOMPARE(dialogs->last().text, aviso);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Information);
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), titulos);
    }

    void encerraCaixaPerguntaAntes()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong codrec = parcela(pedido(cli, QStringLiteral("10.00")), cli, 1, QStringLiteral("10.00"),
                                         QDate::currentDate().addMonths(1));
        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // the window opens on the client search, never on "Encerrar Caixa"
        QTRY_COMPARE(QApplication::focusWidget(), w.edtCliente);
        QTest::keyClick(w.edtCliente, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dialogs->shown.isEmpty());
        w.PageControl1->setCurrentIndex(2);
        QCOMPARE(w.grdAnalitico->rowCount(), 1);
        QCOMPARE(w.lblTotalFaturamento->text(), QStringLiteral("R$ 10,00"));
        dialogs->answers << false;
        QTest::mouseClick(w.btnEncerrarCaixa, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("Tem certeza de que quer fechar o caixa?"));
        QVERIFY(!testsupport::ultimaPerguntaPadraoSim());
        QVERIFY(db::scalar(QStringLiteral("SELECT cxencerrado FROM contasreceber WHERE codrec=?"), {codrec}).isNull());
        dialogs->answers << true;
        QTest::mouseClick(w.btnEncerrarCaixa, Qt::LeftButton);
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE codrec=?"), {codrec}).toDate(),
                 QDate::currentDate());
        QCOMPARE(w.grdAnalitico->rowCount(), 0);
        QCOMPARE(w.lblTotalFaturamento->text(), QStringLiteral("R$ 0,00"));
    }

    void conferenciaDeSessentaTitulosEmDuasPaginas()
    {
        QList<QVariantMap> analiticos;
        for (int i = 1; i <= 60; ++i)
            analiticos << QVariantMap{{"numped", i}, {"cliente", QStringLiteral("CLIENTE %1").arg(i)},
                                      {"moeda", QStringLiteral("DINHEIRO")}, {"vlliq", QStringLiteral("10.00")},
                                      {"parcela", QStringLiteral("1")}, {"dtvencimento", QDate(2025, 5, 31)}};
        const QList<QVariantMap> sinteticos = {{{"moeda", QStringLiteral("CHEQUE")}, {"total", QStringLiteral("0.00")}},
                                               {{"moeda", QStringLiteral("DINHEIRO")}, {"total", QStringLiteral("600.00")}}};
        reports::MatrixPrinter p(reports::MatrixSetup::conferenciaCaixa());
        p.setOutput(reports::MatrixPrinter::Output::None);
        imprimeConferencia(p, analiticos, sinteticos, 60000, QStringLiteral("CAIXA1"), QDateTime(QDate(2025, 6, 1), QTime(18, 5, 0)));
        const reports::MatrixDocument& d = p.document();
        QCOMPARE(d.pageCount(), 2);
        for (int pg = 1; pg <= 2; ++pg) {
            QCOMPARE(d.textAt(pg, 2, 46, 39), QStringLiteral("Relação de Simples Conferência do Caixa"));
            QCOMPARE(d.textAt(pg, 3, 46, 46), QStringLiteral("Emitido em: 01/06/2025 às 18:05:00 por: CAIXA1"));
            QCOMPARE(d.textAt(pg, 5, 1, 2), QStringLiteral("OS"));
            QCOMPARE(d.textAt(pg, 5, 92, 5), QStringLiteral("Valor"));
            QCOMPARE(d.textAt(pg, 6, 1, 3), QStringLiteral("---"));
        }
        QCOMPARE(d.textAt(1, 7, 1, 2).trimmed(), QStringLiteral("1"));
        QCOMPARE(d.textAt(1, 63, 14, 10), QStringLiteral("CLIENTE 57"));
        QCOMPARE(d.textAt(1, 7, 74, 10), QStringLiteral("31/05/2025"));
        // Amounts end on the last column: cents never fall off the page.
        QCOMPARE(d.textAt(1, 7, 90, 7), QStringLiteral("  10,00"));
        QCOMPARE(d.textAt(2, 7, 14, 10), QStringLiteral("CLIENTE 58"));
        QCOMPARE(d.textAt(2, 9, 14, 10), QStringLiteral("CLIENTE 60"));
        QCOMPARE(d.textAt(2, 10, 1, 3), QStringLiteral("---"));
        QCOMPARE(d.textAt(2, 11, 1, 6), QStringLiteral("Resumo"));
        QCOMPARE(d.textAt(2, 12, 1, 6), QStringLiteral("CHEQUE"));
        QCOMPARE(d.textAt(2, 13, 1, 8), QStringLiteral("DINHEIRO"));
        QCOMPARE(d.textAt(2, 13, 20, 9), QStringLiteral("   600,00"));
        QCOMPARE(d.textAt(2, 16, 1, 11), QStringLiteral("Total Geral"));
        QCOMPARE(d.textAt(2, 16, 20, 9), QStringLiteral("   600,00"));
    }

    // Big amounts never touch the due date, long names stop before the next column,
    // and a summary that does not fit goes on on a new page under its heading.
    void conferenciaComValoresAltosEUltimaPaginaCheia()
    {
        QList<QVariantMap> analiticos;
        const QStringList valores = {QStringLiteral("1000.00"), QStringLiteral("9999999.99"), QStringLiteral("123456.78")};
        for (int i = 1; i <= 56; ++i)
            analiticos << QVariantMap{{"numped", i},
                                      {"cliente", QStringLiteral("CLIENTE COM UM NOME MUITO COMPRIDO QUE NAO CABE NA COLUNA %1").arg(i)},
                                      {"moeda", QStringLiteral("CARTAO DE CREDITO PARCELADO")},
                                      {"vlliq", valores.at(i % 3)},
                                      {"parcela", QStringLiteral("12")},
                                      {"dtvencimento", QDate(2025, 5, 31)}};
        const QList<QVariantMap> sinteticos = {{{"moeda", QStringLiteral("CARTAO DE CREDITO PARCELADO")}, {"total", QStringLiteral("1.00")}},
                                               {{"moeda", QStringLiteral("CHEQUE")}, {"total", QStringLiteral("2.00")}},
                                               {{"moeda", QStringLiteral("DINHEIRO")}, {"total", QStringLiteral("3.00")}}};
        reports::MatrixPrinter p(reports::MatrixSetup::conferenciaCaixa());
        p.setOutput(reports::MatrixPrinter::Output::None);
        imprimeConferencia(p, analiticos, sinteticos, 600, QStringLiteral("CAIXA1"), QDateTime(QDate(2025, 6, 1), QTime(18, 5, 0)));
        const reports::MatrixDocument& d = p.document();
        for (int l = 7; l <= 62; ++l) {
            const QString linha = d.pageLines(1).at(l - 1);
            QVERIFY2(linha.mid(73, 11) == QStringLiteral("31/05/2025 "), qPrintable(linha));
            QVERIFY2(linha.mid(54, 1) == u" " && linha.mid(59, 1) == u" " && linha.mid(72, 1) == u" ", qPrintable(linha));
        }
        QCOMPARE(d.textAt(1, 7, 74, 23), QStringLiteral("31/05/2025 9.999.999,99"));
        QCOMPARE(d.textAt(1, 9, 86, 11), QStringLiteral("   1.000,00"));
        QCOMPARE(d.textAt(1, 7, 61, 13), QStringLiteral("CARTAO DE CR "));
        // 56 details end on 62: the summary does not fit and goes on the next page under its heading
        QCOMPARE(d.pageLines(1).at(62).trimmed(), QString());
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.textAt(2, 5, 1, 6), QStringLiteral("Resumo"));
        QCOMPARE(d.textAt(2, 6, 1, 3), QStringLiteral("---"));
        QCOMPARE(d.textAt(2, 7, 1, 19), QStringLiteral("CARTAO DE CREDITO  "));
        QCOMPARE(d.textAt(2, 9, 1, 8), QStringLiteral("DINHEIRO"));
        QCOMPARE(d.textAt(2, 12, 1, 11), QStringLiteral("Total Geral"));
        QCOMPARE(d.textAt(2, 12, 20, 9), QStringLiteral("     6,00"));
    }

    void parcelamentoPelaJanela()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("300.00"));
        const qlonglong codrec = pendente(ped, cli, QStringLiteral("300.00"));
        TfrmParcelamentoCaixa w({{"codrec", codrec}, {"numped", ped}, {"codcli", cli}, {"cliente", "MARIA"}, {"vlliq", "300.00"}});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblValor->text(), QStringLiteral("300,00"));
        QCOMPARE(w.edtParcela->text(), QStringLiteral("1"));
        w.edtVencimento->setText(QStringLiteral("31/01/2025"));
        w.edtValor->clear();
        testsupport::digita(w.edtValor, QStringLiteral("1.00,00")); // the dots fall out: 100,00
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(w.DBGrid1->rowCount(), 3);
        QCOMPARE(w.DBGrid1->item(1, 2)->text(), QStringLiteral("28/02/2025"));
        QCOMPARE(w.DBGrid1->item(2, 2)->text(), QStringLiteral("28/03/2025"));
        QCOMPARE(w.lblQtdeParcelas->text(), QStringLiteral("03"));
        QCOMPARE(w.lblSaldo->text(), QStringLiteral("0,00"));
        QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido."));
        QCOMPARE(dialogs->last().icon, shell::Icon::Warning);

        w.edtValor->setText(QStringLiteral("abc"));
        QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("O campo Valor não tem um número válido: \"abc\"."));
        // what used to wrap around to R$ 0,84 is refused with the column's limit
        w.edtValor->setText(QStringLiteral("184467440737095517"));
        QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("O valor do campo Valor passa do limite de 9.999.999.999.999,99."));

        QTest::mouseClick(w.btnSair, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(w.concluido());  // the billing window notes it in its status line
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND acertado='S'"), {ped}), 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=?"), {codrec}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND codusur=7"), {ped}), 3);
    }

    void sairComSaldoPerguntaEDescarta()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        const qlonglong codrec = pendente(ped, cli, QStringLiteral("100.00"));
        TfrmParcelamentoCaixa w({{"codrec", codrec}, {"numped", ped}, {"codcli", cli}, {"cliente", "MARIA"}, {"vlliq", "100.00"}});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.edtValor->setText(QStringLiteral("50,00"));
        QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        dialogs->answers << false;
        QTest::mouseClick(w.btnSair, Qt::LeftButton);
        QVERIFY(w.isVisible());
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Por favor informe o resto das parcelas")));
        dialogs->answers << true;
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=? AND parcela=0"), {codrec}), 1);
    }

    void excluirLancamentoSemLinhas()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        TfrmParcelamentoCaixa w({{"codrec", pendente(ped, cli, "100.00")}, {"numped", ped}, {"codcli", cli}, {"vlliq", "100.00"}});
        w.ExcluirLancamentoClick();
        QCOMPARE(dialogs->last().text, QStringLiteral("Não há registros a serem excluídos."));
        QCOMPARE(dialogs->last().icon, shell::Icon::Question);
    }

    void quitarSemTituloDizQueFalta()
    {
        TfrmRecebimentoCaixa w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(dialogs->shown.isEmpty()); // cash account 1 exists
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        QTest::mouseClick(w.btnQuitar, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Escolha na lista o título que vai ser baixado."));
    }

    void quitarPelaJanela()
    {
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"), QStringLiteral("123.456.789-09"));
        const qlonglong codrec = parcela(pedido(cli, QStringLiteral("250.00")), cli, cheque, QStringLiteral("250.00"),
                                         QDate::currentDate().addDays(-1));
        TfrmRecebimentoCaixa w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(w.DBGrid1->item(0, 4)->text(), QStringLiteral("1"));
        QCOMPARE(w.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
        w.rbCpf->click();
        QCOMPARE(w.lblPesquisa->text(), QStringLiteral("Digite o CPF do cliente desejado:"));
        w.edt->setFocus();
        QTest::keyClicks(w.edt, QStringLiteral("999"));
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        QTest::mouseClick(w.btnMostrarTodos, Qt::LeftButton);
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        dialogs->answers << true;
        QTest::mouseClick(w.btnQuitar, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("Título baixado com sucesso."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        QCOMPARE(db::scalar(QStringLiteral("SELECT codcaixa FROM contasreceber WHERE codrec=?"), {codrec}).toInt(), 1);
    }

    void cancelamentoPerguntaAntesDeExcluir()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("30.00"));
        for (int i = 0; i < 3; ++i)
            item(ped, cli, produto(QStringLiteral("S")), QStringLiteral("1"));
        TfrmCancelPedidos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        dialogs->answers << false;
        w.ExcluirPedidoClick();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido")), 1);
        dialogs->answers << true;
        w.ExcluirPedidoClick();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedido")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens")), 0);
        QCOMPARE(w.DBGrid1->rowCount(), 0);
    }
};

QTEST_MAIN(TestJanelasCaixa)
#include "test_janelascaixa.moc"

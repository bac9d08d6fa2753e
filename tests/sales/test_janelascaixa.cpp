/*
 * Drives the cash-desk windows for billing, instalment plans, title receipt and order cancellation
 * through simulated clicks and keys against a test database. It then checks the resulting rows,
 * grid contents and dialog texts. Message boxes are replaced by ScriptedDialogs, installed fresh
 * before each test: each question takes the next queued answer, and every dialog shown is recorded
 * with its text, caption and icon. The session is set once to user CAIXA1, code 7, desk 1, and the
 * windows use these as the operator. The cash conference printout is checked character by
 * character on its text page grid.
 */
#include "fixtures.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "sales/conferenciacaixa.h"
#include "sales/faturamento.h"
#include "sales/parcelamento.h"
#include "sales/recebimento.h"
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
#include <QDateEdit>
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

// Selects the row, then clicks and double-clicks the centre of its first cell on the viewport,
// which is the widget that receives mouse events in item views.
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
    // Session values are set once for all tests: code 7 turns up as codusur on new instalments and
    // desk 1 as codcaixa on received titles, as later tests check.
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("janelascaixa"));
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA1");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }
    // A new ScriptedDialogs for each test starts with an empty answer queue and an empty shown
    // list, so counts such as shown.size() refer to the current test only.
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    // Typing MAR narrows the grid from two unbilled orders to MARIA's, whose value appears as
    // 1.500,00; a double click must ask before billing.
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
        // The question's default button is Yes; answering No leaves the order unbilled and the
        // window on its first tab.
        dialogs->answers << false;
        duploClique(w.DBGrid1, 0);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->last().text, pergunta);
        QVERIFY(testsupport::ultimaPerguntaPadraoSim());
        QVERIFY(db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
        QCOMPARE(w.PageControl1->currentIndex(), 0);

        // Answering Yes bills the order, switches to the pending tab with its title selected, and
        // lowers the stock from 5 to 3.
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

    // Rows: another operator bills the order, leaving its one title, or the order is deleted,
    // leaving none; either way the double click must give a warning instead of billing, and the
    // refreshed grid keeps only the other order.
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
        // The change comes after the window has loaded its list, so the grid still shows the old
        // row when it is double-clicked.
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

    // A service order is billed only when its repair is finished; sales orders whatever their state.
    void faturaSoOSProntaParaEntrega_data()
    {
        QTest::addColumn<QString>("tipoos");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("recusa"); // empty: billed
        // Status letters A, O and P are refused with the state spelled out in the message; R is
        // billed, and a sales order (tipo N) is billed even in status A.
        QTest::newRow("OS aberta") << QStringLiteral("S") << QStringLiteral("A") << QStringLiteral("ABERTA / EM CONSERTO");
        QTest::newRow("OS aguardando aprovação") << QStringLiteral("S") << QStringLiteral("O") << QStringLiteral("AGUARDANDO APROVAÇÃO DO CLIENTE");
        QTest::newRow("OS aguardando peça") << QStringLiteral("S") << QStringLiteral("P") << QStringLiteral("AGUARDANDO PEÇA");
        QTest::newRow("OS aguardando retirada") << QStringLiteral("S") << QStringLiteral("R") << QStringLiteral("");
        QTest::newRow("venda") << QStringLiteral("N") << QStringLiteral("A") << QStringLiteral("");
    }
    void faturaSoOSProntaParaEntrega()
    {
        QFETCH(QString, tipoos);
        QFETCH(QString, status);
        QFETCH(QString, recusa);
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("80.00"), tipoos, status);
        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dialogs->answers << true;
        duploClique(w.DBGrid1, 0);
        // Billed: the order has status F and appears as the only pending title on the second tab.
        if (recusa.isEmpty()) {
            QCOMPARE(texto(QStringLiteral("SELECT status FROM pedido WHERE numped=?"), {ped}), QStringLiteral("F"));
            QCOMPARE(w.DBGrid2->rowCount(), 1);
            return;
        }
        // Refused: a Warning names the order and its state, and the status, billing date and
        // titles all stay as they were.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("A \"OS\" %1 está %2 e não pode ser faturada.\nSó se fatura uma \"OS\" com o conserto "
                                "concluído: no acompanhamento de OS, deixe-a como \"Aguardando Retirada\" e fature de novo.")
                     .arg(ped)
                     .arg(recusa));
        QCOMPARE(dialogs->last().icon, shell::Icon::Warning);
        QCOMPARE(texto(QStringLiteral("SELECT status FROM pedido WHERE numped=?"), {ped}), status);
        QVERIFY(db::scalar(QStringLiteral("SELECT dtfatura FROM pedido WHERE numped=?"), {ped}).isNull());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber")), 0);
        QCOMPARE(w.DBGrid1->rowCount(), 1);
    }

    // Supplier allowances are never offered to a client, nor taken if asked for.
    void verbaDeFornecedorNaoEFormaDoCliente()
    {
        // Form type VB is left out of the form list and refused by adicionaParcela with
        // FormaInvalida, while the CH form and form 1 are offered; no instalment row reaches
        // cadformapag.
        const int verba = moeda(QStringLiteral("VERBA FORNECEDOR"), QStringLiteral("VB"));
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        // The window is built from the pending title's row values: its codrec, order, client and
        // value.
        TfrmParcelamentoCaixa w({{"codrec", pendente(ped, cli, "100.00")}, {"numped", ped}, {"codcli", cli}, {"vlliq", "100.00"}});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.cbMoeda->findData(verba), -1);
        QVERIFY(w.cbMoeda->findData(cheque) >= 0);
        QVERIFY(w.cbMoeda->findData(1) >= 0);
        QCOMPARE(adicionaParcela(ped, 10000, 1, QDate::currentDate(), verba, 10000), Adicao::FormaInvalida);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
    }

    // The window opens with focus in the client search, and pressing Return there and then in
    // whatever widget has focus must not reach the close-cash action, so no dialog appears.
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
        // The close question defaults to No; answering No lists the cash total and closes nothing.
        dialogs->answers << false;
        QTest::mouseClick(w.btnEncerrarCaixa, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("Valores recebidos no caixa aberto:\n\nDINHEIRO: 10,00\n\n"
                                                      "Total: R$ 10,00\n\nTem certeza de que quer fechar o caixa?"));
        QVERIFY(!testsupport::ultimaPerguntaPadraoSim());
        QVERIFY(db::scalar(QStringLiteral("SELECT cxencerrado FROM contasreceber WHERE codrec=?"), {codrec}).isNull());
        dialogs->answers << true << false; // closes, prints nothing
        QTest::mouseClick(w.btnEncerrarCaixa, Qt::LeftButton);
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE codrec=?"), {codrec}).toDate(),
                 QDate::currentDate());
        QCOMPARE(w.grdAnalitico->rowCount(), 0);
        QCOMPARE(w.lblTotalFaturamento->text(), QStringLiteral("R$ 0,00"));
    }

    // Closing shows the figures by payment form, closes only what was shown and
    // prints the closed day's conference, then and later.
    void encerraCaixaComConferencia()
    {
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        parcela(ped, cli, 1, QStringLiteral("60.00"), QDate::currentDate(), 1);
        parcela(ped, cli, cheque, QStringLiteral("1040.00"), QDate::currentDate().addMonths(1), 2);
        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // figures changed after they were shown: nothing is closed
        QCOMPARE(encerraCaixaConferido(2, 10000), Encerramento::Mudou);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE cxencerrado IS NOT NULL")), 0);

        // Yes to closing and Yes to printing; the close question lists the totals per form in name
        // order with their sum, and the second question offers today's conference.
        dialogs->answers << true << true;
        QTest::mouseClick(w.btnEncerrarCaixa, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown.at(0).text, QStringLiteral("Valores recebidos no caixa aberto:\n\nCHEQUE: 1.040,00\n"
                                                           "DINHEIRO: 60,00\n\nTotal: R$ 1.100,00\n\n"
                                                           "Tem certeza de que quer fechar o caixa?"));
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(dialogs->shown.at(1).text,
                 QStringLiteral("Caixa encerrado em %1. Deseja imprimir o relatório de conferência agora?").arg(hoje));
        // Both titles are closed with today's date, the cheque due next month included.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE cxencerrado=CURRENT_DATE")), 2);
        auto confere = [&](const reports::MatrixDocument& d) {
            QCOMPARE(d.pageCount(), 1);
            QCOMPARE(d.textAt(1, 7, 1, 6).trimmed(), QString::number(ped));
            QCOMPARE(d.textAt(1, 7, 14, 5), QStringLiteral("MARIA"));
            QCOMPARE(d.textAt(1, 7, 86, 11), QStringLiteral("   1.040,00"));
            QCOMPARE(d.textAt(1, 8, 86, 11), QStringLiteral("      60,00"));
            QCOMPARE(d.textAt(1, 10, 1, 6), QStringLiteral("Resumo"));
            QCOMPARE(d.textAt(1, 15, 1, 11), QStringLiteral("Total Geral"));
            QCOMPARE(d.textAt(1, 15, 20, 9), QStringLiteral(" 1.100,00"));
        };
        // ultimaConferencia gives the document printed at closing, and the open-period grid is
        // empty afterwards.
        confere(w.ultimaConferencia());
        QCOMPARE(w.grdAnalitico->rowCount(), 0);

        // the closed day prints again later, from its date or from "Imprimir"
        w.PageControl1->setCurrentIndex(2);
        QCOMPARE(w.edtDtEncerrado->date(), QDate::currentDate());
        // Both buttons ask first and then print the day chosen in edtDtEncerrado, which starts at
        // today; each printout must match the one made at closing.
        for (QPushButton* b : {w.btnImprimirEncerrado, w.btnImprimir}) {
            dialogs->answers << true;
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(dialogs->last().text,
                     QStringLiteral("Deseja imprimir o relatório de conferência do caixa encerrado em %1 agora?").arg(hoje));
            confere(w.ultimaConferencia());
        }
        // A day with no closing gets a message naming that date instead of the print question.
        w.edtDtEncerrado->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(w.btnImprimirEncerrado, Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Nenhum caixa foi encerrado em %1.")
                     .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))));

        // nothing left to close
        QTest::mouseClick(w.btnEncerrarCaixa, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("Não há valores recebidos no caixa aberto: nada a encerrar."));
    }

    // A wrong plan is undone while none of it was received; the order goes back
    // to the pending list with its whole value.
    void desfazParcelamentoSoSemRecebimento_data()
    {
        QTest::addColumn<QString>("depois"); // what happened to the plan before the undo
        QTest::addColumn<QString>("recusa"); // empty: undone
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // In the second row another desk receives the cheque instalment (parcela 2); in the third,
        // the cash instalment (parcela 1) is marked as closed in the cash; either one blocks the
        // undo and is named in the refusal.
        QTest::newRow("nada recebido") << QString() << QString();
        QTest::newRow("cheque recebido") << QStringLiteral("recebe")
                                         << QStringLiteral("a parcela 2 já foi recebida em %1").arg(hoje);
        QTest::newRow("caixa encerrado") << QStringLiteral("encerra")
                                         << QStringLiteral("a parcela 1 já foi fechada no caixa encerrado em %1").arg(hoje);
    }
    void desfazParcelamentoSoSemRecebimento()
    {
        QFETCH(QString, depois);
        QFETCH(QString, recusa);
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        // Billing an order with no items creates its pending title (parcela 0) for the whole
        // 100.00, which the plan then replaces.
        QCOMPARE(faturaPedido(ped, operadorLogado()), Faturamento::Faturado);
        const qlonglong pend = db::scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE numped=?"), {ped}).toLongLong();
        // The arguments, as their numbers show, are: order, order total 10000 cents, instalment
        // number, due date, form and amount in cents; 3000 in cash and 7000 in cheque make up the
        // total, so the plan can be concluded over pend.
        QCOMPARE(adicionaParcela(ped, 10000, 1, QDate::currentDate(), 1, 3000), Adicao::Adicionada);
        QCOMPARE(adicionaParcela(ped, 10000, 2, QDate::currentDate().addMonths(1), cheque, 7000), Adicao::Adicionada);
        QCOMPARE(concluiParcelamento(ped, cli, {pend}, operadorLogado()), Conclusao::Concluida);

        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControl1->setCurrentIndex(2);
        // The open-period grid lists both instalments before the other desk acts.
        QCOMPARE(w.grdAnalitico->rowCount(), 2);
        // another desk acts while this list is open
        if (depois == QLatin1String("recebe"))
            QCOMPARE(quitaTitulo(db::scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE moeda=?"), {cheque}).toLongLong(),
                                 QStringLiteral("1"), operadorLogado()),
                     Baixa::Baixada);
        if (depois == QLatin1String("encerra"))
            db::execute(QStringLiteral("UPDATE contasreceber SET cxencerrado=CURRENT_DATE WHERE parcela='1'"));
        // The selected row picks the order whose plan is to be undone.
        w.grdAnalitico->setCurrentCell(1, 0);
        // The undo question defaults to No, and answering No keeps both instalments.
        dialogs->answers << false;
        w.DesfazerParcelamentoClick();
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Deseja desfazer o parcelamento do pedido %1?").arg(ped)));
        QVERIFY(!testsupport::ultimaPerguntaPadraoSim());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela>0"), {ped}), 2);

        dialogs->answers << true;
        w.DesfazerParcelamentoClick();
        // Refused: both instalments stay and no pending title is created again.
        if (!recusa.isEmpty()) {
            QCOMPARE(dialogs->last().text,
                     QStringLiteral("O parcelamento do pedido %1 não pode ser desfeito: %2.").arg(ped).arg(recusa));
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela>0"), {ped}), 2);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela=0"), {ped}), 0);
            return;
        }
        // Undone: the instalments are gone, the open-period grid is empty, and the order is back
        // on the pending tab as a new title for the whole 100,00, whose codrec is read from the
        // grid so the plan can be made again.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND parcela>0"), {ped}), 0);
        QCOMPARE(w.grdAnalitico->rowCount(), 0);
        w.PageControl1->setCurrentIndex(1);
        QCOMPARE(w.DBGrid2->rowCount(), 1);
        QCOMPARE(linhaAtual(w.DBGrid2).value("numped").toLongLong(), ped);
        QCOMPARE(w.DBGrid2->item(0, 4)->text(), QStringLiteral("100,00"));
        // made again, the other way
        const qlonglong devolta = linhaAtual(w.DBGrid2).value("codrec").toLongLong();
        // Redone as a single cheque instalment of 10000 cents, the open period totals 10000 again.
        QCOMPARE(adicionaParcela(ped, 10000, 1, QDate::currentDate(), cheque, 10000), Adicao::Adicionada);
        QCOMPARE(concluiParcelamento(ped, cli, {devolta}, operadorLogado()), Conclusao::Concluida);
        QCOMPARE(recebidosTotal(), 10000);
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
        // With output set to None, the rendered pages are only read back through p.document().
        reports::MatrixPrinter p(reports::MatrixSetup::conferenciaCaixa());
        p.setOutput(reports::MatrixPrinter::Output::None);
        imprimeConferencia(p, analiticos, sinteticos, 60000, QStringLiteral("CAIXA1"), QDateTime(QDate(2025, 6, 1), QTime(18, 5, 0)));
        const reports::MatrixDocument& d = p.document();
        QCOMPARE(d.pageCount(), 2);
        // textAt takes page, line, starting column and length, all counted from 1, which the
        // pageLines checks in the next test confirm.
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
        // Values cycle by i % 3: row 1 gets 9999999.99 and row 3 gets 1000.00, so the widest
        // amount, 9.999.999,99, must still leave a blank after the due date.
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
        // pageLines is indexed from zero, so mid(73, 11) is column 74, where every detail line
        // must read the date and a blank; columns 55, 60 and 73 must be blank so that cut-off text
        // never runs into the next column.
        for (int l = 7; l <= 62; ++l) {
            const QString linha = d.pageLines(1).at(l - 1);
            QVERIFY2(linha.mid(73, 11) == QStringLiteral("31/05/2025 "), qPrintable(linha));
            QVERIFY2(linha.mid(54, 1) == u" " && linha.mid(59, 1) == u" " && linha.mid(72, 1) == u" ", qPrintable(linha));
        }
        QCOMPARE(d.textAt(1, 7, 74, 23), QStringLiteral("31/05/2025 9.999.999,99"));
        QCOMPARE(d.textAt(1, 9, 86, 11), QStringLiteral("   1.000,00"));
        // The form name is cut to 12 characters and a blank in its detail column; in the summary
        // it is also shortened and followed by blanks.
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

    // The amount 100,00 is typed once and Add is clicked three times; the three instalments reach
    // the order's 300,00, each later due date moves one month and is held to the month's last day
    // (31/01, 28/02, 28/03), and a fourth click is refused because the instalments already reach
    // the order value.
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
        testsupport::digita(w.edtValor, QStringLiteral("100,00"));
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

        // Text that is not a number is refused with a message naming the field and quoting what
        // was typed.
        w.edtValor->setText(QStringLiteral("abc"));
        QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        QCOMPARE(dialogs->last().text, QStringLiteral("O campo Valor não tem um número válido: \"abc\"."));
        // what used to wrap around to R$ 0,84 is refused with the column's limit
        w.edtValor->setText(QStringLiteral("184467440737095517"));
        QTest::mouseClick(w.btnAdicionar, Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("O valor do campo Valor passa do limite de 9.999.999.999.999,99."));

        // Leaving with a zero balance concludes the plan: three instalments marked acertado S with
        // operator code 7 from the session, and the pending title removed.
        QTest::mouseClick(w.btnSair, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(w.concluido());  // the billing window notes it in its status line
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND acertado='S'"), {ped}), 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec=?"), {codrec}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=? AND codusur=7"), {ped}), 3);
    }

    // With 50,00 of 100,00 planned, leaving asks for the rest; No keeps the window open, while
    // Escape answered Yes closes it and drops the draft, so cadformapag stays empty and the
    // pending title (parcela 0) remains.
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

    // The window is never shown; the handler is called directly with no instalment rows and
    // answers with a Question-icon message.
    void excluirLancamentoSemLinhas()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        TfrmParcelamentoCaixa w({{"codrec", pendente(ped, cli, "100.00")}, {"numped", ped}, {"codcli", cli}, {"vlliq", "100.00"}});
        w.ExcluirLancamentoClick();
        QCOMPARE(dialogs->last().text, QStringLiteral("Não há registros a serem excluídos."));
        QCOMPARE(dialogs->last().icon, shell::Icon::Question);
    }

    // With no titles, opening raises no dialog and Quitar only asks for a title to be picked.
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

    // Cash is received when the plan is written: it never shows as open, and a
    // title received at one desk is refused at another, naming the first receipt.
    void tituloRecebidoNaoSeRecebeDeNovo()
    {
        // Two users are added so the already-received messages can show the login of whoever
        // received each title.
        db::insert(QStringLiteral("INSERT INTO cadusuario (codusur, login) VALUES (7,'CAIXA1'), (8,'CAIXA2')"));
        const int cheque = moeda(QStringLiteral("CHEQUE"), QStringLiteral("CH"));
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong ped = pedido(cli, QStringLiteral("100.00"));
        const qlonglong pend = pendente(ped, cli, QStringLiteral("100.00"));
        const QDate hoje = QDate::currentDate();
        // 6000 cents in cash plus 4000 in cheque cover the 10000 total; the cash instalment counts
        // as received once the plan is concluded, so the receipt window lists only the cheque.
        QCOMPARE(adicionaParcela(ped, 10000, 1, hoje, 1, 6000), Adicao::Adicionada);
        QCOMPARE(adicionaParcela(ped, 10000, 2, hoje.addMonths(1), cheque, 4000), Adicao::Adicionada);
        QCOMPARE(concluiParcelamento(ped, cli, {pend}, operadorLogado()), Conclusao::Concluida);
        const qlonglong emDinheiro = db::scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE numped=? AND moeda=1"), {ped}).toLongLong();
        const qlonglong emCheque = db::scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE numped=? AND moeda=?"), {ped, cheque}).toLongLong();

        TfrmRecebimentoCaixa w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        QCOMPARE(linhaAtual(w.DBGrid1).value("codrec").toLongLong(), emCheque);

        // another desk receives the cheque while this list still shows it
        QCOMPARE(quitaTitulo(emCheque, QStringLiteral("1"), {QStringLiteral("8"), QStringLiteral("CAIXA2")}), Baixa::Baixada);
        dialogs->answers << true;
        // The stale row is refused with a message naming the other desk's login, the list
        // refreshes to empty, and codusurbaixa stays 8.
        QTest::mouseClick(w.btnQuitar, Qt::LeftButton);
        const QString primeira = QStringLiteral("Esse título já foi recebido em %1 por CAIXA2. Nada foi alterado.")
                                     .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(dialogs->last().text, primeira);
        QCOMPARE(w.DBGrid1->rowCount(), 0);
        QCOMPARE(conta(QStringLiteral("SELECT codusurbaixa FROM contasreceber WHERE codrec=?"), {emCheque}), 8);

        // the cash instalment was taken by whoever wrote the plan; the closing settles it
        BaixaAnterior anterior;
        // The out-parameter receives the earlier receipt, and the message built from it names
        // CAIXA1, who concluded the plan.
        QCOMPARE(quitaTitulo(emDinheiro, QStringLiteral("1"), {QStringLiteral("8"), QStringLiteral("CAIXA2")}, &anterior),
                 Baixa::JaBaixada);
        QCOMPARE(mensagemJaRecebido(anterior), QString(primeira).replace(QStringLiteral("CAIXA2"), QStringLiteral("CAIXA1")));
        // both stay in the open cash period until it is closed
        QCOMPARE(recebidosTotal(), 10000);
        // Closing the cash gives the cash instalment today's dtquitacao.
        encerraCaixa();
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtquitacao FROM contasreceber WHERE codrec=?"), {emDinheiro}).toDate(), hoje);
    }

    // Cancelling from the window asks first: No leaves the order in place, while Yes deletes it
    // with its three items and empties the grid.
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

// "Conciliar Pedidos deste Cliente" driven through the cash-desk window: the
// client's pending titles are settled together by one plan of instalments.
#include "fixtures.h"
#include "sales/parcelamento.h"
#include "sales/tfrmfaturamento.h"
#include "sales/tfrmparcelamentocaixa.h"
#include "shell/session.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace sales;
using namespace fixture;
using testsupport::ScriptedDialogs;

namespace {

const QString kConciliar = QStringLiteral("Conciliar Pedidos deste Cliente");

struct Cenario {
    qlonglong cli, pedA, recA, pedB, recB, recOutro;
};

// MARIA owes 70,00 (order A) and 30,00 (order B); JOSÉ owes 55,00.
Cenario cenario()
{
    Cenario c{};
    c.cli = cliente(QStringLiteral("MARIA"));
    c.pedA = pedido(c.cli, QStringLiteral("70.00"));
    c.recA = pendente(c.pedA, c.cli, QStringLiteral("70.00"));
    const qlonglong jose = cliente(QStringLiteral("JOSÉ"));
    c.recOutro = pendente(pedido(jose, QStringLiteral("55.00")), jose, QStringLiteral("55.00"));
    c.pedB = pedido(c.cli, QStringLiteral("30.00"));
    c.recB = pendente(c.pedB, c.cli, QStringLiteral("30.00"));
    return c;
}

// Clicks the pending row of the order, right-clicks it and chooses the
// pop-up item as a clerk does.
void conciliaPeloMenu(TfrmFaturamento& w, qlonglong numped)
{
    w.PageControl1->setCurrentIndex(1);
    const int linha = int(testsupport::coluna(w.DBGrid2, 1).indexOf(QString::number(numped)));
    QVERIFY2(linha >= 0, "pedido fora da lista de pendentes");
    const QPoint pos = w.DBGrid2->visualItemRect(w.DBGrid2->item(linha, 0)).center();
    QTest::mouseClick(w.DBGrid2->viewport(), Qt::LeftButton, {}, pos);
    QCOMPARE(w.DBGrid2->currentRow(), linha);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, w.DBGrid2->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(w.DBGrid2->viewport(), &menu);
    QVERIFY(w.PopupPendentes->isVisible());
    QAction* acao = nullptr;
    for (QAction* a : w.PopupPendentes->actions())
        if (a->text() == kConciliar)
            acao = a;
    QVERIFY(acao);
    w.PopupPendentes->setActiveAction(acao);
    QTest::keyClick(w.PopupPendentes, Qt::Key_Return); // runs the plan window modally
    QVERIFY(!w.PopupPendentes->isVisible());
}

// The plan window runs modally inside the billing window's handler.
void naJanelaDoPlano(const std::function<void(TfrmParcelamentoConciliacao*)>& acao)
{
    // reached as a QDialog: closing a leftover window goes through its public reject()
    testsupport::quandoAbrir<QDialog>([acao](QDialog* d) {
        auto* p = qobject_cast<TfrmParcelamentoConciliacao*>(d);
        QVERIFY2(p, "a janela aberta não é a do parcelamento da conciliação");
        acao(p);
    });
}

// Types over the field's text (dates as digits only: the mask puts the slashes).
void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Opens the list (which reloads the forms) and picks the form with the keyboard.
void escolheMoeda(QComboBox* cb, const QString& nome)
{
    cb->showPopup();
    QAbstractItemView* lista = cb->view();
    QVERIFY(lista->isVisible());
    const int linha = cb->findText(nome);
    QVERIFY2(linha >= 0, "forma de pagamento fora da lista");
    lista->setCurrentIndex(lista->model()->index(linha, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    QVERIFY(!lista->isVisible());
    QCOMPARE(cb->currentText(), nome);
}

} // namespace

class TestConciliacao : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("conciliacao"));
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

    // 70,00 + 30,00 settled as 60,00 in cash and 40,00 on a card with a fee;
    // the instalments go under the chosen row's order, numbered by due date.
    void conciliaDoisTitulosPelaJanela()
    {
        const Cenario c = cenario();
        int visa = 0;
        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        bool planoAberto = false;
        naJanelaDoPlano([&](TfrmParcelamentoConciliacao* p) {
            planoAberto = true;
            QCOMPARE(p->windowTitle(), QStringLiteral("Parcelamento da Conciliação"));
            QCOMPARE(p->lblCliente->text(), QStringLiteral("MARIA"));
            QCOMPARE(p->lblValor->text(), QStringLiteral("100,00"));
            QCOMPARE(p->lblPedido->text(), QString::number(c.pedB));
            QCOMPARE(p->edtParcela->text(), QStringLiteral("1"));
            QCOMPARE(p->edtVencimento->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

            // A card registered meanwhile at another workstation shows up when the list opens.
            visa = moeda(QStringLiteral("VISA"), QStringLiteral("CC"), QStringLiteral("3.5"));
            escolheMoeda(p->cbMoeda, QStringLiteral("DINHEIRO"));
            digita(p->edtVencimento, QStringLiteral("10042031"));
            digita(p->edtValor, QStringLiteral("60,00"));
            QTest::mouseClick(p->btnAdicionar, Qt::LeftButton);
            QCOMPARE(p->DBGrid1->rowCount(), 1);
            QCOMPARE(p->edtParcela->text(), QStringLiteral("2"));
            QCOMPARE(p->edtVencimento->text(), QStringLiteral("10/05/2031"));
            QCOMPARE(p->lblSaldo->text(), QStringLiteral("40,00"));

            // The card is due before the cash: it becomes instalment 1.
            escolheMoeda(p->cbMoeda, QStringLiteral("VISA"));
            digita(p->edtVencimento, QStringLiteral("25032031"));
            digita(p->edtValor, QStringLiteral("40,00"));
            QTest::mouseClick(p->btnAdicionar, Qt::LeftButton);
            QCOMPARE(p->lblValorParcelas->text(), QStringLiteral("100,00"));
            QCOMPARE(p->lblQtdeParcelas->text(), QStringLiteral("02"));
            QCOMPARE(p->lblSaldo->text(), QStringLiteral("0,00"));
            QCOMPARE(testsupport::coluna(p->DBGrid1, 1), (QStringList{QStringLiteral("VISA"), QStringLiteral("DINHEIRO")}));
            QVERIFY(dialogs->shown.size() == 1); // only the question that opened the plan

            // One cent past the total is refused and staged nowhere.
            digita(p->edtValor, QStringLiteral("0,01"));
            QTest::mouseClick(p->btnAdicionar, Qt::LeftButton);
            QCOMPARE(dialogs->last().text, QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido."));
            QCOMPARE(dialogs->last().icon, shell::Icon::Warning);
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag WHERE numped=? AND tipo=1"), {c.pedB}), 2);

            QTest::mouseClick(p->btnSair, Qt::LeftButton);
            QVERIFY(!p->isVisible());
        });
        dialogs->answers << true;
        conciliaPeloMenu(w, c.pedB);
        QVERIFY(planoAberto);
        QCOMPARE(dialogs->shown.first().text, QStringLiteral("Deseja conciliar os pedidos deste cliente?"));
        QCOMPARE(dialogs->shown.size(), 2); // the question and the refused cent, nothing at the conclusion

        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE codrec IN (?,?)"), {c.recA, c.recB}), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
        const auto parc = db::rows(QStringLiteral("SELECT * FROM contasreceber WHERE codcli=? ORDER BY parcela"), {c.cli});
        QCOMPARE(parc.size(), 2);
        const struct {
            int moeda;
            const char* valor;
            QDate vencimento;
            const char* taxa;
        } esperadas[] = {{visa, "40.00", QDate(2031, 3, 25), "3.5000"}, {1, "60.00", QDate(2031, 4, 10), "0.0000"}};
        for (int i = 0; i < 2; ++i) {
            const QVariantMap& r = parc.at(i);
            QCOMPARE(r.value("parcela").toString(), QString::number(i + 1));
            QCOMPARE(r.value("numped").toLongLong(), c.pedB);
            QCOMPARE(r.value("vlliq").toString(), QLatin1String(esperadas[i].valor));
            QCOMPARE(r.value("moeda").toInt(), esperadas[i].moeda);
            QCOMPARE(r.value("moedaorig").toString(), QString::number(esperadas[i].moeda));
            QCOMPARE(r.value("dtvencimento").toDate(), esperadas[i].vencimento);
            QCOMPARE(r.value("txadministrativa").toString(), QLatin1String(esperadas[i].taxa));
            QCOMPARE(r.value("acertado").toString(), QStringLiteral("S"));
            QCOMPARE(r.value("dtfaturamento").toDate(), QDate::currentDate());
            QVERIFY(r.value("dtquitacao").isNull());
            QCOMPARE(r.value("codusur").toInt(), 7);
            QCOMPARE(r.value("nomeusur").toString(), QStringLiteral("CAIXA1"));
        }

        // The lists show the new state: JOSÉ still pending, MARIA's money received.
        QCOMPARE(testsupport::coluna(w.DBGrid2, 0), QStringList{QString::number(c.recOutro)});
        w.PageControl1->setCurrentIndex(2);
        QCOMPARE(w.grdAnalitico->rowCount(), 2);
        QCOMPARE(w.lblTotalFaturamento->text(), QStringLiteral("R$ 100,00"));
    }

    // Another desk settled order A on its own while this plan was open: the
    // conclusion is refused, this desk writes no instalment and removes no title.
    void outroCaixaConcluiPrimeiro()
    {
        const Cenario c = cenario();
        TfrmFaturamento w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        bool planoAberto = false;
        naJanelaDoPlano([&](TfrmParcelamentoConciliacao* p) {
            planoAberto = true;
            QCOMPARE(p->lblValor->text(), QStringLiteral("100,00"));
            digita(p->edtValor, QStringLiteral("100,00"));
            QTest::mouseClick(p->btnAdicionar, Qt::LeftButton);
            QCOMPARE(p->lblSaldo->text(), QStringLiteral("0,00"));

            const Operador outro{QStringLiteral("2"), QStringLiteral("CAIXA2")};
            QCOMPARE(adicionaParcela(c.pedA, 7000, 1, QDate(2031, 1, 5), 1, 7000), Adicao::Adicionada);
            QCOMPARE(concluiParcelamento(c.pedA, c.cli, {c.recA}, outro), Conclusao::Concluida);

            QTest::mouseClick(p->btnSair, Qt::LeftButton);
            QVERIFY(!p->isVisible());
        });
        dialogs->answers << true;
        conciliaPeloMenu(w, c.pedB);
        QVERIFY(planoAberto);
        QCOMPARE(dialogs->last().text, QStringLiteral("Esse pedido já foi parcelado em outro caixa. Nada foi gravado."));

        // Order B stays pending as it was; order A holds only the other desk's instalment.
        QCOMPARE(texto(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec=? AND parcela=0 AND acertado='N'"), {c.recB}),
                 QStringLiteral("30.00"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped=?"), {c.pedB}), 1);
        QCOMPARE(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(parcela,'/',vlliq,'/',nomeusur)) FROM contasreceber "
                                      "WHERE numped=?"),
                       {c.pedA}),
                 QStringLiteral("1/70.00/CAIXA2"));
        // The plan made for 100,00 is gone: B can be settled afresh for its 30,00.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadformapag")), 0);
        QCOMPARE(testsupport::coluna(w.DBGrid2, 0), (QStringList{QString::number(c.recOutro), QString::number(c.recB)}));
    }
};

QTEST_MAIN(TestConciliacao)
#include "test_conciliacao.moc"

/*
 * Tests the report-entry form TfrmLancLaudos and the functions gravaLaudo and itemLaudo against a
 * test database, checking what reaches the recibo and reciboitens tables. Helpers insert a client
 * and an order; preenche then fills a new report through the form's fields and their exit
 * handlers, adding items with insere. ScriptedDialogs, installed anew in init, answers the form's
 * questions and records each dialog, and quandoAbrir scripts the search windows the form opens.
 * The tests cover saving, editing, deleting, two form instances editing one report, refusals, a
 * rollback forced by a trigger, and the printed layout and PDF.
 */
#include "os/janelas.h"
#include "os/laudos.h"
#include "os/tfrmlanclaudos.h"
#include "os/tfrmprocclienteavulso.h"
#include "os/tfrmprocuraos.h"
#include "os/tfrmrellaudo.h"
#include "reports/outputoptions.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace os;
using testsupport::coluna;
using testsupport::quandoAbrir;
using testsupport::ScriptedDialogs;

namespace {

qlonglong cliente(const QString& nome)
{
    // Every client gets the same phone, which laudoGravadoInteiro reads back from lblTelefone.
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, tel1, cidade) VALUES (?, '3333-4444', 'BELEM')"),
                      {nome});
}

qlonglong novaOS(qlonglong codcli, const QString& status = QStringLiteral("A"))
{
    // Status defaults to 'A'; osForaDeAbertoDizPorque and buscas pass other codes. dtpedido is the
    // database's current date.
    return db::insert(QStringLiteral("INSERT INTO pedido (codcli, tipoos, status, dtpedido) VALUES (?, 'S', ?, CURRENT_DATE)"),
                      {codcli, status});
}

int conta(const QString& sql)
{
    return db::scalar(sql).toInt();
}

// Fills the item fields and clicks Inserir; valor is typed in Brazilian format, e.g. 1.234,56.
void insere(TfrmLancLaudos& w, const QString& descricao, const QString& valor, bool maodeobra)
{
    w.edtDescricao->setText(descricao);
    w.edtValor->setText(valor);
    w.chkMaoDeObra->setChecked(maodeobra);
    w.btnInserir->click();
}

// A report typed whole: client, OS, device and two items.
void preenche(TfrmLancLaudos& w, qlonglong codcli, qlonglong numped)
{
    // Order matters: btnNovo starts a new report, and each code is followed by its exit handler,
    // which looks the client or OS up and fills the labels.
    w.btnNovo->click();
    w.DBEdit5->setText(QString::number(codcli));
    w.DBEdit5Exit();
    w.DBEdit7->setText(QString::number(numped));
    w.DBEdit7Exit();
    w.edtEquipamento->setText(QStringLiteral("TELEVISOR"));
    w.edtMarca->setText(QStringLiteral("SONY"));
    w.edtModelo->setText(QStringLiteral("KDL-40"));
    w.edtNumSerie->setText(QStringLiteral("SN123"));
    w.memParecer->setPlainText(QStringLiteral("DESCARGA ELÉTRICA NA REDE"));
    // The items total 100 + 50 = 150,00, and only the second is flagged as labour.
    insere(w, QStringLiteral("PLACA FONTE"), QStringLiteral("100,00"), false);
    insere(w, QStringLiteral("MÃO DE OBRA TÉCNICA"), QStringLiteral("50,00"), true);
}

} // namespace

class TestLaudos : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("laudos"));
        os::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        // falhaNaoGravaNada ends with the failing trigger created again, so it is dropped before
        // every test.
        db::exec(QStringLiteral("DROP TRIGGER IF EXISTS falha_item"));
        // Each test gets a new ScriptedDialogs, on which answers are queued before each question.
        dialogs = ScriptedDialogs::install();
    }

    void laudoGravadoInteiro()
    {
        // registraJanelas, called in initTestCase, must have registered the form under
        // OpLancLaudo.
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("OpLancLaudo")));
        const qlonglong codcli = cliente(QStringLiteral("MARIA SEGURADA"));
        const qlonglong numped = novaOS(codcli);
        TfrmLancLaudos w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Abertura de Laudos"));
        QVERIFY(!w.btnSalvar->isEnabled() && w.btnNovo->isEnabled());
        preenche(w, codcli, numped);
        QCOMPARE(w.lblCliente->text(), QStringLiteral("MARIA SEGURADA"));
        QCOMPARE(w.lblTelefone->text(), QStringLiteral("3333-4444"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("150,00"));
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        // Filling in a report switches to the details tab and, while editing, enables Salvar and
        // disables Novo and Sair.
        QVERIFY(w.btnSalvar->isEnabled() && !w.btnNovo->isEnabled() && !w.btnSair->isEnabled());
        // nothing reaches the database before "Salvar"
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM recibo")), 0);

        // deleting an item brings the total down at once
        w.grdItens->setCurrentIndex(w.grdItens->model()->index(0, 0));
        // The queued true answers Excluir registro?; the first grid action deletes row 0, PLACA
        // FONTE, so 150 − 100 = 50,00.
        dialogs->answers << true;
        w.grdItens->actions().first()->trigger();
        QCOMPARE(dialogs->last().text, QStringLiteral("Excluir registro?"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Lançamento de Lauda"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("50,00"));
        // Adding 1.234,56 gives 50 + 1234.56 = 1284.56, stored as 1284.56 and listed as 1.284,56.
        insere(w, QStringLiteral("CAPACITOR"), QStringLiteral("1.234,56"), false);

        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(!w.editando());
        QCOMPARE(w.PageControl1->currentWidget(), w.tabListagem);
        // The save sets dtrecibo to today; this reads the only report in the table.
        const QVariantMap r = db::row(QStringLiteral("SELECT codrecibo, valor, codcliente, codos, equipamento, parecertec, "
                                                     "dtrecibo FROM recibo"));
        QCOMPARE(r.value(QStringLiteral("valor")).toString(), QStringLiteral("1284.56"));
        QCOMPARE(r.value(QStringLiteral("codos")).toLongLong(), numped);
        QCOMPARE(r.value(QStringLiteral("dtrecibo")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("parecertec")).toString(), QStringLiteral("DESCARGA ELÉTRICA NA REDE"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM reciboitens")), 2);
        QCOMPARE(coluna(w.DBGrid1, 4), QStringList{QStringLiteral("MARIA SEGURADA")});
        QCOMPARE(coluna(w.DBGrid1, 5), QStringList{QStringLiteral("1.284,56")});

        // editing: an item taken out and one added, total recomputed on save
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(w.editando());
        QCOMPARE(w.lblCliente->text(), QStringLiteral("MARIA SEGURADA"));
        QCOMPARE(coluna(w.grdItens, 0), (QStringList{QStringLiteral("MÃO DE OBRA TÉCNICA"), QStringLiteral("CAPACITOR")}));
        // Row 1 is CAPACITOR; removing it and adding FUSÍVEL 2,5 leaves 50 + 2.5 = 52.50.
        w.grdItens->setCurrentIndex(w.grdItens->model()->index(1, 0));
        dialogs->answers << true;
        w.ExcluirLanamento1Click();
        insere(w, QStringLiteral("FUSÍVEL"), QStringLiteral("2,5"), false);
        w.btnSalvarClick();
        QCOMPARE(db::scalar(QStringLiteral("SELECT valor FROM recibo")).toString(), QStringLiteral("52.50"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT GROUP_CONCAT(descricao ORDER BY coditem) FROM reciboitens")).toString(),
                 QStringLiteral("MÃO DE OBRA TÉCNICA,FUSÍVEL"));

        // a report whose OS is gone leaves the list; deleting removes items too
        db::exec(QStringLiteral("DELETE FROM pedido"));
        // Novo followed by Cancelar refreshes the list; with the order gone, the report no longer
        // appears.
        w.btnNovoClick();
        w.btnCancelarClick();
        QVERIFY(coluna(w.DBGrid1, 0).isEmpty());
        // Inserting the order again under the same numped brings the report back into the list.
        db::exec(QStringLiteral("INSERT INTO pedido (numped, codcli, status) VALUES (?, ?, 'A')"), {numped, codcli});
        w.btnNovoClick();
        w.btnCancelarClick();
        QCOMPARE(coluna(w.DBGrid1, 0).size(), 1);
        // true answers Excluir Registro?, and F8 removes the report together with its items.
        dialogs->answers << true;
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(dialogs->last().text, QStringLiteral("Excluir Registro?"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM recibo")) + conta(QStringLiteral("SELECT COUNT(*) FROM reciboitens")),
                 0);
    }

    // Two desks edit the same report: the second save finds it changed and writes
    // nothing, so the item the first desk added is never deleted by a desk that
    // did not load it; one desk's own deletions still go.
    void duasEstacoesEditamOMesmoLaudo()
    {
        const qlonglong codcli = cliente(QStringLiteral("MARIA SEGURADA"));
        const qlonglong numped = novaOS(codcli);
        // Two instances of the form stand for two desks sharing one database.
        TfrmLancLaudos mesa1, mesa2;
        preenche(mesa1, codcli, numped);
        mesa1.btnSalvarClick();
        mesa2.btnNovoClick(); // cancelling a new report refreshes the list
        mesa2.btnCancelarClick();
        // Both desks load the saved report for editing before either saves.
        for (TfrmLancLaudos* w : {&mesa1, &mesa2}) {
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
            w->btnAlterarClick();
            QVERIFY(w->editando());
        }
        // mesa1 saves first, adding CAPACITOR 10,00 for a total of 160; mesa2's save, which
        // changes only the model, is then refused and mesa2 stays in editing, so KDL-40 and all
        // three items remain.
        insere(mesa1, QStringLiteral("CAPACITOR"), QStringLiteral("10,00"), false);
        mesa1.btnSalvarClick();
        QVERIFY(!mesa1.editando());
        mesa2.edtModelo->setText(QStringLiteral("KDL-42"));
        mesa2.btnSalvarClick();
        QVERIFY(mesa2.editando());
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Esse laudo foi alterado em outra estação")));
        QCOMPARE(db::scalar(QStringLiteral("SELECT GROUP_CONCAT(descricao ORDER BY coditem) FROM reciboitens")).toString(),
                 QStringLiteral("PLACA FONTE,MÃO DE OBRA TÉCNICA,CAPACITOR"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT modelo FROM recibo")).toString(), QStringLiteral("KDL-40"));

        // opened again, the edit goes through and deletes only the item taken out here
        mesa2.btnCancelarClick();
        mesa2.DBGrid1->setCurrentIndex(mesa2.DBGrid1->model()->index(0, 0));
        mesa2.btnAlterarClick();
        // After reloading, the labour column reads Não, Sim, Não for PLACA FONTE, MÃO DE OBRA
        // TÉCNICA and CAPACITOR.
        QCOMPARE(coluna(mesa2.grdItens, 2), (QStringList{QStringLiteral("Não"), QStringLiteral("Sim"), QStringLiteral("Não")}));
        mesa2.grdItens->setCurrentIndex(mesa2.grdItens->model()->index(0, 0));
        dialogs->answers << true;
        // Deleting row 0 removes PLACA FONTE, giving 160 − 100 = 60.00; CAPACITOR, which mesa2 has
        // now loaded, survives.
        mesa2.ExcluirLanamento1Click();
        mesa2.btnSalvarClick();
        QVERIFY(!mesa2.editando());
        QCOMPARE(db::scalar(QStringLiteral("SELECT GROUP_CONCAT(descricao ORDER BY coditem) FROM reciboitens")).toString(),
                 QStringLiteral("MÃO DE OBRA TÉCNICA,CAPACITOR"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT valor FROM recibo")).toString(), QStringLiteral("60.00"));
    }

    // The codes typed must name a client and an OS that exist; nothing is written otherwise.
    void clienteEOSDesconhecidos()
    {
        const qlonglong codcli = cliente(QStringLiteral("JOSE"));
        const qlonglong numped = novaOS(codcli);
        struct Caso {
            qlonglong codcli, codos;
            QString inicio;
        };
        // 9999 and 8888 are absent from the fresh database; in each case the other code is valid,
        // so the message names the missing one.
        for (const Caso& c : {Caso{9999, numped, QStringLiteral("O cliente 9999 não existe")},
                              Caso{codcli, 8888, QStringLiteral("A \"OS\" 8888 não existe")}}) {
            Laudo l;
            l.codcliente = c.codcli;
            l.codos = c.codos;
            l.itens << itemLaudo(QStringLiteral("PLACA"), QStringLiteral("10,00"), false);
            // gravaLaudo refuses by throwing Recusa; reaching QFAIL means it wrote the report.
            try {
                gravaLaudo(l);
                QFAIL("gravado");
            } catch (const Recusa& r) {
                QVERIFY2(r.texto().startsWith(c.inicio), qPrintable(r.texto()));
            }
        }
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM recibo")), 0);
    }

    // An OS that cannot take a report is named with its state and what to do.
    void osForaDeAbertoDizPorque_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("O") << "O" << "está aguardando aprovação do cliente.";
        QTest::newRow("P") << "P" << "está aguardando peça.";
        QTest::newRow("R") << "R" << "está concluída, aguardando retirada do cliente.";
        QTest::newRow("F") << "F" << "já foi entregue ao cliente";
    }

    void osForaDeAbertoDizPorque()
    {
        QFETCH(QString, status);
        QFETCH(QString, trecho);
        const qlonglong codcli = cliente(QStringLiteral("JOSE"));
        const qlonglong numped = novaOS(codcli, status);
        TfrmLancLaudos w;
        w.btnNovoClick();
        w.DBEdit7->setText(QString::number(numped));
        // The OS search window that opens is rejected at once, leaving the message to be checked.
        quandoAbrir<TfrmProcuraOS>([](TfrmProcuraOS* p) { p->reject(); });
        w.DBEdit7Exit();
        const QString m = dialogs->lastText();
        QVERIFY2(m.startsWith(QStringLiteral("A \"OS\" %1 ").arg(numped)) && m.contains(trecho), qPrintable(m));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Lançamento de Laudo"));
        // Only a delivered order (F) lacks the hint to approve it with F4.
        if (status != QLatin1String("F"))
            QVERIFY(m.contains(QStringLiteral("Aprovar \"OS\" para Conserto [F4]")));
    }

    // Deleting with nothing in the list says so instead of asking.
    void excluirListaVazia()
    {
        TfrmLancLaudos w;
        QTest::keyClick(&w, Qt::Key_F8);
        // Exactly one dialog, a plain message, shows that no confirmation question was asked.
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->last().kind, QStringLiteral("message"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Não há laudo para excluir")));
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("codcli");
        QTest::addColumn<QString>("codos");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // C and O stand for the codes created in the test and 0 for a missing one; when descricao
        // and valor are both empty, no item is inserted.
        const QString semItem = QStringLiteral("Não foi Informado nenhum item para equipamentos com defeito ou mão de obra");
        const QString semOs = QStringLiteral("Informar Cliente ou OS do Laudo");
        const QString semValor = QStringLiteral("Descrição do Serviço ou Valor não foram informados");
        QTest::newRow("sem OS") << "C" << "0" << "PLACA" << "10,00" << semOs;
        QTest::newRow("sem cliente") << "0" << "O" << "PLACA" << "10,00" << semOs;
        QTest::newRow("sem itens") << "C" << "O" << "" << "" << semItem;
        QTest::newRow("valor vazio") << "C" << "O" << "PLACA" << "" << semValor;
        QTest::newRow("valor inválido") << "C" << "O" << "PLACA" << "dez" << QStringLiteral("O valor \"dez\" não é um valor válido.");
    }

    void recusas()
    {
        QFETCH(QString, codcli);
        QFETCH(QString, codos);
        QFETCH(QString, descricao);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        const qlonglong c = cliente(QStringLiteral("JOSE"));
        const qlonglong o = novaOS(c);
        TfrmLancLaudos w;
        w.btnNovoClick();
        w.DBEdit5->setText(codcli == QLatin1String("C") ? QString::number(c) : codcli);
        w.DBEdit7->setText(codos == QLatin1String("O") ? QString::number(o) : codos);
        if (!descricao.isEmpty() || !valor.isEmpty())
            insere(w, descricao, valor, false);
        w.btnSalvarClick();
        // Only the first dialog is checked; the form stays in editing and no recibo row is
        // written.
        QCOMPARE(dialogs->shown.first().text, mensagem);
        QCOMPARE(dialogs->shown.first().caption, QStringLiteral("Lançamento de Laudo"));
        QVERIFY(w.editando());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM recibo")), 0);
    }

    // the second item fails on the server: neither the report nor its first item stays
    void falhaNaoGravaNada()
    {
        // The trigger raises SQLSTATE 45000 for any reciboitens insert whose description is FALHA,
        // so this report's third item fails during the save.
        db::exec(QStringLiteral("CREATE TRIGGER falha_item BEFORE INSERT ON reciboitens FOR EACH ROW "
                                "IF NEW.descricao = 'FALHA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'; END IF"));
        const qlonglong codcli = cliente(QStringLiteral("ANA"));
        const qlonglong numped = novaOS(codcli);
        TfrmLancLaudos w;
        preenche(w, codcli, numped);
        insere(w, QStringLiteral("FALHA"), QStringLiteral("1,00"), false);
        w.btnSalvarClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("O laudo não foi gravado")));
        // Zero rows in both tables show that the whole save rolled back; the form keeps editing
        // with all three items in memory.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM recibo")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM reciboitens")), 0);
        QVERIFY(w.editando());
        QCOMPARE(w.laudo().itens.size(), 3);

        // an edit that fails leaves the stored report as it was
        db::exec(QStringLiteral("DROP TRIGGER falha_item"));
        // false answers the deletion question, so the count stays 3; the next delete, answered
        // true, removes row 2, FALHA, and the save stores 150.00.
        dialogs->answers << false;
        w.ExcluirLanamento1Click(); // "Não" to the question: nothing changes
        QCOMPARE(w.laudo().itens.size(), 3);
        dialogs->answers << true;
        w.grdItens->setCurrentIndex(w.grdItens->model()->index(2, 0));
        w.ExcluirLanamento1Click();
        w.btnSalvarClick();
        QCOMPARE(db::scalar(QStringLiteral("SELECT valor FROM recibo")).toString(), QStringLiteral("150.00"));
        db::exec(QStringLiteral("CREATE TRIGGER falha_item BEFORE INSERT ON reciboitens FOR EACH ROW "
                                "IF NEW.descricao = 'FALHA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha'; END IF"));
        // Editing again removes row 0 and adds another FALHA; the failing save leaves valor at
        // 150.00 and both stored items in place.
        w.btnAlterarClick();
        w.grdItens->setCurrentIndex(w.grdItens->model()->index(0, 0));
        dialogs->answers << true;
        w.ExcluirLanamento1Click();
        insere(w, QStringLiteral("FALHA"), QStringLiteral("9,00"), false);
        w.btnSalvarClick();
        QCOMPARE(db::scalar(QStringLiteral("SELECT valor FROM recibo")).toString(), QStringLiteral("150.00"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM reciboitens")), 2);
    }

    void buscas()
    {
        // ANTONIO is a second client, giving the search a row to filter out.
        cliente(QStringLiteral("ANTONIO"));
        const qlonglong codcli = cliente(QStringLiteral("ZULMIRA"));
        const qlonglong aberta = novaOS(codcli);
        const qlonglong fechada = novaOS(codcli, QStringLiteral("F"));
        TfrmLancLaudos w;
        w.btnNovoClick();
        // an unknown client opens "Procura Cliente"
        w.DBEdit5->setText(QStringLiteral("999"));
        // quandoAbrir has to be set before DBEdit5Exit, which opens the search window for the
        // unknown code 999.
        quandoAbrir<TfrmProcClienteAvulso>([](TfrmProcClienteAvulso* p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Procura Cliente"));
            // typing searches off the interface thread; Down shows the rows of the text typed
            QTest::keyClicks(p->edtPesquisa, QStringLiteral("ZUL"));
            QTest::keyClick(p->edtPesquisa, Qt::Key_Down);
            QCOMPARE(coluna(p->DBGrid1, 1), QStringList{QStringLiteral("ZULMIRA")});
            // Return on the grid picks ZULMIRA, whose code the form writes back into DBEdit5.
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        w.DBEdit5Exit();
        QCOMPARE(w.DBEdit5->text(), QString::number(codcli));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("ZULMIRA"));
        // an OS that is not open opens "Procura de OS"
        w.DBEdit7->setText(QString::number(fechada));
        bool abriu = false;
        // The OS search lists only this client's open order, not the closed one; double-clicking
        // it fills DBEdit7.
        quandoAbrir<TfrmProcuraOS>([&](TfrmProcuraOS* p) {
            abriu = true;
            QCOMPARE(coluna(p->DBGrid1, 0), QStringList{QString::number(aberta)});
            p->DBGrid1DblClick();
        });
        w.DBEdit7Exit();
        QVERIFY(abriu);
        QCOMPARE(w.DBEdit7->text(), QString::number(aberta));
    }

    void impresso()
    {
        const qlonglong codcli = cliente(QStringLiteral("MARIA SEGURADA"));
        const qlonglong numped = novaOS(codcli);
        Laudo l;
        l.codcliente = codcli;
        l.codos = numped;
        l.equipamento = QStringLiteral("TELEVISOR");
        l.marca = QStringLiteral("SONY");
        l.parecertec = QStringLiteral("DESCARGA ELÉTRICA");
        l.itens << itemLaudo(QStringLiteral("PLACA FONTE"), QStringLiteral("100,00"), false)
                << itemLaudo(QStringLiteral("REPARO"), QStringLiteral("50,00"), true);
        // gravaLaudo returns the new report's code, from which TfrmRelLaudo builds the layout.
        const int cod = gravaLaudo(l);
        const reports::ReportDocument doc = TfrmRelLaudo(cod).relatorio().layout();
        const QStringList t = doc.texts(1);
        QCOMPARE(TfrmRelLaudo::caption(), QStringLiteral("Relação de Laudo"));
        for (const QString& esperado :
             {QStringLiteral("Orçamento / Laudo Técnico"), QStringLiteral("Nome do Segurado"), QStringLiteral("MARIA SEGURADA"),
              QStringLiteral("Equipamento Sinistrado"), QStringLiteral("TELEVISOR"), QStringLiteral("R$ 150,00"),
              QStringLiteral("Parecer Técnico sobre os danos constatados (Causa e Consequência)"),
              QStringLiteral("DESCARGA ELÉTRICA"), QStringLiteral("(   ) APARELHO APRESENTA CIRCUITO ABERTO(NÃO LIGA)"),
              QStringLiteral("(   ) PASSÍVEL DE REPARO"), QStringLiteral("CARIMBO DA ASSISTÊNCIA")})
            QVERIFY2(t.contains(esperado), qPrintable(esperado));
        // each item under its own heading
        const int componentes = t.indexOf(QStringLiteral("Componente Danificados"));
        const int mao = t.indexOf(QStringLiteral("Mão de Obra"));
        QVERIFY(componentes >= 0 && mao > componentes);
        // Items are split by heading according to their labour flag: R$ 100,00 appears once
        // between the two headings and R$ 50,00 once after Mão de Obra.
        QCOMPARE(t.mid(componentes, mao - componentes).filter(QStringLiteral("R$ 100,00")).size(), 1);
        QCOMPARE(t.mid(mao).filter(QStringLiteral("R$ 50,00")).size(), 1);
        QVERIFY(t.indexOf(QStringLiteral("PLACA FONTE")) < mao && t.indexOf(QStringLiteral("REPARO")) > mao);

        // F3 asks "Output Options"; File writes the PDF where the save prompt says
        QTemporaryDir dir;
        // The PDF path lies in a temporary directory, which is removed with dir at the end of the
        // test.
        const QString pdf = dir.filePath(QStringLiteral("laudo.pdf"));
        TfrmLancLaudos w;
        // Row 0 selects the only report before F3.
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
        // fileNames answers the save prompt with that path.
        dialogs->fileNames << pdf;
        bool perguntou = false;
        // The Output Options window is scripted to choose File, so F3 goes on to the save prompt.
        quandoAbrir<reports::OutputOptions>([&](reports::OutputOptions* o) {
            perguntou = true;
            o->setDestination(reports::BandedReport::Destination::File);
            o->accept();
        });
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY(perguntou);
        QCOMPARE(dialogs->last().kind, QStringLiteral("save"));
        QFile arquivo(pdf);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray conteudo = arquivo.readAll();
        // The content is not compared; only the PDF header, the trailer and a minimum size are
        // checked.
        QVERIFY(conteudo.startsWith("%PDF-"));
        QVERIFY(conteudo.trimmed().endsWith("%%EOF"));
        QVERIFY(conteudo.size() > 2000);
    }
};

QTEST_MAIN(TestLaudos)
#include "test_laudos.moc"

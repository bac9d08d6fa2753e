/*
 * Covers the appointment window TfrmAgendamento and mudaStatusAgenda over the cadagenda table,
 * using states A, C and D (shown as Aberto and Confirmado). diaEStatus checks today's list, the
 * colours, which buttons each state enables, the confirmation questions and the refusal of a pick
 * made stale by another station. transicoes lists every pair of states with whether the change is
 * allowed. novoEValidacoes runs a new appointment through each validation message, a client search
 * by CPF, the logo fallback for the picture, saving, and cancelling an edit. ScriptedDialogs
 * answers questions in the order they are queued and records each message.
 */
#include "os/agenda.h"
#include "os/janelas.h"
#include "os/tfrmagendamento.h"
#include "os/tfrmprocuracleinteservico.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace os;
using testsupport::coluna;
using testsupport::quandoAbrir;
using testsupport::ScriptedDialogs;

namespace {

qlonglong cliente(const QString& nome, const QString& cpf = {})
{
    // An empty cpf is stored as NULL, not as an empty string.
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, cpf, tel1) VALUES (?, ?, '9999-0000')"),
                      {nome, cpf.isEmpty() ? QVariant() : QVariant(cpf)});
}

int agenda(qlonglong codcli, const QDate& dia, const QString& hora, const QString& status)
{
    // The database sets dtagendamento itself; the new codagenda is returned.
    return int(db::insert(QStringLiteral("INSERT INTO cadagenda (codcli, dtagendamento, dtservico, hrservico, servico, status) "
                                         "VALUES (?, CURRENT_DATE, ?, ?, 'VISITA', ?)"),
                          {codcli, dia, hora, status}));
}

QString status(int cod)
{
    // The status is read from the table, so checks see what was written rather than what the
    // window shows.
    return db::scalar(QStringLiteral("SELECT status FROM cadagenda WHERE codagenda = ?"), {cod}).toString();
}

} // namespace

class TestAgenda : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("agenda"));
        os::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    void diaEStatus()
    {
        const QDate hoje = QDate::currentDate();
        const qlonglong c = cliente(QStringLiteral("MARTA"));
        // Two appointments are today (15:00 confirmed, 09:30 open) and one is tomorrow. The count
        // shows only today's two, sorted by hour so 09:30 comes first.
        const int tarde = agenda(c, hoje, QStringLiteral("15:00"), QStringLiteral("C"));
        const int manha = agenda(c, hoje, QStringLiteral("09:30"), QStringLiteral("A"));
        agenda(c, hoje.addDays(1), QStringLiteral("10:00"), QStringLiteral("A"));
        QVERIFY(shell::WindowRegistry::instance().tem(QStringLiteral("CadAgenda")));

        TfrmAgendamento w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Agendamento de Serviços"));
        QCOMPARE(w.lblQtde->text(), QStringLiteral("temos:\n\n2 compromissos\nagendados"));
        QCOMPARE(coluna(w.DBGrid1, 1), (QStringList{QStringLiteral("09:30"), QStringLiteral("15:00")}));
        // colours: confirmed black and struck out, open today green
        auto* m = static_cast<QStandardItemModel*>(w.DBGrid1->model());
        // The open appointment for today is green (0,128,0). The confirmed one is black and struck
        // out.
        QCOMPARE(m->item(0, 0)->background().color(), QColor(0, 128, 0));
        QCOMPARE(m->item(1, 0)->background().color(), QColor(Qt::black));
        QVERIFY(m->item(1, 0)->font().strikeOut());
        // nothing picked yet: no state change is possible
        QVERIFY(!w.btnConfServico->isEnabled() && !w.btnCanServico->isEnabled() && !w.btnReabrir->isEnabled());

        w.DBGrid1->setCurrentIndex(m->index(0, 0));
        // Return on a row switches to the details tab and makes that row the current appointment.
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(w.codagendaAtual(), manha);
        QCOMPARE(w.lblCliente->text(), QStringLiteral("MARTA"));
        // An open appointment can be confirmed or cancelled but not reopened.
        QVERIFY(w.btnConfServico->isEnabled() && w.btnCanServico->isEnabled() && !w.btnReabrir->isEnabled());
        // states in words, in the list and in the details
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Aberto"));
        QCOMPARE(coluna(w.DBGrid1, 4), (QStringList{QStringLiteral("Aberto"), QStringLiteral("Confirmado")}));

        // "Não" changes nothing
        dialogs->answers << false;
        w.btnCanServico->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Tem certeza de que quer descartar esse agendamento?"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Pergunta."));
        QCOMPARE(status(manha), QStringLiteral("A"));
        dialogs->answers << true;
        w.btnConfServico->click();
        QCOMPARE(status(manha), QStringLiteral("C"));
        // Once confirmed, only reopening is offered and the label reads Confirmado.
        QVERIFY(!w.btnConfServico->isEnabled() && w.btnReabrir->isEnabled());
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Confirmado"));

        // the pop-up acts on the selected row
        w.DBGrid1->setCurrentIndex(m->index(1, 0));
        dialogs->answers << true;
        // Action 2 of the grid's pop-up is Reabrir. It works on the selected row (tarde) and makes
        // that row current.
        w.DBGrid1->actions().at(2)->trigger(); // "Reabrir"
        QCOMPARE(dialogs->last().text, QStringLiteral("Tem certeza de que quer reabrir a visita desse cliente?"));
        QCOMPARE(status(tarde), QStringLiteral("A"));
        QCOMPARE(w.codagendaAtual(), tarde);
        // a stale pick: the list showed 'A', another desk confirmed meanwhile
        db::exec(QStringLiteral("UPDATE cadagenda SET status = 'C' WHERE codagenda = ?"), {tarde});
        dialogs->answers << true;
        w.btnCanServicoClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Esse agendamento foi alterado em outra estação")));
        QCOMPARE(status(tarde), QStringLiteral("C"));
    }

    void transicoes_data()
    {
        // Every pair of the three states appears. Staying in the same state and going from D to C
        // are refused; the other changes are allowed.
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("para");
        QTest::addColumn<bool>("permitida");
        QTest::newRow("A->C") << "A" << "C" << true;
        QTest::newRow("D->C") << "D" << "C" << false;
        QTest::newRow("C->C") << "C" << "C" << false;
        QTest::newRow("A->D") << "A" << "D" << true;
        QTest::newRow("C->D") << "C" << "D" << true;
        QTest::newRow("D->D") << "D" << "D" << false;
        QTest::newRow("C->A") << "C" << "A" << true;
        QTest::newRow("D->A") << "D" << "A" << true;
        QTest::newRow("A->A") << "A" << "A" << false;
    }

    void transicoes()
    {
        QFETCH(QString, de);
        QFETCH(QString, para);
        QFETCH(bool, permitida);
        const int cod = agenda(cliente(QStringLiteral("X")), QDate::currentDate(), QStringLiteral("08:00"), de);
        // The caller passes the state it believes is current. A refusal leaves the stored status
        // untouched.
        QCOMPARE(mudaStatusAgenda(cod, de, para), permitida ? MudancaAgenda::Alterada : MudancaAgenda::Recusada);
        QCOMPARE(status(cod), permitida ? para : de);
    }

    void novoEValidacoes()
    {
        const qlonglong c = cliente(QStringLiteral("BRUNO"), QStringLiteral("123.456.789-01"));
        TfrmAgendamento w;
        w.show();
        w.btnNovo->click();
        // In new mode the appointment is being edited, Salvar is on, Novo and Reabrir are off, and
        // the status starts as Aberto.
        QVERIFY(w.editando() && w.btnSalvar->isEnabled() && !w.btnNovo->isEnabled() && !w.btnReabrir->isEnabled());
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Aberto"));

        struct Caso { QString data, hora, cliente, mensagem; };
        // Each case breaks exactly one field. The message must match, editing must continue, and
        // no row is written, as the count below confirms.
        for (const Caso& k : {Caso{QString(), QStringLiteral("10:00"), QString::number(c),
                                   QStringLiteral("Informe uma data de serviço válida (dd/mm/aaaa).")},
                              Caso{QStringLiteral("31/02/2026"), QStringLiteral("10:00"), QString::number(c),
                                   QStringLiteral("A data de serviço \"31/02/2026\" não é uma data válida.")},
                              Caso{QStringLiteral("10/03/2026"), QStringLiteral("25:00"), QString::number(c),
                                   QStringLiteral("A hora \"25:00\" não é uma hora válida (hh:mm).")},
                              Caso{QStringLiteral("10/03/2026"), QStringLiteral("10:00"), QString(),
                                   QStringLiteral("Informe o cliente do agendamento.")},
                              Caso{QStringLiteral("10/03/2026"), QStringLiteral("10:00"), QStringLiteral("9999"),
                                   QStringLiteral("Não existe cliente com o código 9999.")}}) {
            w.edtDtServico->setText(k.data);
            w.edtHrServico->setText(k.hora);
            w.edtCodCli->setText(k.cliente);
            // Focus is put on Salvar first, so a return of focus to the date field after a date
            // error can be seen.
            w.btnSalvar->setFocus();
            w.btnSalvarClick();
            QCOMPARE(dialogs->lastText(), k.mensagem);
            QVERIFY(w.editando());
            // Only the two date errors carry a date other than 10/03/2026.
            if (k.data != QLatin1String("10/03/2026"))  // a refused date takes the focus back
                QCOMPARE(w.focusWidget(), w.edtDtServico);
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadagenda")).toInt(), 0);

        // the client comes from the search by CPF
        quandoAbrir<TfrmProcuraCleinteServico>([](TfrmProcuraCleinteServico* p) {
            p->Filtros->button(1)->click();
            QCOMPARE(p->Label1->text(), QStringLiteral("Digite o CPF do Cliente:"));
            QTest::keyClicks(p->edtPesquisa, QStringLiteral("123456"));
            QTRY_COMPARE(coluna(p->DBGrid1, 1), QStringList{QStringLiteral("BRUNO")});
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        // The search fills both the client code and the name.
        w.btnBuscaClick();
        QCOMPARE(w.edtCodCli->text(), QString::number(c));
        QCOMPARE(w.lblCliente->text(), QStringLiteral("BRUNO"));
        // a client without a photo: no picture until the shop's logo is in the company registry
        QCOMPARE(w.origemImagem(), QString());
        // A 40×20 PNG is stored as the company logo, and leaving the code field reloads the
        // client. The picture then comes from the logo at its own size.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(logo.save(&buffer, "PNG"));
        db::execute(QStringLiteral("UPDATE cadempresa SET logo = ?"), {png});
        w.edtCodCliExit(); // leaving the client code shows the client again
        QCOMPARE(w.origemImagem(), QStringLiteral("logo"));
        QCOMPARE(w.Image1->pixmap().size(), QSize(40, 20));
        w.memServico->setPlainText(QStringLiteral("INSTALAR ANTENA"));
        // The date 10/03/2026 is left over from the last case; only the hour and the service text
        // are changed before a save that succeeds.
        w.edtHrServico->setText(QStringLiteral("14:30"));
        w.btnSalvarClick();
        QVERIFY(!w.editando());
        const QVariantMap r = db::row(QStringLiteral("SELECT codagenda, dtservico, hrservico, status, dtagendamento, servico "
                                                     "FROM cadagenda"));
        QCOMPARE(r.value(QStringLiteral("dtservico")).toDate(), QDate(2026, 3, 10));
        // left(5) drops seconds if the database returns "14:30:00".
        QCOMPARE(r.value(QStringLiteral("hrservico")).toString().left(5), QStringLiteral("14:30"));
        QCOMPARE(r.value(QStringLiteral("status")).toString(), QStringLiteral("A"));
        QCOMPARE(r.value(QStringLiteral("dtagendamento")).toDate(), QDate::currentDate());
        // the new appointment is the picked one; the calendar moved to its day
        QCOMPARE(w.codagendaAtual(), r.value(QStringLiteral("codagenda")).toInt());
        // After saving, the calendar moves to the day of the appointment.
        QCOMPARE(w.MonthCalendar1->selectedDate(), QDate(2026, 3, 10));
        QVERIFY(w.btnAlterar->isEnabled() && w.btnConfServico->isEnabled());

        // an edit half typed is not written by a state change: those are off while editing
        w.btnAlterarClick();
        w.memServico->setPlainText(QStringLiteral("MEIO DIGITADO"));
        QVERIFY(!w.btnReabrir->isEnabled() && !w.btnConfServico->isEnabled() && !w.btnCanServico->isEnabled());
        w.btnCancelarClick();
        QCOMPARE(db::scalar(QStringLiteral("SELECT servico FROM cadagenda")).toString(), QStringLiteral("INSTALAR ANTENA"));
        QCOMPARE(w.memServico->toPlainText(), QStringLiteral("INSTALAR ANTENA"));
    }
};

QTEST_MAIN(TestAgenda)
#include "test_agenda.moc"

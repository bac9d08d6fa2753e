/*
 * Tests the service-order follow-up list at three levels: the pure rules that pick a row's colours
 * and situation text, the query procuraAcompanhamento with its text filter and date-ordered
 * paging, and the TfrmProcuraDeOS window with its keys, menu, dialogs and editor hand-off. Every
 * test starts from a reset database and a session for user ANA with code 7. Orders are built
 * through cria, which always inserts a new client row and then the order that points to it. Window
 * tests install ScriptedDialogs, which answers confirmations from a queue and records every
 * message shown so the test can compare text, kind and icon.
 */
#include "os/acompanhamentoos.h"
#include "os/registrajanelasacompanhamento.h"
#include "os/tfrmprocuradeos.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/session.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

using namespace os;
using testsupport::ScriptedDialogs;

namespace {

// Fixed reference day passed explicitly to coresLinhaOS and situacaoOS, so the expected colours do
// not depend on when the suite runs; the tests that drive the window build their dates from
// QDate::currentDate instead.
const QDate kHoje(2025, 3, 10);

// Defaults describe a service order (tipoos S) in status A for client MARIA, forecast today, not
// billed and without warranty; each test overrides only the fields its case needs.
struct NovaOS {
    QString cliente = QStringLiteral("MARIA");
    QString fantasia;
    QString marca;
    QString modelo;
    QString serie;
    QString status = QStringLiteral("A");
    QVariant previsao = QDate::currentDate();
    QString tipoos = QStringLiteral("S");
    // A typed null QDate variant, so the order is created with no billing date.
    QVariant dtfatura = QVariant(QMetaType(QMetaType::QDate));
    QString garantia = QStringLiteral("N");
};

// Returns the generated numped. An empty status is sent as a typed null string variant, which
// makes it possible to create an order with no status at all, the case the search must skip.
qlonglong cria(const NovaOS& o)
{
    const qlonglong codcli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, fantasia) VALUES (?, ?)"),
                                        {o.cliente, o.fantasia});
    return db::insert(QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, Marca, modelo, numeroserie, "
                                     "dtprevisao, dtfatura, osgarantia) VALUES (?,?,?,?,?,?,?,?,?)"),
                      {o.tipoos, o.status.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(o.status),
                       codcli, o.marca, o.modelo, o.serie, o.previsao, o.dtfatura, o.garantia});
}

// Keeps the list order, so comparing these lists checks ordering as well as membership.
QList<qlonglong> numeros(const QList<LinhaAcompanhamento>& linhas)
{
    QList<qlonglong> n;
    for (const auto& l : linhas)
        n << l.numped;
    return n;
}

// Reads the stored status straight from the table, bypassing the window's cached rows, to prove
// what was actually written.
QString status(qlonglong numped)
{
    return db::scalar(QStringLiteral("SELECT status FROM pedido WHERE numped=?"), {numped}).toString();
}

void tecla(QWidget* w, Qt::Key k)
{
    QTest::keyClick(w, k);
}

} // namespace

class TestProcuraDeOS : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any test: builds the database and calls registraJanelasAcompanhamento
    // before any window is constructed.
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("procuradeos"));
        registraJanelasAcompanhamento();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    // Runs before every test. NumOSEdicao is zeroed here so abrirOSRecusaFaturadaEPassaONumero can
    // tell that the window restores it after editing.
    void init()
    {
        testsupport::resetDatabase();
        shell::sessao().UsuarioLogado = QStringLiteral("ANA");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().NumOSEdicao = 0;
    }

    // Each row gives status, warranty flag, forecast and billing date, and the expected
    // background, text colour, bold flag and situation text, all relative to kHoje. Status A is
    // green with a forecast of tomorrow, yellow with black text today, and red yesterday or with
    // no forecast at all. P differs only by warranty: S orange, N grey. F billed 89 days ago is
    // blue; at 90 days it becomes olive, black and bold, so 90 is the boundary.
    void cores_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("garantia");
        QTest::addColumn<QDate>("previsao");
        QTest::addColumn<QDate>("fatura");
        QTest::addColumn<QColor>("fundo");
        QTest::addColumn<QColor>("texto");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<QString>("situacao");
        const QColor branco(Qt::white), preto(Qt::black);
        const QDate amanha = kHoje.addDays(1), ontem = kHoje.addDays(-1);
        QTest::newRow("O") << "O" << "N" << amanha << QDate() << preto << branco << false
                           << "Esta 'OS' está aguardando aprovação do cliente.";
        QTest::newRow("R") << "R" << "N" << ontem << QDate() << QColor(227, 227, 227) << preto << false
                           << "Esta 'OS' já está aguardando a retirada do cliente.";
        QTest::newRow("P garantia") << "P" << "S" << ontem << QDate() << QColor(255, 128, 0) << branco << false
                                    << "Esta 'OS' está aguardando a peça.";
        QTest::newRow("P particular") << "P" << "N" << ontem << QDate() << QColor(188, 188, 197) << branco << false
                                      << "Esta 'OS' está aguardando a peça.";
        QTest::newRow("A no prazo") << "A" << "N" << amanha << QDate() << QColor(0, 128, 0) << branco << false
                                    << "Esta 'OS' está com o orçamento aprovado.";
        QTest::newRow("A hoje") << "A" << "N" << kHoje << QDate() << QColor(255, 255, 0) << preto << false
                                << "Esta 'OS' deverá ser entregue hoje.";
        QTest::newRow("A atrasada") << "A" << "S" << ontem << QDate() << QColor(255, 0, 0) << branco << false
                                    << "Esta 'OS' está atrasada.";
        QTest::newRow("A sem previsão") << "A" << "N" << QDate() << QDate() << QColor(255, 0, 0) << branco << false
                                        << "Esta 'OS' está atrasada.";
        // C still yields defined colours but no situation text.
        QTest::newRow("C") << "C" << "N" << amanha << QDate() << preto << branco << false << "";
        QTest::newRow("F há 89 dias") << "F" << "N" << ontem << kHoje.addDays(-89) << QColor(0, 0, 255) << branco
                                      << false << "Esta 'OS' já está entregue ao cliente.";
        QTest::newRow("F há 90 dias") << "F" << "N" << ontem << kHoje.addDays(-90) << QColor(128, 128, 0) << preto
                                      << true << "Esta 'OS' já está entregue ao cliente.";
    }
    void cores()
    {
        QFETCH(QString, status);
        QFETCH(QString, garantia);
        QFETCH(QDate, previsao);
        QFETCH(QDate, fatura);
        QFETCH(QColor, fundo);
        QFETCH(QColor, texto);
        QFETCH(bool, negrito);
        QFETCH(QString, situacao);
        // definida must be set for every status listed, C included.
        const CoresLinhaOS c = coresLinhaOS(status, garantia, previsao, fatura, kHoje);
        QVERIFY(c.definida);
        QCOMPARE(c.fundo, fundo);
        QCOMPARE(c.texto, texto);
        QCOMPARE(c.negrito, negrito);
        const auto s = situacaoOS(status, previsao, kHoje);
        // value_or(QString()) means an empty expected text accepts either no value or an empty
        // string.
        QCOMPARE(s.value_or(QString()), situacao);
    }

    // SAMS sits in a different one of the five searched fields of each order: client, trade name,
    // brand, model and serial. The sale (tipoos N) and the order with a NULL status both contain
    // SAMSUNG and must still be left out.
    void procuraPelosCincoTextos()
    {
        NovaOS a;
        a.cliente = QStringLiteral("JOÃO SAMSARA");
        const qlonglong porCliente = cria(a);
        NovaOS b;
        b.fantasia = QStringLiteral("LOJA SAMS");
        const qlonglong porFantasia = cria(b);
        NovaOS c;
        c.marca = QStringLiteral("SAMSUNG");
        const qlonglong porMarca = cria(c);
        NovaOS d;
        d.modelo = QStringLiteral("XSAMS");
        const qlonglong porModelo = cria(d);
        NovaOS e;
        e.serie = QStringLiteral("00SAMS1");
        const qlonglong porSerie = cria(e);
        cria(NovaOS{}); // matches nothing
        NovaOS venda;
        venda.tipoos = QStringLiteral("N");
        venda.marca = QStringLiteral("SAMSUNG");
        cria(venda);
        NovaOS semStatus;
        semStatus.status.clear();
        semStatus.marca = QStringLiteral("SAMSUNG");
        cria(semStatus);

        auto achados = numeros(procuraAcompanhamento(QStringLiteral("SAMS")).linhas);
        // Sorted because this test checks only which orders are found; ordering is covered by
        // ordemEPaginasPorDiaInteiro.
        std::sort(achados.begin(), achados.end());
        QCOMPARE(achados, (QList<qlonglong>{porCliente, porFantasia, porMarca, porModelo, porSerie}));
        // Eight orders exist and six are listed: even with no text, the sale and the status-less
        // order are excluded.
        QCOMPARE(procuraAcompanhamento(QString()).linhas.size(), 6);
    }

    // The text search reaches the same orders, in the same pages, as the plain
    // five-column filter, for a rare text, one found both by client and by
    // device, and one so common among clients that it is read along the dates.
    void buscaPorTextoIgualAoFiltroDasCincoColunas()
    {
        // Forecasts cycle through today, yesterday, two days ago and none, so many orders share a
        // date and the tie-breaks and the place of the missing dates all come into play.
        const QList<QVariant> previsoes = {kHoje, kHoje.addDays(-1), kHoje.addDays(-2),
                                           QVariant(QMetaType(QMetaType::QDate))};
        // Of the 24 orders, every third has client LUCAS SAMPAIO and every fourth the brand
        // SAMSUNG, so orders 0 and 12 match SAM both by client and by device. Multiples of 5 get
        // serial RARO-i. Order 7 has no status and order 9 is a sale, and both must be excluded.
        for (int i = 0; i < 24; ++i) {
            NovaOS o;
            o.cliente = i % 3 == 0 ? QStringLiteral("LUCAS SAMPAIO") : QStringLiteral("ANA");
            o.marca = i % 4 == 0 ? QStringLiteral("SAMSUNG") : QStringLiteral("LG");
            o.serie = i % 5 == 0 ? QStringLiteral("RARO-%1").arg(i) : QString();
            o.status = i == 7 ? QString() : QStringLiteral("A");
            o.tipoos = i == 9 ? QStringLiteral("N") : QStringLiteral("S");
            o.previsao = previsoes[i % previsoes.size()];
            cria(o);
        }
        // more than two thousand clients called COMUM, a few with orders
        db::exec(QStringLiteral("INSERT INTO cadcliente (cliente) SELECT CONCAT('COMUM ', seq) FROM seq_1_to_2001"));
        // Only seven of the COMUM clients, those whose name starts with COMUM 1, get an order
        // dated yesterday. The rest have no orders, so a search for COMUM finds many clients but
        // few orders.
        db::exec(QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtprevisao) SELECT 'S', 'A', codcli, ? "
                                "FROM cadcliente WHERE cliente LIKE 'COMUM 1%' LIMIT 7"),
                 {kHoje.addDays(-1)});

        // RARO-1 also matches RARO-10 and RARO-15 (serials exist for 0, 5, 10, 15 and 20), and
        // NADA DISSO matches nothing, so an empty result must also page correctly.
        for (const QString& texto : {QStringLiteral("SAM"), QStringLiteral("RARO-1"), QStringLiteral("COMUM"),
                                     QStringLiteral("NADA DISSO")}) {
            const QString padrao = QStringLiteral("%") + texto + QStringLiteral("%");
            QList<qlonglong> esperado;
            // This plain SQL is the reference: service orders with a status, LIKE on the five
            // columns, ordered by forecast descending, then client name, then numped.
            for (const auto& r : db::rows(
                     QStringLiteral("SELECT pedido.numped FROM pedido JOIN cadcliente ON cadcliente.codcli=pedido.codcli "
                                    "WHERE pedido.tipoos='S' AND pedido.status IS NOT NULL AND (cadcliente.cliente LIKE ? "
                                    "OR cadcliente.fantasia LIKE ? OR pedido.Marca LIKE ? OR pedido.modelo LIKE ? "
                                    "OR pedido.numeroserie LIKE ?) "
                                    "ORDER BY pedido.dtprevisao DESC, cadcliente.cliente, pedido.numped"),
                     {padrao, padrao, padrao, padrao, padrao}))
                esperado << r.value(QStringLiteral("numped")).toLongLong();

            // Without a position, the call must return the whole list in exactly the reference
            // order.
            QCOMPARE(numeros(procuraAcompanhamento(texto).linhas), esperado);
            // along the dates, and (one row examined there) through the indexes
            for (int examinadas : {kExaminadasAcompanhamento, 1}) {
                QList<qlonglong> lidos;
                PosicaoAcompanhamento pos;
                // The cap of 20 pages ends the loop if haMais never turns false; the comparison
                // below then fails instead of the test hanging.
                for (int paginas = 0; paginas < 20; ++paginas) {
                    // Pages of 3 rows, each call resuming from the previous page's proxima;
                    // concatenating the pages must rebuild the reference list with no gaps or
                    // repeats.
                    const PaginaAcompanhamento p = procuraAcompanhamento(texto, pos, 3, examinadas);
                    lidos << numeros(p.linhas);
                    if (!p.haMais)
                        break;
                    pos = p.proxima;
                }
                QCOMPARE(lidos, esperado);
            }
        }
    }

    // An apostrophe is an ordinary search character: D'A finds only D'AVILA, and text shaped like
    // an SQL condition finds nothing, even though two orders exist.
    void aspasEhTextoComum()
    {
        NovaOS a;
        a.cliente = QStringLiteral("D'AVILA");
        const qlonglong n = cria(a);
        cria(NovaOS{});
        QCOMPARE(numeros(procuraAcompanhamento(QStringLiteral("D'A")).linhas), QList<qlonglong>{n});
        QVERIFY(procuraAcompanhamento(QStringLiteral("' OR 1=1 -- ")).linhas.isEmpty());
    }

    // The expected order is built by hand: days descending from today, clients in name order
    // within each day, and the two orders without a forecast last, ALVARO before ZECA.
    void ordemEPaginasPorDiaInteiro()
    {
        // Three orders a day for five days, two without forecast date.
        QList<qlonglong> esperado;
        for (int dia = 0; dia < 5; ++dia) {
            QList<QPair<QString, qlonglong>> doDia;
            for (const char* nome : {"CARLA", "ANA", "BRUNO"}) {
                NovaOS o;
                o.cliente = QString::fromLatin1(nome);
                o.previsao = kHoje.addDays(-dia);
                doDia << qMakePair(o.cliente, cria(o));
            }
            // Sorting the pairs by client name puts CARLA last, although her order was created
            // first on each day.
            std::sort(doDia.begin(), doDia.end());
            for (const auto& p : doDia)
                esperado << p.second;
        }
        for (int i = 0; i < 2; ++i) {
            NovaOS o;
            o.cliente = i ? QStringLiteral("ZECA") : QStringLiteral("ALVARO");
            o.previsao = QVariant(QMetaType(QMetaType::QDate));
            esperado << cria(o);
        }
        QCOMPARE(numeros(procuraAcompanhamento(QString()).linhas), esperado);

        QList<qlonglong> lidos;
        PosicaoAcompanhamento pos;
        int paginas = 0;
        for (;;) {
            // With a page size of 4 and three orders a day, a page never splits a day: every page
            // before the last holds at least 4 rows and a multiple of 3.
            const PaginaAcompanhamento p = procuraAcompanhamento(QString(), pos, 4);
            lidos << numeros(p.linhas);
            ++paginas;
            QVERIFY(p.linhas.size() >= 4 || !p.haMais);
            if (!p.haMais)
                break;
            QCOMPARE(p.linhas.size() % 3, 0); // whole days only
            pos = p.proxima;
        }
        QCOMPARE(lidos, esperado);
        QVERIFY(paginas > 1);
        // The count is padded to two digits, and a trailing + marks a list that was cut; 300 keeps
        // all three digits.
        QCOMPARE(textoQuantidade(7, false), QStringLiteral("QUANTIDADE 07"));
        QCOMPARE(textoQuantidade(300, true), QStringLiteral("QUANTIDADE 300+"));
    }

    // The SONY order (status O, forecast today) sorts before the LG order (status A, forecast
    // three days ago). So row 0 is SONY with the black background of status O, LG's column 5 is
    // late red, and Label6 shows the situation of the first row.
    void janelaListaPintaEPesquisaACadaTecla()
    {
        NovaOS a;
        a.marca = QStringLiteral("SONY");
        a.status = QStringLiteral("O");
        const qlonglong sony = cria(a);
        NovaOS b;
        b.marca = QStringLiteral("LG");
        b.previsao = QDate::currentDate().addDays(-3);
        cria(b);
        TfrmProcuraDeOS w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Edição de \"OS\""));
        QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 02"));
        QCOMPARE(w.DBGrid1->horizontalHeaderItem(8)->text(), QStringLiteral("Colocado em Retirada por:"));
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QString::number(sony));
        QCOMPARE(w.DBGrid1->item(0, 0)->background().color(), QColor(Qt::black));
        QCOMPARE(w.DBGrid1->item(1, 5)->background().color(), QColor(255, 0, 0));
        QCOMPARE(w.Label6->text(), QStringLiteral("Esta 'OS' está aguardando aprovação do cliente."));
        w.show();
        QTest::keyClicks(w.Edit1, QStringLiteral("so"));
        // Typed text is turned to upper case in the search box.
        QCOMPARE(w.Edit1->text(), QStringLiteral("SO"));
        // the search follows a pause in typing
        QTRY_COMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 01"));
        QCOMPARE(w.linhas().first().numped, sony);

        // Separators become "-" so the whole menu layout, including the function-key hints, is
        // compared as one list.
        const QStringList menu = [&] {
            QStringList l;
            for (QAction* a : w.PopupMenu1->actions())
                l << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return l;
        }();
        QCOMPARE(menu, (QStringList{QStringLiteral("Deixar \"OS\" como Aguardando Retirada [F2]"),
                                    QStringLiteral("Aguardando Aprovação do Cliente [F3]"),
                                    QStringLiteral("Aprovar  \"OS\" para Conserto [F4]"),
                                    QStringLiteral("Colocar como aguardando peça [F5]"), QStringLiteral("-"),
                                    QStringLiteral("Imprimir \"OS\" [F6]"), QStringLiteral("Imprimir Orçamento [F7]"),
                                    QStringLiteral("Imprimir Recibo [F8]"),
                                    QStringLiteral("Imprimir Orçamento com Valor [F9]"), QStringLiteral("-"),
                                    QStringLiteral("Mostrar Alterações desta \"OS\" [F10]"),
                                    QStringLiteral("Excluir Pedido [F11]")}));
        // Down arrow in the search box moves focus into the grid.
        tecla(w.Edit1, Qt::Key_Down);
        QCOMPARE(w.focusWidget(), w.DBGrid1);
    }

    // Typed letter by letter, the list ends with the rows of the whole text; a key
    // that acts on the current row before the search arrived waits for those rows.
    void digitacaoMostraALinhaDoTextoFinal()
    {
        NovaOS a;
        a.cliente = QStringLiteral("SOARES");
        cria(a);
        NovaOS b;
        b.cliente = QStringLiteral("SOUZA");
        const qlonglong souza = cria(b);
        TfrmProcuraDeOS w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Letters are typed 40 ms apart; whatever searches start in between, only the rows for the
        // final text SOU may remain.
        for (QChar c : QStringLiteral("SOU")) {
            QTest::keyClicks(w.Edit1, QString(c));
            QTest::qWait(40);
        }
        QCOMPARE(w.Edit1->text(), QStringLiteral("SOU"));
        QTRY_COMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 01"));
        QCOMPARE(w.linhas().first().numped, souza);

        // SOUX matches nothing. Down is pressed at once, and the count must already read 00, so
        // the key waited for the pending search. It still reads 00 after 300 ms, so no later
        // result for an earlier text overwrites it.
        QTest::keyClicks(w.Edit1, QStringLiteral("X"));
        tecla(w.Edit1, Qt::Key_Down);  // at once, before the pause is over
        QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 00"));
        QTest::qWait(300);
        QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 00"));
    }

    // More orders than one page: the list says that more exist and how to reach them.
    void listaCortadaAvisa()
    {
        // kPaginaAcompanhamento + 20 orders for one client, one per day counting back from
        // yesterday (the recursive CTE yields 1 to N). That is more than one page, so the list
        // must be cut.
        const qlonglong codcli =
            db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('MUITAS')"));
        db::exec(QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtprevisao)"
                                " SELECT 'S', 'A', ?, CURRENT_DATE - INTERVAL i DAY FROM (WITH RECURSIVE n(i) AS"
                                " (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n) AS t"),
                 {codcli, kPaginaAcompanhamento + 20});
        TfrmProcuraDeOS w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Label4->text().endsWith(QLatin1Char('+')));
        QVERIFY(w.lblMais->isVisible());
        // The notice text comes from textoMais, given the number of rows actually shown.
        QCOMPARE(w.lblMais->text(), textoMais(int(w.linhas().size())));
        QVERIFY(w.lblMais->text().contains(QStringLiteral("restringir")));
        QTest::keyClicks(w.Edit1, QStringLiteral("NINGUEM"));
        // Once the list is no longer cut, the notice hides again.
        QTRY_COMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 00"));
        QVERIFY(!w.lblMais->isVisible());
    }

    // With no rows, none of F2 to F12 shows a dialog, closes the window or opens the history
    // panel.
    void teclasComListaVaziaNaoFazemNada()
    {
        TfrmProcuraDeOS w;
        w.show();
        auto* dlg = ScriptedDialogs::install();
        for (int k = Qt::Key_F2; k <= Qt::Key_F12; ++k)
            tecla(w.Edit1, Qt::Key(k));
        QVERIFY(dlg->shown.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(!w.Panel5->isVisible());
    }

    // F3 asks the same question as the menu item, writes status O, and updates both the cached row
    // and grid column 2 without the test reloading anything.
    void f3PerguntaComoOMenuEAtualiza()
    {
        const qlonglong n = cria(NovaOS{});
        TfrmProcuraDeOS w;
        w.show();
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true;
        tecla(w.Edit1, Qt::Key_F3);
        QCOMPARE(dlg->shown.first().text,
                 QStringLiteral("Tem certeza de que quer colocar esta \"OS\" como \"Aguardando Aprovação do Cliente\"?"));
        QCOMPARE(status(n), QStringLiteral("O"));
        QCOMPARE(w.linhas().first().status, QStringLiteral("O"));
        QCOMPARE(w.DBGrid1->item(0, 2)->text(), QStringLiteral("O"));
    }

    void acaoSobreLinhaVelhaAvisaEAtualiza()
    {
        const qlonglong n = cria(NovaOS{});
        TfrmProcuraDeOS w;
        w.show();
        // Changes the order behind the window's back, after its list was read.
        db::execute(QStringLiteral("UPDATE pedido SET status='F', dtfatura=CURRENT_DATE WHERE numped=?"), {n});
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true;
        // The action sees the stale row: it shows the other-workstation message, leaves status F,
        // writes no history line, and the list is refreshed to show F.
        w.FecharOS1->trigger();
        QCOMPARE(dlg->lastText(), mensagemAlteradaEmOutraEstacao());
        QCOMPARE(status(n), QStringLiteral("F"));
        QVERIFY(db::scalar(QStringLiteral("SELECT AlteracoesOS FROM pedido WHERE numped=?"), {n}).isNull());
        QCOMPARE(w.linhas().first().status, QStringLiteral("F"));
    }

    void abrirOSRecusaFaturadaEPassaONumero()
    {
        qlonglong aberta = -1;
        // Factory for the editor window: it records NumOSEdicao at the moment the editor is built,
        // so the test sees which order was handed over.
        shell::WindowRegistry::instance().registra(QStringLiteral("OpOSParticular"), [&aberta](QWidget* p) {
            auto* d = new QDialog(p);
            aberta = shell::sessao().NumOSEdicao;
            // A queued reject closes the dialog on the next event-loop pass, so no test waits on a
            // user.
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        NovaOS f;
        f.status = QStringLiteral("F");
        f.dtfatura = QDate::currentDate();
        // The billed order is given a forecast of tomorrow, so it sorts first in the list.
        f.previsao = QDate::currentDate().addDays(1);
        const qlonglong faturada = cria(f);
        const qlonglong outra = cria(NovaOS{});
        TfrmProcuraDeOS w;
        w.show();
        auto* dlg = ScriptedDialogs::install();
        QVERIFY(w.selecionaOS(faturada));
        w.DBGrid1->setFocus();
        // Return on a billed row shows the refusal and never builds the editor, so aberta stays
        // -1.
        tecla(w.DBGrid1, Qt::Key_Return);
        QCOMPARE(aberta, -1);
        QCOMPARE(dlg->lastText(), QStringLiteral("Esta \"OS\" não será possível ser editada pelo fato de já ter "
                                                 "passada pelo caixa."));
        QVERIFY(w.selecionaOS(outra));
        // F12 and a double click both open the editor with the selected order's number in the
        // session.
        tecla(w.DBGrid1, Qt::Key_F12);
        QCOMPARE(aberta, outra);
        aberta = -1;
        QVERIFY(w.selecionaOS(outra));
        emit w.DBGrid1->cellDoubleClicked(w.DBGrid1->currentRow(), 1);
        QCOMPARE(aberta, outra);
        tecla(w.Edit1, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // NumOSEdicao held the opened order while the editor was built and must be zero again once
        // the window is closed.
        QCOMPARE(shell::sessao().NumOSEdicao, 0);
    }

    void historicoDeAlteracoes()
    {
        const qlonglong n = cria(NovaOS{});
        TfrmProcuraDeOS w;
        w.show();
        auto* dlg = ScriptedDialogs::install();
        // Two confirmations are queued: one for F5 and one for FecharOS1.
        dlg->answers << true << true;
        tecla(w.Edit1, Qt::Key_F5); // awaiting part, then the search again
        QCOMPARE(status(n), QStringLiteral("P"));
        w.FecharOS1->trigger();
        QCOMPARE(status(n), QStringLiteral("R"));
        tecla(w.Edit1, Qt::Key_F10);
        // F10 opens the history panel and disables the grid until Button1 closes it.
        QVERIFY(w.Panel5->isVisible());
        QVERIFY(!w.DBGrid1->isEnabled());
        // The history holds one line per change, in the order made: first the part wait, then the
        // move to awaiting pickup.
        const QStringList linhas = w.DBMemo2->toPlainText().split(u'\n');
        QCOMPARE(linhas.size(), 2);
        QVERIFY(linhas.at(0).endsWith(QStringLiteral(" para \"OS Aguardando Peça\".")));
        QVERIFY(linhas.at(1).endsWith(QStringLiteral(" para \"OS Fechada ou Aguardando Retirada\".")));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(!w.Panel5->isVisible());
        QVERIFY(w.DBGrid1->isEnabled());
    }

    // F11 asks exactly one question and, once answered yes, deletes the order, empties the list
    // and resets the count to 00.
    void excluirPeloMenuPergunta()
    {
        const qlonglong n = cria(NovaOS{});
        TfrmProcuraDeOS w;
        w.show();
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true;
        tecla(w.Edit1, Qt::Key_F11);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->last().kind, QStringLiteral("question"));
        QVERIFY(db::row(QStringLiteral("SELECT numped FROM pedido WHERE numped=?"), {n}).isEmpty());
        QVERIFY(w.linhas().isEmpty());
        QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE 00"));
    }
};

QTEST_MAIN(TestProcuraDeOS)
#include "test_procuradeos.moc"

/*
 * Exercises the free-standing receivable titles and their window against a test database.
 * gravaTituloAvulso writes a new title when given no previous version and changes one when given
 * the version read earlier; the tests expect a code back on success, zero when the stored row no
 * longer matches or is not such a title, and a people::Recusa for invalid input. lerTituloAvulso
 * and listaTitulosAbertos are checked to see only these titles, not sale instalments. The boleto
 * printer is checked on a matrix page for field positions and overlap, and the window test walks
 * new, save, print and change.
 */
#include "finance/boleto.h"
#include "finance/receberavulso.h"
#include "finance/tfrmlancamentoavulsocontasreceber.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "sales/recebimento.h"
#include "shell/session.h"
#include "support/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace finance;
using testsupport::ScriptedDialogs;

namespace {
// The operator passed to each save and settlement; its name CAIXA is what the tests expect in
// nomeusur.
const sales::Operador kOperador{QStringLiteral("7"), QStringLiteral("CAIXA")};
// Filled in init because the database is reset before each test and the DUPLICATA row gets a new
// code every time.
int kDuplicata = 0;

// The address fields written here are the ones the window's labels and the boleto read back for
// this client.
qlonglong cliente(const QString& nome)
{
    return db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, cpf, endereco, bairro, cidade, uf, cep) "
                                     "VALUES (?, '123.456.789-09', 'RUA DAS FLORES 10', 'CENTRO', 'LONDRINA', 'PR', "
                                     "'86000-000')"),
                      {nome});
}

// Due seven days ahead so a plain title is never refused or warned about for a past due date;
// values are in cents, so 8000 is 80.00.
TituloAvulso titulo(qlonglong codcli, qint64 valor, int moeda)
{
    TituloAvulso t;
    t.codcli = codcli;
    t.vlliq = valor;
    t.dtvencimento = QDate::currentDate().addDays(7);
    t.moeda = moeda;
    return t;
}
} // namespace

class TestReceberAvulso : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("receberavulso")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        kDuplicata = int(db::insert(QStringLiteral("INSERT INTO cadmoeda (moeda, tipo) VALUES ('DUPLICATA', 'DS')")));
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }

    // An open title the cash desk lists and a cash closing does not take before it is received.
    void novoTituloEmAberto()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        // std::nullopt as the previous version marks this as a new title rather than a change.
        const qlonglong cod = gravaTituloAvulso(titulo(cli, 8000, kDuplicata), std::nullopt, kOperador, QStringLiteral("1"));
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec=?"), {cod});
        // A new title is expected as instalment 1, still open (acertado N), with moedaorig equal
        // to the form given and the operator's name recorded.
        QCOMPARE(r.value(QStringLiteral("parcela")).toString(), QStringLiteral("1"));
        QCOMPARE(r.value(QStringLiteral("acertado")).toString(), QStringLiteral("N"));
        QCOMPARE(r.value(QStringLiteral("moedaorig")).toString(), QString::number(kDuplicata));
        QCOMPARE(r.value(QStringLiteral("dtfaturamento")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("codcaixa")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("nomeusur")).toString(), QStringLiteral("CAIXA"));
        bool listado = false;
        for (const QVariantMap& t : sales::titulosEmAberto())
            listado |= t.value(QStringLiteral("codrec")).toLongLong() == cod;
        QVERIFY(listado);
        // The "MAR" filter matches the one client MARIA, so exactly one open title is listed.
        QCOMPARE(listaTitulosAbertos(QStringLiteral("MAR")).size(), 1);
    }

    void recusados_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("cliente desconhecido") << 0;
        QTest::newRow("sem moeda") << 1;
        QTest::newRow("valor zero") << 2;
        QTest::newRow("sem vencimento") << 3;
    }
    void recusados()
    {
        QFETCH(int, caso);
        // Each case spoils one field of an otherwise valid title: an unknown client code, form 0,
        // amount 0 or an empty due date.
        TituloAvulso t = titulo(cliente(QStringLiteral("JOSE")), 1000, kDuplicata);
        if (caso == 0)
            t.codcli = 999999;
        else if (caso == 1)
            t.moeda = 0;
        else if (caso == 2)
            t.vlliq = 0;
        else
            t.dtvencimento = {};
        // Every refused case must throw before writing, so the table stays empty.
        QVERIFY_THROWS_EXCEPTION(people::Recusa, gravaTituloAvulso(t, std::nullopt, kOperador, QStringLiteral("1")));
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber")).toInt(), 0);
    }

    void alteracaoDeTituloRecebidoNaoGrava()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong cod = gravaTituloAvulso(titulo(cli, 8000, 1), std::nullopt, kOperador, QStringLiteral("1"));
        const auto lido = lerTituloAvulso(cod);
        TituloAvulso t = *lido;
        t.vlliq = 9000;
        // The saved code comes back unchanged when the stored row still matches the version read.
        QCOMPARE(gravaTituloAvulso(t, lido, kOperador, QStringLiteral("1")), cod);
        // the change of amount is kept with who made it
        const QList<QVariantMap> alteracoes = alteracoesValor(cod);
        QCOMPARE(alteracoes.size(), 1);
        // The change is logged from 8000 to 9000 cents, that is from 80.00 to 90.00, with the
        // operator and a valid timestamp.
        QCOMPARE(alteracoes.first().value(QStringLiteral("vlanterior")).toString(), QStringLiteral("80.00"));
        QCOMPARE(alteracoes.first().value(QStringLiteral("vlnovo")).toString(), QStringLiteral("90.00"));
        QCOMPARE(alteracoes.first().value(QStringLiteral("nomeusur")).toString(), QStringLiteral("CAIXA"));
        QVERIFY(alteracoes.first().value(QStringLiteral("momento")).toDateTime().isValid());
        // read before it was received at the cash desk
        const auto antes = lerTituloAvulso(cod);
        QCOMPARE(sales::quitaTitulo(cod, QStringLiteral("1"), kOperador), sales::Baixa::Baixada);
        t = *antes;
        t.vlliq = 1;
        // After settlement the stale version no longer matches, so the save returns 0 and the
        // stored amount stays 90.00.
        QCOMPARE(gravaTituloAvulso(t, antes, kOperador, QStringLiteral("1")), qlonglong(0));
        QCOMPARE(db::scalar(QStringLiteral("SELECT vlliq FROM contasreceber")).toString(), QStringLiteral("90.00"));
    }

    // A sale's instalment, an advance's title and an allowance are not this
    // window's: neither listed nor read nor changed through it.
    void soTitulosAvulsos()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        const qlonglong avulso = gravaTituloAvulso(titulo(cli, 8000, 1), std::nullopt, kOperador, QStringLiteral("1"));
        // An instalment row with an order number, inserted directly; the test expects the window's
        // functions to ignore it.
        const qlonglong venda = db::insert(
            QStringLiteral("INSERT INTO contasreceber (numped, codcli, parcela, vlliq, dtfaturamento, acertado, dtvencimento, "
                           "moeda, lote, moedaorig) VALUES (77, ?, '1', 500, CURRENT_DATE, 'S', CURRENT_DATE, 1, '0', '1')"),
            {cli});
        QList<qlonglong> listados;
        for (const QVariantMap& r : listaTitulosAbertos())
            listados << r.value(QStringLiteral("codrec")).toLongLong();
        QCOMPARE(listados, QList<qlonglong>{avulso});
        QVERIFY(!lerTituloAvulso(venda));
        // A genuine title read back and given the sale row's code and amount, to see whether a
        // save can reach the other row.
        TituloAvulso falso = *lerTituloAvulso(avulso);
        falso.codrec = venda;
        falso.vlliq = 500;
        TituloAvulso mudado = falso;
        mudado.vlliq = 5;
        // Zero is expected and the sale row keeps 500.00, so a save through this path cannot
        // change a non-free-standing row.
        QCOMPARE(gravaTituloAvulso(mudado, falso, kOperador, QStringLiteral("1")), qlonglong(0));
        QCOMPARE(db::scalar(QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec=?"), {venda}).toString(),
                 QStringLiteral("500.00"));

        TfrmLancamentoAvulsoContasReceber w;
        w.show();
        // Only the free-standing title's code appears in the grid's first column; the limit label
        // stays hidden and column 4 is right-aligned.
        QCOMPARE(testsupport::coluna(w.DBGrid1, 0), QStringList{QString::number(avulso)});
        QVERIFY(!w.lblLimite->isVisible());
        QCOMPARE(w.DBGrid1->model()->index(0, 4).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // Every field where the stationery has it, and none over another.
    void boletoSemSobreposicao()
    {
        Boleto b;
        b.dtvencimento = QDate(2025, 6, 10);
        b.dtfaturamento = QDate(2025, 6, 3);
        // In cents, so 123456789 prints as 1.234.567,89; the client name is long enough to test
        // that nothing runs into a neighbouring field.
        b.valor = 123456789;
        b.cliente = QStringLiteral("COMERCIO DE ELETRONICOS E REPAROS DA AVENIDA PRINCIPAL DO CENTRO LTDA ME");
        b.cpf = QStringLiteral("123.456.789-09");
        b.cnpj = QStringLiteral("12.345.678/0001-95");
        b.endereco = QStringLiteral("RUA DAS FLORES 10");
        b.bairro = QStringLiteral("CENTRO");
        b.cidade = QStringLiteral("LONDRINA");
        b.uf = QStringLiteral("PR");
        b.cep = QStringLiteral("86000-000");
        // Both runs, without and with an order number, must lay out the same fields, since the
        // number widens the OS field.
        for (const std::optional<qlonglong>& numped : {std::optional<qlonglong>(), std::optional<qlonglong>(1234567)}) {
            b.numped = numped;
            reports::MatrixPrinter p(reports::MatrixSetup::boletoBancario());
            p.setOutput(reports::MatrixPrinter::Output::None);
            imprimeBoleto(p, b);
            const reports::MatrixDocument& d = p.document();
            QCOMPARE(d.pageCount(), 1);
            // Each textAt call reads a fixed width at a fixed place on page 1: due date, issue
            // date, then the amount right-aligned in a 12-wide field.
            QCOMPARE(d.textAt(1, 3, 65, 10), QStringLiteral("10/06/2025"));
            QCOMPARE(d.textAt(1, 7, 2, 10), QStringLiteral("03/06/2025"));
            QCOMPARE(d.textAt(1, 8, 65, 12).trimmed(), QStringLiteral("1.234.567,89"));
            // Without a number, OS is followed by blanks and DM at column 30; with 1234567 the OS
            // text spans columns 25 to 34 and DM moves to 36.
            if (!numped) {
                QCOMPARE(d.textAt(1, 7, 25, 3), QStringLiteral("OS "));
                QCOMPARE(d.textAt(1, 7, 30, 2), QStringLiteral("DM"));
            } else {
                QCOMPARE(d.textAt(1, 7, 25, 10), QStringLiteral("OS 1234567"));
                QCOMPARE(d.textAt(1, 7, 36, 2), QStringLiteral("DM"));
            }
            // no text laid over another
            for (const reports::MatrixItem& a : d.pages.first().items)
                for (const reports::MatrixItem& c : d.pages.first().items)
                    if (&a != &c && a.line == c.line)
                        QVERIFY2(a.column + a.text.size() <= c.column || c.column + c.text.size() <= a.column,
                                 qPrintable(a.text + QStringLiteral(" x ") + c.text));
            // CPF and CNPJ are both printed, six spaces apart, at the end of that line.
            QVERIFY(d.textAt(1, 17, 5, 76).endsWith(QStringLiteral("123.456.789-09      12.345.678/0001-95")));
            QVERIFY(d.textAt(1, 10, 5, 76).startsWith(QStringLiteral("um milhão")));
            QVERIFY(!d.textAt(1, 11, 5, 76).trimmed().isEmpty()); // the words go on, not off the form
            // Street and district are joined by "  -  " and only 25 characters are read, so the
            // district is cut to CEN.
            QCOMPARE(d.textAt(1, 18, 5, 25), QStringLiteral("RUA DAS FLORES 10  -  CEN"));
        }
    }

    void janela()
    {
        const qlonglong cli = cliente(QStringLiteral("MARIA"));
        TfrmLancamentoAvulsoContasReceber w;
        w.show();
        w.btnNovo->click();
        w.edtCodCli->setText(QString::number(cli));
        // The exit handler is called directly because setText alone does not leave the field; it
        // fills name and city from the client row.
        w.edtCodCliExit();
        QCOMPARE(w.lblCliente->text(), QStringLiteral("MARIA"));
        QCOMPARE(w.lblCidade->text(), QStringLiteral("LONDRINA"));
        w.edtValor->setText(QStringLiteral("80,00"));
        // Yesterday's date only triggers a warning; the save below still goes through once a valid
        // date is back.
        w.edtVencimento->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        w.edtVencimentoExit();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Esse vencimento está menor que a data atual."));
        w.cbMoeda->setCurrentIndex(w.cbMoeda->findText(QStringLiteral("DINHEIRO")));
        // an impossible date is refused before anything is written, and gets the focus back
        const QString vencimento = w.edtVencimento->text();
        // A date that parses as invalid is refused at save time with focus sent back to the field
        // and no row written.
        w.edtVencimento->setText(QStringLiteral("31/02/2030"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite uma data válida."));
        QCOMPARE(w.focusWidget(), w.edtVencimento);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber")).toInt(), 0);
        w.edtVencimento->setText(vencimento);
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber")).toInt(), 1);
        QVERIFY(w.btnImprimirBoleto->isEnabled());
        // a cash title prints no collection form and asks nothing
        dialogs->clear();
        w.btnImprimirBoletoClick();
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(!w.boleto());

        const qlonglong cod = db::scalar(QStringLiteral("SELECT codrec FROM contasreceber")).toLongLong();
        testsupport::escolhe(w, cod);
        w.btnAlterar->click();
        // Changing the form to DUPLICATA updates moeda, while moedaorig keeps the code of the form
        // chosen when the title was created.
        w.cbMoeda->setCurrentIndex(w.cbMoeda->findText(QStringLiteral("DUPLICATA")));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT moeda FROM contasreceber")).toInt(), kDuplicata);
        // the first form chosen stays the original one
        QCOMPARE(db::scalar(QStringLiteral("SELECT moedaorig FROM contasreceber")).toString(), QStringLiteral("1"));
        // With a DUPLICATA form a boleto is built: 8000 cents for MARIA, with no order number
        // since the title came from this window.
        const auto b = w.boleto();
        QVERIFY(b);
        QCOMPARE(b->valor, qint64(8000));
        QCOMPARE(b->cliente, QStringLiteral("MARIA"));
        QVERIFY(!b->numped);
    }
};

QTEST_MAIN(TestReceberAvulso)
#include "test_receberavulso.moc"

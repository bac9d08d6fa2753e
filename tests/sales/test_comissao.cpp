/*
 * Tests commission payment, where comissaoAPagar lists each salesperson's billed, unpaid order
 * lines in a period and pagaComissao pays the listed lines once. Each payment writes one settled
 * contaspagar row and stamps dtpagcomissao on the paid lines. Every test starts from a reset
 * database with commission account 44 and currency 1, then builds salespeople, orders and lines
 * through the helpers below. A race test passes "codfunc:items" keys to caixas::corrida, which
 * reaches trabalho. Window tests drive TfrmFormularioComissao with scripted dialog answers and
 * check the report layout and the PDF it writes.
 */
#include "caixas.h"
#include "fixtures.h"
#include "reports/formatacao.h"
#include "reports/outputoptions.h"
#include "sales/comissao.h"
#include "sales/dinheiro.h"
#include "sales/relatoriocomissao.h"
#include "sales/tfrmformulariocomissao.h"
#include "shell/session.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace sales;
using namespace fixture;

namespace {

// Every pagaComissao call in this file is made as this operator, not as the session user set in
// initTestCase.
const Operador kCaixa{QStringLiteral("5"), QStringLiteral("CAIXA3")};
// The window runs from 20 days ago to today, so orders billed 40 days or two months ago fall
// outside it.
const PeriodoComissao kMes{QDate::currentDate().addDays(-20), QDate::currentDate()};

// Desk key: "codfunc:coditem;coditem;..." as the desk's list read them.
bool trabalho(const QString& operacao, const QString& chave)
{
    // Any operation other than "comissao" is reported as not done.
    if (operacao != QLatin1String("comissao"))
        return false;
    // The key needs a ':', with part 0 holding the salesperson code and part 1 the ';'-separated
    // item codes.
    const QStringList partes = chave.split(QLatin1Char(':'));
    QList<qlonglong> itens;
    // SkipEmptyParts turns a key such as "3:" into an empty item list instead of one zero item.
    for (const QString& c : partes.at(1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        itens << c.toLongLong();
    // A desk counts as done only when it actually paid a line, so a desk that finds the lines
    // already paid reports false.
    return pagaComissao(partes.at(0).toInt(), itens, QStringLiteral("1"), kCaixa).linhas > 0;
}

int vendedor(const QString& nome)
{
    // The salesperson is flagged recebecomissao='S', and the new cadfunc code comes back from
    // db::insert.
    return int(db::insert(QStringLiteral("INSERT INTO cadfunc (nome, recebecomissao) VALUES (?, 'S')"), {nome}));
}

// An order of the salesperson, billed on the given date (not billed when null).
qlonglong pedidoDe(const QDate& faturado)
{
    // Each order gets its own new client.
    const qlonglong cli = cliente(QStringLiteral("CLIENTE"));
    const qlonglong ped = pedido(cli, QStringLiteral("0"));
    // A default (invalid) QDate leaves dtfatura untouched, and the tests treat such an order as
    // not billed and so not owed.
    if (faturado.isValid())
        db::execute(QStringLiteral("UPDATE pedido SET dtfatura=? WHERE numped=?"), {faturado, ped});
    return ped;
}

qlonglong linha(qlonglong numped, int codfunc, const QString& comissao, int codprod = 0)
{
    // With codprod 0 a fresh product is made, so each line has its own product; comissaoPorProduto
    // then counts one entry per line.
    if (codprod == 0)
        codprod = produto(QStringLiteral("S"));
    // The line has qt 1 and vlliq 100, and its commission comes as decimal text such as "12.00";
    // the function returns the new coditem.
    return db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, codfunc, qt, vlliq, vlcomissao) "
                                     "VALUES (?,?,?,1,100,?)"),
                      {numped, codprod, codfunc, comissao});
}

// The document title as the PDF writer stores it: UTF-16BE with its byte order mark.
QByteArray tituloPdf(const QString& titulo)
{
    QByteArray b("\xFE\xFF", 2);
    // Each UTF-16 code unit is written high byte first, so 'ç' (U+00E7) becomes 0x00 0xE7.
    for (const QChar c : titulo) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xFF));
    }
    return b;
}

} // namespace

class TestComissao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The session user (code 7, cash desk 1) is set once for all tests.
        caixas::preparaBanco(QStringLiteral("comissao"));
        shell::sessao().UsuarioLogado = QStringLiteral("CAIXA1");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }
    void init()
    {
        // A fresh database for every test means each one counts contaspagar rows from zero.
        testsupport::resetDatabase();
        testsupport::ScriptedDialogs::install();
        // Account 44 is what the payable's codconta must show in pagaComissao's checks.
        db::execute(QStringLiteral("UPDATE cadparametos SET contacomissao=44, moedadinheiro=1"));
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void pagaSoOQueFoiFaturadoEUmaVez()
    {
        const int ana = vendedor(QStringLiteral("ANA"));
        // Only the billed order counts: 12.00 + 0.34 = 12.34, and the open order's 5.00 is left
        // out.
        const qlonglong faturado = pedidoDe(QDate::currentDate());
        const qlonglong l1 = linha(faturado, ana, QStringLiteral("12.00"));
        const qlonglong l2 = linha(faturado, ana, QStringLiteral("0.34"));
        const qlonglong aberto = pedidoDe({});
        const qlonglong l3 = linha(aberto, ana, QStringLiteral("5.00"));

        ComissaoAPagar c = comissaoAPagar(kMes);
        QCOMPARE(c.vendedores.size(), 1);
        QCOMPARE(c.vendedores.at(0).value("total").toString(), QStringLiteral("12.34"));
        QCOMPARE(c.total, QStringLiteral("12.34"));
        // Both lines sit on one order, so there is one row per order but two rows per product.
        QCOMPARE(comissaoPorPedido(ana, kMes).size(), 1);
        QCOMPARE(comissaoPorProduto(ana, kMes).size(), 2);

        // Only the line ids read into c are paid.
        const PagamentoComissao p = pagaComissao(ana, c.linhas.value(ana), QStringLiteral("1"), kCaixa);
        QCOMPARE(p.linhas, 2);
        // valor is in cents, so 12.34 becomes 1234.
        QCOMPARE(p.valor, 1234);
        const QVariantMap cp = db::row(QStringLiteral("SELECT * FROM contaspagar"));
        QCOMPARE(cp.value("valor").toString(), QStringLiteral("12.34"));
        QCOMPARE(cp.value("vlpago").toString(), QStringLiteral("12.34"));
        QCOMPARE(cp.value("codfunc").toInt(), ana);
        QCOMPARE(cp.value("historico").toString(), QStringLiteral("Lançamento ref. comissão de ANA"));
        QCOMPARE(cp.value("codconta").toInt(), 44);
        QCOMPARE(cp.value("codcaixa").toInt(), 1);
        QCOMPARE(cp.value("moeda").toString(), QStringLiteral("1"));
        QCOMPARE(cp.value("dtpagamento").toDate(), QDate::currentDate());
        QCOMPARE(cp.value("quitado").toString(), QStringLiteral("S"));
        // Both paid lines are stamped with today's date, and the line on the open order stays
        // null.
        for (qlonglong l : {l1, l2})
            QCOMPARE(db::scalar(QStringLiteral("SELECT dtpagcomissao FROM pedidoitens WHERE coditem=?"), {l}).toDate(),
                     QDate::currentDate());
        QVERIFY(db::scalar(QStringLiteral("SELECT dtpagcomissao FROM pedidoitens WHERE coditem=?"), {l3}).isNull());

        // Paying again from the same list finds nothing left.
        QCOMPARE(pagaComissao(ana, c.linhas.value(ana), QStringLiteral("1"), kCaixa).linhas, 0);
        // The second call wrote no second payable.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 1);
        QVERIFY(comissaoAPagar(kMes).vendedores.isEmpty());

        // The open order's 5,00 is owed once it is billed.
        db::execute(QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE WHERE numped=?"), {aberto});
        // After billing, the 5.00 line is the only one owed.
        c = comissaoAPagar(kMes);
        QCOMPARE(c.vendedores.at(0).value("total").toString(), QStringLiteral("5.00"));
    }

    void linhaFaturadaDepoisDaListaFicaEmAberto()
    {
        const int ana = vendedor(QStringLiteral("ANA"));
        linha(pedidoDe(QDate::currentDate()), ana, QStringLiteral("10.00"));
        const qlonglong antigo = pedidoDe({});
        const qlonglong tardia = linha(antigo, ana, QStringLiteral("7.00")); // older line, billed late
        // The list is read before the old order is billed and before the 3.00 line exists, so it
        // holds only the 10.00 line.
        const ComissaoAPagar lida = comissaoAPagar(kMes);
        db::execute(QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE WHERE numped=?"), {antigo});
        const qlonglong nova = linha(pedidoDe(QDate::currentDate()), ana, QStringLiteral("3.00"));

        const PagamentoComissao p = pagaComissao(ana, lida.linhas.value(ana), QStringLiteral("1"), kCaixa);
        QCOMPARE(p.linhas, 1);
        QCOMPARE(texto(QStringLiteral("SELECT valor FROM contaspagar")), QStringLiteral("10.00"));
        // Both the late-billed line and the new line stay unpaid after the payment.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE dtpagcomissao IS NULL AND coditem IN (?,?)"),
                       {tardia, nova}),
                 2);
        // What is still owed is 7.00 + 3.00 = 10.00.
        QCOMPARE(comissaoAPagar(kMes).total, QStringLiteral("10.00"));
    }

    void foraDoPeriodoEVendedorSemLinhas()
    {
        const int ana = vendedor(QStringLiteral("ANA"));
        const int bia = vendedor(QStringLiteral("BIA"));
        // A line billed 40 days ago is outside kMes but inside a period that starts 40 days back.
        linha(pedidoDe(QDate::currentDate().addDays(-40)), ana, QStringLiteral("9.00"));
        QVERIFY(comissaoAPagar(kMes).vendedores.isEmpty());
        QCOMPARE(comissaoAPagar({QDate::currentDate().addDays(-40), QDate::currentDate()}).total, QStringLiteral("9.00"));
        QVERIFY(comissaoPorPedido(bia, kMes).isEmpty());
        QVERIFY(comissaoPorProduto(bia, kMes).isEmpty());
        // Paying a salesperson with an empty list writes no payable.
        QCOMPARE(pagaComissao(bia, {}, QStringLiteral("1"), kCaixa).linhas, 0);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 0);
    }

    void doisCaixasPagamAMesmaComissaoUmaVez()
    {
        QStringList chaves;
        qint64 esperado = 0;
        for (const char* nome : {"ANA", "BIA", "CAIO"}) {
            const int f = vendedor(QString::fromLatin1(nome));
            const qlonglong ped = pedidoDe(QDate::currentDate());
            for (int i = 1; i <= 40; ++i) {
                // The commission is "1.01" through "1.40"; for i = 7, arg pads to "1.07", which is
                // 107 cents = 100 + i.
                linha(ped, f, QStringLiteral("1.%1").arg(i, 2, 10, QLatin1Char('0')));
                // Each salesperson's expected total is 40×100 + (1+…+40) = 4820 cents, so esperado
                // reaches 3×4820 = 14460.
                esperado += 100 + i;
            }
        }
        const ComissaoAPagar c = comissaoAPagar(kMes);
        for (auto it = c.linhas.cbegin(); it != c.linhas.cend(); ++it) {
            QStringList itens;
            for (qlonglong l : it.value())
                itens << QString::number(l);
            // The key takes the form trabalho parses, such as "12:301;302".
            chaves << QString::number(it.key()) + u':' + itens.join(u';');
        }
        // The checks that follow demand no failure, exactly 3 desks done, 3 payables and no unpaid
        // line, which together show no line was paid twice.
        const caixas::Desfecho d = caixas::corrida(QStringLiteral("comissao"), chaves, 4);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE dtpagcomissao IS NULL")), 0);
        // centavos turns the summed decimal into cents so it can be compared with esperado.
        QCOMPARE(sales::centavos(db::scalar(QStringLiteral("SELECT SUM(valor) FROM contaspagar"))), esperado);
    }

    void janelaPagaEImprimeALista()
    {
        auto* dialogs = testsupport::ScriptedDialogs::install();
        const int ana = vendedor(QStringLiteral("ANA"));
        const int bia = vendedor(QStringLiteral("BIA"));
        linha(pedidoDe(QDate::currentDate()), ana, QStringLiteral("1234.50"));
        linha(pedidoDe(QDate::currentDate()), bia, QStringLiteral("2.00"));

        TfrmFormularioComissao w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window shows Brazilian formatting: 1234.50 reads "1.234,50", and the total 1234.50 +
        // 2.00 reads "1.236,50".
        QCOMPARE(w.grdSintetico->rowCount(), 2);
        QCOMPARE(w.grdSintetico->item(0, 2)->text(), QStringLiteral("1.234,50"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("1.236,50"));

        // A fixed date keeps the "Gerado" text predictable.
        const reports::ReportDocument doc = relatorioComissao(w.lista(), QDate(2026, 5, 4)).layout();
        const QStringList textos = doc.texts(1);
        QVERIFY(textos.contains(QStringLiteral("Relação de Comissão a Pagar")));
        QVERIFY(textos.contains(QStringLiteral("Gerado ") + reports::dataExtenso(QDate(2026, 5, 4))));
        QVERIFY(textos.contains(QStringLiteral("1.234,50")));
        QCOMPARE(textos.count(QStringLiteral("Total:")), 1);
        QVERIFY(textos.contains(QStringLiteral("1.236,50")));
        QCOMPARE(doc.bandsNamed(QStringLiteral("detail")).size(), 2);

        // Selecting the first salesperson shows that salesperson's single line in grdComanda.
        w.lstFuncComanda->setCurrentRow(0);
        QCOMPARE(w.grdComanda->rowCount(), 1);

        // Answers are used in order: false makes the first click abort, and true lets the second
        // click pay.
        dialogs->answers << false;
        w.GerarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Operação abortada com sucesso."));
        dialogs->answers << true;
        w.GerarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Comissão lançada com sucesso."));
        // Only the other salesperson's row is left after the payment.
        QCOMPARE(w.grdSintetico->rowCount(), 1);
        QCOMPARE(w.grdComanda->rowCount(), 0);
        QCOMPARE(texto(QStringLiteral("SELECT valor FROM contaspagar WHERE codfunc=?"), {ana}), QStringLiteral("1234.50"));
    }

    // The list opens on every line still owed, an earlier month's included;
    // the total paid is the one shown, or nothing.
    void janelaAbreEmTudoQueEDevidoEPagaOTotalMostrado()
    {
        auto* dialogs = testsupport::ScriptedDialogs::install();
        const int ana = vendedor(QStringLiteral("ANA"));
        // The window opens on all owed lines whatever the period, so 40.00 from two months ago
        // plus 2.50 gives 42,50.
        linha(pedidoDe(QDate::currentDate().addMonths(-2)), ana, QStringLiteral("40.00"));
        const qlonglong recente = linha(pedidoDe(QDate::currentDate()), ana, QStringLiteral("2.50"));
        linha(pedidoDe({}), ana, QStringLiteral("99.00")); // not billed: not owed

        TfrmFormularioComissao w;
        w.show();
        QCOMPARE(w.grdSintetico->rowCount(), 1);
        QCOMPARE(w.lblTotal->text(), QStringLiteral("42,50"));
        QCOMPARE(w.lista().linhas.value(ana).size(), 2);

        // the period narrows it
        w.edtPeriodo1->setText(QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy")));
        w.edtPeriodo2->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // A five-day period keeps only the recent 2,50, and clearing both dates brings back 42,50.
        w.btnPesquisarClick();
        QCOMPARE(w.lblTotal->text(), QStringLiteral("2,50"));
        w.edtPeriodo1->clear();
        w.edtPeriodo2->clear();
        w.btnPesquisarClick();
        QCOMPARE(w.lblTotal->text(), QStringLiteral("42,50"));

        // a line changed after the list was read: nothing is paid
        db::execute(QStringLiteral("UPDATE pedidoitens SET vlcomissao=3 WHERE coditem=?"), {recente});
        w.grdSintetico->setCurrentCell(0, 0);
        dialogs->answers << true;
        w.GerarClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("A comissão deste funcionário mudou desde a pesquisa")));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 0);
        QCOMPARE(w.lblTotal->text(), QStringLiteral("43,00"));
        dialogs->answers << true;
        // The second click pays the reloaded 43,00.
        w.GerarClick();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Comissão lançada com sucesso."));
        QCOMPARE(texto(QStringLiteral("SELECT valor FROM contaspagar")), QStringLiteral("43.00"));
    }

    // "Imprimir" -> "Output Options" -> File: the PDF has the list's pages, titled as the report.
    void imprimeParaPdfPelasOpcoesDeSaida()
    {
        auto* dialogs = testsupport::ScriptedDialogs::install();
        const qlonglong ped = pedidoDe(QDate::currentDate());
        // 60 salespeople with one 1.00 line each fill two pages, and the single "Total:" of 60,00
        // lands on page 2.
        for (int i = 1; i <= 60; ++i)
            linha(ped, vendedor(QStringLiteral("VENDEDOR %1").arg(i, 2, 10, QLatin1Char('0'))), QStringLiteral("1.00"));

        TfrmFormularioComissao w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const reports::ReportDocument doc = relatorioComissao(w.lista(), QDate::currentDate()).layout();
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(doc.texts(1).contains(QStringLiteral("VENDEDOR 01")));
        QCOMPARE(doc.texts(2).count(QStringLiteral("Total:")), 1);
        QVERIFY(doc.texts(2).contains(QStringLiteral("60,00")));

        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("comissao.pdf"));
        // The queued path answers the save dialog that the File destination opens.
        dialogs->fileNames << caminho;
        bool escolheu = false;
        // A zero-delay timer fires inside the modal loop of the output options dialog, picks File
        // and accepts; if the active modal widget is not OutputOptions, escolheu stays false and
        // the test fails.
        QTimer::singleShot(0, this, [&escolheu] {
            auto* opcoes = qobject_cast<reports::OutputOptions*>(QApplication::activeModalWidget());
            if (!opcoes)
                return;
            opcoes->setDestination(reports::BandedReport::Destination::File);
            escolheu = true;
            opcoes->accept();
        });
        QTest::mouseClick(w.btnImprimir, Qt::LeftButton);
        QVERIFY(escolheu);
        QCOMPARE(dialogs->last().kind, QStringLiteral("save"));
        QFile pdf(caminho);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // one page object per page of the layout
        QCOMPARE(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), doc.pageCount());
        // The title is searched for in the form tituloPdf builds.
        QVERIFY(bytes.contains(tituloPdf(QStringLiteral("Relação de Comissão a Pagar"))));
    }
};

// trabalho is passed to CAIXAS_MAIN together with the test class.
CAIXAS_MAIN(TestComissao, trabalho)
#include "test_comissao.moc"

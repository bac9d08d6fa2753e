/*
 * Tests the goods-receipt flow. An entry can be saved through salvaEntrada directly, through the
 * TfrmEntradaMercadorias window, or by importing an NF-e XML file through the item list
 * TfrmItensNFe. A draft is opened with abreEntrada, given a CabecalhoEntrada and ItemEntrada
 * lines, and saved; saving raises stock, stamps the header and answers Gravada, JaGravada or
 * NotaRepetida. Race cases run trabalho in several processes through caixas::corrida, each on its
 * own connection, and count the outcomes. Before each test the database is reset, dialogs are
 * scripted and the file chooser hands out the paths in escolhidos in turn.
 */
#include "stock/entradamercadorias.h"
#include "stock/importacaonfe.h"
#include "stock/nfexml.h"
#include "stock/tfrmentradamercadorias.h"
#include "stock/tfrmitensnfe.h"
#include "stock/tfrmprocurafornecedornota.h"
#include "stock/tfrmproduraprodutosnf.h"
#include "sales/caixas.h"
#include "support/janelas.h"
#include "stock/escolhaarquivo.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/session.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QBuffer>
#include <QComboBox>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {

// FIXTURES_DIR comes from the build; the XML fixture files are read from there.
const QString kFixtures = QStringLiteral(FIXTURES_DIR);

// Inserts a supplier whose fantasia is the first 10 characters of the name; an empty CNPJ is
// stored as NULL. Returns the new codfornec.
qlonglong fornecedor(const QString& nome, const QString& cnpj = {})
{
    return db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia, cgc) VALUES (?, ?, ?)"),
                      {nome, nome.left(10), cnpj.isEmpty() ? QVariant() : QVariant(cnpj)});
}

// Inserts a product in unit UN with its stock given as text; an empty manufacturer code or bar
// code becomes NULL. revenda "N" marks a product that is not merchandise.
int produto(const QString& descricao, const QString& estoque = QStringLiteral("0"), const QString& revenda = QStringLiteral("S"),
            const QString& codfab = {}, const QString& ean = {})
{
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque, codfabricante, ean13, und) "
                                         "VALUES (?, ?, ?, ?, ?, 'UN')"),
                          {descricao, revenda, estoque, codfab.isEmpty() ? QVariant() : QVariant(codfab),
                           ean.isEmpty() ? QVariant() : QVariant(ean)}));
}

// Returns stock as the database text, for example "6.000" with three decimals, so the comparisons
// below match that exact text.
QString estoque(int codprod)
{
    return db::scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {codprod}).toString();
}

int conta(const QString& sql, const QVariantList& v = {})
{
    return db::scalar(sql, v).toInt();
}

// Creates account 7 and points the purchase parameter at it. Without this the window refuses to
// open an entry, as semContaDeComprasAJanelaFecha shows.
void contaDeCompras()
{
    db::execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao, codgrupoconta, despesa) "
                               "VALUES (7, 'COMPRA DE MERCADORIAS', 2, 'S')"));
    db::execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria=7"));
}

ItemEntrada item(int codprod, const QString& qt, const QString& preco)
{
    // fromText gives an optional that is dereferenced without a check, so qt and preco must parse;
    // every line gets CFOP 1102.
    ItemEntrada it;
    it.codprod = codprod;
    it.qtent = *Fixed::fromText(qt);
    it.prcompra = *Fixed::fromText(preco);
    it.cfop = 1102;
    return it;
}

qlonglong rascunho()
{
    // Opens a new draft for user code "1" ("ADMIN") and returns its numtransent; until saved, its
    // header reads numnota 0.
    return abreEntrada(QStringLiteral("1"), QStringLiteral("ADMIN"))->numtransent;
}

CabecalhoEntrada cabecalho(qlonglong numtransent, qlonglong codfornec, int numnota, const QString& serie = QStringLiteral("1"))
{
    // A header for salvaEntrada: issued two days ago, CFOP 1102, invoice total 100. A codfornec of
    // 0 combined with fornecedorNovo asks the save to register the issuer.
    CabecalhoEntrada c;
    c.numtransent = numtransent;
    c.codfornec = codfornec;
    c.numnota = numnota;
    c.serie = serie;
    c.dtemissao = QDate::currentDate().addDays(-2);
    c.cfop = 1102;
    c.vltotalnf = *Fixed::fromText(QStringLiteral("100"));
    return c;
}


QStringList coluna(QTableView* g, int c)
{
    // Column c of the grid as displayed, so decimals come with commas.
    return testsupport::coluna(g, c);
}

// Answers the list of the invoice's items: acao on it, then "Importar".
void naLista(std::function<void(TfrmItensNFe*)> acao)
{
    // quandoAbrir runs the handler when the list opens modally. Importar is clicked afterwards
    // only if acao left the list open, so the list is still taken when acao only edits rows.
    testsupport::quandoAbrir<TfrmItensNFe>([acao](TfrmItensNFe* l) {
        acao(l);
        if (l->isVisible())
            l->btnImportar->click();
    });
}

// An NF-e of a new issuer with `itens` lines in "UN" at 2,50 each, line i of i
// units; the last two at CFOP 5120, whose pair is not kept.
QByteArray nfeGerada(int numero, int itens)
{
    // det collects one <det> per item, and total sums the line values so vNF equals the items.
    // With 41 items that is 2,50 × (1+…+41) = 2,50 × 861 = 2.152,50.
    QString det;
    Fixed total;
    for (int i = 1; i <= itens; ++i) {
        // Line i is worth i × 2.5 at two decimals; item 3 gives 7.50.
        const Fixed vProd = Fixed::mul(Fixed::fromInt(i), *Fixed::fromText(QStringLiteral("2.5")), 2);
        total += vProd;
        // Each arg fills the lowest marker left. %1 takes i in both nItem and xProd; %2 takes i in
        // three digits for cProd (P007); %3 takes i in four digits for the NCM (85340007); %4
        // takes the CFOP; the last call fills %5 and %6 with the quantity and the line value.
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>P%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PECA NUMERO %1</xProd>"
                              "<NCM>8534%3</NCM><CFOP>%4</CFOP><uCom>UN</uCom><qCom>%5</qCom>"
                              "<vUnCom>2.5000000000</vUnCom><vProd>%6</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
                              "<qTrib>%5</qTrib></prod><imposto><ICMS><ICMS00><pICMS>18.00</pICMS></ICMS00></ICMS>"
                              "</imposto></det>")
                   .arg(i)
                   .arg(i, 3, 10, QChar(u'0'))
                   .arg(i, 4, 10, QChar(u'0'))
                   .arg(i > itens - 2 ? 5120 : 5102)
                   .arg(QString::number(i) + QStringLiteral(".0000"), vProd.text(2));
    }
    // The issuer's CNPJ is in no supplier row, so the import treats it as a new supplier. The
    // destination CNPJ has the same digits the import tests write into cadempresa, so the invoice
    // is accepted as addressed to this company.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                          "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><serie>2</serie><nNF>%1</nNF>"
                          "<dhEmi>2024-05-10T08:00:00-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ>"
                          "<xNome>ATACADO DE PECAS NOVO LTDA</xNome><enderEmit><xMun>CAMPINAS</xMun><UF>SP</UF></enderEmit>"
                          "</emit><dest><CNPJ>12345678000195</CNPJ></dest>%2<total><ICMSTot><vNF>%3</vNF></ICMSTot></total>"
                          "</infNFe></NFe></nfeProc>")
        .arg(numero)
        .arg(det, total.text(2))
        .toUtf8();
}

QString celula(TfrmItensNFe* l, int linha, TfrmItensNFe::Coluna c)
{
    return l->celula(linha, c)->text();
}

// A desk of the race. "salvar": key = numtransent:codfornec:codprod, one
// draft saved by every desk. "repetida": key = codfornec:codprod:numnota, each
// desk opens its own draft for the same invoice; done when saved, and any
// answer but "already entered" is a failure.
bool trabalho(const QString& operacao, const QString& chave)
{
    // The key is split on ':'; the operation name and part count choose the branch, and anything
    // else returns false.
    const QStringList p = chave.split(u':');
    if (operacao == QLatin1String("repetida") && p.size() == 3) {
        // Each desk opens its own draft for invoice p[2] of supplier p[0], with four units of
        // product p[1] at 1.
        const Gravacao g = salvaEntrada(cabecalho(rascunho(), p[0].toLongLong(), p[2].toInt()), {item(p[1].toInt(), "4", "1")},
                                        QStringLiteral("1"), QStringLiteral("ADMIN"));
        // Throwing makes the child count as a failure with this text. NotaRepetida is an expected
        // loss of the race and returns false.
        if (g != Gravacao::Gravada && g != Gravacao::NotaRepetida)
            throw db::Error(QStringLiteral("resposta inesperada: %1").arg(int(g)));
        return g == Gravacao::Gravada;
    }
    if (operacao == QLatin1String("fornecedor") && p.size() == 2) {
        // each desk its own invoice (its process number) of the same new issuer
        CabecalhoEntrada c = cabecalho(rascunho(), 0, int(QCoreApplication::applicationPid() % 1000000));
        c.fornecedorNovo = Fornecedor{};
        c.fornecedorNovo->fornecedor = QStringLiteral("EMISSOR NOVO LTDA");
        c.fornecedorNovo->cgc = p[1];
        return salvaEntrada(c, {item(p[0].toInt(), "4", "1")}, QStringLiteral("1"), QStringLiteral("ADMIN"))
            == Gravacao::Gravada;
    }
    if (operacao != QLatin1String("salvar") || p.size() != 3)
        return false;
    // Every desk saves the same draft p[0]; the test expects exactly one of them to get Gravada.
    return salvaEntrada(cabecalho(p[0].toLongLong(), p[1].toLongLong(), 2), {item(p[2].toInt(), "4", "1")},
                        QStringLiteral("1"), QStringLiteral("ADMIN"))
        == Gravacao::Gravada;
}

} // namespace

// The file chooser hook and the dialog queue are set again before every test; a test fills
// escolhidos just before it clicks Importar XML.
class TestEntradaMercadorias : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    QStringList escolhidos;  // the files the chooser answers, in turn

private slots:
    void initTestCase()
    {
        // preparaBanco sets up this suite's database. The session user is the same one that the
        // direct salvaEntrada calls pass.
        caixas::preparaBanco(QStringLiteral("entradamercadorias"));
        shell::sessao().UsuarioLogado = QStringLiteral("ADMIN");
        shell::sessao().CodUsuarioLogado = QStringLiteral("1");
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        escolhidos.clear();
        // escolheArquivo returns a replaceable function; the stub hands out the next queued path,
        // or an empty string once the queue runs out.
        stock::escolheArquivo() = [this](QWidget*, const QString&, const QString&, const QString&) {
            return escolhidos.isEmpty() ? QString() : escolhidos.takeFirst();
        };
    }

    // Each row gives quantity, price, discount, IPI and freight as text, with the expected line
    // total at two decimals.
    void totalDaLinha_data()
    {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("frete");
        QTest::addColumn<QString>("total");
        QTest::newRow("desconto, IPI e frete por unidade") << "10" << "5" << "10" << "5" << "0.5" << "52.50";
        QTest::newRow("só preço") << "3" << "1.25" << "0" << "0" << "0" << "3.75";
        // 3 × 0,3333 = 0,9999, which rounds to 1,00 at two decimals.
        QTest::newRow("fração de centavo arredonda") << "3" << "0.3333" << "0" << "0" << "0" << "1.00";
    }
    void totalDaLinha()
    {
        QFETCH(QString, qt);
        QFETCH(QString, preco);
        QFETCH(QString, desc);
        QFETCH(QString, ipi);
        QFETCH(QString, frete);
        QFETCH(QString, total);
        ItemEntrada it = item(1, qt, preco);
        it.desconto = *Fixed::fromText(desc);
        it.aliqipi = *Fixed::fromText(ipi);
        it.frete = *Fixed::fromText(frete);
        // vltotal combines the line's fields; the result is compared as text at two decimals.
        QCOMPARE(it.vltotal().text(2), total);
    }

    // Two lines of one product raise its stock by both; the last purchase is stamped.
    void duasLinhasDoMesmoProdutoSomam()
    {
        // a starts at 1 and gets lines of 2 and 3, giving 6.000; b goes from 0 to 1.500.
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("1"));
        const int b = produto(QStringLiteral("DIODO"), QStringLiteral("0"));
        const qlonglong n = rascunho();
        // Before saving, the draft has no invoice number, so it reads 0.
        QCOMPARE(conta(QStringLiteral("SELECT numnota FROM nfentradas WHERE numtransent=?"), {n}), 0);
        const auto g = salvaEntrada(cabecalho(n, forn, 77), {item(a, "2", "5"), item(b, "1.5", "2"), item(a, "3", "5")},
                                    QStringLiteral("1"), QStringLiteral("ADMIN"));
        QCOMPARE(g, Gravacao::Gravada);
        QCOMPARE(estoque(a), QStringLiteral("6.000"));
        QCOMPARE(estoque(b), QStringLiteral("1.500"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtultcompra FROM cadprod WHERE codprod=?"), {a}).toDate(),
                 QDate::currentDate());
        // Three lines are stored, one per item; only the stock merges the two lines of a.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens WHERE numtransent=? AND numnota=77 "
                                      "AND codfornec=?"),
                       {n, forn}),
                 3);
        // The header gets the invoice number, account 7 from the parameter, the user and the total
        // 100.00.
        const QVariantMap h = db::row(QStringLiteral("SELECT * FROM nfentradas WHERE numtransent=?"), {n});
        QCOMPARE(h.value("numnota").toInt(), 77);
        QCOMPARE(h.value("codconta").toInt(), 7);
        QCOMPARE(h.value("usurent").toString(), QStringLiteral("ADMIN"));
        QCOMPARE(h.value("vltotalnf").toString(), QStringLiteral("100.00"));
    }

    // A second "Salvar", the same draft from another connection, and two
    // connections at the same moment: the stock rises once.
    void salvarDeNovoNaoEstocaDeNovo()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("0"));
        const QList<ItemEntrada> itens{item(a, "4", "1")};

        const qlonglong n = rascunho();
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 1), itens, "1", "ADMIN"), Gravacao::Gravada);
        // A second save of the same draft answers JaGravada and adds nothing.
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 1), itens, "1", "ADMIN"), Gravacao::JaGravada);
        QString erro;
        // A second named connection makes the repeat come as if from another workstation, under
        // another user.
        QVERIFY(db::Database::open(testsupport::serverSettings(QStringLiteral("morvek_entradamercadorias")), &erro,
                                   QStringLiteral("outraEstacao")));
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 1), itens, "2", "OUTRO", QStringLiteral("outraEstacao")),
                 Gravacao::JaGravada);
        db::Database::close(QStringLiteral("outraEstacao"));
        QCOMPARE(estoque(a), QStringLiteral("4.000"));

        // four desks, each its own process and connection, save one draft together
        const qlonglong m = rascunho();
        // corrida starts 4 processes that each run trabalho("salvar", key). Desfecho counts feitos
        // (true returns) and falhas (throws), and keeps the error texts in erros.
        const caixas::Desfecho d = caixas::corrida(
            QStringLiteral("salvar"), {QStringLiteral("%1:%2:%3").arg(m).arg(forn).arg(a)}, 4);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 1);
        // Only one desk stocked, so 4 + 4 = 8, with one line for the draft.
        QCOMPARE(estoque(a), QStringLiteral("8.000"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens WHERE numtransent=?"), {m}), 1);
    }

    void notaRepetidaRecusada()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const qlonglong outro = fornecedor(QStringLiteral("FORNECEDOR B"));
        const int a = produto(QStringLiteral("TRANSISTOR"));
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), forn, 10), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::Gravada);
        const qlonglong n = rascunho();
        // Same supplier, number and series from another draft is refused. Draft n keeps numnota 0
        // and the stock is unchanged.
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 10), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::NotaRepetida);
        QCOMPARE(estoque(a), QStringLiteral("1.000"));
        QCOMPARE(conta(QStringLiteral("SELECT numnota FROM nfentradas WHERE numtransent=?"), {n}), 0);
        // Series "2" makes it a different invoice, saved into the same draft n. Number 10 from
        // another supplier also saves, so stock is 1 + 1 + 1 = 3.
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 10, QStringLiteral("2")), {item(a, "1", "1")}, "1", "ADMIN"),
                 Gravacao::Gravada);
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), outro, 10), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::Gravada);
        QCOMPARE(estoque(a), QStringLiteral("3.000"));
    }

    // Four desks save the same invoice, each from its own draft, at once: the
    // database keeps one, the others are told it was already entered.
    void notaRepetidaEntreEstacoes()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("0"));
        // Each desk saves invoice 900 from its own draft. One gets Gravada; the other three get
        // NotaRepetida, which trabalho counts as not done, not as a failure.
        const caixas::Desfecho d =
            caixas::corrida(QStringLiteral("repetida"), {QStringLiteral("%1:%2:900").arg(forn).arg(a)}, 4);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 1);
        QCOMPARE(estoque(a), QStringLiteral("4.000"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE numnota=900")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 1);

        // an entry saved before invoice numbers were claimed still counts
        db::execute(QStringLiteral("INSERT INTO nfentradas (numnota, serie, codfornec, dtentrada) "
                                   "VALUES (901, '1', ?, CURRENT_DATE)"),
                    {forn});
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), forn, 901), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::NotaRepetida);
        QCOMPARE(estoque(a), QStringLiteral("4.000"));
    }

    // Four desks import invoices of the same unregistered issuer at once: it is registered once
    // and every entry has that supplier. A claim whose supplier was deleted since passes on.
    void fornecedorNovoEntreEstacoes()
    {
        contaDeCompras();
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("0"));
        const caixas::Desfecho d =
            caixas::corrida(QStringLiteral("fornecedor"), {QStringLiteral("%1:45.678.912/0001-55").arg(a)}, 4);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        // All four save, each with its own number. The issuer has one cadfornec row and all four
        // headers point to it; 4 desks × 4 units = 16.
        QCOMPARE(d.feitos, 4);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadfornec WHERE cgc='45.678.912/0001-55'")), 1);
        const qlonglong forn =
            db::scalar(QStringLiteral("SELECT codfornec FROM cadfornec WHERE cgc='45.678.912/0001-55'")).toLongLong();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE codfornec=?"), {forn}), 4);
        QCOMPARE(estoque(a), QStringLiteral("16.000"));

        // After the entries and the supplier are deleted, the next save must register a new
        // supplier. The claim in fornecedorcnpj, keyed by the CNPJ digits alone, then points to
        // the new code.
        db::execute(QStringLiteral("DELETE FROM nfentradasnumero"));
        db::execute(QStringLiteral("DELETE FROM nfentradasitens"));
        db::execute(QStringLiteral("DELETE FROM nfentradas"));
        db::execute(QStringLiteral("DELETE FROM cadfornec WHERE codfornec=?"), {forn});
        QVERIFY(trabalho(QStringLiteral("fornecedor"), QStringLiteral("%1:45.678.912/0001-55").arg(a)));
        const qlonglong novo =
            db::scalar(QStringLiteral("SELECT codfornec FROM cadfornec WHERE cgc='45.678.912/0001-55'")).toLongLong();
        QVERIFY(novo != forn);
        QCOMPARE(db::scalar(QStringLiteral("SELECT codfornec FROM fornecedorcnpj WHERE cnpj='45678912000155'")).toLongLong(),
                 novo);
    }

    // Series of electronic invoices run to three digits; the series is part of
    // what makes an invoice the same one.
    void serieDeAteTresCaracteres()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"));
        const qlonglong n = rascunho();
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 50, QStringLiteral("890")), {item(a, "1", "1")}, "1", "ADMIN"),
                 Gravacao::Gravada);
        QCOMPARE(db::scalar(QStringLiteral("SELECT serie FROM nfentradas WHERE numtransent=?"), {n}).toString(),
                 QStringLiteral("890"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT serie FROM nfentradasitens WHERE numtransent=?"), {n}).toString(),
                 QStringLiteral("890"));
        // "89" differs from "890", so it is another invoice; "890" again is repeated. A
        // four-character series throws db::Recusa, so only two saves stock: 2.000.
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), forn, 50, QStringLiteral("89")), {item(a, "1", "1")}, "1", "ADMIN"),
                 Gravacao::Gravada);
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), forn, 50, QStringLiteral("890")), {item(a, "1", "1")}, "1", "ADMIN"),
                 Gravacao::NotaRepetida);
        QVERIFY_THROWS_EXCEPTION(db::Recusa, salvaEntrada(cabecalho(rascunho(), forn, 51, QStringLiteral("8901")),
                                                          {item(a, "1", "1")}, "1", "ADMIN"));
        QCOMPARE(estoque(a), QStringLiteral("2.000"));
        TfrmEntradaMercadorias w;
        // The window's series field holds the same three characters.
        QCOMPARE(w.edtSerie->maxLength(), 3);
    }

    void cancelarApagaSoORascunho()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"));
        const qlonglong salva = rascunho();
        QCOMPARE(salvaEntrada(cabecalho(salva, forn, 5), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::Gravada);
        // cancelaEntrada returns false for a saved entry and deletes only a draft; the saved
        // header, its line and the stock remain.
        QVERIFY(!cancelaEntrada(salva));
        const qlonglong n = rascunho();
        QVERIFY(cancelaEntrada(n));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 1);
        QCOMPARE(estoque(a), QStringLiteral("1.000"));
    }

    void semContaDeComprasAJanelaFecha()
    {
        TfrmEntradaMercadorias w;
        w.show();
        // Without a purchase account, Novo warns, and QTRY waits until the window has closed
        // itself; no draft is written.
        w.btnNovoClick();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Não está cadastrada uma conta para o campo \"COMPRA DE MERCADORIAS\"")));
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 0);
    }

    // The clerk types an invoice with one product on two lines, removes and
    // adds again, saves: the stock rises by the lines kept, once.
    void notaDigitadaNaJanela()
    {
        contaDeCompras();
        // CFOP 1102 is registered so its description can fill lblDescCFOP.
        db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, tipo) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E')"));
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("1"));
        const int b = produto(QStringLiteral("DIODO"), QStringLiteral("0"));
        registraJanelas();
        // Created through the registry by the name "OpEntMerc", as the menu would create it.
        std::unique_ptr<QDialog> criada(shell::WindowRegistry::instance().cria(QStringLiteral("OpEntMerc"), nullptr));
        auto* w = qobject_cast<TfrmEntradaMercadorias*>(criada.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Entrada de Mercadorias"));
        w->show();
        QVERIFY(!w->edtCodFornec->isEnabled() && w->btnNovo->isEnabled() && !w->btnSalvar->isEnabled());

        // Novo opens a draft, shows its number in edtTransacao and loads the purchase account's
        // name.
        w->btnNovo->click();
        QVERIFY(w->entradaAberta());
        QVERIFY(!w->btnNovo->isEnabled() && !w->btnSair->isEnabled() && w->btnSalvar->isEnabled());
        QCOMPARE(w->edtTransacao->text().toLongLong(), w->numtransent());
        QCOMPARE(w->edtDescConta->text(), QStringLiteral("COMPRA DE MERCADORIAS"));
        w->edtCodFornec->setText(QString::number(forn));
        // The Exit handlers are called directly in place of focus leaving each field; each returns
        // whether the value was accepted.
        QVERIFY(w->edtCodFornecExit());
        QCOMPARE(w->edtRazaoSocial->text(), QStringLiteral("FORNECEDOR A"));
        w->PageControl2->setCurrentWidget(w->TabSheet3);

        w->edtNumNota->setText(QStringLiteral("0"));
        // Invoice number 0 is refused.
        QVERIFY(!w->edtNumNotaExit());
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite um valor válido para o campo de número de nota fiscal"));
        w->edtNumNota->setText(QStringLiteral("321"));
        QVERIFY(w->edtNumNotaExit());
        // Once the number is accepted, the supplier field locks.
        QVERIFY(!w->edtCodFornec->isEnabled());
        w->edtSerie->setText(QStringLiteral("1"));
        QVERIFY(w->edtSerieExit());
        w->edtDtEmissao->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        // A future issue date is refused with the "Atenção." caption.
        QVERIFY(!w->edtDtEmissaoExit());
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção."));
        w->edtDtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(w->edtDtEmissaoExit());
        w->edtNfCFOP->setText(QStringLiteral("1102"));
        // The header CFOP fills its description and the line CFOP field edtCfop.
        w->edtNfCFOPExit();
        QCOMPARE(w->lblDescCFOP->text(), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
        QCOMPARE(w->edtCfop->text(), QStringLiteral("1102"));

        // Types one item: code, quantity and price as keystrokes, then the discount exit, which
        // enables Adicionar.
        auto linha = [&](int codprod, const QString& qt, const QString& preco) {
            w->edtCodProd->setText(QString::number(codprod));
            QVERIFY(w->edtCodProdExit());
            QTest::keyClicks(w->edtQt, qt);
            QTest::keyClicks(w->edtPrUnit, preco);
            w->edtDescExit();
            QVERIFY(w->btnAdicionaItem->isEnabled());
            w->btnAdicionaItem->click();
        };
        // a comma types the decimal point in this window
        linha(a, QStringLiteral("2,5"), QStringLiteral("4"));
        QCOMPARE(w->itens().size(), 1);
        QCOMPARE(w->itens().first().qtent.text(3), QStringLiteral("2.500"));
        // The invoice number locks once a line exists.
        QVERIFY(!w->edtNumNota->isEnabled());
        linha(b, QStringLiteral("1"), QStringLiteral("2"));
        linha(a, QStringLiteral("3"), QStringLiteral("4"));
        QCOMPARE(coluna(w->DBGrid1, 0), (QStringList{QString::number(a), QString::number(b), QString::number(a)}));
        // Column 8 holds line totals: 2,5 × 4 = 10,00, 1 × 2 = 2,00 and 3 × 4 = 12,00.
        QCOMPARE(coluna(w->DBGrid1, 8), (QStringList{QStringLiteral("10,00"), QStringLiteral("2,00"), QStringLiteral("12,00")}));

        // a bad quantity is refused and nothing is added
        w->edtCodProd->setText(QString::number(b));
        QVERIFY(w->edtCodProdExit());
        // A quantity of 0 is refused at Adicionar.
        QTest::keyClicks(w->edtQt, QStringLiteral("0"));
        QTest::keyClicks(w->edtPrUnit, QStringLiteral("1"));
        w->edtDescExit();
        w->btnAdicionaItem->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite um valor válido no campo \"Quantidade:\"."));
        QCOMPARE(w->itens().size(), 3);

        // removing the diode's line, answering No first
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
        dialogs->answers = {false};
        w->Excluiritemdanotafiscal1Click();
        QCOMPARE(w->itens().size(), 3);
        dialogs->answers = {true};
        w->Excluiritemdanotafiscal1Click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Pergunta"));
        QCOMPARE(w->itens().size(), 2);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 0);  // nothing written yet

        // No to the save question leaves the stock at 1.000.
        dialogs->answers = {false};
        w->btnSalvar->click();
        QCOMPARE(dialogs->lastText(), QStringLiteral("Tem certeza de que quer salvar essa nota de entrada e atualizar o estoque?"));
        QCOMPARE(estoque(a), QStringLiteral("1.000"));
        dialogs->answers = {true};
        w->btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("Esta nota está salva com sucesso e seu estoque atualizado, não esqueça de verificar os "
                                "custos desses produtos na planilha de custos do sistema"));
        // a gets 1 + 2,5 + 3 = 6,5. b's line was removed, so b stays at 0, and the window returns
        // to browsing.
        QCOMPARE(estoque(a), QStringLiteral("6.500"));
        QCOMPARE(estoque(b), QStringLiteral("0.000"));
        QVERIFY(!w->entradaAberta() && w->btnNovo->isEnabled() && !w->btnSalvar->isEnabled());
        const QList<QVariantMap> gravados = itensDaEntrada(w->edtTransacao->text().toLongLong());
        QCOMPARE(gravados.size(), 2);
        // Each saved line keeps its own total in vltotalnf; the second kept line is 3 × 4 = 12.00.
        QCOMPARE(gravados.at(1).value("vltotalnf").toString(), QStringLiteral("12.00"));

        // the same invoice again is refused as soon as its series is typed
        w->btnNovo->click();
        w->edtCodFornec->setText(QString::number(forn));
        QVERIFY(w->edtCodFornecExit());
        w->edtNumNota->setText(QStringLiteral("321"));
        QVERIFY(w->edtNumNotaExit());
        w->edtSerie->setText(QStringLiteral("1"));
        QVERIFY(!w->edtSerieExit());
        QVERIFY(dialogs->lastText().contains(QStringLiteral("já foi lançada")));
        // Yes to the cancel question discards the new draft, so only the first header remains.
        dialogs->answers = {true};
        w->btnCancelar->click();
        QVERIFY(!w->entradaAberta());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 1);
    }

    // Typed amounts are kept exactly as the column keeps them, or refused;
    // what was typed stays in its field.
    void decimaisAlemDaColunaRecusados_data()
    {
        // Header fields (aoSalvar true) are checked at Salvar and line fields at Adicionar. The
        // quantity limit message shows the largest value the column holds.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aoSalvar");  // a header field, checked by "Salvar"
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("quantidade") << "edtQt" << "2,55555" << false
                                    << "O campo Quantidade aceita no máximo 4 casas decimais.";
        QTest::newRow("quantidade grande demais") << "edtQt" << "1234567890123" << false
                                                  << "O valor do campo Quantidade passa do limite de 999.999.999.999,9999.";
        QTest::newRow("preço") << "edtPrUnit" << "0,12345" << false << "O campo Preço aceita no máximo 4 casas decimais.";
        QTest::newRow("ICMS") << "edtIcms" << "18,00001" << false << "O campo % ICMS aceita no máximo 4 casas decimais.";
        QTest::newRow("frete") << "edtFrete" << "0,00005" << false << "O campo Frete aceita no máximo 4 casas decimais.";
        QTest::newRow("total da nota") << "edtVlTotalNF" << "10,555" << true
                                       << "O campo Vl Total NF aceita no máximo 2 casas decimais.";
        QTest::newRow("total da nota com letras") << "edtVlTotalNF" << "12,3a" << true
                                                  << "O campo Vl Total NF não tem um número válido: \"12,3a\".";
    }
    void decimaisAlemDaColunaRecusados()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, aoSalvar);
        QFETCH(QString, mensagem);
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("1"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        w.edtCodFornec->setText(QString::number(forn));
        QVERIFY(w.edtCodFornecExit());
        w.edtNumNota->setText(QStringLiteral("12"));
        QVERIFY(w.edtNumNotaExit());
        w.edtSerie->setText(QStringLiteral("1"));
        w.edtDtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QLineEdit* e = w.findChild<QLineEdit*>(campo);
        QVERIFY(e);
        auto adiciona = [&] {
            w.edtCodProd->setText(QString::number(a));
            QVERIFY(w.edtCodProdExit());
            w.edtDescExit();
            w.btnAdicionaItem->click();
        };
        w.edtQt->setText(QStringLiteral("1"));
        w.edtPrUnit->setText(QStringLiteral("1"));
        // A header field needs a line first, so that Salvar gets as far as reading it; the entry
        // stays open.
        if (aoSalvar) {
            adiciona();
            QCOMPARE(w.itens().size(), 1);
            e->setText(texto);
            dialogs->answers = {true};
            w.btnSalvar->click();
            QVERIFY(w.entradaAberta());
        } else {
            e->setText(texto);
            adiciona();
            QVERIFY(w.itens().isEmpty());
        }
        QCOMPARE(dialogs->lastText(), mensagem);
        // The refused text is neither cleared nor reformatted.
        QCOMPARE(e->text(), texto);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 0);
        QCOMPARE(estoque(a), QStringLiteral("1.000"));
    }

    // Amounts are typed as everywhere in the program, thousands grouped.
    void valoresComMilhar()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("AMPLIFICADOR"), QStringLiteral("0"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        w.edtCodFornec->setText(QString::number(forn));
        QVERIFY(w.edtCodFornecExit());
        w.edtNumNota->setText(QStringLiteral("77"));
        QVERIFY(w.edtNumNotaExit());
        w.edtSerie->setText(QStringLiteral("1"));
        w.edtDtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        w.edtCodProd->setText(QString::number(a));
        QVERIFY(w.edtCodProdExit());
        // A dot groups thousands and a comma marks decimals, so "1.000,000" is 1000 and "1.234,56"
        // is 1234,56. Then 1000 × 1234,56 = 1.234.560,00, stored as 1234560.00.
        QTest::keyClicks(w.edtQt, QStringLiteral("1.000,000"));
        QTest::keyClicks(w.edtPrUnit, QStringLiteral("1.234,56"));
        w.edtDescExit();
        w.btnAdicionaItem->click();
        QCOMPARE(w.itens().size(), 1);
        QCOMPARE(w.itens().first().qtent.text(3), QStringLiteral("1000.000"));
        QCOMPARE(w.itens().first().prcompra.text(2), QStringLiteral("1234.56"));
        QCOMPARE(coluna(w.DBGrid1, 8), QStringList{QStringLiteral("1.234.560,00")});
        w.edtVlTotalNF->setText(QStringLiteral("1.234.560,00"));
        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        QCOMPARE(db::scalar(QStringLiteral("SELECT vltotalnf FROM nfentradas")).toString(), QStringLiteral("1234560.00"));
    }

    // "1.000" could be a thousand units or one: asked again, nothing added.
    void quantidadeAmbiguaRecusada()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("AMPLIFICADOR"), QStringLiteral("0"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        w.edtCodFornec->setText(QString::number(forn));
        QVERIFY(w.edtCodFornecExit());
        w.edtNumNota->setText(QStringLiteral("78"));
        QVERIFY(w.edtNumNotaExit());
        w.edtSerie->setText(QStringLiteral("1"));
        w.edtDtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        w.edtCodProd->setText(QString::number(a));
        QVERIFY(w.edtCodProdExit());
        // "1.000" without a comma is refused as ambiguous. The price "12.50", with two digits
        // after the dot, is taken as 12,50.
        QTest::keyClicks(w.edtQt, QStringLiteral("1.000"));
        QTest::keyClicks(w.edtPrUnit, QStringLiteral("12.50"));
        w.edtDescExit();
        w.btnAdicionaItem->click();
        QCOMPARE(w.itens().size(), 0);
        QVERIFY2(dialogs->last().text.contains(QStringLiteral("ambíguo")), qPrintable(dialogs->last().text));
        // Once the quantity is corrected, the same line is added.
        w.edtQt->setText(QStringLiteral("1"));
        w.btnAdicionaItem->click();
        QCOMPARE(w.itens().size(), 1);
        QCOMPARE(w.itens().first().prcompra.text(2), QStringLiteral("12.50"));
    }

    void produtoQueNaoEhMercadoriaRecusado()
    {
        contaDeCompras();
        // With revenda "N" the product is not merchandise.
        const int servico = produto(QStringLiteral("MAO DE OBRA"), QStringLiteral("0"), QStringLiteral("N"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        bool abriu = false;
        // Typing its code opens the product lookup, which must not list it; the first message says
        // the code was not found.
        testsupport::quandoAbrir<TfrmProduraProdutosNF>([&](TfrmProduraProdutosNF* p) {
            abriu = true;
            QVERIFY(!coluna(p->DBGrid1, 1).contains(QString::number(servico)));
        });
        w.edtCodProd->setText(QString::number(servico));
        QVERIFY(!w.edtCodProdExit());
        QVERIFY(abriu);
        QCOMPARE(dialogs->shown.first().text,
                 QStringLiteral("Não foi encontrado o código do produto digitado, por favor, verifique o código correto"));
    }

    // Closing the window with a draft asks; No keeps it open, Yes leaves no row behind.
    void fecharComRascunhoPergunta()
    {
        contaDeCompras();
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        // Novo writes the draft header at once.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 1);
        dialogs->answers = {false};
        // Closing with a draft asks first, and No keeps the window open. Escape goes through the
        // same question, and Yes deletes the draft header.
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(dialogs->lastText(), QStringLiteral("Tem certeza que quer cancelar a entrada?"));
        dialogs->answers = {true};
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 0);
    }

    void leituraDaNFe()
    {
        // leNFe returns the parsed invoice, or an empty nota and an error text.
        const LeituraNFe l = leNFe(kFixtures + QStringLiteral("/nfe_fornecedor.xml"));
        QVERIFY2(l.nota, qPrintable(l.erro));
        const NFe& n = *l.nota;
        QCOMPARE(n.numero, 4521);
        QCOMPARE(n.serie, QStringLiteral("1"));
        QCOMPARE(n.emissao, QDate(2024, 3, 15));
        QCOMPARE(n.cnpjEmitente, QStringLiteral("98765432000198"));
        QCOMPARE(n.cnpjDestinatario, QStringLiteral("12345678000195"));
        QCOMPARE(n.vNF.text(2), QStringLiteral("61.25"));
        QCOMPARE(n.vBC.text(2), QStringLiteral("50.00"));
        QCOMPARE(n.vICMS.text(2), QStringLiteral("9.00"));
        QCOMPARE(n.vIPI.text(2), QStringLiteral("2.50"));
        QCOMPARE(n.itens.size(), 3);
        const ItemNFe& i1 = n.itens.at(0);
        QCOMPARE(i1.cProd, QStringLiteral("TR-2SC5200"));
        QCOMPARE(i1.cfop, 5102);
        QCOMPARE(i1.qCom.text(3), QStringLiteral("10.000"));
        QCOMPARE(i1.vUnCom.text(4), QStringLiteral("5.0000"));
        QCOMPARE(i1.pICMS.text(2), QStringLiteral("18.00"));
        QCOMPARE(i1.pIPI.text(2), QStringLiteral("5.00"));
        QCOMPARE(i1.vDesc.text(2), QStringLiteral("5.00"));
        QCOMPARE(i1.vFrete.text(2), QStringLiteral("5.00"));
        QCOMPARE(n.itens.at(1).cEAN, QStringLiteral("7891000100103"));
        QCOMPARE(n.itens.at(1).pICMS.text(2), QStringLiteral("0.00"));
        QCOMPARE(i1.ncm, QStringLiteral("85412100"));

        // the layout's scales, the unit codes and the instalments
        const LeituraNFe c = leNFe(kFixtures + QStringLiteral("/nfe_caixas.xml"));
        QVERIFY2(c.nota, qPrintable(c.erro));
        const ItemNFe& caixa = c.nota->itens.at(0);
        // cEAN is the box's code and cEANTrib the unit's code; the taxed quantity is 24 units.
        QCOMPARE(caixa.cEAN, QStringLiteral("17891000100100"));
        QCOMPARE(caixa.cEANTrib, QStringLiteral("7891000100103"));
        QCOMPARE(caixa.uTrib, QStringLiteral("UN"));
        QCOMPARE(caixa.qTrib.text(4), QStringLiteral("24.0000"));
        const ItemNFe& oleo = c.nota->itens.at(1);
        // qCom keeps four decimals; vUnComExato keeps the unit price's ten decimals as text.
        QCOMPARE(oleo.qCom.text(4), QStringLiteral("14.3125"));
        QCOMPARE(oleo.vUnComExato, QStringLiteral("3.1234567891"));
        QCOMPARE(oleo.cest, QStringLiteral("0600500"));
        QCOMPARE(c.nota->itens.at(2).uCom, QStringLiteral("PACOTE"));
        // Instalments are read with their number, due date and value.
        QCOMPARE(c.nota->duplicatas.size(), 2);
        QCOMPARE(c.nota->duplicatas.at(1).numero, QStringLiteral("002"));
        QCOMPARE(c.nota->duplicatas.at(1).vencimento, QDate(2024, 6, 1));
        QCOMPARE(c.nota->duplicatas.at(1).valor.text(2), QStringLiteral("59.10"));
    }

    // Codes, units and the cost of a unit out of a box.
    void unidadesECustos_data()
    {
        QTest::addColumn<QString>("uCom");
        QTest::addColumn<QString>("qCom");
        QTest::addColumn<QString>("uTrib");
        QTest::addColumn<QString>("qTrib");
        QTest::addColumn<QString>("cEANTrib");
        QTest::addColumn<QString>("undProduto");
        QTest::addColumn<QString>("vUnCom");
        QTest::addColumn<QString>("fator");
        QTest::addColumn<QString>("custo");
        // In the box row, qTrib / qCom = 24 / 2 = 12 and the cost is 30 / 12 = 2,50. In the last
        // row, 1.0000000001 / 3 = 0.33333333336…, which rounds at ten decimals to 0.3333333334.
        QTest::newRow("mesma unidade") << "UN" << "10" << "UN" << "10" << "SEM GTIN" << "UN" << "5.0000000000" << "1.0000"
                                       << "5.0000000000";
        QTest::newRow("caixa de 12 tributada em unidades")
            << "CX" << "2" << "UN" << "24" << "7891000100103" << "UN" << "30.0000000000" << "12.0000" << "2.5000000000";
        QTest::newRow("unidade escrita de outro jeito") << "Rl" << "3" << "RL" << "3" << "SEM GTIN" << "RL"
                                                        << "1.1000000000" << "1.0000" << "1.1000000000";
        QTest::newRow("unidade do produto é a da nota, sem tributável") << "PT" << "4" << "PT" << "4" << "SEM GTIN"
                                                                        << "pt" << "0.3333333333" << "1.0000" << "0.3333333333";
        QTest::newRow("dez casas divididas pelo fator")
            << "CX" << "1" << "UN" << "3" << "7891000100103" << "UN" << "1.0000000001" << "3.0000" << "0.3333333334";
    }
    void unidadesECustos()
    {
        QFETCH(QString, uCom);
        QFETCH(QString, qCom);
        QFETCH(QString, uTrib);
        QFETCH(QString, qTrib);
        QFETCH(QString, cEANTrib);
        QFETCH(QString, undProduto);
        QFETCH(QString, vUnCom);
        QFETCH(QString, fator);
        QFETCH(QString, custo);
        ItemNFe n;
        n.uCom = uCom;
        n.qCom = *Fixed::fromText(qCom);
        n.uTrib = uTrib;
        n.qTrib = *Fixed::fromText(qTrib);
        n.cEANTrib = cEANTrib;
        // fatorProposto proposes units per commercial unit from the item and the product's unit;
        // custoPorUnidade divides the ten-decimal price by that factor.
        const Fixed f = fatorProposto(n, undProduto);
        QCOMPARE(f.text(4), fator);
        QCOMPARE(custoPorUnidade(vUnCom, f), custo);
    }

    // The first invoice of a new supplier with 41 items: one question (the
    // supplier), one list, one confirmation; every line right. The next
    // invoice finds every code remembered.
    void notaDeFornecedorNovoComMuitosItens()
    {
        contaDeCompras();
        db::execute(QStringLiteral("UPDATE cadempresa SET cnpj='12.345.678/0001-95'"));
        QTemporaryDir dir;
        // Writes the generated invoice into the temporary directory and returns its path.
        auto grava = [&](int numero) {
            const QString caminho = dir.filePath(QStringLiteral("nfe%1.xml").arg(numero));
            QFile f(caminho);
            if (f.open(QIODevice::WriteOnly))
                f.write(nfeGerada(numero, 41));
            return caminho;
        };
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        // Queues the file for the chooser; the single Yes registers the supplier.
        escolhidos = {grava(900)};
        dialogs->answers = {true};  // register the supplier
        naLista([&](TfrmItensNFe* l) {
            QCOMPARE(l->grdItens->rowCount(), 41);
            // All 41 codes are new, so every row proposes "Cadastrar". Row 39, item 40 at CFOP
            // 5120, has no entry CFOP yet.
            for (int i = 0; i < 41; ++i)
                QCOMPARE(l->acao(i)->currentText(), QStringLiteral("Cadastrar"));
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColDescricaoProduto), QStringLiteral("PECA NUMERO 1"));
            QCOMPARE(celula(l, 39, TfrmItensNFe::ColCfopEntrada), QString());
            // a missing pair is asked before anything is taken, once for all its lines
            l->btnImportar->click();
            QVERIFY(l->isVisible());
            QVERIFY2(dialogs->lastText().startsWith(
                         QStringLiteral("Informe o CFOP de entrada do item 40 (CFOP do fornecedor 5120).")),
                     qPrintable(dialogs->lastText()));
            l->celula(39, TfrmItensNFe::ColCfopEntrada)->setText(QStringLiteral("1120"));
            QCOMPARE(celula(l, 40, TfrmItensNFe::ColCfopEntrada), QStringLiteral("1120"));
            // Leaving item 1 out gives the summary 0 linked, 40 to register, 1 left out.
            l->acao(0)->setCurrentIndex(int(ImportacaoNFe::Acao::DeixarFora));
            QCOMPARE(l->lblResumo->text(),
                     QStringLiteral("41 itens: 0 vinculados a produtos, 40 a cadastrar, 1 fora da entrada."));
        });
        w.btnImportarXml->click();
        // The supplier question is the only question during the whole import.
        QStringList perguntas;
        for (const auto& d : std::as_const(dialogs->shown))
            if (d.kind == QLatin1String("question"))
                perguntas << d.text;
        QCOMPARE(perguntas.size(), 1);
        QVERIFY(perguntas.first().startsWith(QStringLiteral("O fornecedor desta NF-e não está cadastrado")));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("NF-e 900 importada: 40 de 41 itens")));
        QCOMPARE(w.itens().size(), 40);
        // Each line's number is read from the end of its description. Line n has n units, CFOP
        // 1120 for 40 and 41, NCM 8534 followed by n in four digits, and exact price 2.5000000000.
        for (const ItemEntrada& it : w.itens()) {
            const int n = it.descricao.section(u' ', -1).toInt();
            QCOMPARE(it.qtent, Fixed::fromInt(n));
            QCOMPARE(it.und, QStringLiteral("UN"));
            QCOMPARE(it.cfop, n >= 40 ? 1120 : 1102);
            QCOMPARE(it.ncm, QStringLiteral("8534%1").arg(n, 4, 10, QChar(u'0')));
            QCOMPARE(it.prcompraExato, QStringLiteral("2.5000000000"));
            QCOMPARE(it.vltotal(), Fixed::mul(Fixed::fromInt(n), *Fixed::fromText(QStringLiteral("2.5")), 2));
        }
        // the item left out makes the items 2,50 short of the invoice: said, and saved on Yes
        dialogs->answers = {true, true};
        w.btnSalvar->click();
        QVERIFY(dialogs->shown.at(dialogs->shown.size() - 3)
                    .text.contains(QStringLiteral("(Vl Total NF: 2.152,50) é diferente da soma dos itens (2.150,00); diferença de 2,50")));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        // 40 products are registered with NCM, unit and purchase price from the invoice. 40
        // supplier codes are remembered in fornecprod, and the pair 5120 → 1120 is kept in
        // cfopentrada.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE ncm LIKE '8534%' AND und='UN' AND pcompra=2.5")), 40);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 40);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM fornecprod")), 40);
        QCOMPARE(conta(QStringLiteral("SELECT cfopentrada FROM cfopentrada WHERE cfopfornecedor=5120")), 1120);
        const QString peca41 = QStringLiteral("SELECT qtestoque FROM cadprod WHERE descricao='PECA NUMERO 41'");
        QCOMPARE(db::scalar(peca41).toString(), QStringLiteral("41.000"));

        // the next invoice: the 40 codes remembered, the left-out item is still new
        w.btnNovoClick();
        escolhidos = {grava(901)};
        // In the second invoice, row 0 was never registered and stays "Cadastrar"; the rest link
        // and row 40 takes 1120 from the stored pair. No product is added, and item 41 reaches 41
        // + 41 = 82.
        naLista([&](TfrmItensNFe* l) {
            QCOMPARE(l->acao(0)->currentText(), QStringLiteral("Cadastrar"));
            for (int i = 1; i < 41; ++i)
                QCOMPARE(l->acao(i)->currentText(), QStringLiteral("Vincular"));
            QCOMPARE(celula(l, 40, TfrmItensNFe::ColCfopEntrada), QStringLiteral("1120"));
            l->acao(0)->setCurrentIndex(int(ImportacaoNFe::Acao::DeixarFora));
        });
        w.btnImportarXml->click();
        dialogs->answers = {true, true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadprod")), 40);
        QCOMPARE(db::scalar(peca41).toString(), QStringLiteral("82.000"));
    }

    void codigosDeBarras()
    {
        QVERIFY(eanValido(QStringLiteral("7891000100103")));
        QVERIFY(eanValido(QStringLiteral("17891000100100")));  // the box's DUN-14
        QVERIFY(!eanValido(QStringLiteral("7891000100104")));  // wrong check digit
        QVERIFY(!eanValido(QStringLiteral("SEM GTIN")));
        QVERIFY(!eanValido(QString()));
        QVERIFY(mesmaUnidade(QStringLiteral("Rl"), QStringLiteral("RL")));
        QVERIFY(!mesmaUnidade(QStringLiteral("PT"), QStringLiteral("PE")));
    }

    // A box with its DUN-14 enters as units, a weight keeps four decimals and
    // its price ten, a unit keeps six characters, each line its own CFOP from
    // the pairs, the NCM and CEST reach the line and the product, the
    // instalments become payables once; the supplier's codes are remembered.
    void caixasPesosEParcelas()
    {
        contaDeCompras();
        db::execute(QStringLiteral("UPDATE cadempresa SET cnpj='12.345.678/0001-95'"));
        const qlonglong forn = fornecedor(QStringLiteral("DISTRIBUIDORA FICTICIA"), QStringLiteral("98.765.432/0001-98"));
        // The capacitor carries the unit's bar code, so the box line finds it through cEANTrib.
        const int cap = produto(QStringLiteral("CAPACITOR 1000UF"), QStringLiteral("0"), QStringLiteral("S"), QString(),
                                QStringLiteral("7891000100103"));
        const QString arquivo = kFixtures + QStringLiteral("/nfe_caixas.xml");
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        escolhidos = {arquivo};
        naLista([&](TfrmItensNFe* l) {
            // the box found by the unit's code, counted in units
            QCOMPARE(l->acao(0)->currentText(), QStringLiteral("Vincular"));
            // Two boxes with factor 12 give 24 units for stock; the supplier's CFOP maps to 1102.
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColProduto), QString::number(cap));
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColFator), QStringLiteral("12,0000"));
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColQtdeEstoque), QStringLiteral("24,0000"));
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColCfopEntrada), QStringLiteral("1102"));
            QCOMPARE(l->acao(1)->currentText(), QStringLiteral("Cadastrar"));
            // New items take their unit from the invoice: KG for the oil, PACOTE for the third
            // line.
            QCOMPARE(celula(l, 1, TfrmItensNFe::ColUndProduto), QStringLiteral("KG"));
            QCOMPARE(celula(l, 1, TfrmItensNFe::ColCfopEntrada), QStringLiteral("1652"));  // not 1655
            QCOMPARE(celula(l, 2, TfrmItensNFe::ColUndProduto), QStringLiteral("PACOTE"));
            QCOMPARE(celula(l, 2, TfrmItensNFe::ColCfopEntrada), QStringLiteral("1403"));  // not 1405
            // a factor typed as amounts are typed
            l->celula(0, TfrmItensNFe::ColFator)->setText(QStringLiteral("1.000,5"));
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColFator), QStringLiteral("1.000,5000"));
            l->celula(0, TfrmItensNFe::ColFator)->setText(QStringLiteral("12"));
        });
        w.btnImportarXml->click();
        QCOMPARE(w.itens().size(), 3);
        const ItemEntrada& caixa = w.itens().at(0);
        // 24 units cost 30 / 12 = 2,50 each.
        QCOMPARE(caixa.qtent.text(4), QStringLiteral("24.0000"));
        QCOMPARE(caixa.prcompraExato, QStringLiteral("2.5000000000"));
        QCOMPARE(caixa.und, QStringLiteral("UN"));
        QCOMPARE(w.itens().at(1).cfop, 1652);
        QCOMPARE(w.itens().at(2).cfop, 1403);
        QCOMPARE(w.edtNfCFOP->text(), QStringLiteral("1102"));
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(cap), QStringLiteral("(novo)"), QStringLiteral("(novo)")}));
        QCOMPARE(coluna(w.DBGrid1, 3), (QStringList{QStringLiteral("24,000"), QStringLiteral("14,3125"), QStringLiteral("3,000")}));
        // 24 × 2,50 = 60,00 and 14,3125 × 3,1234567891 ≈ 44,7045, which gives 44,70; with 13,50
        // they sum to 118,20, the value put in Vl Total NF.
        QCOMPARE(coluna(w.DBGrid1, 8), (QStringList{QStringLiteral("60,00"), QStringLiteral("44,70"), QStringLiteral("13,50")}));
        QCOMPARE(w.edtVlTotalNF->text(), QStringLiteral("118,20"));

        // a total that does not match the items is said, and No keeps the entry open
        w.edtVlTotalNF->setText(QStringLiteral("281,80"));
        dialogs->answers = {false};
        w.btnSalvar->click();
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("(Vl Total NF: 281,80) é diferente da soma dos itens (118,20)")),
                 qPrintable(dialogs->lastText()));
        QVERIFY(w.entradaAberta());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 0);

        // an instalment typed in the payables before is not booked twice
        db::execute(QStringLiteral("INSERT INTO contaspagar (codfornec, numnota, dtvencimento, valor, quitado) "
                                   "VALUES (?, 4600, '2024-05-02', 59.10, 'N')"),
                    {forn});
        w.edtVlTotalNF->setText(QStringLiteral("118,20"));
        dialogs->answers = {true, true};  // save; book the instalments
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        // The dialog before the final notice lists the instalments.
        const QString parcelas = dialogs->shown.at(dialogs->shown.size() - 2).text;
        QVERIFY2(parcelas.contains(QStringLiteral("Parcela 002: vencimento 01/06/2024, R$ 59,10")), qPrintable(parcelas));
        QCOMPARE(estoque(cap), QStringLiteral("24.000"));
        const QList<QVariantMap> pagar = db::rows(QStringLiteral(
            "SELECT codfornec, numnota, dtvencimento, valor, codconta, quitado FROM contaspagar ORDER BY dtvencimento"));
        QCOMPARE(pagar.size(), 2);
        QCOMPARE(pagar.at(1).value("dtvencimento").toDate(), QDate(2024, 6, 1));
        QCOMPARE(pagar.at(1).value("valor").toString(), QStringLiteral("59.10"));
        QCOMPARE(pagar.at(1).value("codconta").toInt(), 7);
        QCOMPARE(pagar.at(1).value("codfornec").toLongLong(), forn);

        const QVariantMap oleo = db::row(QStringLiteral("SELECT * FROM cadprod WHERE descricao='OLEO LUBRIFICANTE FINO'"));
        QCOMPARE(oleo.value("und").toString(), QStringLiteral("KG"));
        QCOMPARE(oleo.value("ncm").toString(), QStringLiteral("27101932"));
        QCOMPARE(oleo.value("cest").toString(), QStringLiteral("0600500"));
        QCOMPARE(oleo.value("revenda").toString(), QStringLiteral("S"));
        // pcompra keeps four decimals, so 3,1234567891 becomes 3,1235, while the line keeps all
        // ten.
        QCOMPARE(oleo.value("pcompra").toString(), QStringLiteral("3.1235"));
        const QVariantMap linhaOleo = db::row(QStringLiteral("SELECT * FROM nfentradasitens WHERE codprod=?"),
                                              {oleo.value("codprod")});
        QCOMPARE(linhaOleo.value("qtent").toString(), QStringLiteral("14.3125"));
        QCOMPARE(linhaOleo.value("prcompra").toString(), QStringLiteral("3.1234567891"));
        QCOMPARE(linhaOleo.value("vltotalnf").toString(), QStringLiteral("44.70"));
        QCOMPARE(linhaOleo.value("cfop").toInt(), 1652);
        QCOMPARE(linhaOleo.value("ncm").toString(), QStringLiteral("27101932"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT und FROM nfentradasitens WHERE cfop=1403")).toString(),
                 QStringLiteral("PACOTE"));
        // The existing product had no NCM, so it takes the invoice's NCM.
        QCOMPARE(db::scalar(QStringLiteral("SELECT ncm FROM cadprod WHERE codprod=?"), {cap}).toString(),
                 QStringLiteral("85322200"));  // an empty NCM filled from the invoice
        // The factor is remembered per supplier code, so the next invoice proposes 12 again.
        QCOMPARE(db::scalar(QStringLiteral("SELECT fator FROM fornecprod WHERE codfornec=? AND cprod='CX-CAP'"), {forn})
                     .toString(),
                 QStringLiteral("12.0000"));

        // the next invoice: every code remembered, the unit written in small letters
        QTemporaryDir dir;
        const QString seguinte = dir.filePath(QStringLiteral("seguinte.xml"));
        {
            QFile in(arquivo), out(seguinte);
            QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
            out.write(QString::fromUtf8(in.readAll())
                          .replace(QStringLiteral("<nNF>4600</nNF>"), QStringLiteral("<nNF>4601</nNF>"))
                          .replace(QStringLiteral("<uCom>CX</uCom>"), QStringLiteral("<uCom>cx</uCom>"))
                          .toUtf8());
        }
        const int produtos = conta(QStringLiteral("SELECT COUNT(*) FROM cadprod"));
        w.btnNovoClick();
        escolhidos = {seguinte};
        naLista([&](TfrmItensNFe* l) {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(l->acao(i)->currentText(), QStringLiteral("Vincular"));
            QCOMPARE(celula(l, 0, TfrmItensNFe::ColFator), QStringLiteral("12,0000"));
        });
        w.btnImportarXml->click();
        dialogs->answers = {true, false};  // save; leave the instalments out
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        QCOMPARE(estoque(cap), QStringLiteral("48.000"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadprod")), produtos);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM contaspagar")), 2);
    }

    // The NF-e fills the window: supplier by CNPJ, lines by the supplier's code
    // and by the bar code, the unknown line picked from the list; saving stocks.
    void importaNFeNaJanela()
    {
        contaDeCompras();
        db::execute(QStringLiteral("UPDATE cadempresa SET cnpj='12.345.678/0001-95'"));
        db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, tipo) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E')"));
        const qlonglong forn = fornecedor(QStringLiteral("DISTRIBUIDORA FICTICIA"), QStringLiteral("98.765.432/0001-98"));
        // The transistor's manufacturer code equals the supplier's cProd, yet the list does not
        // link by it.
        const int tr = produto(QStringLiteral("TRANSISTOR 2SC5200"), QStringLiteral("2"), QStringLiteral("S"), QStringLiteral("TR-2SC5200"));
        const int cap = produto(QStringLiteral("CAPACITOR 1000UF"), QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("C1000"),
                                QStringLiteral("7891000100103"));
        const int par = produto(QStringLiteral("PARAFUSO M3"), QStringLiteral("0"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        escolhidos = {kFixtures + QStringLiteral("/nfe_fornecedor.xml")};
        naLista([&](TfrmItensNFe* l) {
            QCOMPARE(l->grdItens->rowCount(), 3);
            // the supplier's own code is not the manufacturer's: the transistor waits for the clerk
            QCOMPARE(l->acao(0)->currentText(), QStringLiteral("Cadastrar"));
            QCOMPARE(l->acao(1)->currentText(), QStringLiteral("Vincular"));  // by the bar code
            QCOMPARE(l->celula(1, TfrmItensNFe::ColProduto)->text(), QString::number(cap));
            // Typing a product code links the row and shows that product's description.
            l->celula(0, TfrmItensNFe::ColProduto)->setText(QString::number(tr));
            QCOMPARE(l->acao(0)->currentText(), QStringLiteral("Vincular"));
            QCOMPARE(l->celula(0, TfrmItensNFe::ColDescricaoProduto)->text(), QStringLiteral("TRANSISTOR 2SC5200"));
            // the screw's product picked from the lookup
            l->grdItens->setCurrentCell(2, 0);
            // The lookup's search narrows the grid to the screw, and Enter picks it for row 2.
            testsupport::quandoAbrir<TfrmProduraProdutosNF>([&](TfrmProduraProdutosNF* p) {
                p->edtPesquisa->setText(QStringLiteral("PARAFUSO"));
                QCOMPARE(coluna(p->DBGrid1, 1), QStringList{QString::number(par)});
                p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(0, 0));
                QTest::keyClick(p->DBGrid1, Qt::Key_Return);
            });
            l->btnProcurarProdutoClick();
            QCOMPARE(l->celula(2, TfrmItensNFe::ColProduto)->text(), QString::number(par));
        });
        w.btnImportarXml->click();
        // one list, no question
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("NF-e 4521 importada: 3 de 3 itens")));

        QCOMPARE(w.edtCodFornec->text(), QString::number(forn));
        QCOMPARE(w.edtRazaoSocial->text(), QStringLiteral("DISTRIBUIDORA FICTICIA"));
        QCOMPARE(w.edtNumNota->text(), QStringLiteral("4521"));
        QCOMPARE(w.edtSerie->text(), QStringLiteral("1"));
        QCOMPARE(w.edtDtEmissao->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(w.edtNfCFOP->text(), QStringLiteral("1102"));
        QCOMPARE(w.lblDescCFOP->text(), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
        QCOMPARE(w.edtVlTotalNF->text(), QStringLiteral("61,25"));
        QCOMPARE(w.edtBsIcms->text(), QStringLiteral("50,00"));
        QCOMPARE(w.edtVlIcms->text(), QStringLiteral("9,00"));
        QCOMPARE(w.edtBsIpi->text(), QStringLiteral("50,00"));
        QCOMPARE(w.edtVlIpi->text(), QStringLiteral("2,50"));
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(tr), QString::number(cap), QString::number(par)}));
        QCOMPARE(coluna(w.DBGrid1, 5), (QStringList{QStringLiteral("10,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
        QCOMPARE(coluna(w.DBGrid1, 8), (QStringList{QStringLiteral("52,50"), QStringLiteral("3,75"), QStringLiteral("5,00")}));
        // Lines keep their own mapped CFOP; the capacitor's differs from the header's 1102.
        QCOMPARE(w.itens().at(1).cfop, 2102);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 0);  // nothing saved before "Salvar"

        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        // Transistor: 2 + 10 = 12; the two others started at 0.
        QCOMPARE(estoque(tr), QStringLiteral("12.000"));
        QCOMPARE(estoque(cap), QStringLiteral("3.000"));
        QCOMPARE(estoque(par), QStringLiteral("100.000"));
        const QVariantMap h = db::row(QStringLiteral("SELECT * FROM nfentradas"));
        QCOMPARE(h.value("numnota").toInt(), 4521);
        QCOMPARE(h.value("dtemissao").toDate(), QDate(2024, 3, 15));
        QCOMPARE(h.value("vltotalnf").toString(), QStringLiteral("61.25"));

        // the same file again: already entered, nothing is filled
        w.btnNovoClick();
        escolhidos = {kFixtures + QStringLiteral("/nfe_fornecedor.xml")};
        // The same file again is refused as already entered, and no line is filled.
        w.btnImportarXml->click();
        QVERIFY(dialogs->lastText().contains(QStringLiteral("já foi lançada")));
        QVERIFY(w.itens().isEmpty());
    }

    // An invoice from a supplier not registered yet: "Não" leaves the entry
    // without a supplier; "Sim" registers the issuer with the entry, in the
    // same transaction, and not before.
    void fornecedorNovoDaNFe()
    {
        contaDeCompras();
        db::execute(QStringLiteral("UPDATE cadempresa SET cnpj='12.345.678/0001-95'"));
        db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, tipo) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E')"));
        const int tr = produto(QStringLiteral("TRANSISTOR 2SC5200"), QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("TR-2SC5200"));
        const QString arquivo = kFixtures + QStringLiteral("/nfe_fornecedor_novo.xml");
        const QString fornecedores = QStringLiteral("SELECT COUNT(*) FROM cadfornec");

        // a save that is refused takes the new supplier back with it
        const qlonglong salva = rascunho();
        const qlonglong outro = fornecedor(QStringLiteral("FORNECEDOR A"));
        QCOMPARE(salvaEntrada(cabecalho(salva, outro, 5), {item(tr, "1", "1")}, "1", "ADMIN"), Gravacao::Gravada);
        CabecalhoEntrada c = cabecalho(salva, 0, 6);
        c.fornecedorNovo = Fornecedor{};
        c.fornecedorNovo->fornecedor = QStringLiteral("NAO DEVE FICAR");
        c.fornecedorNovo->cgc = QStringLiteral("45.678.912/0001-55");
        QCOMPARE(salvaEntrada(c, {item(tr, "1", "1")}, "1", "ADMIN"), Gravacao::JaGravada);
        QCOMPARE(conta(fornecedores), 1);
        QCOMPARE(estoque(tr), QStringLiteral("1.000"));

        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        auto vinculaTransistor = [&] {
            // Queues a list handler that links row 0 to the transistor; it is queued before each
            // import.
            naLista([&](TfrmItensNFe* l) { l->celula(0, TfrmItensNFe::ColProduto)->setText(QString::number(tr)); });
        };
        escolhidos = {arquivo};
        // No to registering fills the header except the supplier, which stays empty and editable;
        // the series 890 comes from the file.
        dialogs->answers = {false};
        vinculaTransistor();
        w.btnImportarXml->click();
        QVERIFY2(dialogs->shown.at(0).text.startsWith(QStringLiteral("O fornecedor desta NF-e não está cadastrado")),
                 qPrintable(dialogs->shown.at(0).text));
        QVERIFY(dialogs->shown.at(0).text.contains(QStringLiteral("ELETRONICA IMAGINARIA COMERCIO DE PECAS LTDA")));
        QVERIFY(dialogs->shown.at(0).text.contains(QStringLiteral("CNPJ 45.678.912/0001-55")));
        QVERIFY(dialogs->lastText().contains(QStringLiteral("Informe o fornecedor da nota.")));
        QVERIFY(!w.fornecedorNovo());
        QVERIFY(w.edtCodFornec->text().isEmpty() && w.edtCodFornec->isEnabled());
        QCOMPARE(w.edtSerie->text(), QStringLiteral("890"));
        QCOMPARE(w.itens().size(), 1);
        // the usual check: no supplier, the lookup opens and is closed
        bool procurou = false;
        testsupport::quandoAbrir<TfrmProcuraFornecedorNota>([&](TfrmProcuraFornecedorNota*) { procurou = true; });
        dialogs->answers = {true};
        w.btnSalvar->click();
        QVERIFY(procurou);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Não foi encontrado registros desse fornecedor, por favor, verifique "
                                                     "o código desse fornecedor"));
        QVERIFY(w.entradaAberta());
        QCOMPARE(conta(fornecedores), 1);
        QCOMPARE(estoque(tr), QStringLiteral("1.000"));

        // imported again, "Sim": shown at once, written only by "Salvar"
        escolhidos = {arquivo};
        // Yes to replacing the lines and Yes to registering: the supplier is shown and locked but
        // is not in cadfornec until Salvar.
        dialogs->answers = {true, true};  // replace the lines, register the supplier
        vinculaTransistor();
        w.btnImportarXml->click();
        QVERIFY(w.fornecedorNovo());
        QCOMPARE(w.edtRazaoSocial->text(), QStringLiteral("ELETRONICA IMAGINARIA COMERCIO DE PECAS LTDA"));
        QCOMPARE(w.edtCnpj->text(), QStringLiteral("45.678.912/0001-55"));
        QVERIFY(!w.edtCodFornec->isEnabled());
        QCOMPARE(conta(fornecedores), 1);
        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
        // On save, the issuer's details from the invoice become the new cadfornec row, which the
        // header points to; stock goes from 1 to 5.
        const QVariantMap f = db::row(QStringLiteral("SELECT * FROM cadfornec WHERE cgc='45.678.912/0001-55'"));
        QCOMPARE(f.value("fornecedor").toString(), QStringLiteral("ELETRONICA IMAGINARIA COMERCIO DE PECAS LTDA"));
        QCOMPARE(f.value("fantasia").toString(), QStringLiteral("IMAGINARIA PECAS"));
        QCOMPARE(f.value("ie").toString(), QStringLiteral("244123456119"));
        QCOMPARE(f.value("endereco").toString(), QStringLiteral("AVENIDA DOS RESISTORES, 2500 - GALPAO 3"));
        QCOMPARE(f.value("bairro").toString(), QStringLiteral("DISTRITO INDUSTRIAL"));
        QCOMPARE(f.value("cidade").toString(), QStringLiteral("CAMPINAS"));
        QCOMPARE(f.value("uf").toString(), QStringLiteral("SP"));
        QCOMPARE(f.value("cep").toString(), QStringLiteral("13.054-750"));
        QCOMPARE(f.value("tel1").toString(), QStringLiteral("1932415566"));
        const QVariantMap h = db::row(QStringLiteral("SELECT * FROM nfentradas WHERE numnota=77"));
        QCOMPARE(h.value("codfornec").toLongLong(), f.value("codfornec").toLongLong());
        QCOMPARE(h.value("serie").toString(), QStringLiteral("890"));
        QCOMPARE(estoque(tr), QStringLiteral("5.000"));

        // the issuer is a supplier now: no question, and the invoice is already entered
        w.btnNovoClick();
        escolhidos = {arquivo};
        // Exactly one dialog: no supplier question now, only the refusal as already entered. There
        // are two suppliers.
        const qsizetype antes = dialogs->shown.size();
        w.btnImportarXml->click();
        QCOMPARE(dialogs->shown.size(), antes + 1);
        QVERIFY(dialogs->lastText().contains(QStringLiteral("já foi lançada")));
        QCOMPARE(conta(fornecedores), 2);
    }

    void importacaoRecusada_data()
    {
        // Rows with an empty fixture are written to nota.xml, the name the messages quote.
        QTest::addColumn<QString>("conteudo");  // empty: the fixture named in mensagem's place
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("mensagem");
        QFile f(kFixtures + QStringLiteral("/nfe_fornecedor.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray nfe = f.readAll();
        // The first half of a valid file is malformed XML.
        QTest::newRow("malformado") << QString::fromUtf8(nfe.left(nfe.size() / 2)) << QString()
                                    << QStringLiteral("o XML está malformado");
        QTest::newRow("não é NF-e") << QStringLiteral("<?xml version=\"1.0\"?><pedido><numero>1</numero></pedido>")
                                    << QString() << QStringLiteral("não é o XML de uma NF-e");
        // A document type declaring an external entity is refused as not being an NF-e.
        QTest::newRow("entidade externa")
            << QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                              "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">&x;</nfeProc>")
            << QString() << QStringLiteral("não é o XML de uma NF-e");
        // The destination CNPJ differs from the company's.
        QTest::newRow("outra empresa") << QString() << QStringLiteral("nfe_outra_empresa.xml")
                                       << QStringLiteral("emitida para outro destinatário (CNPJ 55.566.677/0001-83)");
        // the layout's scale: four decimals in qCom, ten in vUnCom; beyond them the file is wrong
        QTest::newRow("quantidade com 5 decimais")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<qCom>3.0000</qCom>"), QStringLiteral("<qCom>3.00005</qCom>"))
            << QString() << QStringLiteral("valor inválido em <qCom>");
        QTest::newRow("preço com 11 decimais")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<vUnCom>1.2500000000</vUnCom>"),
                                              QStringLiteral("<vUnCom>1.25000000001</vUnCom>"))
            << QString() << QStringLiteral("valor inválido em <vUnCom>");
        QTest::newRow("quantidade negativa")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<qCom>3.0000</qCom>"), QStringLiteral("<qCom>-3.0000</qCom>"))
            << QString() << QStringLiteral("O item 2 do arquivo nota.xml tem <qCom> zero ou negativo");
        QTest::newRow("quantidade zero")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<qCom>3.0000</qCom>"), QStringLiteral("<qCom>0.0000</qCom>"))
            << QString() << QStringLiteral("tem <qCom> zero ou negativo");
        QTest::newRow("preço zero")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<vUnCom>1.2500000000</vUnCom>"),
                                              QStringLiteral("<vUnCom>0.0000000000</vUnCom>"))
            << QString() << QStringLiteral("tem <vUnCom> zero ou negativo");
        QTest::newRow("preço negativo")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<vUnCom>1.2500000000</vUnCom>"),
                                              QStringLiteral("<vUnCom>-1.2500000000</vUnCom>"))
            << QString() << QStringLiteral("tem <vUnCom> zero ou negativo");
        QTest::newRow("sem preço")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<vUnCom>1.2500000000</vUnCom>"), QString())
            << QString() << QStringLiteral("O item 2 do arquivo nota.xml não tem quantidade ou valor unitário");
        // 80.000 levels used to take minutes: refused at the bound, unread
        QTest::newRow("aninhamento hostil")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<ide>"), QStringLiteral("<ide>") + QStringLiteral("<a>").repeated(80000)
                                                                           + QStringLiteral("</a>").repeated(80000))
            << QString() << QStringLiteral("tem elementos aninhados em mais de 64 níveis");
        // A 17 MB comment pushes the file past the 16 MB limit.
        QTest::newRow("arquivo grande demais")
            << QString::fromUtf8(nfe).replace(QStringLiteral("</nfeProc>"),
                                              QStringLiteral("<!--") + QString(17 * 1024 * 1024, u'x') + QStringLiteral("--></nfeProc>"))
            << QString() << QStringLiteral("mais do que o XML de uma NF-e pode ter (16 MB). Nada foi importado.");
        // A comma decimal in qCom is invalid; the file format uses a dot.
        QTest::newRow("valor inválido")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<qCom>3.0000</qCom>"), QStringLiteral("<qCom>3,0000</qCom>"))
            << QString() << QStringLiteral("valor inválido em <qCom>");
    }
    void importacaoRecusada()
    {
        QFETCH(QString, conteudo);
        QFETCH(QString, fixture);
        QFETCH(QString, mensagem);
        contaDeCompras();
        db::execute(QStringLiteral("UPDATE cadempresa SET cnpj='12.345.678/0001-95'"));
        fornecedor(QStringLiteral("DISTRIBUIDORA FICTICIA"), QStringLiteral("98.765.432/0001-98"));
        produto(QStringLiteral("TRANSISTOR 2SC5200"), QStringLiteral("2"), QStringLiteral("S"), QStringLiteral("TR-2SC5200"));
        QTemporaryDir dir;
        // Either a named fixture or the content written into nota.xml.
        QString caminho = kFixtures + u'/' + fixture;
        if (fixture.isEmpty()) {
            caminho = dir.filePath(QStringLiteral("nota.xml"));
            QFile out(caminho);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(conteudo.toUtf8());
        }
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        escolhidos = {caminho};
        w.btnImportarXml->click();
        // After a refused import nothing is filled and the entry stays open.
        QVERIFY2(dialogs->lastText().contains(mensagem), qPrintable(dialogs->lastText()));
        QVERIFY(w.itens().isEmpty());
        QVERIFY(w.edtNumNota->text().isEmpty());
        QVERIFY(w.edtCodFornec->text().isEmpty());
        QVERIFY(w.entradaAberta());
    }
};

// Builds the program's main with trabalho as the work done by the processes that caixas::corrida
// starts.
CAIXAS_MAIN(TestEntradaMercadorias, trabalho)
#include "test_entradamercadorias.moc"

#include "stock/entradamercadorias.h"
#include "stock/nfexml.h"
#include "stock/tfrmentradamercadorias.h"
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

const QString kFixtures = QStringLiteral(FIXTURES_DIR);

qlonglong fornecedor(const QString& nome, const QString& cnpj = {})
{
    return db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia, cgc) VALUES (?, ?, ?)"),
                      {nome, nome.left(10), cnpj.isEmpty() ? QVariant() : QVariant(cnpj)});
}

int produto(const QString& descricao, const QString& estoque = QStringLiteral("0"), const QString& revenda = QStringLiteral("S"),
            const QString& codfab = {}, const QString& ean = {})
{
    return int(db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, qtestoque, codfabricante, ean13, und) "
                                         "VALUES (?, ?, ?, ?, ?, 'UN')"),
                          {descricao, revenda, estoque, codfab.isEmpty() ? QVariant() : QVariant(codfab),
                           ean.isEmpty() ? QVariant() : QVariant(ean)}));
}

QString estoque(int codprod)
{
    return db::scalar(QStringLiteral("SELECT qtestoque FROM cadprod WHERE codprod=?"), {codprod}).toString();
}

int conta(const QString& sql, const QVariantList& v = {})
{
    return db::scalar(sql, v).toInt();
}

void contaDeCompras()
{
    db::execute(QStringLiteral("INSERT INTO cadcontagerencial (codconta, descricao, codgrupoconta, despesa) "
                               "VALUES (7, 'COMPRA DE MERCADORIAS', 2, 'S')"));
    db::execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria=7"));
}

ItemEntrada item(int codprod, const QString& qt, const QString& preco)
{
    ItemEntrada it;
    it.codprod = codprod;
    it.qtent = *Fixed::fromText(qt);
    it.prcompra = *Fixed::fromText(preco);
    it.cfop = 1102;
    return it;
}

qlonglong rascunho()
{
    return abreEntrada(QStringLiteral("1"), QStringLiteral("ADMIN"))->numtransent;
}

CabecalhoEntrada cabecalho(qlonglong numtransent, qlonglong codfornec, int numnota, const QString& serie = QStringLiteral("1"))
{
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
    return testsupport::coluna(g, c);
}

// A desk of the race. "salvar": key = numtransent:codfornec:codprod, one
// draft saved by every desk. "repetida": key = codfornec:codprod:numnota, each
// desk opens its own draft for the same invoice; done when saved, and any
// answer but "already entered" is a failure.
bool trabalho(const QString& operacao, const QString& chave)
{
    const QStringList p = chave.split(u':');
    if (operacao == QLatin1String("repetida") && p.size() == 3) {
        const Gravacao g = salvaEntrada(cabecalho(rascunho(), p[0].toLongLong(), p[2].toInt()), {item(p[1].toInt(), "4", "1")},
                                        QStringLiteral("1"), QStringLiteral("ADMIN"));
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
    return salvaEntrada(cabecalho(p[0].toLongLong(), p[1].toLongLong(), 2), {item(p[2].toInt(), "4", "1")},
                        QStringLiteral("1"), QStringLiteral("ADMIN"))
        == Gravacao::Gravada;
}

} // namespace

class TestEntradaMercadorias : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    QStringList escolhidos;  // the files the chooser answers, in turn

private slots:
    void initTestCase()
    {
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
        stock::escolheArquivo() = [this](QWidget*, const QString&, const QString&, const QString&) {
            return escolhidos.isEmpty() ? QString() : escolhidos.takeFirst();
        };
    }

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
        QCOMPARE(it.vltotal().text(2), total);
    }

    // Two lines of one product raise its stock by both; the last purchase is stamped.
    void duasLinhasDoMesmoProdutoSomam()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("1"));
        const int b = produto(QStringLiteral("DIODO"), QStringLiteral("0"));
        const qlonglong n = rascunho();
        QCOMPARE(conta(QStringLiteral("SELECT numnota FROM nfentradas WHERE numtransent=?"), {n}), 0);
        const auto g = salvaEntrada(cabecalho(n, forn, 77), {item(a, "2", "5"), item(b, "1.5", "2"), item(a, "3", "5")},
                                    QStringLiteral("1"), QStringLiteral("ADMIN"));
        QCOMPARE(g, Gravacao::Gravada);
        QCOMPARE(estoque(a), QStringLiteral("6.000"));
        QCOMPARE(estoque(b), QStringLiteral("1.500"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT dtultcompra FROM cadprod WHERE codprod=?"), {a}).toDate(),
                 QDate::currentDate());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens WHERE numtransent=? AND numnota=77 "
                                      "AND codfornec=?"),
                       {n, forn}),
                 3);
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
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 1), itens, "1", "ADMIN"), Gravacao::JaGravada);
        QString erro;
        QVERIFY(db::Database::open(testsupport::serverSettings(QStringLiteral("morvek_entradamercadorias")), &erro,
                                   QStringLiteral("outraEstacao")));
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 1), itens, "2", "OUTRO", QStringLiteral("outraEstacao")),
                 Gravacao::JaGravada);
        db::Database::close(QStringLiteral("outraEstacao"));
        QCOMPARE(estoque(a), QStringLiteral("4.000"));

        // four desks, each its own process and connection, save one draft together
        const qlonglong m = rascunho();
        const caixas::Desfecho d = caixas::corrida(
            QStringLiteral("salvar"), {QStringLiteral("%1:%2:%3").arg(m).arg(forn).arg(a)}, 4);
        QVERIFY2(d.falhas == 0, qPrintable(d.erros.join(QLatin1Char('\n'))));
        QCOMPARE(d.feitos, 1);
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
        QCOMPARE(salvaEntrada(cabecalho(n, forn, 10), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::NotaRepetida);
        QCOMPARE(estoque(a), QStringLiteral("1.000"));
        QCOMPARE(conta(QStringLiteral("SELECT numnota FROM nfentradas WHERE numtransent=?"), {n}), 0);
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
        QCOMPARE(d.feitos, 4);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM cadfornec WHERE cgc='45.678.912/0001-55'")), 1);
        const qlonglong forn =
            db::scalar(QStringLiteral("SELECT codfornec FROM cadfornec WHERE cgc='45.678.912/0001-55'")).toLongLong();
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas WHERE codfornec=?"), {forn}), 4);
        QCOMPARE(estoque(a), QStringLiteral("16.000"));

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
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), forn, 50, QStringLiteral("89")), {item(a, "1", "1")}, "1", "ADMIN"),
                 Gravacao::Gravada);
        QCOMPARE(salvaEntrada(cabecalho(rascunho(), forn, 50, QStringLiteral("890")), {item(a, "1", "1")}, "1", "ADMIN"),
                 Gravacao::NotaRepetida);
        QVERIFY_THROWS_EXCEPTION(db::Recusa, salvaEntrada(cabecalho(rascunho(), forn, 51, QStringLiteral("8901")),
                                                          {item(a, "1", "1")}, "1", "ADMIN"));
        QCOMPARE(estoque(a), QStringLiteral("2.000"));
        TfrmEntradaMercadorias w;
        QCOMPARE(w.edtSerie->maxLength(), 3);
    }

    void cancelarApagaSoORascunho()
    {
        contaDeCompras();
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"));
        const qlonglong salva = rascunho();
        QCOMPARE(salvaEntrada(cabecalho(salva, forn, 5), {item(a, "1", "1")}, "1", "ADMIN"), Gravacao::Gravada);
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
        db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, tipo) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E')"));
        const qlonglong forn = fornecedor(QStringLiteral("FORNECEDOR A"));
        const int a = produto(QStringLiteral("TRANSISTOR"), QStringLiteral("1"));
        const int b = produto(QStringLiteral("DIODO"), QStringLiteral("0"));
        registraJanelas();
        std::unique_ptr<QDialog> criada(shell::WindowRegistry::instance().cria(QStringLiteral("OpEntMerc"), nullptr));
        auto* w = qobject_cast<TfrmEntradaMercadorias*>(criada.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Entrada de Mercadorias"));
        w->show();
        QVERIFY(!w->edtCodFornec->isEnabled() && w->btnNovo->isEnabled() && !w->btnSalvar->isEnabled());

        w->btnNovo->click();
        QVERIFY(w->entradaAberta());
        QVERIFY(!w->btnNovo->isEnabled() && !w->btnSair->isEnabled() && w->btnSalvar->isEnabled());
        QCOMPARE(w->edtTransacao->text().toLongLong(), w->numtransent());
        QCOMPARE(w->edtDescConta->text(), QStringLiteral("COMPRA DE MERCADORIAS"));
        w->edtCodFornec->setText(QString::number(forn));
        QVERIFY(w->edtCodFornecExit());
        QCOMPARE(w->edtRazaoSocial->text(), QStringLiteral("FORNECEDOR A"));
        w->PageControl2->setCurrentWidget(w->TabSheet3);

        w->edtNumNota->setText(QStringLiteral("0"));
        QVERIFY(!w->edtNumNotaExit());
        QCOMPARE(dialogs->lastText(), QStringLiteral("Por favor, digite um valor válido para o campo de número de nota fiscal"));
        w->edtNumNota->setText(QStringLiteral("321"));
        QVERIFY(w->edtNumNotaExit());
        QVERIFY(!w->edtCodFornec->isEnabled());
        w->edtSerie->setText(QStringLiteral("1"));
        QVERIFY(w->edtSerieExit());
        w->edtDtEmissao->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!w->edtDtEmissaoExit());
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção."));
        w->edtDtEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(w->edtDtEmissaoExit());
        w->edtNfCFOP->setText(QStringLiteral("1102"));
        w->edtNfCFOPExit();
        QCOMPARE(w->lblDescCFOP->text(), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
        QCOMPARE(w->edtCfop->text(), QStringLiteral("1102"));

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
        QVERIFY(!w->edtNumNota->isEnabled());
        linha(b, QStringLiteral("1"), QStringLiteral("2"));
        linha(a, QStringLiteral("3"), QStringLiteral("4"));
        QCOMPARE(coluna(w->DBGrid1, 0), (QStringList{QString::number(a), QString::number(b), QString::number(a)}));
        QCOMPARE(coluna(w->DBGrid1, 8), (QStringList{QStringLiteral("10,00"), QStringLiteral("2,00"), QStringLiteral("12,00")}));

        // a bad quantity is refused and nothing is added
        w->edtCodProd->setText(QString::number(b));
        QVERIFY(w->edtCodProdExit());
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
        QCOMPARE(estoque(a), QStringLiteral("6.500"));
        QCOMPARE(estoque(b), QStringLiteral("0.000"));
        QVERIFY(!w->entradaAberta() && w->btnNovo->isEnabled() && !w->btnSalvar->isEnabled());
        const QList<QVariantMap> gravados = itensDaEntrada(w->edtTransacao->text().toLongLong());
        QCOMPARE(gravados.size(), 2);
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
        dialogs->answers = {true};
        w->btnCancelar->click();
        QVERIFY(!w->entradaAberta());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 1);
    }

    // Typed amounts are kept exactly as the column keeps them, or refused;
    // what was typed stays in its field.
    void decimaisAlemDaColunaRecusados_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aoSalvar");  // a header field, checked by "Salvar"
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("quantidade") << "edtQt" << "2.5555" << false
                                    << "O campo Quantidade aceita no máximo 3 casas decimais.";
        QTest::newRow("quantidade grande demais") << "edtQt" << "1234567890123" << false
                                                  << "O valor do campo Quantidade passa do limite de 999.999.999.999,999.";
        QTest::newRow("preço") << "edtPrUnit" << "0,12345" << false << "O campo Preço aceita no máximo 4 casas decimais.";
        QTest::newRow("ICMS") << "edtIcms" << "18.00001" << false << "O campo % ICMS aceita no máximo 4 casas decimais.";
        QTest::newRow("frete") << "edtFrete" << "0.00005" << false << "O campo Frete aceita no máximo 4 casas decimais.";
        QTest::newRow("total da nota") << "edtVlTotalNF" << "10.555" << true
                                       << "O campo Vl Total NF aceita no máximo 2 casas decimais.";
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
        QCOMPARE(e->text(), texto);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 0);
        QCOMPARE(estoque(a), QStringLiteral("1.000"));
    }

    void produtoQueNaoEhMercadoriaRecusado()
    {
        contaDeCompras();
        const int servico = produto(QStringLiteral("MAO DE OBRA"), QStringLiteral("0"), QStringLiteral("N"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        bool abriu = false;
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
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradas")), 1);
        dialogs->answers = {false};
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
    }

    // The NF-e fills the window: supplier by CNPJ, lines by the supplier's code
    // and by the bar code, the unknown line picked from the list; saving stocks.
    void importaNFeNaJanela()
    {
        contaDeCompras();
        db::execute(QStringLiteral("UPDATE cadempresa SET cnpj='12.345.678/0001-95'"));
        db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, tipo) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E')"));
        const qlonglong forn = fornecedor(QStringLiteral("DISTRIBUIDORA FICTICIA"), QStringLiteral("98.765.432/0001-98"));
        const int tr = produto(QStringLiteral("TRANSISTOR 2SC5200"), QStringLiteral("2"), QStringLiteral("S"), QStringLiteral("TR-2SC5200"));
        const int cap = produto(QStringLiteral("CAPACITOR 1000UF"), QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("C1000"),
                                QStringLiteral("7891000100103"));
        const int par = produto(QStringLiteral("PARAFUSO M3"), QStringLiteral("0"));
        TfrmEntradaMercadorias w;
        w.show();
        w.btnNovoClick();
        escolhidos = {kFixtures + QStringLiteral("/nfe_fornecedor.xml")};
        dialogs->answers = {true};  // pick the screw's product from the list
        testsupport::quandoAbrir<TfrmProduraProdutosNF>([&](TfrmProduraProdutosNF* p) {
            p->edtPesquisa->setText(QStringLiteral("PARAFUSO"));
            QCOMPARE(coluna(p->DBGrid1, 1), QStringList{QString::number(par)});
            p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(0, 0));
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        w.btnImportarXml->click();
        const QStringList textos = [&] {
            QStringList t;
            for (const auto& s : dialogs->shown)
                t << s.text;
            return t;
        }();
        QVERIFY2(textos.at(0).contains(QStringLiteral("Item 3 - PAR-M3X8 - PARAFUSO M3 X 8 MM")), qPrintable(textos.join('|')));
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
        QCOMPARE(w.itens().at(1).cfop, 2102);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM nfentradasitens")), 0);  // nothing saved before "Salvar"

        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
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
        escolhidos = {arquivo};
        dialogs->answers = {false};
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
        dialogs->answers = {true, true};  // replace the lines, register the supplier
        w.btnImportarXml->click();
        QVERIFY(w.fornecedorNovo());
        QCOMPARE(w.edtRazaoSocial->text(), QStringLiteral("ELETRONICA IMAGINARIA COMERCIO DE PECAS LTDA"));
        QCOMPARE(w.edtCnpj->text(), QStringLiteral("45.678.912/0001-55"));
        QVERIFY(!w.edtCodFornec->isEnabled());
        QCOMPARE(conta(fornecedores), 1);
        dialogs->answers = {true};
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação."));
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
        const qsizetype antes = dialogs->shown.size();
        w.btnImportarXml->click();
        QCOMPARE(dialogs->shown.size(), antes + 1);
        QVERIFY(dialogs->lastText().contains(QStringLiteral("já foi lançada")));
        QCOMPARE(conta(fornecedores), 2);
    }

    void importacaoRecusada_data()
    {
        QTest::addColumn<QString>("conteudo");  // empty: the fixture named in mensagem's place
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("mensagem");
        QFile f(kFixtures + QStringLiteral("/nfe_fornecedor.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray nfe = f.readAll();
        QTest::newRow("malformado") << QString::fromUtf8(nfe.left(nfe.size() / 2)) << QString()
                                    << QStringLiteral("o XML está malformado");
        QTest::newRow("não é NF-e") << QStringLiteral("<?xml version=\"1.0\"?><pedido><numero>1</numero></pedido>")
                                    << QString() << QStringLiteral("não é o XML de uma NF-e");
        QTest::newRow("entidade externa")
            << QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                              "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">&x;</nfeProc>")
            << QString() << QStringLiteral("não é o XML de uma NF-e");
        QTest::newRow("outra empresa") << QString() << QStringLiteral("nfe_outra_empresa.xml")
                                       << QStringLiteral("emitida para outro destinatário (CNPJ 55.566.677/0001-83)");
        QTest::newRow("quantidade com 4 decimais")
            << QString::fromUtf8(nfe).replace(QStringLiteral("<qCom>3.0000</qCom>"), QStringLiteral("<qCom>3.0005</qCom>"))
            << QString() << QStringLiteral("quantidade com mais de 3 casas decimais em <qCom>");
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
        QVERIFY2(dialogs->lastText().contains(mensagem), qPrintable(dialogs->lastText()));
        QVERIFY(w.itens().isEmpty());
        QVERIFY(w.edtNumNota->text().isEmpty());
        QVERIFY(w.edtCodFornec->text().isEmpty());
        QVERIFY(w.entradaAberta());
    }
};

CAIXAS_MAIN(TestEntradaMercadorias, trabalho)
#include "test_entradamercadorias.moc"

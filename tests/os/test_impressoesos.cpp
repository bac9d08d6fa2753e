/*
 * Tests the order-of-service printouts by inserting orders straight into the database and checking
 * where text lands on the matrix documents built from them. criaOS inserts a company, client,
 * supplier, brand, order, technician and two products, then the service and goods lines asked for.
 * Each test calls a documento* builder on the returned order number and reads cells at a fixed
 * page, line and column through em and linhaToda, both 1-based. The imprime* entry points run
 * through ScriptedDialogs, whose queued inputs and answers reply to the prompts and whose shown
 * list records every dialog. init resets the database and session before each test.
 */
#include "os/impressaoentrada.h"
#include "os/impressoesos.h"
#include "reports/formatacao.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/session.h"

#include <QWidget>
#include <QtTest>

using namespace os;
using testsupport::ScriptedDialogs;

namespace {

struct Fixture {
    qlonglong numped = 0;
};

// An order of client MARIA with `servicos` service lines and `produtos` goods lines.
qlonglong criaOS(int servicos, int produtos, const QString& garantia = QStringLiteral("N"),
                 const QString& vlliquido = QStringLiteral("0"))
{
    // Each call adds another company row; init empties cadempresa, so a test that calls criaOS
    // once sees a single company, ELETRO REPAROS, at the head of the copy.
    db::execute(QStringLiteral("INSERT INTO cadempresa (fantasia, cnpj, ie, telefone, fax, cidade, mensagem) "
                               "VALUES ('ELETRO REPAROS', '11.222.333/0001-81', '123', '3333-4444', '3333-5555', "
                               "'CAMPINAS', 'ATENDEMOS TODAS AS MARCAS')"));
    const qlonglong codcli = db::insert(
        QStringLiteral("INSERT INTO cadcliente (cliente, endereco, bairro, cidade, uf, tel1) "
                       "VALUES ('MARIA SOUZA', 'RUA A 10', 'CENTRO', 'CAMPINAS', 'SP', '1999-0000')"));
    const qlonglong fornec = db::insert(QStringLiteral("INSERT INTO cadfornec (fantasia) VALUES ('SONY BRASIL')"));
    const qlonglong marca = db::insert(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES ('SONY')"));
    // The order carries fixed values the tests read back: forecast 2025-03-05, printed as
    // 05/03/2025 on the client label, serial SN123, defect NAO LIGA, accessory CONTROLE and remark
    // RISCO NA TAMPA. garantia and vlliquido are bound as the 3rd and 5th parameters.
    const qlonglong n = db::insert(
        QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtpedido, HrPedido, dtprevisao, HrPrevEntrega, "
                       "Marca, codmarca, modelo, numeroserie, voltagem, tipoatendimento, defeito, acessorios, obs1, "
                       "osgarantia, codfornecgarantia, vlliquido) "
                       "VALUES ('S','A',?,'2025-03-01','10:20:30','2025-03-05','00:00:00','SONY',?,'KDL-40','SN123',"
                       "'220V','I','NAO LIGA','CONTROLE','RISCO NA TAMPA',?,?,?)"),
        {codcli, marca, garantia, fornec, vlliquido});
    const qlonglong tecnico = db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('PEDRO')"));
    // revenda 'N' marks the service product and 'S' the goods product; later tests look each one
    // up by that flag, so the two must stay distinct.
    const qlonglong servico = db::insert(
        QStringLiteral("INSERT INTO cadprod (descricao, revenda, und) VALUES ('MAO DE OBRA', 'N', 'SV')"));
    const qlonglong peca = db::insert(
        QStringLiteral("INSERT INTO cadprod (descricao, revenda, und) VALUES ('FONTE', 'S', 'UN')"));
    // Each service line is 1 × 100 with the technician attached, so two of them give VL. SERVIÇOS
    // 200,00 and two PEDRO - MAO DE OBRA lines under the technicians heading.
    for (int i = 0; i < servicos; ++i)
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vldesc, vlliq, codfunc) "
                                   "VALUES (?, ?, 1, 100, 0, 100, ?)"),
                    {n, servico, tecnico});
    // Each goods line has no technician and a net of 2459, which is 2 × 1234,50 − 10 discount; one
    // such line with two services gives VL. TOTAL 2459 + 200 = 2.659,00.
    for (int i = 0; i < produtos; ++i)
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vldesc, vlliq) "
                                   "VALUES (?, ?, 2, 1234.5, 10, 2459)"),
                    {n, peca});
    return n;
}

// Returns tamanho characters of page pagina, starting at the 1-based coluna of the 1-based linha,
// as textAt reads them; the tests compare fixed-width cells through it, so padding spaces count.
QString em(const reports::MatrixDocument& d, int pagina, int linha, int coluna, int tamanho)
{
    return d.textAt(pagina, linha, coluna, tamanho);
}

// pageLines is 0-based, so linha − 1 turns the 1-based line number into an index; trimming drops
// padding, and an empty line compares equal to QString().
QString linhaToda(const reports::MatrixDocument& d, int pagina, int linha)
{
    return d.pageLines(pagina).at(linha - 1).trimmed();
}

} // namespace

class TestImpressoesOS : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("impressoesos")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        // Company rows are removed after the reset, so the only company on a printout is the one
        // criaOS inserts.
        db::execute(QStringLiteral("DELETE FROM cadempresa"));
        // The session user is ANA before each test, the same name the tests pass to the documento*
        // builders.
        shell::sessao().UsuarioLogado = QStringLiteral("ANA");
    }

    void copiaDuasViasTresLinhas()
    {
        const qlonglong n = criaOS(2, 1);
        const auto d = documentoCopiaOS(n, 2, QStringLiteral("ANA"));
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.setup.lines, 89);
        QVERIFY(linhaToda(d, 1, 1).endsWith(QStringLiteral("ORDEM DE SERVIÇO Nº%1").arg(n, 8, 10, QLatin1Char('0'))));
        QCOMPARE(em(d, 1, 1, 1, 14), QStringLiteral("ELETRO REPAROS"));
        const qlonglong codcli = db::scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped=?"), {n}).toLongLong();
        QCOMPARE(em(d, 1, 6, 1, 20), QStringLiteral("COD. CLIENTE:%1").arg(codcli, 7, 10, QLatin1Char('0')));
        QCOMPARE(em(d, 1, 11, 1, 14), QStringLiteral("SERIAL..:SN123"));
        // the client's copy carries the defect too, above the remarks
        QCOMPARE(em(d, 1, 14, 1, 21), QStringLiteral("DEFEITO....: NAO LIGA"));
        QCOMPARE(em(d, 1, 15, 1, 27), QStringLiteral("OBSERVACOES: RISCO NA TAMPA"));
        QCOMPARE(em(d, 1, 17, 1, 22), QStringLiteral("TÉCNICOS RESPONSÁVEIS:"));
        QCOMPARE(linhaToda(d, 1, 18), QStringLiteral("PEDRO - MAO DE OBRA"));
        QCOMPARE(linhaToda(d, 1, 19), QStringLiteral("PEDRO - MAO DE OBRA"));
        QCOMPARE(em(d, 1, 21, 80, 4), QStringLiteral("QTDE"));
        // lines after the dashed line: code, description, price, quantity ending at 84, total at 87
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{5}$")).match(em(d, 1, 23, 1, 5)).hasMatch());
        QCOMPARE(em(d, 1, 23, 10, 11), QStringLiteral("MAO DE OBRA"));
        QCOMPARE(em(d, 1, 23, 65, 9), QStringLiteral("   100,00"));
        QCOMPARE(em(d, 1, 23, 84, 1), QStringLiteral("1"));
        // The two service lines come first, on 23 and 24, so the goods line is on 25: unit price
        // at 65, quantity ending at 84, net 2.459,00 at 87.
        QCOMPARE(em(d, 1, 25, 65, 9), QStringLiteral(" 1.234,50"));
        QCOMPARE(em(d, 1, 25, 84, 1), QStringLiteral("2"));
        QCOMPARE(em(d, 1, 25, 87, 9), QStringLiteral(" 2.459,00"));
        QCOMPARE(linhaToda(d, 1, 26), QString());
        // upper footer
        QCOMPARE(em(d, 1, 39, 70, 26), QStringLiteral("VL. PRODUTOS.:    2.459,00"));
        QCOMPARE(em(d, 1, 40, 70, 26), QStringLiteral("VL. SERVIÇOS.:      200,00"));
        // the OS discount (none here), as on the intake printout: the footer adds up
        QCOMPARE(em(d, 1, 41, 70, 26), QStringLiteral("VL. DESCONTO.:        0,00"));
        QCOMPARE(em(d, 1, 42, 70, 26), QStringLiteral("VL. TOTAL....:    2.659,00"));
        // The label line carries the forecast date from dtprevisao.
        QCOMPARE(linhaToda(d, 1, 44), QStringLiteral("1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 05/03/2025 <<<"));
        // at(44) is the 45th line, read untrimmed so all 96 '=' characters are compared.
        QCOMPARE(d.pageLines(1).at(44), QString(96, u'='));
        // company copy from 46 with defect and accessories
        QVERIFY(linhaToda(d, 1, 46).startsWith(QStringLiteral("ELETRO REPAROS")));
        QCOMPARE(em(d, 1, 59, 1, 21), QStringLiteral("DEFEITO....: NAO LIGA"));
        QCOMPARE(em(d, 1, 60, 1, 21), QStringLiteral("ACESSORIOS.: CONTROLE"));
        QCOMPARE(em(d, 1, 83, 1, 3), QStringLiteral("---"));
        // The company copy repeats the client's footer 45 lines lower: total 42 + 45 = 87, label
        // 44 + 45 = 89.
        QCOMPARE(em(d, 1, 87, 70, 26), QStringLiteral("VL. TOTAL....:    2.659,00"));
        QCOMPARE(linhaToda(d, 1, 89), QStringLiteral("2ª VIA EMPRESA"));
    }

    void copiaQueChegaNaLinha36Continua()
    {
        const qlonglong n = criaOS(0, 20);
        const auto d = documentoCopiaOS(n, 1, QStringLiteral("ANA"));
        // no technicians: headings on 19, dashed 20, lines from 21; line 36 is the 16th
        QCOMPARE(em(d, 1, 36, 10, 5), QStringLiteral("FONTE"));
        QCOMPARE(linhaToda(d, 1, 37), QStringLiteral("Continua...."));
        QCOMPARE(em(d, 1, 41, 70, 26), QStringLiteral("VL. DESCONTO.:        0,00"));
        QVERIFY(linhaToda(d, 1, 46).startsWith(QStringLiteral("ELETRO REPAROS")));
        QCOMPARE(em(d, 1, 56, 1, 7), QStringLiteral("SERIAL:"));
        // the 20th line below the lower header; the client's footer ends the form
        const QStringList linhas = d.pageLines(1);
        // 16 FONTE lines above plus the remaining 4 below make the 20 counted on the page.
        QCOMPARE(linhas.filter(QStringLiteral("FONTE")).size(), 20);
        QCOMPARE(em(d, 1, 86, 70, 26), QStringLiteral("VL. DESCONTO.:        0,00"));
        QVERIFY(linhaToda(d, 1, 88).startsWith(QStringLiteral("1ª VIA CLIENTE")));
        QCOMPARE(d.pageCount(), 1);

        // two copies: the company's copy goes on its own page
        const auto duas = documentoCopiaOS(n, 2, QStringLiteral("ANA"));
        // The first copy already spans both halves, so the second takes all of page 2, with its
        // label at 43 and again at 88.
        QCOMPARE(duas.pageCount(), 2);
        QCOMPARE(linhaToda(duas, 2, 43), QStringLiteral("2ª VIA EMPRESA"));
        QCOMPARE(linhaToda(duas, 2, 88), QStringLiteral("2ª VIA EMPRESA"));
    }

    void copiaEmGarantia()
    {
        const qlonglong n = criaOS(1, 0, QStringLiteral("S"));
        const auto d = documentoCopiaOS(n, 1, QStringLiteral("ANA"));
        QCOMPARE(d.pageLines(1).at(0), QString(96, u'='));
        QVERIFY(linhaToda(d, 1, 7).contains(QStringLiteral("Garantia: SONY BRASIL")));
        QVERIFY(!d.plainText().contains(QStringLiteral("ORDEM DE SERVIÇO Nº")));
        QCOMPARE(em(d, 1, 9, 1, 13), QStringLiteral("COD. CLIENTE:"));
    }

    // Cancelling prints nothing without a word; any number of copies from 1 up is printed.
    void quantidadeDeVias()
    {
        const qlonglong n = criaOS(1, 0);
        // resposta is the text queued for the copies prompt, with nullopt meaning the prompt was
        // cancelled; erro is the message expected as a second dialog, empty when none should
        // follow.
        struct Caso {
            std::optional<QString> resposta;
            bool imprime;
            QString erro;
        };
        // The cases are a non-digit answer, a cancel, zero (below the 1–10 range) and 3, the only
        // one that prints.
        for (const Caso& c : {Caso{QStringLiteral("x"), false, QStringLiteral("Permitido somente números!")},
                              Caso{std::nullopt, false, QString()},
                              Caso{QStringLiteral("0"), false, QStringLiteral("Informe de 1 a 10 vias.")},
                              Caso{QStringLiteral("3"), true, QString()}}) {
            // A ScriptedDialogs is installed for each case so that shown holds only that case's
            // dialogs: one for the prompt, plus one more when an error follows.
            auto* dlg = ScriptedDialogs::install();
            dlg->inputs << c.resposta;
            QWidget janela;
            QCOMPARE(imprimeCopiaOS(n, &janela), c.imprime);
            QCOMPARE(dlg->shown.first().caption, QStringLiteral("Quantidade de Vias"));
            QCOMPARE(dlg->shown.size(), c.erro.isEmpty() ? 1 : 2);
            if (!c.erro.isEmpty())
                QCOMPARE(dlg->lastText(), c.erro);
        }
    }

    // Every copy is a whole copy: its own label, every line and the defect the
    // client reported; the third goes on a second sheet.
    void todasAsVias()
    {
        // One service and two goods lines: each copy adds one defect line and two FONTE lines to
        // the plain text, so 3 copies give 3 and 6.
        const qlonglong n = criaOS(1, 2);
        for (int copias : {1, 2, 3}) {
            const auto d = documentoCopiaOS(n, copias, QStringLiteral("ANA"));
            const QString t = d.plainText();
            QCOMPARE(t.count(QStringLiteral("DEFEITO....: NAO LIGA")), copias);
            QCOMPARE(t.count(QStringLiteral("FONTE")), 2 * copias);
            QCOMPARE(t.count(QStringLiteral("1ª VIA CLIENTE")), 1);
            // Copies after the first are numbered from 2ª on, each label appearing once.
            for (int v = 2; v <= copias; ++v)
                QCOMPARE(t.count(QStringLiteral("%1ª VIA EMPRESA").arg(v)), 1);
            QCOMPARE(d.pageCount(), copias == 3 ? 2 : 1);
        }
        const auto tres = documentoCopiaOS(n, 3, QStringLiteral("ANA"));
        QCOMPARE(linhaToda(tres, 2, 43), QStringLiteral("3ª VIA EMPRESA"));
    }

    // A million and up is printed whole on the copy and both estimates' neighbours stay apart.
    void valoresDeUmMilhao()
    {
        // An empty order gets one goods line of 12 × 102880,6575 = 1.234.567,89, so the line ends
        // with quantity 12 and the full seven-digit amount, and the footer shows it with no digit
        // cut.
        const qlonglong n = criaOS(0, 0);
        const qlonglong peca = db::scalar(QStringLiteral("SELECT codprod FROM cadprod WHERE revenda='S'")).toLongLong();
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq) VALUES (?, ?, 12, 102880.6575, 1234567.89)"),
                    {n, peca});
        const auto d = documentoCopiaOS(n, 1, QStringLiteral("ANA"));
        const QStringList p = d.pageLines(1);
        const QString item = p.filter(QStringLiteral("FONTE")).value(0);
        QVERIFY2(item.endsWith(QStringLiteral("12 1.234.567,89")), qPrintable(item));
        QVERIFY(p[38].endsWith(QStringLiteral("VL. PRODUTOS.: 1.234.567,89")));
        QVERIFY(p[41].endsWith(QStringLiteral("VL. TOTAL....: 1.234.567,89")));
    }

    void orcamentoSimples()
    {
        const qlonglong n = criaOS(1, 0);
        const auto d = documentoOrcamento(n, QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9)));
        QCOMPARE(d.setup.lines, 33);
        QCOMPARE(linhaToda(d, 1, 1), QStringLiteral("ORÇAMENTO"));
        QVERIFY(linhaToda(d, 1, 3).contains(QStringLiteral("NÚMERO DA OS: %1").arg(n)));
        QCOMPARE(em(d, 1, 2, 53, 1), QStringLiteral("+"));
        QCOMPARE(em(d, 1, 5, 1, 20), QStringLiteral("CLIENTE: MARIA SOUZA"));
        QCOMPARE(linhaToda(d, 1, 10), QStringLiteral("Impresso em: 10/03/2025 às 14:05:09."));
        for (int l = 13; l <= 21; ++l)
            QCOMPARE(linhaToda(d, 1, l), QStringLiteral("______________________________:_______-_______-_______________________-_________"));
        QCOMPARE(linhaToda(d, 1, 22), QString());

        // Setting osgarantia to 'S' on the same order changes the heading to GARANTIA DE FÁBRICA.
        db::execute(QStringLiteral("UPDATE pedido SET osgarantia='S' WHERE numped=?"), {n});
        QCOMPARE(linhaToda(documentoOrcamento(n, QDateTime::currentDateTime()), 1, 1), QStringLiteral("GARANTIA DE FÁBRICA"));

        // a long defect, accessory or remark never runs over the model or off the page
        db::execute(QStringLiteral("UPDATE pedido SET defeito=?, acessorios=?, obs1=? WHERE numped=?"),
                    {QStringLiteral("NAO LIGA, CHEIRO DE QUEIMADO NA FONTE E RISCOS NA TELA DEPOIS DE UMA QUEDA DA ESTANTE"),
                     QString(70, u'A'), QString(90, u'O'), n});
        const auto longo = documentoOrcamento(n, QDateTime::currentDateTime());
        for (int linha : {7, 8, 9}) {
            QList<QPair<double, double>> ocupadas;
            for (const reports::MatrixItem& it : longo.pages.first().items) {
                if (it.kind != reports::MatrixItem::Kind::Text || it.line != linha)
                    continue;
                const double fim = it.column + reports::matrixTextWidth(int(it.text.size()), it.style.pitch,
                                                                         longo.setup.pitch);
                QVERIFY2(it.column >= 1 && fim <= longo.setup.columns + 1, qPrintable(it.text));
                for (const auto& [de, ate] : std::as_const(ocupadas))
                    QVERIFY2(fim <= de || it.column >= ate, qPrintable(it.text));
                ocupadas << qMakePair(double(it.column), fim);
            }
            // Fails if no item landed on the line, which would let the checks above pass with
            // nothing tested.
            QVERIFY(!ocupadas.isEmpty());
        }
        QStringList textos7;
        for (const reports::MatrixItem& it : longo.pages.first().items)
            if (it.line == 7)
                textos7 << it.text;
        QVERIFY(textos7.contains(QStringLiteral("Modelo:     KDL-40")));
        QVERIFY(textos7.filter(QStringLiteral("Defeito:    NAO LIGA, CHEIRO")).size() == 1);
    }

    void orcamentoComValor()
    {
        // vlliquido 1234.50 is the quoted amount; valorPorExtenso takes it in cents, 123450.
        const qlonglong n = criaOS(1, 1, QStringLiteral("N"), QStringLiteral("1234.50"));
        const auto d = documentoOrcamentoComValor(n, QDate(2025, 3, 10), QStringLiteral("ANA"));
        // the amount in words goes on on line 14, broken between words
        QCOMPARE(d.textItemAt(1, 13, 1)->text + u' ' + d.textItemAt(1, 14, 1)->text,
                 QStringLiteral("CUSTARÁ A IMPORTÂNCIA DE: R$ 1.234,50  (") + reports::valorPorExtenso(123450) + u')');
        QVERIFY(reports::valorPorExtenso(123450).contains(QStringLiteral("cinquenta centavos")));
        QVERIFY(linhaToda(d, 1, 7).contains(QStringLiteral("ORÇAMENTO DA \"OS\"%1").arg(n)));
        // MARCA: fills a 10-column cell, 30–39, and the brand starts at 40.
        QCOMPARE(em(d, 1, 16, 30, 10), QStringLiteral("MARCA:    "));
        QCOMPARE(em(d, 1, 16, 40, 4), QStringLiteral("SONY"));
        QCOMPARE(em(d, 1, 22, 15, 11), QStringLiteral("MAO DE OBRA"));
        QCOMPARE(em(d, 1, 23, 50, 9), QStringLiteral(" 1.234,50"));
        QCOMPARE(em(d, 1, 23, 63, 1), QStringLiteral("2"));
        QCOMPARE(em(d, 1, 29, 15, 9), QStringLiteral("GARANTIA "));
        QCOMPARE(em(d, 1, 33, 60, 3), QStringLiteral("ANA"));
        QCOMPARE(d.pageCount(), 1);
        // more than seven lines go on on a second page; the closing block ends the last
        const qlonglong longa = criaOS(9, 0);
        const auto d2 = documentoOrcamentoComValor(longa, QDate(2025, 3, 10), QStringLiteral("ANA"));
        QCOMPARE(d2.pageCount(), 2);
        QCOMPARE(em(d2, 1, 28, 15, 11), QStringLiteral("MAO DE OBRA"));
        QCOMPARE(em(d2, 2, 10, 15, 11), QStringLiteral("MAO DE OBRA"));
        QCOMPARE(em(d2, 2, 11, 15, 11), QStringLiteral("MAO DE OBRA"));
        QCOMPARE(em(d2, 2, 29, 15, 9), QStringLiteral("GARANTIA "));
    }

    void orcamentoComValorRecusas()
    {
        const qlonglong semLinhas = criaOS(0, 0);
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true;
        QVERIFY(!imprimeOrcamentoComValor(semLinhas, nullptr));
        QCOMPARE(dlg->lastText(), QStringLiteral("Esta \"OS\" está sem produtos ou serviços informados, por favor, "
                                                 "introduza-os e depois tente de novo"));
        const qlonglong garantia = criaOS(1, 0, QStringLiteral("S"));
        dlg->answers << true;
        QVERIFY(!imprimeOrcamentoComValor(garantia, nullptr));
        QCOMPARE(dlg->lastText(), QStringLiteral("Esta \"OS\" está em garantia, portanto, não posso imprimir um orçamento"));
        // With true queued, the last dialog is the refusal text in both the empty and the warranty
        // case; with false, only one dialog is shown and nothing prints.
        dlg->answers << false;
        dlg->shown.clear();
        QVERIFY(!imprimeOrcamentoComValor(garantia, nullptr));
        QCOMPARE(dlg->shown.size(), 1);
    }

    void reciboDeOSFaturada()
    {
        const qlonglong n = criaOS(1, 1);
        auto* dlg = ScriptedDialogs::install();
        // With no contasreceber row for the order, the receipt is refused with the cashier
        // message.
        QVERIFY(!imprimeRecibo(n, QDate(), nullptr));
        QCOMPARE(dlg->lastText(), QStringLiteral("Esta \"OS\" ainda não passou pelo caixa. Só posso emitir um recibo "
                                                 "quando já tiver passado pelo caixa"));
        // The receipt amount sums the receivable rows: 1000,00 + 559,10 = R$ 1.559,10.
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped, vlliq) VALUES (?, '1000.00'), (?, '559.10')"),
                    {n, n});
        const auto d = documentoRecibo(n, QDate(2025, 3, 10), QStringLiteral("ANA"));
        QVERIFY(linhaToda(d, 1, 7).contains(QStringLiteral("RECIBO DA \"OS\" Nº %1").arg(n)));
        QCOMPARE(linhaToda(d, 1, 9), QStringLiteral("RECEBEMOS DO(A) SR(A): MARIA SOUZA"));
        QVERIFY(linhaToda(d, 1, 13).startsWith(QStringLiteral("A IMPORTÂNCIA DE: R$ 1.559,10  (")));
        // two lines (22, 23), a blank, then the guarantee block
        QCOMPARE(em(d, 1, 25, 15, 9), QStringLiteral("GARANTIA "));
        QCOMPARE(em(d, 1, 26, 20, 11), QStringLiteral("OBSERVAÇÃO:"));
        // 08/06/2025 is 90 days after the date passed in (21 days left in March, 30 in April, 31
        // in May, 8 in June); 90 days from the order date, 2025-03-01, would be 30/05.
        QCOMPARE(linhaToda(d, 1, 27), QStringLiteral("G A R A N T I A   A T É  08/06/2025"));
        // The closing line starts with CAMPINAS and the date passed in.
        QVERIFY(linhaToda(d, 1, 29).startsWith(QStringLiteral("CAMPINAS, 10/03/2025")));
        QCOMPARE(em(d, 1, 30, 60, 3), QStringLiteral("ANA"));
        QCOMPARE(d.pageCount(), 1);
    }

    void protocoloDeEntregaEmGarantia()
    {
        const qlonglong n = criaOS(1, 0, QStringLiteral("S"));
        const auto d = documentoRecibo(n, QDate(2025, 3, 10), QStringLiteral("ANA"));
        QCOMPARE(d.pageCount(), 2);
        QVERIFY(linhaToda(d, 1, 7).contains(QStringLiteral("SONY BRASIL - SERVIÇO EM GARANTIA")));
        QCOMPARE(d.pageLines(1).at(0), QString(95, u'=') + u' ');
        QVERIFY(linhaToda(d, 1, 10).startsWith(QStringLiteral("CLIENTE     : MARIA SOUZA")));
        QCOMPARE(em(d, 1, 22, 15, 11), QStringLiteral("MAO DE OBRA"));
        QVERIFY(d.pageLines(1).join(u'\n').contains(QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 1ª VIA FABRICANTE")));
        QVERIFY(d.pageLines(2).join(u'\n').contains(QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 2ª VIA CLIENTE")));
        // signatures below the declaration, not over it
        QCOMPARE(em(d, 1, 24, 45, 10), QStringLiteral("TER SIDO T"));
        QCOMPARE(em(d, 1, 25, 45, 10), QStringLiteral("10/03/2025"));
    }

    // One blank line after the lines, then the signatures; never over the declaration.
    void assinaturasDoProtocolo_data()
    {
        // assinatura is the line of the first dated signature for a number of service lines. Items
        // start at 22, so the last is on 21 + linhas; the signature goes two lines below it but
        // never above 25, because the declaration ends on 24: 1 → 25, 3 → last item 24 → 26, 4 →
        // 27.
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("assinatura");
        QTest::newRow("uma linha: abaixo da declaração") << 1 << 25;
        QTest::newRow("duas linhas") << 2 << 25;
        QTest::newRow("três linhas") << 3 << 26;
        QTest::newRow("quatro linhas") << 4 << 27;
    }
    void assinaturasDoProtocolo()
    {
        QFETCH(int, linhas);
        QFETCH(int, assinatura);
        const qlonglong n = criaOS(linhas, 0, QStringLiteral("S"));
        const auto d = documentoRecibo(n, QDate(2025, 3, 10), QStringLiteral("ANA"));
        QCOMPARE(em(d, 1, 21 + linhas, 15, 11), QStringLiteral("MAO DE OBRA"));
        // The line above the signature must not carry the date, so the signature has not moved up
        // onto the items or the declaration.
        QCOMPARE(linhaToda(d, 1, assinatura - 1).indexOf(QStringLiteral("10/03/2025")), -1);
        QCOMPARE(em(d, 1, assinatura, 45, 10), QStringLiteral("10/03/2025"));
        QVERIFY(d.textItemAt(1, assinatura + 1, 45)->text.endsWith(QStringLiteral("ASSINATURA DO CLIENTE")));
        // A second dated signature follows three lines later, and the PROTOCOLO heading for the
        // first copy comes six lines after the first signature.
        QCOMPARE(em(d, 1, assinatura + 3, 45, 10), QStringLiteral("10/03/2025"));
        QVERIFY(linhaToda(d, 1, assinatura + 6).startsWith(QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 1ª VIA")));
    }

    // The intake printout and the OS copy of one OS: the same lines in the same
    // order (a technician's lines first) and a footer that adds up on both.
    void entradaECopiaConcordam()
    {
        // Goods are inserted before the service, so the service-first order expected on both
        // printouts cannot come from insertion order.
        const qlonglong n = criaOS(0, 0);
        const qlonglong tecnico = db::scalar(QStringLiteral("SELECT codfunc FROM cadfunc")).toLongLong();
        const qlonglong peca = db::scalar(QStringLiteral("SELECT codprod FROM cadprod WHERE revenda='S'")).toLongLong();
        const qlonglong servico = db::scalar(QStringLiteral("SELECT codprod FROM cadprod WHERE revenda='N'")).toLongLong();
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq) VALUES (?, ?, 1, 60, 60)"),
                    {n, peca});
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq, codfunc)"
                                   " VALUES (?, ?, 1, 40, 40, ?)"),
                    {n, servico, tecnico});
        // The footer works out the same on both printouts: products 60 + services 40 − discount 10
        // = 90,00.
        db::execute(QStringLiteral("UPDATE pedido SET vldesconto=10 WHERE numped=?"), {n});
        const QList<reports::MatrixDocument> docs = {documentoEntrada(n, 1), documentoCopiaOS(n, 1, QStringLiteral("ANA"))};
        for (const auto& d : docs) {
            int cab = 1;
            while (cab < 36 && em(d, 1, cab, 1, 6) != QStringLiteral("CÓDIGO"))
                ++cab;
            QCOMPARE(em(d, 1, cab + 2, 10, 11), QStringLiteral("MAO DE OBRA"));
            QCOMPARE(em(d, 1, cab + 3, 10, 5), QStringLiteral("FONTE"));
            QCOMPARE(em(d, 1, 39, 70, 26), QStringLiteral("VL. PRODUTOS.:       60,00"));
            QCOMPARE(em(d, 1, 40, 70, 26), QStringLiteral("VL. SERVIÇOS.:       40,00"));
            QCOMPARE(em(d, 1, 41, 70, 26), QStringLiteral("VL. DESCONTO.:       10,00"));
            QCOMPARE(em(d, 1, 42, 70, 26), QStringLiteral("VL. TOTAL....:       90,00"));
        }
        // no lines left and a discount: nothing to discount, never a negative total
        db::execute(QStringLiteral("DELETE FROM pedidoitens WHERE numped=?"), {n});
        for (const auto& d : {documentoEntrada(n, 1), documentoCopiaOS(n, 1, QStringLiteral("ANA"))}) {
            QCOMPARE(em(d, 1, 41, 70, 26), QStringLiteral("VL. DESCONTO.:        0,00"));
            QCOMPARE(em(d, 1, 42, 70, 26), QStringLiteral("VL. TOTAL....:        0,00"));
        }
    }

    // A long value stops one blank before the next field on every printout.
    void camposLongosParamNaProximaColuna()
    {
        // Each long value is cut so that one blank separates it from the next label: the
        // 70-character description keeps 50 before " UN", the 70-character client 55 before "
        // TELEFONES" and the 30-character brand 23 before " MODELO:"; the estimate keeps 14 brand
        // and 34 description characters.
        const qlonglong n = criaOS(0, 1);
        const QString descricao = QString(70, u'D');
        const QString marca = QString(30, u'M');
        const QString cliente = QString(70, u'C');
        db::execute(QStringLiteral("UPDATE cadprod SET descricao=? WHERE revenda='S'"), {descricao});
        db::execute(QStringLiteral("UPDATE pedido SET Marca=? WHERE numped=?"), {marca, n});
        // No WHERE clause: this renames every client, and criaOS inserted only one.
        db::execute(QStringLiteral("UPDATE cadcliente SET cliente=?"), {cliente});
        for (const auto& d : {documentoEntrada(n, 1), documentoCopiaOS(n, 1, QStringLiteral("ANA"))}) {
            int l = 1;
            while (l < 36 && em(d, 1, l, 1, 6) != QStringLiteral("CÓDIGO"))
                ++l;
            QCOMPARE(em(d, 1, l + 2, 10, 53), QString(50, u'D') + QStringLiteral(" UN"));
            QCOMPARE(em(d, 1, 7, 14, 65), QString(55, u'C') + QStringLiteral(" TELEFONES"));
            QCOMPARE(em(d, 1, 11, 51, 31), QString(23, u'M') + QStringLiteral(" MODELO:"));
        }
        const auto orcamento = documentoOrcamentoComValor(n, QDate(2025, 3, 10), QStringLiteral("ANA"));
        QCOMPARE(em(orcamento, 1, 16, 40, 22), QString(14, u'M') + QStringLiteral(" MODELO:"));
        QCOMPARE(em(orcamento, 1, 22, 15, 35), QString(34, u'D') + u' ');
    }

    // The brand the clerk typed on the OS is the one on the client's papers.
    void marcaDaOSNosDocumentos()
    {
        // The Marca typed on the order, PHILCO, replaces the registry brand SONY on the estimate,
        // the receipt and the copy; the receivable row gives the receipt an amount.
        const qlonglong n = criaOS(1, 0);
        db::execute(QStringLiteral("UPDATE pedido SET Marca='PHILCO' WHERE numped=?"), {n});
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped, vlliq) VALUES (?, '100.00')"), {n});
        QCOMPARE(em(documentoOrcamentoComValor(n, QDate(2025, 3, 10), QStringLiteral("ANA")), 1, 16, 40, 7),
                 QStringLiteral("PHILCO "));
        QCOMPARE(em(documentoRecibo(n, QDate(2025, 3, 10), QStringLiteral("ANA")), 1, 16, 40, 7), QStringLiteral("PHILCO "));
        QCOMPARE(em(documentoCopiaOS(n, 1, QStringLiteral("ANA")), 1, 11, 51, 7), QStringLiteral("PHILCO "));
        // an order without a typed brand still shows the registry's
        db::execute(QStringLiteral("UPDATE pedido SET Marca=NULL WHERE numped=?"), {n});
        QCOMPARE(em(documentoOrcamentoComValor(n, QDate(2025, 3, 10), QStringLiteral("ANA")), 1, 16, 40, 5),
                 QStringLiteral("SONY "));
    }

    // The amount in words is whole on paper, broken between words on the lines below.
    void valorPorExtensoInteiro_data()
    {
        QTest::addColumn<QString>("valor");
        // With either amount, the label plus the amount in words runs past 96 characters, which
        // forces a break.
        QTest::newRow("1.398,25") << QStringLiteral("1398.25");
        QTest::newRow("1.777.777,77") << QStringLiteral("1777777.77");
    }
    void valorPorExtensoInteiro()
    {
        QFETCH(QString, valor);
        const qlonglong n = criaOS(1, 0, QStringLiteral("N"), valor);
        db::execute(QStringLiteral("INSERT INTO contasreceber (numped, vlliq) VALUES (?, ?)"), {n, valor});
        // fromText returns an optional; the dereference relies on these literal amounts parsing.
        const auto v = *reports::Decimal::fromText(valor);
        // Expected whole text: the amount under mask R$ ##,##0.00, two spaces, then the amount in
        // words in parentheses.
        const QString importancia = reports::formatMask(QStringLiteral("R$ ##,##0.00"), v) + QStringLiteral("  (")
            + reports::valorPorExtenso(v) + u')';
        const QList<QPair<reports::MatrixDocument, QString>> casos = {
            {documentoOrcamentoComValor(n, QDate(2025, 3, 10), QStringLiteral("ANA")), QStringLiteral("CUSTARÁ A IMPORTÂNCIA DE: ")},
            {documentoRecibo(n, QDate(2025, 3, 10), QStringLiteral("ANA")), QStringLiteral("A IMPORTÂNCIA DE: ")}};
        for (const auto& [d, rotulo] : casos) {
            const QString inteiro = rotulo + importancia;
            QVERIFY(inteiro.size() > 96);
            const QString l13 = d.textItemAt(1, 13, 1)->text;
            const QString l14 = d.textItemAt(1, 14, 1)->text;
            QVERIFY(l13.size() <= 96);
            QVERIFY2(inteiro.startsWith(l13) && inteiro.at(l13.size()) == u' ', qPrintable(l13));
            QCOMPARE(inteiro.mid(l13.size()).trimmed(), l14);
            QCOMPARE(em(d, 1, 15, 1, 9), QStringLiteral("REFERENTE"));
        }
    }
};

QTEST_MAIN(TestImpressoesOS)
#include "test_impressoesos.moc"

/*
 * Checks the dot-matrix entry slip that os::documentoEntrada lays out for a service order, and the
 * copy-count prompt of os::ofereceImpressaoEntrada. init empties the database and seeds the
 * company, the logged user, a client, a technician and two payment forms; novaOS and osComum build
 * orders and linha adds their lines. The cases read the document by page and position. pageLines
 * is indexed from 0, while textAt takes a 1-based page, line and column plus a width, so p[19] is
 * the line textAt calls 20. Covered are two copies on one sheet, lists running into the lower half
 * and onto new sheets, the warranty header, large amounts and the prompt's answers.
 */
#include "os/impressaoentrada.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "reports/matrixpreview.h"
#include "shell/session.h"

#include <QApplication>
#include <QDate>
#include <QtTest>

using testsupport::ScriptedDialogs;

namespace {

// 96 dashes, the full width of a printed line. Comparing a whole line to it also shows that
// nothing else shares the rule's line.
const QString kTracejada(96, QLatin1Char('-'));

// In these tests revenda 'S' marks goods and 'N' marks services. The unit defaults to UN, and the
// service in osComum uses SV, which shows in the unit column.
qlonglong produto(const QString& descricao, const QString& revenda, const QString& und = QStringLiteral("UN"))
{
    return db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, und) VALUES (?, ?, ?)"),
                      {descricao, revenda, und});
}

// Amounts use the decimal point, e.g. "1234.5", which the slip prints as 1.234,50. Leaving codfunc
// null gives a line with no technician, so it does not appear under the technicians block.
void linha(qlonglong numped, qlonglong codprod, const QString& qt, const QString& punit, const QString& vlliq,
           const QVariant& codfunc = QVariant())
{
    db::insert(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt, punit, vlliq, codfunc)"
                              " VALUES (?, ?, ?, ?, ?, ?)"),
               {numped, codprod, qt, punit, vlliq, codfunc});
}

} // namespace

class TestImpressaoEntrada : public QObject {
    Q_OBJECT

    qlonglong m_cliente = 0;
    // Keys set in init: the client every order points to and the technician given to service
    // lines.
    qlonglong m_tecnico = 0;

    // Every order gets the same fixed dates, device, defect, accessories and notes, which the
    // assertions read back, e.g. 10/03/2025 - 09:15:00 and SN123. Passing garantia 'S' with a
    // supplier key makes the slip use the warranty header.
    qlonglong novaOS(const QString& garantia = QStringLiteral("N"), const QVariant& fornec = QVariant(),
                     const QString& desconto = QStringLiteral("0"))
    {
        return db::insert(
            QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtpedido, HrPedido, dtprevisao, HrPrevEntrega,"
                           " osgarantia, tipoatendimento, Marca, modelo, numeroserie, voltagem, defeito, acessorios,"
                           " obs1, codfornecgarantia, vldesconto)"
                           " VALUES ('S', 'A', ?, '2025-03-10', '09:15:00', '2025-03-17', '00:00:00', ?, 'B',"
                           " 'PHILCO', 'TV 32', 'SN123', '220V', 'NAO LIGA', 'CONTROLE', 'RISCO NA TELA', ?, ?)"),
            {m_cliente, garantia, fornec, desconto});
    }

    // Two goods and one service with a technician: the usual counter OS.
    qlonglong osComum(const QString& desconto = QStringLiteral("0"))
    {
        const qlonglong n = novaOS(QStringLiteral("N"), QVariant(), desconto);
        // CodForma is looked up by description because its key comes from the insert in init. With
        // CodMoeda 1, the slip is expected to show DINHEIRO as the payment condition.
        db::execute(QStringLiteral("UPDATE pedido SET CodMoeda=1, CodForma=(SELECT CodForma FROM cadformapagamento"
                                   " WHERE Descricao='CARTAO') WHERE numped=?"),
                    {n});
        linha(n, produto(QStringLiteral("FONTE 12V"), QStringLiteral("S")), QStringLiteral("2"),
              QStringLiteral("35.50"), QStringLiteral("71.00"));
        // Goods total 71.00 + 1851.75 = 1922.75, and the single service adds 80.00.
        linha(n, produto(QStringLiteral("CAPACITOR 1000UF"), QStringLiteral("S")), QStringLiteral("1.5"),
              QStringLiteral("1234.5"), QStringLiteral("1851.75"));
        linha(n, produto(QStringLiteral("MAO DE OBRA TV"), QStringLiteral("N"), QStringLiteral("SV")),
              QStringLiteral("1"), QStringLiteral("80"), QStringLiteral("80.00"), m_tecnico);
        return n;
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("impressaoentrada")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }

    void init()
    {
        testsupport::resetDatabase();
        // Printed after "EMITIDO POR" in the order header.
        shell::sessao().UsuarioLogado = QStringLiteral("MARIA");
        // These company fields feed both headers; the warranty header also prints the CNPJ and the
        // mensagem.
        db::execute(QStringLiteral("UPDATE cadempresa SET fantasia='ELETRO SOL', endereco='RUA A', numero='10',"
                                   " bairro='CENTRO', cidade='RECIFE', uf='PE', cnpj='11.222.333/0001-81',"
                                   " ie='123', telefone='8133330000', fax='8133330001',"
                                   " mensagem='ASSISTENCIA AUTORIZADA'"));
        // The client's second and third phones are filled in, but only the first is checked on the
        // slip.
        m_cliente = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente, endereco, bairro, cidade, uf, cep,"
                                              " tel1, tel2, tel3) VALUES ('JOSÉ DA SILVA', 'RUA B, 20', 'BOA VISTA',"
                                              " 'RECIFE', 'PE', '50000-000', '81911112222', '8122223333', '')"));
        m_tecnico = db::insert(QStringLiteral("INSERT INTO cadfunc (nome) VALUES ('CARLOS')"));
        db::insert(QStringLiteral("INSERT INTO cadformapagamento (Descricao) VALUES ('DINHEIRO'), ('CARTAO')"));
    }

    void duasViasNumaFolha()
    {
        const qlonglong n = osComum(QStringLiteral("1.75"));
        const reports::MatrixDocument doc = os::documentoEntrada(n, 2);
        QCOMPARE(doc.pageCount(), 1);
        const QStringList p = doc.pageLines(1);

        // identification and client block
        QVERIFY(p[0].endsWith(QStringLiteral("ORDEM DE SERVIÇO Nº%1").arg(n, 8, 10, QLatin1Char('0'))));
        QVERIFY(p[0].startsWith(QStringLiteral("ELETRO SOL")));
        QVERIFY(p[1].endsWith(QStringLiteral("DATA/HORA...: 10/03/2025 - 09:15:00")));
        QVERIFY(p[2].endsWith(QStringLiteral("PREV.ENTREGA: 17/03/2025 - 00:00:00")));
        QVERIFY(p[3].endsWith(QStringLiteral("EMITIDO POR: MARIA")));
        QCOMPARE(p[4], kTracejada);
        // The order number is zero-padded to 8 digits in the title, and the client code to 7 here.
        QCOMPARE(doc.textAt(1, 6, 1, 20), QStringLiteral("COD. CLIENTE:%1").arg(m_cliente, 7, 10, QLatin1Char('0')));
        QCOMPARE(doc.textAt(1, 7, 14, 13), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(doc.textAt(1, 7, 70, 22), QStringLiteral("TELEFONES: 81911112222"));
        QCOMPARE(doc.textAt(1, 9, 14, 36), QStringLiteral("RECIFE - PE - 50000-000 - BOA VISTA "));
        QCOMPARE(doc.textAt(1, 11, 1, 15), QStringLiteral("SERIAL..:SN123 "));
        QCOMPARE(doc.textAt(1, 11, 40, 17), QStringLiteral("MARCA....: PHILCO"));
        QCOMPARE(doc.textAt(1, 12, 40, 12), QStringLiteral("TP.ATEND.: B"));
        QCOMPARE(doc.textAt(1, 14, 1, 26), QStringLiteral("OBSERVACOES: RISCO NA TELA"));
        QCOMPARE(doc.textAt(1, 16, 1, 22), QStringLiteral("TÉCNICOS RESPONSÁVEIS:"));
        QCOMPARE(doc.textAt(1, 17, 1, 23), QStringLiteral("CARLOS - MAO DE OBRA TV"));
        QCOMPARE(p[17], kTracejada);

        // headings on 19, dashed line on 20, lines 21 to 23 (the technician's line first)
        QCOMPARE(doc.textAt(1, 19, 1, 6), QStringLiteral("CÓDIGO"));
        QCOMPARE(doc.textAt(1, 19, 88, 9), QStringLiteral("VL. TOTAL"));
        QCOMPARE(p[19], kTracejada);
        // Services print before goods, with their unit SV at column 61.
        QVERIFY(doc.textAt(1, 21, 10, 14) == QStringLiteral("MAO DE OBRA TV"));
        QCOMPARE(doc.textAt(1, 21, 61, 2), QStringLiteral("SV"));
        QCOMPARE(doc.textAt(1, 22, 10, 9), QStringLiteral("FONTE 12V"));
        // price at 65 (9 wide), quantity ending at 84, total at 87 (9 wide)
        QCOMPARE(doc.textAt(1, 23, 65, 31), QStringLiteral(" 1.234,50") + QString(8, u' ') + QStringLiteral("1,5") +
                                                 QStringLiteral("   1.851,75"));
        QCOMPARE(doc.textAt(1, 22, 65, 31), QStringLiteral("    35,50") + QString(10, u' ') + QStringLiteral("2") +
                                                 QStringLiteral("      71,00"));
        QVERIFY(doc.textAt(1, 24, 1, 96).trimmed().isEmpty());

        // client footer
        QCOMPARE(p[37], kTracejada);
        // The labels are padded to a fixed width, and amounts are right-aligned in a 26-column
        // block starting at column 70.
        QCOMPARE(doc.textAt(1, 39, 1, 33), QStringLiteral("FORMA DE PAGAMENTO....: CARTAO   "));
        QCOMPARE(doc.textAt(1, 39, 70, 26), QStringLiteral("VL. PRODUTOS.:    1.922,75"));
        QCOMPARE(doc.textAt(1, 40, 1, 33), QStringLiteral("CONDIÇÃO DE PAGAMENTO.: DINHEIRO "));
        QCOMPARE(doc.textAt(1, 40, 70, 26), QStringLiteral("VL. SERVIÇOS.:       80,00"));
        QCOMPARE(doc.textAt(1, 41, 70, 26), QStringLiteral("VL. DESCONTO.:        1,75"));
        QCOMPARE(doc.textAt(1, 42, 70, 26), QStringLiteral("VL. TOTAL....:    2.001,00"));
        QCOMPARE(doc.textAt(1, 44, 10, 61),
                 QStringLiteral("1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: 17/03/2025 <<<"));
        QCOMPARE(p[44], QString(96, QLatin1Char('=')));

        // the shop's copy: private header from 46, same layout 45 lines further down
        QVERIFY(p[45].endsWith(QStringLiteral("ORDEM DE SERVIÇO Nº%1").arg(n, 8, 10, QLatin1Char('0'))));
        QCOMPARE(doc.textAt(1, 62, 1, 23), QStringLiteral("CARLOS - MAO DE OBRA TV"));
        QCOMPARE(doc.textAt(1, 64, 1, 6), QStringLiteral("CÓDIGO"));
        QCOMPARE(doc.textAt(1, 66, 10, 14), QStringLiteral("MAO DE OBRA TV"));
        QCOMPARE(doc.textAt(1, 68, 10, 16), QStringLiteral("CAPACITOR 1000UF"));
        QCOMPARE(p[82], kTracejada);
        QCOMPARE(doc.textAt(1, 87, 70, 26), QStringLiteral("VL. TOTAL....:    2.001,00"));
        QVERIFY(doc.textAt(1, 88, 1, 96).trimmed().isEmpty());
        QCOMPARE(p[88].trimmed(), QStringLiteral("2ª VIA EMPRESA"));
        QCOMPARE(p[88].indexOf(QStringLiteral("2ª")) + 1, 41);

        // nobody chose a payment form or condition: none is printed
        db::execute(QStringLiteral("UPDATE pedido SET CodForma=NULL, CodMoeda=NULL WHERE numped=?"), {n});
        const reports::MatrixDocument semEscolha = os::documentoEntrada(n, 2);
        // With no choice, only the bare labels remain, and trimming removes their padding.
        QCOMPARE(semEscolha.textAt(1, 39, 1, 69).trimmed(), QStringLiteral("FORMA DE PAGAMENTO....:"));
        QCOMPARE(semEscolha.textAt(1, 40, 1, 69).trimmed(), QStringLiteral("CONDIÇÃO DE PAGAMENTO.:"));
        // Restores the payment choice so the one-copy slip below can be compared line by line with
        // p.
        db::execute(QStringLiteral("UPDATE pedido SET CodMoeda=1, CodForma=(SELECT CodForma FROM cadformapagamento"
                                   " WHERE Descricao='CARTAO') WHERE numped=?"),
                    {n});

        // one copy: the same upper half and nothing below the rule
        const reports::MatrixDocument uma = os::documentoEntrada(n, 1);
        QCOMPARE(uma.pageCount(), 1);
        const QStringList u = uma.pageLines(1);
        // The first 45 lines match, including the '=' rule.
        QCOMPARE(u.mid(0, 45), p.mid(0, 45));
        for (int l = 45; l < 89; ++l)
            QVERIFY2(u[l].trimmed().isEmpty(), qPrintable(u[l]));
    }

    // Lines reaching line 36 continue in the lower half under a second header.
    void continuaNaMetadeDeBaixo()
    {
        // One service plus 18 parts makes 19 lines. That is three more than the 16 slots of the
        // upper half.
        const qlonglong n = novaOS();
        const qlonglong servico = produto(QStringLiteral("MAO DE OBRA"), QStringLiteral("N"));
        linha(n, servico, QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("50"), m_tecnico);
        // the header ends on 19 and the dashed line is on 20: lines 21..36 are 16 lines
        for (int i = 1; i <= 18; ++i)
            linha(n, produto(QStringLiteral("PECA %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("S")),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));

        for (int copias : {1, 2}) {
            const reports::MatrixDocument doc = os::documentoEntrada(n, copias);
            // The 16 slots hold the service plus PECA 01 to 15. The total is 50 + 18 × 1 = 68.
            QCOMPARE(doc.textAt(1, 36, 10, 7), QStringLiteral("PECA 15"));
            QCOMPARE(doc.textAt(1, 37, 1, 12), QStringLiteral("Continua...."));
            QCOMPARE(doc.textAt(1, 42, 70, 26), QStringLiteral("VL. TOTAL....:       68,00"));
            QCOMPARE(doc.textAt(1, 44, 10, 14), QStringLiteral("1ª VIA CLIENTE"));
            QVERIFY(doc.pageLines(1)[45].contains(QStringLiteral("ORDEM DE SERVIÇO Nº")));
            // the continuation names the technicians of the lines that have one
            const int extra = copias == 1 ? 2 : 0;
            if (copias == 1) {
                QCOMPARE(doc.textAt(1, 59, 1, 21), QStringLiteral("DEFEITO....: NAO LIGA"));
                QCOMPARE(doc.textAt(1, 60, 1, 21), QStringLiteral("ACESSORIOS.: CONTROLE"));
            }
            QCOMPARE(doc.textAt(1, 62 + extra, 1, 20), QStringLiteral("CARLOS - MAO DE OBRA"));
            QCOMPARE(doc.textAt(1, 64 + extra, 1, 6), QStringLiteral("CÓDIGO"));
            QCOMPARE(doc.textAt(1, 66 + extra, 10, 7), QStringLiteral("PECA 16"));
            QCOMPARE(doc.textAt(1, 68 + extra, 10, 7), QStringLiteral("PECA 18"));
            QCOMPARE(doc.textAt(1, 88, 10, 14), QStringLiteral("1ª VIA CLIENTE"));
            if (copias == 1) {
                QCOMPARE(doc.pageCount(), 1);
                continue;
            }
            // the shop's copy starts a new sheet and ends with its own label
            QCOMPARE(doc.pageCount(), 2);
            // Page 2 repeats page 1's first 36 lines, header and first 16 lines included, because
            // the shop's copy lists the same lines.
            QCOMPARE(doc.pageLines(2).mid(0, 36), doc.pageLines(1).mid(0, 36));
            QCOMPARE(doc.textAt(2, 37, 1, 12), QStringLiteral("Continua...."));
            QCOMPARE(doc.pageLines(2)[42].trimmed(), QStringLiteral("2ª VIA EMPRESA"));
            QVERIFY(doc.textAt(2, 44, 1, 96).trimmed().isEmpty());
            QCOMPARE(doc.pageLines(2)[87].trimmed(), QStringLiteral("2ª VIA EMPRESA"));
            QVERIFY(doc.textAt(2, 89, 1, 96).trimmed().isEmpty());
        }
    }

    // A list longer than both halves goes on to another sheet under the header.
    void continuaEmOutraFolha()
    {
        // 40 parts and no service, so the technicians block is one line shorter.
        const qlonglong n = novaOS();
        for (int i = 1; i <= 40; ++i)
            linha(n, produto(QStringLiteral("PECA %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("S")),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
        const reports::MatrixDocument doc = os::documentoEntrada(n, 1);
        QCOMPARE(doc.pageCount(), 2);
        // upper half: 20..36 holds lines 01..17 (no service, so the header is one line shorter)
        QCOMPARE(doc.textAt(1, 36, 10, 7), QStringLiteral("PECA 17"));
        QCOMPARE(doc.textAt(1, 37, 1, 12), QStringLiteral("Continua...."));
        QCOMPARE(doc.textAt(1, 81, 10, 7), QStringLiteral("PECA 32"));
        QCOMPARE(doc.textAt(1, 82, 1, 12), QStringLiteral("Continua...."));
        QCOMPARE(doc.textAt(1, 88, 10, 14), QStringLiteral("1ª VIA CLIENTE"));
        QVERIFY(doc.pageLines(2)[0].contains(QStringLiteral("ORDEM DE SERVIÇO Nº")));
        QCOMPARE(doc.textAt(2, 18, 1, 6), QStringLiteral("CÓDIGO"));
        QCOMPARE(doc.textAt(2, 20, 10, 7), QStringLiteral("PECA 33"));
        QCOMPARE(doc.textAt(2, 27, 10, 7), QStringLiteral("PECA 40"));
        QCOMPARE(doc.textAt(2, 44, 10, 14), QStringLiteral("1ª VIA CLIENTE"));
        QVERIFY(doc.plainText().count(QStringLiteral("PECA ")) == 40);
    }

    void cabecalhoDeGarantia()
    {
        // fornecedor and fantasia differ so the header can show which one is printed: the
        // fantasia, SEMP.
        const qlonglong fornec = db::insert(
            QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia) VALUES ('SEMP TOSHIBA SA', 'SEMP')"));
        const qlonglong n = novaOS(QStringLiteral("S"), fornec);
        linha(n, produto(QStringLiteral("MAO DE OBRA"), QStringLiteral("N")), QStringLiteral("1"),
              QStringLiteral("50"), QStringLiteral("50"), m_tecnico);
        const reports::MatrixDocument doc = os::documentoEntrada(n, 2);
        const QStringList p = doc.pageLines(1);
        // The warranty header opens with a '=' rule, the company block and the supplier, closed by
        // a '_' rule, in place of the order-number line.
        QCOMPARE(p[0], QString(96, QLatin1Char('=')));
        QVERIFY(p[1].contains(QStringLiteral("ELETRO SOL")));
        QCOMPARE(doc.textAt(1, 3, 15, 25), QStringLiteral("CNPJ: 11.222.333/0001-81 "));
        QCOMPARE(doc.textAt(1, 5, 20, 22), QStringLiteral("ASSISTENCIA AUTORIZADA"));
        QCOMPARE(p[6].trimmed(), QStringLiteral("Garantia: SEMP"));
        QCOMPARE(p[7], QString(96, QLatin1Char('_')));
        // Sections 0 to 44 are the client copy's 45 lines, and none of them carries the
        // order-number title.
        QVERIFY(!doc.plainText().section(QLatin1Char('\n'), 0, 44).contains(QStringLiteral("ORDEM DE SERVIÇO")));
        QCOMPARE(doc.textAt(1, 9, 1, 13), QStringLiteral("COD. CLIENTE:"));
        QCOMPARE(doc.textAt(1, 22, 1, 6), QStringLiteral("CÓDIGO")); // 21 + one service
        QCOMPARE(doc.textAt(1, 24, 10, 11), QStringLiteral("MAO DE OBRA"));
        // textItemAt takes a 1-based column, hence indexOf + 1. The item found must be drawn in
        // red, expanded pitch and bold.
        const reports::MatrixItem* garantia = doc.textItemAt(1, 7, p[6].indexOf(QLatin1Char('G')) + 1);
        QVERIFY(garantia);
        QCOMPARE(garantia->style.color, reports::MatrixColor::Red);
        QVERIFY(garantia->style.pitch == reports::Pitch::Expanded && garantia->style.bold);
        // the lower copy is in the private form
        QVERIFY(p[45].endsWith(QStringLiteral("ORDEM DE SERVIÇO Nº%1").arg(n, 8, 10, QLatin1Char('0'))));
        QVERIFY(!p[45].contains(QLatin1Char('=')));
        QCOMPARE(p[88].trimmed(), QStringLiteral("2ª VIA EMPRESA"));
    }

    // Cancelling prints nothing without a word; any number of copies from 1 up is
    // printed, the first the client's and each further one the shop's.
    void quantidadeDeVias_data()
    {
        // resposta is the input dialog's answer, with std::nullopt meaning cancel. copias is the
        // expected return, and erro is the message expected after the prompt, empty when none is
        // shown.
        QTest::addColumn<std::optional<QString>>("resposta");
        QTest::addColumn<int>("copias");
        QTest::addColumn<QString>("erro");
        const QString soNumeros = QStringLiteral("Permitido somente números!");
        QTest::newRow("1") << std::optional<QString>(QStringLiteral("1")) << 1 << QString();
        QTest::newRow("2") << std::optional<QString>(QStringLiteral("2")) << 2 << QString();
        QTest::newRow("3") << std::optional<QString>(QStringLiteral("3")) << 3 << QString();
        // 0 is a number but outside 1 to 10, so it gets the range message instead of the digits
        // one.
        QTest::newRow("0") << std::optional<QString>(QStringLiteral("0")) << 0 << QStringLiteral("Informe de 1 a 10 vias.");
        QTest::newRow("x") << std::optional<QString>(QStringLiteral("x")) << 0 << soNumeros;
        QTest::newRow("vazio") << std::optional<QString>(QString()) << 0 << soNumeros;
        QTest::newRow("cancelado") << std::optional<QString>() << 0 << QString();
    }

    void quantidadeDeVias()
    {
        QFETCH(std::optional<QString>, resposta);
        QFETCH(int, copias);
        QFETCH(QString, erro);
        const qlonglong n = osComum();
        auto* dialogs = ScriptedDialogs::install();
        // Answers are queued before the call, one for each input dialog it shows.
        dialogs->inputs << resposta;
        QWidget janela;
        // The return is the number of copies printed, 0 after cancel or an invalid answer.
        QCOMPARE(os::ofereceImpressaoEntrada(n, &janela), copias);
        QCOMPARE(dialogs->shown.first().kind, QStringLiteral("input"));
        QCOMPARE(dialogs->shown.first().caption, QStringLiteral("Quantidade de Vias"));
        QCOMPARE(dialogs->shown.first().text, QStringLiteral("Informe a quantidade de vias a ser impressa:"));
        // An invalid answer adds exactly one more dialog, the error; cancelling adds none.
        QCOMPARE(dialogs->shown.size(), erro.isEmpty() ? 1 : 2);
        if (!erro.isEmpty())
            QCOMPARE(dialogs->lastText(), erro);
        // The preview is created as a child of the given window, so counting children counts
        // prints: one for any valid answer.
        const auto previews = janela.findChildren<reports::MatrixPreview*>();
        QCOMPARE(previews.size(), copias ? 1 : 0);
        if (copias) {
            const reports::MatrixDocument& doc = previews.first()->document();
            QCOMPARE(doc.textAt(1, 44, 10, 14), QStringLiteral("1ª VIA CLIENTE"));
            QCOMPARE(doc.pageLines(1)[88].trimmed(), copias >= 2 ? QStringLiteral("2ª VIA EMPRESA") : QString());
            // every copy prints every line
            QCOMPARE(doc.plainText().count(QStringLiteral("CAPACITOR 1000UF")), copias);
            if (copias == 3) {
                QCOMPARE(doc.pageCount(), 2);
                QVERIFY(doc.pageLines(2)[0].contains(QStringLiteral("ORDEM DE SERVIÇO Nº")));
                QCOMPARE(doc.pageLines(2)[42].trimmed(), QStringLiteral("3ª VIA EMPRESA"));
            }
        }
        // the OS is left as it was
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {n}).toInt(), 3);
    }

    // An amount of a million and up is printed whole: it grows to the left of its
    // columns instead of losing its last digits at the page's edge.
    void valoresDeUmMilhao()
    {
        const qlonglong n = novaOS();
        // 1234567.89 prints as 1.234.567,89, 12 characters, wider than the 9-column total.
        linha(n, produto(QStringLiteral("PAINEL"), QStringLiteral("S")), QStringLiteral("1"),
              QStringLiteral("1234567.89"), QStringLiteral("1234567.89"));
        const reports::MatrixDocument doc = os::documentoEntrada(n, 1);
        const QStringList p = doc.pageLines(1);
        int l = 0;
        // Scans the upper half's first 36 lines for the part's row, whose position depends on the
        // header.
        while (l < 36 && !p[l].contains(QStringLiteral("PAINEL")))
            ++l;
        QVERIFY(p[l].endsWith(QStringLiteral(" 1.234.567,89")));
        QVERIFY(p[38].endsWith(QStringLiteral("VL. PRODUTOS.: 1.234.567,89")));
        QVERIFY(p[41].endsWith(QStringLiteral("VL. TOTAL....: 1.234.567,89")));
        // below a million nothing moves
        QCOMPARE(doc.textAt(1, 40, 70, 26), QStringLiteral("VL. SERVIÇOS.:        0,00"));
    }

    void duasImpressoesSeguidasComecamNaLinha1()
    {
        const qlonglong n = osComum();
        auto* dialogs = ScriptedDialogs::install();
        // Both prompts get "2", so each print makes the client copy and one shop copy.
        dialogs->inputs << QStringLiteral("2") << QStringLiteral("2");
        QWidget janela;
        QCOMPARE(os::ofereceImpressaoEntrada(n, &janela), 2);
        QCOMPARE(os::ofereceImpressaoEntrada(n, &janela), 2);
        const auto previews = janela.findChildren<reports::MatrixPreview*>();
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[1]->document().pageLines(1), previews[0]->document().pageLines(1));
        QCOMPARE(dialogs->shown.size(), 2); // no misuse reported by the printer
    }
};

QTEST_MAIN(TestImpressaoEntrada)
#include "test_impressaoentrada.moc"

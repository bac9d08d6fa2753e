/*
 * Tests the status actions for a service order and the change log they write. Each action receives
 * an OSVista snapshot (number, status, billing date) and a parent widget, and returns a
 * ResultadoAcao: Alterada, Recusada when the current status forbids the change, Desistiu when the
 * user answers no, or AlteradaEmOutraEstacao when the stored row no longer matches the snapshot.
 * ScriptedDialogs answers the confirmation questions from a queue and records every dialog shown.
 * Results are checked against rows read straight from the database by linha.
 */
#include "os/alteracoesos.h"
#include "os/statusos.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/session.h"

#include <QtTest>

using namespace os;
using testsupport::ScriptedDialogs;

namespace {

// Creates a new client and a service order with the given status; the billing date defaults to a
// typed null, so the order is unbilled.
qlonglong criaOS(const QString& status, const QVariant& dtfatura = QVariant(QMetaType(QMetaType::QDate)))
{
    const qlonglong codcli = db::insert(QStringLiteral("INSERT INTO cadcliente (cliente) VALUES ('MARIA')"));
    return db::insert(QStringLiteral("INSERT INTO pedido (tipoos, status, codcli, dtfatura) VALUES ('S', ?, ?, ?)"),
                      {status, codcli, dtfatura});
}

// Returns the whole row as a map; tests use an empty map to prove that a deletion happened.
QVariantMap linha(qlonglong numped)
{
    return db::row(QStringLiteral("SELECT * FROM pedido WHERE numped = ?"), {numped});
}

// Builds the same snapshot the list would hold. A NULL dtfatura becomes an invalid QDate. Taken
// before a concurrent update, it is exactly the stale view the actions must detect.
OSVista vista(qlonglong numped)
{
    const QVariantMap r = linha(numped);
    return {numped, r.value("status").toString(),
            r.value("dtfatura").isNull() ? QDate() : r.value("dtfatura").toDate()};
}

using Acao = ResultadoAcao (*)(const OSVista&, QWidget*);

// Maps the target status letter to its action. Any other name, A included, gives
// aprovaParaConserto, which is the action whose target status is A.
Acao acaoPorNome(const QString& nome)
{
    if (nome == u"O")
        return &aguardandoAprovacaoCliente;
    if (nome == u"P")
        return &aguardandoPeca;
    if (nome == u"R")
        return &aguardandoRetirada;
    return &aprovaParaConserto;
}

} // namespace

class TestStatusOS : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("statusos")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        shell::sessao().UsuarioLogado = QStringLiteral("ANA");
        shell::sessao().CodUsuarioLogado = QStringLiteral("7");
    }

    // The line is "Alterado por", the user, "dia" with dd/MM/yyyy, "às" with hh:mm:ss, and then
    // the given suffix exactly as passed, with its leading space.
    void linhaDoRegistro()
    {
        const QDateTime quando(QDate(2025, 3, 10), QTime(9, 5, 7));
        QCOMPARE(linhaAlteracaoOS(QStringLiteral("ANA"), quando, QStringLiteral(" para \"OS Aguardando Peça\".")),
                 QStringLiteral("Alterado por ANA dia 10/03/2025 às 09:05:07 para \"OS Aguardando Peça\"."));
    }

    // Lines are joined by CRLF. The third line, written inside a db::transaction that throws, must
    // vanish, so the log write has to join the caller's transaction and not commit on its own.
    void registroAcrescentaLinhasEDesfazComATransacao()
    {
        const qlonglong n = criaOS(QStringLiteral("A"));
        RegistraAlteracaoOS(n, QStringLiteral("um"));
        RegistraAlteracaoOS(n, QStringLiteral("dois"));
        QCOMPARE(linha(n).value("AlteracoesOS").toString(), QStringLiteral("um\r\ndois"));
        try {
            db::transaction([&] {
                RegistraAlteracaoOS(n, QStringLiteral("três"));
                throw std::runtime_error("falha");
            });
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(linha(n).value("AlteracoesOS").toString(), QStringLiteral("um\r\ndois"));
    }

    // Each action against each status: the new status, or the refusal that changes nothing.
    void acoesPorStatus_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("de");
        QTest::addColumn<bool>("permitida");
        // Every pairing of action and starting status gives one row, 24 in all. A target is
        // allowed from the statuses listed for it: O from A, O, R and C; P only from A; R from all
        // but F; A from O, R, F and C. So O from O is allowed, while P from P and A from A are
        // refused.
        const QString todos = QStringLiteral("AOPRFC");
        const QHash<QString, QString> permitidos = {{QStringLiteral("O"), QStringLiteral("AORC")},
                                                    {QStringLiteral("P"), QStringLiteral("A")},
                                                    {QStringLiteral("R"), QStringLiteral("AOPRC")},
                                                    {QStringLiteral("A"), QStringLiteral("ORFC")}};
        for (auto it = permitidos.cbegin(); it != permitidos.cend(); ++it)
            for (QChar de : todos)
                QTest::addRow("%s de %s", qPrintable(it.key()), qPrintable(QString(de)))
                    << it.key() << QString(de) << it.value().contains(de);
    }
    // An allowed change asks exactly one question, stores the target status and writes one log
    // line with no CRLF. A refusal shows one message captioned Atenção and changes neither the
    // status nor the log.
    void acoesPorStatus()
    {
        QFETCH(QString, acao);
        QFETCH(QString, de);
        QFETCH(bool, permitida);
        // F orders are created billed, the others unbilled, so each snapshot matches a realistic
        // stored row and the stale-row check does not fire.
        const qlonglong n = criaOS(de, de == u"F" ? QVariant(QDate(2025, 1, 2)) : QVariant(QMetaType(QMetaType::QDate)));
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true;
        // A null parent is enough: the actions need no window.
        const ResultadoAcao r = acaoPorNome(acao)(vista(n), nullptr);
        const QVariantMap depois = linha(n);
        if (permitida) {
            QCOMPARE(r, ResultadoAcao::Alterada);
            QCOMPARE(depois.value("status").toString(), acao);
            QCOMPARE(dlg->shown.size(), 1);
            QCOMPARE(dlg->last().kind, QStringLiteral("question"));
            QCOMPARE(depois.value("AlteracoesOS").toString().count(QStringLiteral("\r\n")), 0);
            QVERIFY(depois.value("AlteracoesOS").toString().startsWith(QStringLiteral("Alterado por ANA dia ")));
        } else {
            QCOMPARE(r, ResultadoAcao::Recusada);
            QCOMPARE(depois.value("status").toString(), de);
            QVERIFY(depois.value("AlteracoesOS").isNull());
            QCOMPARE(dlg->shown.size(), 1);
            QCOMPARE(dlg->last().kind, QStringLiteral("message"));
            QCOMPARE(dlg->last().caption, QStringLiteral("Atenção"));
        }
    }

    // Each refusal names the state the OS is in and the way on from there.
    void mensagensDeRecusa()
    {
        const qlonglong p = criaOS(QStringLiteral("P"));
        const qlonglong o = criaOS(QStringLiteral("O"));
        const qlonglong a = criaOS(QStringLiteral("A"));
        const qlonglong f = criaOS(QStringLiteral("F"), QDate(2025, 1, 2));
        auto* dlg = ScriptedDialogs::install();
        const QString reabrir = QStringLiteral("use \"Aprovar \"OS\" para Conserto [F4]\".");
        const QString gravar = QStringLiteral("abra a \"OS\" (duplo clique) e grave-a");
        struct Caso {
            ResultadoAcao (*acao)(const OSVista&, QWidget*);
            qlonglong os;
            QString estado, caminho;
            shell::Icon icone;
        };
        for (const Caso& c : {Caso{aguardandoAprovacaoCliente, p, QStringLiteral("aguardando peça"), gravar,
                                   shell::Icon::Information},
                              Caso{aguardandoAprovacaoCliente, f, QStringLiteral("entregue ao cliente"), reabrir,
                                   shell::Icon::Information},
                              Caso{aguardandoPeca, o, QStringLiteral("aguardando aprovação do cliente"), reabrir,
                                   shell::Icon::Error},
                              Caso{aguardandoPeca, f, QStringLiteral("entregue ao cliente"), reabrir, shell::Icon::Error},
                              Caso{aguardandoRetirada, f, QStringLiteral("entregue ao cliente"), reabrir,
                                   shell::Icon::Error},
                              Caso{aprovaParaConserto, p, QStringLiteral("aguardando peça"), gravar, shell::Icon::Error},
                              Caso{aprovaParaConserto, a, QStringLiteral("aguardando orçamento"),
                                   QStringLiteral("não há o que aprovar"), shell::Icon::Error}}) {
            QCOMPARE(c.acao(vista(c.os), nullptr), ResultadoAcao::Recusada);
            const QString m = dlg->lastText();
            QVERIFY2(m.startsWith(QStringLiteral("Esta \"OS\" está ") + c.estado), qPrintable(m));
            QVERIFY2(m.contains(c.caminho), qPrintable(m));
            QCOMPARE(dlg->last().icon, c.icone);
        }
    }

    // Answering no returns Desistiu after the single question and stores nothing, neither status
    // nor log.
    void respostaNaoNaoAlteraNemAvisa()
    {
        const qlonglong n = criaOS(QStringLiteral("A"));
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << false;
        QCOMPARE(aguardandoPeca(vista(n), nullptr), ResultadoAcao::Desistiu);
        QCOMPARE(dlg->last().text,
                 QStringLiteral("Tem certeza de quer colocar esta \"OS\" como se estivesse aguardando a peça?"));
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(linha(n).value("status").toString(), QStringLiteral("A"));
        QVERIFY(linha(n).value("AlteracoesOS").isNull());
    }

    // Moving to R stamps the completion date as today, the user code 7 from the session, and a
    // text of name, date and time separated by " - ". The column names are spelled as they are in
    // the table.
    void aguardandoRetiradaCarimbaQuemEQuando()
    {
        const qlonglong n = criaOS(QStringLiteral("A"));
        ScriptedDialogs::install()->answers << true;
        QCOMPARE(aguardandoRetirada(vista(n), nullptr), ResultadoAcao::Alterada);
        const QVariantMap r = linha(n);
        QCOMPARE(r.value("status").toString(), QStringLiteral("R"));
        QCOMPARE(r.value("dtconclusaoos").toDate(), QDate::currentDate());
        QCOMPARE(r.value("codusuarioaguadaretirarada").toInt(), 7);
        QVERIFY(QRegularExpression(QStringLiteral("^ANA - \\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d$"))
                    .match(r.value("usuarioaguardaretirada").toString())
                    .hasMatch());
        QVERIFY(r.value("AlteracoesOS").toString().endsWith(QStringLiteral(" para \"OS Fechada ou Aguardando Retirada\".")));
    }

    // Reopening a billed order returns it to A but keeps its billing date, and records who
    // reopened it, by code and by name.
    void reabrirFaturadaVoltaParaAMantendoAFatura()
    {
        const qlonglong n = criaOS(QStringLiteral("F"), QDate(2025, 1, 2));
        ScriptedDialogs::install()->answers << true;
        QCOMPARE(aprovaParaConserto(vista(n), nullptr), ResultadoAcao::Alterada);
        const QVariantMap r = linha(n);
        QCOMPARE(r.value("status").toString(), QStringLiteral("A"));
        QCOMPARE(r.value("dtfatura").toDate(), QDate(2025, 1, 2));
        QCOMPARE(r.value("codfuncreabreos").toInt(), 7);
        QVERIFY(r.value("funcreabreos").toString().startsWith(QStringLiteral("Código: 7 Nome Usuário: ANA ")));
    }

    // The list still shows 'A' while another workstation billed the OS.
    void linhaAlteradaEmOutraEstacaoNaoGravaNada()
    {
        // The snapshot is taken while the order is still A, and then the order is billed
        // elsewhere.
        const qlonglong n = criaOS(QStringLiteral("A"));
        const OSVista vistaAntiga = vista(n);
        db::execute(QStringLiteral("UPDATE pedido SET status='F', dtfatura=CURRENT_DATE WHERE numped=?"), {n});
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true;
        // Even though O is allowed from A, the stale snapshot makes the action write nothing and
        // warn with the Warning icon.
        QCOMPARE(aguardandoAprovacaoCliente(vistaAntiga, nullptr), ResultadoAcao::AlteradaEmOutraEstacao);
        const QVariantMap r = linha(n);
        QCOMPARE(r.value("status").toString(), QStringLiteral("F"));
        QVERIFY(r.value("AlteracoesOS").isNull());
        QCOMPARE(dlg->lastText(), mensagemAlteradaEmOutraEstacao());
        QCOMPARE(dlg->last().icon, shell::Icon::Warning);

        // Same status but billed meanwhile (reopened billed OS): the billing date guards it too.
        const qlonglong m = criaOS(QStringLiteral("O"));
        const OSVista semFatura = vista(m);
        db::execute(QStringLiteral("UPDATE pedido SET dtfatura=CURRENT_DATE WHERE numped=?"), {m});
        dlg->answers << true;
        // The status still matches, but the snapshot's missing billing date no longer does, so the
        // approval is refused as a change made elsewhere.
        QCOMPARE(aprovaParaConserto(semFatura, nullptr), ResultadoAcao::AlteradaEmOutraEstacao);
        QCOMPARE(linha(m).value("status").toString(), QStringLiteral("O"));
    }

    // Each action gets a fresh snapshot, so the second sees status P. The log keeps both lines in
    // the order they were written.
    void registroDepoisDeDuasAcoes()
    {
        const qlonglong n = criaOS(QStringLiteral("A"));
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << true << true;
        QCOMPARE(aguardandoPeca(vista(n), nullptr), ResultadoAcao::Alterada);
        QCOMPARE(aguardandoRetirada(vista(n), nullptr), ResultadoAcao::Alterada);
        const QStringList linhas = linha(n).value("AlteracoesOS").toString().split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.size(), 2);
        QVERIFY(linhas.at(0).endsWith(QStringLiteral(" para \"OS Aguardando Peça\".")));
        QVERIFY(linhas.at(1).endsWith(QStringLiteral(" para \"OS Fechada ou Aguardando Retirada\".")));
    }

    // An unbilled order opens for editing without any dialog; one with a billing date is refused
    // with a warning.
    void abrirParaEdicaoRecusaFaturada()
    {
        auto* dlg = ScriptedDialogs::install();
        QVERIFY(podeEditarOS({1, QStringLiteral("R"), {}}, nullptr));
        QVERIFY(dlg->shown.isEmpty());
        QVERIFY(!podeEditarOS({1, QStringLiteral("F"), QDate(2025, 1, 1)}, nullptr));
        QCOMPARE(dlg->lastText(), QStringLiteral("Esta \"OS\" não será possível ser editada pelo fato de já ter "
                                                 "passada pelo caixa."));
        QCOMPARE(dlg->last().icon, shell::Icon::Warning);
    }

    // Order n has two items and outra has one. Answering no keeps everything; answering yes
    // deletes the order and both of its items, and leaves the other order's item alone.
    void excluirPerguntaEApagaPedidoEItens()
    {
        const qlonglong n = criaOS(QStringLiteral("A"));
        const qlonglong outra = criaOS(QStringLiteral("A"));
        for (qlonglong p : {n, n, outra})
            db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (?, 1, 1)"), {p});
        auto* dlg = ScriptedDialogs::install();
        dlg->answers << false;
        QCOMPARE(excluiPedido(vista(n), nullptr), ResultadoAcao::Desistiu);
        QCOMPARE(dlg->last().kind, QStringLiteral("question"));
        QVERIFY(!linha(n).isEmpty());
        dlg->answers << true;
        QCOMPARE(excluiPedido(vista(n), nullptr), ResultadoAcao::Alterada);
        QVERIFY(linha(n).isEmpty());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {n}).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {outra}).toInt(), 1);
    }

    // A billed order is refused with a single message, with no question asked first, and neither
    // the order nor its item is deleted.
    void excluirRecusaPedidoFaturado()
    {
        const qlonglong n = criaOS(QStringLiteral("F"), QDate(2025, 1, 2));
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (?, 1, 1)"), {n});
        auto* dlg = ScriptedDialogs::install();
        QCOMPARE(excluiPedido(vista(n), nullptr), ResultadoAcao::Recusada);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->last().kind, QStringLiteral("message"));
        QVERIFY(!linha(n).isEmpty());

        // Billed at another workstation after the list was read: nothing deleted.
        const qlonglong m = criaOS(QStringLiteral("A"));
        db::execute(QStringLiteral("INSERT INTO pedidoitens (numped, codprod, qt) VALUES (?, 1, 1)"), {m});
        // The snapshot shows A; billing happens only after it was taken.
        const OSVista antiga = vista(m);
        db::execute(QStringLiteral("UPDATE pedido SET status='F', dtfatura=CURRENT_DATE WHERE numped=?"), {m});
        dlg->answers << true;
        // Even after a yes, the stale snapshot stops the deletion: the order and its item both
        // remain.
        QCOMPARE(excluiPedido(antiga, nullptr), ResultadoAcao::AlteradaEmOutraEstacao);
        QVERIFY(!linha(m).isEmpty());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped=?"), {m}).toInt(), 1);
    }
};

QTEST_MAIN(TestStatusOS)
#include "test_statusos.moc"

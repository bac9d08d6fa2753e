/*
 * Opens, through the shell's window registry, every listing window named in the action list after
 * listagens::registraJanelas has run, and checks it against the action table. Each window must
 * have the class and caption the action names. Windows with search dates run their search again,
 * and the report of every tab must lay out to at least one page. Any message box fails the test,
 * except in the two client windows allowed to show one.
 */
#include "listagens/janelas.h"
#include "listagens/tfrmlistagem.h"
#include "shell/acoes.h"
#include "shell/windowregistry.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using testsupport::ScriptedDialogs;

class TestJanelasListagens : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

    // Action keys to check. Each must be known to shell::acao and must be creatable by the
    // registry.
    const QStringList acoes{"AnHistCli", "AnHisCliente", "RelAniversario", "RelClientesSemMovimentacao", "AnEstoque",
                            "RelPrecos", "AnABCCli", "AnABCProd", "AnComissao", "AnVendas", "AnVendTpPag",
                            "AnProjVendas", "RelTituloEmAberto", "RelContasPagar", "RelContasPagas", "AnInadim",
                            "RelRecCaixa", "RelTitLiq"};

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("janelaslistagens"));
        listagens::registraJanelas();
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Each action opens its window under the caption the main window knows; the window runs
    // its opening search, searches again and lays out its printout without any error box.
    void cadaAcaoAbreSuaJanela()
    {
        for (const QString& acao : acoes) {
            const shell::AcaoDef* def = shell::acao(acao);
            QVERIFY2(def, qPrintable(acao));
            std::unique_ptr<QDialog> w(shell::WindowRegistry::instance().cria(acao, nullptr));
            QVERIFY2(w, qPrintable(acao));
            // AnHisCliente skips the class-name check, but its caption is still compared with the
            // action's.
            if (acao != QLatin1String("AnHisCliente"))
                QCOMPARE(QString::fromLatin1(w->metaObject()->className()), QStringLiteral("listagens::") + def->classe);
            QCOMPARE(w->windowTitle(), def->titulo);
            w->show();
            auto* l = qobject_cast<listagens::TfrmListagem*>(w.get());
            QVERIFY(l);
            // Only windows having both a search button and a second date field are searched again,
            // using the dates filled in at opening.
            if (l->btnPesquisar && l->MaskEdit2) // both dates filled at opening in the period windows
                l->btnPesquisarClick();
            // The report of every tab is laid out, not only the report of the tab being shown.
            for (int tab = 0; tab < l->PageControl1->count(); ++tab) {
                const reports::ReportDocument doc = l->relatorio(tab).layout();
                QVERIFY2(doc.pageCount() >= 1, qPrintable(acao));
            }
            QVERIFY2(dialogs->shown.isEmpty() || acao == QLatin1String("RelAniversario")
                         || acao == QLatin1String("RelClientesSemMovimentacao"),
                     qPrintable(acao + QStringLiteral(": ") + dialogs->lastText()));
            // The recorded messages are cleared after each action, so one window's boxes cannot
            // fail the next.
            dialogs->clear();
        }
    }
};

QTEST_MAIN(TestJanelasListagens)
#include "test_janelaslistagens.moc"

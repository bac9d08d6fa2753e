/*
 * Opens every window registered in WindowRegistry, one data row per key. Each window is shown and
 * checked to fit within 1366×740, to have no table header that reads like a raw lowercase column
 * name, and to give its description column the stretch. initTestCase registers every module's
 * windows and sets a logged-in user, user code and cash desk in the session before any window is
 * built.
 */
#include "finance/janelas.h"
#include "listagens/janelas.h"
#include "os/janelas.h"
#include "people/janelas.h"
#include "sales/janelas.h"
#include "shell/grades.h"
#include "shell/janelas.h"
#include "shell/session.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using shell::WindowRegistry;

// Every window the main window opens, as a shop with the most common screen
// (1366×768) sees it: it fits, and its grids read as captions, not column names.
class TestTelas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::setUpDatabase(QStringLiteral("telas"));
        shell::registraJanelas();
        people::registraJanelas();
        stock::registraJanelas();
        os::registraJanelas();
        sales::registraJanelas();
        finance::registraJanelas();
        listagens::registraJanelas();
        shell::sessao().UsuarioLogado = QStringLiteral("ADMIN");
        shell::sessao().CodUsuarioLogado = QStringLiteral("1");
        shell::sessao().CaixaLogado = QStringLiteral("1");
    }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init() { testsupport::ScriptedDialogs::install(); }

    void cabeNaTelaComTitulos_data()
    {
        QTest::addColumn<QString>("chave");
        for (const QString& c : WindowRegistry::instance().chaves())
            QTest::newRow(qPrintable(c)) << c;
    }
    void cabeNaTelaComTitulos()
    {
        QFETCH(QString, chave);
        // a window that opens another one while it is built is answered by closing it
        QTimer vigia;
        vigia.setInterval(20);
        // janela stays null while cria runs, so any dialog opened during construction is rejected.
        // Once assigned, the window being tested is spared.
        QDialog* janela = nullptr;
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget()); m && m != janela)
                m->reject();
        });
        vigia.start();
        std::unique_ptr<QDialog> w(WindowRegistry::instance().cria(chave, nullptr));
        janela = w.get();
        QVERIFY(w);
        // Without delete-on-close, closing leaves the unique_ptr as the only owner and prevents a
        // double delete.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::processEvents();

        // The smallest allowed size is the larger of the hint and the explicit minimum. A
        // maximized window is judged by that minimum, since its own size is the screen's.
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        const QSize tamanho = w->isMaximized() ? minimo : w->size().expandedTo(minimo);
        QVERIFY2(tamanho.width() <= 1366 && tamanho.height() <= 740,
                 qPrintable(QStringLiteral("%1: %2x%3").arg(chave).arg(tamanho.width()).arg(tamanho.height())));

        // The pattern matches names like "vlliq" or "cod_cli". A caption such as "Valor" starts
        // with a capital and does not match.
        static const QRegularExpression nomeDeColuna(QStringLiteral("^[a-z][a-z0-9_]*$"));
        for (QTableView* g : w->findChildren<QTableView*>()) {
            QAbstractItemModel* m = g->model();
            if (!m)
                continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString titulo = m->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(!nomeDeColuna.match(titulo).hasMatch(),
                         qPrintable(QStringLiteral("%1 / %2: \"%3\"").arg(chave, g->objectName(), titulo)));
            }
            // the description takes the free width, not whatever column comes last
            const int d = shell::colunaDescricao(g);
            // colunaDescricao gives a negative index when there is no description column. Grids
            // that are hidden inside the window are skipped.
            if (d >= 0 && g->isVisibleTo(w.get()))
                QVERIFY2(g->horizontalHeader()->sectionResizeMode(d) == QHeaderView::Stretch,
                         qPrintable(QStringLiteral("%1 / %2: coluna %3").arg(chave, g->objectName()).arg(d)));
        }
        w->close();
    }
};

QTEST_MAIN(TestTelas)
#include "test_telas.moc"

/*
 * Opens every registered window, plus the main window, the login, the report output options and
 * both previews, and checks every text a user reads. Words are checked against Hunspell's pt_BR
 * dictionary plus an extra word list loaded at start. textosDaJanela gathers captions, labels,
 * buttons, group titles, tabs, column headers, menus and tool tips. It keeps typed and database
 * values apart, and those are checked only for amounts written with a decimal point. confereJanela
 * adds the text of each message box recorded so far, checks Alt letters with confereAtalhos and
 * checks the length limit of the window's text boxes.
 */
#include "finance/janelas.h"
#include "listagens/janelas.h"
#include "os/janelas.h"
#include "people/janelas.h"
#include "reports/bandedreport.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "reports/outputoptions.h"
#include "reports/pagepreview.h"
#include "sales/janelas.h"
#include "shell/aplicacao.h"
#include "shell/atalhos.h"
#include "shell/janelas.h"
#include "shell/session.h"
#include "shell/tfrmpincipal.h"
#include "shell/tlogin.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <hunspell.h>

using shell::WindowRegistry;

namespace {

// One text a user can read and where it is.
struct Texto {
    // A path used only in failure messages, built as window / widget plus the kind of text in
    // brackets.
    QString onde;
    QString texto;
};

// Text that Qt::mightBeRichText flags is turned into plain text through QTextDocument, so markup
// is not checked as words. Any other text goes through shell::semAtalho.
QString legivel(const QString& t)
{
    return Qt::mightBeRichText(t) ? [&] {
        QTextDocument d;
        d.setHtml(t);
        return d.toPlainText();
    }()
                                  : shell::semAtalho(t);
}

// Empty or blank texts are dropped, so a window without a caption adds nothing.
void acrescenta(QList<Texto>& out, const QString& onde, const QString& t)
{
    if (!t.trimmed().isEmpty())
        out.append({onde, legivel(t)});
}

// Walks a list of actions and recurses into submenus, extending the location with each submenu's
// text. A tool tip is added only when it differs from the menu text after shell::semAtalho, so a
// tool tip that repeats the text is not checked twice.
void acoes(QList<Texto>& out, const QString& onde, const QList<QAction*>& lista)
{
    for (QAction* a : lista) {
        if (a->isSeparator())
            continue;
        acrescenta(out, onde + QStringLiteral(" / menu"), a->text());
        if (a->toolTip() != shell::semAtalho(a->text()))
            acrescenta(out, onde + QStringLiteral(" / dica"), a->toolTip());
        if (a->menu())
            acoes(out, onde + QStringLiteral(" / ") + shell::semAtalho(a->text()), a->menu()->actions());
    }
}

// Every text of the window a user reads: captions, labels, buttons, column headers,
// tabs, menus, tool tips, status texts. Values typed or read from the database are
// not words of the program; they are returned apart, for the number check.
QList<Texto> textosDaJanela(QWidget* w, const QString& nome, QStringList* valores)
{
    QList<Texto> out;
    acrescenta(out, nome + QStringLiteral(" / título"), w->windowTitle());
    // The window itself is put first in the list, so its own tool tip is read as well.
    QList<QWidget*> widgets = w->findChildren<QWidget*>();
    widgets.prepend(w);
    for (QWidget* c : widgets) {
        // A widget that belongs to another top-level window, such as a dialog parented to this
        // one, is skipped here.
        if (c != w && c->window() != w)
            continue;
        // The location uses the object name, or the class name when the widget has none.
        const QString onde = nome + QStringLiteral(" / ") + (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName());
        acrescenta(out, onde + QStringLiteral(" (dica)"), c->toolTip());
        if (auto* l = qobject_cast<QLabel*>(c)) {
            // Label text goes both to the spelling check and to the values, because a label can
            // show a figure read from the database.
            acrescenta(out, onde, l->text());
            *valores << l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            acrescenta(out, onde, b->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            acrescenta(out, onde, g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < t->count(); ++i)
                acrescenta(out, onde + QStringLiteral(" (aba)"), t->tabText(i));
        } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
            acrescenta(out, onde + QStringLiteral(" (exemplo)"), e->placeholderText());
            *valores << e->text();
        } else if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
            QAbstractItemModel* m = v->model();
            // A view whose parent widget is a combo box is skipped, as are views without a model.
            if (!m || qobject_cast<QComboBox*>(c->parentWidget()))
                continue;
            for (int col = 0; col < m->columnCount(); ++col)
                acrescenta(out, onde + QStringLiteral(" (coluna)"), m->headerData(col, Qt::Horizontal).toString());
            // At most 200 rows per view are read, which bounds the work on long lists.
            for (int r = 0; r < qMin(m->rowCount(), 200); ++r)
                for (int col = 0; col < m->columnCount(); ++col)
                    *valores << m->index(r, col).data().toString();
        } else if (auto* s = qobject_cast<QStatusBar*>(c)) {
            *valores << s->currentMessage();
        }
    }
    for (QMenuBar* b : w->findChildren<QMenuBar*>())
        acoes(out, nome, b->actions());
    // A menu whose action is attached to no widget or menu cannot be reached from the menu bar, so
    // it is walked here as a context menu.
    for (QMenu* m : w->findChildren<QMenu*>())
        if (!m->menuAction() || m->menuAction()->associatedObjects().isEmpty())
            acoes(out, nome + QStringLiteral(" / menu de contexto"), m->actions());
    // A tool button shows the text of its default action, so that text is read from the action.
    for (QToolButton* t : w->findChildren<QToolButton*>())
        if (t->defaultAction())
            acrescenta(out, nome + QStringLiteral(" / barra"), t->defaultAction()->text());
    return out;
}

// The letters a window's Alt shortcuts use; a letter used twice fails.
void confereAtalhos(QWidget* w, const QString& nome)
{
    // Maps each Alt letter to the first text that used it. A null QChar from shell::letraDoAtalho
    // means the text has no such letter, and that text is ignored.
    QHash<QChar, QString> usadas;
    auto confere = [&](const QString& texto) {
        const QChar l = shell::letraDoAtalho(texto);
        if (l.isNull())
            return;
        QVERIFY2(!usadas.contains(l), qPrintable(QStringLiteral("%1: Alt+%2 em \"%3\" e \"%4\"")
                                                     .arg(nome, QString(l.toUpper()), usadas.value(l), texto)));
        usadas.insert(l, texto);
    };
    for (QMenuBar* b : w->findChildren<QMenuBar*>())
        for (QAction* a : b->actions())
            confere(a->text());
    // Tool buttons are left out. A label counts only when it has a buddy, because only then does
    // its Alt letter move the focus somewhere.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->window() == w && !qobject_cast<QToolButton*>(b))
            confere(b->text());
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->window() == w && l->buddy())
            confere(l->text());
    for (QGroupBox* g : w->findChildren<QGroupBox*>())
        if (g->window() == w)
            confere(g->title());
    // every push button with a letter or digit in its caption has its Alt letter, while letters are left
    static const QRegularExpression tecla(QStringLiteral("[A-Za-z0-9]"));
    // Once 26 distinct keys are taken, letters may have run out, so the rule that each button
    // needs a letter is applied only below that count.
    if (usadas.size() < 26)
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->window() == w && b->text().contains(tecla))
                QVERIFY2(!shell::letraDoAtalho(b->text()).isNull(),
                         qPrintable(QStringLiteral("%1: \"%2\" sem atalho").arg(nome, b->text())));
}

// In a menu each entry must have an Alt letter, and no letter may repeat within that one menu.
// Submenus are checked separately with their own set, so a parent menu and its child may share a
// letter.
void confereMenu(QMenu* m, const QString& nome)
{
    QHash<QChar, QString> usadas;
    for (QAction* a : m->actions()) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        const QChar l = shell::letraDoAtalho(a->text());
        QVERIFY2(!l.isNull(), qPrintable(QStringLiteral("%1: \"%2\" sem atalho").arg(nome, a->text())));
        QVERIFY2(!usadas.contains(l), qPrintable(QStringLiteral("%1: Alt+%2 em \"%3\" e \"%4\"")
                                                     .arg(nome, QString(l.toUpper()), usadas.value(l), a->text())));
        usadas.insert(l, a->text());
        if (a->menu())
            confereMenu(a->menu(), nome + QStringLiteral(" / ") + shell::semAtalho(a->text()));
    }
}

} // namespace

// Every window the main window opens, with the main window, the login, the report's
// output options and the previews: each word a user reads is Portuguese spelled right
// (Hunspell's pt_BR dictionary plus the shop's own short word list), no amount is shown
// with a decimal point, Alt letters never repeat in a window, and no text box splits an emoji.
class TestOrtografia : public QObject {
    Q_OBJECT
    Hunhandle* m_hunspell = nullptr;
    testsupport::ScriptedDialogs* m_dialogs = nullptr;

    // Before matching words, paths, addresses and file types are replaced with spaces. A word is a
    // run of letters that may be joined by hyphens or apostrophes, so "guarda-chuva" is checked as
    // one word.
    QStringList errosDeOrtografia(const QList<Texto>& textos)
    {
        static const QRegularExpression palavra(QStringLiteral("\\p{L}+(?:[-'’]\\p{L}+)*"));
        // paths, addresses and file types are no words: "/root/lista.xls", "morvek.com.br", ".csv"
        static const QRegularExpression nome(QStringLiteral("\\S*[/@]\\S*|\\b[\\w-]+(\\.[\\w-]+)*\\.(com|br|net|org)\\b"
                                                            "|\\.(xlsx|xls|csv|pdf|txt|prn|sql|gz|xml)\\b"));
        QStringList erros;
        for (const Texto& t : textos) {
            const QString texto = QString(t.texto).replace(nome, QStringLiteral(" "));
            for (auto it = palavra.globalMatch(texto); it.hasNext();) {
                const QString p = it.next().captured();
                // Single letters are never checked.
                if (p.size() < 2)
                    continue;
                // an abbreviation in capitals (OS, CFOP, ICMS, CNPJ) is the trade's own
                if (p.size() <= 5 && p == p.toUpper())
                    continue;
                // The word is tried as written and then in lower case, so a capitalised word at
                // the start of a caption passes when its lower-case form is in the dictionary.
                const QByteArray u = p.toUtf8();
                if (Hunspell_spell(m_hunspell, u.constData()))
                    continue;
                const QByteArray minusculas = p.toLower().toUtf8();
                if (Hunspell_spell(m_hunspell, minusculas.constData()))
                    continue;
                // Each error names the place, the word and the whole text it came from.
                erros << QStringLiteral("%1: \"%2\" em \"%3\"").arg(t.onde, p, t.texto);
            }
        }
        return erros;
    }

    // Only whole values taken from the widgets are tested. A Brazilian amount such as "1.234,56"
    // does not match, because the two digits after the point are followed by a third.
    static QStringList valoresComPonto(const QString& onde, const QStringList& valores)
    {
        // 415.80 or 0.00: an amount in the machine's form; 1.234 (thousands) and 7.3.9.0 are not
        static const QRegularExpression ponto(QStringLiteral("(?<![\\d.])\\d+\\.\\d{2}(?![\\d.])"));
        QStringList erros;
        for (const QString& v : valores)
            if (ponto.match(v).hasMatch())
                erros << QStringLiteral("%1: \"%2\"").arg(onde, v);
        return erros;
    }

    // Messages recorded by the scripted dialogs since init are checked along with the window's own
    // texts, so a box raised while the window was being built is covered too.
    void confereJanela(QWidget* w, const QString& nome)
    {
        QStringList valores;
        QList<Texto> textos = textosDaJanela(w, nome, &valores);
        for (const auto& s : std::as_const(m_dialogs->shown)) {
            acrescenta(textos, nome + QStringLiteral(" / mensagem"), s.text);
            acrescenta(textos, nome + QStringLiteral(" / mensagem"), s.caption);
        }
        const QStringList erros = errosDeOrtografia(textos) + valoresComPonto(nome, valores);
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        confereAtalhos(w, nome);
        // every text box counts characters as the database does
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            // Masked fields and the editors inside spin boxes and combo boxes are skipped. For the
            // rest, 32767 is QLineEdit's default maximum length, so any other value means a limit
            // was set on the box.
            if (e->window() != w || !e->inputMask().isEmpty() || !e->parentWidget()
                || e->parentWidget()->inherits("QAbstractSpinBox") || e->parentWidget()->inherits("QComboBox"))
                continue;
            QVERIFY2(e->maxLength() == 32767,
                     qPrintable(QStringLiteral("%1 / %2: limite de %3 unidades").arg(nome, e->objectName()).arg(e->maxLength())));
        }
    }

private slots:
    // Every module registers its windows before janelas_data reads the registry keys. The session
    // fields are filled so that windows reading them can open.
    void initTestCase()
    {
        shell::Aplicacao::configura();
        testsupport::setUpDatabase(QStringLiteral("ortografia"));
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

        m_hunspell = Hunspell_create("/usr/share/hunspell/pt_BR.aff", "/usr/share/hunspell/pt_BR.dic");
        QVERIFY(m_hunspell);
        QFile lista(QStringLiteral(MORVEK_PALAVRAS_DA_LOJA));
        QVERIFY(lista.open(QIODevice::ReadOnly | QIODevice::Text));
        // Blank lines and lines starting with # are skipped. Each other line is trimmed and added
        // as one accepted word.
        for (const QByteArray& linha : lista.readAll().split('\n'))
            if (!linha.trimmed().isEmpty() && !linha.startsWith('#'))
                Hunspell_add(m_hunspell, linha.trimmed().constData());
    }
    void cleanupTestCase()
    {
        Hunspell_destroy(m_hunspell);
        testsupport::tearDownDatabase();
    }
    // Each test gets fresh scripted dialogs, so recorded messages do not carry over from one test
    // to the next.
    void init() { m_dialogs = testsupport::ScriptedDialogs::install(); }

    // The checker itself: English and the old typos are caught, Portuguese passes.
    void verificador_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("erros");
        QTest::newRow("português") << "Relação de Títulos em Aberto" << 0;
        // The two English words give two errors. The typo and the missing accent give one error
        // each. In the last row, ICMS passes as a short abbreviation in capitals, while "Vl" and
        // "Déb" must be accepted by the dictionary or the extra list.
        QTest::newRow("inglês") << "Report Preview" << 2;
        QTest::newRow("erro de digitação") << "Cadasto de Grupo de Contas" << 1;
        QTest::newRow("sem acento") << "Lancamento Avulso" << 1;
        QTest::newRow("termo da loja") << "Vl. Déb. ICMS" << 0;
    }
    void verificador()
    {
        QFETCH(QString, texto);
        QFETCH(int, erros);
        QCOMPARE(errosDeOrtografia({{QStringLiteral("caso"), texto}}).size(), erros);
    }

    void janelas_data()
    {
        QTest::addColumn<QString>("chave");
        // One data row per registry key, so each window passes or fails on its own.
        for (const QString& c : WindowRegistry::instance().chaves())
            QTest::newRow(qPrintable(c)) << c;
    }
    void janelas()
    {
        QFETCH(QString, chave);
        // a window that opens another one while it is built is answered by closing it
        QTimer vigia;
        vigia.setInterval(20);
        // janela is null until cria returns, so any modal dialog seen while the window is being
        // built gets rejected. After that, the window under test is left open.
        QDialog* janela = nullptr;
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget()); m && m != janela)
                m->reject();
        });
        vigia.start();
        std::unique_ptr<QDialog> w(WindowRegistry::instance().cria(chave, nullptr));
        janela = w.get();
        QVERIFY(w);
        // The unique_ptr owns the window, so deletion on close is turned off and only the pointer
        // deletes it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        // Pending events are processed after show so the texts are read from the window as it is
        // shown.
        QApplication::processEvents();
        confereJanela(w.get(), chave);
        w->close();
    }

    void janelaPrincipalELogin()
    {
        shell::TfrmPincipal principal;
        principal.show();
        QApplication::processEvents();
        confereJanela(&principal, QStringLiteral("Janela principal"));
        // Each top-level menu of the main window also gets the stricter per-menu letter check,
        // with its submenus.
        for (QAction* a : principal.menuBar()->actions())
            if (a->menu())
                confereMenu(a->menu(), shell::semAtalho(a->text()));

        shell::TLogin login;
        login.show();
        confereJanela(&login, QStringLiteral("Login"));
    }

    void saidaDosRelatorios()
    {
        reports::OutputOptions opcoes;
        opcoes.show();
        confereJanela(&opcoes, QStringLiteral("Opções de Saída"));

        reports::BandedReport relatorio(QStringLiteral("Relação de Clientes"));
        // The preview is reached through the report. The QPointer turns null if the preview was
        // deleted, and the QVERIFY catches that case.
        QVERIFY(relatorio.run(reports::BandedReport::Destination::Preview));
        QPointer<reports::PagePreview> preview = relatorio.preview();
        QVERIFY(preview);
        confereJanela(preview, QStringLiteral("Visualização"));
        preview->close();

        // A one-line matrix print, using the service order setup, produces the matrix preview that
        // is checked next.
        reports::MatrixPrinter matricial(reports::MatrixSetup::impressaoOS());
        matricial.open();
        matricial.print(1, 1, QStringLiteral("ORDEM DE SERVIÇO"));
        matricial.close();
        QPointer<reports::MatrixPreview> previewMatricial = matricial.preview();
        QVERIFY(previewMatricial);
        confereJanela(previewMatricial, QStringLiteral("Visualização matricial"));
        previewMatricial->close();
    }
};

QTEST_MAIN(TestOrtografia)
#include "test_ortografia.moc"

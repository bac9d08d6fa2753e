/*
 * Drives the employee registration window end to end against a test database. A record is created
 * through the form, its stored row is checked, and then it is searched for, edited, rejected for a
 * bad date and finally cancelled. A further test checks that the storage layer refuses an
 * over-long name. initTestCase builds the database once and cleanupTestCase removes it. Before
 * each test, init resets the rows and installs scripted dialogs, so every test starts from the
 * same data and captures message boxes instead of showing them. The window's state is observed
 * through which buttons are enabled and through estado().
 */
#include "people/funcionarios.h"
#include "shell/avisos.h"
#include "people/tfrmcadastrodefuncionarios.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QStatusBar>
#include <QtTest>

using testsupport::escolhe;

using namespace people;
using shell::RegistryWindow;
using testsupport::ScriptedDialogs;

namespace {
// Types text the way a keyboard does, one character (an emoji included) per key.
void digitaTudo(QWidget* w, const QString& texto)
{
    // toUcs4 yields one element per code point, so a character outside the basic plane, such as
    // the emoji, arrives whole instead of as two surrogate halves.
    const QList<uint> pontos = texto.toUcs4();
    for (uint p : pontos) {
        const QString c = QString::fromUcs4(reinterpret_cast<const char32_t*>(&p), 1);
        // ASCII goes through keyClick, which maps the Latin-1 char to a key. Anything else is sent
        // as a press and release with Key_unknown carrying only the text, so the line edit inserts
        // exactly that character.
        if (p < 128) {
            QTest::keyClick(w, c.at(0).toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, c, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, c, Qt::NoModifier);
        }
    }
}
} // namespace

class TestFuncionarios : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    // Reads column 1 of every grid row, the column the search check expects to hold the name, so a
    // filtered grid can be compared as a plain list.
    static QStringList nomes(const RegistryWindow& w)
    {
        QStringList n;
        for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r)
            n << w.DBGrid1->model()->index(r, 1).data().toString();
        return n;
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("people_funcionarios")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        // The reset runs before the dialogs are installed on every test. Because the base row
        // count is not fixed, novoEAlterado reads it into antes instead of assuming a number.
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    void novoEAlterado()
    {
        // Row count before the insert; the grid and the table are later compared against antes +
        // 1.
        const int antes = db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadfunc")).toInt();
        TfrmCadastroDeFuncionarios w;
        w.show();
        // On open the window browses the details tab. Only Novo and Sair act, the name field is
        // locked and Excluir is hidden.
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QVERIFY(!w.btnExcluir->isVisible());
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        QVERIFY(!w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled() && !w.edtNome->isEnabled());

        // Calls the slot directly rather than clicking. Insert mode unlocks the fields and Salvar,
        // and turns Sair off while the record is open.
        w.btnNovoFuncionarioClick();
        QVERIFY(w.edtNome->isEnabled() && w.btnSalvar->isEnabled() && !w.btnSair->isEnabled());
        // Typed in lower case with an accent, a quote and an emoji. The shown and stored name is
        // the upper-case form with all three kept.
        digitaTudo(w.edtNome, QStringLiteral("josé d'ávila 😀"));
        w.edtDtAdmissao->setText(QStringLiteral("01/02/2020"));
        w.edtCpf->setText(QStringLiteral("52998224725"));
        // The first button of the commission group is the one that ends up stored as S, as the
        // check on recebecomissao shows.
        w.grpRecebeComissao->buttons().at(0)->click();
        w.btnSalvar->click();
        // A successful save returns the window to Navegando and reports the upper-cased name in
        // the status bar.
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QCOMPARE(shell::barraDeStatus(&w)->currentMessage(), QStringLiteral("Funcionário JOSÉ D'ÁVILA 😀 gravado."));
        // The highest codfunc is taken as the new row, so this relies on codes growing with each
        // insert.
        const QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadfunc ORDER BY codfunc DESC LIMIT 1"));
        QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("JOSÉ D'ÁVILA 😀"));
        // The commission field was never touched; it is stored as zero and read back as
        // four-decimal text.
        QCOMPARE(r.value(QStringLiteral("comissaoespecial")).toString(), QStringLiteral("0.0000"));
        // The registration date is filled with today's date by the save, not typed.
        QCOMPARE(r.value(QStringLiteral("dtcadastro")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("dtadmissao")).toDate(), QDate(2020, 2, 1));
        QVERIFY(r.value(QStringLiteral("dtdemissao")).isNull());
        // The CPF was entered as bare digits and is stored with the mask punctuation added.
        QCOMPARE(r.value(QStringLiteral("cpf")).toString(), QStringLiteral("529.982.247-25"));
        QCOMPARE(r.value(QStringLiteral("recebecomissao")).toString(), QStringLiteral("S"));
        // after Salvar the form is empty and Alterar waits for a pick
        QVERIFY(w.edtNome->text().isEmpty());
        QVERIFY(!w.btnAlterar->isEnabled());

        // an empty search lists everyone; typed text is upper case and a quote is a quote
        QCOMPARE(w.DBGrid1->model()->rowCount(), antes + 1);
        // The filter field upper-cases as it is typed, and the apostrophe is matched literally, so
        // exactly one name remains.
        digitaTudo(w.edtBuscaFuncionario, QStringLiteral("josé d'"));
        QCOMPARE(w.edtBuscaFuncionario->text(), QStringLiteral("JOSÉ D'"));
        QCOMPARE(nomes(w), QStringList{QStringLiteral("JOSÉ D'ÁVILA 😀")});

        const int cod = r.value(QStringLiteral("codfunc")).toInt();
        // escolhe selects the grid row with this code. That loads the record into the form and
        // turns Alterar on.
        escolhe(w, cod);
        QCOMPARE(w.edtNome->text(), QStringLiteral("JOSÉ D'ÁVILA 😀"));
        QVERIFY(w.btnAlterar->isEnabled());
        w.btnAlterar->click();
        w.edtFuncao->setText(QStringLiteral("TÉCNICO"));
        // The entered day does not exist in its month, so the save must be refused with a message
        // while the window stays in Alterando.
        w.edtDtDemissao->setText(QStringLiteral("31/02/2021"));
        w.btnSalvar->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("A data digitada não existe, por favor, verifique."));
        QCOMPARE(w.estado(), RegistryWindow::Estado::Alterando);
        // The last real day of that month is accepted on the second save.
        w.edtDtDemissao->setText(QStringLiteral("28/02/2021"));
        w.btnSalvar->click();
        const QVariantMap s = db::row(QStringLiteral("SELECT * FROM cadfunc WHERE codfunc = ?"), {cod});
        QCOMPARE(s.value(QStringLiteral("funcao")).toString(), QStringLiteral("TÉCNICO"));
        QCOMPARE(s.value(QStringLiteral("dtdemissao")).toDate(), QDate(2021, 2, 28));
        // Editing keeps the original registration date and adds no row.
        QCOMPARE(s.value(QStringLiteral("dtcadastro")).toDate(), QDate::currentDate());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadfunc")).toInt(), antes + 1);

        // Cancelar: back to browsing, Alterar off again
        escolhe(w, cod);
        // Function is changed after Alterar and then cancelled. The stored value, read through
        // lerFuncionario, must still be the one saved before.
        w.btnAlterar->click();
        w.edtFuncao->setText(QStringLiteral("GERENTE"));
        w.btnCancelar->click();
        QVERIFY(!w.btnAlterar->isEnabled());
        QCOMPARE(lerFuncionario(cod)->funcao, QStringLiteral("TÉCNICO"));
    }

    // Calls gravaFuncionario directly, bypassing the form. The 50-character limit is therefore
    // enforced by the storage code and reported as a Recusa whose text names the field and its
    // maximum.
    void nomeLongoDemais()
    {
        Funcionario f;
        f.nome = QString(1000, QLatin1Char('N'));
        try {
            gravaFuncionario(f);
            QFAIL("stored a name too long");
        } catch (const Recusa& r) {
            QVERIFY(r.texto().contains(QStringLiteral("\"Nome:\" aceita no máximo 50 caracteres")));
        }
    }
};

QTEST_MAIN(TestFuncionarios)
#include "test_funcionarios.moc"

/*
 * Tests the company-record window and how it is registered. Each test starts from a reset database
 * with a fresh set of dialog answers, drives `TfrmCadastroEmpresa` through its buttons and its
 * field-exit slots, then reads `cadempresa` to check what was stored. Masked fields are filled by
 * typing digits from the start of an emptied field, so the mask supplies the punctuation. The
 * tests cover creating the single row and editing it later, the CNPJ and CPF check messages,
 * foundation dates in the future or not valid, and the logo stored as file bytes.
 */
#include "shell/janelas.h"
#include "shell/tfrmcadastroempresa.h"
#include "shell/tfrmparametros.h"
#include "shell/windowregistry.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace shell;
using testsupport::ScriptedDialogs;

class TestEmpresa : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;

    // Types digits into an input-masked field. Clearing it and moving the cursor to 0 makes typing
    // start at the first mask position, so `11222333000181` comes out as `11.222.333/0001-81`.
    static void digitaMascara(QLineEdit* e, const QString& digitos)
    {
        e->clear();
        e->setCursorPosition(0);
        QTest::keyClicks(e, digitos);
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("empresa")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // The main window opens both windows by their action names.
    void registradasNasAcoes()
    {
        // The windows must be registered before `cria` can build them by action name.
        registraJanelasEmpresa();
        std::unique_ptr<QDialog> e(WindowRegistry::instance().cria(QStringLiteral("CadEmpresa"), nullptr));
        QVERIFY(qobject_cast<TfrmCadastroEmpresa*>(e.get()));
        QCOMPARE(e->windowTitle(), QStringLiteral("Cadastro da Empresa"));
        std::unique_ptr<QDialog> p(WindowRegistry::instance().cria(QStringLiteral("CadParametro"), nullptr));
        QVERIFY(qobject_cast<TfrmParametros*>(p.get()));
    }

    // A new database without the row: Alterar + Salvar creates it, later edits change that same row.
    void criaEDepoisAltera()
    {
        // No company row exists, so the first Salvar has to insert one.
        db::execute(QStringLiteral("DELETE FROM cadempresa"));
        {
            TfrmCadastroEmpresa w;
            w.show();
            // Until Alterar is clicked, only Alterar is enabled and the fields are read-only.
            QVERIFY(!w.btnSalvar->isEnabled());
            QVERIFY(!w.btnCancelar->isEnabled());
            QVERIFY(w.btnAlterar->isEnabled());
            QVERIFY(!w.campo(QStringLiteral("razaosocial"))->isEnabled());
            QCOMPARE(w.PageControl1->tabText(1), QStringLiteral("Dados Sócios"));
            w.btnAlterar->click();
            QVERIFY(w.btnSalvar->isEnabled());
            QVERIFY(w.campo(QStringLiteral("cpfcont"))->isEnabled());
            testsupport::digita(w.campo(QStringLiteral("razaosocial")), QStringLiteral("d'ávila eletrônica ltda"));
            digitaMascara(w.edtCnpj, QStringLiteral("11222333000181"));
            digitaMascara(w.edtDtConstituicao, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
            QTest::keyClicks(w.campo(QStringLiteral("email")), QStringLiteral("Loja@Exemplo.COM"));
            QTest::keyClicks(w.campo(QStringLiteral("telefone")), QStringLiteral("11987654321"));
            // Typing does not end editing by itself, so `editingFinished` is emitted directly to
            // run the phone field's handling.
            w.campo(QStringLiteral("telefone"))->editingFinished();
            w.btnSalvar->click();
            QCOMPARE(dialogs->shown.size(), 1); // saying it was saved, and nothing else
            QCOMPARE(dialogs->last().text, QStringLiteral("Os dados da empresa foram salvos com sucesso."));
            QCOMPARE(dialogs->last().icon, shell::Icon::Information);
            QVERIFY(w.btnSalvar->isEnabled()); // the window stays editing
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadempresa")).toInt(), 1);
        QVariantMap r = db::row(QStringLiteral("SELECT * FROM cadempresa"));
        // Text fields are stored in upper case.
        QCOMPARE(r.value(QStringLiteral("razaosocial")).toString(), QStringLiteral("D'ÁVILA ELETRÔNICA LTDA"));
        QCOMPARE(r.value(QStringLiteral("cnpj")).toString(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(r.value(QStringLiteral("dtconstituicao")).toDate(), QDate::currentDate());
        // The e-mail goes the other way and is stored in lower case.
        QCOMPARE(r.value(QStringLiteral("email")).toString(), QStringLiteral("loja@exemplo.com"));
        QCOMPARE(r.value(QStringLiteral("telefone")).toString(), QStringLiteral("(11)98765-4321"));
        // The partner's CPF field was never typed into, so its column stays NULL rather than
        // holding the mask's punctuation.
        QVERIFY(r.value(QStringLiteral("cpfsocio1")).isNull()); // an untouched mask stores nothing
        const qlonglong id = r.value(QStringLiteral("id")).toLongLong();

        TfrmCadastroEmpresa w;
        w.show();
        QCOMPARE(w.campo(QStringLiteral("razaosocial"))->text(), QStringLiteral("D'ÁVILA ELETRÔNICA LTDA"));
        w.btnAlterar->click();
        QTest::keyClicks(w.campo(QStringLiteral("fantasia")), QStringLiteral("morvek"));
        w.btnSalvar->click();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadempresa")).toInt(), 1);
        r = db::row(QStringLiteral("SELECT * FROM cadempresa"));
        // Later saves update the same row: the id is unchanged and the count is still 1.
        QCOMPARE(r.value(QStringLiteral("id")).toLongLong(), id);
        QCOMPARE(r.value(QStringLiteral("fantasia")).toString(), QStringLiteral("MORVEK"));
        QCOMPARE(r.value(QStringLiteral("cnpj")).toString(), QStringLiteral("11.222.333/0001-81"));

        // Cancelar brings back what is stored
        w.campo(QStringLiteral("fantasia"))->setText(QStringLiteral("OUTRA"));
        // Cancelar reloads the stored values into the fields.
        w.btnCancelar->click();
        QCOMPARE(w.campo(QStringLiteral("fantasia"))->text(), QStringLiteral("MORVEK"));
    }

    void documentos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QString>("mensagem");
        const QString cnpj = QStringLiteral("Existe um erro do CNPJ informado");
        const QString cpf = QStringLiteral("Existe um erro do CPF informado");
        // Only a complete number with a wrong check is refused; incomplete or empty input shows no
        // message.
        QTest::newRow("cnpj valido") << "edtCnpj" << "11222333000181" << "";
        QTest::newRow("cnpj errado") << "edtCnpj" << "11222333000182" << cnpj;
        QTest::newRow("cnpj incompleto") << "edtCnpj" << "112223" << "";
        QTest::newRow("cnpj vazio") << "edtCnpj" << "" << "";
        QTest::newRow("cpf socio1 valido") << "edtCpfSocio1" << "52998224725" << "";
        QTest::newRow("cpf socio1 errado") << "edtCpfSocio1" << "52998224724" << cpf;
        QTest::newRow("cpf socio2 errado") << "edtCpfSocio2" << "12345678900" << cpf;
        QTest::newRow("cpf contador errado") << "edtCpfContador" << "11144477734" << cpf;
        QTest::newRow("cpf contador valido") << "edtCpfContador" << "11144477735" << "";
        QTest::newRow("cpf incompleto") << "edtCpfContador" << "111444" << "";
    }
    void documentos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitos);
        QFETCH(QString, mensagem);
        TfrmCadastroEmpresa w;
        w.show();
        // Calls the slots directly rather than clicking, so no focus or event delivery is needed.
        w.btnAlterarClick();
        auto* e = w.findChild<QLineEdit*>(campo);
        QVERIFY(e);
        digitaMascara(e, digitos);
        // Runs the exit slot named after the field, e.g. `edtCnpjExit`, as leaving the field
        // would.
        QMetaObject::invokeMethod(&w, qPrintable(campo + QStringLiteral("Exit")));
        if (mensagem.isEmpty()) {
            QVERIFY(dialogs->shown.isEmpty());
            return;
        }
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->last().text, mensagem);
        // The check message is shown without an icon.
        QCOMPARE(dialogs->last().icon, Icon::None);
        // the value stays and may still be saved
        w.btnSalvarClick();
        const QString coluna = campo == QLatin1String("edtCnpj") ? QStringLiteral("cnpj")
            : campo == QLatin1String("edtCpfSocio1")             ? QStringLiteral("cpfsocio1")
            : campo == QLatin1String("edtCpfSocio2")             ? QStringLiteral("cpfsocio2")
                                                                  : QStringLiteral("cpfcont");
        QCOMPARE(db::scalar(QStringLiteral("SELECT %1 FROM cadempresa").arg(coluna)).toString(), e->text());
    }

    // Leaving the field by Tab runs the check too.
    void saidaPorTab()
    {
        TfrmCadastroEmpresa w;
        w.show();
        // The window must be active for `setFocus` and the Tab key to move focus out of the field.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnAlterarClick();
        w.edtCnpj->setFocus();
        digitaMascara(w.edtCnpj, QStringLiteral("11222333000182"));
        QTest::keyClick(w.edtCnpj, Qt::Key_Tab);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Existe um erro do CNPJ informado"));
    }

    void dataConstituicao_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("hoje") << QDate::currentDate() << false;
        // Tomorrow is refused, while today and past dates pass without a dialog.
        QTest::newRow("amanha") << QDate::currentDate().addDays(1) << true;
        QTest::newRow("passado") << QDate(2001, 2, 28) << false;
    }
    void dataConstituicao()
    {
        QFETCH(QDate, data);
        QFETCH(bool, recusada);
        TfrmCadastroEmpresa w;
        w.show();
        w.btnAlterarClick();
        digitaMascara(w.edtDtConstituicao, data.toString(QStringLiteral("ddMMyyyy")));
        w.edtDtConstituicaoExit();
        if (!recusada) {
            QVERIFY(dialogs->shown.isEmpty());
            return;
        }
        QCOMPARE(dialogs->last().text, QStringLiteral("Atenção essa data está maior que a data atual, por favor, "
                                                      "digite uma data menor ou igual à data atual."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs->last().icon, Icon::Error);
    }

    // A date that is no date is not silently dropped at Salvar.
    void dataInvalidaNaoSalva()
    {
        TfrmCadastroEmpresa w;
        w.show();
        w.btnAlterarClick();
        w.campo(QStringLiteral("razaosocial"))->setText(QStringLiteral("LOJA"));
        // A date with no 31st of February, which must stop Salvar instead of being saved as empty.
        digitaMascara(w.edtDtConstituicao, QStringLiteral("31022020"));
        w.btnSalvarClick();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        // `razaosocial` reads back empty, so `LOJA` was not stored either.
        QCOMPARE(db::scalar(QStringLiteral("SELECT razaosocial FROM cadempresa")).toString(), QString());
    }

    // The logo is kept in the company row, read from a picture file; a file that
    // is no picture is refused and a blank name takes the logo out.
    void logotipo()
    {
        QTemporaryDir pasta;
        // A small red picture saved as PNG, to compare byte for byte once it is stored.
        QImage logo(30, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        const QString png = pasta.filePath(QStringLiteral("logo.png"));
        QVERIFY(logo.save(png));
        const QString texto = pasta.filePath(QStringLiteral("nota.txt"));
        QFile t(texto);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("nao sou imagem");
        t.close();

        TfrmCadastroEmpresa w;
        w.show();
        // The logo button stays disabled until Alterar is clicked.
        QVERIFY(!w.btnLogotipo->isEnabled());
        w.btnAlterarClick();
        // Two queued file names: the text file, which must be refused, then the PNG.
        dialogs->inputs << texto << png;
        w.btnLogotipoClick();
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Não foi possível abrir a imagem")));
        w.btnLogotipoClick();
        w.btnSalvarClick();
        QFile f(png);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The column holds the file's bytes as they are on disk.
        QCOMPARE(db::scalar(QStringLiteral("SELECT logo FROM cadempresa")).toByteArray(), f.readAll());
        // another field saved later leaves the logo alone; a blank name takes it out
        w.btnSalvarClick();
        QVERIFY(!db::scalar(QStringLiteral("SELECT logo FROM cadempresa")).isNull());
        // A blank file name removes the logo, and the next Salvar stores NULL.
        dialogs->inputs << QString();
        w.btnLogotipoClick();
        w.btnSalvarClick();
        QVERIFY(db::scalar(QStringLiteral("SELECT logo FROM cadempresa")).isNull());
    }
};

QTEST_MAIN(TestEmpresa)
#include "test_empresa.moc"

/*
 * Tests the client registry both through its window and through the functions behind it that
 * store, read, look up, list and delete clients, and checks rules shared with the city and
 * employee registries. Helpers create clients straight through gravaCliente, open a registry by
 * table name, fill in the minimum each registry accepts and type text key by key. Each slot starts
 * from a reset database and scripted dialogs whose recorded boxes and queued answers the
 * assertions read. Keys F1, F2, F5 and F8 stand in for Novo, Alterar, Salvar and Excluir.
 */
#include "people/campos.h"
#include "shell/avisos.h"
#include "people/clientes.h"
#include "people/tfrmcadastrocidade.h"
#include "people/tfrmcadastroclientes.h"
#include "people/tfrmcadastrodefuncionarios.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/janelas.h"

#include "db/sql.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using testsupport::escolhe;

using namespace people;
using shell::RegistryWindow;
using testsupport::ScriptedDialogs;

namespace {
// Types text the way a keyboard does, one character (an emoji included) per key.
void digitaTudo(QWidget* w, const QString& texto)
{
    // toUcs4 yields one code point per character, so an emoji held as a surrogate pair becomes a
    // single key.
    const QList<uint> pontos = texto.toUcs4();
    for (uint p : pontos) {
        // Rebuilds that one character as a QString; the cast reads the uint as a char32_t.
        const QString c = QString::fromUcs4(reinterpret_cast<const char32_t*>(&p), 1);
        // ASCII goes through keyClick as an ordinary key; anything else has no Qt key code, so a
        // press and a release carrying only the text are sent.
        if (p < 128) {
            QTest::keyClick(w, c.at(0).toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, c, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, c, Qt::NoModifier);
        }
    }
}
// The tests treat kCpf and kCnpj as documents that pass the check; with the last digit changed, as
// in 529.982.247-26, they are refused.
const QString kCpf = QStringLiteral("529.982.247-25");
const QString kCpf2 = QStringLiteral("111.444.777-35");
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

// Stores through gravaCliente, so the same checks as the window apply and a refusal throws Recusa;
// returns the new code.
qlonglong novoCliente(const QString& nome, const QString& tipo = {}, const QString& cpf = {}, const QString& cnpj = {})
{
    Cliente c;
    c.cliente = nome;
    c.tipofj = tipo;
    c.cpf = cpf;
    c.cnpj = cnpj;
    return gravaCliente(c);
}

// Gives an empty map once the client is gone, which the deletion test relies on.
QVariantMap linhaCliente(qlonglong codcli)
{
    return db::row(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"), {codcli});
}

// A registry window by the table it keeps, and its count of rows.
std::unique_ptr<RegistryWindow> abreCadastro(const QString& tabela)
{
    // Any other name, cadfunc included, opens the employee registry.
    if (tabela == QLatin1String("cadcliente"))
        return std::make_unique<TfrmCadastroClientes>();
    if (tabela == QLatin1String("cadcidade"))
        return std::make_unique<TfrmCadastroCidade>();
    return std::make_unique<TfrmCadastroDeFuncionarios>();
}

// A record every registry accepts: name (and state) filled in.
void preencheValido(RegistryWindow& w, const QString& tabela)
{
    // Fields are found by object name, so a renamed widget makes campo return null.
    auto campo = [&](const char* nome) { return w.findChild<QLineEdit*>(QLatin1String(nome)); };
    if (tabela == QLatin1String("cadcliente")) {
        campo("edtCliente")->setText(QStringLiteral("MARIA"));
        campo("edtUf")->setText(QStringLiteral("SP"));
    } else if (tabela == QLatin1String("cadcidade")) {
        campo("edtCidade")->setText(QStringLiteral("OSASCO"));
        campo("edtUf")->setText(QStringLiteral("SP"));
    } else {
        // The employee registry needs only a name.
        campo("edtNome")->setText(QStringLiteral("JOÃO"));
    }
}

void clica(QButtonGroup* g, const QString& texto)
{
    // Clicks every button in the group with exactly that text; if none matches, nothing is clicked
    // and the checks after the call fail.
    for (QAbstractButton* b : g->buttons())
        if (b->text() == texto)
            b->click();
}
} // namespace

class TestClientes : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    // Reads column 1 of each row as the name, in the grid's own order.
    static QStringList nomesNaGrade(const RegistryWindow& w)
    {
        QStringList nomes;
        for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r)
            nomes << w.DBGrid1->model()->index(r, 1).data().toString();
        return nomes;
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("people_clientes")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
    }

    // Salvar runs every check of the registry, whichever field was left last
    // and however many times it is pressed: nothing blank or invalid is stored.
    void salvarConfereTodosOsCampos_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        const QString uf = QStringLiteral("Esse código para a UF deseja não existe.");
        const QString cpf = QStringLiteral("CPF incorreto, por favor, verifique os valores digitados.");
        QTest::newRow("cliente sem nome") << "cadcliente" << "edtCliente" << "" << "Informe o nome do cliente.";
        // Spaces alone count as no name.
        QTest::newRow("cliente com nome em branco") << "cadcliente" << "edtCliente" << "   " << "Informe o nome do cliente.";
        QTest::newRow("cliente com UF inválida") << "cadcliente" << "edtUf" << "XX" << uf;
        QTest::newRow("cliente com CPF inválido") << "cadcliente" << "edtCpf" << "529.982.247-26" << cpf;
        QTest::newRow("cliente com CNPJ inválido") << "cadcliente" << "edtCnpj" << "11.222.333/0001-82"
                                                   << "Por favor, verifique o CNPJ digitado.";
        QTest::newRow("cidade sem nome") << "cadcidade" << "edtCidade" << "" << "Informe o nome da cidade.";
        QTest::newRow("cidade sem UF") << "cadcidade" << "edtUf" << "" << "Informe a UF da cidade.";
        QTest::newRow("cidade com UF inválida") << "cadcidade" << "edtUf" << "XX" << uf;
        QTest::newRow("funcionário sem nome") << "cadfunc" << "edtNome" << "" << "Informe o nome do funcionário.";
        QTest::newRow("funcionário com CPF inválido") << "cadfunc" << "edtCpf" << "529.982.247-26" << cpf;
    }
    void salvarConfereTodosOsCampos()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        std::unique_ptr<RegistryWindow> w = abreCadastro(tabela);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->btnNovo->click();
        preencheValido(*w, tabela);
        auto* errado = w->findChild<QLineEdit*>(campo);
        QVERIFY(errado);
        // typed, then Salvar clicked straight away: one message, from Salvar
        if (errado->isVisible())
            errado->setFocus();
        errado->setText(valor);
        // Salvar is pressed twice so the second press must also give exactly one message and store
        // nothing, showing the first failure left no state behind.
        for (int vez = 1; vez <= 2; ++vez) {
            dialogs->clear();
            QTest::mouseClick(w->btnSalvar, Qt::LeftButton);
            QCOMPARE(dialogs->shown.size(), 1);
            QCOMPARE(dialogs->lastText(), mensagem);
            QCOMPARE(w->estado(), RegistryWindow::Estado::Incluindo);
            // The table name comes from the fixed data rows.
            QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
        }
        if (errado->isVisible())
            QTRY_VERIFY(errado->hasFocus());
        // mended, it saves
        preencheValido(*w, tabela);
        if (campo == QLatin1String("edtCpf") || campo == QLatin1String("edtCnpj"))
            errado->clear();
        dialogs->clear();
        w->btnSalvar->click();
        QCOMPARE(w->estado(), RegistryWindow::Estado::Navegando);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 1);
    }

    // Every way out of a registry with an edit in progress asks first, as Sair does.
    void sairComEdicaoPergunta_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("saida");
        // Three registries times four exits give twelve rows, named like "cadcidade esc".
        for (const char* t : {"cadcliente", "cadcidade", "cadfunc"})
            for (const char* s : {"fechar", "esc", "reject", "sair"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(t), QLatin1String(s))))
                    << QString::fromLatin1(t) << QString::fromLatin1(s);
    }
    void sairComEdicaoPergunta()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, saida);
        std::unique_ptr<RegistryWindow> w = abreCadastro(tabela);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto sai = [&] {
            if (saida == QLatin1String("fechar"))
                w->close(); // the title bar's close button
            else if (saida == QLatin1String("esc"))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
            else if (saida == QLatin1String("reject"))
                w->reject();
            else
                w->btnSairClick();
        };
        w->btnNovo->click();
        preencheValido(*w, tabela);
        // Queues No for the question about discarding.
        dialogs->answers << false;
        sai();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Há alterações que não foram salvas. Deseja sair e descartá-las?"));
        // No keeps the window open with the edit in progress.
        QVERIFY(w->isVisible());
        QCOMPARE(w->estado(), RegistryWindow::Estado::Incluindo);
        dialogs->answers << true;
        // Yes closes it, and the half-filled record is discarded, not saved.
        sai();
        QVERIFY(!w->isVisible());
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);

        // with nothing being edited the window just closes
        w = abreCadastro(tabela);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        dialogs->clear();
        sai();
        QVERIFY(!w->isVisible());
        QVERIFY(dialogs->shown.isEmpty());
    }

    void telefone_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        // Ten digits read as area code 11 in parentheses, then 4 and 4; eleven digits split 5 and
        // 4.
        QTest::newRow("fixo") << "1133334444" << "(11)3333-4444";
        QTest::newRow("celular de nove digitos") << "11987654321" << "(11)98765-4321";
        QTest::newRow("celular ja formatado") << "(11)98765-4321" << "(11)98765-4321";
        // Short input is formatted as far as it goes, and digits past the eleventh are dropped.
        QTest::newRow("pela metade") << "1198" << "(11)98";
        QTest::newRow("digito a mais") << "119876543210" << "(11)98765-4321";
        QTest::newRow("vazio") << "" << "";
    }
    void telefone()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QCOMPARE(formataTelefone(digitado), mostrado);
    }

    // The uniqueness checks leave the client being edited out; masked and bare forms match.
    void documentoUnico()
    {
        const qlonglong ana = novoCliente(QStringLiteral("ANA"), QStringLiteral("F"), kCpf);
        // ANTIGA is written with bare digits, outside gravaCliente, so finding it with the masked
        // kCnpj below shows masked and bare forms match.
        db::exec(QStringLiteral("INSERT INTO cadcliente (cliente, cnpj) VALUES ('ANTIGA', '11222333000181')"));
        // The second argument leaves out the client being edited; that is ANA herself, so the
        // result is empty.
        QCOMPARE(clienteComCpf(kCpf, ana), QVariantMap());
        QCOMPARE(clienteComCpf(kCpf).value(QStringLiteral("codcli")).toLongLong(), ana);
        QVERIFY(!clienteComCnpj(kCnpj).isEmpty());

        // editing ANA with her own CPF saves
        Cliente c = *lerCliente(ana);
        c.bairro = QStringLiteral("CENTRO");
        QCOMPARE(gravaCliente(c), ana);
        // another client with ANA's CPF is refused with her code and name
        try {
            novoCliente(QStringLiteral("BIA"), QStringLiteral("F"), kCpf);
            QFAIL("duplicate CPF stored");
        } catch (const Recusa& r) {
            // The refusal names the holder by code and name.
            QCOMPARE(r.texto(), QStringLiteral("Esse número de CPF já está cadastrado no Cliente: %1 - ANA").arg(ana));
        }
        // ANTIGA's CNPJ blocks EMPRESA, and a wrong check digit blocks ERRADO.
        QVERIFY_THROWS_EXCEPTION(Recusa, novoCliente(QStringLiteral("EMPRESA"), QStringLiteral("J"), {}, kCnpj));
        QVERIFY_THROWS_EXCEPTION(Recusa, novoCliente(QStringLiteral("ERRADO"), QStringLiteral("F"), QStringLiteral("529.982.247-26")));
        // half-typed documents are left for later
        novoCliente(QStringLiteral("PELA METADE"), QStringLiteral("F"), QStringLiteral("529.98"));
        // ANA, ANTIGA and PELA METADE: BIA, EMPRESA and ERRADO were not stored.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt(), 3);
    }

    void textoDoNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("grava");
        // Quotes, semicolons and comment marks must be stored as plain text.
        QTest::newRow("aspas") << QStringLiteral("JOÃO D'ÁVILA \"ZÉ\"; DROP TABLE cadcliente; --") << true;
        QTest::newRow("emoji") << QStringLiteral("MARIA 😀 DA SILVA") << true;
        // 80 is the limit the refusal message states, so 80 saves and 1000 does not.
        QTest::newRow("80 caracteres") << QString(80, QLatin1Char('A')) << true;
        QTest::newRow("1000 caracteres") << QString(1000, QLatin1Char('A')) << false;
    }
    // Through the real window: stored exactly, or refused with a clear message and nothing written.
    void textoDoNome()
    {
        QFETCH(QString, nome);
        QFETCH(bool, grava);
        TfrmCadastroClientes w;
        w.show();
        // F1 acts as Novo.
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(w.estado(), RegistryWindow::Estado::Incluindo);
        // Typed key by key so the field's upper-casing applies, emoji included.
        digitaTudo(w.edtCliente, nome);
        // F5 acts as Salvar.
        QTest::keyClick(&w, Qt::Key_F5);
        if (grava) {
            QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
            QCOMPARE(shell::barraDeStatus(&w)->currentMessage(), QStringLiteral("Cliente %1 gravado.").arg(w.codigoAberto()));
            QCOMPARE(linhaCliente(w.codigoAberto()).value(QStringLiteral("cliente")).toString(), nome.toUpper());
            // and a search finds it, quote and all
            w.edtPesquisa->setText(nome.left(10));
            QCOMPARE(nomesNaGrade(w), QStringList{nome.toUpper()});
        } else {
            QCOMPARE(w.estado(), RegistryWindow::Estado::Incluindo);
            // The message gives both the limit and how many characters were typed.
            QCOMPARE(dialogs->last().text, QStringLiteral("O campo \"Nome:\" aceita no máximo 80 caracteres; foram "
                                                          "digitados 1000. Por favor, abrevie o texto."));
            QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt(), 0);
        }
    }

    // "Pessoa Jurídica" with a new CNPJ: punctuation kept, no CPF, registered today; keys drive the buttons.
    void novoPessoaJuridica()
    {
        TfrmCadastroClientes w;
        w.show();
        // Opens on the details tab with all six buttons enabled, unlike the city registry.
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        for (QPushButton* b : {w.btnNovo, w.btnAlterar, w.btnSalvar, w.btnCancelar, w.btnExcluir, w.btnSair})
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
        // The type group and notes stay disabled until Novo, and neither document field shows
        // before a type is chosen.
        QVERIFY(!w.rgTipoFJ->isEnabled());
        QVERIFY(!w.memObs->isEnabled());
        QVERIFY(!w.edtCpf->isVisible() && !w.edtCnpj->isVisible());

        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(!w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() && !w.btnSair->isEnabled());
        QVERIFY(w.btnSalvar->isEnabled() && w.btnCancelar->isEnabled());
        // Novo fills the registration date with today.
        QCOMPARE(w.edtDtCadastro->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        digitaTudo(w.edtCliente, QStringLiteral("assistência ltda"));
        QCOMPARE(w.edtCliente->text(), QStringLiteral("ASSISTÊNCIA LTDA"));
        // Choosing a type shows only that type's document field.
        clica(w.grpTipoFJ, QStringLiteral("Pessoa Jurídica"));
        QVERIFY(w.edtCnpj->isVisible() && !w.edtCpf->isVisible());
        clica(w.grpTipoFJ, QStringLiteral("Pessoa Física"));
        QVERIFY(w.edtCpf->isVisible() && !w.edtCnpj->isVisible());
        w.edtCpf->setText(kCpf);  // typed first, then the type changed: the CPF must go
        clica(w.grpTipoFJ, QStringLiteral("Pessoa Jurídica"));
        // Bare digits typed here get their punctuation from the field as they are typed.
        QTest::keyClicks(w.edtCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(w.edtCnpj->text(), kCnpj);
        // A valid CNPJ not used by anyone passes the exit check, which returns true.
        QVERIFY(w.edtCnpjExit());
        QTest::keyClicks(w.edtTel1, QStringLiteral("11987654321"));
        // Formatted while typed, matching the formataTelefone rows.
        QCOMPARE(w.edtTel1->text(), QStringLiteral("(11)98765-4321"));
        // The CEP typed bare is stored as 01.310-100.
        QTest::keyClicks(w.edtCep, QStringLiteral("01310100"));
        w.edtDtNascimento->setText(QStringLiteral("31/01/1990"));
        clica(w.grpRevenda, QStringLiteral("Sim"));
        w.memObs->setPlainText(QStringLiteral("cliente antigo"));
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QVERIFY(dialogs->shown.isEmpty());

        const QVariantMap r = linhaCliente(w.codigoAberto());
        QCOMPARE(r.value(QStringLiteral("cnpj")).toString(), kCnpj);
        // The CPF typed before the switch to Pessoa Jurídica is dropped and stored as NULL.
        QVERIFY(r.value(QStringLiteral("cpf")).isNull());
        QCOMPARE(r.value(QStringLiteral("tipofj")).toString(), QStringLiteral("J"));
        QCOMPARE(r.value(QStringLiteral("dtcadastro")).toDate(), QDate::currentDate());
        QCOMPARE(r.value(QStringLiteral("tel1")).toString(), QStringLiteral("(11)98765-4321"));
        QCOMPARE(r.value(QStringLiteral("cep")).toString(), QStringLiteral("01.310-100"));
        QCOMPARE(r.value(QStringLiteral("dtnascimento")).toDate(), QDate(1990, 1, 31));
        // Sim is stored as S.
        QCOMPARE(r.value(QStringLiteral("revenda")).toString(), QStringLiteral("S"));
        QCOMPARE(r.value(QStringLiteral("obs")).toString(), QStringLiteral("cliente antigo"));
        // The window shows the code the database assigned.
        QCOMPARE(w.edtCodCli->text(), r.value(QStringLiteral("codcli")).toString());
        // idle: Editar and Excluir wait for the window to be opened again
        QVERIFY(w.btnNovo->isEnabled() && w.btnSair->isEnabled());
        for (QPushButton* b : {w.btnAlterar, w.btnExcluir, w.btnSalvar, w.btnCancelar})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        // The fields are locked again once the save ends the edit.
        QVERIFY(!w.edtCliente->isEnabled());
    }

    void editaPelaListagem()
    {
        const qlonglong ana = novoCliente(QStringLiteral("ANA"), QStringLiteral("F"), kCpf);
        TfrmCadastroClientes w;
        w.show();
        // before a client is picked, Editar says so and changes nothing
        w.btnAlterar->click();
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Nenhum cliente aberto")));

        escolhe(w, ana);
        QCOMPARE(w.PageControl1->currentWidget(), w.tabDetalhes);
        QCOMPARE(w.edtCliente->text(), QStringLiteral("ANA"));
        // The CPF field shows because ANA is of type F.
        QVERIFY(w.edtCpf->isVisible());
        // F2 acts as Alterar.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(w.estado(), RegistryWindow::Estado::Alterando);
        // her own CPF leaves the field without a word
        dialogs->clear();
        // Her own CPF passes the exit check, which returns true.
        QVERIFY(w.edtCpfExit());
        QVERIFY(dialogs->shown.isEmpty());
        w.edtCliente->setText(QStringLiteral("ANA PAULA"));
        // a state code that does not exist only warns
        w.edtUf->setText(QStringLiteral("XX"));
        // No focus left the field after setText, so the check is called directly.
        w.edtUfExit();
        QCOMPARE(dialogs->last().text, QStringLiteral("Esse código para a UF deseja não existe."));
        // Set back to SP so the final save is not held up by the UF.
        w.edtUf->setText(QStringLiteral("SP"));
        // a date that does not exist keeps the window editing
        w.edtDtNascimento->setText(QStringLiteral("31/02/1990"));
        w.btnSalvar->click();
        // The bad date keeps the window editing and writes nothing: the stored name is still ANA.
        QCOMPARE(w.estado(), RegistryWindow::Estado::Alterando);
        QCOMPARE(dialogs->last().text, QStringLiteral("A data de nascimento digitada não existe, por favor, verifique."));
        QCOMPARE(linhaCliente(ana).value(QStringLiteral("cliente")).toString(), QStringLiteral("ANA"));
        w.edtDtNascimento->setText(QStringLiteral("28/02/1990"));
        w.btnSalvar->click();
        QCOMPARE(w.estado(), RegistryWindow::Estado::Navegando);
        QCOMPARE(linhaCliente(ana).value(QStringLiteral("dtnascimento")).toDate(), QDate(1990, 2, 28));
        QCOMPARE(linhaCliente(ana).value(QStringLiteral("uf")).toString(), QStringLiteral("SP"));
        QCOMPARE(linhaCliente(ana).value(QStringLiteral("cliente")).toString(), QStringLiteral("ANA PAULA"));
        QCOMPARE(linhaCliente(ana).value(QStringLiteral("cpf")).toString(), kCpf);
        // The edit updated ANA rather than adding a client.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt(), 1);
    }

    // Leaving the document field: a taken or wrong document keeps the focus there.
    void saidaDoDocumento()
    {
        const qlonglong ana = novoCliente(QStringLiteral("ANA"), QStringLiteral("F"), kCpf);
        novoCliente(QStringLiteral("FIRMA"), QStringLiteral("J"), {}, kCnpj);
        TfrmCadastroClientes w;
        w.show();
        // The window must be active for the focus change below to run the exit check.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnNovo->click();
        clica(w.grpTipoFJ, QStringLiteral("Pessoa Jurídica"));
        w.edtCnpj->setFocus();
        // Typed bare, this CNPJ is already FIRMA's.
        QTest::keyClicks(w.edtCnpj, QStringLiteral("11222333000181"));
        w.edtCliente->setFocus();  // the user leaves the field
        QCOMPARE(dialogs->last().text, QStringLiteral("Esse CNPJ informado já está cadastrado em algum cliente."));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Error);
        // After the message the focus returns to the field; QTRY waits for the event loop to
        // deliver it.
        QTRY_VERIFY(w.edtCnpj->hasFocus());

        w.edtCnpj->setText(QStringLiteral("11.222.333/0001-82"));
        QVERIFY(!w.edtCnpjExit());
        QCOMPARE(dialogs->last().text, QStringLiteral("Por favor, verifique o CNPJ digitado."));
        // A wrong CNPJ gets a different caption from a taken one.
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção!"));

        clica(w.grpTipoFJ, QStringLiteral("Pessoa Física"));
        w.edtCpf->setText(QStringLiteral("529.982.247-26"));
        // A wrong CPF fails the exit check, which returns false.
        QVERIFY(!w.edtCpfExit());
        QCOMPARE(dialogs->last().text, QStringLiteral("CPF incorreto, por favor, verifique os valores digitados."));
        w.edtCpf->setText(kCpf);
        // ANA's CPF is taken, so it fails too, and the message names her.
        QVERIFY(!w.edtCpfExit());
        QCOMPARE(dialogs->last().text, QStringLiteral("Esse número de CPF já está cadastrado no Cliente: %1 - ANA").arg(ana));
        // clicking Salvar past the message does not store the duplicate either
        w.edtCliente->setText(QStringLiteral("OUTRA"));
        // Salvar runs the checks again and stays in Incluindo.
        w.btnSalvar->click();
        QCOMPARE(w.estado(), RegistryWindow::Estado::Incluindo);
        // Only ANA and FIRMA exist.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadcliente")).toInt(), 2);
        w.edtCpf->setText(QStringLiteral("529.98"));
        // A half-typed CPF passes.
        QVERIFY(w.edtCpfExit());
    }

    void exclusao()
    {
        const qlonglong devedor = novoCliente(QStringLiteral("DEVEDOR"));
        const qlonglong livre = novoCliente(QStringLiteral("LIVRE"));
        // An open receivable for DEVEDOR is what blocks its deletion.
        db::exec(QStringLiteral("INSERT INTO contasreceber (codcli, parcela, vltotal) VALUES (?, '1', '10.00')"), {devedor});
        {
            TfrmCadastroClientes w;
            w.show();
            escolhe(w, devedor);
            dialogs->answers << true;
            // F8 acts as Excluir; the queued Yes confirms, and the refusal follows.
            QTest::keyClick(&w, Qt::Key_F8);
            // The first box is the confirmation and the last is the refusal.
            QCOMPARE(dialogs->shown.at(0).text, QStringLiteral("Tem certeza que deseja excluir esse cliente?"));
            QCOMPARE(dialogs->last().text, QStringLiteral("Não posso excluir esse cliente porque temos registros dele no contas a receber."));
            QCOMPARE(dialogs->last().icon, shell::Icon::Error);
            QVERIFY(!linhaCliente(devedor).isEmpty());

            escolhe(w, livre);
            // No cancels, and the message says so.
            dialogs->answers << false;
            w.btnExcluir->click();
            QCOMPARE(dialogs->last().text, QStringLiteral("Operação abortada com sucesso."));
            QVERIFY(!linhaCliente(livre).isEmpty());

            dialogs->answers << true;
            w.btnExcluir->click();
            QCOMPARE(dialogs->last().text, QStringLiteral("Operação concluída com sucesso."));
            QVERIFY(linhaCliente(livre).isEmpty());
            // The grid is refreshed after the delete.
            QVERIFY(!nomesNaGrade(w).contains(QStringLiteral("LIVRE")));
            // No record is open after a delete.
            QVERIFY(!w.btnExcluir->isEnabled() && !w.btnAlterar->isEnabled());
        }
        // Called directly after the window is gone: the debtor is still refused, and LIVRE is
        // already deleted so it is not found.
        QCOMPARE(excluiCliente(devedor), Exclusao::Recusado);
        QCOMPARE(excluiCliente(livre), Exclusao::NaoEncontrado);
    }

    void filtros()
    {
        novoCliente(QStringLiteral("BETO"), QStringLiteral("F"), QStringLiteral("123.456.789-09"));
        novoCliente(QStringLiteral("ALICE"), QStringLiteral("F"), kCpf);
        novoCliente(QStringLiteral("CARLA"), QStringLiteral("J"), {}, kCnpj);
        TfrmCadastroClientes w;
        w.show();
        // Listed by name, not in the order inserted (BETO, ALICE, CARLA).
        QCOMPARE(nomesNaGrade(w), (QStringList{QStringLiteral("ALICE"), QStringLiteral("BETO"), QStringLiteral("CARLA")}));
        clica(w.grpFiltros, QStringLiteral("CPF"));
        QCOMPARE(w.lblPesquisa->text(), QStringLiteral("Digite o CPF do Cliente:"));
        // "123" matches the start of BETO's CPF.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("123"));
        QCOMPARE(nomesNaGrade(w), QStringList{QStringLiteral("BETO")});
        clica(w.grpFiltros, QStringLiteral("CGC"));
        QCOMPARE(w.lblPesquisa->text(), QStringLiteral("Digite o CNPJ do Cliente:"));
        // Only CARLA is expected, so the CPF text typed before must not carry into this search;
        // her CNPJ is stored with punctuation, yet "112" finds it.
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("112"));
        QCOMPARE(nomesNaGrade(w), QStringList{QStringLiteral("CARLA")});
        clica(w.grpFiltros, QStringLiteral("Nome"));
        QCOMPARE(w.lblPesquisa->text(), QStringLiteral("Digite o Nome do Cliente:"));
        QTest::keyClicks(w.edtPesquisa, QStringLiteral("AL"));
        QCOMPARE(nomesNaGrade(w), QStringList{QStringLiteral("ALICE")});
        // the list is bounded however many clients match
        QCOMPARE(listaClientes(FiltroCliente::Nome, QString(), 2).size(), 2);
    }
};

QTEST_MAIN(TestClientes)
#include "test_clientes.moc"

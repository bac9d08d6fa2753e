/*
 * Checks the shell's helper functions and the behaviour a TfrmModelo window gives the fields
 * placed in it. Text, number, document and shortcut helpers are called directly with table-driven
 * rows. Focus, Enter, masks, length limits and Alt shortcuts are exercised by showing a real
 * window and sending it keys and clicks. Each window test builds its widgets on w.Panel2 or
 * w.Panel1 and adds them through w.area() or w.barra() before show(), then waits for the window to
 * be exposed or active, because focus and key events only arrive after that. The sys.txt lookup
 * and Qt's file dialog are tested against temporary folders.
 */
#include "shell/aplicacao.h"
#include "shell/atalhos.h"
#include "shell/dialogs.h"
#include "shell/documentos.h"
#include "shell/helpers.h"
#include "shell/startup.h"
#include "shell/tfrmmodelo.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace shell;

namespace {
// Two fields whose check always fails: it counts, then sends the focus back to
// its own field, as the windows do.
class SempreRecusa : public QObject {
public:
    // Only events from these two fields are counted; the test sets both before installing the
    // filter on them.
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    // Number of FocusOut events that counted as a real leaving; the test reads it after each move.
    int verificacoes = 0;
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Counts only when saidaDeVerdade accepts the event, then sends the focus back to the
        // field that was left, the way a failing check keeps the user in place.
        if (ev->type() == QEvent::FocusOut && (obj == a || obj == b) && saidaDeVerdade(ev)) {
            ++verificacoes;
            static_cast<QWidget*>(obj)->setFocus();
        }
        // Returns false so the field still receives its FocusOut.
        return false;
    }
};
} // namespace

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    // Values use a comma as the decimal separator. Exact halves stay as written (2,5 and 0,5),
    // anything above half rounds up (0,51 gives 1), anything below rounds down, and a negative
    // value is cut toward zero (-2,7 gives -2).
    void arredondaValor_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("saida");
        QTest::newRow("acima da metade") << "2,7" << "3";
        QTest::newRow("abaixo") << "2,3" << "2";
        QTest::newRow("metade fica") << "2,5" << "2,5";
        QTest::newRow("zero e meio") << "0,5" << "0,5";
        QTest::newRow("0,51") << "0,51" << "1";
        QTest::newRow("negativo corta para zero") << "-2,7" << "-2";
        QTest::newRow("inteiro") << "4" << "4";
    }
    void arredondaValor()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, saida);
        QCOMPARE(ArredondaValor(entrada), saida);
    }

    void arredondaValorRecusaTexto()
    {
        // Starts as true so the check proves that ArredondaValor itself writes false for text it
        // cannot read.
        bool ok = true;
        ArredondaValor(QStringLiteral("abc"), &ok);
        QVERIFY(!ok);
    }

    void textos_data()
    {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("saida");
        // With no digits at all, SomenteNumeros returns eleven zeros rather than an empty string.
        QTest::newRow("somente vazio") << "SomenteNumeros" << "" << "00000000000";
        QTest::newRow("somente sem digitos") << "SomenteNumeros" << "abc-./" << "00000000000";
        QTest::newRow("somente cpf") << "SomenteNumeros" << "123.456.789-09" << "12345678909";
        QTest::newRow("tira pontos") << "TiraPontos" << "1.234.567,89" << "1234567,89";
        QTest::newRow("virgula") << "TrocaVirgulaPorPonto" << "1234,5,6" << "1234.5.6";
        // The ambos row chains both helpers: 1.234,56 loses its dots and becomes 1234,56, then the
        // comma becomes a point, giving 1234.56.
        QTest::newRow("valor sql") << "ambos" << "1.234,56" << "1234.56";
    }
    void textos()
    {
        QFETCH(QString, funcao);
        QFETCH(QString, entrada);
        QFETCH(QString, saida);
        QString r;
        // Picks the helper named in the row; any other name, here ambos, runs TiraPontos and then
        // TrocaVirgulaPorPonto.
        if (funcao == QLatin1String("SomenteNumeros"))
            r = SomenteNumeros(entrada);
        else if (funcao == QLatin1String("TiraPontos"))
            r = TiraPontos(entrada);
        else if (funcao == QLatin1String("TrocaVirgulaPorPonto"))
            r = TrocaVirgulaPorPonto(entrada);
        else
            r = TrocaVirgulaPorPonto(TiraPontos(entrada));
        QCOMPARE(r, saida);
    }

    void filtraTeclaDecimal()
    {
        // FiltraTeclaDecimal takes the key by reference: a typed point is accepted and rewritten
        // as a comma in k.
        QChar k = QLatin1Char('.');
        QCOMPARE(FiltraTeclaDecimal(k, QStringLiteral("12")), FiltroTecla::Aceita);
        QCOMPARE(k, QLatin1Char(','));
        k = QLatin1Char(',');
        // A second comma, when the text already holds one, is swallowed with a beep, as is a
        // letter; backspace, QChar(8), passes.
        QCOMPARE(FiltraTeclaDecimal(k, QStringLiteral("12,3")), FiltroTecla::EngoleComBip);
        k = QLatin1Char('a');
        QCOMPARE(FiltraTeclaDecimal(k, QString()), FiltroTecla::EngoleComBip);
        k = QChar(8);
        QCOMPARE(FiltraTeclaDecimal(k, QStringLiteral("1,2")), FiltroTecla::Aceita);
        // FiltraTeclaDigito swallows a non-digit silently, with Engole rather than EngoleComBip.
        QCOMPARE(FiltraTeclaDigito(QLatin1Char('x')), FiltroTecla::Engole);
        QCOMPARE(FiltraTeclaDigito(QLatin1Char('7')), FiltroTecla::Aceita);
        // LinhaTracejada is exactly 96 dashes.
        QCOMPARE(LinhaTracejada(), QString(96, QLatin1Char('-')));
    }

    void documentos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        const int ok = int(Documento::Valido), ruim = int(Documento::Invalido);
        QTest::newRow("cpf valido") << "cpf" << "529.982.247-25" << ok;
        QTest::newRow("cpf sem mascara") << "cpf" << "52998224725" << ok;
        QTest::newRow("cpf digito errado") << "cpf" << "529.982.247-24" << ruim;
        // Leading zeros do not make a CPF empty or invalid when its check digits match.
        QTest::newRow("cpf digitos zero") << "cpf" << "000.000.001-91" << ok;
        // A text made only of the mask's blanks gives Vazio; some digits with blanks still left
        // gives Incompleto.
        QTest::newRow("cpf vazio") << "cpf" << "   .   .   -  " << int(Documento::Vazio);
        QTest::newRow("cpf incompleto") << "cpf" << "529.982.2  -  " << int(Documento::Incompleto);
        QTest::newRow("cnpj valido") << "cnpj" << "11.222.333/0001-81" << ok;
        QTest::newRow("cnpj outro") << "cnpj" << "11.444.777/0001-61" << ok;
        QTest::newRow("cnpj errado") << "cnpj" << "11.222.333/0001-82" << ruim;
        // A letter in a digit place counts as Incompleto, not Invalido.
        QTest::newRow("cnpj com letra") << "cnpj" << "11.222.333/0001-8x" << int(Documento::Incompleto);
    }
    void documentos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        QCOMPARE(int(tipo == QLatin1String("cpf") ? verificaCpf(texto) : verificaCnpj(texto)), esperado);
        // These checks do not depend on the row, so they run once per row: the state list has 27
        // entries, and ufValida ignores case (sp passes) while XX fails.
        QCOMPARE(ufs().size(), 27);
        QVERIFY(ufValida(QStringLiteral("sp")) && !ufValida(QStringLiteral("XX")));
    }

    // sys.txt beside the program wins; the fixed folder is the fallback; only the first line counts.
    void sysTxt()
    {
        // Two empty temporary folders serve as the program's folder and the fixed folder; with no
        // sys.txt in either, the path is empty and leHostSysTxt returns no value.
        QTemporaryDir exe, fixo;
        StartupPaths p{exe.path(), fixo.path()};
        QVERIFY(caminhoSysTxt(p).isEmpty());
        QVERIFY(!leHostSysTxt(caminhoSysTxt(p)));

        // A QVERIFY inside the lambda returns only from the lambda; the file is closed, and so
        // written, when f goes out of scope.
        auto escreve = [](const QString& arq, const QByteArray& conteudo) {
            QFile f(arq);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        };
        escreve(fixo.filePath(QStringLiteral("sys.txt")), "servidor-fixo\n");
        // The trailing newline is dropped from the host.
        QCOMPARE(*leHostSysTxt(caminhoSysTxt(p)), QStringLiteral("servidor-fixo"));
        escreve(exe.filePath(QStringLiteral("sys.txt")), " 10.0.0.5 \r\noutra linha\r\n");
        // Once the program folder has its own sys.txt, that file wins; only the line break is
        // stripped, so the spaces around the address stay.
        QCOMPARE(*leHostSysTxt(caminhoSysTxt(p)), QStringLiteral(" 10.0.0.5 "));
        escreve(exe.filePath(QStringLiteral("sys.txt")), "\nhost-na-segunda\n");
        // An empty first line yields a present but empty host; the second line is never used.
        QCOMPARE(*leHostSysTxt(caminhoSysTxt(p)), QString());
    }

    // Enter walks the fields and wraps; the focused field turns yellow, white on leaving.
    void enterEAmarelo()
    {
        TfrmModelo w;
        auto* a = new QLineEdit(w.Panel2);
        auto* b = new QLineEdit(w.Panel2);
        auto* c = new QLineEdit(w.Panel2);
        // The fields are added to w.area() before show(), in the order that Enter will visit them.
        for (QLineEdit* e : {a, b, c})
            w.area()->addWidget(e);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        a->setFocus();
        // QTRY_VERIFY waits because the focus arrives through the event loop.
        QTRY_VERIFY(a->hasFocus());
        QCOMPARE(a->palette().color(QPalette::Base), QColor(Qt::yellow));
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(b->hasFocus());
        QCOMPARE(a->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(b->palette().color(QPalette::Base), QColor(Qt::yellow));
        // Keypad Enter carries KeypadModifier and must move on exactly as Return does.
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(c, Qt::Key_Return);
        QVERIFY2(a->hasFocus(), "Enter on the last field wraps to the first");
        // Enter never closes the window, not even from the last field.
        QVERIFY(w.isVisible());
    }

    // A failing check runs once when the user leaves its field, never when the
    // user goes to Cancelar, and never answers another check.
    void verificacaoSemLaco()
    {
        TfrmModelo w;
        SempreRecusa filtro;
        filtro.a = new QLineEdit(w.Panel2);
        filtro.b = new QLineEdit(w.Panel2);
        // Cancelar is identified by the object name btnCancelar and placed in the button bar.
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), w.Panel1);
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        w.barra()->addWidget(cancelar);
        for (QLineEdit* e : {filtro.a, filtro.b}) {
            w.area()->addWidget(e);
            e->installEventFilter(&filtro);
        }
        w.show();
        // Waits for an active window, not merely an exposed one, since focus changes and FocusOut
        // need it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        filtro.a->setFocus();
        QTRY_VERIFY(filtro.a->hasFocus());
        QTest::keyClick(filtro.a, Qt::Key_Tab);
        // Tab from a fails once. Whatever focus moves the bounce back to a causes are not counted
        // again.
        QCOMPARE(filtro.verificacoes, 1);
        QVERIFY(filtro.a->hasFocus());
        QTest::mouseClick(cancelar, Qt::LeftButton);
        // Clicking Cancelar while a is still refused adds no check.
        QCOMPARE(filtro.verificacoes, 1);
    }

    // A box limited the usual way (setMaxLength counts UTF-16 units) counts characters
    // once its window shows: an emoji at the limit is kept whole or left out whole.
    void emojiInteiroNoLimite_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // With a limit of 5 characters, four letters plus the emoji make five and fit whole; five
        // letters fill the box, so the emoji is left out whole; of six emojis, five stay.
        QTest::newRow("cabe") << QStringLiteral("abcd") + emoji << QStringLiteral("abcd") + emoji;
        QTest::newRow("não cabe") << QStringLiteral("abcde") + emoji << QStringLiteral("abcde");
        QTest::newRow("só emojis") << emoji.repeated(6) << emoji.repeated(5);
    }
    void emojiInteiroNoLimite()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        TfrmModelo w;
        auto* e = new QLineEdit(w.Panel2);
        // The limit is set the usual way before show(); the window's character counting applies
        // only once the window is shown.
        e->setMaxLength(5);
        w.area()->addWidget(e);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        e->setFocus();
        // Types the row's text through testsupport::digita; the same text is then inserted into
        // the emptied box to cover a paste.
        testsupport::digita(e, digitado);
        QCOMPARE(e->text(), fica);
        e->clear();
        e->insert(digitado); // a paste goes through the same limit
        QCOMPARE(e->text(), fica);
    }

    // Buttons get an Alt letter each, after the ones the window already uses; Alt+letter clicks.
    void atalhosDosBotoes()
    {
        QSet<QChar> usadas;
        // usadas collects the letters already handed out, so each call depends on the ones before
        // it.
        QCOMPARE(comAtalho(QStringLiteral("Salvar"), usadas), QStringLiteral("&Salvar"));
        // S is already taken by Salvar, so Sair gets its next letter, a.
        QCOMPARE(comAtalho(QStringLiteral("Sair"), usadas), QStringLiteral("S&air"));
        // A title that already has an & is returned unchanged.
        QCOMPARE(comAtalho(QStringLiteral("Sai&r"), usadas), QStringLiteral("Sai&r"));
        QCOMPARE(comAtalho(QStringLiteral("Situação"), usadas), QStringLiteral("S&ituação")); // "S" is taken; never an accented letter
        // Taken letters compare without case: the a of S&air blocks A, and ç and ã are skipped,
        // which leaves o.
        QCOMPARE(comAtalho(QStringLiteral("Ação"), usadas), QStringLiteral("Açã&o"));
        // semAtalho drops a single & and turns && into one literal &.
        QCOMPARE(semAtalho(QStringLiteral("P&&D &Novo")), QStringLiteral("P&D Novo"));
        // && is a literal ampersand, not a marker, so there is no shortcut letter.
        QCOMPARE(letraDoAtalho(QStringLiteral("P&&D")), QChar());

        TfrmModelo w;
        auto* rotulo = new QLabel(QStringLiteral("&Nome:"), w.Panel2);
        auto* nome = new QLineEdit(w.Panel2);
        // The label with its buddy claims N for the window before the buttons get their letters.
        rotulo->setBuddy(nome);
        auto* novo = new QPushButton(QStringLiteral("Novo"), w.Panel1);
        auto* alterar = new QPushButton(QStringLiteral("Alterar"), w.Panel1);
        w.barra()->addWidget(novo);
        w.barra()->addWidget(alterar);
        w.area()->addWidget(rotulo);
        w.area()->addWidget(nome);
        int novos = 0;
        // Counts clicks so the test can show that the Alt shortcut presses the button.
        connect(novo, &QPushButton::clicked, this, [&] { ++novos; });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(novo->text(), QStringLiteral("N&ovo")); // "N" belongs to the label
        QCOMPARE(alterar->text(), QStringLiteral("&Alterar"));
        // The key goes to the window handle, as a real Alt+O would, rather than to a single
        // widget.
        QTest::keyClick(w.windowHandle(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(novos, 1); // a mnemonic clicks the way a mouse does, after a short press
    }

    // The file dialog is Qt's own, in Portuguese, with the dates as dd/mm/aaaa.
    void dialogoDeArquivoEmPortugues()
    {
        // Translations are installed first so that the dialog's texts come out in Portuguese.
        instalaTraducoes();
        QTemporaryDir dir;
        // A folder and an empty PDF file give one row of each kind.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fotos")));
        QFile arquivo(dir.filePath(QStringLiteral("lista.pdf")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        QFileDialog d(nullptr, QStringLiteral("Salvar"), dir.path());
        preparaDialogoArquivo(d);
        // preparaDialogoArquivo must force Qt's own dialog; a native one has no treeView child to
        // inspect.
        QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
        d.show();
        // treeView is the object name of the detail list inside Qt's file dialog.
        auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(lista);
        QAbstractItemModel* m = lista->model();
        QModelIndex pasta;
        // The model fills in asynchronously, so this waits for a first row; folders sort before
        // files, so that row is fotos.
        QTRY_VERIFY((pasta = m->index(0, 0, lista->rootIndex())).isValid());
        QCOMPARE(pasta.data().toString(), QStringLiteral("fotos"));
        QCOMPARE(pasta.siblingAtColumn(2).data().toString(), QStringLiteral("Pasta"));
        const QString data = pasta.siblingAtColumn(3).data().toString();
        // The date column must read as a two-digit day and month, a four-digit year, then hours
        // and minutes; on failure the actual text is printed.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}$")).match(data).hasMatch(),
                 qPrintable(data));
        QCOMPARE(pasta.siblingAtRow(1).data().toString(), QStringLiteral("lista.pdf"));
        QCOMPARE(pasta.siblingAtRow(1).siblingAtColumn(2).data().toString(), QStringLiteral("Arquivo PDF"));
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        // Closes the dialog, which was only shown and never run with exec().
        d.reject();
    }

    // A click to the right of a mask's blanks, or the focus arriving by Tab, puts
    // the cursor on the first blank: every digit typed lands.
    void mascaraCursorNoPrimeiroBranco_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("antes");  // already typed
        QTest::addColumn<int>("branco");
        QTest::addColumn<QString>("digita");
        QTest::addColumn<QString>("depois");
        QTest::newRow("cpf vazio") << "000.000.000-00;_" << "" << 0 << "12345678909" << "123.456.789-09";
        QTest::newRow("cnpj vazio") << "00.000.000/0000-00;_" << "" << 0 << "11222333000181" << "11.222.333/0001-81";
        // For the CEP, 013 fills 01.3, so the first blank is index 4; the five digits typed next
        // complete 01.310-100.
        QTest::newRow("cep pela metade") << "00.000-000;_" << "013" << 4 << "10100" << "01.310-100";
        // For the date, 120 fills 12/0 and leaves the first blank at index 4.
        QTest::newRow("data pela metade") << "00/00/0000;_" << "120" << 4 << "32025" << "12/03/2025";
        // The telephone mask starts with a literal (, so its first blank is index 1.
        QTest::newRow("telefone com mascara") << "(99)0000-0000;_" << "" << 1 << "1132345678" << "(11)3234-5678";
    }
    void mascaraCursorNoPrimeiroBranco()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, antes);
        QFETCH(int, branco);
        QFETCH(QString, digita);
        QFETCH(QString, depois);
        // Each row runs twice, arriving once by click and once by Tab, with a new window each time
        // so nothing carries over between passes.
        for (const bool porClique : {true, false}) {
            TfrmModelo w;
            auto* outro = new QLineEdit(w.Panel2);
            auto* e = new QLineEdit(w.Panel2);
            e->setInputMask(mascara);
            // A wide box leaves room to click to the right of the blanks.
            e->setMinimumWidth(300);
            w.area()->addWidget(outro);
            w.area()->addWidget(e);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // The part already typed is set before the focus moves in, so the cursor has to land
            // past it.
            e->setText(antes);
            outro->setFocus();
            QTRY_VERIFY(outro->hasFocus());
            // The click lands 4 pixels from the right edge, past every blank; the Tab path leaves
            // the other field instead.
            if (porClique)
                QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
            else
                QTest::keyClick(outro, Qt::Key_Tab);
            QTRY_VERIFY(e->hasFocus());
            // QTRY is used because the cursor may be placed after the focus event has been
            // handled.
            QTRY_COMPARE(e->cursorPosition(), branco);
            QTest::keyClicks(e, digita);
            // Every digit lands only if the cursor started on the first blank.
            QCOMPARE(e->text(), depois);
        }
    }

    // A full box keeps the cursor where the click fell, to mend one digit.
    void mascaraCheiaCursorOndeClicou()
    {
        TfrmModelo w;
        auto* e = new QLineEdit(w.Panel2);
        e->setInputMask(QStringLiteral("00/00/0000;_"));
        w.area()->addWidget(e);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // With all eight digits filled there is no blank to jump to.
        e->setText(QStringLiteral("12032025"));
        const QPoint meio(e->width() / 2, e->height() / 2);
        QTest::mouseClick(e, Qt::LeftButton, {}, meio);
        // Gives any deferred cursor move time to happen before the position is compared with the
        // one under the click.
        QTest::qWait(20);
        QCOMPARE(e->cursorPosition(), e->cursorPositionAt(meio));
    }
};

QTEST_MAIN(TestHelpers)
#include "test_helpers.moc"

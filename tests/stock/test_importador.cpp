#include "planilhasdeteste.h"
#include "stock/importador.h"
#include "stock/tfrmimportador.h"
#include "stock/escolhaarquivo.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"
#include "shell/windowregistry.h"
#include "stock/janelas.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace stock;
using testsupport::ScriptedDialogs;
using planilhas::Linhas;

namespace {

const QVariantList kCabecalho{QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("PREÇO"),
                              QStringLiteral("UN"), QStringLiteral("MODELO")};

int conta(const QString& sql = QStringLiteral("SELECT COUNT(*) FROM cadprod"))
{
    return db::scalar(sql).toInt();
}

Linhas lista(int quantas)
{
    Linhas l{kCabecalho};
    for (int i = 1; i <= quantas; ++i)
        l << QVariantList{QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("PEÇA %1").arg(i),
                          double(i) + 0.25, QStringLiteral("UN"), QStringLiteral("MODELO %1").arg(i % 7)};
    return l;
}

} // namespace

class TestImportador : public QObject {
    Q_OBJECT
    ScriptedDialogs* dialogs = nullptr;
    QStringList escolhidos;  // the files the chooser answers, in turn
    QTemporaryDir dir;

    // Runs the window on the file: choose it, then "Importar" of the working area.
    void importa(TfrmImportador& w, const QString& arquivo)
    {
        escolhidos = {arquivo};
        w.btnImportar->click();
        QCOMPARE(w.arquivo(), arquivo);
        w.SpeedButton1->click();
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("importador")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        dialogs = ScriptedDialogs::install();
        escolhidos.clear();
        stock::escolheArquivo() = [this](QWidget*, const QString&, const QString&, const QString&) {
            return escolhidos.isEmpty() ? QString() : escolhidos.takeFirst();
        };
    }

    void precoDaCelula_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("preco");  // empty: refused
        QTest::newRow("vírgula") << "12,50" << "12.5000";
        QTest::newRow("ponto") << "12.5" << "12.5000";
        QTest::newRow("milhar brasileiro") << "1.234,56" << "1234.5600";
        QTest::newRow("milhar inglês") << "1,234.56" << "1234.5600";
        QTest::newRow("com R$") << "R$ 3,00" << "3.0000";
        QTest::newRow("número da planilha") << "7.123456789" << "7.1235";
        QTest::newRow("texto") << "12,3x" << "";
        QTest::newRow("duas vírgulas") << "1,2,3" << "";
    }
    void precoDaCelula()
    {
        QFETCH(QString, texto);
        QFETCH(QString, preco);
        const auto v = stock::precoDaCelula(texto);
        QCOMPARE(v ? v->text(4) : QString(), preco);
    }

    // A short sheet with an empty row in the middle, in each format: one product
    // per row with data, nothing for the empty row, nothing past the last row.
    void planilhaCurta_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::newRow("xls") << "xls";
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("csv") << "csv";
    }
    void planilhaCurta()
    {
        QFETCH(QString, extensao);
        const QString arquivo = dir.filePath(QStringLiteral("curta.") + extensao);
        const Linhas linhas{kCabecalho,
                            {QStringLiteral("TR-2SC5200"), QStringLiteral("TRANSISTOR 2SC5200"), 12.5, QStringLiteral("UN"),
                             QStringLiteral("AMPLIFICADOR X")},
                            {},
                            {QStringLiteral("CAP-1000"), QStringLiteral("CAPACITOR; 1000UF"), QStringLiteral("1,35"), QVariant(),
                             QVariant()},
                            {QStringLiteral("123"), QStringLiteral("FUSÍVEL 2A"), 0.8, QVariant(), QStringLiteral("TV 29")}};
        QVERIFY(planilhas::grava(arquivo, linhas));
        registraJanelas();
        std::unique_ptr<QDialog> criada(shell::WindowRegistry::instance().cria(QStringLiteral("Importador"), nullptr));
        auto* w = qobject_cast<TfrmImportador*>(criada.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Importador"));
        QVERIFY(w->arquivo().endsWith(QStringLiteral("/lista.xls")));
        importa(*w, arquivo);
        QCOMPARE(dialogs->lastText(), QStringLiteral("3 registros importados."));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("3 registros importados")));
        QCOMPARE(w->ProgressBar1->value(), 3);

        const QList<QVariantMap> r = db::rows(QStringLiteral(
            "SELECT codfabricante, descricao, punit, pcompra, modelo, revenda, dtcadastro FROM cadprod ORDER BY codprod"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].value("codfabricante").toString(), QStringLiteral("TR-2SC5200"));
        QCOMPARE(r[0].value("descricao").toString(), QStringLiteral("TRANSISTOR 2SC5200"));
        QCOMPARE(r[0].value("punit").toString(), QStringLiteral("12.5000"));
        QCOMPARE(r[0].value("pcompra").toString(), QStringLiteral("12.5000"));
        QCOMPARE(r[0].value("modelo").toString(), QStringLiteral("AMPLIFICADOR X"));
        QCOMPARE(r[1].value("descricao").toString(), QStringLiteral("CAPACITOR; 1000UF"));
        QCOMPARE(r[1].value("punit").toString(), QStringLiteral("1.3500"));
        QVERIFY(r[1].value("modelo").isNull());
        QCOMPARE(r[2].value("codfabricante").toString(), QStringLiteral("123"));
        QCOMPARE(r[2].value("descricao").toString(), QStringLiteral("FUSÍVEL 2A"));
        QCOMPARE(r[2].value("punit").toString(), QStringLiteral("0.8000"));
        for (const QVariantMap& p : r) {
            QCOMPARE(p.value("revenda").toString(), QStringLiteral("S"));
            QCOMPARE(p.value("dtcadastro").toDate(), QDate::currentDate());
        }
    }

    void quinhentasLinhas_data()
    {
        QTest::addColumn<QString>("extensao");
        QTest::newRow("xls") << "xls";
        QTest::newRow("xlsx") << "xlsx";
    }
    void quinhentasLinhas()
    {
        QFETCH(QString, extensao);
        const QString arquivo = dir.filePath(QStringLiteral("grande.") + extensao);
        QVERIFY(planilhas::grava(arquivo, lista(500)));
        TfrmImportador w;
        importa(w, arquivo);
        QCOMPARE(dialogs->lastText(), QStringLiteral("500 registros importados."));
        QCOMPARE(conta(), 500);
        QCOMPARE(w.ProgressBar1->maximum(), 500);
        QCOMPARE(w.ProgressBar1->value(), 500);
        QCOMPARE(db::scalar(QStringLiteral("SELECT punit FROM cadprod WHERE codfabricante='P00500'")).toString(),
                 QStringLiteral("500.2500"));
    }

    // Every bad row is named with its cell and nothing goes in, not even the
    // rows before them.
    void linhaRuimNaoImportaNada()
    {
        Linhas l = lista(60);
        l[39][2] = QStringLiteral("12,3x");  // row 40
        l[44][1] = QString();                // row 45: no description
        l[51][2] = QVariant();               // row 52: no price
        const QString arquivo = dir.filePath(QStringLiteral("ruim.csv"));
        QVERIFY(planilhas::grava(arquivo, l));
        TfrmImportador w;
        importa(w, arquivo);
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        const QString t = dialogs->lastText();
        QVERIFY2(t.contains(QStringLiteral("Linha 40, célula C40: \"12,3x\" não é um preço válido")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Linha 45, célula B45: a descrição está vazia")));
        QVERIFY(t.contains(QStringLiteral("Linha 52, célula C52: o preço está vazio")));
        QCOMPARE(t.count(QStringLiteral("Linha ")), 3);
        QCOMPARE(conta(), 0);
        QVERIFY(!w.windowTitle().contains(QStringLiteral("registros importados")));
    }

    // Importing again asks first, and "Sim" creates the products once more.
    void codigosExistentesAvisam()
    {
        const QString arquivo = dir.filePath(QStringLiteral("duas.xlsx"));
        QVERIFY(planilhas::grava(arquivo, lista(2)));
        TfrmImportador w;
        importa(w, arquivo);
        QCOMPARE(conta(), 2);
        dialogs->answers = {false};
        w.SpeedButton1->click();
        QCOMPARE(dialogs->last().kind, QStringLiteral("question"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("2 códigos desta planilha já existem no cadastro de produtos (P00001, P00002)")));
        QCOMPARE(conta(), 2);
        dialogs->answers = {true};
        w.SpeedButton1->click();
        QCOMPARE(conta(), 4);
    }

    void arquivoAusenteOuInvalido()
    {
        TfrmImportador w;
        const QString ausente = dir.filePath(QStringLiteral("nao-existe.xls"));
        escolhidos = {ausente};
        w.btnImportar->click();
        QCOMPARE(dialogs->lastText(),
                 QStringLiteral("O arquivo nao-existe.xls não está na pasta escolhida, por favor, coloque-o e tente novamente"));
        w.SpeedButton1->click();
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QVERIFY(dialogs->lastText().startsWith(QStringLiteral("Não foi encontrado o arquivo ")));

        const QString falso = dir.filePath(QStringLiteral("falso.xls"));
        QFile f(falso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma planilha");
        f.close();
        importa(w, falso);
        QVERIFY2(dialogs->lastText().contains(QStringLiteral("não pôde ser lido")), qPrintable(dialogs->lastText()));
        QCOMPARE(conta(), 0);
    }
};

QTEST_MAIN(TestImportador)
#include "test_importador.moc"

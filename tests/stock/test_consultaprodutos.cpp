/*
 * Tests the product lookup window TfrmConsultaProdutos: which goods the initial list shows, the
 * FiltroConsulta text filters, the internal-code search, the department and section combo boxes,
 * sorting by clicking a column header, and the product image panel. init resets the database and
 * adds one supplier, two departments and three sections. The produto helper then inserts cadprod
 * rows with the defaults in Prod, linked to that supplier. Grid contents are read as display text
 * through coluna, so formatted numbers and the current sort order are what get compared.
 */
#include "stock/consultaprodutos.h"
#include "stock/tfrmconsultaprodutos.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"

#include "db/sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace stock;
using testsupport::ScriptedDialogs;

namespace {

// Collects the display text of column c for each model row, top to bottom, which shows both
// formatting (such as "12,500") and row order.
QStringList coluna(QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// Every member has a default, so the designated initializers below may leave any out.
struct Prod {
    QString descricao{};
    // Left out, the section is an empty QVariant, which is how SEM SECAO ends up with no section.
    QVariant codsecao{};
    // Stock defaults to 1, so a product is kept when the stock box is checked unless a test sets
    // otherwise.
    QString qtestoque = QStringLiteral("1");
    // Together with the next two defaults, this makes a product pass the initial list's rules
    // unless a test overrides one of them.
    QString excluido = QStringLiteral("N");
    QString materiaprima = QStringLiteral("N");
    QString tabpreco = QStringLiteral("S");
    QString codfabricante{};
    QString ean13{};
    QString referencia{};
    QString aplicacao{};
    QString foto{};
};

} // namespace

class TestConsultaProdutos : public QObject {
    Q_OBJECT

    qlonglong m_fornec = 0;
    // Ids generated in init that tests use to link products to sections.
    qlonglong m_deptoA = 0, m_deptoB = 0;
    qlonglong m_audio = 0, m_video = 0, m_pecas = 0;

    // Inserts a resale product with price 12.5 and the fixture supplier, and returns the generated
    // id, which the tests compare with the grid's code column.
    qlonglong produto(const Prod& p)
    {
        return db::insert(
            QStringLiteral("INSERT INTO cadprod (descricao, revenda, codsecao, codfornec, qtestoque, punit, Excluido,"
                           " materiaprima, TabPreco, codfabricante, ean13, Referencia, aplicacao, foto)"
                           " VALUES (?, 'S', ?, ?, ?, '12.5', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.descricao, p.codsecao, m_fornec, p.qtestoque, p.excluido, p.materiaprima, p.tabpreco, p.codfabricante,
             p.ean13, p.referencia, p.aplicacao, p.foto});
    }

private slots:
    void initTestCase() { testsupport::setUpDatabase(QStringLiteral("consultaprodutos")); }
    void cleanupTestCase() { testsupport::tearDownDatabase(); }
    void init()
    {
        testsupport::resetDatabase();
        ScriptedDialogs::install();
        // The trade name NORTE is what the grid's ColFantasia column shows.
        m_fornec = db::insert(
            QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia) VALUES ('ELETRONICA NORTE SA', 'NORTE')"));
        m_deptoA = db::insert(QStringLiteral("INSERT INTO caddepartamento (departamento) VALUES ('ELETRONICOS')"));
        m_deptoB = db::insert(QStringLiteral("INSERT INTO caddepartamento (departamento) VALUES ('ACESSORIOS')"));
        // VIDEO is inserted before AUDIO, so a section list with AUDIO first proves it is sorted
        // by name rather than by insertion.
        m_video = db::insert(QStringLiteral("INSERT INTO cadsecao (coddepto, secao) VALUES (?, 'VIDEO')"), {m_deptoA});
        m_audio = db::insert(QStringLiteral("INSERT INTO cadsecao (coddepto, secao) VALUES (?, 'AUDIO')"), {m_deptoA});
        m_pecas = db::insert(QStringLiteral("INSERT INTO cadsecao (coddepto, secao) VALUES (?, 'PECAS')"), {m_deptoB});
    }

    // Both boxes off, no text: priced goods that are neither deleted nor raw
    // material, with a section and a supplier, by description.
    void listaInicial()
    {
        // CABO RCA has zero stock; it is shown at first and only dropped when the stock box is
        // checked.
        const qlonglong tv = produto({.descricao = "TV 29'' TUBO", .codsecao = m_video});
        const qlonglong cabo = produto({.descricao = "CABO RCA", .codsecao = m_audio, .qtestoque = "0"});
        const qlonglong semSecao = produto({.descricao = "SEM SECAO"});
        produto({.descricao = "EXCLUIDO", .codsecao = m_audio, .excluido = "S"});
        produto({.descricao = "MATERIA PRIMA", .codsecao = m_audio, .materiaprima = "S"});
        produto({.descricao = "FORA DA TABELA", .codsecao = m_audio, .tabpreco = "N"});
        // Inserted directly, so it points to supplier 999, which does not exist, and stays out of
        // the list.
        db::insert(QStringLiteral("INSERT INTO cadprod (descricao, codsecao, codfornec) VALUES ('SEM FORNECEDOR', ?, 999)"),
                   {m_audio});

        TfrmConsultaProdutos w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta de Produtos"));
        // a product without a section is listed while no section is chosen
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColCodigo),
                 (QStringList{QString::number(cabo), QString::number(semSecao), QString::number(tv)}));
        // Three rows are shown, and the count is zero-padded to two digits.
        QCOMPARE(w.lblQuantidade->text(), QStringLiteral("03"));
        // The price 12.5 is shown with a decimal comma and three decimals.
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColPreco).first(), QStringLiteral("12,500"));
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColSecao), (QStringList{"AUDIO", "", "VIDEO"}));
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColFantasia).first(), QStringLiteral("NORTE"));
        // The application and lowest-price columns start hidden.
        QVERIFY(w.DBGrid1->isColumnHidden(TfrmConsultaProdutos::ColAplicacao));
        QVERIFY(w.DBGrid1->isColumnHidden(TfrmConsultaProdutos::ColMenorPreco));

        // a quote typed in the text is found, not a break in the statement
        QTest::keyClicks(w.Edit1, QStringLiteral("TV 29'"));
        // Only the TV matches, and the count reads "01".
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(tv)});
        QCOMPARE(w.lblQuantidade->text(), QStringLiteral("01"));

        // only goods with stock
        w.Edit1->clear();
        // With the stock box checked, CABO RCA (stock 0) drops out; unchecking it brings back all
        // three.
        QTest::mouseClick(w.chkEstoque, Qt::LeftButton);
        QCOMPARE(coluna(w.DBGrid1, 0), (QStringList{QString::number(semSecao), QString::number(tv)}));
        QTest::mouseClick(w.chkEstoque, Qt::LeftButton);
        QCOMPARE(coluna(w.DBGrid1, 0).size(), 3);

        // The application box only shows or hides its column.
        QTest::mouseClick(w.chkAplicacao, Qt::LeftButton);
        QVERIFY(!w.DBGrid1->isColumnHidden(TfrmConsultaProdutos::ColAplicacao));
        QTest::mouseClick(w.chkAplicacao, Qt::LeftButton);
        QVERIFY(w.DBGrid1->isColumnHidden(TfrmConsultaProdutos::ColAplicacao));
    }

    void filtros_data()
    {
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados"); // descriptions
        QTest::addColumn<QString>("rotulo");
        // Rows cover each filter. Description and manufacturer code match from the start of the
        // text ("RCA" finds nothing; "AB" finds AB-12 but not XAB1), while barcode, reference and
        // application match anywhere. "'X" checks a quote inside reference R'X1, and "SONY" finds
        // both products.
        QTest::newRow("descrição do início") << int(FiltroConsulta::Descricao) << "CABO" << QStringList{"CABO RCA"}
                                             << "Digite a Descrição do Produto desejado:";
        QTest::newRow("descrição no meio não") << int(FiltroConsulta::Descricao) << "RCA" << QStringList{}
                                               << "Digite a Descrição do Produto desejado:";
        QTest::newRow("fabricante do início") << int(FiltroConsulta::CodFabricante) << "AB" << QStringList{"CABO RCA"}
                                              << "Digite o Código do Fabricante do Produto desejado:";
        QTest::newRow("barras no meio") << int(FiltroConsulta::CodBarras) << "1234" << QStringList{"TV 29'' TUBO"}
                                        << "Digite o Código de Barras do Produto desejado:";
        QTest::newRow("referência no meio") << int(FiltroConsulta::Referencia) << "'X" << QStringList{"CABO RCA"}
                                            << "Digite a Referência do Produto desejado:";
        QTest::newRow("aplicação no meio") << int(FiltroConsulta::Aplicacao) << "SONY"
                                           << QStringList{"CABO RCA", "TV 29'' TUBO"}
                                           << "Digite a Aplicação do Produto desejado:";
    }

    void filtros()
    {
        QFETCH(int, filtro);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        QFETCH(QString, rotulo);
        produto({.descricao = "TV 29'' TUBO", .codsecao = m_video, .codfabricante = "XAB1", .ean13 = "7891234567890",
                 .referencia = "T29", .aplicacao = "SONY KV29"});
        produto({.descricao = "CABO RCA", .codsecao = m_audio, .codfabricante = "AB-12", .ean13 = "7890000000001",
                 .referencia = "R'X1", .aplicacao = "TV SONY"});

        TfrmConsultaProdutos w;
        // Text is typed before choosing the filter, so the check below shows that choosing a
        // filter clears it and lists both products again.
        QTest::keyClicks(w.Edit1, QStringLiteral("ZZZ"));
        w.escolheFiltro(FiltroConsulta(filtro));
        QCOMPARE(w.lblFiltro->text(), rotulo);
        QCOMPARE(w.Edit1->text(), QString()); // choosing a filter clears the text
        QCOMPARE(coluna(w.DBGrid1, 0).size(), 2);
        QTest::keyClicks(w.Edit1, texto);
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColDescricao), esperados);
    }

    void codigoInterno()
    {
        const qlonglong a = produto({.descricao = "A", .codsecao = m_audio});
        // This ALTER TABLE form is MySQL/MariaDB syntax. It gives the next product code 900000, so
        // a partial code and a full code can be searched separately.
        db::execute(QStringLiteral("ALTER TABLE cadprod AUTO_INCREMENT = 900000"));
        const qlonglong b = produto({.descricao = "B", .codsecao = m_audio});
        QCOMPARE(b, 900000);
        TfrmConsultaProdutos w;
        w.escolheFiltro(FiltroConsulta::CodInterno);
        QCOMPARE(w.lblFiltro->text(), QStringLiteral("Digite o Código Interno do Produto desejado:"));
        QTest::keyClicks(w.Edit1, QStringLiteral("900"));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(b)});
        w.Edit1->setText(QString::number(a));
        QCOMPARE(coluna(w.DBGrid1, 0), QStringList{QString::number(a)});
    }

    // "Usar filtros a cima?" before any choice uses the section list's first row;
    // a department narrows the section list; choosing a section searches again.
    void departamentoESecao()
    {
        produto({.descricao = "CABO", .codsecao = m_audio});
        produto({.descricao = "TV", .codsecao = m_video});
        produto({.descricao = "FUSIVEL", .codsecao = m_pecas});

        TfrmConsultaProdutos w;
        // The combo boxes are filled when the window is built: two departments and three sections.
        QCOMPARE(w.lcbDepartamento->count(), 2);
        QCOMPARE(w.lcbSecao->count(), 3);
        QTest::mouseClick(w.chkFiltros, Qt::LeftButton);
        // With no section chosen, the filter uses the first row of the sorted section list.
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColDescricao), QStringList{"CABO"}); // AUDIO comes first

        w.lcbDepartamento->setCurrentIndex(w.lcbDepartamento->findText(QStringLiteral("ACESSORIOS")));
        // setCurrentIndex does not emit activated, so the test emits it to run the window's
        // department handler.
        emit w.lcbDepartamento->activated(w.lcbDepartamento->currentIndex());
        // ACESSORIOS narrows the section list to its only section, PECAS.
        QCOMPARE(w.lcbSecao->count(), 1);
        QCOMPARE(w.lcbSecao->itemText(0), QStringLiteral("PECAS"));

        w.lcbDepartamento->setCurrentIndex(w.lcbDepartamento->findText(QStringLiteral("ELETRONICOS")));
        emit w.lcbDepartamento->activated(w.lcbDepartamento->currentIndex());
        w.lcbSecao->setCurrentIndex(w.lcbSecao->findText(QStringLiteral("VIDEO")));
        emit w.lcbSecao->activated(w.lcbSecao->currentIndex());
        // Choosing VIDEO searches again, leaving only the TV.
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColDescricao), QStringList{"TV"});

        // Unchecking the box drops the department and section filter.
        QTest::mouseClick(w.chkFiltros, Qt::LeftButton);
        QCOMPARE(coluna(w.DBGrid1, 0).size(), 3);
    }

    void ordenacaoPeloTitulo()
    {
        produto({.descricao = "B", .codsecao = m_video, .qtestoque = "5"});
        produto({.descricao = "A", .codsecao = m_pecas, .qtestoque = "7"});
        produto({.descricao = "C", .codsecao = m_audio, .qtestoque = "1.5"});
        TfrmConsultaProdutos w;
        w.show();
        // The window must be exposed so the header sections have real positions to click.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int desc = TfrmConsultaProdutos::ColDescricao;
        QCOMPARE(coluna(w.DBGrid1, desc), (QStringList{"A", "B", "C"}));
        // Stock 1.5 is shown with a decimal comma.
        QCOMPARE(coluna(w.DBGrid1, TfrmConsultaProdutos::ColEstoque), (QStringList{"7", "5", "1,5"}));
        auto* titulos = w.DBGrid1->horizontalHeader();
        // Clicks 5 pixels inside the left edge of section c, at half the header's height.
        const auto clica = [&](int c) {
            QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                              QPoint(titulos->sectionViewportPosition(c) + 5, titulos->height() / 2));
        };
        clica(TfrmConsultaProdutos::ColEstoque);
        // The first click sorts ascending by stock: C (1.5), B (5), A (7). A second click reverses
        // it.
        QCOMPARE(coluna(w.DBGrid1, desc), (QStringList{"C", "B", "A"}));
        clica(TfrmConsultaProdutos::ColEstoque);
        QCOMPARE(coluna(w.DBGrid1, desc), (QStringList{"A", "B", "C"}));
        // After sorting, the current row is set back to the top.
        QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
        clica(TfrmConsultaProdutos::ColSecao);
        // Sorting by section ascending gives AUDIO, PECAS, VIDEO; a second click gives the
        // reverse.
        QCOMPARE(coluna(w.DBGrid1, desc), (QStringList{"C", "A", "B"})); // AUDIO, PECAS, VIDEO
        clica(TfrmConsultaProdutos::ColSecao);
        QCOMPARE(coluna(w.DBGrid1, desc), (QStringList{"B", "A", "C"}));
    }

    void imagemDoProduto_data()
    {
        // Each row sets the photo folder with or without a trailing separator; the image must be
        // found either way.
        QTest::addColumn<bool>("separador");
        QTest::newRow("pasta sem separador") << false;
        QTest::newRow("pasta com separador") << true;
    }

    void imagemDoProduto()
    {
        QFETCH(bool, separador);
        QTemporaryDir pasta;
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::red);
        QVERIFY(figura.save(pasta.filePath(QStringLiteral("tv.png"))));
        // The folder comes from cadparametos.fotos, and the product's file name is joined to it.
        db::execute(QStringLiteral("UPDATE cadparametos SET fotos = ?"),
                    {separador ? pasta.path() + QDir::separator() : pasta.path()});
        // A blank name counts as no image, and the trailing space in "tv.png " must not stop the
        // file from being found.
        produto({.descricao = "SEM FOTO", .codsecao = m_audio, .foto = "  "});
        produto({.descricao = "FOTO PERDIDA", .codsecao = m_audio, .foto = "sumiu.png"});
        produto({.descricao = "TV COM FOTO", .codsecao = m_audio, .foto = "tv.png "});

        // Installed again here because init does not keep the recorder.
        auto* dialogs = ScriptedDialogs::install();
        TfrmConsultaProdutos w;
        w.show();
        // Selects a grid row and triggers the image action for it.
        const auto mostra = [&](int linha) {
            w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(linha, 0));
            w.ImagemdoProduto1->trigger();
        };
        // FOTO PERDIDA, SEM FOTO, TV COM FOTO
        mostra(1);
        // A blank photo name is reported with the caption Informação and a warning icon, and the
        // panel stays hidden.
        QCOMPARE(dialogs->last().text, QStringLiteral("Não há imagem de produto cadastrado para esse produto"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Informação"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Warning);
        QVERIFY(!w.pnlImagem->isVisible());

        mostra(0);
        // A named file that is not in the folder is reported with the caption Atenção.
        QCOMPARE(dialogs->last().text, QStringLiteral("Não foi encontrada essa imagem"));
        QCOMPARE(dialogs->last().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs->last().icon, shell::Icon::Warning);
        QVERIFY(!w.pnlImagem->isVisible());

        // Clearing the record makes the empty check below depend only on this call.
        dialogs->clear();
        mostra(2);
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(w.pnlImagem->isVisible());
        QCOMPARE(w.lblImagem->text(), QStringLiteral("Imagem do Produto:"));
        QCOMPARE(w.lblDescricaoImagem->text(), QStringLiteral("TV COM FOTO"));
        QVERIFY(!w.Image1->pixmap().isNull());
        // Clicking the image hides the panel again.
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        QVERIFY(!w.pnlImagem->isVisible());

        // the folder is read afresh each time
        db::execute(QStringLiteral("UPDATE cadparametos SET fotos = '/nao/existe'"));
        // The folder is now a path that does not exist, so the same product is reported as not
        // found.
        mostra(2);
        QCOMPARE(dialogs->last().text, QStringLiteral("Não foi encontrada essa imagem"));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included below; QTEST_MAIN creates the application
// and runs every private slot, once for each data row where a _data slot exists.
QTEST_MAIN(TestConsultaProdutos)
#include "test_consultaprodutos.moc"

// Goods entry and price-list import: the operations the windows call, and
// beside them the same statements straight on the driver.
#include "scenario.h"

#include "db/sql.h"
#include "db/upgrade.h"
#include "stock/entradamercadorias.h"
#include "stock/importador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace bench {

namespace {

using lookups::Statement;

// State shared through one shared_ptr by the entry scenario's setup, prepare, runs and cleanup.
// ultimaEntrada marks the highest entry before the bench, so everything above it is the bench's
// own. nota gives each run a fresh invoice number from 900001 on.
struct Entrada {
    qlonglong codfornec = 0;
    QList<int> pecas;
    QList<QVariant> ultimaCompra;  // dtultcompra of each piece, put back at the end
    QVariant contaAntes;  // the parameter as the shop had it
    qlonglong ultimaEntrada = 0;
    qlonglong rascunho = 0;
    int nota = 900000;
    bool criouNumeros = false;  // the invoice-number table made here, for a shop generated before it existed
};

void preparaEntrada(Entrada& e)
{
    // Keeps the shop's purchase account so cleanup can put it back. Account 9901 is then added if
    // absent and made the purchase account for the saves.
    e.contaAntes = db::scalar(QStringLiteral("SELECT contcompramercadoria FROM cadparametos"));
    db::execute(QStringLiteral("INSERT IGNORE INTO cadcontagerencial (codconta, descricao, despesa) "
                               "VALUES (9901, 'COMPRA DE MERCADORIAS (BANCADA)', 'S')"));
    db::execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria=9901"));
    e.codfornec = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor, fantasia) VALUES ('BANCADA', 'BANCADA')"));
    // Takes up to 100 resale products in codprod order and remembers each one's last-purchase
    // date, since every save overwrites it.
    for (const auto& r : db::rows(QStringLiteral("SELECT codprod, dtultcompra FROM cadprod WHERE revenda='S' "
                                                 "ORDER BY codprod LIMIT 100"))) {
        e.pecas << r.value(QStringLiteral("codprod")).toInt();
        e.ultimaCompra << r.value(QStringLiteral("dtultcompra"));
    }
    // IFNULL makes an empty entry table count as 0, so every entry the runs write lies above it.
    e.ultimaEntrada = db::scalar(QStringLiteral("SELECT IFNULL(MAX(numtransent),0) FROM nfentradas")).toLongLong();
    // The table counts as absent when the lookup gives no valid value. Only then is upgrade step
    // 51 run, and only then does cleanup drop the table.
    e.criouNumeros = !db::scalar(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema=DATABASE() "
                                                "AND table_name='nfentradasnumero'"))
                          .isValid();
    if (e.criouNumeros)
        for (const db::UpgradeStep& passo : db::upgradeSteps())
            if (passo.number == 51)
                db::runScript(passo.script);
    // a shop generated before the lines kept NCM and CEST gets them, as the program does at start-up
    if (!db::scalar(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema=DATABASE() "
                                   "AND table_name='nfentradasitens' AND column_name='ncm'"))
             .isValid())
        for (const db::UpgradeStep& passo : db::upgradeSteps())
            if (passo.number == 100)
                db::runScript(passo.script);
}

QList<stock::ItemEntrada> itens(const Entrada& e)
{
    QList<stock::ItemEntrada> l;
    for (int i = 0; i < e.pecas.size(); ++i) {
        stock::ItemEntrada it;
        it.codprod = e.pecas.at(i);
        it.qtent = stock::Fixed::fromInt(1 + i % 5);
        it.prcompra = *stock::Fixed::fromText(QStringLiteral("%1.37").arg(3 + i));
        it.aliqipi = stock::Fixed::fromInt(5);
        it.desconto = stock::Fixed::fromInt(i % 3);
        it.cfop = 1102;
        l << it;
    }
    return l;
}

// Uses the draft opened in prepare and increments nota before use, so the first call gives 900001.
// Both the operation and the bare side call it, and each run takes a new number.
stock::CabecalhoEntrada cabecalho(Entrada& e)
{
    stock::CabecalhoEntrada c;
    c.numtransent = e.rascunho;
    c.codfornec = e.codfornec;
    c.numnota = ++e.nota;
    c.serie = QStringLiteral("1");
    c.dtemissao = QDate::currentDate();
    c.cfop = 1102;
    return c;
}

// The same statements as the save, run straight on the driver in one transaction: lock the
// supplier, number the draft, check and reserve the invoice number, insert the lines, then lock
// and update the products.
void salvaPuro(Entrada& e)
{
    const stock::CabecalhoEntrada c = cabecalho(e);
    const QList<stock::ItemEntrada> l = itens(e);
    bareTransaction([&] {
        bareRun({QStringLiteral("SELECT codfornec FROM cadfornec WHERE codfornec=? LOCK IN SHARE MODE"), {c.codfornec}});
        // Only a draft with no number yet is filled in, so a header already numbered stays as it
        // is.
        bareExec({QStringLiteral("UPDATE nfentradas SET numnota=?, serie=?, codfornec=?, dtemissao=?, cfop=?, "
                                 "vltotalnf=?, codusurent=?, usurent=? WHERE numtransent=? AND (numnota IS NULL OR numnota=0)"),
                  {c.numnota, c.serie, c.codfornec, c.dtemissao, c.cfop, QStringLiteral("0.00"), 1,
                   QStringLiteral("BANCADA"), c.numtransent}});
        bareRun({QStringLiteral("SELECT 1 FROM nfentradas WHERE codfornec=? AND COALESCE(serie,'')=? AND numnota=? "
                                "AND numtransent<>? LIMIT 1"),
                 {c.codfornec, c.serie, c.numnota, c.numtransent}});
        bareExec({QStringLiteral("INSERT IGNORE INTO nfentradasnumero (codfornec, serie, numnota, numtransent) "
                                 "VALUES (?, ?, ?, ?)"),
                  {c.codfornec, c.serie, c.numnota, c.numtransent}});
        // Each item adds 14 placeholders plus CURRENT_DATE for the 15 columns, and its values go
        // in column order, so 100 items bind 1,400 values in one INSERT.
        QStringList linhas;
        QVariantList v;
        for (const stock::ItemEntrada& it : l) {
            linhas << QStringLiteral("(?,?,?,?,?,?,?,?,?,CURRENT_DATE,?,?,?,?,?)");
            // Quantity is written with 3 places, rates and price with 4 and the line total with 2.
            v << it.codprod << it.qtent.text(3) << it.aliqicms.text(4) << it.aliqipi.text(4) << it.prcompra.text(4)
              << c.numnota << c.numtransent << it.vltotal().text(2) << it.cfop << c.dtemissao << c.codfornec << 1
              << QStringLiteral("BANCADA") << c.serie;
        }
        bareExec({QStringLiteral("INSERT INTO nfentradasitens (codprod,qtent,aliqicms,aliqipi,prcompra,numnota,numtransent,"
                                 "vltotalnf,cfop,dtentrada,dtemissao,codfornec,codusurent,usurent,serie) VALUES ")
                      + linhas.join(u','),
                  v});
        // Locks the products in codprod order before their stock changes.
        bareRun({QStringLiteral("SELECT codprod FROM cadprod WHERE codprod IN (SELECT codprod FROM nfentradasitens "
                                "WHERE numtransent=?) ORDER BY codprod FOR UPDATE"),
                 {c.numtransent}});
        // Sums the quantity per product over the entry. Stock grows only for resale products,
        // while the last-purchase date changes for every product on the note.
        bareExec({QStringLiteral("UPDATE cadprod p JOIN (SELECT codprod, SUM(qtent) AS qt FROM nfentradasitens "
                                 "WHERE numtransent=? GROUP BY codprod) i ON p.codprod=i.codprod "
                                 "SET p.qtestoque=IF(p.revenda='S', COALESCE(p.qtestoque,0)+i.qt, p.qtestoque), "
                                 "p.dtultcompra=CURRENT_DATE"),
                  {c.numtransent}});
    });
}

// Gives back the stock the runs added and removes what they wrote.
void limpaEntrada(const Entrada& e)
{
    const QVariantList acima{e.ultimaEntrada};
    // Must run before the lines are deleted, since it reads their quantities to take the added
    // stock back.
    db::execute(QStringLiteral("UPDATE cadprod p JOIN (SELECT codprod, SUM(qtent) qt FROM nfentradasitens "
                               "WHERE numtransent>? GROUP BY codprod) i ON i.codprod=p.codprod "
                               "SET p.qtestoque=p.qtestoque-i.qt WHERE p.revenda='S'"),
                acima);
    // Puts back each piece's last-purchase date as setup found it.
    for (int i = 0; i < e.pecas.size(); ++i)
        db::execute(QStringLiteral("UPDATE cadprod SET dtultcompra=? WHERE codprod=?"), {e.ultimaCompra.at(i), e.pecas.at(i)});
    // Lines go before headers, and everything is keyed on numtransent above the pre-bench mark.
    db::execute(QStringLiteral("DELETE FROM nfentradasitens WHERE numtransent>?"), acima);
    db::execute(QStringLiteral("DELETE FROM nfentradas WHERE numtransent>?"), acima);
    db::execute(QStringLiteral("DELETE FROM nfentradasnumero WHERE numtransent>?"), acima);
    // The table is dropped only when setup created it.
    if (e.criouNumeros)
        db::exec(QStringLiteral("DROP TABLE IF EXISTS nfentradasnumero"));
    db::execute(QStringLiteral("DELETE FROM cadfornec WHERE codfornec=?"), {e.codfornec});
    db::execute(QStringLiteral("UPDATE cadparametos SET contcompramercadoria=?"), {e.contaAntes});
    db::execute(QStringLiteral("DELETE FROM cadcontagerencial WHERE codconta=9901"));
}

// The temporary folder owns the list file, and both are removed when the folder object is
// destroyed. Products above ultimoProduto are the imported ones.
struct Importacao {
    std::unique_ptr<QTemporaryDir> dir;
    QString arquivo;
    qlonglong ultimoProduto = 0;
    qlonglong codfornec = 0;  // the supplier whose list it is
    int progresso = 0;
};

// A supplier's list of 20,000 rows, as a Brazilian spreadsheet saves it.
void preparaLista(Importacao& im)
{
    im.dir = std::make_unique<QTemporaryDir>();
    im.arquivo = im.dir->filePath(QStringLiteral("lista.csv"));
    QFile f(im.arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw db::Error(QStringLiteral("não foi possível gravar a lista da bancada"));
    f.write("CODIGO;DESCRICAO;PRECO;UN;MODELO\r\n");
    // %1 appears twice and both take the zero-padded number. Row 1 reads "BI000001;PEÇA DE
    // REPOSIÇÃO 000001;2,01;UN;MODELO 1", with comma decimals and prices from 1,00 to 900,99.
    for (int i = 1; i <= 20000; ++i)
        f.write(QStringLiteral("BI%1;PEÇA DE REPOSIÇÃO %1;%2,%3;UN;MODELO %4\r\n")
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg(i % 900 + 1)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 37)
                    .toUtf8());
    im.ultimoProduto = db::scalar(QStringLiteral("SELECT IFNULL(MAX(codprod),0) FROM cadprod")).toLongLong();
    im.codfornec = db::insert(QStringLiteral("INSERT INTO cadfornec (fornecedor) VALUES ('FORNECEDOR DA BANCADA')"));
}

// Run before each import, so every run finds all 20,000 rows new, and once more at cleanup.
void apagaImportados(const Importacao& im)
{
    db::execute(QStringLiteral("DELETE FROM cadprod WHERE codprod>?"), {im.ultimoProduto});
}

// Reads the list with the same reader, then inserts it in 40 statements of 500 rows and 2,500
// values, all in one transaction. Purchase and sale price both take the list price.
void importaPuro(const Importacao& im)
{
    const stock::ListaDePrecos lista = stock::leListaDePrecos(im.arquivo);
    bareTransaction([&] {
        for (qsizetype i = 0; i < lista.linhas.size(); i += 500) {
            QStringList valores;
            QVariantList p;
            // The last batch is clipped to the rows left.
            for (qsizetype j = i; j < std::min<qsizetype>(lista.linhas.size(), i + 500); ++j) {
                const stock::LinhaPreco& l = lista.linhas.at(j);
                valores << QStringLiteral("(?,?,?,?,?,CURRENT_DATE,'S',0,0,0,0,0,0)");
                p << l.codfabricante << l.descricao << l.preco.text(4) << l.preco.text(4) << l.modelo;
            }
            bareExec({QStringLiteral("INSERT INTO cadprod (codfabricante, descricao, punit, pcompra, modelo, dtcadastro, "
                                     "revenda, iss, comissao, percomis, pcusto, percustoop, perlucro) VALUES ")
                          + valores.join(u','),
                      p});
        }
    });
}

} // namespace

std::vector<Scenario> estoqueScenarios()
{
    std::vector<Scenario> list;
    {
        // The entry and import state are each shared by one scenario's lambdas, which is how setup
        // data reaches the runs.
        auto e = std::make_shared<Entrada>();
        Scenario s;
        s.name = QStringLiteral("entrada-100-itens");
        s.what = QStringLiteral("entrada de mercadorias: salvar uma nota de 100 itens (linhas, estoque, última compra)");
        s.setup = [e] { preparaEntrada(*e); };
        s.prepare = [e](int) {
            // Each run gets a fresh draft entry that the operation or the bare side then fills.
            e->rascunho = stock::abreEntrada(QStringLiteral("1"), QStringLiteral("BANCADA"))->numtransent;
        };
        s.operation = [e](int) {
            // Any result other than Gravada raises an error.
            if (stock::salvaEntrada(cabecalho(*e), itens(*e), QStringLiteral("1"), QStringLiteral("BANCADA"))
                != stock::Gravacao::Gravada)
                throw db::Error(QStringLiteral("entrada não gravada"));
        };
        s.bare = [e](int) { salvaPuro(*e); };
        s.cleanup = [e] { limpaEntrada(*e); };
        list.push_back(s);
    }
    {
        auto im = std::make_shared<Importacao>();
        Scenario s;
        s.name = QStringLiteral("importa-20000-linhas");
        s.what = QStringLiteral("importador: ler, conferir e gravar uma lista de preços de 20.000 linhas (.csv)");
        // Only 5 runs, since each one reads and writes 20,000 rows.
        s.runs = 5;
        s.setup = [im] { preparaLista(*im); };
        s.prepare = [im](int) { apagaImportados(*im); };
        s.operation = [im](int) {
            const stock::ListaDePrecos lista = stock::leListaDePrecos(im->arquivo);
            if (lista.linhas.size() != 20000 || !lista.erros.isEmpty())
                throw db::Error(QStringLiteral("lista da bancada lida errado"));
            // every row new: the codes are looked up, then 20,000 products go in priced by markup
            stock::OpcoesImportacao o;
            o.codfornec = im->codfornec;
            o.markup = stock::Fixed::fromInt(50);
            // The plan must see all 20,000 rows as new, which holds only because prepare removed
            // the previous run's products.
            const stock::PlanoImportacao plano = stock::planejaImportacao(im->codfornec, lista.linhas);
            if (plano.novos.size() != 20000)
                throw db::Error(QStringLiteral("lista da bancada planejada errado"));
            // The callback stores the number of rows done so far.
            stock::importaLista(plano, o, [im](int feitas) { im->progresso = feitas; });
        };
        s.bare = [im](int) { importaPuro(*im); };
        s.cleanup = [im] { apagaImportados(*im); };
        list.push_back(s);
    }
    return list;
}

} // namespace bench

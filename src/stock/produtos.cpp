/*
 * Runs the product registry's SQL against cadprod and cadfornec through the db helpers: listings
 * and lookups capped at kLimiteProdutos rows, reading a row, saving, deleting or withdrawing, and
 * reinstating. Withdrawn rows carry Excluido 'S' and are hidden by the kVisivel condition unless a
 * listing asks for them. Deletion runs in one transaction that locks the product row and checks
 * the item tables before choosing between DELETE and the withdrawal flag. Codes typed as text pass
 * through codigo(), so a blank or non-numeric one is bound as a null.
 */
#include "produtos.h"

#include "db/entrada.h"

#include "db/sql.h"

namespace stock {

namespace {

// Maps each filter to the cadprod column it searches; a value outside the enum falls through to
// the description column.
QString colunaDoFiltro(FiltroProduto filtro)
{
    switch (filtro) {
    case FiltroProduto::Nome: return QStringLiteral("descricao");
    case FiltroProduto::Modelo: return QStringLiteral("modelo");
    case FiltroProduto::CodigoFabricante: return QStringLiteral("codfabricante");
    case FiltroProduto::CodigoInterno: return QStringLiteral("codprod");
    case FiltroProduto::Posicao: return QStringLiteral("posicao");
    }
    return QStringLiteral("descricao");
}

// A null Excluido counts as 'N', so only an explicit 'S' hides a row.
const QString kVisivel = QStringLiteral("COALESCE(Excluido,'N')<>'S'");

// Turns a typed code into a number: " 42 " gives 42, while "" or "4a" gives a null of the
// qlonglong type, which is bound instead of the text.
QVariant codigo(const QString& texto)
{
    bool ok = false;
    const qlonglong c = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(c) : QVariant(QMetaType::fromType<qlonglong>());
}

} // namespace

QList<QVariantMap> listaProdutos(FiltroProduto filtro, const QString& texto, bool comExcluidos)
{
    // codprod LIKE compares the code's digits, so "12" finds 12, 120 and 1234;
    // no text lists everything, rows without the column's value included
    const QString condicao = texto.isEmpty() ? QString() : colunaDoFiltro(filtro) + QStringLiteral(" LIKE ? AND ");
    // %1 is the LIKE clause or nothing and %2 is either 1=1 or the visibility condition, so the
    // WHERE is always complete; the excluido column reports a null flag as 'N'.
    const QString sql = QStringLiteral(
        "SELECT codprod, descricao, codfabricante, modelo, codfornec, coddepto, revenda, "
        "dtcadastro, dtultcompra, dtultvenda, "
        "CASE WHEN COALESCE(Excluido,'N')='S' THEN 'S' ELSE 'N' END AS excluido FROM cadprod WHERE %1%2 "
        "ORDER BY descricao LIMIT %3").arg(condicao, comExcluidos ? QStringLiteral("1=1") : kVisivel).arg(kLimiteProdutos);
    return db::rows(sql, texto.isEmpty() ? QVariantList{} : QVariantList{db::likePrefix(texto)});
}

QList<QVariantMap> pesquisaProdutos(const QString& texto, const QString& revenda)
{
    // Empty text lists every visible product of that kind, ordered by description.
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT codprod, descricao FROM cadprod WHERE revenda=? AND %1 "
                                       "ORDER BY descricao LIMIT %2").arg(kVisivel).arg(kLimiteProdutos),
                        {revenda});
    const QString sql = QStringLiteral(
        "SELECT codprod, descricao FROM cadprod WHERE descricao LIKE ? AND revenda=? AND %1 "
        "ORDER BY descricao LIMIT %2").arg(kVisivel).arg(kLimiteProdutos);
    return db::rows(sql, {db::likePrefix(texto), revenda});
}

QVariantMap lerProduto(int codprod)
{
    return db::row(QStringLiteral("SELECT * FROM cadprod WHERE codprod=?"), {codprod});
}

int gravaProduto(const Produto& p)
{
    // refused in words before the server would refuse it in its own
    db::confereTamanho(p.descricao, 100, QStringLiteral("Descrição"));
    // A missing section is bound as a null int rather than as the empty QVariant.
    const QVariant secao = p.codsecao.isNull() ? QVariant(QMetaType::fromType<int>()) : p.codsecao;
    const QVariantList valores{p.descricao, p.revenda, codigo(p.coddepto), codigo(p.codfornec), secao,
                               p.codfabricante, p.modelo, p.posicao};
    // codprod 0 inserts with the price, cost and commission columns at zero and returns the key
    // db::insert reports.
    if (p.codprod == 0) {
        return int(db::insert(
            QStringLiteral("INSERT INTO cadprod (descricao, revenda, coddepto, codfornec, codsecao, "
                           "codfabricante, modelo, posicao, iss, comissao, pcompra, percomis, pcusto, "
                           "punit, percustoop, perlucro, dtcadastro) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, CURRENT_DATE)"),
            valores));
    }
    // The key goes last to match the WHERE placeholder after the eight SET values.
    QVariantList comChave = valores;
    comChave << p.codprod;
    db::execute(QStringLiteral("UPDATE cadprod SET descricao=?, revenda=?, coddepto=?, codfornec=?, codsecao=?, "
                               "codfabricante=?, modelo=?, posicao=? WHERE codprod=?"),
                comChave);
    return p.codprod;
}

Exclusao excluiProduto(int codprod)
{
    Exclusao resultado = Exclusao::NaoEncontrado;
    // FOR UPDATE holds the product row while its uses are checked; the result is set inside the
    // body, so it reports only what this run of it found.
    db::transaction([&] {
        resultado = Exclusao::NaoEncontrado;
        if (db::row(QStringLiteral("SELECT codprod FROM cadprod WHERE codprod=? FOR UPDATE"), {codprod}).isEmpty())
            return;
        // the shared locks keep another workstation from adding a line for it meanwhile
        bool usado = false;
        // Stops at the first table that names the product; one hit is enough to withdraw instead
        // of delete.
        for (const char* tabela : {"pedidoitens", "extratoitens", "nfentradasitens"}) {
            const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE codprod=? LIMIT 1 LOCK IN SHARE MODE")
                                    .arg(QLatin1String(tabela));
            if (db::scalar(sql, {codprod}).isValid()) {
                usado = true;
                break;
            }
        }
        if (usado) {
            db::execute(QStringLiteral("UPDATE cadprod SET Excluido='S' WHERE codprod=?"), {codprod});
            resultado = Exclusao::Retirado;
        } else {
            db::execute(QStringLiteral("DELETE FROM cadprod WHERE codprod=?"), {codprod});
            resultado = Exclusao::Excluido;
        }
    });
    return resultado;
}

QList<QVariantMap> pesquisaFornecedoresProduto(const QString& texto)
{
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT codfornec, fornecedor, fantasia FROM cadfornec "
                                       "ORDER BY fornecedor LIMIT %1").arg(kLimiteProdutos));
    return db::rows(QStringLiteral("SELECT codfornec, fornecedor, fantasia FROM cadfornec WHERE fornecedor LIKE ? "
                                   "ORDER BY fornecedor LIMIT %1").arg(kLimiteProdutos),
                    {db::likePrefix(texto)});
}

QString nomeFornecedorProduto(const QString& codfornec)
{
    // A blank or non-numeric code returns empty without a query; an unknown one yields an invalid
    // scalar whose text is empty.
    const QVariant c = codigo(codfornec);
    if (c.isNull())
        return {};
    return db::scalar(QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec=?"), {c}).toString();
}

bool reativaProduto(int codprod)
{
    // guarded: a second workstation reinstating the same product changes nothing
    return db::execute(QStringLiteral("UPDATE cadprod SET Excluido='N' WHERE codprod=? AND Excluido='S'"), {codprod})
        == 1;
}

} // namespace stock

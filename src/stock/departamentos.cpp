/*
 * Reads and writes departments (caddepartamento) and their sections (cadsecao), the grouping that
 * cadprod rows point to by coddepto and codsecao. Saves insert when the code is 0 and update
 * otherwise. Deletes first count the products still filed under the group inside a transaction,
 * and throw EmUso with mensagemEmUso's text instead of deleting while any remain.
 */
#include "departamentos.h"

#include "db/sql.h"

namespace stock {

namespace {
// The lists are small, but a bound keeps a keystroke cheap whatever the data.
const int kLimite = 20000;
} // namespace

QList<QVariantMap> listaDepartamentos()
{
    return db::rows(QStringLiteral("SELECT coddepto, departamento FROM caddepartamento "
                                   "ORDER BY departamento LIMIT %1").arg(kLimite));
}

QList<QVariantMap> pesquisaDepartamentos(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT coddepto, departamento FROM caddepartamento "
                                   "WHERE departamento LIKE ? ORDER BY departamento LIMIT %1").arg(kLimite),
                    {db::likePrefix(texto)});
}

QVariantMap lerDepartamento(int coddepto)
{
    return db::row(QStringLiteral("SELECT coddepto, departamento, markup FROM caddepartamento WHERE coddepto=?"),
                   {coddepto});
}

QString nomeDepartamento(const QString& coddepto)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 7 " reads department 7; an empty or non-numeric code
    // returns an empty name without querying.
    const qlonglong codigo = coddepto.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return db::scalar(QStringLiteral("SELECT departamento FROM caddepartamento WHERE coddepto=?"), {codigo})
        .toString();
}

int gravaDepartamento(int coddepto, const QString& departamento)
{
    // The insert returns the key the database generates, which becomes the department's code.
    if (coddepto == 0)
        return int(db::insert(QStringLiteral("INSERT INTO caddepartamento (departamento) VALUES (?)"),
                              {departamento}));
    db::execute(QStringLiteral("UPDATE caddepartamento SET departamento=? WHERE coddepto=?"),
                {departamento, coddepto});
    return coddepto;
}

void gravaMarkupDepartamento(int coddepto, const QString& markup)
{
    // An empty markup is stored as NULL rather than an empty string.
    db::execute(QStringLiteral("UPDATE caddepartamento SET markup=? WHERE coddepto=?"),
                {markup.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(markup), coddepto});
}

int produtosDoDepartamento(int coddepto)
{
    // A product counts if its own coddepto is this department or its section belongs to it; there
    // is no Excluido filter, so withdrawn products count too.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE coddepto=? "
                                     "OR codsecao IN (SELECT codsecao FROM cadsecao WHERE coddepto=?)"),
                      {coddepto, coddepto})
        .toInt();
}

int produtosDaSecao(int codsecao)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM cadprod WHERE codsecao=?"), {codsecao}).toInt();
}

QString mensagemEmUso(const QString& oQue, int produtos)
{
    return QStringLiteral("%1 não pode ser excluído(a): %2 %3 cadastrado(s) nele(a). "
                          "Mude o departamento e a seção desses produtos antes de excluir.")
        .arg(oQue)
        .arg(produtos)
        .arg(produtos == 1 ? QStringLiteral("produto está") : QStringLiteral("produtos estão"));
}

void excluiDepartamento(int coddepto)
{
    db::transaction([&] {
        // products would silently drop out of every list that joins their section
        if (const int n = produtosDoDepartamento(coddepto))
            throw EmUso(mensagemEmUso(QStringLiteral("Esse departamento"), n));
        // Sections are removed before their department, in the same transaction as the count
        // above.
        db::execute(QStringLiteral("DELETE FROM cadsecao WHERE coddepto=?"), {coddepto});
        db::execute(QStringLiteral("DELETE FROM caddepartamento WHERE coddepto=?"), {coddepto});
    });
}

QList<QVariantMap> listaSecoes(int coddepto)
{
    return db::rows(QStringLiteral("SELECT codsecao, secao FROM cadsecao WHERE coddepto=? "
                                   "ORDER BY secao LIMIT %1").arg(kLimite),
                    {coddepto});
}

int gravaSecao(int codsecao, int coddepto, const QString& secao)
{
    if (codsecao == 0)
        return int(db::insert(QStringLiteral("INSERT INTO cadsecao (coddepto, secao) VALUES (?, ?)"),
                              {coddepto, secao}));
    // An existing section keeps its department; only its name is rewritten and coddepto is
    // ignored.
    db::execute(QStringLiteral("UPDATE cadsecao SET secao=? WHERE codsecao=?"), {secao, codsecao});
    return codsecao;
}

void excluiSecao(int codsecao)
{
    db::transaction([&] {
        // Only products filed directly under this section are counted.
        if (const int n = produtosDaSecao(codsecao))
            throw EmUso(mensagemEmUso(QStringLiteral("Essa seção"), n));
        db::execute(QStringLiteral("DELETE FROM cadsecao WHERE codsecao=?"), {codsecao});
    });
}

} // namespace stock

/*
 * Lists, reads, inserts or renames, and deletes brands in cadmarcas. The delete takes a row lock
 * and checks pedido inside one transaction, so a brand that an order names is kept and reported as
 * EmUso.
 */
#include "marcas.h"

#include "db/sql.h"
#include "stock/fornecedores.h"

#include <stdexcept>

namespace os {

QList<QVariantMap> listaMarcas(const QString& texto)
{
    // Empty text lists every brand; any other text matches by name prefix; both are bounded by
    // stock::kLimiteLista and ordered by name.
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT * FROM cadmarcas ORDER BY marca LIMIT ?"), {stock::kLimiteLista});
    return db::rows(QStringLiteral("SELECT * FROM cadmarcas WHERE marca LIKE ? ORDER BY marca LIMIT ?"),
                    {db::likePrefix(texto), stock::kLimiteLista});
}

QVariantMap lerMarca(int codmarca)
{
    return db::row(QStringLiteral("SELECT * FROM cadmarcas WHERE codmarca=?"), {codmarca});
}

int gravaMarca(int codmarca, const QString& marca)
{
    if (codmarca == 0)
        return int(db::insert(QStringLiteral("INSERT INTO cadmarcas (marca) VALUES (?)"), {marca.trimmed()}));
    // No row updated means the brand was deleted from another station, so a rename fails rather
    // than recreating it.
    if (db::execute(QStringLiteral("UPDATE cadmarcas SET marca=? WHERE codmarca=?"), {marca.trimmed(), codmarca}) == 0)
        throw std::runtime_error("Essa marca não existe mais; ela foi apagada em outra estação.");
    return codmarca;
}

Exclusao excluiMarca(int codmarca)
{
    Exclusao r = Exclusao::Apagado;
    db::transaction([&] {
        // Locks the brand row so that no order can be tied to it between the check and the delete.
        db::exec(QStringLiteral("SELECT codmarca FROM cadmarcas WHERE codmarca=? FOR UPDATE"), {codmarca});
        // A single order naming the brand is enough to refuse; returning leaves the lambda without
        // deleting.
        if (db::scalar(QStringLiteral("SELECT 1 FROM pedido WHERE codmarca=? LIMIT 1"), {codmarca}).isValid()) {
            r = Exclusao::EmUso;
            return;
        }
        db::execute(QStringLiteral("DELETE FROM cadmarcas WHERE codmarca=?"), {codmarca});
    });
    return r;
}

} // namespace os

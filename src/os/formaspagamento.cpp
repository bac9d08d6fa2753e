/*
 * Reads, lists, saves and deletes cadformapagamento rows by CodForma through the db helpers.
 * Saving trims the description, and a rename that reaches no row throws kApagada.
 */
#include "formaspagamento.h"

#include "db/sql.h"
#include "stock/fornecedores.h"

#include <stdexcept>

namespace os {

namespace {
const char* const kApagada = "Essa forma de pagamento não existe mais; ela foi apagada em outra estação.";
}

QList<QVariantMap> listaFormasPagamento(const QString& texto)
{
    // With no text, the first kLimiteLista forms by description are listed; otherwise only those
    // whose description matches the prefix.
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT CodForma, Descricao FROM cadformapagamento ORDER BY Descricao LIMIT ?"),
                        {stock::kLimiteLista});
    return db::rows(QStringLiteral("SELECT CodForma, Descricao FROM cadformapagamento WHERE Descricao LIKE ?"
                                   " ORDER BY Descricao LIMIT ?"),
                    {db::likePrefix(texto), stock::kLimiteLista});
}

QVariantMap lerFormaPagamento(int codforma)
{
    return db::row(QStringLiteral("SELECT CodForma, Descricao FROM cadformapagamento WHERE CodForma=?"), {codforma});
}

int gravaFormaPagamento(int codforma, const QString& descricao)
{
    if (codforma == 0)
        return int(db::insert(QStringLiteral("INSERT INTO cadformapagamento (Descricao) VALUES (?)"),
                              {descricao.trimmed()}));
    if (db::execute(QStringLiteral("UPDATE cadformapagamento SET Descricao=? WHERE CodForma=?"),
                    {descricao.trimmed(), codforma})
        == 0)
        throw std::runtime_error(kApagada);
    return codforma;
}

Exclusao excluiFormaPagamento(int codforma)
{
    Exclusao r = Exclusao::Apagado;
    // The FOR UPDATE lock on the row holds until the transaction ends, so the use check and the
    // delete see the same state. Returning early leaves the row untouched and r at EmUso. A code
    // with no row still reports Apagado.
    db::transaction([&] {
        db::exec(QStringLiteral("SELECT CodForma FROM cadformapagamento WHERE CodForma=? FOR UPDATE"), {codforma});
        if (db::scalar(QStringLiteral("SELECT 1 FROM pedido WHERE CodForma=? LIMIT 1"), {codforma}).isValid()) {
            r = Exclusao::EmUso;
            return;
        }
        db::execute(QStringLiteral("DELETE FROM cadformapagamento WHERE CodForma=?"), {codforma});
    });
    return r;
}

} // namespace os

/*
 * Reads, lists, saves and deletes rows of cadcidade for the city window, turning rule breaks into
 * Recusa exceptions that name the field to focus. gravaCidade checks the name and the state before
 * any write, then inserts or updates depending on whether codcidade is 0. excluiCidade runs its
 * guard and its delete inside one db::transaction, so both see the same rows.
 */
#include "cidades.h"
#include "valores.h"

#include "db/sql.h"
#include "shell/documentos.h"

namespace people {

QList<QVariantMap> listaCidades(const QString& inicio, int limite)
{
    // Ordered by name and then by code, so cities that share a name keep a fixed order between
    // reloads.
    return db::rows(QStringLiteral("SELECT codcidade, cidade, uf FROM cadcidade WHERE cidade LIKE ? "
                                   "ORDER BY cidade, codcidade LIMIT ?"),
                    {db::likePrefix(inicio), limite});
}

std::optional<Cidade> lerCidade(int codcidade)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT codcidade, cidade, uf FROM cadcidade WHERE codcidade = ?"),
                                  {codcidade});
    // An empty row map means no city has this code, so the caller gets nullopt.
    if (r.isEmpty())
        return std::nullopt;
    return Cidade{codcidade, textoDe(r.value(QStringLiteral("cidade"))), textoDe(r.value(QStringLiteral("uf")))};
}

int gravaCidade(const Cidade& c)
{
    if (c.cidade.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Informe o nome da cidade."), QStringLiteral("Atenção"), shell::Icon::Warning,
                     QStringLiteral("edtCidade"));
    if (c.uf.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Informe a UF da cidade."), QStringLiteral("Atenção"), shell::Icon::Warning,
                     QStringLiteral("edtUf"));
    // the check made on leaving the field holds on saving too
    if (!shell::ufValida(c.uf))
        throw Recusa(mensagemUfInvalida(), QStringLiteral("Atenção"), shell::Icon::Error, QStringLiteral("edtUf"));
    confereTamanho(c.cidade, 20, QStringLiteral("Cidade:"));
    confereTamanho(c.uf, 2, QStringLiteral("UF"));
    // Code 0 means a new city: the key the insert returns becomes the code handed back.
    if (c.codcidade == 0)
        return int(db::insert(QStringLiteral("INSERT INTO cadcidade (cidade, uf) VALUES (?, ?)"),
                              {texto(c.cidade), texto(c.uf)}));
    // If no row is touched, the city was removed after it was opened, so the save is refused.
    if (db::execute(QStringLiteral("UPDATE cadcidade SET cidade = ?, uf = ? WHERE codcidade = ?"),
                    {texto(c.cidade), texto(c.uf), c.codcidade})
        == 0)
        throw Recusa(QStringLiteral("Essa cidade foi excluída por outro usuário; as alterações não foram gravadas."));
    return c.codcidade;
}

Exclusao excluiCidade(int codcidade)
{
    Exclusao resultado = Exclusao::NaoEncontrado;
    db::transaction([&] {
        // the stored name and state count, not what may be typed over them
        const QVariantMap cidade = db::row(
            QStringLiteral("SELECT cidade, uf FROM cadcidade WHERE codcidade = ? FOR UPDATE"), {codcidade});
        if (cidade.isEmpty())
            return;
        // Clients hold a city by name and state, not by code. A city named X in state SP is kept
        // only by clients with cidade X and uf SP, and a client's null uf is compared as an empty
        // string.
        if (db::scalar(QStringLiteral("SELECT 1 FROM cadcliente WHERE cidade = ? AND COALESCE(uf, '') = ? LIMIT 1"),
                       {textoDe(cidade.value(QStringLiteral("cidade"))), textoDe(cidade.value(QStringLiteral("uf")))})
                .isValid()) {
            resultado = Exclusao::Recusado;
            return;
        }
        db::execute(QStringLiteral("DELETE FROM cadcidade WHERE codcidade = ?"), {codcidade});
        resultado = Exclusao::Excluido;
    });
    return resultado;
}

} // namespace people

/*
 * Reads and writes the cadcfop table of codes and the cfopentrada pairs that map a supplier's CFOP
 * to the entry CFOP. Text is trimmed and upper-cased before it is stored, and a blank field is
 * stored as NULL. gravaCfop inserts when original is 0 and otherwise updates the row keyed by
 * original, inside one db::transaction. Before either, it refuses a changed code that already
 * exists.
 */
#include "cfop.h"
#include "fornecedores.h"

#include "db/entrada.h"
#include "db/sql.h"

#include <QStringList>
#include <stdexcept>

namespace stock {

namespace {
QVariant texto(const QString& t)
{
    // Whitespace-only text becomes a null QVariant, so it is stored as NULL.
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toUpper());
}
} // namespace

QList<QVariantMap> listaCfop(const QString& texto, bool somenteEntrada)
{
    QStringList condicoes;
    QVariantList valores;
    // an empty box lists every code, undescribed ones included
    if (!texto.isEmpty()) {
        condicoes << QStringLiteral("descricao LIKE ?");
        valores << db::likePrefix(texto);
    }
    // Keeps only the codes whose tipo starts with E.
    if (somenteEntrada)
        condicoes << QStringLiteral("tipo LIKE 'E%'");
    // Added last, matching the LIMIT placeholder that follows any LIKE value.
    valores << kLimiteLista;
    const QString onde = condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return db::rows(QStringLiteral("SELECT * FROM cadcfop") + onde + QStringLiteral(" ORDER BY cfop, tipo LIMIT ?"),
                    valores);
}

QVariantMap lerCfop(int cfop)
{
    return db::row(QStringLiteral("SELECT * FROM cadcfop WHERE cfop=?"), {cfop});
}

void gravaCfop(int original, const Cfop& c)
{
    db::transaction([&] {
        // The duplicate check runs only when the code changes. Saving a record under its own code
        // never trips it.
        if (c.cfop != original && !lerCfop(c.cfop).isEmpty())
            throw std::runtime_error(
                QStringLiteral("Esse CFOP informado já existe na descrição: \n\n%1")
                    .arg(lerCfop(c.cfop).value(QStringLiteral("descricao")).toString())
                    .toStdString());
        const QVariantList valores{c.cfop, texto(c.descricao), texto(c.abreviatura), texto(c.tipo)};
        // An original of 0 means a new record, so a row whose code is 0 cannot be updated through
        // here.
        if (original == 0) {
            db::execute(QStringLiteral("INSERT INTO cadcfop (cfop, descricao, abreviatura, tipo) VALUES (?, ?, ?, ?)"),
                        valores);
            return;
        }
        QVariantList comChave = valores;
        comChave << original;
        if (db::execute(QStringLiteral("UPDATE cadcfop SET cfop=?, descricao=?, abreviatura=?, tipo=? WHERE cfop=?"),
                        comChave)
            == 0)
            throw std::runtime_error("Esse CFOP não existe mais; ele foi apagado em outra estação.");
    });
}

std::optional<int> cfopEntradaDoPar(int cfopFornecedor)
{
    const QVariant c = db::scalar(QStringLiteral("SELECT cfopentrada FROM cfopentrada WHERE cfopfornecedor=?"), {cfopFornecedor});
    // No matching pair gives an invalid value, and a NULL entry column gives a null one. Both mean
    // no mapping.
    if (!c.isValid() || c.isNull())
        return std::nullopt;
    return c.toInt();
}

QList<QVariantMap> listaParesCfop()
{
    // The LEFT JOIN keeps pairs whose entry code is not in cadcfop; their description comes back
    // NULL.
    return db::rows(QStringLiteral("SELECT p.cfopfornecedor, p.cfopentrada, c.descricao FROM cfopentrada p "
                                   "LEFT JOIN cadcfop c ON c.cfop=p.cfopentrada ORDER BY p.cfopfornecedor"));
}

void gravaParCfop(int cfopFornecedor, int cfopEntrada)
{
    // a CFOP has four digits; the supplier's is an exit (5, 6, 7), the entry's an entry (1, 2, 3)
    if (cfopFornecedor < 5000 || cfopFornecedor > 7999)
        throw db::Recusa(QStringLiteral("O CFOP do fornecedor deve ter 4 dígitos e começar por 5, 6 ou 7 (saída)."));
    if (cfopEntrada < 1000 || cfopEntrada > 3999)
        throw db::Recusa(QStringLiteral("O CFOP de entrada deve ter 4 dígitos e começar por 1, 2 ou 3 (entrada)."));
    // Saving a supplier code that already has a pair replaces its entry code.
    db::execute(QStringLiteral("INSERT INTO cfopentrada (cfopfornecedor, cfopentrada) VALUES (?, ?) "
                               "ON DUPLICATE KEY UPDATE cfopentrada=VALUES(cfopentrada)"),
                {cfopFornecedor, cfopEntrada});
}

bool excluiParCfop(int cfopFornecedor)
{
    // True only when exactly one pair was deleted. A code with no pair gives false.
    return db::execute(QStringLiteral("DELETE FROM cfopentrada WHERE cfopfornecedor=?"), {cfopFornecedor}) == 1;
}

} // namespace stock

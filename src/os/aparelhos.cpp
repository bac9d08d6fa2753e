/*
 * Reads, writes and deletes device kinds in cadaparelho and looks up suppliers' fantasy names,
 * each list capped at stock::kLimiteLista rows. Blank numeric fields are sent as SQL NULL.
 * Deletion locks the row and then checks whether any order still names the device kind.
 */
#include "aparelhos.h"

#include "db/sql.h"
#include "stock/fornecedores.h"

#include <stdexcept>

namespace os {

namespace {
// Null or blank input becomes an invalid QVariant, so an empty field is stored as NULL; otherwise
// the text is converted to a 64-bit integer.
QVariant inteiro(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return v.toLongLong();
}
} // namespace

QList<QVariantMap> listaAparelhos(const QString& texto)
{
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT * FROM cadaparelho ORDER BY aparelho LIMIT ?"), {stock::kLimiteLista});
    return db::rows(QStringLiteral("SELECT * FROM cadaparelho WHERE aparelho LIKE ? ORDER BY aparelho LIMIT ?"),
                    {db::likePrefix(texto), stock::kLimiteLista});
}

QVariantMap lerAparelho(int codaparelho)
{
    return db::row(QStringLiteral("SELECT * FROM cadaparelho WHERE codaparelho=?"), {codaparelho});
}

int gravaAparelho(const Aparelho& a)
{
    // The same three values serve the insert and, with the key appended last, the update.
    const QVariantList valores{a.aparelho.trimmed(), inteiro(a.codfornec), inteiro(a.diasdegarantia)};
    if (a.codaparelho == 0)
        return int(db::insert(
            QStringLiteral("INSERT INTO cadaparelho (aparelho, codfornec, diasdegarantia) VALUES (?, ?, ?)"), valores));
    QVariantList comChave = valores;
    comChave << a.codaparelho;
    // No matching row means another workstation deleted the record, and a runtime_error carries
    // the message.
    if (db::execute(QStringLiteral("UPDATE cadaparelho SET aparelho=?, codfornec=?, diasdegarantia=? WHERE codaparelho=?"),
                    comChave)
        == 0)
        throw std::runtime_error("Esse aparelho não existe mais; ele foi apagado em outra estação.");
    return a.codaparelho;
}

Exclusao excluiAparelho(int codaparelho)
{
    // Stays Apagado even when the code does not exist, since the DELETE then removes nothing.
    Exclusao r = Exclusao::Apagado;
    // FOR UPDATE holds the device row for the rest of the transaction, so the usage check and the
    // DELETE act on the same row.
    db::transaction([&] {
        db::exec(QStringLiteral("SELECT codaparelho FROM cadaparelho WHERE codaparelho=? FOR UPDATE"), {codaparelho});
        if (db::scalar(QStringLiteral("SELECT 1 FROM pedido WHERE cadaparelho=? LIMIT 1"), {codaparelho}).isValid()) {
            r = Exclusao::EmUso;
            return;
        }
        db::execute(QStringLiteral("DELETE FROM cadaparelho WHERE codaparelho=?"), {codaparelho});
    });
    return r;
}

QVariant fantasiaFornecedor(qlonglong codfornec)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT fantasia FROM cadfornec WHERE codfornec=?"), {codfornec});
    return r.isEmpty() ? QVariant() : QVariant(r.value(QStringLiteral("fantasia")).toString());
}

QVariant fornecedorGarantia(qlonglong codfornec)
{
    // The extra fornecgarantia = 'S' condition makes a supplier that gives no warranty look
    // absent.
    const QVariantMap r = db::row(
        QStringLiteral("SELECT fantasia FROM cadfornec WHERE codfornec=? AND fornecgarantia='S'"), {codfornec});
    return r.isEmpty() ? QVariant() : QVariant(r.value(QStringLiteral("fantasia")).toString());
}

QList<QVariantMap> listaFornecedoresGarantia(const QString& texto)
{
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT * FROM cadfornec WHERE fornecgarantia='S' ORDER BY fantasia LIMIT ?"),
                        {stock::kLimiteLista});
    return db::rows(
        QStringLiteral("SELECT * FROM cadfornec WHERE fornecgarantia='S' AND fantasia LIKE ? ORDER BY fantasia LIMIT ?"),
        {db::likePrefix(texto), stock::kLimiteLista});
}

} // namespace os

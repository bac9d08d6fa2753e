/*
 * Reads and writes the supplier registry and the client lookups beside it through the db helpers
 * with bound parameters. gravaFornecedor normalizes values (names and address upper-cased, blank
 * text as NULL) and picks insert or update by codfornec. The document checks produce a message
 * only for a wrong number, and phones are shown from their stored digits.
 */
#include "fornecedores.h"

#include "db/sql.h"
#include "shell/telefone.h"

#include <stdexcept>

namespace stock {

namespace {
// Empty text goes in as NULL rather than as ''.
QVariant texto(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
}

QVariant inteiro(const QVariant& v)
{
    // Blank or null becomes NULL; any other text goes through toLongLong, so non-numeric text is
    // stored as 0.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return v.toLongLong();
}
} // namespace

QList<QVariantMap> listaFornecedores(const QString& texto)
{
    // an empty box lists everyone, unnamed rows included
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT * FROM cadfornec ORDER BY fornecedor LIMIT ?"), {kLimiteLista});
    // Prefix match on the corporate name, capped at kLimiteLista rows.
    return db::rows(QStringLiteral("SELECT * FROM cadfornec WHERE fornecedor LIKE ? ORDER BY fornecedor LIMIT ?"),
                    {db::likePrefix(texto), kLimiteLista});
}

QVariantMap lerFornecedor(qlonglong codfornec)
{
    return db::row(QStringLiteral("SELECT * FROM cadfornec WHERE codfornec=?"), {codfornec});
}

qlonglong gravaFornecedor(const Fornecedor& f, const QString& conn)
{
    // Unlike the other integers, a blank payment-days value is written as 0, not NULL.
    QVariant verba = inteiro(f.diasdepagamentoverba);
    if (verba.isNull())
        verba = 0;
    const QVariantList valores{texto(f.fornecedor.toUpper()),
                               texto(f.fantasia.toUpper()),
                               texto(f.cgc),
                               texto(f.ie),
                               texto(f.cpf),
                               texto(f.endereco.toUpper()),
                               texto(f.bairro.toUpper()),
                               texto(f.cidade.toUpper()),
                               texto(f.uf.toUpper()),
                               texto(f.cep),
                               texto(f.tel1),
                               texto(f.tel2),
                               texto(f.tel3),
                               texto(f.contato),
                               texto(f.telcontato),
                               texto(f.fornecgarantia),
                               inteiro(f.diasentregapeca),
                               inteiro(f.codcli),
                               verba};
    // The placeholders follow the order of valores; the update appends codfornec for its WHERE.
    static const QString colunas = QStringLiteral(
        "fornecedor=?, fantasia=?, cgc=?, ie=?, cpf=?, endereco=?, bairro=?, cidade=?, uf=?, cep=?, "
        "tel1=?, tel2=?, tel3=?, contato=?, telcontato=?, fornecgarantia=?, diasentregapeca=?, codcli=?, "
        "diasdepagamentoverba=?");
    if (f.codfornec == 0)
        return db::insert(QStringLiteral("INSERT INTO cadfornec SET ") + colunas, valores, conn);
    QVariantList comChave = valores;
    comChave << f.codfornec;
    // An update reporting no affected row is taken as the supplier deleted at another station and
    // raises an error instead of returning the code.
    if (db::execute(QStringLiteral("UPDATE cadfornec SET ") + colunas + QStringLiteral(" WHERE codfornec=?"),
                    comChave, conn)
        == 0)
        throw std::runtime_error("Esse fornecedor não existe mais; ele foi apagado em outra estação.");
    return f.codfornec;
}

QList<QVariantMap> listaClientes(const QString& texto)
{
    if (texto.isEmpty())
        return db::rows(QStringLiteral("SELECT codcli, cliente FROM cadcliente ORDER BY cliente LIMIT ?"),
                        {kLimiteLista});
    return db::rows(QStringLiteral("SELECT codcli, cliente FROM cadcliente WHERE cliente LIKE ? ORDER BY cliente LIMIT ?"),
                    {db::likePrefix(texto), kLimiteLista});
}

QVariant nomeCliente(qlonglong codcli)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT cliente FROM cadcliente WHERE codcli=?"), {codcli});
    // No such client gives an invalid QVariant, which a caller can tell apart from a client with
    // an empty name.
    if (r.isEmpty())
        return {};
    return r.value(QStringLiteral("cliente")).toString();
}

QString erroCnpj(const QString& texto)
{
    const shell::Documento d = shell::verificaCnpj(texto);
    // Only an empty or valid document passes; any other verdict yields the message.
    return d == shell::Documento::Vazio || d == shell::Documento::Valido
        ? QString()
        : QStringLiteral("Existe um erro do CNPJ informado");
}

QString erroCpf(const QString& texto)
{
    const shell::Documento d = shell::verificaCpf(texto);
    return d == shell::Documento::Vazio || d == shell::Documento::Valido
        ? QString()
        : QStringLiteral("Existe um erro do CPF informado");
}

QString formataTelefone(const QString& digitos)
{
    // 10 or 11 digits take the area-code mask; 8 digits get a blank area code, "12345678" showing
    // as "(  )1234-5678"; any other length is shown as stored.
    if (digitos.size() == 10 || digitos.size() == 11)
        return shell::telefoneDigitado(digitos);
    if (digitos.size() == 8)
        return QStringLiteral("(  )%1-%2").arg(digitos.left(4), digitos.mid(4));
    return digitos;
}

} // namespace stock

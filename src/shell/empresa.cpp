/*
 * Reads and writes the shop's single company row in cadempresa and validates its PIX fields.
 * gravaEmpresa builds its statement only from the colunasEmpresa names present in the map. Inside
 * one transaction it then locks the lowest-id row and either updates it or inserts the first one.
 * pixDaEmpresa checks the PIX group with the pix.h helpers and fills the map that gravaEmpresa
 * later writes. gravaLogoEmpresa and lerEmpresa act on the same lowest-id row.
 */
#include "empresa.h"

#include "pix.h"

#include "db/sql.h"

namespace shell {

const QStringList& colunasEmpresa()
{
    static const QStringList colunas = {
        QStringLiteral("cnpj"), QStringLiteral("ie"), QStringLiteral("dtconstituicao"),
        QStringLiteral("razaosocial"), QStringLiteral("fantasia"), QStringLiteral("endereco"),
        QStringLiteral("bairro"), QStringLiteral("cidade"), QStringLiteral("uf"), QStringLiteral("cep"),
        QStringLiteral("telefone"), QStringLiteral("telefone2"), QStringLiteral("fax"),
        QStringLiteral("email"), QStringLiteral("mensagem"),
        QStringLiteral("socio1"), QStringLiteral("enderecosocio1"), QStringLiteral("bairrosocio1"),
        QStringLiteral("cidadesocio1"), QStringLiteral("ufsocio1"), QStringLiteral("cpfsocio1"),
        QStringLiteral("identidadesocio1"), QStringLiteral("telsocio1"), QStringLiteral("celsocio1"),
        QStringLiteral("socio2"), QStringLiteral("enderecosocio2"), QStringLiteral("bairrosocio2"),
        QStringLiteral("cidadesocio2"), QStringLiteral("ufsocio2"), QStringLiteral("cpfsocio2"),
        QStringLiteral("identidadesocio2"), QStringLiteral("telsocio2"), QStringLiteral("celsocio2"),
        QStringLiteral("empcont"), QStringLiteral("cnpjcont"), QStringLiteral("enderecocont"),
        QStringLiteral("bairrocont"), QStringLiteral("cepcont"), QStringLiteral("cidadecont"),
        QStringLiteral("ufcont"), QStringLiteral("telcont"), QStringLiteral("celcont"),
        QStringLiteral("faxcont"), QStringLiteral("emailcont"), QStringLiteral("contador"),
        QStringLiteral("crccont"), QStringLiteral("cpfcont"), QStringLiteral("identidadecont"),
        QStringLiteral("pixtipochave"), QStringLiteral("pixchave"), QStringLiteral("pixnome"), QStringLiteral("pixcidade"),
    };
    return colunas;
}

QString pixDaEmpresa(const QString& tipo, const QString& chave, const QString& nome, const QString& cidade,
                     QVariantMap* valores)
{
    // A null string value: inserting it puts all four PIX keys into the map, so gravaEmpresa
    // includes those columns instead of leaving them alone.
    const QVariant nulo(QMetaType(QMetaType::QString));
    // The type is tested untrimmed while the texts are trimmed, so spaces alone in the other
    // fields still count as blank.
    if (tipo.isEmpty() && chave.trimmed().isEmpty() && nome.trimmed().isEmpty() && cidade.trimmed().isEmpty()) {
        for (const char* c : {"pixtipochave", "pixchave", "pixnome", "pixcidade"})
            valores->insert(QString::fromLatin1(c), nulo);
        return {};
    }
    // From here on, every failure returns its message before valores is touched, so a rejected
    // group leaves the map as it was.
    TipoChavePix t;
    if (!tipoChavePixDe(tipo, &t))
        return QStringLiteral("Escolha o tipo da chave PIX.");
    QString erro;
    const QString normal = normalizaChavePix(t, chave, &erro);
    if (normal.isEmpty())
        return erro;
    // Name and city are kept as textoBrCode returns them, within kLimiteNomePix and
    // kLimiteCidadePix. An empty result is refused.
    const QString n = textoBrCode(nome, kLimiteNomePix);
    if (n.isEmpty())
        return QStringLiteral("Informe o nome do beneficiário PIX (letras ou dígitos, sem símbolos).");
    const QString c = textoBrCode(cidade, kLimiteCidadePix);
    if (c.isEmpty())
        return QStringLiteral("Informe a cidade do beneficiário PIX (letras ou dígitos, sem símbolos).");
    // The type is stored as it was passed in, not as the parsed TipoChavePix.
    valores->insert(QStringLiteral("pixtipochave"), tipo);
    valores->insert(QStringLiteral("pixchave"), normal);
    valores->insert(QStringLiteral("pixnome"), n);
    valores->insert(QStringLiteral("pixcidade"), c);
    return {};
}

void gravaLogoEmpresa(const QByteArray& imagem)
{
    // Only the lowest-id row is updated, and with an empty table no row changes. An empty array is
    // sent as a null byte array.
    db::execute(QStringLiteral("UPDATE cadempresa SET logo = ? ORDER BY id LIMIT 1"),
                {imagem.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(imagem)});
}

QVariantMap lerEmpresa()
{
    return db::row(QStringLiteral("SELECT * FROM cadempresa ORDER BY id LIMIT 1"));
}

qlonglong gravaEmpresa(const QVariantMap& valores)
{
    // only our own column names are joined into the statement
    QStringList colunas;
    QVariantList params;
    // Walking the fixed list rather than the map keeps the column order stable and keeps any other
    // key out of the SQL. For example, {cnpj, foo} writes only cnpj.
    for (const QString& c : colunasEmpresa()) {
        if (valores.contains(c)) {
            colunas << c;
            params << valores.value(c);
        }
    }
    qlonglong id = 0;
    db::transaction([&] {
        // the lock keeps two workstations from each inserting "the" row
        const QVariant atual = db::scalar(QStringLiteral("SELECT id FROM cadempresa ORDER BY id LIMIT 1 FOR UPDATE"));
        // With no row yet, one is inserted. Even with no edited columns, an all-default row is
        // inserted so that an id is still returned.
        if (!atual.isValid()) {
            if (colunas.isEmpty()) {
                id = db::insert(QStringLiteral("INSERT INTO cadempresa () VALUES ()"));
                return;
            }
            QStringList marcas;
            for (int i = 0; i < colunas.size(); ++i)
                marcas << QStringLiteral("?");
            id = db::insert(QStringLiteral("INSERT INTO cadempresa (%1) VALUES (%2)")
                                .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                            params);
            return;
        }
        // When the row exists its id is returned; with no edited columns no statement is sent.
        id = atual.toLongLong();
        if (colunas.isEmpty())
            return;
        QStringList sets;
        for (const QString& c : std::as_const(colunas))
            sets << c + QStringLiteral("=?");
        QVariantList p = params;
        // The id goes last to match the WHERE placeholder, which follows the SET ones.
        p << id;
        db::execute(QStringLiteral("UPDATE cadempresa SET %1 WHERE id=?").arg(sets.join(QLatin1Char(','))), p);
    });
    return id;
}

QString formataTelefone(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    // Non-digits are dropped before counting. For example, "(11) 91234-5678" has 11 digits and
    // becomes "(11)91234-5678". 9 or 12 digits return the text as typed, mask included.
    if (d.size() == 10)
        return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 4), d.mid(6));
    if (d.size() == 11)
        return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 5), d.mid(7));
    return texto;
}

} // namespace shell

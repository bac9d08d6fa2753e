/*
 * Reads and writes the shop's parameter rows and looks up the names shown beside their code
 * fields. Reading merges the first cadparametos row with UsaChassi from the first paramgerais row.
 * Writing takes such a map back, keeps only the keys found in a fixed column list, and updates
 * both rows in one transaction, creating either row when it is missing. Photo paths are joined
 * using the separator style the folder was typed with.
 */
#include "parametros.h"

#include "db/sql.h"

#include <QStringList>

namespace shell {

namespace {
// These are the only columns gravaParametros may write, and the only names ever spliced into its
// SQL. A key outside the list is ignored rather than reaching the statement.
const QStringList& colunasParametros()
{
    static const QStringList c = {
        QStringLiteral("contacomissao"), QStringLiteral("contavale"), QStringLiteral("contaadmcartao"),
        QStringLiteral("contajurospagos"), QStringLiteral("contajurosrecebidos"),
        QStringLiteral("contadescontosconcedidos"), QStringLiteral("contaadiantfornec"),
        QStringLiteral("containadimplencia"), QStringLiteral("contcompramercadoria"),
        QStringLiteral("qtdediasentregaservico"), QStringLiteral("contavendamerc"), QStringLiteral("moedadinheiro"),
        QStringLiteral("bancorecebimentocartao"), QStringLiteral("contaverbafornec"), QStringLiteral("moedaverba"),
        QStringLiteral("bancorecebeverbafornec"), QStringLiteral("fotos"), QStringLiteral("permitevenderqqpreco"),
    };
    return c;
}
} // namespace

QString nomeConta(qlonglong codconta)
{
    // An unknown code gives an empty name, which the window reads as a code pointing to nothing.
    return db::row(QStringLiteral("select * from cadcontagerencial where codconta=?"), {codconta})
        .value(QStringLiteral("descricao")).toString();
}

QString nomeBanco(qlonglong codbanco)
{
    return db::row(QStringLiteral("select * from cadbanco where codbanco=?"), {codbanco})
        .value(QStringLiteral("banco")).toString();
}

QString nomeMoeda(qlonglong codmoeda, const QString& tipo)
{
    // With a kind given, a payment mean of another kind yields an empty name, just as an unknown
    // code does.
    if (tipo.isEmpty())
        return db::row(QStringLiteral("select * from cadmoeda where codmoeda=?"), {codmoeda})
            .value(QStringLiteral("moeda")).toString();
    return db::row(QStringLiteral("select * from cadmoeda where codmoeda=? and tipo=?"), {codmoeda, tipo})
        .value(QStringLiteral("moeda")).toString();
}

QVariantMap lerParametros()
{
    QVariantMap p = db::row(QStringLiteral("select * from cadparametos order by id limit 1"));
    p.insert(QStringLiteral("UsaChassi"),
             db::scalar(QStringLiteral("select UsaChassi from paramgerais order by id limit 1")));
    return p;
}

void gravaParametros(const QVariantMap& valores)
{
    QStringList colunas;
    QVariantList params;
    // Columns follow the list's order, not the map's, and params are appended in step so each ?
    // meets its own value.
    for (const QString& c : colunasParametros()) {
        if (valores.contains(c)) {
            colunas << c;
            params << valores.value(c);
        }
    }
    db::transaction([&] {
        // The first row is read with FOR UPDATE inside the transaction, so the update below writes
        // the same row this read chose.
        QVariant id = db::scalar(QStringLiteral("select id from cadparametos order by id limit 1 for update"));
        if (!id.isValid())
            id = db::insert(QStringLiteral("insert into cadparametos () values ()"));
        // With no known cadparametos key, only the row's existence is ensured; a map holding just
        // UsaChassi changes paramgerais alone.
        if (!colunas.isEmpty()) {
            QStringList sets;
            for (const QString& c : std::as_const(colunas))
                sets << c + QStringLiteral("=?"); // our own column names only
            QVariantList p = params;
            p << id;
            db::execute(QStringLiteral("update cadparametos set %1 where id=?").arg(sets.join(QLatin1Char(','))), p);
        }
        if (valores.contains(QStringLiteral("UsaChassi"))) {
            QVariant g = db::scalar(QStringLiteral("select id from paramgerais order by id limit 1 for update"));
            if (!g.isValid())
                g = db::insert(QStringLiteral("insert into paramgerais () values ()"));
            db::execute(QStringLiteral("update paramgerais set UsaChassi=? where id=?"),
                        {valores.value(QStringLiteral("UsaChassi")), g});
        }
    });
}

QString caminhoFoto(const QString& pasta, const QString& arquivo)
{
    // An empty folder gives the file name alone.
    if (pasta.isEmpty())
        return arquivo;
    // Example: "C:\fotos\" and "a.jpg" give "C:\fotos\a.jpg".
    if (pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/')))
        return pasta + arquivo;
    // a folder typed the Windows way keeps its backslashes
    const QChar sep = pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                            : QLatin1Char('/');
    // Example: "C:\fotos" gives "C:\fotos\a.jpg" and "/srv/fotos" gives "/srv/fotos/a.jpg". A
    // folder holding both kinds of separator gets '/'.
    return pasta + sep + arquivo;
}

} // namespace shell

/*
 * Reads, saves and deletes account groups, management accounts, banks and payment forms through
 * the db statement helpers. It also converts administrative rates between the stored decimal text
 * and the comma form users read and type. Every save goes through one helper that inserts when the
 * code is 0 and otherwise updates by key. Each delete runs in a transaction that first locks the
 * row and then searches, with locking reads, every table that may point to it. It deletes only
 * when none does. Fixed codes the program books to are refused before any query runs.
 */
#include "contas.h"

#include "db/entrada.h"
#include "db/sql.h"
#include "reports/formatacao.h"

#include <QRegularExpression>

namespace finance {

namespace {
QVariant textoOuNulo(const QString& t)
{
    // Blank or whitespace-only text is bound as a typed null string, not as an empty string.
    // Non-blank text is stored as given, without trimming.
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

bool existe(const QString& sql, const QVariantList& params)
{
    // True when the query returns a row. Every query passed here selects a constant, so the row's
    // value itself does not matter.
    return db::scalar(sql, params).isValid();
}

// Inserts or updates by key; 0 when the row to update is gone.
int grava(int codigo, const QString& insert, const QString& update, QVariantList params)
{
    // The generated key is narrowed to int.
    if (codigo == 0)
        return static_cast<int>(db::insert(insert, params));
    // The key goes last, so it matches the final ? of every update statement passed in.
    params << codigo;
    // Exactly one affected row counts as saved. Any other count returns 0, which callers read as
    // the row having disappeared.
    return db::execute(update, params) == 1 ? codigo : 0;
}
} // namespace

QList<QVariantMap> listaGrupos()
{
    return db::rows(QStringLiteral("SELECT codgrupoconta, descricao FROM cadgrupoconta ORDER BY codgrupoconta"));
}

QVariantMap lerGrupo(int codigo)
{
    return db::row(QStringLiteral("SELECT * FROM cadgrupoconta WHERE codgrupoconta=?"), {codigo});
}

int gravaGrupo(int codigo, const QString& descricao)
{
    return grava(codigo, QStringLiteral("INSERT INTO cadgrupoconta (descricao) VALUES (?)"),
                 QStringLiteral("UPDATE cadgrupoconta SET descricao=? WHERE codgrupoconta=?"), {descricao});
}

Exclusao excluiGrupo(int codigo)
{
    Exclusao r = Exclusao::Excluido;
    // r is written from inside the lambda, because a return there only leaves the lambda. The
    // value is read after the transaction call.
    db::transaction([&] {
        // the lock on the group row keeps a new account from joining it meanwhile
        db::exec(QStringLiteral("SELECT codgrupoconta FROM cadgrupoconta WHERE codgrupoconta=? FOR UPDATE"), {codigo});
        // One account in the group is enough to refuse. The locking read also holds that account
        // row until the transaction ends.
        if (existe(QStringLiteral("SELECT 1 FROM cadcontagerencial WHERE codgrupoconta=? LIMIT 1 FOR UPDATE"), {codigo})) {
            r = Exclusao::EmUso;
            return;
        }
        r = Exclusao::Excluido;
        // Reached only when no account refers to the group, while the group row is still locked.
        db::execute(QStringLiteral("DELETE FROM cadgrupoconta WHERE codgrupoconta=?"), {codigo});
    });
    return r;
}

QList<QVariantMap> listaContas(const QString& filtro)
{
    if (filtro.isEmpty())
        return db::rows(QStringLiteral("SELECT * FROM cadcontagerencial ORDER BY descricao"));
    // An empty filter skips the LIKE and lists every account.
    return db::rows(QStringLiteral("SELECT * FROM cadcontagerencial WHERE descricao LIKE ? ORDER BY descricao"),
                    {db::likePrefix(filtro)});
}

QVariantMap lerConta(int codigo)
{
    return db::row(QStringLiteral("SELECT * FROM cadcontagerencial WHERE codconta=?"), {codigo});
}

int gravaConta(int codigo, const QString& descricao, int codgrupoconta, const QString& despesa)
{
    return grava(codigo,
                 QStringLiteral("INSERT INTO cadcontagerencial (descricao, codgrupoconta, despesa) VALUES (?,?,?)"),
                 QStringLiteral("UPDATE cadcontagerencial SET descricao=?, codgrupoconta=?, despesa=? WHERE codconta=?"),
                 {descricao, codgrupoconta, despesa});
}

Exclusao excluiConta(int codigo)
{
    // The two accounts the program books to by number are refused before any transaction is
    // opened.
    if (codigo == kContaFechamentoCaixa || codigo == kContaVales)
        return Exclusao::Fixo;
    Exclusao r = Exclusao::Excluido;
    db::transaction([&] {
        db::exec(QStringLiteral("SELECT codconta FROM cadcontagerencial WHERE codconta=? FOR UPDATE"), {codigo});
        // Each query looks for a single row in a table that refers to the account. The loop below
        // stops at the first one found.
        const QStringList usos = {
            QStringLiteral("SELECT 1 FROM contasreceber WHERE codconta=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM contaspagar WHERE codconta=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM vale WHERE codconta=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM nfentradas WHERE codconta=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM nfentradasitens WHERE codconta=? LIMIT 1 FOR UPDATE"),
        };
        for (const QString& sql : usos) {
            if (existe(sql, {codigo})) {
                r = Exclusao::EmUso;
                return;
            }
        }
        // The code is bound once and compared against every default-account column of the
        // parameters. A match in any column keeps the account.
        if (existe(QStringLiteral("SELECT 1 FROM cadparametos WHERE ? IN (contavendamerc, contacomissao, contavale, "
                                  "contaadmcartao, contajurospagos, contajurosrecebidos, contadescontosconcedidos, "
                                  "contaadiantfornec, containadimplencia, contcompramercadoria, contaverbafornec) "
                                  "LIMIT 1 FOR UPDATE"),
                   {codigo})) {
            r = Exclusao::EmUso;
            return;
        }
        r = Exclusao::Excluido;
        db::execute(QStringLiteral("DELETE FROM cadcontagerencial WHERE codconta=?"), {codigo});
    });
    return r;
}

QList<QVariantMap> listaBancos()
{
    return db::rows(QStringLiteral("SELECT * FROM cadbanco ORDER BY banco"));
}

QVariantMap lerBanco(int codigo)
{
    return db::row(QStringLiteral("SELECT * FROM cadbanco WHERE codbanco=?"), {codigo});
}

int gravaBanco(int codigo, const QString& banco, const QString& agencia, const QString& contacorrente,
               const QString& numbanco)
{
    return grava(codigo,
                 QStringLiteral("INSERT INTO cadbanco (banco, agencia, contacorrente, numbanco) VALUES (?,?,?,?)"),
                 QStringLiteral("UPDATE cadbanco SET banco=?, agencia=?, contacorrente=?, numbanco=? WHERE codbanco=?"),
                 {banco, textoOuNulo(agencia), textoOuNulo(contacorrente), textoOuNulo(numbanco)});
}

Exclusao excluiBanco(int codigo)
{
    // Bank 1 is the shop's cash desk and is never deleted here.
    if (codigo == kBancoCaixa)
        return Exclusao::Fixo;
    Exclusao r = Exclusao::Excluido;
    db::transaction([&] {
        db::exec(QStringLiteral("SELECT codbanco FROM cadbanco WHERE codbanco=? FOR UPDATE"), {codigo});
        // Every query takes the code twice so that the loop can bind both parameters the same way.
        // The user query repeats its one column to fit that pattern.
        const QStringList usos = {
            QStringLiteral("SELECT 1 FROM contasreceber WHERE codbanco=? OR codcaixa=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM contaspagar WHERE codbanco=? OR codcaixa=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM cadusuario WHERE codcaixa=? OR codcaixa=? LIMIT 1 FOR UPDATE"),
            QStringLiteral("SELECT 1 FROM cadparametos WHERE bancorecebimentocartao=? OR bancorecebeverbafornec=? "
                           "LIMIT 1 FOR UPDATE"),
        };
        for (const QString& sql : usos) {
            // Titles match on either the bank or the cash desk column, and parameters match on
            // either of the two bank settings.
            if (existe(sql, {codigo, codigo})) {
                r = Exclusao::EmUso;
                return;
            }
        }
        r = Exclusao::Excluido;
        db::execute(QStringLiteral("DELETE FROM cadbanco WHERE codbanco=?"), {codigo});
    });
    return r;
}

QList<QVariantMap> listaMoedas()
{
    return db::rows(QStringLiteral("SELECT * FROM cadmoeda ORDER BY codmoeda"));
}

QVariantMap lerMoeda(int codigo)
{
    return db::row(QStringLiteral("SELECT * FROM cadmoeda WHERE codmoeda=?"), {codigo});
}

int gravaMoeda(int codigo, const QString& moeda, const QString& txadministrativa, int prazo, const QString& parcela,
               const QString& tipo)
{
    return grava(codigo,
                 QStringLiteral("INSERT INTO cadmoeda (moeda, txadministrativa, prazo, parcela, tipo) VALUES (?,?,?,?,?)"),
                 QStringLiteral("UPDATE cadmoeda SET moeda=?, txadministrativa=?, prazo=?, parcela=?, tipo=? "
                                "WHERE codmoeda=?"),
                 {moeda, txadministrativa, prazo, parcela, tipo});
}

const QList<TipoMoeda>& tiposMoeda()
{
    // Built on the first call and returned by reference, so the list lives until the program ends
    // and keeps the order in which the window shows it.
    static const QList<TipoMoeda> t = {
        {QStringLiteral("CC"), QStringLiteral("Cartão de Crédito")},
        {QStringLiteral("CH"), QStringLiteral("Cheque")},
        {QStringLiteral("D"), QStringLiteral("Dinheiro")},
        {QStringLiteral("DS"), QStringLiteral("Duplicata Simples SR")},
        {QStringLiteral("PR"), QStringLiteral("Promissória")},
        {QStringLiteral("PIX"), QStringLiteral("PIX")},
        {QStringLiteral("VB"), QStringLiteral("Verba")},
    };
    return t;
}

// A null value gives empty text. Otherwise the value's text form is rewritten with a comma and at
// least two decimals.
QString taxaTexto(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    QString t = valor.toString();
    const int ponto = t.indexOf(QLatin1Char('.'));
    // A value without a point, such as an integer, gets two zero decimals: 3 becomes "3,00".
    if (ponto < 0)
        return t + QStringLiteral(",00");
    // keep two decimals, more only when they say something
    while (t.size() - ponto - 1 > 2 && t.endsWith(QLatin1Char('0')))
        t.chop(1);
    // Short fractions are padded: "3.5" becomes "3.50".
    while (t.size() - ponto - 1 < 2)
        t += QLatin1Char('0');
    // For example, "3.5000" loses two trailing zeros and becomes "3,50", while "3.125" keeps its
    // third digit and becomes "3,125".
    t[ponto] = QLatin1Char(',');
    return t;
}

QString taxaDigitada(const QString& texto)
{
    QString maquina;
    try {
        // A Recusa from the conversion is caught and turned into the empty answer, so callers test
        // for empty text instead of catching.
        maquina = db::decimalDigitado(texto, db::kPercentual, QStringLiteral("Taxa"));
    } catch (const db::Recusa&) {
        return {};
    }
    // An empty result or a negative value also gives the empty answer.
    if (maquina.isEmpty() || maquina.startsWith(u'-'))
        return {};
    const auto d = reports::Decimal::fromText(maquina);
    // at most 100%
    const auto cem = reports::Decimal::fromText(QStringLiteral("100"));
    // Both values are compared after rounding to 4 decimal places, so "100.00001" passes as 100
    // and "100.0001" is refused. The text returned is the unrounded one.
    if (d->rounded(4).units > cem->rounded(4).units)
        return {};
    return maquina;
}

} // namespace finance

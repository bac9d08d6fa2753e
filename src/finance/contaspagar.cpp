/*
 * Keeps the payables: it lists open and recently paid titles, reads one together with the part
 * already paid, saves and deletes titles, and records payments and their reversals. Writes on a
 * title read earlier are optimistic. The update or delete repeats the values the window read
 * (guarda filled by valoresGuarda) and counts as done only when exactly one row still matches. A
 * title changed or paid at another desk is therefore reported, not overwritten. Every payment and
 * reversal is a movpagar row, and resumeMovimentos then recomputes the title's paid amount,
 * interest, discount, payment date and settled flag from those rows.
 */
#include "contaspagar.h"
#include "valoresfinanceiros.h"

#include "db/sql.h"
#include "people/valores.h"
#include "sales/dinheiro.h"
#include "shell/session.h"

namespace finance {

using sales::centavos;
using sales::textoDecimal;

namespace {

// A payable whose supplier is unknown or 0 is still a debt: it stays listed.
const QString kEmAberto = QStringLiteral(
    "FROM contaspagar LEFT JOIN cadfornec ON cadfornec.codfornec=contaspagar.codfornec "
    "WHERE contaspagar.dtpagamento IS NULL ");
// Titles due on the same day are ordered by code, so the list order is stable.
const QString kOrdem = QStringLiteral("ORDER BY contaspagar.dtvencimento, contaspagar.coddebito");

// The payable as the window read it: still unpaid, with the values shown and
// the part paid so far.
QString guarda()
{
    // Nullable columns are compared with the null-safe <=> or through COALESCE, so a NULL that was
    // read matches a NULL still stored. In history and type, NULL and empty text count as equal.
    // The amounts are cast to DECIMAL(15,2) so that the decimal text compares as a number. The
    // order of the placeholders must match valoresGuarda.
    return QStringLiteral(" AND dtpagamento IS NULL AND COALESCE(quitado,'N')<>'S' AND COALESCE(codfornec,0)=? "
                          "AND COALESCE(codconta,0)=? AND dtvencimento<=>? AND valor<=>CAST(? AS DECIMAL(15,2)) "
                          "AND COALESCE(historico,'')=COALESCE(?,'') AND COALESCE(tipo,'')=COALESCE(?,'') AND numnota<=>? AND dtemissaonf<=>? "
                          "AND vlpago<=>CAST(? AS DECIMAL(15,2))");
}

QVariant decimalOuNulo(const std::optional<qint64>& v)
{
    // A missing paid part binds as a typed null, which <=> matches only against a NULL column.
    return v ? QVariant(textoDecimal(*v)) : QVariant(QMetaType(QMetaType::QString));
}

QVariantList valoresGuarda(const ContaPagar& c)
{
    // These values are in placeholder order: supplier, account, due date, amount, history, type,
    // note number, note date and paid part. deLinha reads a NULL supplier or account as 0, which
    // is why guarda compares those two through COALESCE(…,0).
    return {c.codfornec, c.codconta, people::data(c.dtvencimento), textoDecimal(c.valor), c.historico, c.tipo, c.numnota ? QVariant(*c.numnota) : QVariant(QMetaType(QMetaType::Int)),
            people::data(c.dtemissaonf), decimalOuNulo(c.vlpago)};
}

// The part of the amount paid: the movements, or the whole amount of a
// payable paid without them.
const QString kAmortizado = QStringLiteral(
    "COALESCE((SELECT SUM(m.valor) FROM movpagar m WHERE m.coddebito=contaspagar.coddebito), "
    "IF(contaspagar.dtpagamento IS NULL, 0, contaspagar.valor)) AS amortizado");

// Numeric columns that are NULL become 0. A NULL note number or paid part leaves the optional
// empty, so the guard can tell "never paid" apart from zero. The amortizado field needs the
// kAmortizado column in the query.
ContaPagar deLinha(const QVariantMap& r)
{
    ContaPagar c;
    c.coddebito = r.value(QStringLiteral("coddebito")).toLongLong();
    c.codfornec = r.value(QStringLiteral("codfornec")).toLongLong();
    c.codconta = r.value(QStringLiteral("codconta")).toInt();
    c.dtlancamento = r.value(QStringLiteral("dtlancamento")).toDate();
    c.dtvencimento = r.value(QStringLiteral("dtvencimento")).toDate();
    c.dtemissaonf = r.value(QStringLiteral("dtemissaonf")).toDate();
    c.valor = centavos(r.value(QStringLiteral("valor")));
    c.historico = people::textoDe(r.value(QStringLiteral("historico")));
    c.tipo = people::textoDe(r.value(QStringLiteral("tipo")));
    if (!r.value(QStringLiteral("numnota")).isNull())
        c.numnota = r.value(QStringLiteral("numnota")).toInt();
    c.dtpagamento = r.value(QStringLiteral("dtpagamento")).toDate();
    c.quitado = people::textoDe(r.value(QStringLiteral("quitado")));
    c.vldesconto = centavos(r.value(QStringLiteral("vldesconto")));
    c.vljuros = centavos(r.value(QStringLiteral("vljuros")));
    if (!r.value(QStringLiteral("vlpago")).isNull())
        c.vlpago = centavos(r.value(QStringLiteral("vlpago")));
    c.moeda = people::textoDe(r.value(QStringLiteral("moeda")));
    c.codbanco = r.value(QStringLiteral("codbanco"));
    c.amortizado = centavos(r.value(QStringLiteral("amortizado")));
    return c;
}

void confere(const ContaPagar& c)
{
    // Zero or negative amounts are refused before confereValor checks the amount's bounds.
    if (c.valor <= 0)
        throw Recusa(QStringLiteral("Por favor, digite um valor real válido."), QStringLiteral("Informação"),
                     shell::Icon::Information);
    confereValor(c.valor, QStringLiteral("Valor:"));
    if (!c.dtvencimento.isValid() || c.historico.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, verifique se algum campo ficou sem ser preenchido."));
    people::confereTamanho(c.historico, 500, QStringLiteral("Histórico:"));
    // Only the length is checked here, so an empty type or any single character is accepted.
    if (c.tipo.size() > 1)
        throw Recusa(QStringLiteral("O tipo do título deve ser \"A\" ou \"B\"."));
}

} // namespace

// The supplier filter applies to the joined name. Payables without a known supplier therefore drop
// out of a filtered list but stay in the unfiltered one.
QList<QVariantMap> listaContasPagar(const QString& fornecedor)
{
    const QString colunas = QStringLiteral(
        "SELECT contaspagar.coddebito, contaspagar.dtlancamento, contaspagar.dtvencimento, contaspagar.codfornec, "
        "cadfornec.fornecedor, contaspagar.vldesconto, contaspagar.vljuros, contaspagar.valor, ") + kAmortizado
        + QStringLiteral(" ");
    if (fornecedor.isEmpty())
        return db::rows(colunas + kEmAberto + kOrdem);
    return db::rows(colunas + kEmAberto + QStringLiteral("AND cadfornec.fornecedor LIKE ? ") + kOrdem,
                    {db::likePrefix(fornecedor)});
}

// The same open titles as listaContasPagar, with the extra columns the payment window needs.
QList<QVariantMap> listaParaBaixa()
{
    return db::rows(QStringLiteral("SELECT contaspagar.coddebito, contaspagar.dtlancamento, contaspagar.dtvencimento, "
                                   "contaspagar.codfornec, cadfornec.fornecedor, contaspagar.vldesconto, "
                                   "contaspagar.vljuros, contaspagar.valor, contaspagar.historico, contaspagar.codconta, "
                                   "contaspagar.moeda, contaspagar.quitado, contaspagar.dtpagamento, contaspagar.vlpago, ")
                    + kAmortizado + QStringLiteral(" ") + kEmAberto + kOrdem);
}

// Covers titles whose payment date is on or after today minus dias: 0 gives today only, and 7
// gives the last seven days and today. Only titles settled in full carry a payment date, so partly
// paid titles do not appear.
QList<QVariantMap> listaPagosRecentes(int dias)
{
    return db::rows(QStringLiteral("SELECT contaspagar.coddebito, contaspagar.dtlancamento, contaspagar.dtvencimento, "
                                   "contaspagar.codfornec, cadfornec.fornecedor, contaspagar.vldesconto, "
                                   "contaspagar.vljuros, contaspagar.valor, contaspagar.historico, contaspagar.codconta, "
                                   "contaspagar.moeda, contaspagar.quitado, contaspagar.dtpagamento, contaspagar.vlpago, ")
                        + kAmortizado
                        + QStringLiteral(" FROM contaspagar LEFT JOIN cadfornec ON cadfornec.codfornec=contaspagar.codfornec "
                                         "WHERE contaspagar.dtpagamento >= ? "
                                         "ORDER BY contaspagar.dtpagamento DESC, contaspagar.coddebito DESC"),
                    {QDate::currentDate().addDays(-dias).toString(Qt::ISODate)});
}

std::optional<ContaPagar> lerContaPagar(qlonglong coddebito, const QString& conn)
{
    // The given connection is used, so a call made inside a transaction on that connection sees
    // the transaction's own writes.
    const QVariantMap r = db::row(QStringLiteral("SELECT contaspagar.*, ") + kAmortizado
                                      + QStringLiteral(" FROM contaspagar WHERE coddebito=?"),
                                  {coddebito}, conn);
    // No row gives nullopt, which callers treat as the title being gone.
    if (r.isEmpty())
        return std::nullopt;
    return deLinha(r);
}

qlonglong gravaContaPagar(const ContaPagar& novo, const std::optional<ContaPagar>& lido,
                          const sales::Operador& operador, const QString& conn)
{
    // Input errors throw Recusa before the database is touched.
    confere(novo);
    // On an edit, the amount may not fall below what has already been settled. For example, a
    // title of 100,00 with 60,00 paid cannot become 50,00.
    if (lido && novo.valor < lido->amortizado)
        throw Recusa(QStringLiteral("O valor não pode ficar menor que a parte já paga deste título (%1).")
                         .arg(sales::valorBR(lido->amortizado)));
    const QVariant numnota = novo.numnota ? QVariant(*novo.numnota) : QVariant(QMetaType(QMetaType::Int));
    // A new title starts unpaid, with zero interest and discount, the server's current date as
    // launch date and the operator's name cut to 50 characters. The generated code is returned.
    if (!lido) {
        return db::insert(
            QStringLiteral("INSERT INTO contaspagar (codfornec, codconta, dtlancamento, dtvencimento, valor, vljuros, "
                           "vldesconto, historico, tipo, numnota, dtemissaonf, quitado, codusur, nomeusur) "
                           "VALUES (?,?,CURRENT_DATE,?,?,0,0,?,?,?,?,'N',?,?)"),
            {novo.codfornec, novo.codconta, people::data(novo.dtvencimento), textoDecimal(novo.valor),
             novo.historico, people::texto(novo.tipo), numnota, people::data(novo.dtemissaonf), operador.codigo(),
             operador.usuario.left(50)},
            conn);
    }
    // The edited values come first, then the code for WHERE, then the values that were read for
    // the guard, in the order of the statement built below. The payment columns are not touched by
    // an edit.
    QVariantList params{novo.codfornec, novo.codconta, people::data(novo.dtvencimento), textoDecimal(novo.valor),
                        novo.historico, people::texto(novo.tipo), numnota, people::data(novo.dtemissaonf),
                        lido->coddebito};
    params << valoresGuarda(*lido);
    const int n = db::execute(QStringLiteral("UPDATE contaspagar SET codfornec=?, codconta=?, dtvencimento=?, valor=?, "
                                             "historico=?, tipo=?, numnota=?, dtemissaonf=? WHERE coddebito=?")
                                  + guarda(),
                              params, conn);
    // 0 means no row matched the guard: since it was read, the title was deleted, paid or edited
    // elsewhere.
    return n == 1 ? lido->coddebito : 0;
}

ExclusaoPagar excluiContaPagar(const ContaPagar& lido, const QString& conn)
{
    // This is checked on the copy that was read. A payment made elsewhere since then changes
    // vlpago or dtpagamento, so the guarded delete matches nothing.
    if (lido.temPagamento())
        return ExclusaoPagar::JaPago;
    QVariantList params{lido.coddebito};
    params << valoresGuarda(lido);
    if (db::execute(QStringLiteral("DELETE FROM contaspagar WHERE coddebito=?") + guarda(), params, conn) == 1)
        return ExclusaoPagar::Excluido;
    const auto agora = lerContaPagar(lido.coddebito, conn);
    // After a failed delete the title is read again to tell a payment (JaPago) apart from an edit.
    // A title no longer found counts as Alterado.
    return agora && agora->pago() ? ExclusaoPagar::JaPago : ExclusaoPagar::Alterado;
}

qint64 valorPago(qint64 valor, qint64 juros, qint64 desconto)
{
    // All values are in cents. For example, 10000 + 200 interest − 500 discount = 9700.
    return valor + juros - desconto;
}

// Records one payment on a title read earlier. Amounts, date and rights are checked first. Then,
// inside one transaction, the title is claimed with the guarded update, the movement is added and
// the title is recomputed. Returns Quitado or Parcial, or JaPago or Alterado when the claim fails.
Quitacao quitaContaPagar(const ContaPagar& lido, const Pagamento& p, const sales::Operador& operador,
                         const QString& conn)
{
    if (lido.pago())
        return Quitacao::JaPago;
    if (p.vldesconto < 0 || p.vljuros < 0)
        throw Recusa(QStringLiteral("Desconto e juros não podem ser negativos."));
    confereValor(p.vldesconto, QStringLiteral("Valor Desconto:"));
    confereValor(p.vljuros, QStringLiteral("Valor Juros:"));
    // saldo is what remains of the amount, and total is the most that may be paid now. For
    // example, saldo 40,00 with 1,00 interest and no discount allows up to 41,00.
    const qint64 saldo = lido.saldo();
    const qint64 total = valorPago(saldo, p.vljuros, p.vldesconto);
    if (total < 0)
        throw Recusa(QStringLiteral("O desconto não pode ser maior que o valor do título com os juros."));
    // When no amount is given, the whole total is paid.
    const qint64 pago = p.vlpago.value_or(total);
    confereValor(pago, QStringLiteral("Valor Pago:"));
    if (pago > total)
        throw Recusa(QStringLiteral("O valor pago não pode ser maior que o saldo do título com os juros (%1).")
                         .arg(sales::valorBR(total)));
    // what the money settles of the amount itself once interest and discount are counted
    const qint64 amortiza = pago - p.vljuros + p.vldesconto;
    // For example, with saldo 40,00 and 1,00 interest, paying 21,00 settles 20,00 and leaves the
    // title partly paid. Paying 1,00 settles nothing and is refused.
    if (pago <= 0 || amortiza <= 0)
        throw Recusa(QStringLiteral("O valor pago precisa ser maior que zero e cobrir os juros."));
    const QDate hoje = QDate::currentDate();
    const QDate data = p.data.isValid() ? p.data : hoje;
    if (data > hoje)
        throw Recusa(QStringLiteral("A data do pagamento não pode ser posterior a hoje."));
    // Past dates need the kDireitoOutraData right in the current session.
    if (data != hoje && !shell::sessao().permite(QLatin1String(kDireitoOutraData)))
        throw Recusa(QStringLiteral("O seu perfil não permite baixar com data diferente de hoje."));
    // The title is settled only when this payment covers exactly the remaining amount. Anything
    // less leaves it open.
    const bool quita = amortiza == saldo;
    Quitacao r = Quitacao::Alterado;
    db::transaction(
        [&] {
            r = Quitacao::Alterado;
            // The bank and the payment form are checked inside the transaction. A Recusa thrown
            // here leaves the lambda before any write.
            if (!db::scalar(QStringLiteral("SELECT 1 FROM cadbanco WHERE codbanco=?"), {p.codbanco}, conn).isValid())
                throw Recusa(QStringLiteral("Você tem que digitar um código válido para o banco em que vai baixar"),
                             QStringLiteral("Atenção"), shell::Icon::Error);
            if (!db::scalar(QStringLiteral("SELECT 1 FROM cadmoeda WHERE codmoeda=?"), {p.codmoeda}, conn).isValid())
                throw Recusa(QStringLiteral("Por favor, selecione uma moeda para ser possível executar a baixa do título."),
                             QStringLiteral("Atenção"), shell::Icon::Error);
            // the claim: the title as read, its paid part included
            QVariantList params{textoDecimal(pago), QString::number(p.codmoeda), p.codbanco, operador.codigo(),
                                quita ? QVariant(data.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString)),
                                quita ? QStringLiteral("S") : QStringLiteral("N"), lido.coddebito};
            // vlpago is added to rather than replaced, so partial payments accumulate. dtpagamento
            // is set only when this payment settles the title. The guard values follow the code.
            params << valoresGuarda(lido);
            const int n = db::execute(
                QStringLiteral("UPDATE contaspagar SET vlpago=COALESCE(vlpago,0)+?, moeda=?, codbanco=?, codusurbaixa=?, "
                               "dtpagamento=?, quitado=? WHERE coddebito=?")
                    + guarda(),
                params, conn);
            // No match means another desk changed or paid the title after it was read. The title
            // is read again to report which, and no movement is written.
            if (n != 1) {
                const auto agora = lerContaPagar(lido.coddebito, conn);
                r = agora && agora->pago() ? Quitacao::JaPago : Quitacao::Alterado;
                return;
            }
            // The movement keeps the settled part (valor) apart from interest, discount and money
            // paid, so resumeMovimentos can total each one separately.
            db::insert(QStringLiteral("INSERT INTO movpagar (coddebito, tipo, dtmovimento, valor, vljuros, vldesconto, "
                                      "vlpago, moeda, codbanco, codusur, nomeusur) VALUES (?,'P',?,?,?,?,?,?,?,?,?)"),
                       {lido.coddebito, data.toString(Qt::ISODate), textoDecimal(amortiza), textoDecimal(p.vljuros),
                        textoDecimal(p.vldesconto), textoDecimal(pago), QString::number(p.codmoeda), p.codbanco,
                        operador.codigo(), operador.usuario.left(50)},
                       conn);
            // The title's interest and discount columns are overwritten with the movement totals,
            // replacing whatever was set on the title.
            resumeMovimentos(lido.coddebito, conn);
            r = quita ? Quitacao::Quitado : Quitacao::Parcial;
        },
        conn);
    return r;
}

// Reads from saidaspagar. A movement counts as reversed when some movpagar row names it in
// codestornado, and the codmov<>0 test keeps a 0 code from ever matching. When the movement has no
// name, the user's login is shown instead.
QList<QVariantMap> movimentosPagar(qlonglong coddebito, const QString& conn)
{
    return db::rows(QStringLiteral("SELECT s.codmov, s.tipo, s.dtmovimento, s.valor, s.vljuros, s.vldesconto, s.vlpago, "
                                   "s.motivo, COALESCE(s.nomeusur, u.login) AS nomeusur, "
                                   "IF(EXISTS (SELECT 1 FROM movpagar e WHERE e.codestornado=s.codmov AND s.codmov<>0), "
                                   "'S', 'N') AS estornado "
                                   "FROM saidaspagar s LEFT JOIN cadusuario u ON u.codusur=s.codusur "
                                   "WHERE s.coddebito=? ORDER BY s.codmov"),
                    {coddebito}, conn);
}

// Creates the single payment movement for a title paid without movements. It does so only when the
// title has a payment date and no movement yet, so repeated calls add nothing. The amount paid
// falls back to the title's value, and the time falls back to midnight of the payment day.
void garanteMovimentos(qlonglong coddebito, const QString& conn)
{
    db::execute(QStringLiteral("INSERT INTO movpagar (coddebito, tipo, dtmovimento, valor, vljuros, vldesconto, vlpago, "
                               "moeda, codbanco, codusur, momento) "
                               "SELECT coddebito, 'P', dtpagamento, COALESCE(valor,0), COALESCE(vljuros,0), "
                               "COALESCE(vldesconto,0), COALESCE(vlpago, valor, 0), moeda, codbanco, codusurbaixa, "
                               "TIMESTAMP(dtpagamento) FROM contaspagar p WHERE coddebito=? AND dtpagamento IS NOT NULL "
                               "AND NOT EXISTS (SELECT 1 FROM movpagar m WHERE m.coddebito=p.coddebito)"),
                {coddebito}, conn);
}

// The join with the grouped movements leaves a title without any movement untouched. The sums
// include reversal rows, which carry negated values, so a reversed payment cancels out. For
// example, with a value of 100,00 and movements of 60,00 and 40,00, a reaches the value and
// quitado becomes 'S'. Reversing the 40,00 brings a down to 60 and clears dtpagamento.
void resumeMovimentos(qlonglong coddebito, const QString& conn)
{
    // Nothing settled any more: the title is open as it was entered. Part of
    // it: open for the rest. All of it: paid, on the day it was completed.
    db::execute(QStringLiteral(
                    "UPDATE contaspagar p JOIN (SELECT coddebito, SUM(valor) a, SUM(vlpago) pg, SUM(vljuros) j, "
                    "SUM(vldesconto) d FROM movpagar WHERE coddebito=? GROUP BY coddebito) s ON s.coddebito=p.coddebito "
                    "SET p.vlpago=IF(s.a=0 AND s.pg=0, NULL, s.pg), p.vljuros=s.j, p.vldesconto=s.d, "
                    "p.dtpagamento=IF(s.a>=p.valor, COALESCE(p.dtpagamento, CURRENT_DATE), NULL), "
                    "p.quitado=IF(s.a>=p.valor, 'S', 'N'), "
                    "p.codusurbaixa=IF(s.a=0, NULL, p.codusurbaixa)"),
                {coddebito}, conn);
}

// Reverses one payment movement by inserting a 'E' row with every value negated and pointing back
// to it, then recomputes the title. The row lock serialises reversals of the same title.
Estorno estornaPagamento(qlonglong coddebito, qlonglong codmov, const QString& motivo, const sales::Operador& operador,
                         const QString& conn)
{
    const QString razao = motivo.simplified();
    // The reason is collapsed to single spaces before the empty and length checks, and it is
    // stored that way.
    if (razao.isEmpty())
        throw Recusa(QStringLiteral("Informe o motivo do estorno."));
    people::confereTamanho(razao, 500, QStringLiteral("Motivo:"));
    Estorno r = Estorno::NaoEstornavel;
    db::transaction(
        [&] {
            r = Estorno::NaoEstornavel;
            // one desk at a time per title; an advance's payable follows its advance
            if (!db::scalar(QStringLiteral("SELECT coddebito FROM contaspagar WHERE coddebito=? AND codvale IS NULL "
                                           "FOR UPDATE"),
                            {coddebito}, conn)
                     .isValid())
                return;
            qlonglong alvo = codmov;
            // A codmov of 0 means the caller named no movement. Old payments are first given their
            // movement, and the choice is made only when the title has exactly one payment. With
            // several, the caller must name one.
            if (alvo == 0) {
                garanteMovimentos(coddebito, conn);
                const QList<QVariantMap> m =
                    db::rows(QStringLiteral("SELECT codmov FROM movpagar WHERE coddebito=? AND tipo='P' ORDER BY codmov"),
                             {coddebito}, conn);
                if (m.size() != 1)
                    return;
                alvo = m.first().value(QStringLiteral("codmov")).toLongLong();
            }
            const QVariantMap mov = db::row(QStringLiteral("SELECT * FROM movpagar WHERE codmov=? AND coddebito=?"),
                                            {alvo, coddebito}, conn);
            // The movement must belong to this title and be a payment, so a reversal row cannot
            // itself be reversed.
            if (mov.isEmpty() || mov.value(QStringLiteral("tipo")).toString() != QLatin1String("P"))
                return;
            // INSERT IGNORE turns a key conflict into 0 affected rows instead of an error.
            const int n = db::execute(
                QStringLiteral("INSERT IGNORE INTO movpagar (coddebito, tipo, dtmovimento, valor, vljuros, vldesconto, "
                               "vlpago, moeda, codbanco, codestornado, motivo, codusur, nomeusur) "
                               "SELECT coddebito, 'E', CURRENT_DATE, -valor, -vljuros, -vldesconto, -vlpago, moeda, "
                               "codbanco, codmov, ?, ?, ? FROM movpagar WHERE codmov=?"),
                {razao, operador.codigo(), operador.usuario.left(50), alvo}, conn);
            // Any count other than 1 is reported as the movement having been reversed already.
            if (n != 1) {
                r = Estorno::JaEstornado;
                return;
            }
            resumeMovimentos(coddebito, conn);
            r = Estorno::Estornado;
        },
        conn);
    return r;
}

// This lookup and the ones below take no connection argument and use the default connection.
QString nomeFornecedor(qlonglong codfornec)
{
    return people::textoDe(db::scalar(QStringLiteral("SELECT fornecedor FROM cadfornec WHERE codfornec=?"), {codfornec}));
}

QString descricaoConta(int codconta)
{
    return people::textoDe(
        db::scalar(QStringLiteral("SELECT descricao FROM cadcontagerencial WHERE codconta=?"), {codconta}));
}

QString nomeBanco(int codbanco)
{
    return people::textoDe(db::scalar(QStringLiteral("SELECT banco FROM cadbanco WHERE codbanco=?"), {codbanco}));
}

bool existeFornecedor(qlonglong codfornec)
{
    return db::scalar(QStringLiteral("SELECT 1 FROM cadfornec WHERE codfornec=?"), {codfornec}).isValid();
}

bool existeConta(int codconta)
{
    return db::scalar(QStringLiteral("SELECT 1 FROM cadcontagerencial WHERE codconta=?"), {codconta}).isValid();
}

} // namespace finance

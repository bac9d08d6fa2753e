/*
 * Records employee advances and their settlement. gravaVale checks the input, then works in one
 * transaction. For a new advance it inserts the advance plus a payable already marked paid for the
 * cash handed out. For an existing one it updates the advance only if the row still matches what
 * was read, and carries the change into the advance's payable. quitaVale marks an open advance
 * settled and books the repayment as a settled receivable built from the stored row. Both writers
 * reread the parameters inside their transaction.
 */
#include "vales.h"
#include "contas.h"
#include "contaspagar.h"
#include "valoresfinanceiros.h"

#include "db/sql.h"
#include "people/valores.h"
#include "sales/dinheiro.h"

namespace finance {

using people::Recusa;
using sales::centavos;
using sales::textoDecimal;

namespace {

struct ParametrosVale {
    QVariant contavale;
    QVariant moedadinheiro;
};

// Read anew inside the operation: another workstation may have changed them.
ParametrosVale parametros()
{
    // Only the lowest-id row counts. An empty table gives an empty map, whose values are null, so
    // the refusal below is thrown.
    const QVariantMap p = db::row(QStringLiteral("SELECT contavale, moedadinheiro FROM cadparametos ORDER BY id LIMIT 1"));
    ParametrosVale r{p.value(QStringLiteral("contavale")), p.value(QStringLiteral("moedadinheiro"))};
    if (r.contavale.isNull() || r.moedadinheiro.isNull())
        throw Recusa(QStringLiteral("Por favor, verifique os seguintes parâmetros no sistema\n\n- No Cadastro de "
                                    "Parâmetros, veja se o campo de Conta de Vale está preenchido\n- No Cadastro de "
                                    "Parâmetros, veja se o campo de Moeda Dinheiro está preenchido"),
                     QStringLiteral("Atenção"), shell::Icon::Information);
    return r;
}

// "12" gives 12. Text that is not an integer, empty text included, gives an int-typed variant
// built from QMetaType instead of a parsed number.
QVariant caixa(const QString& caixaLogado)
{
    bool ok = false;
    const int c = caixaLogado.toInt(&ok);
    return ok ? QVariant(c) : QVariant(QMetaType(QMetaType::Int));
}

// The checks run in order and the first failure throws a Recusa, so one message shows at a time:
// employee, due date, positive value, the value check in confereValor, non-blank history, then
// history length against 1000.
void confere(const Vale& v)
{
    if (v.codfunc <= 0)
        throw Recusa(QStringLiteral("Por favor, selecione um funcionário"), QStringLiteral("Atenção"),
                     shell::Icon::Information);
    if (!v.dtvenc.isValid())
        throw Recusa(QStringLiteral("Por favor, informe um vencimento"), QStringLiteral("Atenção"),
                     shell::Icon::Information);
    if (v.valor <= 0)
        throw Recusa(QStringLiteral("Por favor, informe um valor para o vale"), QStringLiteral("Atenção"),
                     shell::Icon::Information);
    confereValor(v.valor, QStringLiteral("Valor:"));
    if (v.historico.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, digite um histórico"), QStringLiteral("Atenção"),
                     shell::Icon::Information);
    people::confereTamanho(v.historico, 1000, QStringLiteral("Histórico:"));
}

} // namespace

QString historicoVale(const QString& nomeFuncionario)
{
    return QStringLiteral("LANÇAMENTO REF. VALE DO FUNCIONARIO ") + nomeFuncionario;
}

// An empty name lists every open advance; otherwise only employees whose name begins with it. Both
// lists are ordered by due date then code, with no row cap.
QList<QVariantMap> listaValesAbertos(const QString& nome)
{
    const QString base = QStringLiteral(
        "SELECT vale.codvale, vale.codfunc, cadfunc.nome, vale.dtvale, vale.dtvenc, vale.valor "
        "FROM cadfunc, vale WHERE cadfunc.codfunc=vale.codfunc AND vale.dtpagamento IS NULL ");
    if (nome.isEmpty())
        return db::rows(base + QStringLiteral("ORDER BY vale.dtvenc, vale.codvale"));
    return db::rows(base + QStringLiteral("AND cadfunc.nome LIKE ? ORDER BY vale.dtvenc, vale.codvale"),
                    {db::likePrefix(nome)});
}

// Unlike listaValesAbertos, this also drops advances with quitado 'S', and puts the latest due
// date first.
QList<QVariantMap> listaValesParaBaixa()
{
    return db::rows(QStringLiteral("SELECT vale.codvale, vale.codfunc, vale.dtvale, cadfunc.nome, vale.dtvenc, vale.valor, "
                                   "vale.historico FROM vale, cadfunc WHERE vale.codfunc=cadfunc.codfunc "
                                   "AND COALESCE(vale.quitado,'N')<>'S' AND vale.dtpagamento IS NULL "
                                   "ORDER BY vale.dtvenc DESC, vale.codvale DESC"));
}

// Returns nullopt when no row has this code; a NULL date column becomes an invalid QDate.
std::optional<Vale> lerVale(qlonglong codvale)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT * FROM vale WHERE codvale=?"), {codvale});
    if (r.isEmpty())
        return std::nullopt;
    Vale v;
    v.codvale = codvale;
    v.codfunc = r.value(QStringLiteral("codfunc")).toInt();
    v.dtvale = r.value(QStringLiteral("dtvale")).toDate();
    v.dtvenc = r.value(QStringLiteral("dtvenc")).toDate();
    v.valor = centavos(r.value(QStringLiteral("valor")));
    v.historico = people::textoDe(r.value(QStringLiteral("historico")));
    v.dtpagamento = r.value(QStringLiteral("dtpagamento")).toDate();
    v.quitado = people::textoDe(r.value(QStringLiteral("quitado")));
    return v;
}

QString nomeFuncionario(int codfunc)
{
    return people::textoDe(db::scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=?"), {codfunc}));
}

qlonglong gravaVale(const Vale& novo, const std::optional<Vale>& lido, const sales::Operador& op,
                    const QString& caixaLogado)
{
    // Input is checked before the transaction opens, so a refusal here writes nothing.
    confere(novo);
    qlonglong resultado = 0;
    db::transaction([&] {
        // Reset inside the body, so a nonzero value is returned only when this run of the body
        // sets it.
        resultado = 0;
        const ParametrosVale par = parametros();
        const QVariant nome = db::scalar(QStringLiteral("SELECT nome FROM cadfunc WHERE codfunc=?"), {novo.codfunc});
        // An unknown employee code is refused inside the transaction, before anything is written.
        if (!nome.isValid())
            throw Recusa(QStringLiteral("Funcionário inexistente, por favor, verifique se digitou corretamente o "
                                        "código dele."),
                         QStringLiteral("Atenção"), shell::Icon::Information);
        // The payable's history is built from the employee's name; the history typed goes only
        // into the vale row.
        const QString historico = historicoVale(nome.toString());
        const QString valor = textoDecimal(novo.valor);
        if (!lido) {
            // The advance is filed under kContaVales, while its payable takes contavale from the
            // parameters.
            const qlonglong cod = db::insert(
                QStringLiteral("INSERT INTO vale (codfunc, dtvale, dtvenc, valor, historico, codconta, quitado, codusur, "
                               "nomeusur) VALUES (?,CURRENT_DATE,?,?,?,?,'N',?,?)"),
                {novo.codfunc, novo.dtvenc, valor, novo.historico, kContaVales, op.codigo(), op.usuario.left(50)});
            // the cash handed over, booked at once as a paid payable
            db::insert(QStringLiteral("INSERT INTO contaspagar (codfunc, dtlancamento, dtvencimento, dtpagamento, valor, "
                                      "vlpago, moeda, historico, codconta, quitado, codusur, nomeusur, codcaixa, "
                                      "codusurbaixa, codvale) "
                                      "VALUES (?,CURRENT_DATE,CURRENT_DATE,CURRENT_DATE,?,?,?,?,?,'S',?,?,?,?,?)"),
                       {novo.codfunc, valor, valor, par.moedadinheiro.toString(), historico, par.contavale,
                        op.codigo(), op.usuario.left(50), caixa(caixaLogado), op.codigo(), cod});
            resultado = cod;
            return;
        }
        // The update matches only a row that is still open and whose employee, due date, value and
        // history equal what was read. MySQL's <=> compares NULLs as equal. If another workstation
        // changed or settled the advance, n is 0 and 0 is returned with nothing written.
        const int n = db::execute(
            QStringLiteral("UPDATE vale SET codfunc=?, dtvenc=?, valor=?, historico=? WHERE codvale=? "
                           "AND dtpagamento IS NULL AND COALESCE(quitado,'N')<>'S' AND codfunc<=>? AND dtvenc<=>? "
                           "AND valor<=>CAST(? AS DECIMAL(15,2)) AND COALESCE(historico,'')=COALESCE(?,'')"),
            {novo.codfunc, novo.dtvenc, valor, novo.historico, lido->codvale, lido->codfunc, people::data(lido->dtvenc),
             textoDecimal(lido->valor), lido->historico});
        if (n != 1)
            return;
        // The payable the advance already has follows it; none is added. Paid
        // on an earlier day, it keeps that day's payment and the difference is
        // a correction of today, so no closed day's cash changes.
        const QVariantMap pag = db::row(QStringLiteral("SELECT coddebito, dtpagamento, valor, "
                                                       "EXISTS (SELECT 1 FROM movpagar m WHERE m.coddebito=contaspagar.coddebito) AS mov "
                                                       "FROM contaspagar WHERE codvale=? ORDER BY coddebito LIMIT 1 FOR UPDATE"),
                                        {lido->codvale});
        // FOR UPDATE locks the advance's first payable for the rest of the transaction. With no
        // payable, only the vale row changes and the code is returned.
        if (pag.isEmpty()) {
            resultado = lido->codvale;
            return;
        }
        const qlonglong coddebito = pag.value(QStringLiteral("coddebito")).toLongLong();
        const QDate pago = pag.value(QStringLiteral("dtpagamento")).toDate();
        // An unpaid payable, or one paid today with no movpagar rows, is rewritten in place. For
        // example, 100.00 raised to 120.00 on its own day just gets value and vlpago set to
        // 120.00.
        if (!pago.isValid() || (pago == QDate::currentDate() && pag.value(QStringLiteral("mov")).toInt() == 0)) {
            db::execute(QStringLiteral("UPDATE contaspagar SET codfunc=?, valor=?, vlpago=?, historico=? WHERE coddebito=?"),
                        {novo.codfunc, valor, valor, historico, coddebito});
            resultado = lido->codvale;
            return;
        }
        // The difference is taken from the payable's stored value. If 100.00 was paid yesterday, a
        // new 120.00 adds a 'C' movement of 20.00 today, and 80.00 adds -20.00; an unchanged value
        // adds none.
        garanteMovimentos(coddebito);
        const qint64 diferenca = novo.valor - centavos(pag.value(QStringLiteral("valor")));
        if (diferenca != 0)
            db::insert(QStringLiteral("INSERT INTO movpagar (coddebito, tipo, dtmovimento, valor, vlpago, moeda, codbanco, "
                                      "motivo, codusur, nomeusur) "
                                      "SELECT coddebito, 'C', CURRENT_DATE, ?, ?, moeda, codbanco, ?, ?, ? "
                                      "FROM contaspagar WHERE coddebito=?"),
                       {textoDecimal(diferenca), textoDecimal(diferenca), QStringLiteral("CORREÇÃO DO VALE"),
                        op.codigo(), op.usuario.left(50), coddebito});
        // Unlike the same-day branch, vlpago is not written here; resumeMovimentos runs next on
        // the payable.
        db::execute(QStringLiteral("UPDATE contaspagar SET codfunc=?, valor=?, historico=? WHERE coddebito=?"),
                    {novo.codfunc, valor, historico, coddebito});
        resumeMovimentos(coddebito);
        resultado = lido->codvale;
    });
    return resultado;
}

BaixaVale quitaVale(qlonglong codvale, const sales::Operador& op, const QString& caixaLogado)
{
    // JaQuitado is the default: unless the guarded update below hits exactly one row, it is what
    // gets returned.
    BaixaVale r = BaixaVale::JaQuitado;
    db::transaction([&] {
        r = BaixaVale::JaQuitado;
        const ParametrosVale par = parametros();
        // The open-state guard means a second call for the same advance finds no row, so a repeat
        // call books nothing.
        const int n = db::execute(QStringLiteral("UPDATE vale SET dtpagamento=CURRENT_DATE, quitado='S', codusurbaixa=?, "
                                                 "nomeusurbaixa=? WHERE codvale=? AND dtpagamento IS NULL "
                                                 "AND COALESCE(quitado,'N')<>'S'"),
                                  {op.codigo(), op.usuario.left(50), codvale});
        // A count other than 1 means the advance is missing, paid or settled. Otherwise the
        // receivable's history joins historicoVale's fixed prefix to the stored name and is cut to
        // 100 characters; the LEFT JOIN keeps an advance whose employee is gone, adding an empty
        // name.
        if (n != 1)
            return;
        // the amount and employee as stored, not as some window showed them
        db::execute(QStringLiteral("INSERT INTO contasreceber (codfunc, dtfaturamento, dtvencimento, dtquitacao, vltotal, "
                                   "vlliq, moeda, historico, codconta, acertado, codusur, nomeusur, codcaixa, "
                                   "codusurbaixa) "
                                   "SELECT vale.codfunc, CURRENT_DATE, CURRENT_DATE, CURRENT_DATE, vale.valor, vale.valor, "
                                   "?, LEFT(CONCAT(?, COALESCE(cadfunc.nome,'')),100), ?, 'S', ?, ?, ?, ? "
                                   "FROM vale LEFT JOIN cadfunc ON cadfunc.codfunc=vale.codfunc WHERE vale.codvale=?"),
                    {par.moedadinheiro, historicoVale({}), par.contavale, op.codigo(), op.usuario.left(50),
                     caixa(caixaLogado), op.codigo(), codvale});
        // Set last, so Quitado is returned only after both writes ran without throwing.
        r = BaixaVale::Quitado;
    });
    return r;
}

} // namespace finance

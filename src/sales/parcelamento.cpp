/*
 * Stages and concludes instalment plans. Rows are staged in cadformapag under the order's number
 * with tipo 1. adicionaParcela checks each new row against the value to settle under a lock.
 * concluiParcelamento swaps the client's pending titles (parcela 0) in contasreceber for
 * instalments 1..n marked acertado 'S'. desfazParcelamento turns those instalments back into one
 * pending title while none of them was received. Amounts are handled in cents; each write that
 * must stay consistent runs in one db::transaction, and a refusal inside one leaves the tables as
 * they were.
 */
#include "parcelamento.h"

#include "db/sql.h"
#include "dinheiro.h"

namespace sales {

namespace {
// Thrown inside the transaction so that it rolls back; carries the answer.
struct Desiste {
    Conclusao motivo;
};
} // namespace

QList<QVariantMap> parcelasPreparadas(qlonglong numped)
{
    // Rows are ordered by due date, with codforma settling ties.
    return db::rows(QStringLiteral("SELECT codforma, parcela, forma, dtvencimento, valor, codmoeda, txadministrativa "
                                   "FROM cadformapag WHERE numped=? AND tipo=1 ORDER BY dtvencimento, codforma"),
                    {numped});
}

TotaisParcelas totaisParcelas(qlonglong numped, qint64 valorAParcelar)
{
    // Counts and sums without a lock, for display; adicionaParcela repeats this with FOR UPDATE
    // before it writes.
    const QVariantMap r = db::row(QStringLiteral("SELECT COUNT(*) AS n, SUM(valor) AS soma FROM cadformapag "
                                                 "WHERE numped=? AND tipo=1"),
                                  {numped});
    TotaisParcelas t;
    t.quantidade = r.value(QStringLiteral("n")).toInt();
    t.soma = centavos(r.value(QStringLiteral("soma")));
    // Example: 10000 to settle with 7500 staged gives saldo 2500; a negative saldo means the
    // staged rows exceed the value.
    t.saldo = valorAParcelar - t.soma;
    return t;
}

QList<QVariantMap> formasPagamento()
{
    // Supplier allowances ('VB') are paid by the supplier, never by a client.
    return db::rows(QStringLiteral("SELECT codmoeda, moeda, txadministrativa, tipo FROM cadmoeda "
                                   "WHERE COALESCE(tipo,'')<>'VB' ORDER BY moeda, codmoeda"));
}

Adicao adicionaParcela(qlonglong numped, qint64 valorAParcelar, int parcela, const QDate& vencimento,
                       qlonglong codmoeda, qint64 valor)
{
    // Refused before any database work: zero or negative cents, or an invalid due date.
    if (valor <= 0 || !vencimento.isValid())
        return Adicao::ValorInvalido;
    Adicao resultado = Adicao::Adicionada;
    db::transaction([&] {
        // The form is read again inside the transaction with the same 'VB' exclusion as
        // formasPagamento, so an allowance code passed in directly is refused.
        const QVariantMap forma = db::row(
            QStringLiteral("SELECT moeda, txadministrativa FROM cadmoeda WHERE codmoeda=? AND COALESCE(tipo,'')<>'VB'"),
            {codmoeda});
        // Leaves the body with nothing written.
        if (forma.isEmpty()) {
            resultado = Adicao::FormaInvalida;
            return;
        }
        // Locks the plan's rows so that two desks cannot stage past the value.
        const QVariantMap r = db::row(QStringLiteral("SELECT COUNT(*) AS n, SUM(valor) AS soma FROM cadformapag "
                                                     "WHERE numped=? AND tipo=1 FOR UPDATE"),
                                      {numped});
        const int n = r.value(QStringLiteral("n")).toInt();
        const qint64 soma = centavos(r.value(QStringLiteral("soma")));
        const qint64 saldo = valorAParcelar - soma;
        // Three refusals: a non-empty plan already complete, an amount that would pass the value,
        // or a plan already past it. Example: 10000 to settle, 6000 staged: valor 5000 makes
        // 11000, Supera; valor 4000 reaches exactly 10000 and is staged, after which any further
        // row meets saldo 0 and is refused.
        if ((n > 0 && saldo == 0) || soma + valor > valorAParcelar || saldo < 0) {
            resultado = Adicao::Supera;
            return;
        }
        // The form's name and administrative rate are copied onto the staged row, and the amount
        // is written as decimal text made from the cents.
        db::insert(QStringLiteral("INSERT INTO cadformapag (parcela,dtvencimento,forma,numped,valor,tipo,codmoeda,txadministrativa) "
                                  "VALUES (?,?,?,?,?,1,?,?)"),
                   {parcela, vencimento, forma.value(QStringLiteral("moeda")), numped, textoDecimal(valor), codmoeda,
                    forma.value(QStringLiteral("txadministrativa"))});
        resultado = Adicao::Adicionada;
    });
    return resultado;
}

QDate proximoVencimento(const QDate& vencimento)
{
    // Example: the 31st of January gives the last day of February.
    return vencimento.addMonths(1);
}

bool excluiParcela(qlonglong codforma)
{
    // Matched by codforma alone, with no order or tipo filter; true only when exactly one row was
    // deleted.
    return db::execute(QStringLiteral("DELETE FROM cadformapag WHERE codforma=?"), {codforma}) == 1;
}

void descartaParcelamento(qlonglong numped)
{
    // Deletes only the order's tipo 1 rows; other cadformapag rows of the same order stay.
    db::execute(QStringLiteral("DELETE FROM cadformapag WHERE numped=? AND tipo=1"), {numped});
}

QList<QVariantMap> titulosPendentesDoCliente(qlonglong codcli)
{
    // Only billed titles still pending (parcela 0, acertado not 'S') of a client present in
    // cadcliente, in codrec order.
    return db::rows(QStringLiteral("SELECT contasreceber.codrec, contasreceber.numped, contasreceber.vlliq "
                                   "FROM contasreceber, cadcliente WHERE contasreceber.codcli=cadcliente.codcli "
                                   "AND contasreceber.acertado<>'S' AND contasreceber.dtfaturamento IS NOT NULL "
                                   "AND contasreceber.codcli=? AND contasreceber.parcela=0 ORDER BY contasreceber.codrec"),
                    {codcli});
}

Conclusao concluiParcelamento(qlonglong numped, qlonglong codcli, const QList<qlonglong>& titulos,
                              const Operador& op)
{
    // An empty list is answered as TituloJaAcertado before any database work.
    if (titulos.isEmpty())
        return Conclusao::TituloJaAcertado;
    try {
        db::transaction([&] {
            // The guard: every listed title must still be pending. Another
            // desk that concluded first has removed it, and we change nothing.
            QStringList marcas;
            QVariantList chaves;
            // One placeholder per listed title, bound in the same order in both queries that use
            // emTitulos.
            for (qlonglong codrec : titulos) {
                marcas << QStringLiteral("?");
                chaves << codrec;
            }
            const QString emTitulos = QStringLiteral("codrec IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
            const QString pendente = QStringLiteral(" AND parcela=0 AND acertado<>'S' AND dtquitacao IS NULL");
            // Sums and locks the listed titles that are still pending before deleting them; this
            // sum is what the instalments must add up to.
            const qint64 valorTitulos = centavos(db::scalar(
                QStringLiteral("SELECT SUM(vlliq) FROM contasreceber WHERE ") + emTitulos + pendente
                    + QStringLiteral(" FOR UPDATE"),
                chaves));
            const int removidos = db::execute(QStringLiteral("DELETE FROM contasreceber WHERE ") + emTitulos + pendente, chaves);
            // Fewer rows deleted than titles listed means one was concluded or received elsewhere.
            // A codrec repeated in the list is also deleted once and ends here. Throwing rolls the
            // delete back.
            if (removidos != titulos.size())
                throw Desiste{Conclusao::TituloJaAcertado};

            const QList<QVariantMap> parcelas = db::rows(
                QStringLiteral("SELECT codforma, dtvencimento, valor, codmoeda, txadministrativa FROM cadformapag "
                               "WHERE numped=? AND tipo=1 ORDER BY dtvencimento, codforma FOR UPDATE"),
                {numped});
            // With no staged rows, the rollback brings the deleted titles back.
            if (parcelas.isEmpty())
                throw Desiste{Conclusao::SemParcelas};
            qint64 soma = 0;
            for (const QVariantMap& p : parcelas)
                soma += centavos(p.value(QStringLiteral("valor")));
            // Example: titles 4000 + 6000 = 10000; staged rows of 5000 + 5000 conclude, while 5000
            // + 4000 give ValorNaoConfere and leave everything as it was.
            if (soma != valorTitulos)
                throw Desiste{Conclusao::ValorNaoConfere};

            // Instalments are numbered from 1 in due-date order. Each is written acertado 'S' and
            // billed today, with lote and numerodocumento '0', the operator's code (NULL when not
            // numeric) and name cut to 50 characters, and moedaorig holding the currency code as
            // text.
            int numero = 0;
            for (const QVariantMap& p : parcelas) {
                const QVariant codmoeda = p.value(QStringLiteral("codmoeda"));
                db::insert(QStringLiteral("INSERT INTO contasreceber (numped,codcli,parcela,vlliq,dtfaturamento,acertado,"
                                          "dtvencimento,txadministrativa,moeda,lote,numerodocumento,codusur,nomeusur,moedaorig) "
                                          "VALUES (?,?,?,?,CURRENT_DATE,'S',?,?,?,'0','0',?,?,?)"),
                           {numped, codcli, QString::number(++numero), textoDecimal(centavos(p.value(QStringLiteral("valor")))),
                            p.value(QStringLiteral("dtvencimento")), p.value(QStringLiteral("txadministrativa")), codmoeda,
                            op.codigo(), op.usuario.left(50), codmoeda.isNull() ? QVariant() : QVariant(codmoeda.toString())});
            }
            // The staging is cleared in the same transaction, so a concluded plan leaves no staged
            // rows behind.
            db::execute(QStringLiteral("DELETE FROM cadformapag WHERE numped=? AND tipo=1"), {numped});
        });
    } catch (const Desiste& d) {
        return d.motivo;
    }
    return Conclusao::Concluida;
}

Desfazimento desfazParcelamento(qlonglong numped, QString* motivo)
{
    Desfazimento resultado = Desfazimento::SemParcelamento;
    db::transaction([&] {
        resultado = Desfazimento::SemParcelamento;
        // Reads and locks the order's concluded instalments (parcela above 0, acertado 'S'); none
        // means there is no plan to undo.
        const QList<QVariantMap> parcelas = db::rows(
            QStringLiteral("SELECT codrec, codcli, parcela, vlliq, dtquitacao, cxencerrado FROM contasreceber "
                           "WHERE numped=? AND parcela>0 AND acertado='S' ORDER BY codrec FOR UPDATE"),
            {numped});
        if (parcelas.isEmpty())
            return;
        qint64 soma = 0;
        QStringList marcas;
        QVariantList chaves;
        for (const QVariantMap& p : parcelas) {
            // Received at the desk, reconciled, settled, or counted in a closed
            // cash period: the plan is history and stays as it is.
            const QDate encerrado = p.value(QStringLiteral("cxencerrado")).toDate();
            const QDate quitado = p.value(QStringLiteral("dtquitacao")).toDate();
            // Every row is checked before anything is deleted, so the first refused instalment in
            // codrec order stops the undo with nothing changed, and motivo names that one.
            if (encerrado.isValid() || quitado.isValid()) {
                if (motivo)
                    *motivo = QStringLiteral("a parcela %1 já foi %2 em %3")
                                  .arg(p.value(QStringLiteral("parcela")).toString(),
                                       encerrado.isValid() ? QStringLiteral("fechada no caixa encerrado")
                                                           : QStringLiteral("recebida"),
                                       (encerrado.isValid() ? encerrado : quitado).toString(QStringLiteral("dd/MM/yyyy")));
                resultado = Desfazimento::ParcelaRecebida;
                return;
            }
            // Sums in cents the value the pending title is rebuilt with.
            soma += centavos(p.value(QStringLiteral("vlliq")));
            marcas << QStringLiteral("?");
            chaves << p.value(QStringLiteral("codrec"));
        }
        // Deletes exactly the locked rows by codrec. The client then comes from the first
        // instalment, and the rebuilt title's vlliq is their sum: 5000 + 5000 give back one title
        // of 10000.
        db::execute(QStringLiteral("DELETE FROM contasreceber WHERE codrec IN (") + marcas.join(QLatin1Char(','))
                        + QLatin1Char(')'),
                    chaves);
        // The pending title comes back with the billing date of its order.
        db::insert(QStringLiteral("INSERT INTO contasreceber (numped,codcli,parcela,vlliq,dtfaturamento,acertado) "
                                  "VALUES (?,?,'0',?,COALESCE((SELECT dtfatura FROM pedido WHERE numped=?),CURRENT_DATE),'N')"),
                   {numped, parcelas.first().value(QStringLiteral("codcli")), textoDecimal(soma), numped});
        resultado = Desfazimento::Desfeito;
    });
    return resultado;
}

} // namespace sales

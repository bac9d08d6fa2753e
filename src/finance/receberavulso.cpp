/*
 * Lists, reads and writes receivables entered by hand (avulso='S') and looks up what their window
 * shows. gravaTituloAvulso checks the form first. It then inserts a new open title, or updates the
 * stored one only if it is still unpaid and every field still equals what lerTituloAvulso
 * returned. A changed amount is logged to alteracaoreceber in the same transaction, and
 * alteracoesValor reads that log back. Amounts travel in cents and are written as decimal text.
 */
#include "receberavulso.h"
#include "valoresfinanceiros.h"

#include "db/sql.h"
#include "people/valores.h"
#include "sales/dinheiro.h"

namespace finance {

using people::Recusa;

QList<QVariantMap> listaTitulosAbertos(const QString& nome, int limite)
{
    QString sql = QStringLiteral(
        "SELECT contasreceber.codrec, cadcliente.codcli, cadcliente.cliente, contasreceber.dtvencimento, "
        "contasreceber.vlliq, contasreceber.numped, contasreceber.dtfaturamento "
        "FROM contasreceber JOIN cadcliente ON cadcliente.codcli=contasreceber.codcli "
        "WHERE contasreceber.avulso='S' AND contasreceber.dtquitacao IS NULL ");
    QVariantList params;
    if (!nome.isEmpty()) {
        sql += QStringLiteral("AND cadcliente.cliente LIKE ? ");
        params << db::likePrefix(nome);
    }
    // limite is bound last so it matches the LIMIT placeholder appended below, whether or not the
    // name filter was added.
    params << limite;
    return db::rows(sql + QStringLiteral("ORDER BY cadcliente.cliente, contasreceber.codrec LIMIT ?"), params);
}

std::optional<TituloAvulso> lerTituloAvulso(qlonglong codrec)
{
    // a sale's or an advance's title is not this window's to change
    const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contasreceber WHERE codrec=? AND avulso='S'"), {codrec});
    if (r.isEmpty())
        return std::nullopt;
    TituloAvulso t;
    t.codrec = codrec;
    t.codcli = r.value(QStringLiteral("codcli")).toLongLong();
    t.vlliq = sales::centavos(r.value(QStringLiteral("vlliq")));
    t.dtvencimento = r.value(QStringLiteral("dtvencimento")).toDate();
    // A null moeda reads as 0 here, which matches the COALESCE(moeda,0) used when the update
    // compares the title as read.
    t.moeda = r.value(QStringLiteral("moeda")).toInt();
    // numped stays empty when null, so the update can compare it with <=> against a stored NULL.
    if (!r.value(QStringLiteral("numped")).isNull())
        t.numped = r.value(QStringLiteral("numped")).toLongLong();
    t.dtfaturamento = r.value(QStringLiteral("dtfaturamento")).toDate();
    t.dtquitacao = r.value(QStringLiteral("dtquitacao")).toDate();
    return t;
}

qlonglong gravaTituloAvulso(const TituloAvulso& novo, const std::optional<TituloAvulso>& lido,
                            const sales::Operador& op, const QString& caixaLogado)
{
    // Each refusal throws Recusa before anything is written, so a refused form leaves the database
    // untouched.
    if (!db::scalar(QStringLiteral("SELECT 1 FROM cadcliente WHERE codcli=?"), {novo.codcli}).isValid())
        throw Recusa(QStringLiteral("Por favor, informe um cliente cadastrado."));
    if (novo.moeda <= 0 || !db::scalar(QStringLiteral("SELECT 1 FROM cadmoeda WHERE codmoeda=?"), {novo.moeda}).isValid())
        throw Recusa(QStringLiteral("Por favor, selecione a moeda do título."));
    if (novo.vlliq <= 0)
        throw Recusa(QStringLiteral("Por favor, digite um valor maior que zero."));
    confereValor(novo.vlliq, QStringLiteral("Valor:"));
    if (!novo.dtvencimento.isValid())
        throw Recusa(QStringLiteral("Por favor, informe o vencimento do título."));
    // An empty numped is bound as a typed NULL, so the column gets NULL rather than 0.
    const QVariant numped = novo.numped ? QVariant(*novo.numped) : QVariant(QMetaType(QMetaType::LongLong));
    const QString valor = sales::textoDecimal(novo.vlliq);
    if (!lido) {
        bool ok = false;
        // A caixaLogado that is not a number stores a NULL cash desk instead of 0.
        const int caixa = caixaLogado.toInt(&ok);
        // 'N': an open title the cash closing does not take until it is received
        return db::insert(
            QStringLiteral("INSERT INTO contasreceber (codcli, vlliq, dtvencimento, moeda, numped, parcela, dtfaturamento, "
                           "codusur, nomeusur, codcaixa, moedaorig, acertado, avulso) "
                           "VALUES (?,?,?,?,?,'1',CURRENT_DATE,?,?,?,?,'N','S')"),
            {novo.codcli, valor, novo.dtvencimento, novo.moeda, numped, op.codigo(), op.usuario.left(50),
             ok ? QVariant(caixa) : QVariant(QMetaType(QMetaType::Int)), QString::number(novo.moeda)});
    }
    qlonglong r = 0;
    db::transaction([&] {
        // r is set only after the update matched, so it stays 0 whenever the title no longer
        // matches what was read.
        r = 0;
        // The WHERE repeats each field as read, using <=> so that NULLs compare equal and casting
        // the read amount to DECIMAL(15,2) so that text such as 10.5 matches a stored 10.50. A
        // title paid or edited elsewhere matches no row. moedaorig keeps its first value: only an
        // empty or null one takes the new code.
        const int n = db::execute(
            QStringLiteral("UPDATE contasreceber SET codcli=?, vlliq=?, dtvencimento=?, moeda=?, numped=?, "
                           "moedaorig=COALESCE(NULLIF(moedaorig,''), ?) "
                           "WHERE codrec=? AND avulso='S' AND dtquitacao IS NULL AND codcli<=>? "
                           "AND vlliq<=>CAST(? AS DECIMAL(15,2)) AND dtvencimento<=>? AND COALESCE(moeda,0)=? AND numped<=>?"),
            {novo.codcli, valor, novo.dtvencimento, novo.moeda, numped, QString::number(novo.moeda), lido->codrec,
             lido->codcli, sales::textoDecimal(lido->vlliq), people::data(lido->dtvencimento), lido->moeda,
             lido->numped ? QVariant(*lido->numped) : QVariant(QMetaType(QMetaType::LongLong))});
        // No row matched, so the title changed since it was read: no log is written and 0 is
        // returned.
        if (n != 1)
            return;
        // a changed amount is kept with who changed it and when
        if (novo.vlliq != lido->vlliq)
            db::insert(QStringLiteral("INSERT INTO alteracaoreceber (codrec, vlanterior, vlnovo, codusur, nomeusur) "
                                      "VALUES (?,?,?,?,?)"),
                       {lido->codrec, sales::textoDecimal(lido->vlliq), valor, op.codigo(), op.usuario.left(50)});
        r = lido->codrec;
    });
    return r;
}

QList<QVariantMap> alteracoesValor(qlonglong codrec)
{
    // Ordering by codalteracao gives the changes in the order they were inserted.
    return db::rows(QStringLiteral("SELECT vlanterior, vlnovo, codusur, nomeusur, momento FROM alteracaoreceber "
                                   "WHERE codrec=? ORDER BY codalteracao"),
                    {codrec});
}

QString tipoMoeda(int codmoeda)
{
    return people::textoDe(db::scalar(QStringLiteral("SELECT tipo FROM cadmoeda WHERE codmoeda=?"), {codmoeda}));
}

QVariantMap dadosCliente(qlonglong codcli)
{
    return db::row(QStringLiteral("SELECT cliente, endereco, bairro, cidade, uf, cep, cpf, cnpj FROM cadcliente "
                                  "WHERE codcli=?"),
                   {codcli});
}

} // namespace finance

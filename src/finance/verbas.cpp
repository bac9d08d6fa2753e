/*
 * Keeps supplier allowances as receivables in contasreceber, on the account that the parameters
 * name in contaverbafornec. listaVerbas and contaDeVerba reach that account through a join with
 * cadparametos. incluiVerba validates the entry, then inserts it in a transaction that also reads
 * the account and payment form. baixaVerba settles a title with a conditional update that only one
 * desk can win. Wherever a single parameters row is read, it is the one with the lowest id.
 */
#include "verbas.h"

#include "valoresfinanceiros.h"

#include "db/sql.h"
#include "people/recusa.h"
#include "people/valores.h"
#include "sales/dinheiro.h"

namespace finance {

QList<QVariantMap> listaVerbas(const QString& nome)
{
    // The join with cadparametos keeps only receivables on an allowance account, and dtquitacao IS
    // NULL keeps only the unsettled ones.
    QString sql = QStringLiteral(
        "SELECT contasreceber.codrec, contasreceber.dtvencimento, contasreceber.vlliq, contasreceber.numped, "
        "contasreceber.codcli, cadcliente.cliente, contasreceber.dtfaturamento "
        "FROM contasreceber JOIN cadparametos ON contasreceber.codconta=cadparametos.contaverbafornec "
        "JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
        "WHERE contasreceber.dtquitacao IS NULL ");
    QVariantList params;
    // An empty name adds no filter, so every open allowance is listed.
    if (!nome.isEmpty()) {
        sql += QStringLiteral("AND cadcliente.cliente LIKE ? ");
        params << db::likePrefix(nome);
    }
    // codrec breaks ties between titles due on the same day, so the order is stable.
    return db::rows(sql + QStringLiteral("ORDER BY contasreceber.dtvencimento, contasreceber.codrec"), params);
}

QVariantMap contaDeVerba()
{
    // The inner join yields no row, and so an empty map, when there is no parameters row or when
    // its account is missing from cadcontagerencial.
    return db::row(QStringLiteral("SELECT c.codconta, c.descricao FROM cadparametos p "
                                  "JOIN cadcontagerencial c ON c.codconta=p.contaverbafornec ORDER BY p.id LIMIT 1"));
}

qlonglong incluiVerba(const NovaVerba& v, const sales::Operador& op)
{
    using people::Recusa;
    // The checks run in this order and the first failure throws before anything is written.
    if (!db::scalar(QStringLiteral("SELECT 1 FROM cadcliente WHERE codcli=?"), {v.codcli}).isValid())
        throw Recusa(QStringLiteral("Informe o fornecedor da verba (cadastrado como cliente)."));
    if (v.valor <= 0)
        throw Recusa(QStringLiteral("Por favor, digite um valor maior que zero."));
    // Bounds the amount to what a DECIMAL(15,2) column holds.
    confereValor(v.valor, QStringLiteral("Valor:"));
    if (!v.dtvencimento.isValid())
        throw Recusa(QStringLiteral("Por favor, informe o vencimento da verba."));
    // A history made only of blanks is refused, and the trimmed text is what gets stored.
    if (v.historico.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, informe o histórico da verba."));
    people::confereTamanho(v.historico, 100, QStringLiteral("Histórico:"));
    qlonglong cod = 0;
    db::transaction([&] {
        // The account is read inside the same transaction as the insert that uses it.
        const QVariantMap conta = contaDeVerba();
        if (conta.isEmpty())
            throw Recusa(QStringLiteral("Informe a Conta Gerencial da Verba de Fornecedores no Cadastro de Parâmetros "
                                        "antes de lançar uma verba."),
                         QStringLiteral("Atenção"), shell::Icon::Error);
        // the allowance payment form of the parameters, else one of that kind: the cash desk never lists it
        const QVariant moeda = db::scalar(QStringLiteral(
            "SELECT COALESCE((SELECT m.codmoeda FROM cadparametos p JOIN cadmoeda m ON m.codmoeda=p.moedaverba "
            "ORDER BY p.id LIMIT 1), (SELECT codmoeda FROM cadmoeda WHERE tipo='VB' ORDER BY codmoeda LIMIT 1))"));
        // moeda is the parameters' moedaverba when cadmoeda has that code, else the lowest code of
        // tipo 'VB', else null. A null goes in as a typed null in both moeda and moedaorig;
        // otherwise moedaorig gets the code as text. The amount goes in as decimal text made from
        // the cents, and the operator name is cut to 50 characters.
        cod = db::insert(QStringLiteral("INSERT INTO contasreceber (codcli, vlliq, dtvencimento, historico, codconta, "
                                        "moeda, moedaorig, parcela, dtfaturamento, acertado, codusur, nomeusur) "
                                        "VALUES (?,?,?,?,?,?,?,'1',CURRENT_DATE,'N',?,?)"),
                         {v.codcli, sales::textoDecimal(v.valor), v.dtvencimento, v.historico.trimmed(),
                          conta.value(QStringLiteral("codconta")),
                          moeda.isNull() ? QVariant(QMetaType(QMetaType::Int)) : moeda,
                          moeda.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(moeda.toString()),
                          op.codigo(), op.usuario.left(50)});
    });
    return cod;
}

BaixaVerba baixaVerba(qlonglong codrec, const sales::Operador& op)
{
    // r starts as JaBaixada and is set again at the top of the body, so the result comes only from
    // the update that this body ran.
    BaixaVerba r = BaixaVerba::JaBaixada;
    db::transaction([&] {
        r = BaixaVerba::JaBaixada;
        // read anew: another workstation may have changed them
        const QVariantMap p = db::row(QStringLiteral("SELECT moedadinheiro, bancorecebeverbafornec, contaverbafornec "
                                                     "FROM cadparametos ORDER BY id LIMIT 1"));
        // When there is no parameters row, every value is null, so that case is refused with the
        // same message.
        for (const char* c : {"moedadinheiro", "bancorecebeverbafornec", "contaverbafornec"})
            if (p.value(QString::fromLatin1(c)).isNull())
                throw people::Recusa(
                    QStringLiteral("Por favor, verifique os seguintes parâmetros:\n\n- Código do Banco de Recebimento "
                                   "de Verba no Cadastro de Parâmetros do Sistema\n- Código da Moeda Dinheiro no "
                                   "Cadastro de Parâmetros\n- Código da Conta Gerencial da Verba de Fornecedores no "
                                   "Cadastro de Parâmetros"),
                    QStringLiteral("Atenção"), shell::Icon::Error);
        const QVariant banco = p.value(QStringLiteral("bancorecebeverbafornec"));
        // The dtquitacao IS NULL condition lets only the first desk match; a later update finds no
        // row. The codconta condition keeps a codrec from another account from being settled here.
        // The receiving bank code fills both codbanco and codcaixa.
        const int n = db::execute(
            QStringLiteral("UPDATE contasreceber SET dtquitacao=CURRENT_DATE, moeda=?, cxencerrado=NULL, acertado='S', "
                           "codusurbaixa=?, codbanco=?, codcaixa=? "
                           "WHERE codrec=? AND dtquitacao IS NULL AND codconta=?"),
            {p.value(QStringLiteral("moedadinheiro")), op.codigo(), banco, banco, codrec,
             p.value(QStringLiteral("contaverbafornec"))});
        // Any count other than one counts as already settled, for example 0 when another desk won
        // or when the title is not an allowance.
        r = n == 1 ? BaixaVerba::Baixada : BaixaVerba::JaBaixada;
    });
    return r;
}

} // namespace finance

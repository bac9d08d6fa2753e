#include "verbas.h"

#include "db/sql.h"
#include "people/recusa.h"

namespace finance {

QList<QVariantMap> listaVerbas(const QString& nome)
{
    QString sql = QStringLiteral(
        "SELECT contasreceber.codrec, contasreceber.dtvencimento, contasreceber.vlliq, contasreceber.numped, "
        "contasreceber.codcli, cadcliente.cliente, contasreceber.dtfaturamento "
        "FROM contasreceber JOIN cadparametos ON contasreceber.codconta=cadparametos.contaverbafornec "
        "JOIN cadcliente ON contasreceber.codcli=cadcliente.codcli "
        "WHERE contasreceber.dtquitacao IS NULL ");
    QVariantList params;
    if (!nome.isEmpty()) {
        sql += QStringLiteral("AND cadcliente.cliente LIKE ? ");
        params << db::likePrefix(nome);
    }
    return db::rows(sql + QStringLiteral("ORDER BY contasreceber.dtvencimento, contasreceber.codrec"), params);
}

BaixaVerba baixaVerba(qlonglong codrec, const sales::Operador& op)
{
    BaixaVerba r = BaixaVerba::JaBaixada;
    db::transaction([&] {
        r = BaixaVerba::JaBaixada;
        // read anew: another workstation may have changed them
        const QVariantMap p = db::row(QStringLiteral("SELECT moedadinheiro, bancorecebeverbafornec, contaverbafornec "
                                                     "FROM cadparametos ORDER BY id LIMIT 1"));
        for (const char* c : {"moedadinheiro", "bancorecebeverbafornec", "contaverbafornec"})
            if (p.value(QString::fromLatin1(c)).isNull())
                throw people::Recusa(
                    QStringLiteral("Por favor, verifique os seguintes parâmetros:\n\n- Código do Banco de Recebimento "
                                   "de Verba no Cadastro de Parâmetros do Sistema\n- Código da Moeda Dinheiro no "
                                   "Cadastro de Parâmetros\n- Código da Conta Gerencial da Verba de Fornecedores no "
                                   "Cadastro de Parâmetros"),
                    QStringLiteral("Atenção"), shell::Icon::Error);
        const QVariant banco = p.value(QStringLiteral("bancorecebeverbafornec"));
        const int n = db::execute(
            QStringLiteral("UPDATE contasreceber SET dtquitacao=CURRENT_DATE, moeda=?, cxencerrado=NULL, acertado='S', "
                           "codusurbaixa=?, codbanco=?, codcaixa=? "
                           "WHERE codrec=? AND dtquitacao IS NULL AND codconta=?"),
            {p.value(QStringLiteral("moedadinheiro")), op.codigo(), banco, banco, codrec,
             p.value(QStringLiteral("contaverbafornec"))});
        r = n == 1 ? BaixaVerba::Baixada : BaixaVerba::JaBaixada;
    });
    return r;
}

} // namespace finance

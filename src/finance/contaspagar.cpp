#include "contaspagar.h"
#include "valoresfinanceiros.h"

#include "db/sql.h"
#include "people/valores.h"
#include "sales/dinheiro.h"

namespace finance {

using sales::centavos;
using sales::textoDecimal;

namespace {

// A payable whose supplier is unknown or 0 is still a debt: it stays listed.
const QString kEmAberto = QStringLiteral(
    "FROM contaspagar LEFT JOIN cadfornec ON cadfornec.codfornec=contaspagar.codfornec "
    "WHERE contaspagar.dtpagamento IS NULL ");
const QString kOrdem = QStringLiteral("ORDER BY contaspagar.dtvencimento, contaspagar.coddebito");

// The payable as the window read it: still unpaid and with the values shown.
QString guarda()
{
    return QStringLiteral(" AND dtpagamento IS NULL AND COALESCE(quitado,'N')<>'S' AND COALESCE(codfornec,0)=? "
                          "AND COALESCE(codconta,0)=? AND dtvencimento<=>? AND valor<=>CAST(? AS DECIMAL(15,2)) "
                          "AND COALESCE(historico,'')=COALESCE(?,'') AND COALESCE(tipo,'')=COALESCE(?,'') AND numnota<=>? AND dtemissaonf<=>?");
}

QVariantList valoresGuarda(const ContaPagar& c)
{
    return {c.codfornec, c.codconta, people::data(c.dtvencimento), textoDecimal(c.valor), c.historico, c.tipo, c.numnota ? QVariant(*c.numnota) : QVariant(QMetaType(QMetaType::Int)),
            people::data(c.dtemissaonf)};
}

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
    return c;
}

void confere(const ContaPagar& c)
{
    if (c.valor <= 0)
        throw Recusa(QStringLiteral("Por favor, digite um valor real válido."), QStringLiteral("Informação"),
                     shell::Icon::Information);
    confereValor(c.valor, QStringLiteral("Valor:"));
    if (!c.dtvencimento.isValid() || c.historico.trimmed().isEmpty())
        throw Recusa(QStringLiteral("Por favor, verifique se algum campo ficou sem ser preenchido."));
    people::confereTamanho(c.historico, 500, QStringLiteral("Histórico:"));
    if (c.tipo.size() > 1)
        throw Recusa(QStringLiteral("O tipo do título deve ser \"A\" ou \"B\"."));
}

} // namespace

QList<QVariantMap> listaContasPagar(const QString& fornecedor)
{
    const QString colunas = QStringLiteral(
        "SELECT contaspagar.coddebito, contaspagar.dtlancamento, contaspagar.dtvencimento, contaspagar.codfornec, "
        "cadfornec.fornecedor, contaspagar.vldesconto, contaspagar.vljuros, contaspagar.valor ");
    if (fornecedor.isEmpty())
        return db::rows(colunas + kEmAberto + kOrdem);
    return db::rows(colunas + kEmAberto + QStringLiteral("AND cadfornec.fornecedor LIKE ? ") + kOrdem,
                    {db::likePrefix(fornecedor)});
}

QList<QVariantMap> listaParaBaixa()
{
    return db::rows(QStringLiteral("SELECT contaspagar.coddebito, contaspagar.dtlancamento, contaspagar.dtvencimento, "
                                   "contaspagar.codfornec, cadfornec.fornecedor, contaspagar.vldesconto, "
                                   "contaspagar.vljuros, contaspagar.valor, contaspagar.historico, contaspagar.codconta, "
                                   "contaspagar.moeda, contaspagar.quitado, contaspagar.dtpagamento, contaspagar.vlpago ")
                    + kEmAberto + kOrdem);
}

std::optional<ContaPagar> lerContaPagar(qlonglong coddebito, const QString& conn)
{
    const QVariantMap r = db::row(QStringLiteral("SELECT * FROM contaspagar WHERE coddebito=?"), {coddebito}, conn);
    if (r.isEmpty())
        return std::nullopt;
    return deLinha(r);
}

qlonglong gravaContaPagar(const ContaPagar& novo, const std::optional<ContaPagar>& lido,
                          const sales::Operador& operador, const QString& conn)
{
    confere(novo);
    const QVariant numnota = novo.numnota ? QVariant(*novo.numnota) : QVariant(QMetaType(QMetaType::Int));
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
    QVariantList params{novo.codfornec, novo.codconta, people::data(novo.dtvencimento), textoDecimal(novo.valor),
                        novo.historico, people::texto(novo.tipo), numnota, people::data(novo.dtemissaonf),
                        lido->coddebito};
    params << valoresGuarda(*lido);
    const int n = db::execute(QStringLiteral("UPDATE contaspagar SET codfornec=?, codconta=?, dtvencimento=?, valor=?, "
                                             "historico=?, tipo=?, numnota=?, dtemissaonf=? WHERE coddebito=?")
                                  + guarda(),
                              params, conn);
    return n == 1 ? lido->coddebito : 0;
}

ExclusaoPagar excluiContaPagar(const ContaPagar& lido, const QString& conn)
{
    if (lido.pago())
        return ExclusaoPagar::JaPago;
    QVariantList params{lido.coddebito};
    params << valoresGuarda(lido);
    if (db::execute(QStringLiteral("DELETE FROM contaspagar WHERE coddebito=?") + guarda(), params, conn) == 1)
        return ExclusaoPagar::Excluido;
    const auto agora = lerContaPagar(lido.coddebito, conn);
    return agora && agora->pago() ? ExclusaoPagar::JaPago : ExclusaoPagar::Alterado;
}

qint64 valorPago(qint64 valor, qint64 juros, qint64 desconto)
{
    return valor + juros - desconto;
}

Quitacao quitaContaPagar(const ContaPagar& lido, const Pagamento& p, const sales::Operador& operador,
                         const QString& conn)
{
    if (lido.pago())
        return Quitacao::JaPago;
    if (p.vldesconto < 0 || p.vljuros < 0)
        throw Recusa(QStringLiteral("Desconto e juros não podem ser negativos."));
    confereValor(p.vldesconto, QStringLiteral("Valor Desconto:"));
    confereValor(p.vljuros, QStringLiteral("Valor Juros:"));
    const qint64 pago = valorPago(lido.valor, p.vljuros, p.vldesconto);
    if (pago < 0)
        throw Recusa(QStringLiteral("O desconto não pode ser maior que o valor do título com os juros."));
    Quitacao r = Quitacao::Alterado;
    db::transaction(
        [&] {
            r = Quitacao::Alterado;
            if (!db::scalar(QStringLiteral("SELECT 1 FROM cadbanco WHERE codbanco=?"), {p.codbanco}, conn).isValid())
                throw Recusa(QStringLiteral("Você tem que digitar um código válido para o banco em que vai baixar"),
                             QStringLiteral("Atenção"), shell::Icon::Error);
            if (!db::scalar(QStringLiteral("SELECT 1 FROM cadmoeda WHERE codmoeda=?"), {p.codmoeda}, conn).isValid())
                throw Recusa(QStringLiteral("Por favor, selecione uma moeda para ser possível executar a baixa do título."),
                             QStringLiteral("Atenção"), shell::Icon::Error);
            QVariantList params{textoDecimal(p.vldesconto), textoDecimal(p.vljuros), textoDecimal(pago),
                                QString::number(p.codmoeda), p.codbanco, operador.codigo(), lido.coddebito};
            params << valoresGuarda(lido);
            const int n = db::execute(
                QStringLiteral("UPDATE contaspagar SET dtpagamento=CURRENT_DATE, quitado='S', vldesconto=?, vljuros=?, "
                               "vlpago=?, moeda=?, codbanco=?, codusurbaixa=? WHERE coddebito=?")
                    + guarda(),
                params, conn);
            if (n == 1) {
                r = Quitacao::Quitado;
                return;
            }
            const auto agora = lerContaPagar(lido.coddebito, conn);
            r = agora && agora->pago() ? Quitacao::JaPago : Quitacao::Alterado;
        },
        conn);
    return r;
}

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

#include "entradamercadorias.h"
#include "fornecedores.h"

#include "db/entrada.h"
#include "db/sql.h"

#include <QRegularExpression>
#include <algorithm>

namespace stock {

namespace {

QVariant codigoUsuario(const QString& codUsuario)
{
    bool ok = false;
    const qlonglong c = codUsuario.toLongLong(&ok);
    return ok ? QVariant(c) : QVariant(QMetaType::fromType<qlonglong>());
}

QVariant textoOuNulo(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// A draft header is the row "Novo" stored, still without its invoice number.
const QString kRascunho = QStringLiteral("(numnota IS NULL OR numnota=0)");

// Lines per INSERT: one statement per hundred lines keeps a long invoice quick.
constexpr int kLinhasPorInsert = 100;

} // namespace

Fixed ItemEntrada::vltotal() const
{
    if (totalNota)
        return totalNota->rounded(2);
    const Fixed vdesc = desconto.isZero() ? Fixed() : Fixed::percent(desconto, prcompra, Fixed::kScale);
    const Fixed vipi = aliqipi.isZero() ? Fixed() : Fixed::percent(aliqipi, prcompra, Fixed::kScale);
    return Fixed::mul(frete + (prcompra - vdesc + vipi), qtent, 2);
}

std::optional<Rascunho> abreEntrada(const QString& codUsuario, const QString& usuario)
{
    const QVariantMap conta = db::row(QStringLiteral(
        "SELECT cadcontagerencial.codconta, cadcontagerencial.descricao FROM cadcontagerencial, cadparametos "
        "WHERE cadcontagerencial.codconta=cadparametos.contcompramercadoria LIMIT 1"));
    if (conta.isEmpty())
        return std::nullopt;
    Rascunho r;
    r.codconta = conta.value(QStringLiteral("codconta")).toInt();
    r.conta = conta.value(QStringLiteral("descricao")).toString();
    r.numtransent = db::insert(QStringLiteral("INSERT INTO nfentradas (numnota, dtentrada, codconta, codusurent, usurent) "
                                              "VALUES (0, CURRENT_DATE, ?, ?, ?)"),
                               {r.codconta, codigoUsuario(codUsuario), usuario.left(50)});
    return r;
}

namespace {

// The issuer of an imported invoice as a supplier, inside the entry's transaction: the row
// registered meanwhile (another desk, the supplier window) if there is one, else a new one.
// The CNPJ's claim row makes a second desk registering the same issuer wait for the first
// and take its supplier (on a cluster the second fails at COMMIT, runs again and finds it).
qlonglong fornecedorDaNota(const Fornecedor& novo, const QString& conn)
{
    const QString cnpj = QString(novo.cgc).remove(QRegularExpression(QStringLiteral("\\D")));
    if (const auto existente = fornecedorPorCnpj(cnpj, conn))
        return *existente;
    if (cnpj.isEmpty() || cnpj.size() > 14)
        return gravaFornecedor(novo, conn);
    if (db::execute(QStringLiteral("INSERT IGNORE INTO fornecedorcnpj (cnpj) VALUES (?)"), {cnpj}, conn) != 1) {
        // claimed by a desk that has committed: a locking read sees its rows, the snapshot does not
        const QVariant dele = db::scalar(QStringLiteral("SELECT f.codfornec FROM fornecedorcnpj c "
                                                        "JOIN cadfornec f ON f.codfornec=c.codfornec "
                                                        "WHERE c.cnpj=? LOCK IN SHARE MODE"),
                                         {cnpj}, conn);
        if (dele.isValid())
            return dele.toLongLong();
        // its supplier was deleted since: the claim passes to this one
    }
    const qlonglong codfornec = gravaFornecedor(novo, conn);
    db::execute(QStringLiteral("UPDATE fornecedorcnpj SET codfornec=? WHERE cnpj=?"), {codfornec, cnpj}, conn);
    return codfornec;
}

// A product registered from an invoice line: for resale, with the invoice's
// description, unit, NCM, CEST, bar code and cost; prices wait for the cost sheet.
qlonglong gravaProdutoDaNota(const ProdutoNovo& p, qlonglong codfornec, const QString& conn)
{
    return db::insert(QStringLiteral("INSERT INTO cadprod (descricao, revenda, codfornec, und, ncm, cest, ean13, pcompra, "
                                     "iss, comissao, percomis, pcusto, punit, percustoop, perlucro, qtestoque, dtcadastro) "
                                     "VALUES (?, 'S', ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, CURRENT_DATE)"),
                      {p.descricao.left(100), codfornec, textoOuNulo(p.und.left(6)), textoOuNulo(p.ncm),
                       textoOuNulo(p.cest), textoOuNulo(p.ean.left(20)), p.pcompra.isEmpty() ? QStringLiteral("0") : p.pcompra},
                      conn);
}

// What the next invoice of this supplier needs not ask again: each code's
// product and factor, the CFOP pairs that were missing; and a product's NCM
// and CEST when its registry has none yet.
void lembraDaNota(const QList<ItemEntrada>& itens, qlonglong codfornec, const QString& conn)
{
    for (const ItemEntrada& it : itens) {
        if (!it.cprod.isEmpty() && it.codprod > 0 && it.fator.isPositive())
            db::execute(QStringLiteral("INSERT INTO fornecprod (codfornec, cprod, codprod, fator) VALUES (?, ?, ?, ?) "
                                       "ON DUPLICATE KEY UPDATE codprod=VALUES(codprod), fator=VALUES(fator)"),
                        {codfornec, it.cprod, it.codprod, it.fator.text(4)}, conn);
        if (it.cfopFornecedor > 0 && it.cfop > 0)
            db::execute(QStringLiteral("INSERT IGNORE INTO cfopentrada (cfopfornecedor, cfopentrada) VALUES (?, ?)"),
                        {it.cfopFornecedor, it.cfop}, conn);
        if (!it.ncm.isEmpty())
            db::execute(QStringLiteral("UPDATE cadprod SET ncm=? WHERE codprod=? AND COALESCE(ncm,'')=''"),
                        {it.ncm, it.codprod}, conn);
        if (!it.cest.isEmpty())
            db::execute(QStringLiteral("UPDATE cadprod SET cest=? WHERE codprod=? AND COALESCE(cest,'')=''"),
                        {it.cest, it.codprod}, conn);
    }
}

// The invoice's instalments as the supplier's payables, in the account of goods
// purchases. One already booked (typed in the payables window before, or an
// earlier entry) for the same supplier, invoice, due date and amount stays alone.
void lancaParcelas(const CabecalhoEntrada& cab, qlonglong codfornec, const QVariant& codUsur, const QString& usur,
                   const QString& conn)
{
    if (cab.parcelas.isEmpty())
        return;
    const QVariant codconta = db::scalar(QStringLiteral("SELECT codconta FROM nfentradas WHERE numtransent=?"),
                                         {cab.numtransent}, conn);
    for (const Parcela& p : cab.parcelas) {
        if (db::scalar(QStringLiteral("SELECT 1 FROM contaspagar WHERE codfornec=? AND numnota=? AND dtvencimento=? "
                                      "AND valor=? LIMIT 1"),
                       {codfornec, cab.numnota, p.vencimento, p.valor.text(2)}, conn)
                .isValid())
            continue;
        const QString historico = QStringLiteral("NF-E %1 SÉRIE %2 PARCELA %3").arg(cab.numnota).arg(cab.serie, p.numero);
        db::execute(QStringLiteral("INSERT INTO contaspagar (codfornec, codconta, dtlancamento, dtvencimento, valor, "
                                   "vljuros, vldesconto, historico, numnota, dtemissaonf, quitado, codusur, nomeusur) "
                                   "VALUES (?, ?, CURRENT_DATE, ?, ?, 0, 0, ?, ?, ?, 'N', ?, ?)"),
                    {codfornec, codconta, p.vencimento, p.valor.text(2), historico.left(500), cab.numnota,
                     cab.dtemissao, codUsur, usur},
                    conn);
    }
}

} // namespace

Gravacao salvaEntrada(const CabecalhoEntrada& cab, const QList<ItemEntrada>& itensDaJanela, const QString& codUsuario,
                      const QString& usuario, const QString& conn)
{
    QList<ItemEntrada> itens = itensDaJanela;
    if (itens.isEmpty())
        return Gravacao::SemItens;
    db::confereTamanho(cab.serie, kTamanhoSerie, QStringLiteral("Série"));
    // Thrown inside the transaction so that what was written before the
    // refusal (a new supplier, the draft's claim) is rolled back with it.
    struct Desfaz {
        Gravacao motivo;
    };
    Gravacao resultado = Gravacao::JaGravada;
    try {
        db::transaction(
            [&] {
                qlonglong codfornec = cab.codfornec;
                if (cab.fornecedorNovo)
                    codfornec = fornecedorDaNota(*cab.fornecedorNovo, conn);
                // A shared lock: the supplier cannot vanish under the entry, and
                // two desks entering invoices of one supplier do not queue here.
                if (db::row(QStringLiteral("SELECT codfornec FROM cadfornec WHERE codfornec=? LOCK IN SHARE MODE"),
                            {codfornec}, conn)
                        .isEmpty())
                    throw Desfaz{Gravacao::FornecedorInexistente};
                const QVariant codUsur = codigoUsuario(codUsuario);
                const QString usur = usuario.left(50);
                // The claim: a second "Salvar" or another desk finds the draft already numbered.
                const int tomados = db::execute(
                    QStringLiteral("UPDATE nfentradas SET numnota=?, serie=?, codfornec=?, dtemissao=?, cfop=?, bsicms=?, "
                                   "vlicms=?, bsipi=?, vlipi=?, vltotalnf=?, codusurent=?, usurent=? "
                                   "WHERE numtransent=? AND ")
                        + kRascunho,
                    {cab.numnota, textoOuNulo(cab.serie), codfornec, cab.dtemissao, cab.cfop, cab.bsicms.text(2),
                     cab.vlicms.text(2), cab.bsipi.text(2), cab.vlipi.text(2), cab.vltotalnf.text(2), codUsur, usur,
                     cab.numtransent},
                    conn);
                if (tomados != 1)
                    throw Desfaz{Gravacao::JaGravada};
                // Entries saved before the invoice numbers were claimed.
                if (db::scalar(QStringLiteral("SELECT 1 FROM nfentradas WHERE codfornec=? AND COALESCE(serie,'')=? "
                                              "AND numnota=? AND numtransent<>? LIMIT 1"),
                               {codfornec, cab.serie, cab.numnota, cab.numtransent}, conn)
                        .isValid())
                    throw Desfaz{Gravacao::NotaRepetida};
                // The invoice itself: the key refuses a second desk, which waits
                // here for the first one's commit (or, on a cluster, fails at
                // COMMIT, runs again and then finds the row).
                if (db::execute(QStringLiteral("INSERT IGNORE INTO nfentradasnumero (codfornec, serie, numnota, numtransent) "
                                               "VALUES (?, ?, ?, ?)"),
                                {codfornec, cab.serie, cab.numnota, cab.numtransent}, conn)
                    != 1)
                    throw Desfaz{Gravacao::NotaRepetida};

                // products of new lines, registered as the registry would with the invoice's data
                for (ItemEntrada& it : itens)
                    if (it.codprod == 0 && it.produtoNovo)
                        it.codprod = int(gravaProdutoDaNota(*it.produtoNovo, codfornec, conn));

                for (qsizetype inicio = 0; inicio < itens.size(); inicio += kLinhasPorInsert) {
                    const qsizetype fim = std::min<qsizetype>(itens.size(), inicio + kLinhasPorInsert);
                    QStringList linhas;
                    QVariantList valores;
                    for (qsizetype i = inicio; i < fim; ++i) {
                        const ItemEntrada& it = itens.at(i);
                        linhas << QStringLiteral("(?,?,?,?,?,?,?,?,?,CURRENT_DATE,?,?,?,?,?,?,?,?)");
                        valores << it.codprod << it.qtent.text(4) << it.aliqicms.text(4) << it.aliqipi.text(4)
                                << (it.prcompraExato.isEmpty() ? it.prcompra.text(4) : it.prcompraExato) << cab.numnota
                                << cab.numtransent << it.vltotal().text(2) << it.cfop << cab.dtemissao << codfornec
                                << codUsur << usur << textoOuNulo(cab.serie) << textoOuNulo(it.und.left(6))
                                << textoOuNulo(it.ncm) << textoOuNulo(it.cest);
                    }
                    db::execute(QStringLiteral("INSERT INTO nfentradasitens (codprod,qtent,aliqicms,aliqipi,prcompra,"
                                               "numnota,numtransent,vltotalnf,cfop,dtentrada,dtemissao,codfornec,"
                                               "codusurent,usurent,serie,und,ncm,cest) VALUES ")
                                    + linhas.join(u','),
                                valores, conn);
                }

                // Products locked in one order, so that entries and billings of
                // common products wait for each other instead of deadlocking.
                db::exec(QStringLiteral("SELECT codprod FROM cadprod WHERE codprod IN "
                                        "(SELECT codprod FROM nfentradasitens WHERE numtransent=?) ORDER BY codprod "
                                        "FOR UPDATE"),
                         {cab.numtransent}, conn);
                // Summed per product: a product on two lines gets both quantities.
                // One joined UPDATE: "WHERE codprod IN (subquery)" in a
                // single-table UPDATE reads the whole product table here.
                db::execute(QStringLiteral("UPDATE cadprod p JOIN "
                                           "(SELECT codprod, SUM(qtent) AS qt FROM nfentradasitens WHERE numtransent=? "
                                           "GROUP BY codprod) i ON p.codprod=i.codprod "
                                           "SET p.qtestoque=IF(p.revenda='S', COALESCE(p.qtestoque,0)+i.qt, p.qtestoque), "
                                           "p.dtultcompra=CURRENT_DATE"),
                            {cab.numtransent}, conn);
                lembraDaNota(itens, codfornec, conn);
                lancaParcelas(cab, codfornec, codUsur, usur, conn);
                resultado = Gravacao::Gravada;
            },
            conn);
    } catch (const Desfaz& d) {
        return d.motivo;
    }
    return resultado;
}

bool cancelaEntrada(qlonglong numtransent, const QString& conn)
{
    bool apagado = false;
    db::transaction(
        [&] {
            apagado = db::execute(QStringLiteral("DELETE FROM nfentradas WHERE numtransent=? AND ") + kRascunho,
                                  {numtransent}, conn)
                      == 1;
            if (apagado)
                db::execute(QStringLiteral("DELETE FROM nfentradasitens WHERE numtransent=?"), {numtransent}, conn);
        },
        conn);
    return apagado;
}

bool notaJaLancada(qlonglong codfornec, const QString& serie, int numnota, qlonglong excetoNumtransent)
{
    return db::scalar(QStringLiteral("SELECT 1 FROM nfentradas WHERE codfornec=? AND COALESCE(serie,'')=? AND numnota=? "
                                     "AND numtransent<>? LIMIT 1"),
                      {codfornec, serie, numnota, excetoNumtransent})
        .isValid();
}

QList<QVariantMap> pesquisaFornecedoresNota(FiltroFornecedorNota filtro, const QString& texto)
{
    const QString coluna = filtro == FiltroFornecedorNota::Cnpj          ? QStringLiteral("cgc")
                           : filtro == FiltroFornecedorNota::RazaoSocial ? QStringLiteral("fornecedor")
                                                                          : QStringLiteral("fantasia");
    const QString campos = QStringLiteral("SELECT cgc, codfornec, fornecedor, fantasia FROM cadfornec");
    if (texto.isEmpty())
        return db::rows(campos + QStringLiteral(" ORDER BY ") + coluna + QStringLiteral(" LIMIT ?"), {kLimiteLista});
    return db::rows(campos + QStringLiteral(" WHERE ") + coluna + QStringLiteral(" LIKE ? ORDER BY ") + coluna
                        + QStringLiteral(" LIMIT ?"),
                    {db::likePrefix(texto), kLimiteLista});
}

std::optional<qlonglong> fornecedorPorCnpj(const QString& digitos, const QString& conn)
{
    if (digitos.isEmpty())
        return std::nullopt;
    const QVariant c = db::scalar(
        QStringLiteral("SELECT codfornec FROM cadfornec "
                       "WHERE REPLACE(REPLACE(REPLACE(REPLACE(cgc,'.',''),'/',''),'-',''),' ','')=? "
                       "ORDER BY codfornec LIMIT 1"),
        {digitos}, conn);
    if (!c.isValid())
        return std::nullopt;
    return c.toLongLong();
}

QList<QVariantMap> pesquisaProdutosNF(FiltroProdutoNF filtro, const QString& texto)
{
    const QString coluna = filtro == FiltroProdutoNF::CodFabricante ? QStringLiteral("codfabricante")
                           : filtro == FiltroProdutoNF::CodProduto  ? QStringLiteral("codprod")
                                                                    : QStringLiteral("descricao");
    const QString sql = QStringLiteral("SELECT codfabricante, codprod, descricao FROM cadprod WHERE revenda='S' "
                                       "AND COALESCE(Excluido,'N')<>'S'%1 ORDER BY %2 LIMIT ?")
                            .arg(texto.isEmpty() ? QString() : QStringLiteral(" AND %1 LIKE ?").arg(coluna), coluna);
    QVariantList valores;
    if (!texto.isEmpty())
        valores << db::likePrefix(texto);
    valores << kLimiteLista;
    return db::rows(sql, valores);
}

QVariantMap produtoRevenda(int codprod)
{
    return db::row(QStringLiteral("SELECT * FROM cadprod WHERE codprod=? AND revenda='S' AND COALESCE(Excluido,'N')<>'S'"),
                   {codprod});
}

std::optional<int> produtoPorEan(const QString& ean)
{
    if (ean.trimmed().isEmpty())
        return std::nullopt;
    const QList<QVariantMap> r = db::rows(QStringLiteral("SELECT codprod FROM cadprod WHERE ean13=? AND revenda='S' "
                                                         "AND COALESCE(Excluido,'N')<>'S' LIMIT 2"),
                                          {ean.trimmed()});
    if (r.size() != 1)
        return std::nullopt;
    return r.first().value(QStringLiteral("codprod")).toInt();
}

std::optional<Vinculo> vinculoDoFornecedor(qlonglong codfornec, const QString& cprod)
{
    if (codfornec <= 0 || cprod.isEmpty())
        return std::nullopt;
    // a product withdrawn or no longer for resale is asked again
    const QVariantMap r = db::row(QStringLiteral("SELECT v.codprod, v.fator FROM fornecprod v JOIN cadprod p "
                                                 "ON p.codprod=v.codprod WHERE v.codfornec=? AND v.cprod=? "
                                                 "AND p.revenda='S' AND COALESCE(p.Excluido,'N')<>'S'"),
                                  {codfornec, cprod});
    if (r.isEmpty())
        return std::nullopt;
    return Vinculo{r.value(QStringLiteral("codprod")).toInt(), Fixed::fromVariant(r.value(QStringLiteral("fator")))};
}

QList<QVariantMap> pesquisaCfopEntrada(const QString& texto)
{
    return db::rows(QStringLiteral("SELECT cfop, descricao FROM cadcfop WHERE tipo LIKE 'E%' AND descricao LIKE ? "
                                   "ORDER BY descricao LIMIT ?"),
                    {db::likePrefix(texto), kLimiteLista});
}

QList<QVariantMap> itensDaEntrada(qlonglong numtransent)
{
    return db::rows(QStringLiteral("SELECT i.codprod, p.descricao, i.und, i.qtent, i.prcompra, i.aliqicms, i.aliqipi, "
                                   "i.vltotalnf, i.cfop FROM nfentradasitens i JOIN cadprod p ON p.codprod=i.codprod "
                                   "WHERE i.numtransent=? ORDER BY i.codent"),
                    {numtransent});
}

} // namespace stock

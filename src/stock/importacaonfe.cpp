/*
 * Prepares an NF-e for the goods entry. preparaImportacao refuses a note not addressed to the
 * company's CNPJ, finds or drafts the supplier, copies totals and duplicates, and for each item
 * looks for a product by the supplier's remembered code, then by EAN, else proposes registering
 * one. vinculaProduto and propoeCadastro set a line's product, unit and factor as the user
 * decides, and itemDaNota turns each line into an ItemEntrada, multiplying the quantity by the
 * factor and dividing the unit cost by it.
 */
#include "importacaonfe.h"
#include "cfop.h"

#include "db/sql.h"

#include <algorithm>

namespace stock {

namespace {

using Wide = __int128;

QString digitos(const QString& t)
{
    QString out;
    for (QChar c : t)
        if (c.isDigit())
            out += c;
    return out;
}

// Whitespace is collapsed before cutting to the column width, and a trailing space left by the cut
// is dropped.
QString corta(const QString& t, int maximo)
{
    return t.simplified().left(maximo).trimmed();
}

// The invoice's box and unit codes, the valid ones, box first.
QString eanDe(const QString& codigo)
{
    return eanValido(codigo) ? codigo.trimmed() : QString();
}

} // namespace

bool eanValido(const QString& codigo)
{
    const QString c = codigo.trimmed();
    // Only lengths 8, 12, 13 and 14 made wholly of digits reach the checksum.
    if (!(c.size() == 8 || c.size() == 12 || c.size() == 13 || c.size() == 14) || digitos(c) != c)
        return false;
    int soma = 0;
    // weights 3,1,3,... from the digit left of the check digit
    for (qsizetype i = c.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += (c.at(i).unicode() - '0') * int(peso);
    // Example "12345670": 7×3+6+5×3+4+3×3+2+1×3 = 60, so the check digit must be (10−0)%10 = 0.
    return (10 - soma % 10) % 10 == c.back().unicode() - '0';
}

bool mesmaUnidade(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

Fixed fatorProposto(const ItemNFe& n, const QString& undProduto)
{
    const Fixed um = Fixed::fromInt(1);
    // The same unit as the product, or a missing quantity, leaves the factor at 1.
    if (mesmaUnidade(n.uCom, undProduto) || !n.qCom.isPositive() || !n.qTrib.isPositive())
        return um;
    // Example: 2 CX commercial and 24 UN taxable, with the product counted in UN, gives 24 ÷ 2 =
    // 12 units per box.
    if (mesmaUnidade(n.uTrib, undProduto) || (!mesmaUnidade(n.uTrib, n.uCom) && eanValido(n.cEANTrib)))
        return Fixed::div(n.qTrib, n.qCom, Fixed::kScale);
    return um;
}

QString custoPorUnidade(const QString& exato, const Fixed& fator)
{
    const qsizetype ponto = exato.indexOf(u'.');
    const QString inteira = ponto < 0 ? exato : exato.left(ponto);
    const QString fracao = (ponto < 0 ? QString() : exato.mid(ponto + 1)).leftJustified(10, u'0');
    Wide v = 0;
    for (QChar c : inteira + fracao)
        v = v * 10 + (c.unicode() - '0');
    // v units of 1e-10 ÷ (fator units of 1e-4), rounded half up to 1e-10
    const Wide f = fator.isPositive() ? fator.units() : 10000;
    // A non-positive factor divides by 1; adding f before halving rounds to the nearest 1e-10:
    // "25.5" over factor 12 is (255000000000×20000+120000) ÷ 240000 = 21250000000, giving
    // "2.1250000000".
    const Wide q = (v * 10000 * 2 + f) / (2 * f);
    const Wide escala = 10000000000LL;
    QString frac = QString::number(qint64(q % escala)).rightJustified(10, u'0');
    return QString::number(qint64(q / escala)) + u'.' + frac;
}

QString cnpjFormatado(const QString& d)
{
    if (d.size() != 14)
        return d;
    // Fourteen digits are masked as XX.XXX.XXX/XXXX-XX; any other length is returned as given.
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

Fornecedor fornecedorDaNota(const NFe& n)
{
    Fornecedor f;
    f.fornecedor = corta(n.nomeEmitente, 90);
    f.fantasia = corta(n.fantasiaEmitente, 50);
    f.cgc = cnpjFormatado(n.cnpjEmitente);
    f.ie = corta(n.ieEmitente, 50);
    QString endereco = n.logradouroEmitente.simplified();
    if (!n.numeroEmitente.trimmed().isEmpty())
        endereco += QStringLiteral(", ") + n.numeroEmitente.simplified();
    if (!n.complementoEmitente.trimmed().isEmpty())
        endereco += QStringLiteral(" - ") + n.complementoEmitente.simplified();
    f.endereco = corta(endereco, 60);
    f.bairro = corta(n.bairroEmitente, 50);
    f.cidade = corta(n.municipioEmitente, 30);
    f.uf = corta(n.ufEmitente, 2);
    const QString& cep = n.cepEmitente;
    f.cep = cep.size() == 8 ? QStringLiteral("%1.%2-%3").arg(cep.left(2), cep.mid(2, 3), cep.mid(5)) : cep.left(11);
    // area code and number; a country code in front does not fit the column
    f.tel1 = n.foneEmitente.size() > 11 ? n.foneEmitente.right(11) : n.foneEmitente;
    return f;
}

std::optional<int> cfopDeEntrada(int cfopFornecedor)
{
    return cfopEntradaDoPar(cfopFornecedor);
}

ItemEntrada itemDaNota(const ImportacaoNFe::Linha& l)
{
    const ItemNFe& n = l.nfe;
    const bool novo = l.acao == ImportacaoNFe::Acao::Cadastrar;
    const Fixed fator = l.fator.isPositive() ? l.fator : Fixed::fromInt(1);
    ItemEntrada it;
    it.codprod = novo ? 0 : l.codprod;
    it.descricao = novo ? corta(n.xProd, 100) : l.descricao;
    it.und = l.undProduto.trimmed().left(6);
    // The invoice quantity is converted to the product's unit: 2 boxes at factor 12 enter 24.
    it.qtent = Fixed::mul(n.qCom, fator, Fixed::kScale);
    it.prcompraExato = custoPorUnidade(n.vUnComExato, fator);
    // The price kept at column precision is the exact text rounded to four decimals, or zero when
    // it does not parse.
    it.prcompra = Fixed::fromText(it.prcompraExato).value_or(Fixed{});
    it.aliqicms = n.pICMS;
    it.aliqipi = n.pIPI;
    // The line's discount amount becomes a percentage of its goods value: 5 off 200 is 2.5%.
    if (n.vProd.isPositive() && !n.vDesc.isZero())
        it.desconto = Fixed::div(Fixed::mul(n.vDesc, Fixed::fromInt(100)), n.vProd);
    // The line's freight is spread over the stock quantity: 6 over 24 units is 0.25 each.
    if (it.qtent.isPositive() && !n.vFrete.isZero())
        it.frete = Fixed::div(n.vFrete, it.qtent);
    it.cfop = l.cfopEntrada;
    it.cfopFornecedor = n.cfop;
    // the line's total is the invoice's own: never rebuilt from a rounded unit price
    it.totalNota = n.vProd - n.vDesc + n.vFrete + n.vIPI;
    it.cprod = n.cProd.trimmed().left(60);
    it.fator = fator;
    it.ncm = digitos(n.ncm).left(8);
    it.cest = digitos(n.cest).left(7);
    if (novo) {
        ProdutoNovo p;
        p.descricao = it.descricao;
        p.und = it.und;
        p.ncm = it.ncm;
        p.cest = it.cest;
        // the code of the unit the product counts in: the unit's EAN-13, not the box's DUN-14
        const bool mesmaNasDuas = mesmaUnidade(n.uTrib, n.uCom) || n.uTrib.trimmed().isEmpty();
        // With different units, a product counted in the taxable unit takes the taxable EAN;
        // otherwise the commercial EAN, falling back to the taxable one only when both units are
        // the same.
        if (!mesmaNasDuas && mesmaUnidade(it.und, n.uTrib))
            p.ean = eanDe(n.cEANTrib);
        else
            p.ean = eanDe(n.cEAN).isEmpty() && mesmaNasDuas ? eanDe(n.cEANTrib) : eanDe(n.cEAN);
        p.pcompra = it.prcompra.text(4);
        it.produtoNovo = p;
    }
    return it;
}

void propoeCadastro(ImportacaoNFe::Linha& l)
{
    const ItemNFe& n = l.nfe;
    // The product is proposed in the taxable unit only when that unit is named, has a quantity and
    // differs from the commercial one; its factor is then qTrib ÷ qCom.
    const bool pelaTributavel = n.qTrib.isPositive() && !n.uTrib.trimmed().isEmpty() && !mesmaUnidade(n.uTrib, n.uCom);
    l.acao = ImportacaoNFe::Acao::Cadastrar;
    l.codprod = 0;
    l.lembrado = false;
    l.descricao = corta(n.xProd, 100);
    l.undProduto = (pelaTributavel ? n.uTrib : n.uCom).trimmed().toUpper().left(6);
    l.fator = pelaTributavel ? Fixed::div(n.qTrib, n.qCom, Fixed::kScale) : Fixed::fromInt(1);
}

void vinculaProduto(ImportacaoNFe::Linha& l, const QVariantMap& p)
{
    l.acao = ImportacaoNFe::Acao::Vincular;
    l.codprod = p.value(QStringLiteral("codprod")).toInt();
    l.lembrado = false;
    l.descricao = p.value(QStringLiteral("descricao")).toString();
    l.undProduto = p.value(QStringLiteral("und")).toString();
    // Picking a product clears any remembered link and proposes the factor from the product's
    // unit.
    l.fator = fatorProposto(l.nfe, l.undProduto);
}

ImportacaoNFe preparaImportacao(const NFe& nota)
{
    ImportacaoNFe r;
    // Digits of the first company row's CNPJ; without them the recipient cannot be checked and
    // nothing is prepared.
    const QString cnpjEmpresa = digitos(db::scalar(QStringLiteral("SELECT cnpj FROM cadempresa ORDER BY id LIMIT 1")).toString());
    if (cnpjEmpresa.isEmpty()) {
        r.erro = QStringLiteral("O CNPJ da empresa não está cadastrado; sem ele não se pode conferir se esta NF-e é da "
                                "empresa. Preencha o Cadastro da Empresa e importe de novo.");
        return r;
    }
    if (nota.cnpjDestinatario != cnpjEmpresa) {
        const QString dest = nota.cnpjDestinatario.isEmpty() ? QStringLiteral("CPF ") + nota.cpfDestinatario
                                                             : QStringLiteral("CNPJ ") + cnpjFormatado(nota.cnpjDestinatario);
        r.erro = QStringLiteral("Esta NF-e foi emitida para outro destinatário (%1), não para esta empresa (CNPJ %2). "
                                "Nada foi importado.")
                     .arg(dest, cnpjFormatado(cnpjEmpresa));
        return r;
    }
    // A known CNPJ reuses the supplier; otherwise one is drafted from the invoice and written only
    // when the entry is saved.
    if (const auto fornecedor = fornecedorPorCnpj(nota.cnpjEmitente))
        r.codfornec = *fornecedor;
    else
        r.fornecedorNovo = fornecedorDaNota(nota);
    r.numnota = nota.numero;
    r.serie = nota.serie;
    r.dtemissao = nota.emissao;
    r.bsicms = nota.vBC;
    r.vlicms = nota.vICMS;
    r.vlipi = nota.vIPI;
    r.vltotalnf = nota.vNF;
    for (const DuplicataNFe& d : nota.duplicatas)
        r.parcelas << Parcela{d.numero, d.vencimento, d.valor};
    for (const ItemNFe& n : nota.itens) {
        r.bsipi += n.vBCIPI;
        ImportacaoNFe::Linha l;
        l.nfe = n;
        l.cfopEntrada = cfopDeEntrada(n.cfop).value_or(0);
        std::optional<Vinculo> v;
        if (r.codfornec > 0)
            v = vinculoDoFornecedor(r.codfornec, n.cProd.trimmed());
        if (v) {
            l.codprod = v->codprod;
            l.fator = v->fator;
            l.lembrado = true;
        } else {
            // the box's code first, then the unit's
            for (const QString& codigo : {n.cEAN, n.cEANTrib}) {
                if (!eanValido(codigo))
                    continue;
                // The first valid EAN naming exactly one product wins.
                if (const auto c = produtoPorEan(codigo.trimmed())) {
                    l.codprod = *c;
                    break;
                }
            }
        }
        if (l.codprod > 0) {
            // vinculaProduto resets lembrado and recomputes the factor, so a remembered link's
            // values are put back after it.
            const bool lembrado = l.lembrado;
            const Fixed fator = l.fator;
            vinculaProduto(l, produtoRevenda(l.codprod));
            if (lembrado) {
                l.lembrado = true;
                l.fator = fator;
            }
        } else {
            propoeCadastro(l);
        }
        r.linhas << l;
    }
    // the header's CFOP: the first line's, as the invoice's main operation
    r.cfop = r.linhas.first().cfopEntrada;
    return r;
}

} // namespace stock

#include "importacaonfe.h"

#include "db/sql.h"

#include <algorithm>

namespace stock {

namespace {

QString digitos(const QString& t)
{
    QString out;
    for (QChar c : t)
        if (c.isDigit())
            out += c;
    return out;
}

// "SEM GTIN" and empty tags name no bar code.
QString ean(const QString& cEAN)
{
    const QString d = digitos(cEAN);
    return d.size() == cEAN.trimmed().size() ? d : QString();
}

QString corta(const QString& t, int maximo)
{
    return t.simplified().left(maximo).trimmed();
}

} // namespace

QString cnpjFormatado(const QString& d)
{
    if (d.size() != 14)
        return d;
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

int ImportacaoNFe::semProduto() const
{
    return int(std::count_if(linhas.cbegin(), linhas.cend(), [](const Linha& l) { return l.codprod == 0; }));
}

int cfopDeEntrada(int cfopSaida)
{
    const int grupo = cfopSaida / 1000;
    if (grupo >= 5 && grupo <= 7)
        return cfopSaida - 4000;
    return cfopSaida;
}

ItemEntrada itemDaNota(const ItemNFe& n, int codprod, const QString& descricao)
{
    ItemEntrada it;
    it.codprod = codprod;
    it.descricao = descricao;
    it.und = n.uCom.left(5);
    it.qtent = n.qCom;
    it.prcompra = n.vUnCom;
    it.aliqicms = n.pICMS;
    it.aliqipi = n.pIPI;
    if (n.vProd.isPositive() && !n.vDesc.isZero())
        it.desconto = Fixed::div(Fixed::mul(n.vDesc, Fixed::fromInt(100)), n.vProd);
    if (n.qCom.isPositive() && !n.vFrete.isZero())
        it.frete = Fixed::div(n.vFrete, n.qCom);
    it.cfop = cfopDeEntrada(n.cfop);
    it.totalNota = n.vProd - n.vDesc + n.vFrete + n.vIPI;
    return it;
}

ImportacaoNFe preparaImportacao(const NFe& nota)
{
    ImportacaoNFe r;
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
    if (const auto fornecedor = fornecedorPorCnpj(nota.cnpjEmitente))
        r.codfornec = *fornecedor;
    else
        r.fornecedorNovo = fornecedorDaNota(nota);
    r.numnota = nota.numero;
    r.serie = nota.serie;
    r.dtemissao = nota.emissao;
    r.cfop = cfopDeEntrada(nota.itens.first().cfop);
    r.bsicms = nota.vBC;
    r.vlicms = nota.vICMS;
    r.vlipi = nota.vIPI;
    r.vltotalnf = nota.vNF;
    for (const ItemNFe& n : nota.itens) {
        r.bsipi += n.vBCIPI;
        ImportacaoNFe::Linha l;
        l.nfe = n;
        if (const auto codprod = produtoPorCodigoOuEan(n.cProd, ean(n.cEAN))) {
            l.codprod = *codprod;
            l.descricao = produtoRevenda(*codprod).value(QStringLiteral("descricao")).toString();
        }
        r.linhas << l;
    }
    return r;
}

} // namespace stock

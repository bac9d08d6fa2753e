#include "nfexml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace stock {

namespace {

const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString digitos(const QString& t)
{
    QString out;
    for (QChar c : t)
        if (c.isDigit())
            out += c;
    return out;
}

class Leitor {
public:
    Leitor(QIODevice* origem, const QString& nome)
        : m_xml(origem)
        , m_nome(nome)
    {
    }

    LeituraNFe le()
    {
        bool raizVista = false;
        while (!m_xml.atEnd() && m_erro.isEmpty()) {
            const auto tipo = m_xml.readNext();
            if (tipo == QXmlStreamReader::DTD) {
                naoNFe();
                break;
            }
            if (tipo == QXmlStreamReader::StartElement) {
                if (!raizVista) {
                    raizVista = true;
                    const QString raiz = m_xml.name().toString();
                    if (m_xml.namespaceUri() != kNamespace
                        || (raiz != QLatin1String("nfeProc") && raiz != QLatin1String("NFe"))) {
                        naoNFe();
                        break;
                    }
                }
                abre();
            } else if (tipo == QXmlStreamReader::EndElement) {
                fecha();
            }
        }
        LeituraNFe r;
        if (m_erro.isEmpty() && m_xml.hasError())
            m_erro = QStringLiteral("O arquivo %1 não pôde ser lido: o XML está malformado (linha %2: %3).")
                         .arg(m_nome)
                         .arg(m_xml.lineNumber())
                         .arg(m_xml.errorString());
        if (m_erro.isEmpty() && (!m_infNFe || m_nota.numero <= 0 || m_nota.cnpjEmitente.isEmpty()
                                 || (m_nota.cnpjDestinatario.isEmpty() && m_nota.cpfDestinatario.isEmpty())
                                 || m_nota.itens.isEmpty() || !m_nota.emissao.isValid()))
            naoNFe();
        if (!m_erro.isEmpty()) {
            r.erro = m_erro;
            return r;
        }
        r.nota = m_nota;
        return r;
    }

private:
    void naoNFe()
    {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("O arquivo %1 não é o XML de uma NF-e.").arg(m_nome);
    }

    // Path below infNFe ("det/prod/qCom"); empty outside it.
    QString caminho() const
    {
        const qsizetype i = m_pilha.indexOf(QStringLiteral("infNFe"));
        return i < 0 ? QString() : m_pilha.mid(i + 1).join(u'/');
    }

    Fixed numero(const QString& texto)
    {
        const auto v = Fixed::fromText(texto);
        if (!v && m_erro.isEmpty())
            m_erro = QStringLiteral("O arquivo %1 tem um valor inválido em <%2> (linha %3): \"%4\".")
                         .arg(m_nome, m_pilha.last())
                         .arg(m_xml.lineNumber())
                         .arg(texto);
        return v.value_or(Fixed{});
    }

    // The stock keeps three decimals: a fourth one is refused, not rounded away.
    Fixed quantidade(const QString& texto)
    {
        const Fixed v = numero(texto);
        if (m_erro.isEmpty() && v.rounded(3) != v)
            m_erro = QStringLiteral("O arquivo %1 tem uma quantidade com mais de 3 casas decimais em <qCom> (linha %2: "
                                    "\"%3\"), que o estoque não guarda. Nada foi importado.")
                         .arg(m_nome)
                         .arg(m_xml.lineNumber())
                         .arg(texto);
        return v;
    }

    void abre()
    {
        const QString nome = m_xml.name().toString();
        if (m_xml.namespaceUri() != kNamespace) {
            m_xml.skipCurrentElement();  // the signature and anything foreign
            return;
        }
        m_pilha << nome;
        if (nome == QLatin1String("infNFe")) {
            // one invoice per file: a second one is not ours to read
            if (m_infNFe) {
                m_xml.skipCurrentElement();
                m_pilha.removeLast();
                return;
            }
            m_infNFe = true;
            return;
        }
        const QString c = caminho();
        if (c == QLatin1String("det")) {
            ItemNFe it;
            it.nItem = m_xml.attributes().value(QStringLiteral("nItem")).toInt();
            m_nota.itens << it;
            return;
        }
        if (!folha(c))
            return;
        const QString texto = m_xml.readElementText().trimmed();
        m_pilha.removeLast();
        guarda(c, texto);
    }

    void fecha()
    {
        if (!m_pilha.isEmpty())
            m_pilha.removeLast();
    }

    static bool folha(const QString& c)
    {
        static const QStringList fixas{
            QStringLiteral("ide/nNF"),          QStringLiteral("ide/serie"),       QStringLiteral("ide/dhEmi"),
            QStringLiteral("ide/dEmi"),         QStringLiteral("emit/CNPJ"),       QStringLiteral("emit/xNome"),
            QStringLiteral("emit/xFant"),       QStringLiteral("emit/IE"),         QStringLiteral("emit/enderEmit/xLgr"),
            QStringLiteral("emit/enderEmit/nro"), QStringLiteral("emit/enderEmit/xCpl"),
            QStringLiteral("emit/enderEmit/xBairro"), QStringLiteral("emit/enderEmit/xMun"),
            QStringLiteral("emit/enderEmit/UF"), QStringLiteral("emit/enderEmit/CEP"),
            QStringLiteral("emit/enderEmit/fone"),
            QStringLiteral("dest/CNPJ"),        QStringLiteral("dest/CPF"),        QStringLiteral("det/prod/cProd"),
            QStringLiteral("det/prod/cEAN"),    QStringLiteral("det/prod/xProd"),  QStringLiteral("det/prod/CFOP"),
            QStringLiteral("det/prod/uCom"),    QStringLiteral("det/prod/qCom"),   QStringLiteral("det/prod/vUnCom"),
            QStringLiteral("det/prod/vProd"),   QStringLiteral("det/prod/vDesc"),  QStringLiteral("det/prod/vFrete"),
            QStringLiteral("det/imposto/IPI/IPITrib/pIPI"), QStringLiteral("det/imposto/IPI/IPITrib/vIPI"),
            QStringLiteral("det/imposto/IPI/IPITrib/vBC"),  QStringLiteral("total/ICMSTot/vBC"),
            QStringLiteral("total/ICMSTot/vICMS"),          QStringLiteral("total/ICMSTot/vIPI"),
            QStringLiteral("total/ICMSTot/vNF"),
        };
        if (fixas.contains(c))
            return true;
        // the ICMS group is named after its tax situation (ICMS00, ICMS20, ICMSSN101...)
        return c.startsWith(QLatin1String("det/imposto/ICMS/")) && c.endsWith(QLatin1String("/pICMS"))
            && c.count(u'/') == 4;
    }

    void guarda(const QString& c, const QString& t)
    {
        m_pilha << c.section(u'/', -1);  // for the error message
        ItemNFe* it = m_nota.itens.isEmpty() ? nullptr : &m_nota.itens.last();
        if (c == QLatin1String("ide/nNF"))
            m_nota.numero = t.toInt();
        else if (c == QLatin1String("ide/serie"))
            m_nota.serie = t;
        else if (c == QLatin1String("ide/dhEmi") || c == QLatin1String("ide/dEmi"))
            m_nota.emissao = QDate::fromString(t.left(10), Qt::ISODate);
        else if (c == QLatin1String("emit/CNPJ"))
            m_nota.cnpjEmitente = digitos(t);
        else if (c == QLatin1String("emit/xNome"))
            m_nota.nomeEmitente = t;
        else if (c == QLatin1String("emit/xFant"))
            m_nota.fantasiaEmitente = t;
        else if (c == QLatin1String("emit/IE"))
            m_nota.ieEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/xLgr"))
            m_nota.logradouroEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/nro"))
            m_nota.numeroEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/xCpl"))
            m_nota.complementoEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/xBairro"))
            m_nota.bairroEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/xMun"))
            m_nota.municipioEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/UF"))
            m_nota.ufEmitente = t;
        else if (c == QLatin1String("emit/enderEmit/CEP"))
            m_nota.cepEmitente = digitos(t);
        else if (c == QLatin1String("emit/enderEmit/fone"))
            m_nota.foneEmitente = digitos(t);
        else if (c == QLatin1String("dest/CNPJ"))
            m_nota.cnpjDestinatario = digitos(t);
        else if (c == QLatin1String("dest/CPF"))
            m_nota.cpfDestinatario = digitos(t);
        else if (c == QLatin1String("total/ICMSTot/vBC"))
            m_nota.vBC = numero(t);
        else if (c == QLatin1String("total/ICMSTot/vICMS"))
            m_nota.vICMS = numero(t);
        else if (c == QLatin1String("total/ICMSTot/vIPI"))
            m_nota.vIPI = numero(t);
        else if (c == QLatin1String("total/ICMSTot/vNF"))
            m_nota.vNF = numero(t);
        else if (it && c == QLatin1String("det/prod/cProd"))
            it->cProd = t;
        else if (it && c == QLatin1String("det/prod/cEAN"))
            it->cEAN = t;
        else if (it && c == QLatin1String("det/prod/xProd"))
            it->xProd = t;
        else if (it && c == QLatin1String("det/prod/CFOP"))
            it->cfop = t.toInt();
        else if (it && c == QLatin1String("det/prod/uCom"))
            it->uCom = t;
        else if (it && c == QLatin1String("det/prod/qCom"))
            it->qCom = quantidade(t);
        else if (it && c == QLatin1String("det/prod/vUnCom"))
            it->vUnCom = numero(t);
        else if (it && c == QLatin1String("det/prod/vProd"))
            it->vProd = numero(t);
        else if (it && c == QLatin1String("det/prod/vDesc"))
            it->vDesc = numero(t);
        else if (it && c == QLatin1String("det/prod/vFrete"))
            it->vFrete = numero(t);
        else if (it && c.endsWith(QLatin1String("/pICMS")))
            it->pICMS = numero(t);
        else if (it && c == QLatin1String("det/imposto/IPI/IPITrib/pIPI"))
            it->pIPI = numero(t);
        else if (it && c == QLatin1String("det/imposto/IPI/IPITrib/vIPI"))
            it->vIPI = numero(t);
        else if (it && c == QLatin1String("det/imposto/IPI/IPITrib/vBC"))
            it->vBCIPI = numero(t);
        m_pilha.removeLast();
    }

    QXmlStreamReader m_xml;
    QString m_nome;
    QStringList m_pilha;
    bool m_infNFe = false;
    NFe m_nota;
    QString m_erro;
};

} // namespace

LeituraNFe leNFe(QIODevice* origem, const QString& nomeArquivo)
{
    return Leitor(origem, nomeArquivo).le();
}

LeituraNFe leNFe(const QString& caminho)
{
    QFile f(caminho);
    const QString nome = QFileInfo(caminho).fileName();
    if (!f.open(QIODevice::ReadOnly)) {
        LeituraNFe r;
        r.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, f.errorString());
        return r;
    }
    return leNFe(&f, nome);
}

} // namespace stock

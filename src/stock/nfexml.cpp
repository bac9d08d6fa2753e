/*
 * Reads one NF-e XML into an NFe, or into a single refusal message. leNFe checks the size and
 * hands the stream to Leitor, which walks it element by element, keeping a stack of names and the
 * path joined by "/". When the path below infNFe names a known leaf, its text is stored in the
 * invoice, in its last item or in its last duplicate. The first error recorded is the one
 * returned, and it stops the walk. After the walk, the required header fields and every item's
 * quantity and price are checked.
 */
#include "nfexml.h"

#include <QFile>
#include <QLocale>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace stock {

namespace {

// Elements outside this namespace are skipped whole, and the root must be in it.
const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Keeps only digit characters: "01.234-567" becomes "01234567".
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
        // The first error stops the walk, and each place that records an error keeps an earlier
        // one.
        while (!m_xml.atEnd() && m_erro.isEmpty()) {
            const auto tipo = m_xml.readNext();
            // Any DTD refuses the file before anything after it is read.
            if (tipo == QXmlStreamReader::DTD) {
                naoNFe();
                break;
            }
            if (tipo == QXmlStreamReader::StartElement) {
                // Depth is counted on the stack before this element is pushed. Foreign elements
                // never enter the stack, and leaves leave it at once.
                if (m_pilha.size() >= kProfundidadeMaximaNFe) {
                    m_erro = QStringLiteral("O arquivo %1 não pôde ser lido: tem elementos aninhados em mais de %2 níveis "
                                            "(linha %3), o que nenhuma NF-e tem. Nada foi importado.")
                                 .arg(m_nome)
                                 .arg(kProfundidadeMaximaNFe)
                                 .arg(m_xml.lineNumber());
                    break;
                }
                // Only the first element decides; a wrong root refuses the file before anything is
                // stored.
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
                // Only elements left open by abre reach here: leaves and skipped elements have had
                // their end read already.
                fecha();
            }
        }
        LeituraNFe r;
        // Reported only when nothing more specific came first, with the reader's line and message.
        if (m_erro.isEmpty() && m_xml.hasError())
            m_erro = QStringLiteral("O arquivo %1 não pôde ser lido: o XML está malformado (linha %2: %3).")
                         .arg(m_nome)
                         .arg(m_xml.lineNumber())
                         .arg(m_xml.errorString());
        // Checked once the walk is over and every leaf has been seen; a non-numeric nNF reads as 0
        // and is refused here.
        if (m_erro.isEmpty() && (!m_infNFe || m_nota.numero <= 0 || m_nota.cnpjEmitente.isEmpty()
                                 || (m_nota.cnpjDestinatario.isEmpty() && m_nota.cpfDestinatario.isEmpty())
                                 || m_nota.itens.isEmpty() || !m_nota.emissao.isValid()))
            naoNFe();
        // Only the first failing item is named. An item without vUnCom or qCom reaches here with
        // empty text or a default quantity.
        for (const ItemNFe& it : std::as_const(m_nota.itens))
            if (m_erro.isEmpty() && (it.vUnComExato.isEmpty() || !it.qCom.isPositive()))
                m_erro = QStringLiteral("O item %1 do arquivo %2 não tem quantidade ou valor unitário. Nada foi importado.")
                             .arg(it.nItem)
                             .arg(m_nome);
        // On refusal nota stays empty, so callers get either the message or the invoice, never
        // both.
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
        // Keeps an earlier, more specific message.
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("O arquivo %1 não é o XML de uma NF-e.").arg(m_nome);
    }

    // Path below infNFe ("det/prod/qCom"); empty outside it. Kept as one
    // string that grows and shrinks with the element stack, never rebuilt.
    QString caminho() const
    {
        // Empty both outside infNFe and on infNFe itself, where the stack size equals m_nivelInf.
        // With nfeProc/NFe/infNFe open, m_inicioInf is 19, just past the slash after "infNFe", so
        // nfeProc/NFe/infNFe/det/prod/qCom gives "det/prod/qCom".
        return m_nivelInf < 0 || m_pilha.size() <= m_nivelInf ? QString() : m_caminho.mid(m_inicioInf);
    }

    void empilha(const QString& nome)
    {
        // The length before the name lets desempilha cut the path back without rebuilding it.
        m_cortes << m_caminho.size();
        if (!m_caminho.isEmpty())
            m_caminho += u'/';
        m_caminho += nome;
        m_pilha << nome;
    }

    void desempilha()
    {
        if (m_pilha.isEmpty())
            return;
        m_pilha.removeLast();
        m_caminho.truncate(m_cortes.takeLast());
        // Leaving infNFe turns paths off again, so nothing after its end is stored.
        if (m_pilha.size() < m_nivelInf)
            m_nivelInf = -1;
    }

    Fixed numero(const QString& texto)
    {
        // Called while the leaf is still on the stack, so m_pilha.last() names it; an unreadable
        // value records the error and yields a default Fixed.
        const auto v = Fixed::fromText(texto);
        if (!v && m_erro.isEmpty())
            m_erro = QStringLiteral("O arquivo %1 tem um valor inválido em <%2> (linha %3): \"%4\".")
                         .arg(m_nome, m_pilha.last())
                         .arg(m_xml.lineNumber())
                         .arg(texto);
        return v.value_or(Fixed{});
    }

    // A decimal as the layout writes it: digits, a point and at most `casas`
    // decimals. More decimals than the layout allows are refused, never rounded.
    std::optional<QString> decimal(const QString& texto, int casas)
    {
        static const QRegularExpression forma(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        const qsizetype ponto = texto.indexOf(u'.');
        // Decimals are counted after the point: "1.23456" with casas 4 has 5 and is refused.
        // "1e3", "+1", ".5" and commas fail the form.
        if (!forma.match(texto).hasMatch() || (ponto >= 0 && texto.size() - ponto - 1 > casas)) {
            if (m_erro.isEmpty())
                m_erro = QStringLiteral("O arquivo %1 tem um valor inválido em <%2> (linha %3): \"%4\". Nada foi "
                                        "importado.")
                             .arg(m_nome, m_pilha.last())
                             .arg(m_xml.lineNumber())
                             .arg(texto);
            return std::nullopt;
        }
        return texto;
    }

    // Quantities and unit prices of a line: more than zero (judged on the
    // text: a price of 0.00001 rounds to nothing on the screen, yet is a price).
    void positivo(const QString& texto)
    {
        // Any digit other than zero makes the value positive: "0.00001" passes, while "0.0000" and
        // "-1" do not.
        const bool algum = std::any_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.isDigit() && ch != u'0'; });
        // The item named is the last det opened, or 0 if there is none.
        if (m_erro.isEmpty() && (texto.startsWith(u'-') || !algum))
            m_erro = QStringLiteral("O item %1 do arquivo %2 tem <%3> zero ou negativo (\"%4\"). Nada foi importado.")
                         .arg(m_nota.itens.isEmpty() ? 0 : m_nota.itens.last().nItem)
                         .arg(m_nome, m_pilha.last(), texto);
    }

    // qCom and qTrib: four decimals.
    Fixed quantidade(const QString& texto)
    {
        // A refused text has set the error already, and the value returned is never used in a
        // result.
        const auto t = decimal(texto, 4);
        return t ? numero(*t) : Fixed{};
    }

    void abre()
    {
        const QString nome = m_xml.name().toString();
        if (m_xml.namespaceUri() != kNamespace) {
            m_xml.skipCurrentElement();  // the signature and anything foreign
            return;
        }
        empilha(nome);
        if (nome == QLatin1String("infNFe")) {
            // one invoice per file: a second one is not ours to read
            if (m_infNFe) {
                m_xml.skipCurrentElement();
                desempilha();
                return;
            }
            m_infNFe = true;
            // The level includes infNFe itself, and the start skips the slash the next name will
            // add.
            m_nivelInf = m_pilha.size();
            m_inicioInf = m_caminho.size() + 1;
            return;
        }
        const QString c = caminho();
        // Items and duplicates are opened on their start tag, so their leaves always have a last
        // entry to fill.
        if (c == QLatin1String("det")) {
            ItemNFe it;
            // A missing or non-numeric nItem attribute gives 0.
            it.nItem = m_xml.attributes().value(QStringLiteral("nItem")).toInt();
            m_nota.itens << it;
            return;
        }
        if (c == QLatin1String("cobr/dup")) {
            m_nota.duplicatas << DuplicataNFe{};
            return;
        }
        // Anything else stays on the stack and is closed by fecha; only listed leaves are read.
        if (!folha(c))
            return;
        // readElementText consumes the end tag, so the leaf is popped here and fecha never sees
        // it.
        const QString texto = m_xml.readElementText().trimmed();
        guarda(c, texto);
        desempilha();
    }

    void fecha() { desempilha(); }

    // Matched on the full path below infNFe, so the same name in another group, such as emit/CNPJ
    // against dest/CNPJ, is told apart.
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
            QStringLiteral("det/prod/cEANTrib"), QStringLiteral("det/prod/uTrib"), QStringLiteral("det/prod/qTrib"),
            QStringLiteral("det/prod/NCM"),     QStringLiteral("det/prod/CEST"),
            QStringLiteral("cobr/dup/nDup"),    QStringLiteral("cobr/dup/dVenc"),  QStringLiteral("cobr/dup/vDup"),
            QStringLiteral("det/prod/vProd"),   QStringLiteral("det/prod/vDesc"),  QStringLiteral("det/prod/vFrete"),
            QStringLiteral("det/imposto/IPI/IPITrib/pIPI"), QStringLiteral("det/imposto/IPI/IPITrib/vIPI"),
            QStringLiteral("det/imposto/IPI/IPITrib/vBC"),  QStringLiteral("total/ICMSTot/vBC"),
            QStringLiteral("total/ICMSTot/vICMS"),          QStringLiteral("total/ICMSTot/vIPI"),
            QStringLiteral("total/ICMSTot/vNF"),
        };
        // A fixed path is checked first. The pattern below takes det/imposto/ICMS/ICMS00/pICMS,
        // with exactly four slashes, whatever the group is named.
        if (fixas.contains(c))
            return true;
        // the ICMS group is named after its tax situation (ICMS00, ICMS20, ICMSSN101...)
        return c.startsWith(QLatin1String("det/imposto/ICMS/")) && c.endsWith(QLatin1String("/pICMS"))
            && c.count(u'/') == 4;
    }

    void guarda(const QString& c, const QString& t)
    {
        // Item and duplicate fields go to the latest one opened; the pointers are null only before
        // the first det or dup.
        ItemNFe* it = m_nota.itens.isEmpty() ? nullptr : &m_nota.itens.last();
        DuplicataNFe* dup = m_nota.duplicatas.isEmpty() ? nullptr : &m_nota.duplicatas.last();
        // One branch per leaf of folha. Digit-only fields drop punctuation and numbers go through
        // numero. Dates keep their first ten characters, the date part of dhEmi's date-time, so a
        // bad one becomes an invalid QDate.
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
        else if (it && c == QLatin1String("det/prod/cEANTrib"))
            it->cEANTrib = t;
        else if (it && c == QLatin1String("det/prod/uTrib"))
            it->uTrib = t;
        else if (it && c == QLatin1String("det/prod/NCM"))
            it->ncm = t;
        else if (it && c == QLatin1String("det/prod/CEST"))
            it->cest = t;
        else if (it && c == QLatin1String("det/prod/qCom")) {
            // qCom must be a four-decimal amount above zero; positivo adds nothing when quantidade
            // has already refused it.
            it->qCom = quantidade(t);
            positivo(t);
        } else if (it && c == QLatin1String("det/prod/qTrib"))
            it->qTrib = quantidade(t);
        else if (it && c == QLatin1String("det/prod/vUnCom")) {
            // The unit price is kept both as its exact text, up to ten decimals, and as a Fixed; a
            // refused text leaves both unset.
            if (const auto exato = decimal(t, 10)) {
                it->vUnComExato = *exato;
                it->vUnCom = numero(*exato);
                positivo(*exato);
            }
        } else if (dup && c == QLatin1String("cobr/dup/nDup"))
            dup->numero = t;
        else if (dup && c == QLatin1String("cobr/dup/dVenc"))
            dup->vencimento = QDate::fromString(t.left(10), Qt::ISODate);
        else if (dup && c == QLatin1String("cobr/dup/vDup"))
            dup->valor = numero(t);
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
    }

    QXmlStreamReader m_xml;
    QString m_nome;
    QStringList m_pilha;
    QString m_caminho;            // the stack's names joined by "/"
    QList<qsizetype> m_cortes;    // m_caminho's length before each name
    qsizetype m_nivelInf = -1;    // the stack's size with infNFe on top
    qsizetype m_inicioInf = 0;    // where the path below infNFe starts in m_caminho
    // Set by the first infNFe and never cleared, so any later one is skipped.
    bool m_infNFe = false;
    NFe m_nota;
    // The first refusal; once set, the walk stops and no invoice is returned.
    QString m_erro;
};

} // namespace

LeituraNFe leNFe(QIODevice* origem, const QString& nomeArquivo)
{
    // Only a device with a known size is checked up front; a sequential one goes straight to the
    // reader.
    if (!origem->isSequential() && origem->size() > kTamanhoMaximoNFe) {
        LeituraNFe r;
        r.erro = QStringLiteral("O arquivo %1 tem %2 MB, mais do que o XML de uma NF-e pode ter (%3 MB). Nada foi "
                                "importado.")
                     .arg(nomeArquivo)
                     .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(origem->size()) / (1024 * 1024), 'f', 1))
                     .arg(kTamanhoMaximoNFe / (1024 * 1024));
        return r;
    }
    return Leitor(origem, nomeArquivo).le();
}

LeituraNFe leNFe(const QString& caminho)
{
    QFile f(caminho);
    // Messages name only the file, not its folder.
    const QString nome = QFileInfo(caminho).fileName();
    // A file that cannot be opened is reported with QFile's reason.
    if (!f.open(QIODevice::ReadOnly)) {
        LeituraNFe r;
        r.erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, f.errorString());
        return r;
    }
    return leNFe(&f, nome);
}

} // namespace stock

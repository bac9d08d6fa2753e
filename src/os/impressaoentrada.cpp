/*
 * Lays out the entry print of a service order on a matrix printer. carrega reads the order,
 * company, payment names, item lines and totals into a DadosOS, and Impressao writes copies of it
 * at fixed lines. Each half sheet has a header, a client block, an item list and a footer. A list
 * that fills the upper half continues in the lower one, and one that fills the lower half
 * continues on a new page, whose header cabecalhoPagina draws from the printer's page event.
 * documentoEntrada returns the built document; ofereceImpressaoEntrada asks for the number of
 * copies first.
 */
#include "impressaoentrada.h"
#include "itensos.h"
#include "vias.h"

#include "db/sql.h"
#include "reports/formatacao.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/dialogs.h"
#include "shell/helpers.h"
#include "shell/session.h"

#include <QDate>
#include <QVariantMap>

namespace os {

namespace {

using reports::Decimal;
using reports::MatrixColor;
using reports::MatrixPrinter;
using reports::MatrixStyle;
using reports::Pitch;

// The sheet holds two copies: lines 1-45 and 46-89.
constexpr int kMeioFolha = 46;
constexpr int kUltimaLinhaSuperior = 36;
constexpr int kUltimaLinhaInferior = 81;

// The mask is nine characters wide; valor and imprimeLinha compare formatted amounts against this
// width to spot amounts of a million and up.
const QString kMascaraValor = QStringLiteral("##,##0.00");

// One item line as printed: punit and vlliq are empty Decimals when the column is null, and qt is
// already text.
struct LinhaOS {
    qlonglong codprod = 0;
    QString descricao;
    QString und;
    QString revenda;
    Decimal punit;
    QString qt;
    Decimal vlliq;
    QString tecnico; // " " when the line has none
};

struct DadosOS {
    QVariantMap os;
    QVariantMap empresa;
    QString fornecedorGarantia;
    QString formaPagamento;
    QString condicaoPagamento;
    Decimal produtos;
    Decimal servicos;
    Decimal desconto;
    Decimal liquido;
    QList<LinhaOS> itens;
    QStringList mecanicos; // lines with a technician: "nome - descricao"
    QString usuario;
};

QString texto(const QVariantMap& m, const char* campo)
{
    return m.value(QString::fromLatin1(campo)).toString();
}

// A TEXT column on one printed line.
QString umaLinha(const QString& s, int largura)
{
    QString t = s;
    // "\r\n" is replaced before the single characters so that it becomes one space, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.trimmed().left(largura);
}

QString data(const QVariantMap& m, const char* campo)
{
    return reports::dataBR(m.value(QString::fromLatin1(campo)).toDate());
}

QString hora(const QVariantMap& m, const char* campo)
{
    return texto(m, campo).left(8);
}

// Quantity as the counter typed it: "2", "1,5", "0,333".
QString quantidade(const QVariant& v)
{
    // Only a value with a decimal point loses trailing zeros: "1.500" becomes "1,5" and "2.000"
    // becomes "2", while "20" keeps its zero.
    QString s = v.toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

Decimal decimal(const QVariant& v)
{
    // A null column becomes an empty Decimal instead of going through fromVariant.
    return v.isNull() ? Decimal{} : Decimal::fromVariant(v);
}

// The payment form or condition the OS names; blank when nobody chose one.
QString nomeDaLista(const QVariant& codigo, const QString& porCodigo)
{
    // A null or non-positive code runs no query and leaves the name blank.
    if (!codigo.isNull() && codigo.toLongLong() > 0)
        return db::scalar(porCodigo, {codigo}).toString();
    return {};
}

DadosOS carrega(qlonglong numped)
{
    DadosOS d;
    d.os = db::row(QStringLiteral(
                       "SELECT p.numped, p.codcli, c.cliente, c.endereco, c.bairro, c.uf, c.cep,"
                       " p.tipoatendimento, p.Marca AS marca, p.modelo, p.defeito, p.HrPedido AS hrpedido,"
                       " p.HrPrevEntrega AS hrpreventrega, p.numchassi, p.numeroserie, p.voltagem,"
                       " p.acessorios, p.obs1, c.cidade, p.dtprevisao, p.osgarantia, p.dtpedido,"
                       " c.tel1, c.tel2, c.tel3, p.codfornecgarantia, p.CodForma AS codforma,"
                       " p.CodMoeda AS codmoeda"
                       " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli"
                       " WHERE p.numped = ?"),
                   {numped});
    // When no order has that number, the map stays empty; callers stop on it and print nothing.
    if (d.os.isEmpty())
        return d;

    // The header's company data come from the first cadempresa row by id, with all its columns.
    d.empresa = db::row(QStringLiteral("SELECT * FROM cadempresa ORDER BY id LIMIT 1"));
    // The supplier's name is looked up only for a warranty order that names one; otherwise the
    // warranty line prints the label alone.
    if (texto(d.os, "osgarantia") == QLatin1String("S") && !d.os.value(QStringLiteral("codfornecgarantia")).isNull())
        d.fornecedorGarantia = db::scalar(QStringLiteral("SELECT fantasia FROM cadfornec WHERE codfornec = ?"),
                                          {d.os.value(QStringLiteral("codfornecgarantia"))})
                                   .toString();
    d.formaPagamento = nomeDaLista(d.os.value(QStringLiteral("codforma")),
                                   QStringLiteral("SELECT Descricao FROM cadformapagamento WHERE CodForma = ?"));
    d.condicaoPagamento = nomeDaLista(d.os.value(QStringLiteral("codmoeda")),
                                      QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"));

    // Lines with a technician first, as on the OS window's grid. A technician code
    // that names no employee still prints its line, without a name.
    for (const QVariantMap& r : linhasOS(numped)) {
        LinhaOS l;
        l.codprod = r.value(QStringLiteral("codprod")).toLongLong();
        l.descricao = texto(r, "descricao");
        l.und = texto(r, "und");
        l.revenda = texto(r, "revenda");
        l.punit = decimal(r.value(QStringLiteral("punit")));
        l.qt = quantidade(r.value(QStringLiteral("qt")));
        l.vlliq = decimal(r.value(QStringLiteral("vlliq")));
        const bool comTecnico = r.value(QStringLiteral("comtecnico")).toInt() != 0;
        // A line without a technician gets a single space and stays out of mecanicos, which the
        // continued headers list.
        l.tecnico = comTecnico ? texto(r, "nome") : QStringLiteral(" ");
        d.itens.append(l);
        if (comTecnico)
            d.mecanicos << l.tecnico + QStringLiteral(" - ") + l.descricao;
    }

    // The same totals as the window's panel and the OS copy: products + services
    // - discount = total on every paper of the order.
    const Totais t = totaisOS(numped);
    d.produtos = decimal(t.produtos);
    d.servicos = decimal(t.servicos);
    d.desconto = decimal(t.desconto);
    d.liquido = decimal(t.liquido);
    d.usuario = shell::sessao().UsuarioLogado;
    return d;
}

MatrixStyle estilo(bool negrito, Pitch pitch = Pitch::Default, MatrixColor cor = MatrixColor::Black)
{
    MatrixStyle s;
    s.bold = negrito;
    s.pitch = pitch;
    s.color = cor;
    return s;
}

// Writes the copies of one loaded order onto a MatrixPrinter, tracking the current line in
// m_linha. It holds references to both, so both must outlive it; each caller uses it as a
// temporary for a single imprime call.
class Impressao {
public:
    Impressao(const DadosOS& d, MatrixPrinter& p) : m_d(d), m_p(p)
    {
        // Every page the printer starts runs cabecalhoPagina with the current m_linha. The
        // destructor disconnects it so the lambda, which captures this, cannot run after the
        // object is gone.
        m_evento = QObject::connect(&m_p, &MatrixPrinter::newPageEvent, &m_p, [this](int) { cabecalhoPagina(); });
    }
    ~Impressao() { QObject::disconnect(m_evento); }
    Impressao(const Impressao&) = delete;
    Impressao& operator=(const Impressao&) = delete;

    // The first copy is the client's; each further one is the shop's, in the
    // lower half when the previous copy ended in the upper one, otherwise on a
    // new page.
    void imprime(int copias)
    {
        // All state is reset, so each call starts again with the client's copy.
        m_linha = 0;
        m_umaVia = copias == 1;
        m_via = Via::Cliente;
        m_numVia = 1;
        m_continuada = false;
        m_p.open();
        iniciaLista();
        listaItens();
        for (int v = 2; v <= copias; ++v) {
            const bool metadeDeBaixo = m_linha < kMeioFolha;
            fechaVia();
            m_via = Via::Empresa;
            m_numVia = v;
            m_continuada = false;
            if (metadeDeBaixo) {
                cabecalhoInferior(false);
            } else {
                m_linha = 0;
                m_p.newPage();
            }
            iniciaLista();
            listaItens();
        }
        fechaVia();
        m_p.close();
        m_linha = 0;
    }

private:
    enum class Via { Cliente, Empresa };

    bool garantia() const { return texto(m_d.os, "osgarantia") == QLatin1String("S"); }
    QString os(const char* campo) const { return texto(m_d.os, campo); }
    QString empresa(const char* campo) const { return texto(m_d.empresa, campo); }

    void tracejada(int linha) { m_p.print(linha, 1, shell::LinhaTracejada()); }

    // The page event: identification and client block from the next line.
    void cabecalhoPagina()
    {
        const int h = m_linha + 1;
        if (garantia())
            m_linha = identificacaoGarantia(h);
        else
            m_linha = identificacaoParticular(h);
        blocoCliente(false, false, kUltimaLinhaSuperior);
    }

    // Returns the last line used. The company's lines stop before the order's
    // identification on their right.
    int identificacaoParticular(int h)
    {
        const MatrixStyle b12 = estilo(true, Pitch::P12);
        const MatrixStyle p17 = estilo(false, Pitch::P17);
        const QStringList direita = {
            QStringLiteral("ORDEM DE SERVIÇO Nº") + reports::formatMask(QStringLiteral("00000000"), os("numped").toLongLong()),
            QStringLiteral("DATA/HORA...: ") + data(m_d.os, "dtpedido") + QStringLiteral(" - ") + hora(m_d.os, "hrpedido"),
            QStringLiteral("PREV.ENTREGA: ") + data(m_d.os, "dtprevisao") + QStringLiteral(" - ") +
                hora(m_d.os, "hrpreventrega"),
            QStringLiteral("EMITIDO POR: ") + m_d.usuario};
        // Each right-hand line ends at column 96. The fourth, with the user, is bold at the
        // default pitch; the rest are bold at 12 cpi.
        for (int i = 0; i < direita.size(); ++i)
            m_p.printRight(h + i, 96, direita.at(i), i == 3 ? estilo(true) : b12);
        // This is where a right-hand text begins: a 30-character line starts at column 67, which
        // bounds the company field on the same line.
        auto inicio = [&](int i) { return 97 - int(direita.at(i).size()); };
        m_p.printField(h, 1, inicio(0), empresa("fantasia"), b12);
        m_p.printField(h + 1, 1, inicio(1),
                       empresa("endereco") + QStringLiteral(" ,") + empresa("numero") + QStringLiteral(" - ") +
                           empresa("bairro") + QStringLiteral(" - ") + empresa("cidade") + QStringLiteral(" - ") +
                           empresa("uf"),
                       p17);
        m_p.printField(h + 2, 1, inicio(2),
                       QStringLiteral("CNPJ: ") + empresa("cnpj") + QStringLiteral(" INSCRIÇÃO ESTADUAL: ") + empresa("ie"),
                       p17);
        m_p.printField(h + 3, 1, inicio(3),
                       QStringLiteral("TELEFONE: ") + empresa("telefone") + QStringLiteral("  FAX: ") + empresa("fax"),
                       p17);
        tracejada(h + 4);
        return h + 4;
    }

    int identificacaoGarantia(int h)
    {
        const MatrixStyle azul = estilo(false, Pitch::Default, MatrixColor::Blue);
        m_p.print(h, 1, QString(96, QLatin1Char('=')), azul);
        m_p.printCentred(h + 1, 50, empresa("fantasia"), estilo(true, Pitch::Expanded, MatrixColor::Blue));
        m_p.print(h + 2, 15,
                  QStringLiteral("CNPJ: ") + empresa("cnpj") + QStringLiteral(" INSCRICAO ESTADUAL: ") + empresa("ie"),
                  estilo(false, Pitch::P10, MatrixColor::Blue));
        m_p.print(h + 3, 30,
                  QStringLiteral("TELEFONE: ") + empresa("telefone") + QStringLiteral("  FAX: ") + empresa("fax"),
                  estilo(true, Pitch::Default, MatrixColor::Blue));
        m_p.print(h + 4, 20, empresa("mensagem").left(70), estilo(true, Pitch::Default, MatrixColor::Red));
        m_p.print(h + 5, 1, QString(96, QLatin1Char('=')), azul);
        m_p.printCentred(h + 6, 20, QStringLiteral("Garantia: ") + m_d.fornecedorGarantia,
                         estilo(true, Pitch::Expanded, MatrixColor::Red));
        m_p.print(h + 7, 1, QString(96, QLatin1Char('_')), azul);
        // The warranty identification takes eight lines, h to h+7, against the private form's
        // five.
        return h + 7;
    }

    // Client and device block from the line after m_linha; leaves m_linha on the
    // column headings. limite: the last line of the half the block stands in.
    void blocoCliente(bool continuacao, bool comDefeito, int limite)
    {
        const MatrixStyle b = estilo(true);
        const int c = m_linha + 1;
        m_p.print(c, 1, QStringLiteral("COD. CLIENTE:"), b);
        m_p.printNumber(c, 14, QStringLiteral("0000000"), os("codcli").toLongLong());
        m_p.print(c + 1, 1, QStringLiteral("NOME CLIENTE:"), b);
        m_p.printField(c + 1, 14, 70, os("cliente"));
        m_p.print(c + 1, 70, QStringLiteral("TELEFONES:"), b);
        m_p.printField(c + 1, 81, 0, os("tel1"));
        m_p.print(c + 2, 1, QStringLiteral("ENDEREÇO....:"), b);
        m_p.printField(c + 2, 14, 81, os("endereco"));
        m_p.printField(c + 2, 81, 0, os("tel2"));
        m_p.printField(c + 3, 14, 81,
                       os("cidade") + QStringLiteral(" - ") + os("uf") + QStringLiteral(" - ") + os("cep") +
                           QStringLiteral(" - ") + os("bairro"));
        m_p.printField(c + 3, 81, 0, os("tel3"));
        tracejada(c + 4);
        m_p.print(c + 5, 1, QStringLiteral("SERIAL..:"), b);
        m_p.printField(c + 5, 10, 40, os("numeroserie"));
        m_p.print(c + 5, 40, QStringLiteral("MARCA....:"), b);
        m_p.printField(c + 5, 51, 75, os("marca"));
        m_p.print(c + 5, 75, QStringLiteral("MODELO:"), b);
        m_p.printField(c + 5, 83, 0, os("modelo"));
        m_p.print(c + 6, 1, QStringLiteral("VOLTAGEM:"), b);
        m_p.printField(c + 6, 10, 40, os("voltagem"));
        m_p.print(c + 6, 40, QStringLiteral("TP.ATEND.:"), b);
        m_p.printField(c + 6, 51, 0, os("tipoatendimento"));
        tracejada(c + 7);
        // Defect and accessories add two lines only when asked for. Each free-text field is
        // flattened and cut to 83 characters so it takes one line.
        int l = c + 8;
        if (comDefeito) {
            m_p.print(l, 1, QStringLiteral("DEFEITO....:"), b);
            m_p.printField(l, 14, 0, umaLinha(os("defeito"), 83));
            m_p.print(l + 1, 1, QStringLiteral("ACESSORIOS.:"), b);
            m_p.printField(l + 1, 14, 0, umaLinha(os("acessorios"), 83));
            l += 2;
        }
        m_p.print(l, 1, QStringLiteral("OBSERVACOES:"), b);
        m_p.printField(l, 14, 0, umaLinha(os("obs1"), 83));
        tracejada(l + 1);
        m_p.print(l + 2, 1, QStringLiteral("TÉCNICOS RESPONSÁVEIS:"), b);
        l += 3;

        QStringList tecnicos;
        // A continued header lists the lines that carry a technician. The first header lists every
        // line with revenda "N", whose technician may be the blank one.
        if (continuacao) {
            tecnicos = m_d.mecanicos;
        } else {
            for (const LinhaOS& i : m_d.itens)
                if (i.revenda == QLatin1String("N"))
                    tecnicos << i.tecnico + QStringLiteral(" - ") + i.descricao;
        }
        // Keep room for at least one order line under the headings, however many
        // technicians the OS has: the list always moves on.
        const int ultimaTecnico = limite - 4;
        for (const QString& t : tecnicos) {
            if (l > ultimaTecnico)
                break;
            m_p.printField(l++, 1, 0, t, estilo(false, Pitch::P12));
        }
        tracejada(l);
        const MatrixStyle b12 = estilo(true, Pitch::P12);
        ++l;
        m_p.print(l, 1, QStringLiteral("CÓDIGO"), b12);
        m_p.print(l, 10, QStringLiteral("DESCRIÇÃO"), b12);
        m_p.print(l, 61, QStringLiteral("UND"), b12);
        m_p.print(l, 69, QStringLiteral("VALOR"), b12);
        m_p.print(l, 80, QStringLiteral("QTDE"), b12);
        m_p.print(l, 88, QStringLiteral("VL. TOTAL"), b12);
        m_linha = l;
    }

    // The lower copy's header, always in the private form.
    void cabecalhoInferior(bool continuacao)
    {
        m_linha = identificacaoParticular(kMeioFolha);
        blocoCliente(continuacao, continuacao && m_umaVia, kUltimaLinhaInferior);
    }

    void iniciaLista() { tracejada(++m_linha); }

    void imprimeLinha(const LinhaOS& i)
    {
        const MatrixStyle p12 = estilo(false, Pitch::P12);
        // Columns: code from 1, description 10 to 61, unit 61 to 65, unit price from 65, total
        // from 87. The quantity normally ends at column 84; a total such as 1.234.567,89 is 12
        // characters, so 95 - 12 moves its end to 83.
        const int l = ++m_linha;
        m_p.printNumber(l, 1, QStringLiteral("00000"), i.codprod, p12);
        m_p.printField(l, 10, 61, i.descricao, p12);
        m_p.printField(l, 61, 65, i.und, p12);
        m_p.printNumber(l, 65, kMascaraValor, i.punit, p12);
        // a total of a million and up takes room from the quantity's blanks
        m_p.printRight(l, qMin(84, 95 - int(reports::formatMask(kMascaraValor, i.vlliq).size())), i.qt, p12);
        valor(l, 87, i.vlliq, p12);
    }

    // An amount in the mask's columns from `coluna`; one too wide for them (a
    // million and up) grows to the left up to the page's edge, never cut.
    void valor(int linha, int coluna, const Decimal& v, const MatrixStyle& s)
    {
        const QString t = reports::formatMask(kMascaraValor, v);
        // Within the nine-character mask the amount fills columns 87 to 95; 1.234.567,89 does not
        // fit and is right-aligned to 96 instead.
        if (t.size() <= kMascaraValor.size())
            m_p.printNumber(linha, coluna, kMascaraValor, v, s);
        else
            m_p.printRight(linha, 96, t, s);
    }

    bool naMetadeSuperior() const { return m_linha < kMeioFolha; }

    void listaItens()
    {
        for (int n = 0; n < m_d.itens.size(); ++n) {
            // A header that ran long leaves no room in its half: continue first.
            if (naMetadeSuperior() && m_linha >= kUltimaLinhaSuperior)
                transbordaSuperior();
            else if (!naMetadeSuperior() && m_linha >= kUltimaLinhaInferior)
                transbordaInferior();
            imprimeLinha(m_d.itens[n]);
            // restam says whether another item follows; it only matters at the lower half's last
            // line.
            const bool restam = n + 1 < m_d.itens.size();
            // The upper half is full after its last line whether or not more follow;
            // the lower one continues on a new page only when there is more to list.
            if (m_linha == kUltimaLinhaSuperior)
                transbordaSuperior();
            else if (m_linha == kUltimaLinhaInferior && restam)
                transbordaInferior();
        }
    }

    // Marks the copy as continued, which moves a shop copy's label in the lower footer.
    void transbordaSuperior()
    {
        m_continuada = true;
        if (m_linha <= kUltimaLinhaSuperior)
            m_p.print(kUltimaLinhaSuperior + 1, 1, QStringLiteral("Continua...."));
        // Totals print in the upper footer too, before the list carries on below.
        rodapeSuperior();
        cabecalhoInferior(true);
        iniciaLista();
    }

    void transbordaInferior()
    {
        m_continuada = true;
        if (m_linha <= kUltimaLinhaInferior)
            m_p.print(kUltimaLinhaInferior + 1, 1, QStringLiteral("Continua...."));
        rodapeInferior();
        m_linha = 0;
        m_p.newPage();
        iniciaLista();
    }

    void fechaVia()
    {
        // The footer goes in whichever half the copy's last line fell in.
        if (naMetadeSuperior())
            rodapeSuperior();
        else
            rodapeInferior();
    }

    // Totals take five lines from primeira: a dashed line, then payment form and condition on the
    // left beside products, services, discount and total on the right, with the two signature
    // lines.
    void totais(int primeira)
    {
        const MatrixStyle b12 = estilo(true, Pitch::P12);
        m_p.print(primeira, 1, shell::LinhaTracejada());
        m_p.print(primeira + 1, 1, QStringLiteral("FORMA DE PAGAMENTO....:"), b12);
        m_p.printField(primeira + 1, 25, 70, m_d.formaPagamento, b12);
        m_p.print(primeira + 1, 70, QStringLiteral("VL. PRODUTOS.:"), b12);
        valor(primeira + 1, 87, m_d.produtos, b12);
        m_p.print(primeira + 2, 1, QStringLiteral("CONDIÇÃO DE PAGAMENTO.:"), b12);
        m_p.printField(primeira + 2, 25, 70, m_d.condicaoPagamento, b12);
        m_p.print(primeira + 2, 70, QStringLiteral("VL. SERVIÇOS.:"), b12);
        valor(primeira + 2, 87, m_d.servicos, b12);
        m_p.print(primeira + 3, 1, QStringLiteral("ASS. CLIENTE: _______________________________________"), b12);
        m_p.print(primeira + 3, 70, QStringLiteral("VL. DESCONTO.:"), b12);
        // The OS discount, so that products + services - discount = total on paper.
        valor(primeira + 3, 87, m_d.desconto, b12);
        m_p.print(primeira + 4, 1, QStringLiteral("ASS. TÉCNICO: _______________________________________"), b12);
        m_p.print(primeira + 4, 70, QStringLiteral("VL. TOTAL....:"), b12);
        valor(primeira + 4, 87, m_d.liquido, b12);
    }

    void rotuloCliente(int linha)
    {
        m_p.print(linha, 10,
                  QStringLiteral("1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: ") + data(m_d.os, "dtprevisao") +
                      QStringLiteral(" <<<"),
                  estilo(true));
    }

    void rotuloEmpresa(int linha)
    {
        m_p.printCentred(linha, 48, QStringLiteral("%1ª VIA EMPRESA").arg(m_numVia), estilo(true));
    }

    void rodapeSuperior()
    {
        totais(38);
        if (m_via == Via::Cliente)
            rotuloCliente(44);
        else
            rotuloEmpresa(43);
        m_p.doubleRule(45, 1, 96);
    }

    void rodapeInferior()
    {
        totais(83);
        if (m_via == Via::Cliente)
            rotuloCliente(88);
        else
            rotuloEmpresa(m_continuada ? 88 : 89);
    }

    const DadosOS& m_d;
    MatrixPrinter& m_p;
    int m_linha = 0; // last line used
    bool m_umaVia = false;
    Via m_via = Via::Cliente;
    int m_numVia = 1;
    bool m_continuada = false; // the current copy ran over into another half
    QMetaObject::Connection m_evento;
};

} // namespace

reports::MatrixDocument documentoEntrada(qlonglong numped, int copias)
{
    // With output set to None, the result is the document itself. A missing order or fewer than
    // one copy returns it with no copy laid out.
    const DadosOS d = carrega(numped);
    MatrixPrinter printer(reports::MatrixSetup::impressaoOS());
    printer.setOutput(MatrixPrinter::Output::None);
    if (d.os.isEmpty() || copias < 1)
        return printer.document();
    Impressao(d, printer).imprime(copias);
    return printer.document();
}

int ofereceImpressaoEntrada(qlonglong numped, QWidget* parent)
{
    // Choosing 0 copies prints nothing and returns 0, and so does an order that no longer exists.
    // Otherwise the number of copies printed is returned.
    const int copias = perguntaVias(parent);
    if (copias == 0)
        return 0;
    const DadosOS d = carrega(numped);
    if (d.os.isEmpty())
        return 0;
    // The preview keeps its own copy of the document and belongs to the window.
    MatrixPrinter printer(reports::MatrixSetup::impressaoOS(), parent);
    Impressao(d, printer).imprime(copias);
    return copias;
}

} // namespace os

/*
 * Builds the dot-matrix printouts of a service order (OS): the OS copy in one or more copies, a
 * plain estimate form, a priced estimate, and a receipt, which becomes a two-copy delivery
 * protocol for a warranty order. Each document function loads everything about the order once
 * through carrega into a DadosOS, lays it out on a MatrixPrinter whose output is None, and returns
 * the MatrixDocument it built. The imprime* functions add the questions and refusals and open the
 * document in a preview. Page headers are drawn from the printer's newPageEvent, so the code that
 * lists lines only calls newPage and goes on below the header. CopiaOS shares its current line and
 * copy number between its layout methods and that header callback.
 */
#include "impressoesos.h"
#include "itensos.h"
#include "vias.h"

#include "db/sql.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QDateTime>
#include <QtMath>

namespace os {

using reports::Decimal;
using reports::MatrixColor;
using reports::MatrixPrinter;
using reports::MatrixStyle;
using reports::Pitch;

namespace {

// Mask for every amount; its length of nine characters is also the width valor allows an amount
// before it moves the text to the page's right edge.
const QString kMascara = QStringLiteral("##,##0.00");

// Builds one style; a pitch, colour or italic flag that is not given stays Default, Black and
// false. The constants below differ only in bold and pitch, and the coloured headers build theirs
// on the spot.
MatrixStyle estilo(bool negrito, Pitch pitch = Pitch::Default, MatrixColor cor = MatrixColor::Black,
                   bool italico = false)
{
    MatrixStyle s;
    s.bold = negrito;
    s.pitch = pitch;
    s.color = cor;
    s.italic = italico;
    return s;
}
const MatrixStyle kNormal;
const MatrixStyle kNegrito = estilo(true);
const MatrixStyle kNegrito12 = estilo(true, Pitch::P12);
const MatrixStyle k12 = estilo(false, Pitch::P12);
const MatrixStyle k17 = estilo(false, Pitch::P17);
const MatrixStyle kNegrito17 = estilo(true, Pitch::P17);
const MatrixStyle k10 = estilo(false, Pitch::P10);

QString tracejada()
{
    // A rule of 96 dashes, the width the OS copy aligns its right-hand identification to.
    return QString(96, u'-');
}

// One line of text: a memo's line breaks would run over the next form lines.
QString umaLinha(const QVariant& v)
{
    QString t = v.toString();
    // The CR LF pair goes first so that a Windows line break becomes one space, not two; lone CR
    // or LF characters are handled after it.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t;
}

QString data(const QVariant& v)
{
    // A NULL date prints as an empty string; any other value is formatted day/month/year.
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString hora(const QVariant& v)
{
    // TIME columns come back as text.
    return v.toString();
}

Decimal decimal(const QVariant& v)
{
    // NULL maps to a default-constructed Decimal instead of going through fromVariant.
    return v.isNull() ? Decimal{} : Decimal::fromVariant(v);
}

// A quantity as the forms show it: "1", "2,5".
QString qtTexto(const QVariant& v)
{
    QString t = v.toString();
    // Trailing zeros are only stripped after a decimal point, so "10" stays "10" while "2.500"
    // becomes "2.5" and "3.000" becomes "3." and then "3".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // The decimal point is shown as a comma ("2,5"); an empty value prints "0".
    t.replace(u'.', u',');
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// One row returned by linhasOS, kept as a column map.
struct Item {
    QVariantMap r;
    // A line is a service when its revenda column is exactly "N"; every other value, empty
    // included, counts as a product.
    bool servico() const { return r.value(QStringLiteral("revenda")).toString() == u"N"; }
};

// Everything the printouts read about one order.
struct DadosOS {
    QVariantMap p; // pedido with its client's columns
    QVariantMap empresa;
    QList<Item> itens;
    // Filled only for a warranty order; otherwise it stays empty.
    QString fornecGarantia;
    QString formaPagamento;
    QString moeda;
    // The order's totals as totaisOS returns them, with NULL read as a default Decimal.
    Decimal totProdutos, totServicos, totDesconto, totLiquido;

    // s and e read a column by name from the order or the company row and flatten it to one line;
    // a column that is absent reads as an empty string.
    QString s(const char* c) const { return umaLinha(p.value(QString::fromLatin1(c))); }
    QString e(const char* c) const { return umaLinha(empresa.value(QString::fromLatin1(c))); }
    bool garantia() const { return s("osgarantia") == u"S"; }
    // The order number as the query returned it, used for the number on the forms.
    qlonglong numped() const { return p.value(QStringLiteral("numped")).toLongLong(); }
};

// Loads the order joined with its client, the company row, the lines, the totals and three
// lookups. Every document function calls it once and reads only the DadosOS it returns.
DadosOS carrega(qlonglong numped)
{
    DadosOS d;
    // The brand is the one the clerk typed on the OS; the brand registry's name
    // only stands in for an order that has none.
    d.p = db::row(QStringLiteral(
                      "SELECT pedido.*, COALESCE(NULLIF(pedido.Marca,''), cadmarcas.marca) AS marcaos, "
                      "cadcliente.cliente AS nomecliente, cadcliente.endereco, cadcliente.bairro, "
                      "cadcliente.cidade, cadcliente.uf, cadcliente.cep, cadcliente.tel1, cadcliente.tel2, "
                      "cadcliente.tel3 "
                      "FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
                      "LEFT JOIN cadmarcas ON cadmarcas.codmarca = pedido.codmarca WHERE pedido.numped = ?"),
                  {numped});
    // The company is the row with the lowest id; no other row is read.
    d.empresa = db::row(QStringLiteral("SELECT * FROM cadempresa ORDER BY id LIMIT 1"));
    // lines with a technician first, as on the OS window and the intake printout
    for (const auto& r : linhasOS(numped))
        d.itens << Item{r};
    // Each total goes through decimal, so an order without lines still prints zero-like amounts
    // and not garbage.
    const Totais t = totaisOS(numped);
    d.totProdutos = decimal(t.produtos);
    d.totServicos = decimal(t.servicos);
    d.totDesconto = decimal(t.desconto);
    d.totLiquido = decimal(t.liquido);
    // The warranty supplier's trade name is only looked up for a warranty order, since only those
    // headers and the protocol print it.
    if (d.garantia())
        d.fornecGarantia = db::scalar(QStringLiteral("SELECT fantasia FROM cadfornec WHERE codfornec = ?"),
                                      {d.p.value(QStringLiteral("codfornecgarantia"))})
                               .toString();
    d.formaPagamento = db::scalar(QStringLiteral("SELECT Descricao FROM cadformapagamento WHERE CodForma = ?"),
                                  {d.p.value(QStringLiteral("CodForma"))})
                           .toString();
    d.moeda = db::scalar(QStringLiteral("SELECT moeda FROM cadmoeda WHERE codmoeda = ?"),
                         {d.p.value(QStringLiteral("CodMoeda"))})
                  .toString();
    return d;
}

// An amount in the mask's columns from `coluna`; one too wide for them (a
// million and up) grows to the left up to the page's edge, never cut.
void valor(MatrixPrinter& p, int linha, int coluna, const Decimal& v, const MatrixStyle& s)
{
    // When the formatted text is longer than the mask, printNumber's columns cannot hold it, so
    // the text is right-aligned on the page's last column and takes room to its left instead of
    // being cut.
    const QString t = reports::formatMask(kMascara, v);
    if (t.size() <= kMascara.size())
        p.printNumber(linha, coluna, kMascara, v, s);
    else
        p.printRight(linha, p.document().setup.columns, t, s);
}

QString nomeTecnico(const Item& it)
{
    const QString nome = it.r.value(QStringLiteral("nome")).toString();
    // A missing technician becomes a single space, so the line still reads " - description" and
    // does not start with the separator.
    return nome.isEmpty() ? QStringLiteral(" ") : nome;
}

void mostra(const reports::MatrixDocument& doc, QWidget* parent)
{
    // The preview deletes itself when it is closed; the caller keeps no pointer to it.
    auto* preview = new reports::MatrixPreview(doc, parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
}

// ---------------------------------------------------------------- OS copy

class CopiaOS {
public:
    // m_d is a reference, so the DadosOS passed in must outlive this object; documentoCopiaOS
    // keeps it in scope for the whole imprime call.
    CopiaOS(const DadosOS& d, const QString& usuario)
        : m_p(reports::MatrixSetup::impressaoOS()), m_d(d), m_usuario(usuario)
    {
        // With output None the printer only builds the document, which imprime returns for the
        // preview.
        m_p.setOutput(MatrixPrinter::Output::None);
        // Each new page gets the full upper header starting at m_linha + 1, so m_linha must be set
        // before every open and newPage call.
        QObject::connect(&m_p, &MatrixPrinter::newPageEvent, [this] { cabecalhoPagina(); });
    }

    // The first copy is the client's; each further one is the company's, in
    // the lower half when the previous copy ended in the upper one, otherwise on
    // a new page.
    reports::MatrixDocument imprime(int copias)
    {
        m_linha = 0;
        m_numVia = 1;
        m_p.open();
        // The header callback leaves m_linha on the headings line, so this dash goes straight
        // under the headings.
        m_p.print(++m_linha, 1, tracejada());
        // true when the client copy ended in the lower half, which decides where the next copy
        // begins and which footer closes this one.
        bool inferior = listaVia(Via::Cliente);
        Via via = Via::Cliente;
        // Copies 2 and up belong to the company. With copias = 1 the loop does not run and only
        // the final fechaVia closes the client copy.
        for (int v = 2; v <= copias; ++v) {
            fechaVia(via, inferior);
            via = Via::Empresa;
            m_numVia = v;
            if (!inferior) {
                cabecalhoInferior(false);
                // m_empresaPropria picks the company label's line in the lower footer: 89 when the
                // copy shares the page with another, 88 when it started on a page of its own.
                m_empresaPropria = false;
            } else {
                m_linha = 0;
                m_empresaPropria = true;
                // The previous copy filled the lower half, so this one starts on a new page with a
                // fresh header.
                m_p.newPage();
                m_p.print(++m_linha, 1, tracejada());
            }
            inferior = listaVia(Via::Empresa);
        }
        // Closes the last copy with the footer of the half it ended in.
        fechaVia(via, inferior);
        m_p.close();
        return m_p.document();
    }

private:
    enum class Via { Cliente, Empresa };

    // Company and order identification from line h; returns the next line.
    int identificacao(int h)
    {
        const auto& d = m_d;
        // Outside warranty, four lines are right-aligned on column 96: order number, date and
        // time, expected delivery and the issuing user. The last one is plain bold, the others
        // bold at pitch 12.
        if (!d.garantia()) {
            const QStringList direita = {
                QStringLiteral("ORDEM DE SERVIÇO Nº") + reports::formatMask(QStringLiteral("00000000"), d.numped()),
                QStringLiteral("DATA/HORA...: ") + data(d.p.value(QStringLiteral("dtpedido"))) + QStringLiteral(" - ") + hora(d.p.value(QStringLiteral("HrPedido"))),
                QStringLiteral("PREV.ENTREGA: ") + data(d.p.value(QStringLiteral("dtprevisao"))) + QStringLiteral(" - ") + hora(d.p.value(QStringLiteral("HrPrevEntrega"))),
                QStringLiteral("EMITIDO POR: ") + m_usuario};
            for (int i = 0; i < direita.size(); ++i)
                m_p.printRight(h + i, 96, direita.at(i), i == 3 ? kNegrito : kNegrito12);
            // the company's lines stop before the order's identification on their right
            auto inicio = [&](int i) { return 97 - int(direita.at(i).size()); };
            m_p.printField(h, 1, inicio(0), d.e("fantasia"), kNegrito12);
            m_p.printField(h + 1, 1, inicio(1), d.e("endereco") + QStringLiteral(" ,") + d.e("numero") + QStringLiteral(" - ") + d.e("bairro") + QStringLiteral(" - ") + d.e("cidade") + QStringLiteral(" - ") + d.e("uf"), k17);
            m_p.printField(h + 2, 1, inicio(2), QStringLiteral("CNPJ: ") + d.e("cnpj") + QStringLiteral(" INSCRIÇÃO ESTADUAL: ") + d.e("ie"), k17);
            m_p.printField(h + 3, 1, inicio(3), QStringLiteral("TELEFONE: ") + d.e("telefone") + QStringLiteral("  FAX: ") + d.e("fax"), k17);
            m_p.print(h + 4, 1, tracejada());
            // Four identification lines and a dash; the client block starts on the fifth line
            // after h.
            return h + 5;
        }
        // A warranty order gets a coloured eight-line header with the supplier's name instead, so
        // everything below it sits three lines lower than outside warranty.
        m_p.print(h, 1, QString(96, u'='), estilo(false, Pitch::Default, MatrixColor::Blue));
        m_p.printCentred(h + 1, 50, d.e("fantasia"), estilo(true, Pitch::Expanded, MatrixColor::Blue));
        m_p.print(h + 2, 15, QStringLiteral("CNPJ: ") + d.e("cnpj") + QStringLiteral(" INSCRICAO ESTADUAL: ") + d.e("ie"), estilo(false, Pitch::P10, MatrixColor::Blue));
        m_p.print(h + 3, 30, QStringLiteral("TELEFONE: ") + d.e("telefone") + QStringLiteral("  FAX: ") + d.e("fax"), estilo(true, Pitch::Default, MatrixColor::Blue));
        // The company message is cut to 70 characters so that, from column 20, it stays on the
        // line.
        m_p.print(h + 4, 20, d.e("mensagem").left(70), estilo(true, Pitch::Default, MatrixColor::Red));
        m_p.print(h + 5, 1, QString(96, u'='), estilo(false, Pitch::Default, MatrixColor::Blue));
        m_p.printCentred(h + 6, 20, QStringLiteral("Garantia: ") + d.fornecGarantia, estilo(true, Pitch::Expanded, MatrixColor::Red));
        m_p.print(h + 7, 1, QString(96, u'_'), estilo(false, Pitch::Default, MatrixColor::Blue));
        return h + 8;
    }

    // Client and device; the lower copy adds defect and accessories and lists the
    // technicians of the service lines that have one. Leaves m_linha on the headings.
    void blocoCliente(int c, bool inferior, bool reduzido)
    {
        const auto& d = m_d;
        m_p.print(c, 1, QStringLiteral("COD. CLIENTE:"), kNegrito);
        m_p.print(c, 14, reports::formatMask(QStringLiteral("0000000"), d.p.value(QStringLiteral("codcli")).toLongLong()));
        m_p.print(c + 1, 1, QStringLiteral("NOME CLIENTE:"), kNegrito);
        m_p.printField(c + 1, 14, 70, d.s("nomecliente"));
        m_p.print(c + 1, 70, QStringLiteral("TELEFONES:"), kNegrito);
        m_p.printField(c + 1, 81, 0, d.s("tel1"));
        m_p.print(c + 2, 1, QStringLiteral("ENDEREÇO....:"), kNegrito);
        m_p.printField(c + 2, 14, 81, d.s("endereco"));
        m_p.printField(c + 2, 81, 0, d.s("tel2"));
        m_p.printField(c + 3, 14, 81, d.s("cidade") + QStringLiteral(" - ") + d.s("uf") + QStringLiteral(" - ") + d.s("cep") + QStringLiteral(" - ") + d.s("bairro"));
        m_p.printField(c + 3, 81, 0, d.s("tel3"));
        m_p.print(c + 4, 1, tracejada());
        // The reduced layout uses the shorter "SERIAL:" label (7 characters against 9), so the
        // serial and voltage values start at column 8 instead of 10.
        const int v = reduzido ? 8 : 10;
        m_p.print(c + 5, 1, reduzido ? QStringLiteral("SERIAL:") : QStringLiteral("SERIAL..:"), kNegrito);
        m_p.printField(c + 5, v, 40, d.s("numeroserie"));
        m_p.print(c + 5, 40, QStringLiteral("MARCA....:"), kNegrito);
        m_p.printField(c + 5, 51, 75, d.s("marcaos"));
        m_p.print(c + 5, 75, QStringLiteral("MODELO:"), kNegrito);
        m_p.printField(c + 5, 83, 0, d.s("modelo"));
        m_p.print(c + 6, 1, QStringLiteral("VOLTAGEM:"), kNegrito);
        m_p.printField(c + 6, v, 40, d.s("voltagem"));
        m_p.print(c + 6, 40, QStringLiteral("TP.ATEND.:"), kNegrito);
        m_p.printField(c + 6, 51, 0, d.s("tipoatendimento"));
        m_p.print(c + 7, 1, tracejada());
        // Trace with c = 51 (the lower copy): defect on 59, accessories on 60, observations on 61,
        // dash on 62 and technicians heading on 63.
        int l = c + 8;
        // the defect the client reported goes on every copy, signed by both
        m_p.print(l, 1, QStringLiteral("DEFEITO....:"), kNegrito);
        m_p.printField(l++, 14, 0, d.s("defeito"));
        // Only the lower copy prints the accessories line, which moves every line after it down by
        // one.
        if (inferior) {
            m_p.print(l, 1, QStringLiteral("ACESSORIOS.:"), kNegrito);
            m_p.printField(l++, 14, 0, d.s("acessorios"));
        }
        m_p.print(l, 1, QStringLiteral("OBSERVACOES:"), kNegrito);
        m_p.printField(l++, 14, 0, d.s("obs1"));
        m_p.print(l++, 1, tracejada());
        m_p.print(l, 1, QStringLiteral("TÉCNICOS RESPONSÁVEIS:"), kNegrito);
        // Each service line adds one line under the heading. In the lower copy a line whose
        // comtecnico is 0 is left out; the upper copy lists them all.
        for (const Item& it : d.itens) {
            if (!it.servico())
                continue;
            if (inferior && it.r.value(QStringLiteral("comtecnico")).toInt() == 0)
                continue;
            m_p.printField(++l, 1, 0, nomeTecnico(it) + QStringLiteral(" - ") + umaLinha(it.r.value(QStringLiteral("descricao"))), k12);
        }
        // Continuing the trace with one technician on 64: dash on 65 and column headings on 66.
        m_p.print(++l, 1, tracejada());
        ++l;
        m_p.print(l, 1, QStringLiteral("CÓDIGO"), kNegrito12);
        m_p.print(l, 10, QStringLiteral("DESCRIÇÃO"), kNegrito12);
        m_p.print(l, 61, QStringLiteral("UND"), kNegrito12);
        m_p.print(l, 69, QStringLiteral("VALOR"), kNegrito12);
        m_p.print(l, 80, QStringLiteral("QTDE"), kNegrito12);
        m_p.print(l, 88, QStringLiteral("VL. TOTAL"), kNegrito12);
        // listaVia pre-increments m_linha, so the first order line lands right under the headings,
        // or under cabecalhoInferior's dash.
        m_linha = l;
    }

    void cabecalhoPagina()
    {
        // Runs from newPageEvent: the header starts the line after m_linha and always uses the
        // upper layout, full and without accessories.
        blocoCliente(identificacao(m_linha + 1), false, false);
    }

    // The second copy's header from line 46, then the dashed line before the lines.
    void cabecalhoInferior(bool reduzido)
    {
        blocoCliente(identificacao(46), true, reduzido);
        m_p.print(++m_linha, 1, tracejada());
    }

    void item(int l, const Item& it)
    {
        const auto& r = it.r;
        // The product code is zero-padded to five digits.
        m_p.print(l, 1, reports::formatMask(QStringLiteral("00000"), r.value(QStringLiteral("codprod")).toLongLong()), k12);
        m_p.printField(l, 10, 61, umaLinha(r.value(QStringLiteral("descricao"))), k12);
        m_p.printField(l, 61, 65, r.value(QStringLiteral("und")).toString(), k12);
        m_p.printNumber(l, 65, kMascara, decimal(r.value(QStringLiteral("punit"))), k12);
        // a total of a million and up takes room from the quantity's blanks
        const Decimal total = decimal(r.value(QStringLiteral("vlliq")));
        // The quantity is right-aligned on column 84, or further left when the total is wide: a
        // nine-character total gives 95 - 9 = 86, so 84 is used, and a twelve-character one gives
        // 83.
        m_p.printRight(l, qMin(84, 95 - int(reports::formatMask(kMascara, total).size())),
                       qtTexto(r.value(QStringLiteral("qt"))), k12);
        // The total goes through valor, so an amount wider than the mask grows toward the page's
        // right edge.
        valor(m_p, l, 87, total, k12);
    }

    // Lists every line of one copy from the line after m_linha. The upper half is
    // full once a line lands on 36: the copy goes on under a lower header. When the
    // lower half fills too (line 81 with more to come) it goes on on a new page.
    // Returns whether the copy ended in the lower half.
    bool listaVia(Via via)
    {
        bool inferior = m_linha >= 37;
        for (int i = 0; i < m_d.itens.size(); ++i) {
            const Item& it = m_d.itens.at(i);
            item(++m_linha, it);
            const bool mais = i + 1 < m_d.itens.size();
            if (m_linha == 36) {
                m_p.print(37, 1, QStringLiteral("Continua...."), kNegrito12);
                rodapeSuperior(via);
                cabecalhoInferior(via == Via::Cliente);
                inferior = true;
            } else if (m_linha >= 81 && mais) {
                m_p.print(82, 1, QStringLiteral("Continua...."), kNegrito12);
                // Totals only; the copy's label is left for the footer of the page where the copy
                // really ends.
                rodapeInferior(via, false);
                m_linha = 0;
                m_p.newPage();
                m_p.print(++m_linha, 1, tracejada());
                inferior = false;
            }
        }
        return inferior;
    }

    // Five lines from l: a dash, then payment data on the left and the four totals on column 87.
    // The upper footer uses 38 to 42, the lower one 83 to 87.
    void totais(int l)
    {
        const auto& d = m_d;
        m_p.print(l, 1, tracejada());
        m_p.print(l + 1, 1, QStringLiteral("FORMA DE PAGAMENTO....:"), kNegrito12);
        m_p.printField(l + 1, 25, 70, d.formaPagamento, kNegrito12);
        m_p.print(l + 1, 70, QStringLiteral("VL. PRODUTOS.:"), kNegrito12);
        valor(m_p, l + 1, 87, d.totProdutos, kNegrito12);
        m_p.print(l + 2, 1, QStringLiteral("CONDIÇÃO DE PAGAMENTO.:"), kNegrito12);
        // The payment condition line prints the currency description loaded from cadmoeda.
        m_p.printField(l + 2, 25, 70, d.moeda, kNegrito12);
        m_p.print(l + 2, 70, QStringLiteral("VL. SERVIÇOS.:"), kNegrito12);
        valor(m_p, l + 2, 87, d.totServicos, kNegrito12);
        m_p.print(l + 3, 1, QStringLiteral("ASS. CLIENTE: _______________________________________"), kNegrito12);
        m_p.print(l + 3, 70, QStringLiteral("VL. DESCONTO.:"), kNegrito12);
        // the OS discount: products + services - discount = total, as on the intake printout
        valor(m_p, l + 3, 87, d.totDesconto, kNegrito12);
        m_p.print(l + 4, 1, QStringLiteral("ASS. TÉCNICO: _______________________________________"), kNegrito12);
        m_p.print(l + 4, 70, QStringLiteral("VL. TOTAL....:"), kNegrito12);
        valor(m_p, l + 4, 87, d.totLiquido, kNegrito12);
    }

    QString linhaPrimeiraVia() const
    {
        // The client's label carries the order's expected date.
        return QStringLiteral("1ª VIA CLIENTE    >>> ORÇAMENTO PREVISTO PARA: ") + data(m_d.p.value(QStringLiteral("dtprevisao"))) + QStringLiteral(" <<<");
    }

    void fechaVia(Via via, bool inferior)
    {
        // The footer must match the half the copy ended in, or the totals would land on top of its
        // lines.
        if (inferior)
            rodapeInferior(via);
        else
            rodapeSuperior(via);
    }

    // With m_numVia = 3 this reads "3ª VIA EMPRESA".
    QString rotuloEmpresa() const { return QStringLiteral("%1ª VIA EMPRESA").arg(m_numVia); }

    void rodapeSuperior(Via via)
    {
        // Totals from 38, the label on 44 for the client copy or centred on 43 for a company copy,
        // then the double rule on 45 right above a lower header on 46.
        totais(38);
        if (via == Via::Cliente)
            m_p.print(44, 10, linhaPrimeiraVia(), kNegrito);
        else
            m_p.printCentred(43, 48, rotuloEmpresa(), kNegrito);
        m_p.doubleRule(45, 1, 96);
    }

    void rodapeInferior(Via via, bool fim = true)
    {
        // Totals on 83 to 87; with fim false the copy goes on on a new page, so no label is
        // printed.
        totais(83);
        if (!fim)
            return;
        // The client label goes on 88; a company label goes on 88 when the copy started on a page
        // of its own and on 89 when it shares the page.
        if (via == Via::Cliente)
            m_p.print(88, 10, linhaPrimeiraVia(), kNegrito);
        else
            m_p.printCentred(m_empresaPropria ? 88 : 89, 48, rotuloEmpresa(), kNegrito);
    }

    MatrixPrinter m_p;
    // Borrowed order data; nothing here copies or owns it.
    const DadosOS& m_d;
    QString m_usuario;
    // Last line written on the page; the layout methods and the header callback both read and move
    // it.
    int m_linha = 0;
    // Number of the copy being printed, shown in the company label.
    int m_numVia = 1;
    bool m_empresaPropria = false;
};

// ---------------------------------------------------------------- estimates and receipt

QString cabecalhoEmpresaLinha3(const DadosOS& d, bool semAcento)
{
    // The receipt passes semAcento as true and gets the label without accents; the priced estimate
    // passes false.
    return QStringLiteral("CNPJ: ") + d.e("cnpj")
        + (semAcento ? QStringLiteral(" INSCRICAO ESTADUAL: ") : QStringLiteral(" INSCRIÇÃO ESTADUAL: ")) + d.e("ie");
}

// Lines 15 to 21 of the priced estimate and the receipt: the device and the
// headings of the lines; `d` lines lower when the amount took more room.
void blocoAparelho(MatrixPrinter& p, const DadosOS& d, int desvio)
{
    // With desvio = 1 the block runs from 16: device heading, brand and model on 17, serial,
    // voltage and service on 18, defect on 19 and the parts heading on 21.
    const int l = 15 + desvio;
    p.print(l, 1, QStringLiteral("REFERENTE AO CONSERTO DE UM(A):"), k10);
    p.print(l + 1, 1, QStringLiteral("APARELHO:"), kNegrito);
    p.print(l + 1, 30, QStringLiteral("MARCA:"), kNegrito);
    p.printField(l + 1, 40, 55, d.s("marcaos"));
    p.print(l + 1, 55, QStringLiteral("MODELO:"), kNegrito);
    p.printField(l + 1, 63, 0, d.s("modelo"));
    p.print(l + 2, 1, QStringLiteral("Nº DE SÉRIE:"), kNegrito);
    p.printField(l + 2, 14, 30, d.s("numeroserie"));
    p.print(l + 2, 30, QStringLiteral("VOLTAGEM:"), kNegrito);
    p.printField(l + 2, 40, 55, d.s("voltagem"));
    p.print(l + 2, 55, QStringLiteral("SERVIÇO:"), kNegrito);
    p.printField(l + 2, 63, 0, d.s("tipoatendimento"));
    p.print(l + 3, 1, QStringLiteral("DEFEITO:"), kNegrito);
    p.printField(l + 3, 14, 0, d.s("defeito"));
    p.print(l + 5, 1, QStringLiteral("SERVIÇOS E PEÇAS UTILIZADOS NO CONSERTO:"), estilo(true, Pitch::Default, MatrixColor::Black, true));
}

void titulosItens(MatrixPrinter& p, int l)
{
    // The column headings are at pitch 10, while itemValor writes its lines in the default style.
    p.print(l, 1, QStringLiteral("CÓDIGO"), k10);
    p.print(l, 15, QStringLiteral("PRODUTO/SERVIÇO"), k10);
    p.print(l, 50, QStringLiteral("PR.UNIT"), k10);
    p.print(l, 63, QStringLiteral("QTDE"), k10);
    p.print(l, 70, QStringLiteral("TOTAL"), k10);
}

void itemValor(MatrixPrinter& p, int l, const Item& it)
{
    const auto& r = it.r;
    // The code is printed as stored, without the zero padding the OS copy uses.
    p.printField(l, 1, 15, r.value(QStringLiteral("codprod")).toString());
    p.printField(l, 15, 50, umaLinha(r.value(QStringLiteral("descricao"))));
    p.printNumber(l, 50, kMascara, decimal(r.value(QStringLiteral("punit"))));
    p.printField(l, 63, 70, qtTexto(r.value(QStringLiteral("qt"))));
    p.printNumber(l, 70, kMascara, decimal(r.value(QStringLiteral("vlliq"))));
}

QString linhaCidadeData(const DadosOS& d, const QDate& hoje)
{
    // The city is the company's; the date is the one passed in, so the documents never read the
    // clock themselves.
    return d.e("cidade") + QStringLiteral(", ") + hoje.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral("                               ASSINATURA DO EMITENTE: _____________________________");
}

QString importancia(const Decimal& valor)
{
    // The amount with its currency mask followed by the same amount in words in parentheses; the
    // wrapped line in the documents takes its length from this text.
    return reports::formatMask(QStringLiteral("R$ ##,##0.00"), valor) + QStringLiteral("  (")
        + reports::valorPorExtenso(valor) + u')';
}

Decimal valorRecebido(qlonglong numped)
{
    // The receipt's amount is the sum of the order's receivable entries, not the order's own
    // total.
    return decimal(db::scalar(QStringLiteral("SELECT SUM(vlliq) FROM contasreceber WHERE numped = ?"), {numped}));
}

bool temItens(qlonglong numped)
{
    // True when at least one row exists in pedidoitens for the order.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM pedidoitens WHERE numped = ?"), {numped}).toInt() > 0;
}

} // namespace

// ---------------------------------------------------------------- OS copy

reports::MatrixDocument documentoCopiaOS(qlonglong numped, int copias, const QString& usuario)
{
    // d stays in scope while copia uses it, as CopiaOS holds only a reference.
    const DadosOS d = carrega(numped);
    CopiaOS copia(d, usuario);
    return copia.imprime(copias);
}

bool imprimeCopiaOS(qlonglong numped, QWidget* parent)
{
    // A result of 0 from perguntaVias shows nothing and returns false.
    const int copias = perguntaVias(parent);
    if (copias == 0)
        return false;
    // The issuing user is the logged-in session user.
    mostra(documentoCopiaOS(numped, copias, shell::sessao().UsuarioLogado), parent);
    return true;
}

// ---------------------------------------------------------------- plain estimate

reports::MatrixDocument documentoOrcamento(qlonglong numped, const QDateTime& agora)
{
    // A blank form to fill in by hand: only the order header is printed, then ruled lines.
    const DadosOS d = carrega(numped);
    MatrixPrinter p(reports::MatrixSetup::orcamentoRecibo());
    p.setOutput(MatrixPrinter::Output::None);
    p.open();
    // A warranty order gets a factory warranty title instead of the estimate title.
    p.print(1, 1, d.garantia() ? QStringLiteral("GARANTIA DE FÁBRICA") : QStringLiteral("ORÇAMENTO"), estilo(true, Pitch::Expanded));
    p.box(2, 53, 4, 80);
    p.printCentred(3, 65, QStringLiteral("NÚMERO DA OS: ") + QString::number(numped), kNegrito);
    p.printField(5, 1, 40, QStringLiteral("CLIENTE: ") + d.s("nomecliente"), k17);
    p.printField(5, 40, 65, QStringLiteral("BAIRRO: ") + d.s("bairro"), k17);
    p.printField(5, 65, 0, QStringLiteral("FONE: ") + d.s("tel1"), k17);
    const QString modelo = QStringLiteral("Modelo:     ") + d.s("modelo");
    p.printCentred(7, 40, modelo, k17);
    // Centred on column 60 when the text fits there; a longer one starts at
    // `desde` and is cut at the page's edge, never over the model on its left.
    const int gradePitch = p.document().setup.pitch;
    // Takes the text's width in grid columns at pitch 17 and its centred start on column 60. For a
    // width of 30, floor(60.5 - 15) = 45 and the text ends on 74. If the start falls left of desde
    // or the end passes the page's columns, the text starts at desde instead.
    auto centrado = [&](int linha, const QString& texto, int desde) {
        const double largura = reports::matrixTextWidth(int(texto.size()), Pitch::P17, gradePitch);
        const int inicio = qFloor(60 + 0.5 - largura / 2);
        // The 1e-9 keeps qCeil from rounding a whole width up by one when floating-point error
        // leaves it a hair above the integer.
        if (inicio >= desde && inicio + qCeil(largura - 1e-9) - 1 <= p.document().setup.columns)
            p.printCentred(linha, 60, texto, k17);
        else
            p.printField(linha, desde, 0, texto, k17);
    };
    const double larguraModelo = reports::matrixTextWidth(int(modelo.size()), Pitch::P17, gradePitch);
    // The model's last column, found with the same formula around column 40; the defect must begin
    // at least two columns after it.
    const int fimModelo = qFloor(40 + 0.5 - larguraModelo / 2) + qCeil(larguraModelo - 1e-9) - 1;
    centrado(7, QStringLiteral("Defeito:    ") + d.s("defeito"), fimModelo + 2);
    centrado(8, QStringLiteral("Acessório:  ") + d.s("acessorios"), 1);
    centrado(9, QStringLiteral("Observação: ") + d.s("obs1"), 1);
    // The print time is taken from the parameter; imprimeOrcamento passes the current time.
    p.print(10, 1, QStringLiteral("Impresso em: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") + agora.time().toString(QStringLiteral("HH:mm:ss")) + u'.', k17);
    p.print(12, 1, QStringLiteral("AVALIAÇÃO INTERNA DA OFICINA  :  TIPO   QTDE    DESCRIÇÃO / CÓDIGO       VALOR"), k12);
    for (int l = 13; l <= 21; ++l)
        p.print(l, 1, QStringLiteral("______________________________:_______-_______-_______________________-_________"));
    p.print(23, 1, QStringLiteral("      MÃO DE OBRA      :      MATERIAL      :      SERVIÇO      :      TOTAL    "));
    p.print(24, 1, QStringLiteral("_______________________:____________________:___________________:_______________"));
    p.print(26, 1, QStringLiteral("[____] X MINIMA     :  PREVISÃO [____] DIAS"));
    p.print(27, 1, QStringLiteral("[____] X MEDIA      :  TECNICO  [___________________]  _________________________"));
    p.print(28, 1, QStringLiteral("[____] X MAXIMA     :  RESPONS. [___________________]  ASSINATURA DO(A) CLIENTE"));
    p.print(30, 1, QStringLiteral("OBSERVAÇÃO DO SERVICO:__________________________________________________________"));
    p.close();
    return p.document();
}

bool imprimeOrcamento(qlonglong numped, QWidget* parent)
{
    // Nothing is asked or checked first; the function returns true after showing the preview.
    mostra(documentoOrcamento(numped, QDateTime::currentDateTime()), parent);
    return true;
}

// ---------------------------------------------------------------- priced estimate

reports::MatrixDocument documentoOrcamentoComValor(qlonglong numped, const QDate& hoje, const QString& usuario)
{
    const DadosOS d = carrega(numped);
    MatrixPrinter p(reports::MatrixSetup::orcamentoRecibo());
    p.setOutput(MatrixPrinter::Output::None);
    QObject::connect(&p, &MatrixPrinter::newPageEvent, [&] {
        p.printCentred(2, 46, d.e("fantasia"), kNegrito12);
        p.printCentred(3, 46, cabecalhoEmpresaLinha3(d, false), k10);
        p.printCentred(4, 46, QStringLiteral("TELEFONE: ") + d.e("telefone") + QStringLiteral("  FAX: ") + d.e("fax"), kNegrito);
        p.printCentred(5, 46, d.e("mensagem").left(70), estilo(true, Pitch::Default, MatrixColor::Red));
        p.print(6, 1, tracejada());
        p.printCentred(7, 46, QStringLiteral("ORÇAMENTO DA \"OS\"") + QString::number(numped), kNegrito12);
        p.print(8, 1, tracejada());
    });
    p.open();
    // The amount is the order's vlliquido column, not totaisOS's net total.
    const Decimal valor = decimal(d.p.value(QStringLiteral("vlliquido")));
    p.print(9, 1, QStringLiteral("INFORMAMOS QUE O ORÇAMENTO DO(A) SR(A): ") + d.s("nomecliente"), k17);
    p.print(10, 1, QStringLiteral("ENDEREÇO: ") + d.s("endereco") + u' ' + d.s("bairro"), kNegrito17);
    p.print(11, 1, QStringLiteral("          ") + d.s("cidade") + QStringLiteral(" - ") + d.s("uf"), kNegrito17);
    // The amount in words goes on on line 14; a longer one moves the rest down.
    const int desvio = qMax(0, p.printWrapped(13, 1, QStringLiteral("CUSTARÁ A IMPORTÂNCIA DE: ") + importancia(valor), kNegrito) - 2);
    blocoAparelho(p, d, desvio);
    titulosItens(p, 21 + desvio);
    // Lines 22 to 28 on each page; more lines go on on the next page, under its
    // header, and the closing block ends the last page.
    int l = 21 + desvio;
    for (int i = 0; i < d.itens.size(); ++i) {
        if (l >= 28) {
            p.print(29, 15, QStringLiteral("Continua...."), kNegrito);
            p.newPage();
            titulosItens(p, 9);
            l = 9;
        }
        itemValor(p, ++l, d.itens.at(i));
    }
    // The closing block is printed on 29 to 33 of the last page, after the loop; with no lines at
    // all it follows the headings on the first page.
    p.print(29, 15, QStringLiteral("GARANTIA - SÓ É VÁLIDA SE O LACRE NÃO FOR VIOLADO"), kNegrito);
    p.print(30, 20, QStringLiteral("OBSERVAÇÃO: SÓ GARANTIMOS O MESMO DEFEITO"), kNegrito);
    p.print(32, 1, linhaCidadeData(d, hoje), k17);
    p.print(33, 60, usuario, kNegrito);
    p.close();
    return p.document();
}

bool imprimeOrcamentoComValor(qlonglong numped, QWidget* parent)
{
    const QString atencao = QStringLiteral("Atenção");
    // A "no" answer leaves without showing anything and returns false.
    if (!shell::pergunta(parent, QStringLiteral("Deseja imprimir a OS agora?"), atencao, shell::Icon::Information))
        return false;
    // An order with no rows in pedidoitens is refused with a message.
    if (!temItens(numped)) {
        shell::mensagem(parent,
                        QStringLiteral("Esta \"OS\" está sem produtos ou serviços informados, por favor, introduza-os e "
                                       "depois tente de novo"),
                        atencao, shell::Icon::Information);
        return false;
    }
    // The warranty flag is read straight from pedido, and a warranty order gets no priced
    // estimate.
    if (db::scalar(QStringLiteral("SELECT osgarantia FROM pedido WHERE numped = ?"), {numped}).toString() == u"S") {
        shell::mensagem(parent, QStringLiteral("Esta \"OS\" está em garantia, portanto, não posso imprimir um orçamento"),
                        atencao, shell::Icon::Information);
        return false;
    }
    mostra(documentoOrcamentoComValor(numped, QDate::currentDate(), shell::sessao().UsuarioLogado), parent);
    return true;
}

// ---------------------------------------------------------------- receipt and delivery protocol

reports::MatrixDocument documentoRecibo(qlonglong numped, const QDate& hoje, const QString& usuario)
{
    // A warranty order gets two delivery protocols; any other order gets a receipt for the amount
    // received.
    const DadosOS d = carrega(numped);
    const bool garantia = d.garantia();
    MatrixPrinter p(reports::MatrixSetup::orcamentoRecibo());
    p.setOutput(MatrixPrinter::Output::None);
    // Shared with the header callback, which sets it to 8 after each header, so lines placed after
    // a newPage start on 9 and below.
    int l = 0;
    const auto azul = [](bool negrito, Pitch pitch = Pitch::Default) { return estilo(negrito, pitch, MatrixColor::Blue); };
    QObject::connect(&p, &MatrixPrinter::newPageEvent, [&] {
        // The warranty header uses a rule one character shorter and, below it, an underscore rule
        // instead of the dashed one.
        const QString iguais(garantia ? 95 : 96, u'=');
        p.print(1, 1, iguais, azul(false));
        p.printCentred(2, 50, d.e("fantasia"), azul(true, Pitch::Expanded));
        p.print(3, 15, cabecalhoEmpresaLinha3(d, true), azul(false, Pitch::P10));
        p.print(4, 30, QStringLiteral("TELEFONE: ") + d.e("telefone") + QStringLiteral("  FAX: ") + d.e("fax"), azul(true));
        p.print(5, 20, d.e("mensagem").left(70), estilo(true, Pitch::Default, MatrixColor::Red));
        p.print(6, 1, iguais, azul(false));
        if (garantia) {
            p.printCentred(7, 20, d.fornecGarantia + QStringLiteral(" - SERVIÇO EM GARANTIA"), estilo(true, Pitch::Default, MatrixColor::Red));
            p.print(8, 1, QString(97, u'_'), azul(false));
        } else {
            p.printCentred(7, 50, QStringLiteral("RECIBO DA \"OS\" Nº ") + QString::number(numped), estilo(true, Pitch::Expanded, MatrixColor::Red));
            p.print(8, 1, QString(98, u'-'), azul(false));
        }
        l = 8;
    });
    const QString hojeTexto = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    p.open();
    if (!garantia) {
        // Read from contasreceber, so it is the amount booked at the cashier.
        const Decimal valor = valorRecebido(numped);
        p.print(9, 1, QStringLiteral("RECEBEMOS DO(A) SR(A): ") + d.s("nomecliente"), k17);
        p.print(10, 1, QStringLiteral("ENDEREÇO:              ") + d.s("endereco") + u' ' + d.s("bairro"), k17);
        p.print(11, 1, QStringLiteral("                       ") + d.s("cidade") + QStringLiteral(" - ") + d.s("uf"), k17);
        const int desvio = qMax(0, p.printWrapped(13, 1, QStringLiteral("A IMPORTÂNCIA DE: ") + importancia(valor), kNegrito) - 2);
        blocoAparelho(p, d, desvio);
        titulosItens(p, 21 + desvio);
        l = 21 + desvio;
        // A line never passes the page's end; the closing block (seven lines) goes
        // whole on the page after the lines, or on a page of its own.
        for (const Item& it : d.itens) {
            if (l >= 33) {
                p.newPage();
                titulosItens(p, 9);
                l = 9;
            }
            itemValor(p, ++l, it);
        }
        // The block uses l + 2 to l + 7. With l = 30 it would reach 37, so a new page starts, the
        // header callback puts l on 8 and the block prints on 10 to 15.
        if (l + 7 > 33)
            p.newPage();
        p.print(l + 2, 15, QStringLiteral("GARANTIA - SÓ É VÁLIDA SE O LACRE NÃO FOR VIOLADO"), kNegrito);
        p.print(l + 3, 20, QStringLiteral("OBSERVAÇÃO: SÓ GARANTIMOS O MESMO DEFEITO"), kNegrito);
        // The warranty date is 90 days after the receipt's date.
        p.print(l + 4, 23, QStringLiteral("G A R A N T I A   A T É  ") + hoje.addDays(90).toString(QStringLiteral("dd/MM/yyyy")), kNegrito);
        p.print(l + 6, 1, linhaCidadeData(d, hoje), k17);
        p.print(l + 7, 60, usuario, kNegrito);
        p.close();
        return p.document();
    }

    // Protocol layout: each copy starts on its own page and shares the page header with the
    // receipt.
    const QString sublinhado(80, u'_');
    const QString assinatura = hojeTexto + QStringLiteral("                      __________________________________");
    const QStringList vias = {QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 1ª VIA FABRICANTE"),
                              QStringLiteral("PROTOCOLO DE ENTREGA DO PRODUTO - 2ª VIA CLIENTE")};
    for (int v = 0; v < vias.size(); ++v) {
        if (v > 0)
            p.newPage();
        const int primeiraPagina = p.currentPage();
        p.print(9, 1, QStringLiteral("CÓD. CLIENTE: ") + d.p.value(QStringLiteral("codcli")).toString() + QStringLiteral("                  FONE RES:") + d.s("tel1"), k17);
        p.printField(10, 1, 60, QStringLiteral("CLIENTE     : ") + d.s("nomecliente"), k17);
        p.print(10, 60, QStringLiteral("MODELO      :   ") + d.s("modelo"), k17);
        p.print(11, 1, QStringLiteral("ENDEREÇO    : ") + d.s("endereco") + u' ' + d.s("bairro"), k17);
        p.print(12, 1, QStringLiteral("              ") + d.s("cidade") + QStringLiteral(" - ") + d.s("uf"), k17);
        p.print(13, 60, QStringLiteral("ATENDIMENTO :   ") + d.s("tipoatendimento") + QStringLiteral("  ") + data(d.p.value(QStringLiteral("dtpedido"))), k17);
        p.print(14, 1, sublinhado);
        p.print(15, 1, QStringLiteral("ALEGAÇÕES DO CLIENTE: ") + d.s("defeito"), k17);
        p.print(16, 1, QStringLiteral("ACESSÓRIOS          : ") + d.s("acessorios"), k17);
        p.print(18, 1, QStringLiteral("CONDIÇÕES EM QUE O APARELHO FOI ENTREGUE À OFICINA: ") + d.s("obs1"), k17);
        p.print(19, 1, sublinhado);
        p.print(20, 1, QStringLiteral("SERVIÇOS E PEÇAS UTILIZADOS NO CONSERTO:"), estilo(true, Pitch::P17, MatrixColor::Black, true));
        p.print(21, 15, QStringLiteral("PRODUTO/SERVIÇO"), k17);
        p.print(21, 1, QStringLiteral("QTDE"), k17);
        p.print(20, 45, QStringLiteral("DECLARO QUE ESTE PRODUTO POR MIM ENTREGUE"), k17);
        p.print(21, 45, QStringLiteral("AOS CUIDADOS DESTA AUTORIZADA ") + d.fornecGarantia, k17);
        p.print(22, 45, QStringLiteral("PARA ASSISTÊNCIA TÉCNICA, FOI-ME DEVOLVIDO"), k17);
        p.print(23, 45, QStringLiteral("EM PERFEITAS CONDIÇÕES DE FUNCIONAMENTO APÓS"), k17);
        p.print(24, 45, QStringLiteral("TER SIDO TESTADO EM MINHA PRESENÇA.      "), k17);
        // The first line of the copy lands on 22, just under the headings on 21.
        l = 21;
        for (const Item& it : d.itens) {
            if (l == 33) {
                p.newPage();
                l = 8;
            }
            ++l;
            // beside the declaration (lines 20 to 24 of the copy's first page) a line stops before it
            const bool aoLado = p.currentPage() == primeiraPagina && l <= 24;
            p.printField(l, 15, aoLado ? 45 : 0, umaLinha(it.r.value(QStringLiteral("descricao"))), k17);
            // The quantity goes in columns 1 to 15, left of the description.
            p.printField(l, 1, 15, qtTexto(it.r.value(QStringLiteral("qt"))), k17);
        }
        // One blank line after the lines, as the form places it; only a list that
        // ends before the declaration does moves the signatures to the line below
        // it, so that they never print over it.
        if (p.currentPage() == primeiraPagina)
            l = qMax(l, 23);
        if (l + 8 > 33) {
            p.newPage();
            l = 8;
        }
        p.print(l + 2, 45, assinatura, k17);
        p.print(l + 3, 45, QStringLiteral("   DATA                                ASSINATURA DO CLIENTE"), k17);
        p.print(l + 5, 45, assinatura, k17);
        p.print(l + 6, 45, QStringLiteral("   DATA                                ASSINATURA DO TÉCNICO"), k17);
        // The copy's title closes the block, under the two signatures.
        p.print(l + 8, 1, vias.at(v), kNegrito12);
    }
    p.close();
    return p.document();
}

bool imprimeRecibo(qlonglong numped, const QDate& dtfatura, QWidget* parent)
{
    // An invalid invoice date means the order has not been through the cashier yet: the receipt is
    // refused with an error message and nothing is shown.
    if (!dtfatura.isValid()) {
        shell::mensagem(parent,
                        QStringLiteral("Esta \"OS\" ainda não passou pelo caixa. Só posso emitir um recibo quando já "
                                       "tiver passado pelo caixa"),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        return false;
    }
    mostra(documentoRecibo(numped, QDate::currentDate(), shell::sessao().UsuarioLogado), parent);
    return true;
}

} // namespace os

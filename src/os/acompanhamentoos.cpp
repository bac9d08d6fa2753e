/*
 * Pages the service-order follow-up list, newest forecast date first and orders without one last,
 * optionally filtered by a text in client, brand, model or serial number. procuraAcompanhamento
 * first reads the forecast dates of the next tamanho+1 rows, bounded in rows examined when there
 * is a text; when that yields no more than a page, candidatas finds the matching orders by device
 * columns and by client codes separately. The page ends with the whole of the day of its
 * tamanho-th row, and proxima makes the next call start before that day. coresLinhaOS and
 * situacaoOS turn an order's status and dates into row colours and a message.
 */
#include "acompanhamentoos.h"

#include "db/sql.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace os {

namespace {

// Every fragment ends with a space, so the pieces can be concatenated as they are.
const QString kColunas = QStringLiteral(
    "SELECT cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.funcfechaos, pedido.dtfatura, "
    "pedido.funcreabreos, pedido.usuarioaguardaretirada, pedido.status, pedido.dtprevisao, "
    "pedido.osgarantia, pedido.obsinterna, pedido.Marca, pedido.modelo, pedido.placa ");

const QString kOrigem = QStringLiteral(
    "FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
    "WHERE pedido.tipoos = 'S' AND pedido.status IS NOT NULL ");

// Five placeholders, all bound to the same pattern by filtro.
const QString kTexto = QStringLiteral(
    "AND (cadcliente.cliente LIKE ? OR cadcliente.fantasia LIKE ? OR pedido.Marca LIKE ? "
    "OR pedido.modelo LIKE ? OR pedido.numeroserie LIKE ?) ");

// The filter and its bound values for a text and a starting point.
struct Filtro {
    QString sql;
    QVariantList valores;
};

QDate data(const QVariant& v)
{
    // A null value becomes an invalid date, which the rest reads as no forecast date.
    return v.isNull() ? QDate() : v.toDate();
}

void acrescentaPosicao(Filtro& f, const PosicaoAcompanhamento& posicao)
{
    // The first page has no bound. Later ones take dates strictly before antesDe, whose whole day
    // the previous page already held, plus the undated orders; an invalid antesDe selects only the
    // undated ones.
    if (posicao.inicio)
        return;
    if (posicao.antesDe.isValid()) {
        f.sql += QStringLiteral("AND (pedido.dtprevisao < ? OR pedido.dtprevisao IS NULL) ");
        f.valores << posicao.antesDe;
    } else {
        f.sql += QStringLiteral("AND pedido.dtprevisao IS NULL ");
    }
}

Filtro filtro(const QString& texto, const PosicaoAcompanhamento& posicao)
{
    // Values follow the placeholders' order: the five patterns first, then the position's date.
    Filtro f{kOrigem, {}};
    if (!texto.isEmpty()) {
        f.sql += kTexto;
        const QString padrao = db::likeContains(texto);
        for (int i = 0; i < 5; ++i)
            f.valores << padrao;
    }
    acrescentaPosicao(f, posicao);
    return f;
}

// More clients than this matching a text make it a common one, best found
// along the forecast dates; fewer are reached through their own orders.
constexpr int kClientesPorCodigo = 2000;

struct Candidata {
    qlonglong numped = 0;
    QDate dtprevisao; // invalid: no forecast date
};

// The first `quantas` orders matching the text, in list order (forecast date,
// newest first, missing last). A text in all five columns would make the server
// read every order with its client; the device columns are searched along
// the orders' index and the client columns along the clients' index instead.
QList<Candidata> candidatas(const QString& texto, const PosicaoAcompanhamento& posicao, int quantas)
{
    const QString padrao = db::likeContains(texto);
    const QString ordem = QStringLiteral("ORDER BY pedido.dtprevisao DESC LIMIT ?");

    Filtro aparelho{kOrigem + QStringLiteral("AND (pedido.Marca LIKE ? OR pedido.modelo LIKE ? OR pedido.numeroserie LIKE ?) "),
                    {padrao, padrao, padrao}};
    acrescentaPosicao(aparelho, posicao);
    QList<QVariantMap> achadas = db::rows(QStringLiteral("SELECT pedido.numped, pedido.dtprevisao ") + aparelho.sql + ordem,
                                          aparelho.valores << quantas);

    // One more than the threshold is asked for, so 2001 rows mean a common text, searched through
    // the join; no matching client means no client query at all.
    const auto clientes = db::rows(QStringLiteral("SELECT codcli FROM cadcliente WHERE cliente LIKE ? OR fantasia LIKE ? "
                                                  "LIMIT ?"),
                                   {padrao, padrao, kClientesPorCodigo + 1});
    Filtro cliente;
    if (clientes.size() > kClientesPorCodigo) {
        cliente = {kOrigem + QStringLiteral("AND (cadcliente.cliente LIKE ? OR cadcliente.fantasia LIKE ?) "),
                   {padrao, padrao}};
    } else if (!clientes.isEmpty()) {
        // Up to 2000 client codes are bound into the IN list; the client table is not joined,
        // since only numped and dtprevisao are read.
        cliente.sql = QStringLiteral("FROM pedido WHERE pedido.tipoos = 'S' AND pedido.status IS NOT NULL "
                                     "AND pedido.codcli IN (")
            + db::placeholders(clientes.size()) + QStringLiteral(") ");
        for (const auto& c : clientes)
            cliente.valores << c.value(QStringLiteral("codcli"));
    }
    if (!cliente.sql.isEmpty()) {
        acrescentaPosicao(cliente, posicao);
        achadas += db::rows(QStringLiteral("SELECT pedido.numped, pedido.dtprevisao ") + cliente.sql + ordem,
                            cliente.valores << quantas);
    }

    QList<Candidata> r;
    QSet<qlonglong> vistas;
    // An order found both by device and by client is kept once.
    for (const auto& a : achadas) {
        const qlonglong n = a.value(QStringLiteral("numped")).toLongLong();
        if (!vistas.contains(n)) {
            vistas.insert(n);
            r << Candidata{n, data(a.value(QStringLiteral("dtprevisao")))};
        }
    }
    // Dated orders come before undated ones, newest first, merging both lists into list order:
    // forecasts of day 10, none and day 12 become day 12, day 10, none. Each query returned up to
    // quantas rows, so the merge is cut back to quantas.
    std::stable_sort(r.begin(), r.end(), [](const Candidata& a, const Candidata& b) {
        if (a.dtprevisao.isValid() != b.dtprevisao.isValid())
            return a.dtprevisao.isValid();
        return a.dtprevisao > b.dtprevisao;
    });
    if (r.size() > quantas)
        r.resize(quantas);
    return r;
}

LinhaAcompanhamento linha(const QVariantMap& r)
{
    LinhaAcompanhamento l;
    l.numped = r.value(QStringLiteral("numped")).toLongLong();
    l.codcli = r.value(QStringLiteral("codcli")).toLongLong();
    l.cliente = r.value(QStringLiteral("cliente")).toString();
    l.funcfechaos = r.value(QStringLiteral("funcfechaos")).toString();
    l.dtfatura = data(r.value(QStringLiteral("dtfatura")));
    l.funcreabreos = r.value(QStringLiteral("funcreabreos")).toString();
    l.usuarioaguardaretirada = r.value(QStringLiteral("usuarioaguardaretirada")).toString();
    l.status = r.value(QStringLiteral("status")).toString();
    l.dtprevisao = data(r.value(QStringLiteral("dtprevisao")));
    l.osgarantia = r.value(QStringLiteral("osgarantia")).toString();
    l.obsinterna = r.value(QStringLiteral("obsinterna")).toString();
    l.marca = r.value(QStringLiteral("Marca")).toString();
    l.modelo = r.value(QStringLiteral("modelo")).toString();
    l.placa = r.value(QStringLiteral("placa")).toString();
    return l;
}

// kOrdem qualifies the names for one statement; after UNION ALL the order applies to the result's
// column names, so kOrdemUniao uses them bare. Ties fall to client name and then order number.
const QString kOrdem = QStringLiteral("ORDER BY pedido.dtprevisao DESC, cadcliente.cliente, pedido.numped");
const QString kOrdemUniao = QStringLiteral("ORDER BY dtprevisao DESC, cliente, numped");

} // namespace

PaginaAcompanhamento procuraAcompanhamento(const QString& texto, const PosicaoAcompanhamento& posicao, int tamanho,
                                           int examinadas)
{
    PaginaAcompanhamento pagina;
    const Filtro f = filtro(texto, posicao);

    // The forecast dates of the next rows, read along the date index, which stops
    // after the page instead of sorting every service order. A text is tried
    // there for a bounded number of rows: a common one fills the page at once.
    QList<QDate> datas;
    QVariantList valores = f.valores;
    // One row beyond the page shows whether more exist.
    valores << tamanho + 1;
    try {
        // With a text, the statement stops after examinadas rows read, never fewer than 1.
        for (const auto& d : db::rows(QStringLiteral("SELECT pedido.dtprevisao ") + f.sql
                                          + QStringLiteral("ORDER BY pedido.dtprevisao DESC LIMIT ?")
                                          + (texto.isEmpty() ? QString()
                                                             : QStringLiteral(" ROWS EXAMINED %1").arg(std::max(1, examinadas))),
                                      valores))
            datas << data(d.value(QStringLiteral("dtprevisao")));
    } catch (const db::Error& e) {
        // a plan that sorts instead of walking the dates stops with an error at the bound
        if (texto.isEmpty() || e.nativeCode() != QLatin1String("1028"))
            throw;
        datas.clear();
    }

    // A rarer text: the matching orders are found through the indexes, and the
    // page is read by their numbers plus the whole of its last day.
    QList<Candidata> achadas;
    // Runs when a text found no more than a page of dates, or none because the bound stopped the
    // statement. No match gives an empty page with haMais false.
    if (!texto.isEmpty() && datas.size() <= tamanho) {
        achadas = candidatas(texto, posicao, tamanho + 1);
        if (achadas.isEmpty())
            return pagina;
        datas.clear();
        for (const Candidata& c : achadas)
            datas << c.dtprevisao;
    }

    QDate ultima;
    // Example: tamanho 3 and dates 12, 11, 11, 10 give ultima 11; the page reads every row on or
    // after day 11, even beyond 3 rows, and the next starts before day 11. An undated third row
    // leaves ultima invalid and haMais false, and the page reads the rest.
    if (datas.size() > tamanho) {
        ultima = datas.at(tamanho - 1);
        // The page ends with the whole of its last day; one reaching the orders
        // without a forecast date takes all of them.
        if (ultima.isValid()) {
            pagina.haMais = true;
            pagina.proxima.inicio = false;
            pagina.proxima.antesDe = ultima;
        }
    }

    QString sql;
    QVariantList valoresLinhas;
    // Without candidates the same filter is read again, cut at the last day.
    if (achadas.isEmpty()) {
        sql = kColunas + f.sql;
        valoresLinhas = f.valores;
        if (ultima.isValid()) {
            sql += QStringLiteral("AND pedido.dtprevisao >= ? ");
            valoresLinhas << ultima;
        }
        sql += kOrdem;
    } else {
        // Candidates after the last day are read by number; the last day is read again by the
        // filter, whole, to include matches beyond the candidates. With no last day every
        // candidate is taken.
        QVariantList conhecidas;
        for (const Candidata& c : achadas)
            if (!ultima.isValid() || (c.dtprevisao.isValid() && c.dtprevisao > ultima))
                conhecidas << c.numped;
        QStringList partes;
        if (!conhecidas.isEmpty()) {
            partes << kColunas + kOrigem + QStringLiteral("AND pedido.numped IN (") + db::placeholders(conhecidas.size())
                    + QStringLiteral(") ");
            valoresLinhas << conhecidas;
        }
        if (ultima.isValid()) {
            partes << kColunas + f.sql + QStringLiteral("AND pedido.dtprevisao = ? ");
            // Values follow the parts: the numbers first, then the filter's values and the day.
            valoresLinhas << f.valores << ultima;
        }
        // The parts never overlap, one strictly after ultima and one on it, so UNION ALL repeats
        // no row; at least one part always exists.
        sql = partes.join(QStringLiteral("UNION ALL ")) + kOrdemUniao;
    }
    const auto rows = db::rows(sql, valoresLinhas);
    pagina.linhas.reserve(rows.size());
    for (const auto& r : rows)
        pagina.linhas << linha(r);
    return pagina;
}

QString textoQuantidade(int linhas, bool haMais)
{
    // Pads to two digits: 7 with more gives "QUANTIDADE 07+", 123 without gives "QUANTIDADE 123".
    return QStringLiteral("QUANTIDADE %1%2")
        .arg(linhas, 2, 10, QLatin1Char('0'))
        .arg(haMais ? QStringLiteral("+") : QString());
}

QString textoMais(int linhas)
{
    return QStringLiteral("Há mais \"OS\" além destas %1: role a lista até o fim para ler as próximas, "
                          "ou digite mais do nome do cliente, da marca, do modelo ou do nº de série para restringir.")
        .arg(linhas);
}

namespace {
// A missing date counts as the earliest of all.
bool hojeDepoisDe(const QDate& hoje, const QDate& d)
{
    // A missing forecast date always counts as passed and never as today.
    return !d.isValid() || hoje > d;
}
bool hojeIgual(const QDate& hoje, const QDate& d)
{
    return d.isValid() && hoje == d;
}
} // namespace

CoresLinhaOS coresLinhaOS(const QString& status, const QString& osgarantia, const QDate& dtprevisao,
                          const QDate& dtfatura, const QDate& hoje)
{
    CoresLinhaOS c;
    // Any rule that applies sets definida; an unknown status leaves c undefined.
    auto aplica = [&c](QColor fundo, QColor texto, bool negrito = false) {
        c.definida = true;
        c.fundo = fundo;
        c.texto = texto;
        c.negrito = negrito;
    };
    const QColor branco(Qt::white), preto(Qt::black);
    // Later rules win.
    if (status == u"O")
        aplica(preto, branco);
    if (status == u"R")
        aplica(QColor(227, 227, 227), preto); // the system's 3D-light grey
    if (status == u"P" && osgarantia == u"S")
        aplica(QColor(255, 128, 0), branco);
    if (status == u"P" && osgarantia == u"N")
        aplica(QColor(188, 188, 197), branco);
    if (status == u"A")
        aplica(QColor(0, 128, 0), branco);
    if (status == u"C")
        aplica(preto, branco);
    if (status == u"F")
        aplica(QColor(0, 0, 255), branco);
    // An approved order past its forecast turns red over the approved green; one due today turns
    // yellow.
    if (status == u"A" && hojeDepoisDe(hoje, dtprevisao))
        aplica(QColor(255, 0, 0), branco);
    if (status == u"A" && hojeIgual(hoje, dtprevisao))
        aplica(QColor(255, 255, 0), preto);
    // A delivered order billed 90 or more days before hoje, or with no billing date, turns olive
    // in bold over the blue.
    if (status == u"F" && (!dtfatura.isValid() || dtfatura.daysTo(hoje) >= 90))
        aplica(QColor(128, 128, 0), preto, true);
    return c;
}

std::optional<QString> situacaoOS(const QString& status, const QDate& dtprevisao, const QDate& hoje)
{
    std::optional<QString> s;
    // Later assignments win: an approved order past its forecast is reported late, one due today
    // as due today; an unknown status gives no message.
    if (status == u"O")
        s = QStringLiteral("Esta 'OS' está aguardando aprovação do cliente.");
    if (status == u"A")
        s = QStringLiteral("Esta 'OS' está com o orçamento aprovado.");
    if (status == u"P")
        s = QStringLiteral("Esta 'OS' está aguardando a peça.");
    if (status == u"A" && hojeDepoisDe(hoje, dtprevisao))
        s = QStringLiteral("Esta 'OS' está atrasada.");
    if (status == u"F")
        s = QStringLiteral("Esta 'OS' já está entregue ao cliente.");
    if (status == u"A" && hojeIgual(hoje, dtprevisao))
        s = QStringLiteral("Esta 'OS' deverá ser entregue hoje.");
    if (status == u"R")
        s = QStringLiteral("Esta 'OS' já está aguardando a retirada do cliente.");
    return s;
}

} // namespace os

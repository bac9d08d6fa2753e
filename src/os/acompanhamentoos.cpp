#include "acompanhamentoos.h"

#include "db/sql.h"

namespace os {

namespace {

const QString kColunas = QStringLiteral(
    "SELECT cadcliente.codcli, cadcliente.cliente, pedido.numped, pedido.funcfechaos, pedido.dtfatura, "
    "pedido.funcreabreos, pedido.usuarioaguardaretirada, pedido.status, pedido.dtprevisao, "
    "pedido.osgarantia, pedido.obsinterna, pedido.Marca, pedido.modelo, pedido.placa ");

const QString kOrigem = QStringLiteral(
    "FROM pedido JOIN cadcliente ON cadcliente.codcli = pedido.codcli "
    "WHERE pedido.tipoos = 'S' AND pedido.status IS NOT NULL ");

const QString kTexto = QStringLiteral(
    "AND (cadcliente.cliente LIKE ? OR cadcliente.fantasia LIKE ? OR pedido.Marca LIKE ? "
    "OR pedido.modelo LIKE ? OR pedido.numeroserie LIKE ?) ");

// The filter and its bound values for a text and a starting point.
struct Filtro {
    QString sql;
    QVariantList valores;
};

Filtro filtro(const QString& texto, const PosicaoAcompanhamento& posicao)
{
    Filtro f{kOrigem, {}};
    if (!texto.isEmpty()) {
        f.sql += kTexto;
        const QString padrao = db::likeContains(texto);
        for (int i = 0; i < 5; ++i)
            f.valores << padrao;
    }
    if (!posicao.inicio) {
        if (posicao.antesDe.isValid()) {
            f.sql += QStringLiteral("AND (pedido.dtprevisao < ? OR pedido.dtprevisao IS NULL) ");
            f.valores << posicao.antesDe;
        } else {
            f.sql += QStringLiteral("AND pedido.dtprevisao IS NULL ");
        }
    }
    return f;
}

QDate data(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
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

const QString kOrdem = QStringLiteral("ORDER BY pedido.dtprevisao DESC, cadcliente.cliente, pedido.numped");

} // namespace

PaginaAcompanhamento procuraAcompanhamento(const QString& texto, const PosicaoAcompanhamento& posicao, int tamanho)
{
    PaginaAcompanhamento pagina;
    const Filtro f = filtro(texto, posicao);

    // The forecast dates of the next rows, read along the date index, which stops
    // after the page instead of sorting every service order.
    QVariantList valores = f.valores;
    valores << tamanho + 1;
    const auto datas = db::rows(QStringLiteral("SELECT pedido.dtprevisao ") + f.sql
                                    + QStringLiteral("ORDER BY pedido.dtprevisao DESC LIMIT ?"),
                                valores);

    QString sql = kColunas + f.sql;
    QVariantList valoresLinhas = f.valores;
    if (datas.size() > tamanho) {
        const QVariant ultima = datas.at(tamanho - 1).value(QStringLiteral("dtprevisao"));
        if (!ultima.isNull()) {
            // The page ends with the whole of its last day.
            sql += QStringLiteral("AND pedido.dtprevisao >= ? ");
            valoresLinhas << ultima.toDate();
            pagina.haMais = true;
            pagina.proxima.inicio = false;
            pagina.proxima.antesDe = ultima.toDate();
        }
        // A page reaching the orders without a forecast date takes all of them.
    }
    const auto rows = db::rows(sql + kOrdem, valoresLinhas);
    pagina.linhas.reserve(rows.size());
    for (const auto& r : rows)
        pagina.linhas << linha(r);
    return pagina;
}

QString textoQuantidade(int linhas, bool haMais)
{
    return QStringLiteral("QUANTIDADE %1%2")
        .arg(linhas, 2, 10, QLatin1Char('0'))
        .arg(haMais ? QStringLiteral("+") : QString());
}

namespace {
// A missing date counts as the earliest of all.
bool hojeDepoisDe(const QDate& hoje, const QDate& d)
{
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
    if (status == u"A" && hojeDepoisDe(hoje, dtprevisao))
        aplica(QColor(255, 0, 0), branco);
    if (status == u"A" && hojeIgual(hoje, dtprevisao))
        aplica(QColor(255, 255, 0), preto);
    if (status == u"F" && (!dtfatura.isValid() || dtfatura.daysTo(hoje) >= 90))
        aplica(QColor(128, 128, 0), preto, true);
    return c;
}

std::optional<QString> situacaoOS(const QString& status, const QDate& dtprevisao, const QDate& hoje)
{
    std::optional<QString> s;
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

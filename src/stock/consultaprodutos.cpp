/*
 * Runs the counter's read-only product search. consultaProdutos turns a PedidoConsulta into one
 * WHERE clause with bound values, sorts by the column colunaOrdem picks and caps the rows at
 * kLimiteConsulta, counting every match only when that cap is reached. departamentosConsulta and
 * secoesConsulta feed the pickers for the section code a request may carry, and imagemProduto
 * finds a product's picture file.
 */
#include "consultaprodutos.h"

#include "db/sql.h"
#include "shell/parametros.h"

#include <QFileInfo>

namespace stock {

namespace {

QString colunaOrdem(OrdemConsulta o)
{
    switch (o) {
    case OrdemConsulta::Codigo: return QStringLiteral("p.codprod");
    case OrdemConsulta::CodFabricante: return QStringLiteral("p.codfabricante");
    case OrdemConsulta::Referencia: return QStringLiteral("p.Referencia");
    case OrdemConsulta::CodBarras: return QStringLiteral("p.ean13");
    case OrdemConsulta::Descricao: return QStringLiteral("p.descricao");
    case OrdemConsulta::Aplicacao: return QStringLiteral("p.aplicacao");
    case OrdemConsulta::Estoque: return QStringLiteral("p.qtestoque");
    case OrdemConsulta::Preco: return QStringLiteral("p.punit");
    case OrdemConsulta::MenorPreco: return QStringLiteral("p.vlmenorpreco");
    case OrdemConsulta::Secao: return QStringLiteral("s.secao");
    case OrdemConsulta::Fantasia: return QStringLiteral("f.fantasia");
    case OrdemConsulta::Fornecedor: return QStringLiteral("f.fornecedor");
    }
    // Reached only for a value outside the listed members, which then sorts by description.
    return QStringLiteral("p.descricao");
}

} // namespace

ResultadoConsulta consultaProdutos(const PedidoConsulta& pedido)
{
    // The base rule of every search; each filter below is appended with AND and pushes its value
    // in the same order as its placeholder.
    QString condicoes = QStringLiteral(" WHERE p.Excluido = 'N' AND p.materiaprima = 'N' AND p.TabPreco = 'S'");
    QVariantList valores;
    // An empty text adds no text condition, so only the flags below narrow the list.
    if (!pedido.texto.isEmpty()) {
        switch (pedido.filtro) {
        case FiltroConsulta::Descricao:
            condicoes += QStringLiteral(" AND p.descricao LIKE ?");
            valores << db::likePrefix(pedido.texto);
            break;
        case FiltroConsulta::CodInterno:
            // The code is compared as text so that a prefix matches: typing 12 finds 12, 120 and
            // 1234.
            condicoes += QStringLiteral(" AND CAST(p.codprod AS CHAR) LIKE ?");
            valores << db::likePrefix(pedido.texto);
            break;
        case FiltroConsulta::CodFabricante:
            condicoes += QStringLiteral(" AND p.codfabricante LIKE ?");
            valores << db::likePrefix(pedido.texto);
            break;
        // Bar code, reference and application match anywhere in the field, while description and
        // both codes match only at the start.
        case FiltroConsulta::CodBarras:
            condicoes += QStringLiteral(" AND p.ean13 LIKE ?");
            valores << db::likeContains(pedido.texto);
            break;
        case FiltroConsulta::Referencia:
            condicoes += QStringLiteral(" AND p.Referencia LIKE ?");
            valores << db::likeContains(pedido.texto);
            break;
        case FiltroConsulta::Aplicacao:
            condicoes += QStringLiteral(" AND p.aplicacao LIKE ?");
            valores << db::likeContains(pedido.texto);
            break;
        }
    }
    if (pedido.somenteComEstoque)
        condicoes += QStringLiteral(" AND p.qtestoque <> 0");
    if (pedido.usarFiltros) {
        condicoes += QStringLiteral(" AND p.codsecao = ?");
        // A null codsecao is bound as a typed null int, and codsecao = NULL is never true in SQL,
        // so the section filter without a section lists nothing.
        valores << (pedido.codsecao.isNull() ? QVariant(QMetaType::fromType<int>()) : pedido.codsecao);
    }
    // goods without a section are listed too unless a section is asked for
    const QString origem = QStringLiteral(" FROM cadprod p"
                                          " LEFT JOIN cadsecao s ON s.codsecao = p.codsecao"
                                          " JOIN cadfornec f ON f.codfornec = p.codfornec");
    // p.codprod after the chosen column gives rows that tie on it a fixed order, so the cut at the
    // limit is repeatable.
    const QString sql =
        QStringLiteral("SELECT p.codprod, p.codfabricante, p.Referencia AS referencia, p.ean13, p.descricao,"
                       " p.aplicacao, p.qtestoque, p.punit, p.vlmenorpreco, s.secao, f.fantasia, f.fornecedor") +
        origem + condicoes + QStringLiteral(" ORDER BY ") + colunaOrdem(pedido.ordem) +
        (pedido.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
        QStringLiteral(", p.codprod LIMIT %1").arg(kLimiteConsulta);

    ResultadoConsulta r;
    r.linhas = db::rows(sql, valores);
    r.quantidade = int(r.linhas.size());
    // Only a full page runs the second query: 499 rows means 499 in all, while 500 may hide more,
    // so COUNT(*) runs with the same joins, conditions and values.
    if (r.quantidade >= kLimiteConsulta)
        r.quantidade = db::scalar(QStringLiteral("SELECT COUNT(*)") + origem + condicoes, valores).toInt();
    return r;
}

QList<QVariantMap> departamentosConsulta()
{
    return db::rows(QStringLiteral("SELECT coddepto, departamento FROM caddepartamento ORDER BY departamento"));
}

QList<QVariantMap> secoesConsulta(const QVariant& coddepto)
{
    if (coddepto.isNull())
        return db::rows(QStringLiteral("SELECT codsecao, secao FROM cadsecao ORDER BY secao"));
    return db::rows(QStringLiteral("SELECT codsecao, secao FROM cadsecao WHERE coddepto = ? ORDER BY secao"),
                    {coddepto});
}

ImagemProduto imagemProduto(qlonglong codprod)
{
    ImagemProduto img;
    // the folder may have changed since the window opened
    const QString pasta =
        db::scalar(QStringLiteral("SELECT fotos FROM cadparametos ORDER BY id LIMIT 1")).toString().trimmed();
    const QVariantMap produto =
        db::row(QStringLiteral("SELECT descricao, foto FROM cadprod WHERE codprod = ?"), {codprod});
    img.descricao = produto.value(QStringLiteral("descricao")).toString();
    const QString foto = produto.value(QStringLiteral("foto")).toString().trimmed();
    // A product without a file name, or a code with no row, returns SemImagem with whatever
    // description was read.
    if (foto.isEmpty())
        return img;
    img.caminho = shell::caminhoFoto(pasta, foto);
    // Only an existing regular file counts as found; a missing path or a directory gives
    // NaoEncontrada.
    img.situacao = QFileInfo(img.caminho).isFile() ? ImagemProduto::Situacao::Encontrada
                                                   : ImagemProduto::Situacao::NaoEncontrada;
    return img;
}

} // namespace stock

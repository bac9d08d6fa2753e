/*
 * Turns a supplier's price sheet into registry changes in three steps run in order. validaLista
 * checks every row. planejaImportacao reads the registry once to sort the good rows into new
 * products, price changes, adoptions and rows already at price. importaLista applies that plan in
 * one transaction. A price is updated only while it still holds the value the plan read, so a plan
 * overtaken by another desk is refused whole.
 */
#include "importador.h"

#include "db/entrada.h"
#include "db/sql.h"

#include <QHash>
#include <QSet>

#include <tuple>

namespace stock {

namespace {

// Codes per IN list, rows per INSERT, and the step between progress calls for price updates.
constexpr int kLinhasPorInsert = 500;

// The registry compares codes without case, as the column's collation does.
QString chaveDoCodigo(const QString& codigo)
{
    // Case-folded so "ab-1 " and "AB-1" share one key, both in the sheet's duplicate check and
    // when matching registry rows.
    return codigo.trimmed().toCaseFolded();
}

// Another desk changed a price the plan showed: the whole import goes back.
struct PrecoMudou {};

} // namespace

Fixed precoDaCelula(const QString& texto, bool numero, const QString& campo)
{
    QString t = texto.trimmed();
    QString maquina;
    // Number cells go through as they are. Only typed text loses "R$", spaces and no-break spaces,
    // so "R$ 1.234,56" reaches decimalDigitado as "1.234,56".
    if (numero) {
        maquina = db::decimalConferido(t, db::kPreco, campo);
    } else {
        t.remove(QStringLiteral("R$")).remove(u' ').remove(QChar(0xA0));
        maquina = db::decimalDigitado(t, db::kPreco, campo);
        // An empty result means the text is no amount; it becomes a Recusa naming the field.
        if (maquina.isEmpty())
            throw db::Recusa(QStringLiteral("O campo %1 não tem um número válido: \"%2\".").arg(campo, texto.trimmed()));
    }
    // The sign is judged on the converted text, so either kind of cell is refused when negative.
    if (maquina.startsWith(u'-'))
        throw db::Recusa(QStringLiteral("O campo %1 não pode ser negativo: \"%2\".").arg(campo, texto.trimmed()));
    return *Fixed::fromText(maquina);
}

ListaDePrecos validaLista(const Planilha& planilha)
{
    ListaDePrecos r;
    r.erroArquivo = planilha.erro;
    if (!r.erroArquivo.isEmpty())
        return r;
    QHash<QString, int> linhaDoCodigo;
    // Rows count from 1 as in the sheet; row 1, the header, is skipped.
    for (int linha = 2; linha <= planilha.linhas.size(); ++linha) {
        const QString codigo = planilha.celula(linha, kColCodigo).trimmed();
        const QString descricao = planilha.celula(linha, kColDescricao).trimmed();
        const QString preco = planilha.celula(linha, kColPreco).trimmed();
        const QString unidade = planilha.celula(linha, kColUnidade).trimmed().toUpper();
        const QString modelo = planilha.celula(linha, kColModelo).trimmed();
        // a row with nothing to import is no product
        if (codigo.isEmpty() && descricao.isEmpty() && preco.isEmpty() && unidade.isEmpty() && modelo.isEmpty())
            continue;
        // Every problem of a row is gathered into one message, e.g. "Linha 40, célula C40: o preço
        // está vazio; célula B40: a descrição está vazia".
        QStringList problemas;
        auto celula = [linha](int coluna) { return letraDaColuna(coluna) + QString::number(linha); };
        Fixed valor;
        if (preco.isEmpty()) {
            problemas << QStringLiteral("célula %1: o preço está vazio").arg(celula(kColPreco));
        } else {
            try {
                valor = precoDaCelula(preco, planilha.numero(linha, kColPreco), QStringLiteral("Preço"));
            } catch (const db::Recusa& e) {
                problemas << QStringLiteral("célula %1: %2").arg(celula(kColPreco), e.texto());
            }
        }
        if (descricao.isEmpty())
            problemas << QStringLiteral("célula %1: a descrição está vazia").arg(celula(kColDescricao));
        if (!codigo.isEmpty()) {
            const QString chave = chaveDoCodigo(codigo);
            // A code is recorded even when its row is refused for another reason, so later repeats
            // still name that first row.
            if (linhaDoCodigo.contains(chave))
                problemas << QStringLiteral("célula %1: o código %2 já está na linha %3")
                                 .arg(celula(kColCodigo), codigo)
                                 .arg(linhaDoCodigo.value(chave));
            else
                linhaDoCodigo.insert(chave, linha);
        }
        const std::tuple<int, const QString*, int> tamanhos[] = {
            {kColCodigo, &codigo, 25}, {kColDescricao, &descricao, 100}, {kColUnidade, &unidade, 5}, {kColModelo, &modelo, 50}};
        for (const auto& [coluna, texto, maximo] : tamanhos)
            if (db::caracteres(*texto) > maximo)
                problemas << QStringLiteral("célula %1: o texto passa de %2 caracteres").arg(celula(coluna)).arg(maximo);
        // A refused row stays out of linhas; the good rows are kept.
        if (!problemas.isEmpty()) {
            r.erros << QStringLiteral("Linha %1, ").arg(linha) + problemas.join(QStringLiteral("; "));
            continue;
        }
        r.linhas << LinhaPreco{linha, codigo, descricao, unidade, modelo, valor};
    }
    return r;
}

ListaDePrecos leListaDePrecos(const QString& caminho)
{
    return validaLista(lePlanilha(caminho));
}

PlanoImportacao planejaImportacao(qlonglong codfornec, const QList<LinhaPreco>& linhas)
{
    // doFornecedor false means a NULL codfornec: the query returns only this supplier's rows and
    // supplier-less ones.
    struct Cadastrado {
        int codprod;
        QString descricao;
        Fixed pcompra;
        bool doFornecedor;
    };
    QHash<QString, QList<Cadastrado>> porCodigo;
    QStringList codigos;
    for (const LinhaPreco& l : linhas)
        if (!l.codfabricante.isEmpty())
            codigos << l.codfabricante;
    // Codes go in slices of 500; the supplier is the first bound value of each query.
    for (qsizetype i = 0; i < codigos.size(); i += kLinhasPorInsert) {
        const QStringList parte = codigos.mid(i, kLinhasPorInsert);
        QVariantList v{codfornec};
        for (const QString& c : parte)
            v << c;
        const QList<QVariantMap> achados = db::rows(
            QStringLiteral("SELECT codprod, codfabricante, descricao, pcompra, codfornec FROM cadprod "
                           "WHERE (codfornec=? OR codfornec IS NULL) AND codfabricante IN (")
                + db::placeholders(parte.size()) + QStringLiteral(") ORDER BY codprod"),
            v);
        // Keyed by the case-folded code, so each sheet row finds its registry rows whatever case
        // either side used.
        for (const QVariantMap& p : achados)
            porCodigo[chaveDoCodigo(p.value(QStringLiteral("codfabricante")).toString())]
                << Cadastrado{p.value(QStringLiteral("codprod")).toInt(), p.value(QStringLiteral("descricao")).toString(),
                              Fixed::fromVariant(p.value(QStringLiteral("pcompra"))),
                              !p.value(QStringLiteral("codfornec")).isNull()};
    }

    PlanoImportacao plano;
    for (const LinhaPreco& l : linhas) {
        QList<Cadastrado> achados = porCodigo.value(chaveDoCodigo(l.codfabricante));
        // the supplier's own products first; those without a supplier only when it has none
        QList<Cadastrado> doFornecedor;
        for (const Cadastrado& c : achados)
            if (c.doFornecedor)
                doFornecedor << c;
        if (!doFornecedor.isEmpty())
            achados = doFornecedor;
        if (l.codfabricante.isEmpty() || achados.isEmpty()) {
            plano.novos << l;
            continue;
        }
        // Each matching product is judged apart, so one row can touch several products sharing the
        // code. Registry 10.00 against sheet 12.50 gives a change from 10.00 to 12.50. Equal
        // prices give an adoption for a supplier-less product, else a count in semAlteracao.
        for (const Cadastrado& c : achados) {
            if (c.pcompra != l.preco)
                plano.alterados << PrecoAlterado{c.codprod, l.linha, l.codfabricante, c.descricao, c.pcompra, l.preco};
            else if (!c.doFornecedor)
                plano.adotados << c.codprod;
            else
                ++plano.semAlteracao;
        }
    }
    // Adopted products already carry the list's price, so they count as unchanged too; total()
    // leaves them out.
    plano.semAlteracao += int(plano.adotados.size());
    return plano;
}

Fixed precoDeVenda(const Fixed& custo, const Fixed& markup)
{
    // 10.00 at markup 30: 10.00 × 130 ÷ 100 = 13.00.
    return Fixed::div(Fixed::mul(custo, Fixed::fromInt(100) + markup), Fixed::fromInt(100), 2);
}

std::optional<Fixed> markupDoDepartamento(int coddepto)
{
    if (coddepto <= 0)
        return std::nullopt;
    const QVariant v = db::scalar(QStringLiteral("SELECT markup FROM caddepartamento WHERE coddepto=?"), {coddepto});
    if (v.isNull())
        return std::nullopt;
    return Fixed::fromVariant(v);
}

ResultadoImportacao importaLista(const PlanoImportacao& plano, const OpcoesImportacao& o,
                                 const std::function<void(int)>& progresso)
{
    try {
        db::transaction([&] {
            int feitas = 0;
            // a price shown in the preview and changed since by another desk is not overwritten blindly
            for (const PrecoAlterado& a : plano.alterados) {
                // The row must still hold the plan's old price and belong to this supplier or to
                // none; any count but one means another desk changed it. Setting codfornec also
                // takes over a supplier-less product.
                if (db::execute(QStringLiteral("UPDATE cadprod SET pcompra=?, codfornec=? WHERE codprod=? AND pcompra=? "
                                               "AND (codfornec=? OR codfornec IS NULL)"),
                                {a.precoNovo.text(4), o.codfornec, a.codprod, a.precoAntigo.text(4), o.codfornec})
                    != 1)
                    throw PrecoMudou{};
                // 1200 updates report 500 and 1000 here, then 1200 after the loop.
                if (progresso && ++feitas % kLinhasPorInsert == 0)
                    progresso(feitas);
            }
            // Only a still-NULL supplier is filled; the affected count is not checked and these
            // rows add nothing to progress.
            for (int codprod : plano.adotados)
                db::execute(QStringLiteral("UPDATE cadprod SET codfornec=? WHERE codprod=? AND codfornec IS NULL"),
                            {o.codfornec, codprod});
            if (progresso && !plano.alterados.isEmpty())
                progresso(feitas);
            // Typed NULLs, bound where a sheet cell or the department option is empty.
            const QVariant nulo(QMetaType::fromType<QString>());
            const QVariant depto = o.coddepto > 0 ? QVariant(o.coddepto) : QVariant(QMetaType::fromType<int>());
            // 500 new products per INSERT, eight bound values each; the date, revenda 'S' and six
            // zero columns are fixed in the SQL.
            for (qsizetype i = 0; i < plano.novos.size(); i += kLinhasPorInsert) {
                const qsizetype fim = std::min<qsizetype>(plano.novos.size(), i + kLinhasPorInsert);
                QStringList valores;
                QVariantList p;
                for (qsizetype j = i; j < fim; ++j) {
                    const LinhaPreco& l = plano.novos.at(j);
                    valores << QStringLiteral("(?,?,?,?,?,?,?,?,CURRENT_DATE,'S',0,0,0,0,0,0)");
                    p << o.codfornec << (l.codfabricante.isEmpty() ? nulo : QVariant(l.codfabricante)) << l.descricao
                      << (l.und.isEmpty() ? nulo : QVariant(l.und)) << l.preco.text(4)
                      << precoDeVenda(l.preco, o.markup).text(4) << (l.modelo.isEmpty() ? nulo : QVariant(l.modelo))
                      << depto;
                }
                db::execute(QStringLiteral("INSERT INTO cadprod (codfornec, codfabricante, descricao, und, pcompra, punit, "
                                           "modelo, coddepto, dtcadastro, revenda, iss, comissao, percomis, pcusto, "
                                           "percustoop, perlucro) VALUES ")
                                + valores.join(u','),
                            p);
                // Counting goes on from the updates: after 1200 of them, 700 new rows report 1700
                // and 1900.
                feitas += int(fim - i);
                if (progresso)
                    progresso(feitas);
            }
        });
    } catch (const PrecoMudou&) {
        // A stale plan is returned as a result, not passed on as an exception.
        return ResultadoImportacao::AlteradoEmOutraEstacao;
    }
    return ResultadoImportacao::Feita;
}

} // namespace stock

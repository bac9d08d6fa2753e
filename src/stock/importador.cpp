#include "importador.h"

#include "db/sql.h"

#include <QSet>

#include <tuple>

namespace stock {

namespace {

constexpr int kColCodigo = 1, kColDescricao = 2, kColPreco = 3, kColModelo = 5;
constexpr int kLinhasPorInsert = 500;

} // namespace

std::optional<Fixed> precoDaCelula(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QStringLiteral("R$")).remove(u' ').remove(QChar(0xA0));
    if (t.contains(u',') && t.contains(u'.')) {
        // both marks: the last one separates the decimals
        if (t.lastIndexOf(u',') > t.lastIndexOf(u'.'))
            return Fixed::fromBrazilian(t);
        t.remove(u',');
        return Fixed::fromText(t);
    }
    return Fixed::fromTyped(t);
}

ListaDePrecos validaLista(const Planilha& planilha)
{
    ListaDePrecos r;
    r.erroArquivo = planilha.erro;
    if (!r.erroArquivo.isEmpty())
        return r;
    for (int linha = 2; linha <= planilha.linhas.size(); ++linha) {
        const QString codigo = planilha.celula(linha, kColCodigo).trimmed();
        const QString descricao = planilha.celula(linha, kColDescricao).trimmed();
        const QString preco = planilha.celula(linha, kColPreco).trimmed();
        const QString modelo = planilha.celula(linha, kColModelo).trimmed();
        // a row with nothing to import is no product
        if (codigo.isEmpty() && descricao.isEmpty() && preco.isEmpty() && modelo.isEmpty())
            continue;
        QStringList problemas;
        auto celula = [linha](int coluna) { return letraDaColuna(coluna) + QString::number(linha); };
        const auto valor = precoDaCelula(preco);
        if (preco.isEmpty())
            problemas << QStringLiteral("célula %1: o preço está vazio").arg(celula(kColPreco));
        else if (!valor || valor->isNegative())
            problemas << QStringLiteral("célula %1: \"%2\" não é um preço válido").arg(celula(kColPreco), preco);
        if (descricao.isEmpty())
            problemas << QStringLiteral("célula %1: a descrição está vazia").arg(celula(kColDescricao));
        const std::tuple<int, const QString*, int> tamanhos[] = {
            {kColCodigo, &codigo, 25}, {kColDescricao, &descricao, 100}, {kColModelo, &modelo, 50}};
        for (const auto& [coluna, texto, maximo] : tamanhos)
            if (texto->size() > maximo)
                problemas << QStringLiteral("célula %1: o texto passa de %2 caracteres").arg(celula(coluna)).arg(maximo);
        if (!problemas.isEmpty()) {
            r.erros << QStringLiteral("Linha %1, ").arg(linha) + problemas.join(QStringLiteral("; "));
            continue;
        }
        r.linhas << LinhaPreco{linha, codigo, descricao, modelo, *valor};
    }
    return r;
}

ListaDePrecos leListaDePrecos(const QString& caminho)
{
    return validaLista(lePlanilha(caminho));
}

QStringList codigosJaCadastrados(const QList<LinhaPreco>& linhas)
{
    QStringList codigos;
    QSet<QString> vistos;
    for (const LinhaPreco& l : linhas)
        if (!l.codfabricante.isEmpty() && !vistos.contains(l.codfabricante)) {
            vistos.insert(l.codfabricante);
            codigos << l.codfabricante;
        }
    QStringList existentes;
    for (qsizetype i = 0; i < codigos.size(); i += kLinhasPorInsert) {
        const QStringList parte = codigos.mid(i, kLinhasPorInsert);
        QVariantList v;
        for (const QString& c : parte)
            v << c;
        for (const QVariantMap& r : db::rows(QStringLiteral("SELECT DISTINCT codfabricante FROM cadprod WHERE codfabricante IN (")
                                                 + db::placeholders(parte.size()) + QStringLiteral(") ORDER BY codfabricante"),
                                             v))
            existentes << r.value(QStringLiteral("codfabricante")).toString();
    }
    return existentes;
}

void importaLista(const QList<LinhaPreco>& linhas, const std::function<void(int)>& progresso)
{
    db::transaction([&] {
        for (qsizetype i = 0; i < linhas.size(); i += kLinhasPorInsert) {
            const qsizetype fim = std::min<qsizetype>(linhas.size(), i + kLinhasPorInsert);
            QStringList valores;
            QVariantList p;
            for (qsizetype j = i; j < fim; ++j) {
                const LinhaPreco& l = linhas.at(j);
                valores << QStringLiteral("(?,?,?,?,?,CURRENT_DATE,'S',0,0,0,0,0,0)");
                const QVariant nulo(QMetaType::fromType<QString>());
                p << (l.codfabricante.isEmpty() ? nulo : QVariant(l.codfabricante)) << l.descricao << l.preco.text(4)
                  << l.preco.text(4) << (l.modelo.isEmpty() ? nulo : QVariant(l.modelo));
            }
            // a new product of the price list is goods for resale, priced and costed at zero otherwise
            db::execute(QStringLiteral("INSERT INTO cadprod (codfabricante, descricao, punit, pcompra, modelo, dtcadastro, "
                                       "revenda, iss, comissao, percomis, pcusto, percustoop, perlucro) VALUES ")
                            + valores.join(u','),
                        p);
            if (progresso)
                progresso(int(fim));
        }
    });
}

} // namespace stock

#include "tabela.h"

#include <QDate>

#include <vector>

namespace listagens {

Linha::Linha(std::initializer_list<std::pair<QString, QVariant>> campos)
{
    auto nomes = std::make_shared<QStringList>();
    for (const auto& [nome, v] : campos) {
        nomes->append(nome);
        m_valores.append(v);
    }
    m_nomes = std::move(nomes);
}

QVariant Linha::value(const QString& campo) const
{
    // a repeated name: the last wins, as in a map; the row's own columns come after the result's
    const qsizetype i = m_nomes ? m_nomes->lastIndexOf(campo) : -1;
    if (i >= 0)
        return i < m_valores.size() ? m_valores.at(i) : QVariant();
    if (m_resultado)
        return m_resultado->value(m_indice, m_resultado->columns.lastIndexOf(campo));
    return {};
}

bool Linha::isEmpty() const
{
    return (!m_resultado || m_resultado->columns.isEmpty()) && m_valores.isEmpty();
}

QVariant Linha::first() const
{
    if (m_resultado && !m_resultado->columns.isEmpty())
        return m_resultado->value(m_indice, 0);
    return m_valores.isEmpty() ? QVariant() : m_valores.first();
}

void Linha::insert(const QString& campo, const QVariant& v)
{
    const qsizetype i = m_nomes ? m_nomes->lastIndexOf(campo) : -1;
    if (i >= 0) {
        m_valores[i] = v;
        return;
    }
    if (m_resultado && m_resultado->columns.contains(campo)) {
        // a column of the statement changed: the row takes all its values as its own
        auto nomes = std::make_shared<QStringList>(m_resultado->columns);
        QVariantList valores = m_resultado->row(m_indice);
        if (m_nomes)
            nomes->append(*m_nomes);
        valores.append(m_valores);
        valores[nomes->lastIndexOf(campo)] = v; // the one value() reads
        m_nomes = std::move(nomes);
        m_valores = std::move(valores);
        m_resultado.reset();
        m_indice = -1;
        return;
    }
    // the rows of one result add the same columns one after the other (the ABC share, then the
    // class): they share one new list of names per step, not one per row. The base is held weakly:
    // it must not keep names alive, and a list gone whose address is reused is never taken for it.
    struct Derivacao {
        const QStringList* base;
        std::weak_ptr<const QStringList> baseViva;
        QString campo;
        std::shared_ptr<const QStringList> derivada;
    };
    thread_local std::vector<Derivacao> recentes;
    std::shared_ptr<const QStringList> derivada;
    for (const Derivacao& d : recentes)
        if (d.base == m_nomes.get() && d.campo == campo && (!d.base || !d.baseViva.expired()))
            derivada = d.derivada;
    if (!derivada) {
        auto nomes = m_nomes ? std::make_shared<QStringList>(*m_nomes) : std::make_shared<QStringList>();
        nomes->append(campo);
        derivada = std::move(nomes);
        if (recentes.size() >= 8)
            recentes.erase(recentes.begin());
        recentes.push_back({m_nomes.get(), m_nomes, campo, derivada});
    }
    m_valores.resize(derivada->size() - 1);
    m_valores.append(v);
    m_nomes = derivada;
}

QVariantMap Linha::mapa() const
{
    QVariantMap m;
    for (qsizetype i = 0; m_resultado && i < m_resultado->columns.size(); ++i)
        m.insert(m_resultado->columns.at(i), m_resultado->value(m_indice, i));
    for (qsizetype i = 0; m_nomes && i < m_nomes->size() && i < m_valores.size(); ++i)
        m.insert(m_nomes->at(i), m_valores.at(i));
    return m;
}

QList<QVariantMap> mapas(const QList<Linha>& linhas)
{
    QList<QVariantMap> out;
    out.reserve(linhas.size());
    for (const Linha& l : linhas)
        out.append(l.mapa());
    return out;
}

QString Coluna::texto(const QVariant& v) const
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (tipo) {
    case Tipo::Texto:
        return v.toString();
    case Tipo::Inteiro:
        return mascara.isEmpty() ? v.toString() : reports::formatMask(mascara, v.toLongLong());
    case Tipo::Valor:
        return reports::formatMask(mascara.isEmpty() ? QStringLiteral("##,##0.00") : mascara,
                                   reports::Decimal::fromVariant(v));
    case Tipo::Quantidade:
        return reports::formatMask(mascara.isEmpty() ? QStringLiteral("##,##0.00") : mascara,
                                   reports::Decimal::fromVariant(v));
    case Tipo::Data:
        return v.toDate().isValid() ? reports::dataBR(v.toDate()) : QString();
    }
    return v.toString();
}

reports::Decimal somaDecimal(const QList<Linha>& linhas, const QString& campo)
{
    // every amount is brought to 4 decimals, the widest scale of the money columns
    qint64 unidades = 0;
    for (const Linha& l : linhas) {
        const QVariant v = l.value(campo);
        if (v.isNull() || !v.isValid())
            continue;
        const reports::Decimal d = reports::Decimal::fromVariant(v).rounded(4);
        unidades += d.units;
    }
    return reports::Decimal{unidades, 4}.trimmed(2);
}

reports::Decimal Tabela::soma(const QString& campo) const { return somaDecimal(linhas, campo); }

QString valorBR(const reports::Decimal& d) { return reports::formatMask(QStringLiteral("##,##0.00"), d); }
QString valorReais(const reports::Decimal& d) { return reports::formatMask(QStringLiteral("R$ ##,##0.00"), d); }

} // namespace listagens

#include "tabela.h"

#include <QDate>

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
    if (m_resultado) // a repeated name: the last wins, as in a map
        return m_resultado->value(m_indice, m_resultado->columns.lastIndexOf(campo));
    if (!m_nomes)
        return {};
    const qsizetype i = m_nomes->lastIndexOf(campo);
    return i >= 0 && i < m_valores.size() ? m_valores.at(i) : QVariant();
}

bool Linha::isEmpty() const
{
    return m_resultado ? m_resultado->columns.isEmpty() : m_valores.isEmpty();
}

QVariant Linha::first() const
{
    if (m_resultado)
        return m_resultado->value(m_indice, 0);
    return m_valores.isEmpty() ? QVariant() : m_valores.first();
}

void Linha::insert(const QString& campo, const QVariant& v)
{
    if (m_resultado) {
        // the names stay those of the result (one list for all its rows)
        m_nomes = std::shared_ptr<const QStringList>(m_resultado, &m_resultado->columns);
        m_valores = m_resultado->row(m_indice);
        m_resultado.reset();
        m_indice = -1;
    }
    const qsizetype i = m_nomes ? m_nomes->lastIndexOf(campo) : -1;
    if (i >= 0) {
        m_valores[i] = v;
        return;
    }
    // the rows of one result share their names: a column added to each of them (the ABC
    // classes) gets one new list of names, not one per row
    thread_local std::weak_ptr<const QStringList> base; // weak: it must not keep a whole result alive
    thread_local QString acrescentado;
    thread_local std::shared_ptr<const QStringList> derivada;
    if (!m_nomes || base.lock() != m_nomes || acrescentado != campo) {
        auto nomes = m_nomes ? std::make_shared<QStringList>(*m_nomes) : std::make_shared<QStringList>();
        nomes->append(campo);
        base = m_nomes;
        acrescentado = campo;
        derivada = std::move(nomes);
    }
    m_valores.resize(derivada->size() - 1);
    m_valores.append(v);
    m_nomes = derivada;
}

QVariantMap Linha::mapa() const
{
    QVariantMap m;
    if (m_resultado) {
        for (qsizetype i = 0; i < m_resultado->columns.size(); ++i)
            m.insert(m_resultado->columns.at(i), m_resultado->value(m_indice, i));
        return m;
    }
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

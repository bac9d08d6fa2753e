#include "tabela.h"

#include <QDate>

namespace listagens {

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

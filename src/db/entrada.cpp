#include "entrada.h"

#include <QRegularExpression>

namespace db {

namespace {

QString agrupado(const QString& digitos)
{
    QString out;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            out += u'.';
        out += digitos[i];
    }
    return out;
}

// sinal, inteiros e decimais já separados: confere contra a coluna
QString confere(bool negativo, QString inteiros, QString decimais, Casas casas, const QString& campo)
{
    while (inteiros.size() > 1 && inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    if (inteiros.isEmpty())
        inteiros = QStringLiteral("0");
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    if (decimais.size() > casas.escala)
        throw Recusa(QStringLiteral("O campo %1 aceita no máximo %2 casas decimais.")
                         .arg(campo)
                         .arg(casas.escala));
    if (inteiros.size() > casas.precisao - casas.escala)
        throw Recusa(QStringLiteral("O valor do campo %1 passa do limite de %2.").arg(campo, limiteBR(casas)));
    const bool zero = inteiros == QLatin1String("0") && decimais.isEmpty();
    QString out = (negativo && !zero ? QStringLiteral("-") : QString()) + inteiros;
    if (!decimais.isEmpty())
        out += u'.' + decimais;
    return out;
}

} // namespace

QString decimalDigitado(const QString& digitado, Casas casas, const QString& campo)
{
    QString t = digitado.trimmed();
    if (t.isEmpty())
        return {};
    t.remove(u'.');
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:,(\\d*))?$"));
    const auto m = forma.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw Recusa(QStringLiteral("O campo %1 não tem um número válido: \"%2\".").arg(campo, digitado.trimmed()));
    return confere(m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3), casas, campo);
}

QString decimalConferido(const QString& maquina, Casas casas, const QString& campo)
{
    const QString t = maquina.trimmed();
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = forma.match(t);
    if (t.isEmpty() || !m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw Recusa(QStringLiteral("O campo %1 não tem um número válido: \"%2\".").arg(campo, t));
    return confere(m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3), casas, campo);
}

QString limiteBR(Casas casas)
{
    const QString inteiros = agrupado(QString(casas.precisao - casas.escala, u'9'));
    return casas.escala > 0 ? inteiros + u',' + QString(casas.escala, u'9') : inteiros;
}

int caracteres(const QString& texto)
{
    return static_cast<int>(texto.toUcs4().size());
}

QString mensagemTamanho(const QString& campo, int maximo, int digitados)
{
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; foram digitados %3. "
                          "Por favor, abrevie o texto.")
        .arg(campo)
        .arg(maximo)
        .arg(digitados);
}

bool temCaractereIncompleto(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        else if (texto[i].isSurrogate())
            return true;
    }
    return false;
}

void confereTamanho(const QString& texto, int maximo, const QString& campo)
{
    if (temCaractereIncompleto(texto))
        throw Recusa(QStringLiteral("O campo \"%1\" tem um caractere incompleto (metade de um emoji ou símbolo). "
                                    "Por favor, apague-o e digite-o de novo.")
                         .arg(campo));
    const int n = caracteres(texto);
    if (n > maximo)
        throw Recusa(mensagemTamanho(campo, maximo, n));
}

} // namespace db

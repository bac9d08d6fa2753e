/*
 * Turns numbers typed the Brazilian way into the machine form kept in DECIMAL columns, and checks
 * text length the way the server counts it. numeroDigitado only parses and normalizes.
 * decimalDigitado puts the field name in front of its refusal and passes the machine form to
 * decimalConferido, which parses it again and has confere apply the column's precision and scale.
 * Length checks look for half characters before counting code points, and each refusal is a thrown
 * Recusa.
 */
#include "entrada.h"
#include "numero.h"

#include <QRegularExpression>

namespace db {

namespace {

// Puts a dot before each digit whose count of digits to its right is a multiple of three: 13 nines
// give 9.999.999.999.999, with dots before indexes 1, 4, 7 and 10.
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
    // Leading zeros and trailing decimal zeros are dropped before the limits are checked, so 007
    // counts as one integer digit and 1.2300 fits a scale of 2 as 1.23.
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
    // Integer digits are bounded by precisao minus escala: kValor (15, 2) allows 13, so a 14-digit
    // value is refused with the limit from limiteBR.
    if (inteiros.size() > casas.precisao - casas.escala)
        throw Recusa(QStringLiteral("O valor do campo %1 passa do limite de %2.").arg(campo, limiteBR(casas)));
    // A negative zero such as "-0.00" comes out as "0", never "-0".
    const bool zero = inteiros == QLatin1String("0") && decimais.isEmpty();
    QString out = (negativo && !zero ? QStringLiteral("-") : QString()) + inteiros;
    if (!decimais.isEmpty())
        out += u'.' + decimais;
    return out;
}

} // namespace

namespace {

// An empty view counts as all digits, so ".5" passes here with an empty integer part; text with no
// digits at all is refused later, when both parts are empty.
bool soDigitos(QStringView t)
{
    for (QChar c : t)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

// "1.234.567": groups of three after a first group of one to three digits
bool milharAgrupado(QStringView t)
{
    // "1.234" passes; "1234.567" fails on a first group of four, "1.23" fails on a short group,
    // and text without a dot fails as a single group.
    const auto grupos = t.split(u'.');
    if (grupos.size() < 2 || grupos.front().isEmpty() || grupos.front().size() > 3 || !soDigitos(grupos.front()))
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3 || !soDigitos(grupos[i]))
            return false;
    return true;
}

} // namespace

std::optional<QString> numeroDigitado(const QString& digitado, QString* motivo)
{
    const QString original = digitado.trimmed();
    // Each refusal fills %1 with the trimmed text and returns no value; the messages start
    // mid-sentence, and decimalDigitado puts "O campo <campo> " in front.
    auto recusa = [&](const QString& porque) -> std::optional<QString> {
        if (motivo)
            *motivo = porque.arg(original);
        return std::nullopt;
    };
    const QString invalido = QStringLiteral("não tem um número válido: \"%1\".");
    QStringView t(original);
    bool negativo = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negativo = t.front() == u'-';
        t = t.mid(1);
    }
    QString inteiros;
    QString decimais;
    const qsizetype virgulas = t.count(u',');
    const qsizetype pontos = t.count(u'.');
    if (virgulas > 1)
        return recusa(invalido);
    // With a comma present, the comma is the decimal point: dots may only come before it as
    // well-formed thousand groups, so "1.234,56" gives 1234 and 56.
    if (virgulas == 1) {
        const qsizetype v = t.indexOf(u',');
        const QStringView antes = t.left(v);
        const QStringView depois = t.mid(v + 1);
        if (depois.contains(u'.'))  // "1,234.56"
            return recusa(QStringLiteral("tem um número ambíguo: \"%1\". Use a vírgula para os decimais, "
                                         "como em 1.234,56."));
        if (!soDigitos(depois))
            return recusa(invalido);
        if (antes.contains(u'.') && !milharAgrupado(antes))
            return recusa(invalido);
        inteiros = antes.toString().remove(u'.');
        decimais = depois.toString();
    } else if (pontos == 1) {
        const qsizetype p = t.indexOf(u'.');
        const QStringView antes = t.left(p);
        const QStringView depois = t.mid(p + 1);
        if (!soDigitos(antes) || !soDigitos(depois))
            return recusa(invalido);
        // "1.250" reads as 1250 to some and as 1,25 to others
        if (depois.size() == 3 && !antes.isEmpty() && antes.size() <= 3 && antes.front() != u'0')
            return recusa(QStringLiteral("tem um número ambíguo: \"%1\". Digite 1.250,00 para mil duzentos e "
                                         "cinquenta ou 1,25 para um real e vinte e cinco."));
        inteiros = antes.toString();
        decimais = depois.toString();
    } else if (pontos > 1) {
        if (!milharAgrupado(t))
            return recusa(invalido);
        inteiros = t.toString().remove(u'.');
    } else {
        if (!soDigitos(t))
            return recusa(invalido);
        inteiros = t.toString();
    }
    // Catches "", "-", "," and ".", which all reach this point with both parts empty.
    if (inteiros.isEmpty() && decimais.isEmpty())
        return recusa(invalido);
    while (inteiros.size() > 1 && inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    if (inteiros.isEmpty())
        inteiros = QStringLiteral("0");
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    const bool zero = inteiros == QLatin1String("0") && decimais.isEmpty();
    QString out = (negativo && !zero ? QStringLiteral("-") : QString()) + inteiros;
    if (!decimais.isEmpty())
        out += u'.' + decimais;
    return out;
}

QString decimalDigitado(const QString& digitado, Casas casas, const QString& campo)
{
    // Blank input gives an empty string instead of a refusal.
    if (digitado.trimmed().isEmpty())
        return {};
    QString motivo;
    const std::optional<QString> maquina = numeroDigitado(digitado, &motivo);
    if (!maquina)
        throw Recusa(QStringLiteral("O campo %1 ").arg(campo) + motivo);
    return decimalConferido(*maquina, casas, campo);
}

QString decimalConferido(const QString& maquina, Casas casas, const QString& campo)
{
    const QString t = maquina.trimmed();
    // Takes an optional sign, digits and an optional fraction, where either part may be empty:
    // "-.5" becomes "-0.5", but "-" and "." are refused.
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = forma.match(t);
    if (t.isEmpty() || !m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw Recusa(QStringLiteral("O campo %1 não tem um número válido: \"%2\".").arg(campo, t));
    return confere(m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3), casas, campo);
}

QString limiteBR(Casas casas)
{
    // kPercentual (9, 4) gives five grouped nines and four decimal nines: 99.999,9999.
    const QString inteiros = agrupado(QString(casas.precisao - casas.escala, u'9'));
    return casas.escala > 0 ? inteiros + u',' + QString(casas.escala, u'9') : inteiros;
}

int caracteres(const QString& texto)
{
    // Counts code points: an emoji stored as a surrogate pair counts as 1, where size() would give
    // 2.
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
    // A high surrogate followed by a low one is a whole character, and both are skipped; a low
    // surrogate on its own, or a high one at the end or before anything else, is half of one.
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
    // The half-character check runs first, so such text gets that message even when it is also too
    // long.
    if (temCaractereIncompleto(texto))
        throw Recusa(QStringLiteral("O campo \"%1\" tem um caractere incompleto (metade de um emoji ou símbolo). "
                                    "Por favor, apague-o e digite-o de novo.")
                         .arg(campo));
    const int n = caracteres(texto);
    if (n > maximo)
        throw Recusa(mensagemTamanho(campo, maximo, n));
}

} // namespace db

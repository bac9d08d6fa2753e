/*
 * Builds the static PIX BR Code payload and checks the keys it carries. normalizaChavePix turns a
 * typed key into the form the payload stores, textoBrCode cleans the beneficiary name and city,
 * and payloadPix validates all inputs, chains id-length-value fields with campo and closes them
 * with crc16Pix over all the text before it. Key kinds move between their stored code and their
 * screen name through codigoTipoChavePix, tipoChavePixDe and nomeTipoChavePix.
 */
#include "pix.h"

#include "documentos.h"

#include <QRegularExpression>

namespace shell {

namespace {

// One id-length-value field: the length is the value's character count padded to two digits, so
// campo("58", "BR") gives "5802BR".
QString campo(const char* id, const QString& valor)
{
    return QString::fromLatin1(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

QString digitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// 000.000.000-00 and the like pass the check digits but are nobody's
bool repetido(const QString& d)
{
    // True when every character equals the first, e.g. "11111111111"; an empty string does not
    // count as repeated.
    return !d.isEmpty() && d.count(d.at(0)) == d.size();
}

// Stores the message only when the caller asked for one and returns false, so a caller can report
// and return in one expression.
bool falha(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
    return false;
}

} // namespace

QString codigoTipoChavePix(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::Cpf: return QStringLiteral("CPF");
    case TipoChavePix::Cnpj: return QStringLiteral("CNPJ");
    case TipoChavePix::Email: return QStringLiteral("EMAIL");
    case TipoChavePix::Celular: return QStringLiteral("CELULAR");
    case TipoChavePix::Aleatoria: return QStringLiteral("ALEATORIA");
    }
    return {};
}

// Exact, case-sensitive match against the five stored codes; on no match it returns false and
// leaves *tipo untouched. tipo must not be null.
bool tipoChavePixDe(const QString& codigo, TipoChavePix* tipo)
{
    for (TipoChavePix t : {TipoChavePix::Cpf, TipoChavePix::Cnpj, TipoChavePix::Email, TipoChavePix::Celular,
                           TipoChavePix::Aleatoria}) {
        if (codigoTipoChavePix(t) == codigo) {
            *tipo = t;
            return true;
        }
    }
    return false;
}

QString nomeTipoChavePix(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::Cpf: return QStringLiteral("CPF");
    case TipoChavePix::Cnpj: return QStringLiteral("CNPJ");
    case TipoChavePix::Email: return QStringLiteral("E-mail");
    case TipoChavePix::Celular: return QStringLiteral("Celular");
    case TipoChavePix::Aleatoria: return QStringLiteral("Chave aleatória");
    }
    return {};
}

QString normalizaChavePix(TipoChavePix tipo, const QString& chave, QString* erro)
{
    const QString t = chave.trimmed();
    if (t.isEmpty()) {
        falha(erro, QStringLiteral("Informe a chave PIX."));
        return {};
    }
    switch (tipo) {
    case TipoChavePix::Cpf:
        // Besides the check digits, the key must be exactly 11 digits and not one digit repeated.
        if (verificaCpf(t) != Documento::Valido || digitos(t).size() != 11 || repetido(digitos(t))) {
            falha(erro, QStringLiteral("A chave PIX não é um CPF válido."));
            return {};
        }
        return digitos(t);
    case TipoChavePix::Cnpj:
        if (verificaCnpj(t) != Documento::Valido || digitos(t).size() != 14 || repetido(digitos(t))) {
            falha(erro, QStringLiteral("A chave PIX não é um CNPJ válido."));
            return {};
        }
        return digitos(t);
    case TipoChavePix::Email: {
        static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
        // the key field of the BR Code holds at most 77 characters
        if (!forma.match(t).hasMatch() || t.size() > 77) {
            falha(erro, QStringLiteral("A chave PIX não é um e-mail válido."));
            return {};
        }
        return t.toLower();
    }
    case TipoChavePix::Celular: {
        // typed with or without the country code and the mask
        if (t.contains(QRegularExpression(QStringLiteral("[^0-9+() .-]")))) {
            falha(erro, QStringLiteral("A chave PIX não é um celular válido: use DDD e os 9 dígitos."));
            return {};
        }
        QString d = digitos(t);
        // A 13-digit number starting with 55 carries the country code, which is dropped: "+55 (11)
        // 91234-5678" gives 5511912345678, then 11912345678, then "+5511912345678". An 11-digit
        // number whose area code is 55 is kept whole.
        if (d.size() == 13 && d.startsWith(QStringLiteral("55")))
            d = d.mid(2);
        if (d.size() != 11 || d.at(0) == QLatin1Char('0') || d.at(2) != QLatin1Char('9')) {
            falha(erro, QStringLiteral("A chave PIX não é um celular válido: use DDD e os 9 dígitos."));
            return {};
        }
        return QStringLiteral("+55") + d;
    }
    case TipoChavePix::Aleatoria: {
        static const QRegularExpression forma(
            QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
        if (!forma.match(t).hasMatch()) {
            falha(erro, QStringLiteral("A chave PIX aleatória deve ter a forma 123e4567-e89b-12d3-a456-426614174000."));
            return {};
        }
        return t.toLower();
    }
    }
    return {};
}

// Accented letters are split apart and their marks dropped, so "São Paulo" becomes "Sao Paulo".
// Any other character outside ASCII letters, digits and . - & / ' is dropped without leaving a
// space.
QString textoBrCode(const QString& texto, int limite)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString r;
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            // one space between words, none at the start
            if (!r.isEmpty() && !r.endsWith(QLatin1Char(' ')))
                r += QLatin1Char(' ');
            continue;
        }
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringLiteral(".-&/'").contains(c)))
            r += c;
    }
    // The text is cut before it is trimmed, so a space left at the cut goes too: with limit 15,
    // "Campina Grande do Sul" gives "Campina Grande".
    return r.left(limite).trimmed();
}

quint16 crc16Pix(const QByteArray& dados)
{
    // Each byte is XORed into the high byte, then shifted eight times, XORing in the polynomial
    // whenever the top bit falls out; there is no final XOR.
    quint16 crc = 0xFFFF;
    for (char b : dados) {
        crc ^= quint16(quint8(b)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString payloadPix(const DadosPix& dados, qint64 centavos, const QString& txid, QString* erro)
{
    const QString nome = textoBrCode(dados.nome, kLimiteNomePix);
    const QString cidade = textoBrCode(dados.cidade, kLimiteCidadePix);
    static const QRegularExpression formaTxid(QStringLiteral("^(\\*\\*\\*|[A-Za-z0-9]{1,25})$"));
    // The key is taken as already normalised; only emptiness and the 77-character limit are
    // checked here.
    if (dados.chave.isEmpty() || dados.chave.size() > 77)
        return falha(erro, QStringLiteral("A chave PIX da empresa não está informada.")), QString();
    if (nome.isEmpty())
        return falha(erro, QStringLiteral("O nome do beneficiário PIX está vazio.")), QString();
    if (cidade.isEmpty())
        return falha(erro, QStringLiteral("A cidade do beneficiário PIX está vazia.")), QString();
    if (centavos < 0 || centavos > kMaximoCentavosPix)
        return falha(erro, QStringLiteral("O valor do PIX está fora do limite do BR Code.")), QString();
    if (!formaTxid.match(txid).hasMatch())
        return falha(erro, QStringLiteral("O identificador da transação PIX deve ter só letras e dígitos, até 25.")),
               QString();

    QString p = campo("00", QStringLiteral("01"));
    // Field 26 nests two fields: the identifier br.gov.bcb.pix under 00 and the key under 01.
    p += campo("26", campo("00", QStringLiteral("br.gov.bcb.pix")) + campo("01", dados.chave));
    p += campo("52", QStringLiteral("0000"));
    p += campo("53", QStringLiteral("986"));
    // The amount field appears only when there is an amount: centavos 1234 gives "12.34", 5 gives
    // "0.05", and the maximum gives the 13 characters "9999999999.99".
    if (centavos > 0)
        p += campo("54", QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')));
    p += campo("58", QStringLiteral("BR"));
    p += campo("59", nome);
    p += campo("60", cidade);
    p += campo("62", campo("05", txid));
    // The CRC field's id and length are part of the text the CRC covers, so they are appended
    // before it is computed. The result is four upper-case hex digits.
    p += QStringLiteral("6304");
    return p + QStringLiteral("%1").arg(crc16Pix(p.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace shell

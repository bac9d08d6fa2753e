#pragma once
#include <QString>

// The shop's PIX key and the static BR Code payload a bank app reads: EMV-style
// fields (two-digit id, two-digit length, value) closed by a CRC16.
namespace shell {

enum class TipoChavePix { Cpf, Cnpj, Email, Celular, Aleatoria };

// Stored names of the key kinds ("CPF", "CNPJ", "EMAIL", "CELULAR", "ALEATORIA").
QString codigoTipoChavePix(TipoChavePix tipo);
bool tipoChavePixDe(const QString& codigo, TipoChavePix* tipo);
QString nomeTipoChavePix(TipoChavePix tipo);  // as shown: "CPF", "E-mail", "Chave aleatória"...

// The key as the BR Code carries it (CPF/CNPJ digits only, e-mail in lower case,
// mobile as +55 and 11 digits, random key as a lower-case UUID); empty with the
// reason in erro when the key does not pass its check.
QString normalizaChavePix(TipoChavePix tipo, const QString& chave, QString* erro = nullptr);

// Name and city as the BR Code carries them: no accents, plain ASCII letters,
// digits and spaces, cut to the field's limit (25 and 15).
QString textoBrCode(const QString& texto, int limite);
constexpr int kLimiteNomePix = 25;
constexpr int kLimiteCidadePix = 15;

// CRC16 CCITT-FALSE (polynomial 0x1021, start 0xFFFF), as the payload's field 63.
quint16 crc16Pix(const QByteArray& dados);

struct DadosPix {
    QString chave;   // already normalised
    QString nome;
    QString cidade;
};

// Amounts above this do not fit the 13 characters of field 54.
constexpr qint64 kMaximoCentavosPix = 999999999999LL;

// The static payload; centavos 0 leaves the amount to the payer. txid is letters
// and digits (at most 25) or "***" for none. Empty with the reason in erro
// when a field does not fit.
QString payloadPix(const DadosPix& dados, qint64 centavos, const QString& txid, QString* erro = nullptr);

} // namespace shell

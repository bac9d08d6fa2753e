#pragma once
#include <QString>
#include <stdexcept>

// Typed values checked against the column that keeps them, before any
// arithmetic: stored exactly or refused with a message, never cut or wrapped.
namespace db {

// A write the rules refuse; nothing was written. The text is for the user.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    explicit Recusa(const char* textoUtf8) : Recusa(QString::fromUtf8(textoUtf8)) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// DECIMAL(precisao, escala)
struct Casas {
    int precisao;
    int escala;
};
inline constexpr Casas kValor{15, 2};
inline constexpr Casas kPreco{15, 4};
inline constexpr Casas kQuantidade{15, 3};
inline constexpr Casas kPercentual{9, 4};

// A number as typed here ("1.234,56": every "." groups thousands, "," is the
// decimal point) in machine form ("1234.56"). Empty text gives an empty
// result. Recusa (naming campo) on anything else that is not a number, on more
// decimals than the column keeps and on more than it holds.
QString decimalDigitado(const QString& digitado, Casas casas, const QString& campo);
// The same check for a number already in machine form ("1234.56").
QString decimalConferido(const QString& maquina, Casas casas, const QString& campo);
// The largest value of the column as shown on screen ("9.999.999.999.999,99").
QString limiteBR(Casas casas);

// Characters as the server counts them: code points, an emoji is one.
int caracteres(const QString& texto);
QString mensagemTamanho(const QString& campo, int maximo, int digitados);
// True when texto holds half of a character (a lone UTF-16 surrogate), which the
// server would store as "?".
bool temCaractereIncompleto(const QString& texto);
// Recusa when texto has more than maximo characters or half of one.
void confereTamanho(const QString& texto, int maximo, const QString& campo);

} // namespace db

#pragma once
#include <QDate>
#include <QString>
#include <stdexcept>

namespace listagens {

// A filter the user typed that cannot be searched (an empty or impossible date); the text
// is shown as it is, the window stays as it was.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// "dd/mm/yyyy" as typed in a masked date field; refuses blanks and impossible dates
// naming the field ("Data inicial").
QDate dataDigitada(const QString& texto, const QString& campo);
// True when the masked field holds no digit.
bool dataEmBranco(const QString& texto);

struct Periodo {
    QDate inicio;
    QDate fim;
};
// Both ends typed and in order.
Periodo periodoDigitado(const QString& inicio, const QString& fim);

} // namespace listagens

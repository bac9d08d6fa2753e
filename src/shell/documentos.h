#pragma once
#include <QString>
#include <QStringList>

// Brazilian document checks shared by every registry that types a CPF, a CNPJ
// or a state code.
namespace shell {

enum class Documento { Vazio, Incompleto, Valido, Invalido };

// Accepts the masked ("000.000.000-00") or bare form; only digits count.
Documento verificaCpf(const QString& texto);
Documento verificaCnpj(const QString& texto);

const QStringList& ufs();  // the 27 state codes
bool ufValida(const QString& uf);

} // namespace shell

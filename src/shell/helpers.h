#pragma once
#include <QString>

// Input helpers shared by every data window.
namespace shell {

// 2,7 -> 3; 2,3 -> 2; 2,5 stays 2,5; -2,7 -> -2 (the fraction is compared
// with one half by its signed value). ok=false when the text is no number.
QString ArredondaValor(const QString& texto, bool* ok = nullptr);

enum class FiltroTecla { Aceita, Engole, EngoleComBip };
// key: the typed character, changed in place ("." becomes ",").
FiltroTecla FiltraTeclaDecimal(QChar& key, const QString& textoAtual);
FiltroTecla FiltraTeclaDigito(QChar key);

QString TiraPontos(const QString& texto);
QString SomenteNumeros(const QString& texto);
QString TrocaVirgulaPorPonto(const QString& texto);

// 96 "-": the separator line of the matrix printouts.
QString LinhaTracejada();

} // namespace shell

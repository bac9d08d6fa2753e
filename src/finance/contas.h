#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// The chart of management accounts, banks and cash accounts, and payment forms.
namespace finance {

// Codes the program books to by number: they must stay.
constexpr int kContaFechamentoCaixa = 1;  // titles of a cash closing
constexpr int kContaVales = 2;            // employee advances and purchases
constexpr int kBancoCaixa = 1;            // the payable of an employee purchase
constexpr int kMoedaDinheiro = 1;

enum class Exclusao { Excluido, Fixo, EmUso };

// Account groups (cadgrupoconta).
QList<QVariantMap> listaGrupos();
QVariantMap lerGrupo(int codigo);
// codigo 0 inserts; returns the row's code, or 0 when the row to edit is gone.
int gravaGrupo(int codigo, const QString& descricao);
// Refused while any account belongs to the group.
Exclusao excluiGrupo(int codigo);

// Management accounts (cadcontagerencial).
QList<QVariantMap> listaContas(const QString& filtro);
QVariantMap lerConta(int codigo);
int gravaConta(int codigo, const QString& descricao, int codgrupoconta, const QString& despesa);
// Refused for the fixed accounts and while a title, advance, invoice or
// parameter points to the account.
Exclusao excluiConta(int codigo);

// Banks and cash accounts (cadbanco).
QList<QVariantMap> listaBancos();
QVariantMap lerBanco(int codigo);
int gravaBanco(int codigo, const QString& banco, const QString& agencia, const QString& contacorrente,
               const QString& numbanco);
// Refused for the shop's cash desk (bank 1) and while a title, a user's cash
// desk or a parameter points to the bank.
Exclusao excluiBanco(int codigo);

// Payment forms (cadmoeda). txadministrativa goes as decimal text ("3.5").
QList<QVariantMap> listaMoedas();
QVariantMap lerMoeda(int codigo);
int gravaMoeda(int codigo, const QString& moeda, const QString& txadministrativa, int prazo, const QString& parcela,
               const QString& tipo);

// The kinds of payment form, in the order the window offers them.
struct TipoMoeda {
    QString codigo;
    QString titulo;
};
const QList<TipoMoeda>& tiposMoeda();

// A percentage as the user reads it: "3.5000" -> "3,50".
QString taxaTexto(const QVariant& valor);
// A typed percentage ("3,5") as decimal text ("3.5"); empty when it is no
// percentage between 0 and 100.
QString taxaDigitada(const QString& texto);

} // namespace finance

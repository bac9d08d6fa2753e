#pragma once
#include "db/database.h"
#include "people/recusa.h"
#include "sales/operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Payables (contaspagar) without widgets: entry, correction, deletion and
// payment. Every change carries the state the window read, so an edit or a
// payment made at another desk meanwhile is never overwritten.
namespace finance {

using people::Recusa;

struct ContaPagar {
    qlonglong coddebito = 0;  // 0: not stored yet
    qlonglong codfornec = 0;
    int codconta = 0;
    QDate dtlancamento, dtvencimento, dtemissaonf;
    qint64 valor = 0;         // cents
    QString historico;
    QString tipo;             // "A", "B" or empty
    std::optional<int> numnota;
    // as stored, read only here
    QDate dtpagamento;
    QString quitado;
    qint64 vldesconto = 0, vljuros = 0;
    std::optional<qint64> vlpago;
    QString moeda;
    QVariant codbanco;
    qint64 amortizado = 0;    // the part of valor already paid (partial payments)

    bool pago() const { return dtpagamento.isValid() || quitado == QLatin1String("S"); }
    qint64 saldo() const { return pago() ? 0 : valor - amortizado; }
    bool temPagamento() const { return pago() || amortizado != 0; }
};

// Unpaid payables earliest due first, also those whose supplier is unknown
// (coddebito, dtlancamento, dtvencimento, codfornec, fornecedor, vldesconto,
// vljuros, valor); fornecedor filters by the start of the supplier's name.
QList<QVariantMap> listaContasPagar(const QString& fornecedor = {});
// The same list as the payment window shows it, with historico, codconta,
// moeda, quitado, dtpagamento and vlpago besides.
QList<QVariantMap> listaParaBaixa();
// Payables paid in the last dias days, latest payment first, in the same columns.
QList<QVariantMap> listaPagosRecentes(int dias);
std::optional<ContaPagar> lerContaPagar(qlonglong coddebito, const QString& conn = db::Database::kMain);

// Inserts (lido empty) or updates the payable the window read; refuses (Recusa)
// a value that is not above zero and missing fields. Returns coddebito, or 0
// when another desk paid or changed the payable since it was read: then
// nothing is written.
qlonglong gravaContaPagar(const ContaPagar& novo, const std::optional<ContaPagar>& lido,
                          const sales::Operador& operador, const QString& conn = db::Database::kMain);

enum class ExclusaoPagar { Excluido, JaPago, Alterado };
ExclusaoPagar excluiContaPagar(const ContaPagar& lido, const QString& conn = db::Database::kMain);

struct Pagamento {
    qint64 vldesconto = 0;  // cents
    qint64 vljuros = 0;
    int codmoeda = 0;
    int codbanco = 0;
    // the money paid now; empty pays the whole balance with interest and discount
    std::optional<qint64> vlpago;
    QDate data;  // invalid: today
};
// Who may pay with a date other than today.
inline const char* const kDireitoOutraData = "opbaixaoutradata";
// valor + juros - desconto
qint64 valorPago(qint64 valor, qint64 juros, qint64 desconto);

enum class Quitacao { Quitado, Parcial, JaPago, Alterado };
// Pays the payable as read, in full or in part: a payment movement of the
// chosen day (today unless the profile may choose another, never a future
// day) with the form's code in moeda, the bank and who paid. A part leaves
// the rest open as the title's balance (Parcial). Refuses an unknown bank or
// payment form, a discount larger than the balance with interest and an
// amount above it.
Quitacao quitaContaPagar(const ContaPagar& lido, const Pagamento& pagamento, const sales::Operador& operador,
                         const QString& conn = db::Database::kMain);

// The payments, reversals and corrections of a payable in the order made
// (codmov, tipo, dtmovimento, valor, vljuros, vldesconto, vlpago, motivo,
// nomeusur, estornado 'S' when reversed); a payable paid without movements
// shows its payment with codmov 0.
QList<QVariantMap> movimentosPagar(qlonglong coddebito, const QString& conn = db::Database::kMain);

enum class Estorno { Estornado, JaEstornado, NaoEstornavel };
// Reverses one payment (codmov 0: the payment of a payable paid without
// movements) as a movement of today with who did it and why; the payment
// stays in the history and in the cash flow of its day, and the title is open
// again for what was reversed. A payment reversed meanwhile at another desk
// gives JaEstornado and nothing is written.
Estorno estornaPagamento(qlonglong coddebito, qlonglong codmov, const QString& motivo,
                         const sales::Operador& operador, const QString& conn = db::Database::kMain);

// For payables that other windows correct after payment (advances): the
// payment of a payable paid without movements written as its movement, so
// that what comes next is added to it rather than rewriting it. Inside the
// caller's transaction.
void garanteMovimentos(qlonglong coddebito, const QString& conn = db::Database::kMain);
// vlpago, interest, discount and state of the payable again from its movements.
void resumeMovimentos(qlonglong coddebito, const QString& conn = db::Database::kMain);

// Names for the window: empty when the code is unknown.
QString nomeFornecedor(qlonglong codfornec);
QString descricaoConta(int codconta);
QString nomeBanco(int codbanco);
bool existeFornecedor(qlonglong codfornec);
bool existeConta(int codconta);

} // namespace finance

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

    bool pago() const { return dtpagamento.isValid() || quitado == QLatin1String("S"); }
};

// Unpaid payables earliest due first, also those whose supplier is unknown
// (coddebito, dtlancamento, dtvencimento, codfornec, fornecedor, vldesconto,
// vljuros, valor); fornecedor filters by the start of the supplier's name.
QList<QVariantMap> listaContasPagar(const QString& fornecedor = {});
// The same list as the payment window shows it, with historico, codconta,
// moeda, quitado, dtpagamento and vlpago besides.
QList<QVariantMap> listaParaBaixa();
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
};
// valor + juros - desconto
qint64 valorPago(qint64 valor, qint64 juros, qint64 desconto);

enum class Quitacao { Quitado, JaPago, Alterado };
// Pays the payable as read: today, the form's code in moeda, the bank, who
// paid. Refuses an unknown bank or payment form and a discount larger than
// the amount with interest.
Quitacao quitaContaPagar(const ContaPagar& lido, const Pagamento& pagamento, const sales::Operador& operador,
                         const QString& conn = db::Database::kMain);

// Names for the window: empty when the code is unknown.
QString nomeFornecedor(qlonglong codfornec);
QString descricaoConta(int codconta);
QString nomeBanco(int codbanco);
bool existeFornecedor(qlonglong codfornec);
bool existeConta(int codconta);

} // namespace finance

#pragma once
#include "fixed.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

// The product cost sheet: from the purchase price, taxes and credits to the
// cost; from the sale price, taxes and expenses to the zero-profit price and
// the profit. Every amount is exact and rounded to cents as it is shown.
namespace stock {

// The sale-side rates and values last computed. A sale-side rate left empty
// shows again the rate and value remembered for it. The memory belongs to one
// product: it is cleared whenever another product is shown.
struct MemoriaCusto {
    enum Taxa { DebIcms, DebPisCofins, Iss, CustoOp, Comissao, Quantas };
    std::array<Fixed, Quantas> taxa;
    std::array<Fixed, Quantas> valor;
    void limpa() { *this = MemoriaCusto{}; }
};

// What the clerk types.
struct PlanilhaCusto {
    Fixed pcompra, perccredicms, perccredpiscofins, percipi, vlfrete, percredicmsfrete;
    Fixed punit, percdebicms, percdebpiscofins, iss, percustoop, percomis, vlmenorpreco;
    // A sale-side rate whose field is empty (not a typed 0, which is a rate of 0).
    std::array<bool, MemoriaCusto::Quantas> taxaVazia{};
};

// Everything the sheet shows and stores.
struct ResultadoCusto {
    Fixed pcompra, perccredicms, vlcredicms, perccredpiscofins, vlcredpiscofins, percipi, vlipi;
    Fixed vlfrete, percredicmsfrete, vlcredicmsfrete, pcusto, lucrozero;
    Fixed punit, percdebicms, vldebicms, percdebpiscofins, vldebpiscofins, iss, vliss;
    Fixed percustoop, vlcustooperacional, percomis, vlcomissao;
    Fixed vlmenorpreco, vllucro, perlucro, vllucromenpreco, perclucromenorpreco;
    QString comissionado() const { return vlcomissao.isPositive() ? QStringLiteral("S") : QStringLiteral("N"); }
};

ResultadoCusto calculaCusto(const PlanilhaCusto& p, MemoriaCusto& memoria);

// The columns the sheet writes (and guards), in cadprod.
const QStringList& colunasDoCusto();

// The product's row; empty when there is none.
QVariantMap lerProdutoCusto(int codprod);
// The first product in code order; 0 when the registry is empty.
int primeiroProduto();
// Listing: descriptions starting with the text.
QList<QVariantMap> listaCustos(const QString& texto);

enum class GravacaoCusto { Gravada, AlteradoEmOutraEstacao };

// Writes the cost and price columns (never the stock), the user and the
// date, guarded on those columns still holding what `lido` read.
GravacaoCusto gravaCusto(int codprod, const QVariantMap& lido, const ResultadoCusto& r, const QString& codUsuario,
                         const QString& usuario);

} // namespace stock

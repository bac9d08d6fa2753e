#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

#include "db/entrada.h"
#include "reports/formatacao.h"

// The service-order record: opening, header, client, discounts, save, cancel
// and delete. Every operation that writes runs in one transaction and locks the
// order's row first, so two workstations working on one order take turns.
namespace os {

// A rule refused the operation; nothing was written. The text is for the user.
class Recusa : public db::Recusa {
public:
    Recusa(const QString& texto, const QString& titulo = QStringLiteral("Atenção"))
        : db::Recusa(texto), m_titulo(titulo) {}
    QString titulo() const { return m_titulo; }

private:
    QString m_titulo;
};

// A number in machine form checked against its column (scale and size), as
// Recusa naming the field; never rounded or cut. Empty text is 0.
reports::Decimal conferido(const QString& maquina, db::Casas casas, const QString& campo);
// Recusa when a text has more characters than its column keeps.
void confereTexto(const QString& texto, int maximo, const QString& campo);

// What the counter edits in the OS header.
struct Cabecalho {
    qlonglong numped = 0;
    QString status;
    QDate dtpedido;
    QString hrPedido;       // "hh:mm:ss"
    QDate dtfatura;
    qlonglong codcli = 0;   // 0 = none yet
    QDate dtprevisao;
    QString hrPrevEntrega;  // "hh:mm"
    int codForma = 0;       // 0 = none
    int codMoeda = 0;
    QString marca;
    QString modelo;
    QString numeroSerie;
    QString voltagem = QStringLiteral("220V");
    QString tipoAtendimento; // 'E', 'D', 'I' or empty
    bool garantia = false;
    QDate dtCompraAparelho;
    QString nfCompra;       // digits or empty
    bool esperaPeca = false;
    QString obs;
    QString defeito;
    QDate dtChegadaPeca;
    QString nfPeca;
    QDate dtNfPeca;
    int codfunc = 0;        // technician of the OS; 0 = none
    QString vlDesconto;     // decimal text, read only here
    QString percDesconto;

    bool operator==(const Cabecalho&) const = default;
};

// "Novo": inserts the order's row (status 'A', defaults) and returns its number.
qlonglong novaOS(const QString& codUsuario);

// The header of an order; nullopt when the number does not exist.
std::optional<Cabecalho> carregaOS(qlonglong numped);

// Opens an order for editing. Refuses an order in status 'F' or a missing one;
// an order reopened after billing still has its billing date (dtfatura) and
// is for viewing only.
Cabecalho abreParaEdicao(qlonglong numped);

// Writes the header as edited (the order is back in 'A' whenever it is posted).
// Refuses an order that was billed or deleted meanwhile.
void salvaCabecalho(const Cabecalho& c);

// The client panel and its unpaid titles ("Atraso" in days, negative when not due).
struct ClienteOS {
    QVariantMap cliente;          // the cadcliente row
    QList<QVariantMap> titulos;   // numped, parcela, dtfaturamento, dtvencimento, atraso, vlliq
};
std::optional<ClienteOS> clienteDaOS(qlonglong codcli);
// Client entry on a new order: the client must exist; its code goes to the order.
ClienteOS entraCliente(qlonglong numped, qlonglong codcli);

// Discount as an amount or as a percentage of the order's total; each rewrites
// the header totals. Return the other figure to show ("10.00").
QString aplicaValorDesconto(qlonglong numped, const QString& valor);
QString aplicaPercentualDesconto(qlonglong numped, const QString& percentual);

// "Salvar": posts the header, recomputes every line, stamps the client's visit
// dates (the first service only once) and copies the technician. The client
// must exist. An order whose status goes back to 'A' here gets its change-log
// line, signed by `usuario`.
void salvaOS(const Cabecalho& c, const QString& usuario = {});

// "Cancelar": removes a just-opened order and its lines; stock is not touched.
void cancelaOS(qlonglong numped);

// "Excluir": removes an order that never went through the cash desk, with its
// lines; stock is not touched (billing never took anything out). A billed
// order is refused: its receivable and stock movements point at it.
void excluiOS(qlonglong numped);

// Refusal texts the windows show as they are.
extern const QString kClienteNaoEncontrado;
extern const QString kPedidoFaturadoNaoExclui;

// Refuses a code that names no client (an order joined to no client shows in
// no list and can never be billed).
void exigeCliente(qlonglong codcli);

// Locks the order's row for the running transaction; refuses a billed or
// missing order. Used by every writing operation on an order.
void travaOSAberta(qlonglong numped);

} // namespace os

#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// Parts of service orders that still wait for their part ("pendentes": no real
// arrival date) and those that arrived ("atendidas"), and the technicians' lists
// of open orders. An order waits for a part when it is under warranty (the
// manufacturer sends it) or when it was put in "AGUARDANDO PEÇA" (status 'P').
namespace os {

enum class FiltroPecas { Nenhum, Fornecedor, Cliente, Peca, Protocolo, DtOS, DtProtocolo };

struct FiltroPendencias {
    FiltroPecas tipo = FiltroPecas::Nenhum;
    QString texto;  // prefix, for the four text filters
    QDate de, ate;  // both days included, for the two date filters
};

// The most rows a parts list shows.
constexpr int kLimitePecas = 2000;

// dtpedido, numped, codfabricante, descricao, qt, fantasia, protocologarantia,
// dtprotocologarantia, codcli, cliente, osgarantia; the newest orders first, so
// that a list cut at the limit keeps them. `cortada` says whether rows were left out.
QList<QVariantMap> pecasAnaliticas(bool atendidas, const FiltroPendencias& filtro, int limite = kLimitePecas,
                                   bool* cortada = nullptr);
// codfabricante, descricao, qt (summed); by description.
QList<QVariantMap> pecasSinteticas(bool atendidas, const FiltroPendencias& filtro, int limite = kLimitePecas,
                                   bool* cortada = nullptr);

enum class Chegada { Registrada, JaRegistrada };
// Records the real arrival of the order's parts, once: the UPDATE is guarded on
// the date still empty, and the change log gets its line in the same transaction.
Chegada registraChegadaPeca(qlonglong numped, const QDate& chegada, const QString& usuario);

// Technicians of at least one order whose name begins with the text: codfunc, nome.
QList<QVariantMap> tecnicosComOS(const QString& texto);

enum class TipoGarantia { EmGarantia, ForaDeGarantia, Todos };
QString rotuloGarantia(TipoGarantia t); // "Em Garantia", "Fora de Garantia", "Todos"

// A technician's open orders ('A', 'O', 'P') opened between de and ate, of the
// clients whose name begins with cliente: numped, cliente, status (sentence),
// GARANTIA, numeroserie, marca, modelo, aparelho, dtpedido, dtprevisao,
// atraso (days from the forecast to today); by opening date. The brand is the
// one typed on the OS; orders without a registered brand or device kind (as the
// OS window opens them) are listed too.
QList<QVariantMap> pendenciasTecnico(int codfunc, TipoGarantia tipo, const QString& cliente, const QDate& de,
                                     const QDate& ate);

} // namespace os

#pragma once
#include <QByteArray>
#include "ordemservico.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The appointment book (cadagenda): appointments of a day, their record, and
// the state changes open ('A') / confirmed ('C') / discarded ('D').
namespace os {

struct Agendamento {
    int codagenda = 0; // 0: new
    QDate dtagendamento;
    QDate dtservico;
    QString hrservico; // "hh:mm", empty when none
    qlonglong codcli = 0;
    QString servico;
    QString status;
};

// The day's appointments with their client's columns, by hour. An appointment
// whose client is gone is not listed.
QList<QVariantMap> agendaDoDia(const QDate& dia);
std::optional<Agendamento> lerAgendamento(int codagenda);

// Validates and writes the record's fields (never its state). A new one is
// made today and open. Recusa: no client, unknown client, no or impossible
// service date, impossible hour, description too long, appointment deleted
// meanwhile. Returns codagenda.
int gravaAgendamento(const Agendamento& a);

enum class MudancaAgenda { Alterada, Recusada, AlteradaEmOutraEstacao };
// 'C' only from 'A'; 'D' from 'A' or 'C'; 'A' from 'C' or 'D'. Guarded on the
// state the list showed: a row changed by another desk is left alone.
MudancaAgenda mudaStatusAgenda(int codagenda, const QString& statusMostrado, const QString& novo);
bool mudancaPermitida(const QString& de, const QString& para);
// The word of a state: "Aberto", "Confirmado", "Descartado"; an unknown code as stored.
QString nomeStatusAgenda(const QString& status);

// cliente, tel1, tel2, tel3, endereco, cidade, bairro, foto; empty when none.
QVariantMap clienteAgenda(qlonglong codcli);
// The picture file's bytes of the shop's logo (cadempresa.logo); empty when none.
QByteArray logoEmpresa();

enum class FiltroClienteServico { Cliente, CPF, CNPJ };
// Clients whose name (or CPF, or CNPJ) begins with the text, by name, bounded.
QList<QVariantMap> procuraClienteServico(FiltroClienteServico filtro, const QString& texto);

} // namespace os

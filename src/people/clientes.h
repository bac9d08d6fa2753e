#pragma once
#include "recusa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The client registry (cadcliente) without widgets.
namespace people {

struct Cliente {
    qlonglong codcli = 0;  // 0: not stored yet
    QString cliente, endereco, bairro, cidade, uf, cep, tel1, tel2, tel3;
    QDate dtnascimento, dtcadastro, dtprimeiroservico, dtultvisita;
    QString tipofj;  // "F", "J" or empty
    QString cpf, cnpj, contato, telcontato, sexo, revenda, obs;
};

enum class FiltroCliente { Nome, Cpf, Cnpj };

// Clients whose name, CPF or CNPJ begins with inicio, by name, at most limite rows.
QList<QVariantMap> listaClientes(FiltroCliente filtro, const QString& inicio, int limite = kLinhasLista);
std::optional<Cliente> lerCliente(qlonglong codcli);

// Another client (any but exceto) holding this document, masked or bare:
// its codcli and cliente; an empty map when none.
QVariantMap clienteComCpf(const QString& cpf, qlonglong exceto = 0);
QVariantMap clienteComCnpj(const QString& cnpj, qlonglong exceto = 0);

// Refusal messages of the document checks, as the window shows them.
QString mensagemCpfDuplicado(const QVariantMap& outro);
QString mensagemCnpjDuplicado();
QString mensagemCpfInvalido();
QString mensagemCnpjInvalido();

// Inserts (codcli 0; dtcadastro today) or updates the columns this registry
// edits; the visit dates and the columns other windows keep are left alone.
// A "Pessoa Física" loses its CNPJ, a "Pessoa Jurídica" its CPF. Throws Recusa
// for a field too long, an invalid or taken document, or a client deleted
// meanwhile. Returns codcli.
qlonglong gravaCliente(const Cliente& c);

// Refused while the client has anything in contasreceber.
Exclusao excluiCliente(qlonglong codcli);

} // namespace people

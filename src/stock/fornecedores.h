#pragma once
#include "shell/documentos.h"

#include "db/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The supplier registry (cadfornec) and what its windows read around it.
namespace stock {

// Searches run on every keystroke; a list never brings more rows than this.
constexpr int kLimiteLista = 300;

struct Fornecedor {
    qlonglong codfornec = 0;  // 0 for a new supplier
    QString fornecedor;
    QString fantasia;
    QString cgc;
    QString ie;
    QString cpf;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString tel1;
    QString tel2;
    QString tel3;
    QString contato;
    QString telcontato;
    QString fornecgarantia;  // "S" / "N"
    QVariant diasentregapeca;
    QVariant codcli;
    QVariant diasdepagamentoverba;
};

// Suppliers whose corporate name begins with the typed text, by name.
QList<QVariantMap> listaFornecedores(const QString& texto);
QVariantMap lerFornecedor(qlonglong codfornec);
// Inserts (codfornec 0) or updates; returns the code. An empty
// diasdepagamentoverba is stored as 0. Throws when the supplier is gone.
qlonglong gravaFornecedor(const Fornecedor& f, const QString& conn = db::Database::kMain);

// Clients for the "Buscar Cliente" lookup and the name beside "Cod.Cliente:".
QList<QVariantMap> listaClientes(const QString& texto);
// The client's name, or an invalid QVariant when there is no such client.
QVariant nomeCliente(qlonglong codcli);

// The message for a CNPJ / CPF typed in the supplier window; empty when it is
// acceptable (a valid number, or nothing typed at all).
QString erroCnpj(const QString& texto);
QString erroCpf(const QString& texto);

// Phones are kept as digits (the masked text would not fit the columns) and
// shown as "(11)1234-5678".
QString formataTelefone(const QString& digitos);

} // namespace stock

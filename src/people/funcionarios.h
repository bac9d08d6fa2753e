#pragma once
#include "recusa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The employee registry (cadfunc) without widgets.
namespace people {

struct Funcionario {
    int codfunc = 0;  // 0: not stored yet
    QString nome, endereco, bairro, cidade, cep, cpf, identidade, ctps, pis, titulo, reservista, sro;
    QDate dtnascimento, dtadmissao, dtdemissao, dtcadastro;
    QString funcao, sexo, recebecomissao;
};

// Employees whose name begins with inicio, by name.
QList<QVariantMap> listaFuncionarios(const QString& inicio, int limite = kLinhasLista);
std::optional<Funcionario> lerFuncionario(int codfunc);
// Inserts (codfunc 0: comissaoespecial 0, dtcadastro today) or updates the
// columns this registry edits. Throws Recusa for a field too long or an
// employee deleted meanwhile. Returns codfunc.
int gravaFuncionario(const Funcionario& f);

} // namespace people

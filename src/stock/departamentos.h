#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Departments and their sections, the grouping of cadprod.
namespace stock {

// Every department by name (coddepto, departamento).
QList<QVariantMap> listaDepartamentos();
// Departments whose name starts with the typed text.
QList<QVariantMap> pesquisaDepartamentos(const QString& texto);
QVariantMap lerDepartamento(int coddepto);
// Name of a department; empty when the code is empty or unknown.
QString nomeDepartamento(const QString& coddepto);
// coddepto 0 inserts; returns the department's code.
int gravaDepartamento(int coddepto, const QString& departamento);
// Deletes the department with its sections; products keep their code.
void excluiDepartamento(int coddepto);

// Sections of a department by name (codsecao, secao).
QList<QVariantMap> listaSecoes(int coddepto);
// codsecao 0 inserts into coddepto; returns the section's code.
int gravaSecao(int codsecao, int coddepto, const QString& secao);
void excluiSecao(int codsecao);

} // namespace stock

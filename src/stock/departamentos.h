#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <stdexcept>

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
// The markup over cost that prices the department's new products, in machine
// form ("35.5"); empty: none.
void gravaMarkupDepartamento(int coddepto, const QString& markup);
// A department or section that products still use; what() is the message.
class EmUso : public std::runtime_error {
public:
    explicit EmUso(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// Products (withdrawn ones too) filed under the department or one of its sections.
int produtosDoDepartamento(int coddepto);
int produtosDaSecao(int codsecao);
QString mensagemEmUso(const QString& oQue, int produtos);

// Deletes the department with its sections; throws EmUso while products use them.
void excluiDepartamento(int coddepto);

// Sections of a department by name (codsecao, secao).
QList<QVariantMap> listaSecoes(int coddepto);
// codsecao 0 inserts into coddepto; returns the section's code.
int gravaSecao(int codsecao, int coddepto, const QString& secao);
// Throws EmUso while products use the section.
void excluiSecao(int codsecao);

} // namespace stock

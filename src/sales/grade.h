#pragma once
#include <QList>
#include <QString>
#include <QTableWidget>
#include <QVariantMap>

// The read-only lists of the cash-desk windows: one row per query row, the
// row's values kept with it so that a handler reads the chosen row directly.
namespace sales {

struct Coluna {
    enum class Tipo { Texto, Valor, Data };
    QString campo;
    QString titulo;
    Tipo tipo = Tipo::Texto;
};

QTableWidget* novaGrade(const QString& nome, const QList<Coluna>& colunas, QWidget* parent = nullptr);
void preencheGrade(QTableWidget* grade, const QList<Coluna>& colunas, const QList<QVariantMap>& linhas);
// Odd records white on grey, even black on white.
void pintaAlternado(QTableWidget* grade);
// The current row's values; empty when no row is chosen.
QVariantMap linhaAtual(const QTableWidget* grade);

} // namespace sales

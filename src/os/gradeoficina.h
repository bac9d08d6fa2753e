#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QStandardItemModel;
class QTableView;

// Grids of the workshop tools: rows as the operations return them, each column
// with its own text (dates dd/mm/yyyy, amounts 1.234,56).
namespace os {

struct ColunaGrade {
    QString titulo;
    std::function<QString(const QVariantMap&)> texto;
    Qt::Alignment alinha = Qt::AlignLeft;
};

ColunaGrade colTexto(const QString& titulo, const QString& campo);
ColunaGrade colData(const QString& titulo, const QString& campo);
ColunaGrade colNumero(const QString& titulo, const QString& campo, const QString& mascara = QStringLiteral("##,##0.00"));

// Refills the model; the row's map goes in Qt::UserRole of its first cell.
void preencheGrade(QStandardItemModel* modelo, const QList<ColunaGrade>& colunas, const QList<QVariantMap>& linhas);
QVariantMap linhaDaGrade(const QStandardItemModel* modelo, int linha);
QTableView* novaGrade(QWidget* pai, const QString& nome);

} // namespace os

class QLineEdit;
namespace os {
// The date of a dd/mm/yyyy box; an empty or impossible date is told to the user
// ("Data inválida") and gives nothing, so the caller leaves its lists as they are;
// the focus goes back to the box to be corrected.
std::optional<QDate> dataDaCaixa(QWidget* parent, QLineEdit* caixa);
} // namespace os

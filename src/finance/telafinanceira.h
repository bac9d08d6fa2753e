#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QAbstractItemView;
class QLineEdit;
class QWidget;

// Small pieces the finance windows share.
namespace finance {

// Rows ready for a registry grid: dates as dd/mm/yyyy, amounts as 1.234,56.
QList<QVariantMap> paraGrade(QList<QVariantMap> linhas, const QStringList& datas, const QStringList& valores);

// A typed amount in cents ("1.234,56"); nullopt when it is no amount.
std::optional<qint64> centavosDe(const QLineEdit* e);
void mostraValor(QLineEdit* e, qint64 centavos);

// The field's date; invalid when nothing or no real date is typed.
QDate dataDe(const QLineEdit* e);
// True when the masked date field holds no digit.
bool dataVazia(const QLineEdit* e);

// Right-aligns the given columns of a registry grid already filled.
void alinhaValores(QAbstractItemView* grade, const QList<int>& colunas);

// Aqua for fields a save found empty; white again otherwise.
void pintaAqua(const QList<QWidget*>& campos, bool aqua);

} // namespace finance

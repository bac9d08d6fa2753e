/*
 * Helpers the finance windows share for moving values between rows, grids and typed fields. Rows
 * are reformatted as text for display, typed amounts and dates are read back, and fields are
 * colored or aligned. Each function works only on the rows or widgets it is given and keeps no
 * state.
 */
#include "telafinanceira.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "sales/dinheiro.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace finance {

// Null amounts stay null, so a missing value shows blank rather than 0,00. Date columns are
// converted in every row, null or not.
QList<QVariantMap> paraGrade(QList<QVariantMap> linhas, const QStringList& datas, const QStringList& valores)
{
    for (QVariantMap& l : linhas) {
        for (const QString& c : datas)
            l[c] = reports::dataBR(l.value(c).toDate());
        for (const QString& c : valores)
            if (!l.value(c).isNull())
                l[c] = reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(l.value(c)));
    }
    return linhas;
}

std::optional<qint64> centavosDe(const QLineEdit* e)
{
    return sales::valorDigitado(e->text());
}

void mostraValor(QLineEdit* e, qint64 centavos)
{
    e->setText(sales::valorBR(centavos));
}

QDate dataDe(const QLineEdit* e)
{
    bool ok = false;
    const QDate d = people::dataDigitada(e, &ok);
    return ok ? d : QDate();
}

// Only digits count, so a field holding just the mask's separators or spaces still reads as empty.
bool dataVazia(const QLineEdit* e)
{
    for (QChar c : e->text())
        if (c.isDigit())
            return false;
    return true;
}

void pintaAqua(const QList<QWidget*>& campos, bool aqua)
{
    for (QWidget* w : campos) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, aqua ? QColor(Qt::cyan) : QColor(Qt::white));
        w->setPalette(p);
    }
}

// The alignment is set on each existing item of the model, so rows added later are not aligned.
// Call this after the grid is filled.
void alinhaValores(QAbstractItemView* grade, const QList<int>& colunas)
{
    QAbstractItemModel* m = grade->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c : colunas)
            m->setData(m->index(r, c), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
}

} // namespace finance

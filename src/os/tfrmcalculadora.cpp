/*
 * A four-operation calculator dialog. The display holds the current number in Brazilian format,
 * with a comma for decimals. Each key, from a button or the keyboard, goes through tecla. An
 * operator key makes calcula apply the pending operation in m_operacao to m_acumulado and the
 * displayed number. m_novoNumero marks that the next digit starts a new number instead of
 * extending the shown one.
 */
#include "tfrmcalculadora.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace os {

namespace {
// The same locale parses the display and formats results, so the comma is always the decimal
// separator.
const QLocale kBR(QLocale::Portuguese, QLocale::Brazil);
}

TfrmCalculadora::TfrmCalculadora(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calculadora"));
    auto* v = new QVBoxLayout(this);
    edtVisor = new QLineEdit(QStringLiteral("0"), this);
    edtVisor->setObjectName(QStringLiteral("edtVisor"));
    edtVisor->setReadOnly(true);
    edtVisor->setAlignment(Qt::AlignRight);
    edtVisor->setFocusPolicy(Qt::NoFocus);
    v->addWidget(edtVisor);
    auto* g = new QGridLayout;
    // Seventeen keys in four columns, at row i/4 and column i%4, so "C" (index 16) sits alone at
    // row 4, column 0.
    const QStringList teclas = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", ",", "=", "+", "C"};
    for (int i = 0; i < teclas.size(); ++i) {
        auto* b = new QPushButton(teclas[i], this);
        // Buttons never take focus, so every keystroke reaches the dialog's keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, t = teclas[i]] { tecla(t); });
        g->addWidget(b, i / 4, i % 4);
    }
    v->addLayout(g);
}

void TfrmCalculadora::calcula()
{
    // Text that does not parse, such as "Erro", reads as 0.
    const double x = kBR.toDouble(edtVisor->text());
    if (m_operacao == QLatin1String("+"))
        m_acumulado += x;
    else if (m_operacao == QLatin1String("-"))
        m_acumulado -= x;
    else if (m_operacao == QLatin1String("*"))
        m_acumulado *= x;
    else if (m_operacao == QLatin1String("/")) {
        // Division by zero shows "Erro" and drops the pending operation; the accumulator is left
        // unchanged.
        if (x == 0) {
            edtVisor->setText(QStringLiteral("Erro"));
            m_operacao.clear();
            m_novoNumero = true;
            return;
        }
        m_acumulado /= x;
    } else
        m_acumulado = x;
    // Formats with 10 decimals, then drops the grouping dots and any trailing zeros. For example,
    // 1234.5 becomes "1.234,5000000000", then "1234,5".
    QString t = kBR.toString(m_acumulado, 'f', 10);
    t.remove(kBR.groupSeparator());
    // The comma test keeps integer zeros: "10,0000000000" is chopped to "10," and then to "10",
    // where the loop stops.
    while (t.contains(u',') && (t.endsWith(u'0') || t.endsWith(u',')))
        t.chop(1);
    edtVisor->setText(t);
}

void TfrmCalculadora::tecla(const QString& t)
{
    if (t.size() == 1 && t[0].isDigit()) {
        // A digit replaces a lone "0" or the start of a new number; otherwise it is appended.
        edtVisor->setText(m_novoNumero || edtVisor->text() == QLatin1String("0") ? t : edtVisor->text() + t);
        m_novoNumero = false;
    } else if (t == QLatin1String(",")) {
        // A comma starts "0," for a new number and is never added a second time.
        if (m_novoNumero)
            edtVisor->setText(QStringLiteral("0,"));
        else if (!edtVisor->text().contains(u','))
            edtVisor->setText(edtVisor->text() + u',');
        m_novoNumero = false;
    } else if (t == QLatin1String("C")) {
        edtVisor->setText(QStringLiteral("0"));
        m_acumulado = 0;
        m_operacao.clear();
        m_novoNumero = true;
    } else if (t == QLatin1String("=")) {
        // "=" applies the pending operation and clears it, so pressing "=" again only reloads the
        // same value.
        calcula();
        m_operacao.clear();
        m_novoNumero = true;
    } else {
        // Two operators in a row only replace the pending one. Trace for 5 + 3 *: "+" loads 5 into
        // the accumulator, "3" is typed, and "*" computes 8 before storing "*".
        if (!m_novoNumero || m_operacao.isEmpty())
            calcula();
        m_operacao = t;
        m_novoNumero = true;
    }
}

void TfrmCalculadora::keyPressEvent(QKeyEvent* ev)
{
    const QString t = ev->text();
    switch (ev->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal:
        tecla(QStringLiteral("="));
        return;
    case Qt::Key_Delete:
        tecla(QStringLiteral("C"));
        return;
    case Qt::Key_Backspace:
        // Backspace edits only a number being typed, not a result; removing the last character
        // leaves "0".
        if (!m_novoNumero) {
            QString v = edtVisor->text();
            v.chop(1);
            edtVisor->setText(v.isEmpty() ? QStringLiteral("0") : v);
        }
        return;
    default:
        break;
    }
    // A period typed on the keypad acts as the decimal comma.
    if (t == QLatin1String(".")) {
        tecla(QStringLiteral(","));
        return;
    }
    if (t.size() == 1 && (t[0].isDigit() || QStringLiteral(",+-*/").contains(t))) {
        tecla(t);
        return;
    }
    // Keys not mapped above go to QDialog's own handling.
    QDialog::keyPressEvent(ev);
}

} // namespace os

/*
 * Factories and readers for form fields. They create line edits that force upper case or carry an
 * input mask, with dates using 99/99/9999 and _ as the blank. The readers turn a masked field's
 * shown text into a value, or into empty. Dates are formatted as dd/MM/yyyy. Radio groups keep
 * each button's value in a "valor" property, which valorMarcado reads and marca sets.
 */
#include "campos.h"

#include "shell/telefone.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace people {

QLineEdit* campoMaiusculo(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // textEdited fires only on user edits, so the setText here does not trigger it again; the
    // cursor is clamped because upper case can change the length, as with ß becoming SS.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (t != maiusculo) {
            const int pos = e->cursorPosition();
            e->setText(maiusculo);
            e->setCursorPosition(qMin(pos, int(maiusculo.size())));
        }
    });
    return e;
}

QLineEdit* campoMascara(QWidget* parent, const QString& nome, const QString& mascara)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setInputMask(mascara);
    return e;
}

QLineEdit* campoData(QWidget* parent, const QString& nome)
{
    return campoMascara(parent, nome, QStringLiteral("99/99/9999;_"));
}

QString formataTelefone(const QString& digitado)
{
    return shell::telefoneDigitado(digitado);
}

QLineEdit* campoTelefone(QWidget* parent, const QString& nome)
{
    return shell::campoTelefone(parent, nome);
}

QString textoMascara(const QLineEdit* e)
{
    // A blank masked field still shows its separators, so it counts as empty only when it holds no
    // digit. For example, "12/__/____" gives "12/  /".
    const QString mostrado = e->displayText();
    bool temDigito = false;
    for (QChar c : mostrado)
        temDigito = temDigito || c.isDigit();
    if (!temDigito)
        return {};
    QString t = mostrado;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t.trimmed();
}

QString inicioDigitado(const QLineEdit* e)
{
    if (e->inputMask().isEmpty())
        return e->text();
    QString t = e->displayText();
    // Keeps only what was typed up to the first blank, then drops trailing separators:
    // "12/05/____" gives "12/05".
    const int branco = int(t.indexOf(QLatin1Char('_')));
    if (branco >= 0)
        t.truncate(branco);
    while (!t.isEmpty() && !t.back().isDigit())
        t.chop(1);
    return t;
}

QDate dataDigitada(const QLineEdit* e, bool* ok)
{
    const QString t = textoMascara(e);
    *ok = true;
    // An empty field is fine and yields a null date; only text that does not parse, such as "12/
    // /", sets ok to false.
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    *ok = d.isValid();
    return d;
}

void mostraData(QLineEdit* e, const QDate& d)
{
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        e->clear();
}

void formataDatas(QList<QVariantMap>& linhas, const QStringList& colunas)
{
    for (QVariantMap& l : linhas)
        for (const QString& c : colunas) {
            const QDate d = l.value(c).toDate();
            // Invalid or missing dates become empty strings, which overwrite the column's value in
            // place.
            l[c] = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
}

QButtonGroup* grupoRadio(QGroupBox* caixa, const QList<QPair<QString, QString>>& opcoes)
{
    auto* g = new QButtonGroup(caixa);
    auto* l = new QHBoxLayout(caixa);
    for (const auto& [rotulo, valor] : opcoes) {
        auto* b = new QRadioButton(rotulo, caixa);
        b->setProperty("valor", valor);
        g->addButton(b);
        l->addWidget(b);
    }
    return g;
}

QString valorMarcado(const QButtonGroup* g)
{
    const QAbstractButton* b = g->checkedButton();
    return b ? b->property("valor").toString() : QString();
}

void marca(QButtonGroup* g, const QString& valor)
{
    // unchecking every button needs the group open for a moment
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(b->property("valor").toString() == valor && !valor.isEmpty());
    g->setExclusive(true);
}

} // namespace people

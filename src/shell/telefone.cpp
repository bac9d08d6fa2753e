/*
 * Turns whatever was typed into a Brazilian-style phone layout, and keeps a line edit in that
 * layout as the user types. telefoneDigitado is the pure formatter. campoTelefone builds the edit,
 * whose textEdited handler reformats each keystroke through telefoneDigitado and puts the cursor
 * back after the same number of digits.
 */
#include "telefone.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace shell {

QString telefoneDigitado(const QString& digitado)
{
    QString d;
    for (QChar c : digitado)
        if (c.isDigit())
            d += c;
    d.truncate(11);
    const int n = int(d.size());
    if (n == 0)
        return {};
    if (n <= 2)
        return QLatin1Char('(') + d;
    const QString ddd = QLatin1Char('(') + d.left(2) + QLatin1Char(')');
    if (n <= 6)
        return ddd + d.mid(2);
    // Ten digits or fewer put the hyphen after four local digits, e.g. 1133334444 gives
    // (11)3333-4444; eleven digits put it after five, so 11987654321 gives (11)98765-4321.
    if (n <= 10)
        return ddd + d.mid(2, 4) + QLatin1Char('-') + d.mid(6);
    return ddd + d.mid(2, 5) + QLatin1Char('-') + d.mid(7);
}

QLineEdit* campoTelefone(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // 14 is the length of the longest form, (99)99999-9999.
    e->setMaxLength(14);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9()\\- ]*")), e));
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // keep the cursor after the same number of digits
        int digitosAntes = 0;
        for (int i = 0; i < e->cursorPosition() && i < t.size(); ++i)
            if (t.at(i).isDigit())
                ++digitosAntes;
        const QString f = telefoneDigitado(t);
        if (f == t)
            return;
        e->setText(f);
        int pos = 0;
        for (int vistos = 0; pos < f.size() && vistos < digitosAntes; ++pos)
            if (f.at(pos).isDigit())
                ++vistos;
        e->setCursorPosition(pos);
    });
    return e;
}

} // namespace shell

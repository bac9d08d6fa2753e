#include "mascaras.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace shell {

namespace {

QChar brancoDaMascara(const QLineEdit* e)
{
    const QString m = e->inputMask();
    const qsizetype sep = m.lastIndexOf(QLatin1Char(';'));
    return sep >= 0 && sep + 1 < m.size() ? m.at(sep + 1) : QLatin1Char(' ');
}

// sempre: on arrival by keyboard the cursor goes to the first blank wherever
// it stands; after a click only when it fell past that blank
void levaAoBranco(QLineEdit* e, bool sempre)
{
    if (e->hasSelectedText())
        return;
    const int b = primeiroBranco(e);
    if (b >= 0 && (sempre ? e->cursorPosition() != b : e->cursorPosition() > b))
        e->setCursorPosition(b);
}

class CursorNasMascaras : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        const QEvent::Type t = ev->type();
        if (t != QEvent::FocusIn && t != QEvent::MouseButtonRelease)
            return false;
        auto* e = qobject_cast<QLineEdit*>(obj);
        if (!e || e->inputMask().isEmpty() || e->isReadOnly())
            return false;
        if (t == QEvent::MouseButtonRelease) {
            // the press has placed the cursor where the click fell
            if (static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton)
                levaAoBranco(e, false);
            return false;
        }
        // the box places its cursor after this event (Tab puts it at the start):
        // move it once that is done
        const bool clique = static_cast<QFocusEvent*>(ev)->reason() == Qt::MouseFocusReason;
        QPointer<QLineEdit> p(e);
        QTimer::singleShot(0, e, [p, clique] {
            if (p && p->hasFocus())
                levaAoBranco(p, !clique);
        });
        return false;
    }
};

} // namespace

int primeiroBranco(const QLineEdit* e)
{
    if (e->inputMask().isEmpty())
        return -1;
    const QChar branco = brancoDaMascara(e);
    const QString mostrado = e->displayText();
    // the mask's literal characters are never the blank character
    for (int i = 0; i < mostrado.size(); ++i)
        if (mostrado.at(i) == branco)
            return i;
    return -1;
}

void cursorNasMascaras()
{
    static QPointer<QObject> instalado;
    if (instalado || !qApp)
        return;
    instalado = new CursorNasMascaras(qApp);
    qApp->installEventFilter(instalado);
}

} // namespace shell

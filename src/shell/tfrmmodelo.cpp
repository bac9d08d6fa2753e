#include "tfrmmodelo.h"
#include "atalhos.h"
#include "errordisplay.h"
#include "limitecaracteres.h"
#include "mascaras.h"

#include "db/database.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

namespace shell {

namespace {
const char* kNoEnter = "morvekNoEnter";

bool editavel(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
        || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}
} // namespace

namespace {
// A widget with this property set to true (or false) is (or is not) a way out
// that skips the field checks.
constexpr const char* kSemVerificacao = "semVerificacao";

// Cancelling, leaving, looking a code up or deleting is no reason to check the
// field being left: the check would stand between the user and that button.
bool vaiSemVerificar(const QWidget* destino)
{
    if (!destino)
        return false;
    const QVariant marca = destino->property(kSemVerificacao);
    if (marca.isValid())
        return marca.toBool();
    static const QRegularExpression botoes(QStringLiteral("^btn(Cancelar|Sair|Excluir|Pesq|Proc|Busca)"));
    return qobject_cast<const QAbstractButton*>(destino) && botoes.match(destino->objectName()).hasMatch();
}

// The field that holds the focus until the change being delivered (the focus
// change signal comes after the focus-out), and the last field whose leaving
// was taken as real.
QPointer<QWidget> s_comFoco;
QPointer<QWidget> s_ultimaSaida;
QElapsedTimer s_quandoSaiu;

void acompanhaFoco()
{
    static bool ligado = false;
    if (ligado || !qApp)
        return;
    ligado = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* agora) { s_comFoco = agora; });
    s_comFoco = QApplication::focusWidget();
}
} // namespace

bool saidaDeVerdade(const QEvent* focusOut)
{
    acompanhaFoco();
    const auto r = static_cast<const QFocusEvent*>(focusOut)->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
        return false;
    // the focus is already where the user moved to when the field hears it left
    QWidget* destino = QApplication::focusWidget();
    if (vaiSemVerificar(destino))
        return false;
    // A check that failed sends the focus back to its field: the field that
    // loses it then was not left by the user, and checking it too would answer
    // one check with another, endlessly.
    if (r == Qt::OtherFocusReason && destino && destino == s_ultimaSaida && s_quandoSaiu.isValid()
        && s_quandoSaiu.elapsed() < 2000)
        return false;
    s_ultimaSaida = s_comFoco;
    s_quandoSaiu.start();
    return true;
}

void pintaFoco(QWidget* w, bool comFoco)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, comFoco ? QColor(Qt::yellow) : QColor(Qt::white));
    w->setPalette(p);
}

TfrmModelo::TfrmModelo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , qryEu(db::Database::connection())
    , qryRotina(db::Database::connection())
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    acompanhaFoco();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setMinimumHeight(41);
    m_barra = new QHBoxLayout(Panel1);
    m_barra->setContentsMargins(4, 2, 4, 2);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_area = new QVBoxLayout(Panel2);
    root->addWidget(Panel1);
    root->addWidget(Panel2, 1);

    cursorNasMascaras();
    // application-wide settings every window sets again when it opens
    QPalette tip = QToolTip::palette();
    tip.setColor(QPalette::ToolTipBase, Qt::yellow);
    QToolTip::setPalette(tip);
}

void TfrmModelo::setEnterMovesFocus(QWidget* w, bool moves)
{
    w->setProperty(kNoEnter, !moves);
}

bool TfrmModelo::executa(const std::function<void()>& handler)
{
    Falha falha = Falha::Nenhuma;
    if (protegido(this, handler, &falha))
        return true;
    // after a lost link what is on screen may no longer be what is stored
    if (falha == Falha::ConexaoPerdida)
        protegido(this, [this] { releListas(); });
    return false;
}

void TfrmModelo::vigia(QWidget* w)
{
    w->installEventFilter(this);
    for (QWidget* c : w->findChildren<QWidget*>())
        c->installEventFilter(this);
}

void TfrmModelo::childEvent(QChildEvent* ev)
{
    QDialog::childEvent(ev);
    if (ev->added() && ev->child()->isWidgetType())
        vigia(static_cast<QWidget*>(ev->child()));
}

void TfrmModelo::showEvent(QShowEvent* ev)
{
    // widgets created after their parent was added are caught here
    for (QWidget* c : findChildren<QWidget*>())
        c->installEventFilter(this);
    limitaTodos(this);
    poeAtalhos(this);
    QDialog::showEvent(ev);
}

bool TfrmModelo::eventFilter(QObject* obj, QEvent* ev)
{
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w)
        return QDialog::eventFilter(obj, ev);
    switch (ev->type()) {
    case QEvent::FocusIn:
        if (editavel(w) && w->isEnabled())
            pintaFoco(w, true);
        break;
    case QEvent::FocusOut:
        if (editavel(w))
            pintaFoco(w, false);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (w->property(kNoEnter).toBool() || qobject_cast<QAbstractButton*>(w)
                || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w)
                || qobject_cast<QTextEdit*>(w))
                break;
            // a combo's own popup keeps its Enter
            if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()); view)
                break;
            if (w->window() == this) {
                focusNextPrevChild(true);
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(obj, ev);
}

void TfrmModelo::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Escape) {
        teclaEsc();
        ev->accept();
        return;
    }
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        // never let Enter fall through to a default button and close the window
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

} // namespace shell

/*
 * Builds the frameless, fixed-size login dialog and turns keyboard events into its two commands.
 * Enter moves from name to password; Enter on a filled password, or leaving it by Tab or mouse,
 * runs the OK handler; Esc runs Cancelar. The OK handler checks the credentials through protegido.
 * A valid or refused login copies the returned row into the session, then closes with Accepted or
 * the Recusado code. An invalid one warns, clears the password and returns to the name. The
 * m_verificando flag keeps a second check from starting inside one already running.
 */
#include "tlogin.h"
#include "autenticacao.h"
#include "atalhos.h"
#include "dialogs.h"
#include "errordisplay.h"
#include "limitecaracteres.h"
#include "session.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace shell {

namespace {
// Only textEdited is watched, and Qt emits it for user edits but not for setText, so rewriting the
// text here does not call the lambda again. The f != t test leaves the text alone when the case is
// already right. The cursor is put back because setText moves it to the end.
void forcaCaixa(QLineEdit* e, bool alta)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e, alta](const QString& t) {
        const QString f = alta ? t.toUpper() : t.toLower();
        if (f != t) {
            const int pos = e->cursorPosition();
            e->setText(f);
            e->setCursorPosition(pos);
        }
    });
}
} // namespace

TLogin::TLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Morvek - Sistema de Gerenciamento de Autorizada"));
    setFixedSize(394, 171);

    auto* titulo = new QLabel(QStringLiteral("Login do Sistema"), this);
    QFont ft = titulo->font();
    ft.setPointSize(14);
    ft.setBold(true);
    titulo->setFont(ft);
    titulo->setGeometry(20, 10, 354, 28);

    auto* lUsuario = new QLabel(QStringLiteral("Usuário:"), this);
    lUsuario->setGeometry(40, 52, 70, 22);
    ValorNome = new QLineEdit(this);
    ValorNome->setObjectName(QStringLiteral("ValorNome"));
    ValorNome->setToolTip(QStringLiteral("Digite seu nome de login"));
    ValorNome->setMaxLength(15);
    ValorNome->setFont(QFont(QStringLiteral("Courier New"), 12, QFont::Bold));
    ValorNome->setGeometry(115, 50, 220, 26);
    // The name is upper-cased as it is typed, so the session's UsuarioLogado holds it in upper
    // case.
    forcaCaixa(ValorNome, true);

    auto* lSenha = new QLabel(QStringLiteral("Senha:"), this);
    lSenha->setGeometry(40, 86, 70, 22);
    ValorSenha = new QLineEdit(this);
    ValorSenha->setObjectName(QStringLiteral("ValorSenha"));
    ValorSenha->setToolTip(QStringLiteral("Digite a sua senha (até %1 caracteres)").arg(kSenhaMaxima));
    limitaCaracteres(ValorSenha, 10 * kSenhaMaxima); // a longer one is wrong anyway, and said so
    ValorSenha->setEchoMode(QLineEdit::Password);
    ValorSenha->setGeometry(115, 84, 120, 26);
    // A typed password reaches verificarLogin in lower case, so any two spellings that differ only
    // in case are checked the same.
    forcaCaixa(ValorSenha, false);

    auto* site = new QLabel(QStringLiteral("morvek.com.br"), this);
    site->setGeometry(20, 130, 180, 18);
    auto* fone = new QLabel(QStringLiteral("Suporte: (11) 4000-0000"), this);
    fone->setGeometry(20, 148, 200, 18);

    // below the visible area: the window is worked with the keyboard alone
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(230, 200, 75, 25);
    // With NoFocus on both buttons, and the labels taking no focus, Tab and focusNextChild only
    // move between the two line edits.
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(310, 200, 75, 25);
    BitBtn2->setFocusPolicy(Qt::NoFocus);
    setTabOrder(ValorNome, ValorSenha);

    connect(BitBtn1, &QPushButton::clicked, this, &TLogin::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLogin::BitBtn2Click);
    // The filters let eventFilter see Enter and the password's FocusOut before the line edits
    // handle them.
    ValorNome->installEventFilter(this);
    ValorSenha->installEventFilter(this);
    limitaTodos(this);
    poeAtalhos(this);
}

void TLogin::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // The focus is set again on every show, not once in the constructor, so the name field is
    // ready each time the dialog appears.
    ValorNome->setFocus();
}

void TLogin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(20, 60, 120));
    g.setColorAt(1, QColor(190, 210, 235));
    p.fillRect(rect(), g);
}

bool TLogin::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // leaving the password field performs OK; an empty one is only left
            if (obj == ValorSenha && !ValorSenha->text().isEmpty())
                BitBtn1Click();
            else
                focusNextChild();
            // Returning true consumes the key, so neither the line edit nor QDialog's own Enter
            // handling sees it.
            return true;
        }
    }
    if (obj == ValorSenha && ev->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // a box of our own or another program taking the focus is not the user leaving the field
        if ((r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
            && !ValorSenha->text().isEmpty())
            BitBtn1Click();
    }
    // Every other event, and the password's FocusOut after it has been handled, goes on to the
    // base class.
    return QDialog::eventFilter(obj, ev);
}

void TLogin::keyPressEvent(QKeyEvent* ev)
{
    // Escape goes through the same slot as the Cancelar button, and QDialog never sees it.
    if (ev->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(ev);
}

void TLogin::BitBtn1Click()
{
    // A nested call that arrives while a check is in progress returns at once instead of starting
    // a second check.
    if (m_verificando)
        return;
    m_verificando = true;
    Login r;
    // protegido returns false when the lambda failed. The dialog then stays open as it was, and r
    // is not used.
    const bool ok = protegido(this, [&] { r = verificarLogin(ValorNome->text(), ValorSenha->text()); });
    m_verificando = false;
    if (!ok)
        return;
    if (r.resultado == ResultadoLogin::Invalido) {
        Dialogs::instance().message(this, QStringLiteral("Senha ou login errado."), QStringLiteral("Informação"),
                                    Icon::Warning);
        // back to the name: a mistyped login is corrected there, and the empty
        // password no longer checks again when the clerk clicks away from it
        ValorSenha->clear();
        ValorNome->setFocus(Qt::OtherFocusReason);
        ValorNome->selectAll();
        return;
    }
    // The session is filled for both a valid and a refused login. The caller tells the two apart
    // by the exec() result: Accepted, or Recusado (2).
    Session& s = sessao();
    s.QueryLogin = r.linha;
    // The typed name is stored, not a column of the returned row.
    s.UsuarioLogado = ValorNome->text();
    s.CodUsuarioLogado = r.linha.value(QStringLiteral("codusur")).toString();
    s.CaixaLogado = r.linha.value(QStringLiteral("codcaixa")).toString();
    s.MensagensFinanceiras = r.linha.value(QStringLiteral("mensagensfinanc")).toString();
    if (r.resultado == ResultadoLogin::Recusado) {
        Dialogs::instance().message(this,
                                    QStringLiteral("Você está cadastrado no sistema, mas, não \npossui autorização "
                                                   "para usá-lo neste momento. \n\nConsulte o administrador do sistema."),
                                    QStringLiteral("Login não autorizado"), Icon::Error);
        done(Recusado);
        return;
    }
    accept();
}

void TLogin::BitBtn2Click()
{
    reject();
}

} // namespace shell

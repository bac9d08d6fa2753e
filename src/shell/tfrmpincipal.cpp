/*
 * Builds the main window: a menu bar, a toolbar, a background panel holding an alert list, and a
 * status bar, all driven by named actions kept in m_acoes. Every action created in criaAcoes,
 * whether shown in a menu or on a toolbar button, routes through executaAcao. That method skips
 * disabled actions, runs the pre-open check, asks the window registry to open the named window,
 * and then refreshes the alert board through aposJanela. atualizaAcoes enables an action only when
 * a window is registered for it, the session profile allows its column and someone is logged in.
 * It runs at start-up, after a login and after a logoff. fazLogin, aposLogin and Logoff1Click
 * handle logging in and out, and they also refresh the status panels and the log-off captions.
 */
#include "tfrmpincipal.h"
#include "acoes.h"
#include "alertas.h"
#include "atalhos.h"
#include "dialogs.h"
#include "errordisplay.h"
#include "icones.h"
#include "mascaras.h"
#include "session.h"
#include "startup.h"
#include "tlogin.h"
#include "verificacoes.h"
#include "windowregistry.h"

#include "db/database.h"
#include "db/sql.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {
const QString kNaoDisponivel = QStringLiteral("Ainda não disponível nesta versão do sistema");
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);
} // namespace

// The actions must exist before the menus and toolbar, which fetch them by name through a().
// atualizaAcoes then sets their first enabled state, and poeAtalhos runs on the finished window.
TfrmPincipal::TfrmPincipal(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPincipal"));
    setWindowTitle(QStringLiteral("Morvek - Gerenciamento de Autorizada - Versão: ") + versaoPrograma());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    cursorNasMascaras();
    criaAcoes();
    criaMenus();
    criaBarra();
    criaCentro();
    criaStatus();
    atualizaAcoes();
    poeAtalhos(this);
    // F10 goes to the menu bar, as on the desktops the shop knows
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // Activates the first top-level menu, and does nothing when the bar has no menus.
    connect(f10, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
    // The window is sized to the primary screen's usable area. Without a primary screen it keeps
    // its default size.
    if (QScreen* s = QApplication::primaryScreen())
        resize(s->availableGeometry().size());
}

// Returns nullptr for a name that was never created, because value() gives a default-constructed
// pointer.
QAction* TfrmPincipal::a(const QString& nome) const
{
    return m_acoes.value(nome);
}

void TfrmPincipal::criaAcoes()
{
    // Each action stores its categoria as a dynamic property and triggers executaAcao with its own
    // name. The name is copied into the lambda so it stays valid after the loop ends.
    for (const AcaoDef& def : acoes()) {
        auto* act = new QAction(iconeDaAcao(def.nome, def.categoria), def.caption, this);
        act->setObjectName(def.nome);
        act->setProperty("categoria", def.categoria);
        const QString nome = def.nome;
        connect(act, &QAction::triggered, this, [this, nome] { executaAcao(nome); });
        m_acoes.insert(def.nome, act);
    }
    // menu commands that open a window without an action of their own
    const std::pair<const char*, QString> comandos[] = {
        {"Backup", QStringLiteral("Backup")},
        {"Importador", QStringLiteral("Importador da Tabela de Preços")},
        {"Assistente", QStringLiteral("Assistente de Configuração")},
        {"Sistema", QStringLiteral("Sistema")},
        {"BaixaTituloPagar", QStringLiteral("Baixa de Título a Pagar")},
    };
    // These five use the same executaAcao path. They have no AcaoDef, so atualizaAcoes finds no
    // profile column for them, except for BaixaTituloPagar, which is handled specially.
    for (const auto& [chave, caption] : comandos) {
        const QString nome = QString::fromLatin1(chave);
        auto* act = new QAction(iconeDaAcao(nome, QString()), caption, this);
        act->setObjectName(nome);
        connect(act, &QAction::triggered, this, [this, nome] { executaAcao(nome); });
        m_acoes.insert(nome, act);
    }
}

void TfrmPincipal::criaMenus()
{
    QMenuBar* mb = menuBar();
    // Adds actions by name, in order, and turns the entry "-" into a separator. For example,
    // {"Backup", "-", "Importador"} gives two items divided by a line.
    auto add = [this](QMenu* m, std::initializer_list<const char*> nomes) {
        for (const char* n : nomes) {
            if (QByteArray(n) == "-")
                m->addSeparator();
            else
                m->addAction(a(QString::fromLatin1(n)));
        }
    };

    QMenu* cad = mb->addMenu(QStringLiteral("Cadastros"));
    add(cad->addMenu(QStringLiteral("&Empresa")),
        {"CadEmpresa", "CadFuncionario", "CadUsuario", "CadPerfil", "CadParametro", "CadCFOP"});
    add(cad->addMenu(QStringLiteral("Cadastros Básicos")), {"CadMarcas", "CadAparelho", "CadFormaPagamento"});
    cad->addAction(a(QStringLiteral("CadForncedor")));
    add(cad->addMenu(QStringLiteral("&Produtos")), {"CadDepartamento", "CadProduto", "OpCalculoCustos"});
    add(cad->addMenu(QStringLiteral("Cadastro Clientes")), {"CadCliente", "CadCidade"});
    add(cad->addMenu(QStringLiteral("Contas Gerenciais")),
        {"CadGrupoConta", "CadContaGerencial", "CadMoedas", "CadBanco"});
    cad->addSeparator();
    // Logoff is a plain menu action that is not in m_acoes, so atualizaAcoes never disables it.
    // aposLogin replaces its text with the user's login.
    Logoff1 = cad->addAction(iconeDaAcao(QStringLiteral("Logoff"), {}), QStringLiteral("Logoff:"));
    Logoff1->setObjectName(QStringLiteral("Logoff1"));
    connect(Logoff1, &QAction::triggered, this, &TfrmPincipal::Logoff1Click);
    cad->addSeparator();
    acaoSair = cad->addAction(iconeDaAcao(QStringLiteral("Sair"), {}), QStringLiteral("Sai&r"));
    acaoSair->setObjectName(QStringLiteral("Sair1"));
    // This menu entry closes the window directly, without the confirmation that btnSairClick and
    // Esc ask for.
    connect(acaoSair, &QAction::triggered, this, &QWidget::close);

    QMenu* op = mb->addMenu(QStringLiteral("Operações"));
    add(op, {"OpVendas", "OpPedidos", "OpCancPed", "-"});
    add(op->addMenu(QStringLiteral("Controle de \"OS\"")), {"OpOSParticular", "OpProcOS", "OpBuscaOS", "OpLancLaudo"});
    add(op, {"-", "OpPedFunc", "-", "CadAgenda", "-"});
    add(op->addMenu(QStringLiteral("Controle de Peças")), {"OpPecasPendentes", "OpExtratoProduto"});
    op->addSeparator();
    add(op->addMenu(QStringLiteral("Caixa")),
        {"OpCaixa", "OpRecebimentos", "OpControleCartoes", "OpRecAvulso", "OpConsultComissao"});
    add(op->addMenu(QStringLiteral("Financeiro")), {"OpIncContasPagar", "BaixaTituloPagar", "OpLancAvulsoContasRec",
                                                    "OpIncVale", "OpBaixaVale", "OpBaixaVerba"});
    add(op->addMenu(QStringLiteral("Estoque")), {"OpEntMerc"});

    QMenu* rel = mb->addMenu(QStringLiteral("Relatórios"));
    add(rel->addMenu(QStringLiteral("Contas a Pagar")), {"RelContasPagas", "RelContasPagar"});
    add(rel->addMenu(QStringLiteral("Contas a Receber")), {"RelRecCaixa", "RelTitLiq", "RelTituloEmAberto"});
    add(rel->addMenu(QStringLiteral("Clientes")), {"RelAniversario", "RelClientesSemMovimentacao"});
    add(rel->addMenu(QStringLiteral("Cadastros")), {"RelPrecos"});
    add(rel, {"RelFluxoCaixa", "RelExtAaparelho", "-", "RelPendencias"});

    add(mb->addMenu(QStringLiteral("Análises")),
        {"AnResultado", "AnABCCli", "AnABCProd", "AnComissao", "AnVendas", "AnInadim", "AnEstoque", "AnHistCli",
         "AnHisCliente", "AnVendTpPag", "AnProjVendas", "AnEstatiticas"});
    add(mb->addMenu(QStringLiteral("Utilitários")), {"Backup", "-", "Importador", "-", "Assistente"});
    add(mb->addMenu(QStringLiteral("Sobre")), {"Sistema"});
}

void TfrmPincipal::criaBarra()
{
    auto* bar = new QToolBar(QStringLiteral("AdvPanel1"), this);
    bar->setObjectName(QStringLiteral("AdvPanel1"));
    bar->setMovable(false);
    bar->setFixedHeight(46);
    const std::pair<const char*, const char*> botoes[] = {
        {"btnCadCli", "CadCliente"}, {"btnCadProd", "CadProduto"}, {"btnOS", "OpOSParticular"},
        {"btnLaudo", "OpLancLaudo"}, {"btnProcOS", "OpProcOS"},   {"btnCaixa", "OpCaixa"},
    };
    // Each tool button uses an existing action as its default action, so its text, icon and
    // enabled state follow that action.
    for (const auto& [nome, acao] : botoes) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(nome));
        b->setDefaultAction(a(QString::fromLatin1(acao)));
        b->setMinimumSize(100, 41);
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
    }
    // The expanding spacer pushes Logoff and Sair to the right end of the bar.
    auto* espaco = new QWidget(bar);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(espaco);
    btnLogoff = new QPushButton(iconeDaAcao(QStringLiteral("Logoff"), {}), QStringLiteral("Logoff"), bar);
    btnLogoff->setObjectName(QStringLiteral("btnLogoff"));
    btnLogoff->setMinimumHeight(41);
    connect(btnLogoff, &QPushButton::clicked, this, &TfrmPincipal::Logoff1Click);
    bar->addWidget(btnLogoff);
    btnSair = new QPushButton(iconeDaAcao(QStringLiteral("Sair"), {}), QStringLiteral("Sair [ESC]"), bar);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setMinimumHeight(41);
    connect(btnSair, &QPushButton::clicked, this, &TfrmPincipal::btnSairClick);
    bar->addWidget(btnSair);
    addToolBar(Qt::TopToolBarArea, bar);
}

void TfrmPincipal::criaCentro()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Image1 is the central panel itself. Its events reach eventFilter, which refreshes the board
    // on a double-click and keeps the alert list at the top right when the panel is resized.
    Image1 = panel;
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d3d6b, stop:1 #9fb8d9); }"));
    setCentralWidget(panel);

    Label1 = new QLabel(panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The modification time of the running executable is shown as the update stamp.
    const QFileInfo exe(QApplication::applicationFilePath());
    const QDateTime quando = exe.lastModified();
    Label1->setText(QStringLiteral("Atualizado em ") + quando.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                    + quando.toString(QStringLiteral("HH:mm:ss")));
    QFont f = Label1->font();
    f.setPointSize(10);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    Label1->move(6, 15);
    Label1->adjustSize();

    auto* marca = new QLabel(QStringLiteral("Morvek"), panel);
    marca->setStyleSheet(QStringLiteral("color: rgba(255,255,255,90); background: transparent; font: bold 64pt;"));
    marca->move(40, 120);
    marca->adjustSize();

    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFixedSize(436, 153);
    ListBox1->setToolTip(QStringLiteral("O sistema mostra algumas informações sobre as OS"));
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(249,255,146); color: black; }"));
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list stays hidden until FormShow has something to show. The filter is installed on the
    // viewport as well, because mouse presses on a list arrive at its viewport rather than at the
    // list widget.
    ListBox1->hide();
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);
    panel->installEventFilter(this);
}

void TfrmPincipal::criaStatus()
{
    // A width of 0 means no fixed width and a stretch factor of 1, so the last panel takes the
    // remaining space. The first three panels are fixed at 90, 250 and 400 pixels.
    const int larguras[4] = {90, 250, 400, 0};
    for (int i = 0; i < 4; ++i) {
        m_paineis[i] = new QLabel(this);
        m_paineis[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i));
        if (larguras[i])
            m_paineis[i]->setFixedWidth(larguras[i]);
        statusBar()->addWidget(m_paineis[i], larguras[i] ? 0 : 1);
    }
    m_paineis[0]->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // a workstation moved to another server of the cluster says so once
    auto* servidor = new QLabel(this);
    servidor->setObjectName(QStringLiteral("lblServidor"));
    servidor->hide();
    statusBar()->addPermanentWidget(servidor);
    // The QPointer lets the handler outlive the label: once the label is destroyed, a host change
    // does nothing.
    db::Database::setHostChangedHandler([alvo = QPointer<QLabel>(servidor)](const QString& de, const QString& para) {
        if (!alvo)
            return;
        alvo->setText(QStringLiteral(" O servidor %1 não respondeu; a estação passou para o servidor %2. ").arg(de, para));
        alvo->show();
    });
    // Timer1 refreshes the clock in panel 0 every second. The long-form date in panel 1 is written
    // only once, here.
    auto relogio = [this] { m_paineis[0]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    relogio();
    m_paineis[1]->setText(QStringLiteral(" Hoje é ")
                          + kBr.toString(QDate::currentDate(), QStringLiteral("dddd', 'd' de 'MMMM' de 'yyyy")));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, relogio);
    Timer1->start();
    // orders fall due while the counter works: the board follows without a key
    tmrAlertas = new QTimer(this);
    tmrAlertas->setObjectName(QStringLiteral("tmrAlertas"));
    // Converts minutes to milliseconds; if kMinutosAlertas were 5, the interval would be 300000
    // ms. Each tick refreshes the board only while someone is logged in.
    tmrAlertas->setInterval(kMinutosAlertas * 60 * 1000);
    connect(tmrAlertas, &QTimer::timeout, this, [this] {
        if (sessao().loggedIn())
            FormShow();
    });
    tmrAlertas->start();
}

void TfrmPincipal::atualizaAcoes()
{
    const Session& s = sessao();
    // An empty column means no profile check, which applies to the plain commands other than
    // BaixaTituloPagar. Every action also needs a registered window and a logged-in user. The
    // tooltip comes from the caption through semAtalho, or is the not-available notice when no
    // window is registered.
    for (auto it = m_acoes.cbegin(); it != m_acoes.cend(); ++it) {
        const AcaoDef* def = acao(it.key());
        const bool existe = WindowRegistry::instance().tem(it.key());
        // the payment of payables has no action of its own, only its profile column
        const QString coluna = def ? def->coluna
                                   : it.key() == QLatin1String("BaixaTituloPagar") ? QStringLiteral("opbaixacontaspagar")
                                                                                   : QString();
        const bool permitido = coluna.isEmpty() || s.permite(coluna);
        it.value()->setEnabled(existe && permitido && s.loggedIn());
        it.value()->setToolTip(existe ? semAtalho(it.value()->text()) : kNaoDisponivel);
    }
}

void TfrmPincipal::FormShow()
{
    ListBox1->clear();
    // The list starts out visible only when the user's MensagensFinanceiras is "S". The OS alerts
    // are queried in every case and make the list visible whenever there are any, while the
    // financial board lines are added only for "S".
    const bool quadro = sessao().MensagensFinanceiras == QLatin1String("S");
    ListBox1->setVisible(quadro);
    protegido(this, [&] {
        const QStringList linhas = linhasAlertasOS(contarAlertasOS());
        ListBox1->addItems(linhas);
        if (!linhas.isEmpty())
            ListBox1->setVisible(true);
        if (quadro)
            ListBox1->addItems(linhasQuadroFinanceiro(lerQuadroFinanceiro()));
    });
    // Places the list 20 pixels from the right edge and 10 from the top of the central widget.
    if (auto* p = centralWidget())
        ListBox1->move(p->width() - ListBox1->width() - 20, 10);
}

// Returns false when the login dialog is not accepted, and aposLogin does not run in that case.
bool TfrmPincipal::fazLogin()
{
    TLogin login(this);
    const int r = login.exec();
    if (r != QDialog::Accepted)
        return false;
    aposLogin();
    return true;
}

void TfrmPincipal::aposLogin()
{
    Session& s = sessao();
    FormShow();
    // The cashier panel is filled only when a cash register is logged and its bank row is found.
    // Otherwise panel 3 keeps its previous text.
    if (!s.CaixaLogado.isEmpty()) {
        protegido(this, [&] {
            const QVariant banco = db::scalar(QStringLiteral("select banco from cadbanco where codbanco=?"),
                                              {s.CaixaLogado});
            if (banco.isValid())
                m_paineis[3]->setText(QStringLiteral("Caixa de Movimentação: ") + s.CaixaLogado + QStringLiteral(" - ")
                                      + banco.toString());
        });
    }
    m_paineis[2]->setText(QStringLiteral(" Usuário:") + s.UsuarioLogado + QStringLiteral(" - ")
                          + s.QueryLogin.value(QStringLiteral("depto")).toString());
    const QString logoff = QStringLiteral("Logoff de: ") + s.QueryLogin.value(QStringLiteral("login")).toString();
    Logoff1->setText(logoff);
    Logoff1->setToolTip(logoff);
    btnLogoff->setText(logoff);
    atualizaAcoes();
    // Runs after the Logoff captions are renamed, so the shortcuts are applied to the new text.
    poeAtalhos(this); // the log-off entries were named again
}

void TfrmPincipal::Logoff1Click()
{
    // Clears the login data, refreshes the actions and hides the board, then asks for a login
    // again.
    sessao().QueryLogin.clear();
    atualizaAcoes();
    // the last user's board is nobody's business behind the login
    ListBox1->clear();
    ListBox1->hide();
    // Esc at the login is easily pressed twice: the program closes only when the clerk says so
    while (!fazLogin()) {
        if (pergunta(this, QStringLiteral("Deseja fechar o sistema?"), QStringLiteral("Pergunta"))) {
            close();
            return;
        }
    }
}

void TfrmPincipal::btnSairClick()
{
    if (pergunta(this, QStringLiteral("Deseja fechar o sistema?"), QStringLiteral("Pergunta")))
        close();
}

void TfrmPincipal::executaAcao(const QString& nome)
{
    // A known action that is disabled is ignored. An unknown name has no action to check, so it is
    // not blocked here.
    if (QAction* act = a(nome); act && !act->isEnabled())
        return;
    // If verificaAntesDeAbrir refuses, the lambda just returns and the board is still refreshed.
    // Only a false result from protegido skips aposJanela.
    if (!protegido(this, [&] {
            if (!verificaAntesDeAbrir(nome, this))
                return;
            WindowRegistry::instance().abre(nome, this);
        }))
        return;
    aposJanela();
}

void TfrmPincipal::aposJanela()
{
    // what the closed window did (an OS opened, billed, moved) shows on the board
    if (sessao().loggedIn())
        FormShow();
}

void TfrmPincipal::abreConsultaProdutos()
{
    // Opens the product lookup without going through executaAcao, so no action state or pre-open
    // check applies.
    protegido(this, [&] { WindowRegistry::instance().abre(QStringLiteral("ConsultaProdutos"), this); });
    aposJanela();
}

void TfrmPincipal::abreProcuraDeOS()
{
    // not subject to the profile: the alert list always leads to the follow-up
    protegido(this, [&] { WindowRegistry::instance().abre(QStringLiteral("OpProcOS"), this); });
    aposJanela();
}

void TfrmPincipal::keyPressEvent(QKeyEvent* ev)
{
    // Esc asks before closing, F7 opens the product lookup, and a lowercase t refreshes the board.
    // The t is matched on the typed text, not the key code, so Shift+T does not count. All other
    // keys go to QMainWindow.
    if (ev->key() == Qt::Key_Escape) {
        btnSairClick();
        return;
    }
    if (ev->key() == Qt::Key_F7) {
        abreConsultaProdutos();
        return;
    }
    if (ev->text() == QLatin1String("t")) {
        FormShow();
        return;
    }
    QMainWindow::keyPressEvent(ev);
}

bool TfrmPincipal::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == Image1 && ev->type() == QEvent::MouseButtonDblClick) {
        FormShow();
        return true;
    }
    if (obj == Image1 && ev->type() == QEvent::Resize)
        ListBox1->move(Image1->width() - ListBox1->width() - 20, 10);
    // A click anywhere on the list opens the OS search and is consumed, so list items are never
    // selected with the mouse.
    if ((obj == ListBox1 || obj == ListBox1->viewport()) && ev->type() == QEvent::MouseButtonPress) {
        abreProcuraDeOS();
        return true;
    }
    // Keys typed in the list are handled as window keys, so Esc, F7 and t still work while the
    // list has focus. The list's own key navigation does not run.
    if (obj == ListBox1 && ev->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(ev));
        return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

void TfrmPincipal::closeEvent(QCloseEvent* ev)
{
    // Stops the clock timer and lets the window close without asking; the confirmation happens in
    // btnSairClick and on Esc.
    Timer1->stop();
    ev->accept();
}

} // namespace shell

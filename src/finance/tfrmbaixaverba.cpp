/*
 * Lists open supplier allowances filtered by name, settles the selected one, and records new ones
 * in a second tab. The name filter reloads the grid on every keystroke, and the client code field
 * refreshes the client name on every change. F4 or the ... button opens a client search that
 * writes into that field. Recording calls incluiVerba with the logged operator, then clears the
 * form and the filter and returns to the listing. Settling calls baixaVerba with the row's codrec.
 * Each data access runs inside executa, and a people::Recusa is shown with its own text and stops
 * the flow.
 */
#include "tfrmbaixaverba.h"
#include "receberavulso.h"
#include "telafinanceira.h"
#include "tfrmprocclienteavulso.h"
#include "verbas.h"

#include "people/campos.h"
#include "people/recusa.h"
#include "sales/grade.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QEvent>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

using sales::Coluna;
using shell::Icon;

namespace {
// Grid columns in display order. The key used for settling, codrec, is read from the row map and
// is not among them.
const QList<Coluna> kColunas = {
    {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("vlliq"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
    {QStringLiteral("numped"), QStringLiteral("\"OS\"")},
    {QStringLiteral("codcli"), QStringLiteral("Cód.Cliente")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente/Fornecedor")},
    {QStringLiteral("dtfaturamento"), QStringLiteral("Faturamento"), Coluna::Tipo::Data},
};
}

TfrmBaixaVerba::TfrmBaixaVerba(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBaixaVerba"));
    setWindowTitle(QStringLiteral("Baixa de Verba"));
    btnBaixar = new QPushButton(QStringLiteral("Baixar Verba"), Panel1);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnBaixar->setMinimumHeight(33);
    barra()->addWidget(btnBaixar);
    barra()->addStretch(1);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setMinimumHeight(33);
    barra()->addWidget(btnSair);

    auto* abas = new QTabWidget(Panel2);
    PageControl1 = abas;
    abas->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(abas);
    auto* aba = new QWidget;
    auto* l = new QVBoxLayout(aba);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Digite o nome do Fornecedor desejado:"), aba));
    edtNome = new QLineEdit(aba);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    filtro->addWidget(edtNome, 1);
    l->addLayout(filtro);
    DBGrid1 = sales::novaGrade(QStringLiteral("DBGrid1"), kColunas, aba);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(DBGrid1);
    // Hint that explains where allowances come from. carregaLista shows it only when no allowance
    // is open at all.
    lblVazia = new QLabel(QStringLiteral("Nenhuma verba em aberto. As verbas de fornecedores são lançadas na aba "
                                         "\"Nova Verba\", com o fornecedor cadastrado como cliente, e ficam na conta "
                                         "gerencial de verba indicada no Cadastro de Parâmetros."),
                          aba);
    lblVazia->setObjectName(QStringLiteral("lblVazia"));
    lblVazia->setWordWrap(true);
    l->addWidget(lblVazia);
    abas->addTab(aba, QStringLiteral("Listagem"));

    tabNova = new QWidget;
    tabNova->setObjectName(QStringLiteral("tabNova"));
    auto* form = new QFormLayout(tabNova);
    auto* cli = new QHBoxLayout;
    edtCodCli = new QLineEdit(tabNova);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    // Digits only, up to nine of them, so toLongLong cannot overflow. An empty field is still
    // accepted and converts to 0.
    edtCodCli->setValidator(new QIntValidator(0, 999999999, edtCodCli));
    edtCodCli->setMaximumWidth(90);
    edtCodCli->setToolTip(QStringLiteral("F4 procura o fornecedor pelo nome"));
    // Filtered for F4, which opens the client search.
    edtCodCli->installEventFilter(this);
    btnProcCliente = new QPushButton(QStringLiteral("..."), tabNova);
    btnProcCliente->setObjectName(QStringLiteral("btnProcCliente"));
    btnProcCliente->setMaximumWidth(30);
    lblCliente = new QLabel(tabNova);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    cli->addWidget(edtCodCli);
    cli->addWidget(btnProcCliente);
    cli->addWidget(lblCliente, 1);
    form->addRow(QStringLiteral("Cód. Fornecedor (cliente):"), cli);
    lblConta = new QLabel(tabNova);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    form->addRow(QStringLiteral("Conta Gerencial:"), lblConta);
    edtValor = new QLineEdit(tabNova);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(140);
    form->addRow(QStringLiteral("Valor:"), edtValor);
    edtVencimento = people::campoData(tabNova, QStringLiteral("edtVencimento"));
    edtVencimento->setMaximumWidth(110);
    form->addRow(QStringLiteral("Vencimento:"), edtVencimento);
    edtHistorico = new QLineEdit(tabNova);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(100);
    form->addRow(QStringLiteral("Histórico:"), edtHistorico);
    btnGravar = new QPushButton(QStringLiteral("Gravar Verba"), tabNova);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    form->addRow(QString(), btnGravar);
    abas->addTab(tabNova, QStringLiteral("Nova Verba"));
    connect(btnGravar, &QPushButton::clicked, this, &TfrmBaixaVerba::btnGravarClick);
    connect(btnProcCliente, &QPushButton::clicked, this, &TfrmBaixaVerba::btnProcClienteClick);
    // Each edit looks the name up again, so clearing the field after a save also clears the name
    // shown.
    connect(edtCodCli, &QLineEdit::textChanged, this, [this] { executa([this] { mostraCliente(); }); });
    // Read once when the dialog opens. An empty map shows a hint pointing to the parameters
    // register; otherwise, for example, codconta 12 and descricao Verbas appear as "12 - Verbas".
    executa([this] {
        const QVariantMap c = contaDeVerba();
        lblConta->setText(c.isEmpty() ? QStringLiteral("(nenhuma: informe-a no Cadastro de Parâmetros)")
                                      : c.value(QStringLiteral("codconta")).toString() + QStringLiteral(" - ")
                                            + c.value(QStringLiteral("descricao")).toString());
    });

    // The context menu runs the same action as the Baixar Verba button.
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Baixar Verba"), this, &TfrmBaixaVerba::BaixarVerbaClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmBaixaVerba::BaixarVerbaClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // Every keystroke in the name filter reloads the grid.
    connect(edtNome, &QLineEdit::textChanged, this, [this] { executa([this] { carregaLista(); }); });
    executa([this] { carregaLista(); });
    resize(760, 460);
}

void TfrmBaixaVerba::carregaLista()
{
    const QList<QVariantMap> linhas = listaVerbas(edtNome->text());
    sales::preencheGrade(DBGrid1, kColunas, linhas);
    // The hint appears only when the list is empty and no filter is typed. An empty result under a
    // typed name means no match, not that nothing is open.
    lblVazia->setVisible(linhas.isEmpty() && edtNome->text().isEmpty());
}

void TfrmBaixaVerba::mostraCliente()
{
    const QString t = edtCodCli->text();
    // An empty code clears the name without a lookup; any other code is looked up through
    // dadosCliente, and the label shows its cliente value.
    lblCliente->setText(t.isEmpty() ? QString() : dadosCliente(t.toLongLong()).value(QStringLiteral("cliente")).toString());
}

void TfrmBaixaVerba::btnProcClienteClick()
{
    TfrmProcClienteAvulso p(this);
    // abrePara ties the search to edtCodCli; the callback refreshes the name shown next to it,
    // inside executa.
    p.abrePara(edtCodCli, [this] { executa([this] { mostraCliente(); }); });
}

bool TfrmBaixaVerba::eventFilter(QObject* obj, QEvent* ev)
{
    // F4 in the code field opens the search and is consumed, so the field never receives the key.
    if (obj == edtCodCli && ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F4) {
        btnProcClienteClick();
        return true;
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

void TfrmBaixaVerba::btnGravarClick()
{
    NovaVerba v;
    // An empty code field becomes 0 here.
    v.codcli = edtCodCli->text().toLongLong();
    // Only the value is checked in this method. An unreadable value stops the save and puts the
    // focus back on the field.
    const auto valor = centavosDe(edtValor);
    if (!valor) {
        shell::mensagem(this, QStringLiteral("Por favor, digite um valor válido."), QStringLiteral("Atenção"), Icon::Warning);
        edtValor->setFocus();
        return;
    }
    v.valor = *valor;
    v.dtvencimento = dataDe(edtVencimento);
    v.historico = edtHistorico->text();
    qlonglong cod = 0;
    bool recusado = false;
    // Same refusal pattern as settling: cod receives the new allowance's number only when
    // incluiVerba returns.
    if (!executa([&] {
            try {
                cod = incluiVerba(v, sales::operadorLogado());
            } catch (const people::Recusa& e) {
                recusado = true;
                shell::mensagem(this, e.texto(), e.caption(), e.icone());
            }
        })
        || recusado)
        return;
    // Clearing edtCodCli also fires its textChanged handler, which clears the client name.
    for (QLineEdit* e : {edtCodCli, edtValor, edtVencimento, edtHistorico})
        e->clear();
    // Clearing the filter reloads through its textChanged handler only if it held text. The
    // explicit reload below covers a filter that was already empty, so the new allowance is listed
    // either way.
    edtNome->clear();
    executa([this] { carregaLista(); });
    // Returns to the listing tab, the first one, so the user sees the new entry.
    PageControl1->setCurrentIndex(0);
    shell::mensagem(this, QStringLiteral("Verba nº %1 lançada com sucesso.").arg(cod), QStringLiteral("Informação"),
                    Icon::Information);
}

void TfrmBaixaVerba::BaixarVerbaClick()
{
    const QVariantMap r = sales::linhaAtual(DBGrid1);
    // An empty grid has no current row, so there is nothing to settle.
    if (r.isEmpty())
        return;
    // Declining simply returns without any message.
    if (!shell::pergunta(this, QStringLiteral("Deseja baixar essa verba?"), QStringLiteral("Atenção"), Icon::Question))
        return;
    BaixaVerba b = BaixaVerba::JaBaixada;
    bool recusado = false;
    if (!executa([&] {
            try {
                b = baixaVerba(r.value(QStringLiteral("codrec")).toLongLong(), sales::operadorLogado());
            } catch (const people::Recusa& e) {
                recusado = true;
                shell::mensagem(this, e.texto(), e.caption(), e.icone());
            }
        })
        || recusado)
        return;
    // The list is reloaded before the result message in both outcomes.
    executa([this] { carregaLista(); });
    if (b == BaixaVerba::Baixada)
        shell::mensagem(this, QStringLiteral("Verba baixada com sucesso."), QStringLiteral("Informação"), Icon::Information);
    else
        shell::mensagem(this, QStringLiteral("Esta verba já foi baixada em outra estação; nada foi gravado."),
                        QStringLiteral("Atenção"), Icon::Warning);
}

} // namespace finance

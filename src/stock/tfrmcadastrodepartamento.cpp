/*
 * Department registry window built on RegistryWindow and reshaped into one page: read-only code
 * and margin fields with the bound name above the department grid, a hidden entry panel for
 * inserting or altering, and a box listing the selected department's sections. Its overrides
 * carregaLista, carregaRegistro, aposNovo, aposAlterar, salva and exclui give the registry its
 * department behaviour, while the panel's own buttons just click the toolbar's. m_codigoAtual
 * holds the loaded department's code; carregaSecoes rebuilds the section list from it and
 * atualizaBotoes enables the section buttons by it. Sections are saved at once, outside the
 * registry's edit cycle.
 */
#include "tfrmcadastrodepartamento.h"
#include "shell/grades.h"
#include "departamentos.h"
#include "fixed.h"

#include "db/entrada.h"
#include "db/sql.h"

#include "shell/dialogs.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace stock {

namespace {
const QString kNomeVazio = QStringLiteral("Por favor, digite o nome do departamento.");
}

TfrmCadastroDepartamento::TfrmCadastroDepartamento(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Departamentos"))
{
    setObjectName(QStringLiteral("frmCadastroDepartamento"));
    escondePesquisa();
    // one page: the bound fields over the grid
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    tabDetalhes->hide();
    // With the details tab removed only one tab remains, so its bar is hidden.
    PageControl1->setTabBarAutoHide(true);
    // The cast relies on tabListagem already having a vertical layout; the fields and label are
    // inserted above whatever it holds.
    auto* lista = static_cast<QVBoxLayout*>(tabListagem->layout());

    auto* campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código:"), tabListagem));
    edtCodigo = new QLineEdit(tabListagem);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // Code and current margin are only shown, filled from the selected row by carregaRegistro.
    edtCodigo->setEnabled(false);
    edtCodigo->setMaximumWidth(90);
    campos->addWidget(edtCodigo);
    campos->addWidget(new QLabel(QStringLiteral("Departamento:"), tabListagem));
    edtDepartamento = new QLineEdit(tabListagem);
    edtDepartamento->setObjectName(QStringLiteral("edtDepartamento"));
    // Same 50-character limit as edtNome, so text mirrored between the two always fits both.
    shell::limitaCaracteres(edtDepartamento, 50);
    campos->addWidget(edtDepartamento, 1);
    campos->addWidget(new QLabel(QStringLiteral("Margem (%):"), tabListagem));
    edtMarkupAtual = new QLineEdit(tabListagem);
    edtMarkupAtual->setObjectName(QStringLiteral("edtMarkupAtual"));
    edtMarkupAtual->setEnabled(false);
    edtMarkupAtual->setAlignment(Qt::AlignRight);
    edtMarkupAtual->setMaximumWidth(90);
    campos->addWidget(edtMarkupAtual);
    lista->insertLayout(0, campos);
    lblDepartamentosCriados = new QLabel(QStringLiteral("Departamentos Criados:"), tabListagem);
    lista->insertWidget(1, lblDepartamentosCriados);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView::item { padding-left: 2px; }"));

    // Added below the grid and hidden until aposNovo or aposAlterar shows it.
    pnlEntrada = new QWidget(tabListagem);
    pnlEntrada->setObjectName(QStringLiteral("pnlEntrada"));
    auto* pl = new QVBoxLayout(pnlEntrada);
    lblCaption = new QLabel(pnlEntrada);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);
    pl->addWidget(lblCaption);
    auto* linha = new QHBoxLayout;
    edtNome = new QLineEdit(pnlEntrada);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    shell::limitaCaracteres(edtNome, 50);
    linha->addWidget(edtNome, 1);
    linha->addWidget(new QLabel(QStringLiteral("Margem sobre o custo (%):"), pnlEntrada));
    edtMarkup = new QLineEdit(pnlEntrada);
    edtMarkup->setObjectName(QStringLiteral("edtMarkup"));
    edtMarkup->setAlignment(Qt::AlignRight);
    edtMarkup->setMaximumWidth(90);
    edtMarkup->setToolTip(QStringLiteral("O importador da tabela de preços dá aos produtos novos deste departamento o "
                                         "preço de venda igual ao custo mais esta margem."));
    linha->addWidget(edtMarkup);
    btnSalvarPainel = new QPushButton(QStringLiteral("Salvar"), pnlEntrada);
    btnSalvarPainel->setObjectName(QStringLiteral("btnSalvarPainel"));
    btnCancelarPainel = new QPushButton(QStringLiteral("Cancelar"), pnlEntrada);
    btnCancelarPainel->setObjectName(QStringLiteral("btnCancelarPainel"));
    linha->addWidget(btnSalvarPainel);
    linha->addWidget(btnCancelarPainel);
    pl->addLayout(linha);
    lista->addWidget(pnlEntrada);
    pnlEntrada->hide();

    grpSecoes = new QGroupBox(QStringLiteral("Seções do Departamento:"), tabListagem);
    grpSecoes->setObjectName(QStringLiteral("grpSecoes"));
    auto* sl = new QHBoxLayout(grpSecoes);
    grdSecoes = new QTableView(grpSecoes);
    grdSecoes->setObjectName(QStringLiteral("grdSecoes"));
    grdSecoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSecoes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSecoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSecoes->verticalHeader()->hide();
    grdSecoes->horizontalHeader()->setStretchLastSection(true);
    m_secoes = new QStandardItemModel(this);
    grdSecoes->setModel(m_secoes);
    shell::esticaDescricao(grdSecoes);
    sl->addWidget(grdSecoes, 1);
    auto* sb = new QVBoxLayout;
    btnNovaSecao = new QPushButton(QStringLiteral("Nova Seção"), grpSecoes);
    btnNovaSecao->setObjectName(QStringLiteral("btnNovaSecao"));
    btnAlterarSecao = new QPushButton(QStringLiteral("Alterar Seção"), grpSecoes);
    btnAlterarSecao->setObjectName(QStringLiteral("btnAlterarSecao"));
    btnExcluirSecao = new QPushButton(QStringLiteral("Excluir Seção"), grpSecoes);
    btnExcluirSecao->setObjectName(QStringLiteral("btnExcluirSecao"));
    sb->addWidget(btnNovaSecao);
    sb->addWidget(btnAlterarSecao);
    sb->addWidget(btnExcluirSecao);
    sb->addStretch(1);
    sl->addLayout(sb);
    lista->addWidget(grpSecoes);

    // the panel's buttons are the toolbar's
    connect(btnSalvarPainel, &QPushButton::clicked, btnSalvar, &QPushButton::click);
    connect(btnCancelarPainel, &QPushButton::clicked, btnCancelar, &QPushButton::click);
    // After a cancel the grid and fields are read again, dropping whatever was typed.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { recarrega(); });
    // the name typed in the panel and the bound field are one value
    connect(edtNome, &QLineEdit::textEdited, edtDepartamento, &QLineEdit::setText);
    connect(edtDepartamento, &QLineEdit::textEdited, edtNome, &QLineEdit::setText);
    // Follows the grid only while navigating, so moving the row during an edit doesn't overwrite
    // the fields being edited.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (estado() != Estado::Navegando)
            return;
        const QVariant chave = chaveAtual();
        if (chave.isValid())
            executa([&] { carregaRegistro(chave); });
        else
            limpaDetalhes();
        atualizaBotoes();
    });
    connect(btnNovaSecao, &QPushButton::clicked, this, &TfrmCadastroDepartamento::btnNovaSecaoClick);
    connect(btnAlterarSecao, &QPushButton::clicked, this, &TfrmCadastroDepartamento::btnAlterarSecaoClick);
    connect(btnExcluirSecao, &QPushButton::clicked, this, &TfrmCadastroDepartamento::btnExcluirSecaoClick);
    // A double click on a section goes through the same checks as the button.
    connect(grdSecoes, &QTableView::doubleClicked, this, &TfrmCadastroDepartamento::btnAlterarSecaoClick);

    // Starts with the panel hidden and the bound name read-only.
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// The search text is ignored: every department is listed.
void TfrmCadastroDepartamento::carregaLista(const QString&)
{
    mostraLinhas({{QStringLiteral("coddepto"), QStringLiteral("Código")},
                  {QStringLiteral("departamento"), QStringLiteral("Departamento")}},
                 listaDepartamentos());
    // odd records white on grey, even ones black on white
    auto* m = qobject_cast<QStandardItemModel*>(DBGrid1->model());
    // r counts from 0, so r 0 is record 1 and gets grey with white text, r 1 gets white with
    // black; a model that isn't a QStandardItemModel skips the striping.
    for (int r = 0; m && r < m->rowCount(); ++r) {
        const bool impar = r % 2 == 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (QStandardItem* i = m->item(r, c)) {
                i->setBackground(impar ? QColor(Qt::gray) : QColor(Qt::white));
                i->setForeground(impar ? QColor(Qt::white) : QColor(Qt::black));
            }
        }
    }
    // Refreshes the details for whatever row is current after the reload, or clears them when
    // there is none.
    const QVariant chave = chaveAtual();
    if (chave.isValid())
        carregaRegistro(chave);
    else
        limpaDetalhes();
}

void TfrmCadastroDepartamento::carregaRegistro(const QVariant& chave)
{
    // An unknown key gives an empty map, which sets m_codigoAtual to 0 and blanks the code, so the
    // section list empties and Nova Seção turns off.
    const QVariantMap r = lerDepartamento(chave.toInt());
    m_codigoAtual = r.isEmpty() ? 0 : chave.toInt();
    edtCodigo->setText(r.isEmpty() ? QString() : chave.toString());
    edtDepartamento->setText(r.value(QStringLiteral("departamento")).toString());
    const QVariant markup = r.value(QStringLiteral("markup"));
    // A null margin shows blank rather than zero; otherwise two decimals in Brazilian form.
    edtMarkupAtual->setText(markup.isNull() ? QString() : Fixed::fromVariant(markup).brazilian(2));
    carregaSecoes();
}

void TfrmCadastroDepartamento::limpaDetalhes()
{
    m_codigoAtual = 0;
    edtCodigo->clear();
    edtDepartamento->clear();
    edtMarkupAtual->clear();
    // With m_codigoAtual 0 this empties the section list and updates the buttons.
    carregaSecoes();
}

void TfrmCadastroDepartamento::habilitaDetalhes(bool habilita)
{
    // Only switching off does anything here; aposAlterar enables the bound field itself.
    if (!habilita) {
        pnlEntrada->hide();
        edtDepartamento->setEnabled(false);
    }
}

void TfrmCadastroDepartamento::atualizaBotoes()
{
    const bool navegando = estado() == Estado::Navegando;
    const bool comLinha = navegando && chaveAtual().isValid();
    btnNovo->setEnabled(navegando);
    btnAlterar->setEnabled(comLinha);
    btnExcluir->setEnabled(comLinha);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnSair->setEnabled(navegando);
    DBGrid1->setEnabled(true);  // a double click edits whatever the state
    // Nova Seção needs a department actually loaded, not just a grid row; the other two also need
    // a current section.
    btnNovaSecao->setEnabled(comLinha && m_codigoAtual != 0);
    btnAlterarSecao->setEnabled(comLinha && secaoAtual().isValid());
    btnExcluirSecao->setEnabled(comLinha && secaoAtual().isValid());
}

void TfrmCadastroDepartamento::linhaEscolhida()
{
    // Choosing a row behaves as a double click: it opens the department for editing.
    DBGrid1DblClick();
}

void TfrmCadastroDepartamento::DBGrid1DblClick()
{
    if (estado() != Estado::Navegando)
        return;
    const QVariant chave = chaveAtual();
    if (!chave.isValid())
        return;
    // Loads the row before switching to edit, so the alteration starts from the stored values.
    executa([&] { carregaRegistro(chave); });
    btnAlterarClick();
}

void TfrmCadastroDepartamento::aposNovo()
{
    // Zeroing the code empties nothing yet; salva uses its incluindo flag to insert.
    m_codigoAtual = 0;
    lblCaption->setText(QStringLiteral("Inclusão de Departamento"));
    edtNome->clear();
    edtMarkup->clear();
    pnlEntrada->show();
    edtNome->setFocus();
}

void TfrmCadastroDepartamento::aposAlterar()
{
    // Reads the record again before copying into the panel, so the panel starts from the stored
    // name and margin.
    executa([&] { carregaRegistro(chaveAtual()); });
    lblCaption->setText(QStringLiteral("Alteração de Departamento"));
    edtNome->setText(edtDepartamento->text());
    edtMarkup->setText(edtMarkupAtual->text());
    // Re-enabled here because habilitaDetalhes(false) disables it whenever editing ends.
    edtDepartamento->setEnabled(true);
    pnlEntrada->show();
    edtNome->setFocus();
}

bool TfrmCadastroDepartamento::salva(bool incluindo)
{
    // The name comes from the panel; the bound field mirrors it through the textEdited
    // connections.
    const QString nome = edtNome->text().trimmed();
    if (nome.isEmpty()) {
        shell::mensagem(this, kNomeVazio, QStringLiteral("Atenção"), shell::Icon::Information);
        edtNome->setFocus();
        return false;
    }
    QString markup;
    try {
        // decimalDigitado throws Recusa for text it refuses; a result starting with '-' is refused
        // the same way, so both reach the one warning.
        markup = db::decimalDigitado(edtMarkup->text(), db::kPercentual, QStringLiteral("Margem sobre o custo (%)"));
        if (markup.startsWith(u'-'))
            throw db::Recusa(QStringLiteral("A margem sobre o custo não pode ser negativa."));
    } catch (const db::Recusa& r) {
        shell::mensagem(this, r.texto(), QStringLiteral("Atenção"), shell::Icon::Warning);
        edtMarkup->setFocus();
        return false;
    }
    int codigo = 0;
    // Name and margin are written inside one db::transaction, the margin using the code just
    // returned, which for a new department is its new key.
    db::transaction([&] {
        codigo = gravaDepartamento(incluindo ? 0 : m_codigoAtual, nome);
        gravaMarkupDepartamento(codigo, markup);
    });
    // Keeps the saved code, so a department just included can have sections added right away.
    m_codigoAtual = codigo;
    return true;
}

bool TfrmCadastroDepartamento::exclui(const QVariant& chave)
{
    // Any product filed under the department blocks deletion, with the count in the message.
    if (const int n = produtosDoDepartamento(chave.toInt())) {
        shell::mensagem(this, mensagemEmUso(QStringLiteral("Esse departamento"), n), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        return false;
    }
    // Declining shows a notice and returns false, like every other refusal.
    if (!shell::pergunta(this, QStringLiteral("Tem certeza que quer excluir esse departamento?"),
                         QStringLiteral("Atenção"), shell::Icon::Question)) {
        shell::mensagem(this, QStringLiteral("Processo abortado com sucesso."), QStringLiteral("Informação"),
                        shell::Icon::Information);
        return false;
    }
    try {
        excluiDepartamento(chave.toInt());
    } catch (const EmUso& e) {  // a product filed meanwhile at another workstation
        shell::mensagem(this, e.texto(), QStringLiteral("Atenção"), shell::Icon::Warning);
        return false;
    }
    shell::mensagem(this, QStringLiteral("Departamento excluído com sucesso."), QStringLiteral("Informação"),
                    shell::Icon::Information);
    return true;
}

void TfrmCadastroDepartamento::edtDepartamentoExit()
{
    // checked once the focus has settled: a click on Cancelar ends the edit first
    QTimer::singleShot(0, this, [this] {
        if (estado() != Estado::Alterando || !edtDepartamento->isEnabled() || edtDepartamento->hasFocus()
            || !edtDepartamento->text().trimmed().isEmpty() || edtNome->hasFocus())
            return;
        shell::mensagem(this, kNomeVazio, QStringLiteral("Atenção"), shell::Icon::Information);
        edtDepartamento->setFocus();
    });
}

bool TfrmCadastroDepartamento::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == edtDepartamento && ev->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // Losing focus to another window or a popup, such as this window's own message box, is not
        // leaving the field, so the check doesn't run again.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            edtDepartamentoExit();
    }
    return RegistryWindow::eventFilter(obj, ev);
}

void TfrmCadastroDepartamento::carregaSecoes()
{
    // clear() also drops the header labels, so they are set again on every rebuild.
    m_secoes->clear();
    m_secoes->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Seção")});
    if (m_codigoAtual != 0) {
        const QList<QVariantMap> linhas = listaSecoes(m_codigoAtual);
        for (const QVariantMap& s : linhas)
            m_secoes->appendRow({new QStandardItem(s.value(QStringLiteral("codsecao")).toString()),
                                 new QStandardItem(s.value(QStringLiteral("secao")).toString())});
        // Selects the first section so Alterar and Excluir are usable at once.
        if (!linhas.isEmpty())
            grdSecoes->setCurrentIndex(m_secoes->index(0, 0));
    }
    atualizaBotoes();
}

QVariant TfrmCadastroDepartamento::secaoAtual() const
{
    const QModelIndex i = grdSecoes->currentIndex();
    if (!i.isValid())
        return {};
    // The section's code from column 0 of the current row; invalid when no row is current.
    return m_secoes->index(i.row(), 0).data().toInt();
}

void TfrmCadastroDepartamento::btnNovaSecaoClick()
{
    // Follows the rule atualizaBotoes sets, in case this is reached with the button off.
    if (!btnNovaSecao->isEnabled())
        return;
    const std::optional<QString> nome =
        shell::Dialogs::instance().input(this, QStringLiteral("Inclusão de Seção"), QStringLiteral("Digite o nome da seção:"));
    // A cancelled dialog returns nullopt and changes nothing.
    if (!nome)
        return;
    if (nome->trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite o nome da seção."), QStringLiteral("Atenção"),
                        shell::Icon::Information);
        return;
    }
    const int depto = m_codigoAtual;
    executa([&] {
        // The name is trimmed and cut to 50 characters before saving.
        gravaSecao(0, depto, nome->trimmed().left(50));
        carregaSecoes();
    });
}

void TfrmCadastroDepartamento::btnAlterarSecaoClick()
{
    const QVariant secao = secaoAtual();
    // Also reached by double-clicking a section, which works even while the button is off, so the
    // enabled check is what keeps the rule.
    if (!btnAlterarSecao->isEnabled() || !secao.isValid())
        return;
    // The dialog starts with the name in column 1 of the current row.
    const QString atual = m_secoes->index(grdSecoes->currentIndex().row(), 1).data().toString();
    const std::optional<QString> nome = shell::Dialogs::instance().input(
        this, QStringLiteral("Alteração de Seção"), QStringLiteral("Digite o nome da seção:"), atual);
    if (!nome)
        return;
    if (nome->trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite o nome da seção."), QStringLiteral("Atenção"),
                        shell::Icon::Information);
        return;
    }
    executa([&] {
        gravaSecao(secao.toInt(), m_codigoAtual, nome->trimmed().left(50));
        carregaSecoes();
    });
}

void TfrmCadastroDepartamento::btnExcluirSecaoClick()
{
    const QVariant secao = secaoAtual();
    if (!btnExcluirSecao->isEnabled() || !secao.isValid())
        return;
    int emUso = 0;
    // A failed count returns here, before anything is asked or deleted.
    if (!executa([&] { emUso = produtosDaSecao(secao.toInt()); }))
        return;
    if (emUso) {
        shell::mensagem(this, mensagemEmUso(QStringLiteral("Essa seção"), emUso), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        return;
    }
    if (!shell::pergunta(this, QStringLiteral("Tem certeza que quer excluir essa seção?"), QStringLiteral("Atenção"),
                         shell::Icon::Question))
        return;
    executa([&] {
        // A product filed under the section at another workstation after the count makes
        // excluiSecao throw EmUso; the list is reloaded either way.
        try {
            excluiSecao(secao.toInt());
        } catch (const EmUso& e) {
            shell::mensagem(this, e.texto(), QStringLiteral("Atenção"), shell::Icon::Warning);
        }
        carregaSecoes();
    });
}

} // namespace stock

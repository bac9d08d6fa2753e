/*
 * Builds the CFOP registry window on top of shell::RegistryWindow: a details tab with the code,
 * full and short descriptions and an entry/exit type, plus a tab that maps a supplier's CFOP to
 * the entry CFOP. The protected overrides fill the list, load, clear, enable and save the details
 * for the base window's browse and edit states. m_cfop holds the code in the details: it is the
 * old key handed to gravaCfop when altering and the row reselected after the list reloads.
 * m_escolhido lets Alterar be enabled only after a listed row matching m_cfop is picked. The code
 * is checked on leaving its field, through the event filter, and again before saving.
 */
#include "tfrmcfop.h"
#include "camposcadastro.h"
#include "cfop.h"

#include "db/entrada.h"
#include "shell/dialogs.h"

#include <stdexcept>

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

TfrmCFOP::TfrmCFOP(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de CFOP"))
{
    setObjectName(QStringLiteral("frmCFOP"));
    // No record of this window can be deleted, so the inherited delete button stays hidden.
    btnExcluir->hide();
    // The details tab is moved to index 0 so it comes before the list tab.
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, QStringLiteral("Detalhes"));
    rotuloPesquisa(this, QStringLiteral("Digite a Descrição do CFOP desejado:"));
    edtPesquisa->setValidator(new ValidadorMaiusculo(edtPesquisa));

    auto* form = new QFormLayout;
    edtCFOP = campoNumerico(tabDetalhes, QStringLiteral("edtCFOP"), 9);
    form->addRow(QStringLiteral("CFOP"), edtCFOP);
    edtDescricao = campoMaiusculo(tabDetalhes, QStringLiteral("edtDescricao"), 500);
    form->addRow(QStringLiteral("Descrição Completa:"), edtDescricao);
    edtAbreviatura = campoMaiusculo(tabDetalhes, QStringLiteral("edtAbreviatura"), 20);
    form->addRow(QStringLiteral("Descrição Abreviada:"), edtAbreviatura);
    rgTipo = new QGroupBox(QStringLiteral("Tipo:"), tabDetalhes);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    auto* tl = new QHBoxLayout(rgTipo);
    rbEntrada = new QRadioButton(QStringLiteral("Entrada"), rgTipo);
    rbEntrada->setObjectName(QStringLiteral("rbEntrada"));
    rbSaida = new QRadioButton(QStringLiteral("Saída"), rgTipo);
    rbSaida->setObjectName(QStringLiteral("rbSaida"));
    tl->addWidget(rbEntrada);
    tl->addWidget(rbSaida);
    form->addRow(rgTipo);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);

    // The filter sees the code field lose focus, which is when edtCFOPExit checks it.
    edtCFOP->installEventFilter(this);

    tabPares = new QWidget(PageControl1);
    tabPares->setObjectName(QStringLiteral("tabPares"));
    PageControl1->addTab(tabPares, QStringLiteral("CFOP do Fornecedor"));
    auto* pl = new QVBoxLayout(tabPares);
    pl->addWidget(new QLabel(QStringLiteral("CFOP do fornecedor → CFOP de entrada: o código que a entrada de mercadorias "
                                            "usa para o CFOP escrito na nota do fornecedor."),
                             tabPares));
    // Three read-only columns (supplier code, entry code, description), filled only by
    // mostraPares.
    grdPares = new QTableWidget(0, 3, tabPares);
    grdPares->setObjectName(QStringLiteral("grdPares"));
    grdPares->setHorizontalHeaderLabels(
        {QStringLiteral("CFOP do Fornecedor"), QStringLiteral("CFOP de Entrada"), QStringLiteral("Descrição")});
    grdPares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPares->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPares->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPares->verticalHeader()->hide();
    grdPares->horizontalHeader()->setStretchLastSection(true);
    pl->addWidget(grdPares, 1);
    auto* edicao = new QHBoxLayout;
    edtParFornecedor = campoNumerico(tabPares, QStringLiteral("edtParFornecedor"), 4);
    edtParEntrada = campoNumerico(tabPares, QStringLiteral("edtParEntrada"), 4);
    btnGravarPar = new QPushButton(QStringLiteral("Gravar Par"), tabPares);
    btnGravarPar->setObjectName(QStringLiteral("btnGravarPar"));
    btnExcluirPar = new QPushButton(QStringLiteral("Excluir Par"), tabPares);
    btnExcluirPar->setObjectName(QStringLiteral("btnExcluirPar"));
    edicao->addWidget(new QLabel(QStringLiteral("CFOP do fornecedor:"), tabPares));
    edicao->addWidget(edtParFornecedor);
    edicao->addWidget(new QLabel(QStringLiteral("CFOP de entrada:"), tabPares));
    edicao->addWidget(edtParEntrada);
    edicao->addWidget(btnGravarPar);
    edicao->addWidget(btnExcluirPar);
    edicao->addStretch(1);
    pl->addLayout(edicao);
    connect(btnGravarPar, &QPushButton::clicked, this, &TfrmCFOP::btnGravarParClick);
    connect(btnExcluirPar, &QPushButton::clicked, this, &TfrmCFOP::btnExcluirParClick);
    // currentCellChanged sends the new row first; it is -1 when the grid loses its current cell,
    // for example when emptied, so nothing is copied then. Picking a row puts its two codes in the
    // edit fields, which Gravar Par and Excluir Par read.
    connect(grdPares, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha < 0)
            return;
        edtParFornecedor->setText(grdPares->item(linha, 0)->text());
        edtParEntrada->setText(grdPares->item(linha, 1)->text());
    });
    // Pairs load once here and reload after each pair is saved or deleted.
    mostraPares();

    PageControl1->setCurrentWidget(tabListagem);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// Columns are given as (field, header) pairs for the shared list grid.
void TfrmCFOP::carregaLista(const QString& filtro)
{
    mostraLinhas({{QStringLiteral("cfop"), QStringLiteral("CFOP")},
                  {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                  {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                  {QStringLiteral("abreviatura"), QStringLiteral("Abreviatura")}},
                 listaCfop(filtro));
    // Zero means no code is held; otherwise the row of the code just shown or saved is selected
    // again after the reload.
    if (m_cfop != 0)
        selecionaChave(this, m_cfop);
}

void TfrmCFOP::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerCfop(chave.toInt());
    if (r.isEmpty())
        throw std::runtime_error("Esse CFOP não existe mais; ele foi apagado em outra estação.");
    // m_cfop changes only after the read succeeds, so a failed load keeps the previous code.
    m_cfop = chave.toInt();
    edtCFOP->setText(chave.toString());
    edtDescricao->setText(r.value(QStringLiteral("descricao")).toString());
    edtAbreviatura->setText(r.value(QStringLiteral("abreviatura")).toString());
    const QString tipo = r.value(QStringLiteral("tipo")).toString();
    // With auto-exclusive on, Qt will not uncheck the checked radio, so it is switched off while
    // setting both; a tipo other than "E" or "S" leaves both unchecked.
    rbEntrada->setAutoExclusive(false);
    rbSaida->setAutoExclusive(false);
    rbEntrada->setChecked(tipo == QLatin1String("E"));
    rbSaida->setChecked(tipo == QLatin1String("S"));
    rbEntrada->setAutoExclusive(true);
    rbSaida->setAutoExclusive(true);
}

void TfrmCFOP::limpaDetalhes()
{
    // Zero marks no code, so carregaLista reselects nothing and podeAlterar refuses.
    m_cfop = 0;
    for (QLineEdit* e : {edtCFOP, edtDescricao, edtAbreviatura})
        e->clear();
    rbEntrada->setAutoExclusive(false);
    rbSaida->setAutoExclusive(false);
    rbEntrada->setChecked(false);
    rbSaida->setChecked(false);
    rbEntrada->setAutoExclusive(true);
    rbSaida->setAutoExclusive(true);
}

void TfrmCFOP::habilitaDetalhes(bool habilita)
{
    // The explicit element type is needed because the list mixes line edits and radio buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCFOP, edtDescricao, edtAbreviatura, rbEntrada, rbSaida})
        w->setEnabled(habilita);
}

void TfrmCFOP::atualizaBotoes()
{
    // While browsing, only the list side works; while editing, only Salvar and Cancelar. Alterar
    // also needs a confirmed pick.
    const bool navegando = estado() == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && m_escolhido);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnSair->setEnabled(navegando);
    edtPesquisa->setEnabled(navegando);
    DBGrid1->setEnabled(navegando);
}

void TfrmCFOP::linhaEscolhida()
{
    RegistryWindow::linhaEscolhida();
    // Alterar is enabled only when the picked row's key equals the code now in the details, so a
    // row whose load failed does not enable it.
    if (estado() == Estado::Navegando && m_cfop != 0 && chaveAtual().toInt() == m_cfop) {
        m_escolhido = true;
        atualizaBotoes();
    }
}

bool TfrmCFOP::podeAlterar(const QVariant&)
{
    // The key is ignored; any loaded, non-zero code may be altered.
    return m_cfop != 0;
}

void TfrmCFOP::aposNovo()
{
    // Cleared so Alterar stays off after returning to the list until a row is picked again.
    m_escolhido = false;
    edtCFOP->setFocus();
}

void TfrmCFOP::aposAlterar()
{
    m_escolhido = false;
    edtCFOP->setFocus();
}

bool TfrmCFOP::edtCFOPExit()
{
    // No check while browsing, so focus changes in the list never prompt.
    if (estado() == Estado::Navegando)
        return true;
    // toInt gives 0 for empty or non-numeric text, so both count as missing. Yes returns focus to
    // the field; the zero-delay timer lets the current focus change finish first. No cancels the
    // whole edit.
    if (edtCFOP->text().isEmpty() || edtCFOP->text().toInt() == 0) {
        if (shell::pergunta(this,
                            QStringLiteral("Por favor, digite um valor válido para o campo de CFOP. Deseja fazer agora?"),
                            QStringLiteral("Atenção"), shell::Icon::Information))
            QTimer::singleShot(0, edtCFOP, [this] { edtCFOP->setFocus(); });
        else
            btnCancelar->click();
        return false;
    }
    const int codigo = edtCFOP->text().toInt();
    // the code being altered finds its own row: that is no clash
    if (estado() == Estado::Alterando && codigo == m_cfop)
        return true;
    QVariantMap existente;
    // A failed lookup, handled by executa, blocks leaving the field as a clash would.
    if (!executa([&] { existente = lerCfop(codigo); }))
        return false;
    if (existente.isEmpty())
        return true;
    // The message names the description already using the typed code, and focus is sent back the
    // same deferred way.
    shell::mensagem(this,
                    QStringLiteral("Esse CFOP informado já existe na descrição: ") + QStringLiteral("\n\n")
                        + existente.value(QStringLiteral("descricao")).toString(),
                    QStringLiteral("Atenção"), shell::Icon::Information);
    QTimer::singleShot(0, edtCFOP, [this] { edtCFOP->setFocus(); });
    return false;
}

bool TfrmCFOP::salva(bool incluindo)
{
    // Checked again here because saving need not pass through a focus-out of the code field.
    if (!edtCFOPExit())
        return false;
    Cfop c;
    c.cfop = edtCFOP->text().toInt();
    c.descricao = edtDescricao->text();
    c.abreviatura = edtAbreviatura->text();
    // Type is "E", "S", or empty when neither radio is checked.
    c.tipo = rbEntrada->isChecked() ? QStringLiteral("E") : rbSaida->isChecked() ? QStringLiteral("S") : QString();
    // Key 0 means insert; otherwise the old code is passed, so an alteration may change the code
    // itself, e.g. 5102 saved as 5103.
    gravaCfop(incluindo ? 0 : m_cfop, c);
    // The saved code is kept so the reloaded list selects it.
    m_cfop = c.cfop;
    m_escolhido = false;
    return true;
}

bool TfrmCFOP::eventFilter(QObject* obj, QEvent* ev)
{
    // Checks only while editing and while the window is shown.
    if (obj == edtCFOP && ev->type() == QEvent::FocusOut && estado() != Estado::Navegando && isVisible()) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        QWidget* destino = QApplication::focusWidget();
        // Focus lost to window activation or a popup, including the prompt edtCFOPExit itself
        // opens, does not recheck; moving to Cancelar must not be blocked by the check; focus
        // leaving for another window is ignored.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && destino != btnCancelar
            && (!destino || destino->window() == this))
            edtCFOPExit();
    }
    // The event is always passed on, never consumed.
    return RegistryWindow::eventFilter(obj, ev);
}

void TfrmCFOP::mostraPares()
{
    QList<QVariantMap> pares;
    // On a failed read the grid keeps its old rows.
    if (!executa([&] { pares = listaParesCfop(); }))
        return;
    grdPares->setRowCount(int(pares.size()));
    for (int i = 0; i < pares.size(); ++i) {
        const QVariantMap& p = pares.at(i);
        grdPares->setItem(i, 0, new QTableWidgetItem(p.value(QStringLiteral("cfopfornecedor")).toString()));
        grdPares->setItem(i, 1, new QTableWidgetItem(p.value(QStringLiteral("cfopentrada")).toString()));
        grdPares->setItem(i, 2, new QTableWidgetItem(p.value(QStringLiteral("descricao")).toString()));
    }
}

void TfrmCFOP::btnGravarParClick()
{
    // Empty or non-numeric text reaches gravaParCfop as 0; rejecting bad codes is left to it.
    const int fornecedor = edtParFornecedor->text().toInt();
    const int entrada = edtParEntrada->text().toInt();
    bool gravado = false;
    executa([&] {
        try {
            gravaParCfop(fornecedor, entrada);
            gravado = true;
        } catch (const db::Recusa& r) {
            shell::mensagem(this, r.texto(), QStringLiteral("Atenção"), shell::Icon::Error);
        }
    });
    if (gravado)
        mostraPares();
}

void TfrmCFOP::btnExcluirParClick()
{
    const int fornecedor = edtParFornecedor->text().toInt();
    // A pair is removed by its supplier code alone, so the entry code field is not read; a code of
    // 0 or less, or a No, does nothing.
    if (fornecedor <= 0
        || !shell::pergunta(this, QStringLiteral("Excluir o par do CFOP do fornecedor %1?").arg(fornecedor),
                            QStringLiteral("Pergunta"), shell::Icon::Question))
        return;
    if (!executa([&] { excluiParCfop(fornecedor); }))
        return;
    // After deleting, the fields are cleared so the removed pair is not shown as if current.
    edtParFornecedor->clear();
    edtParEntrada->clear();
    mostraPares();
}

} // namespace stock

/*
 * Opens, edits, deletes and prints technical reports. Each report is tied to a client and a
 * service order and holds value lines with a labour flag. The whole dialog follows m_editando:
 * Novo and Editar set it, Salvar and Cancelar clear it, and dsLaudoDataChange then enables the
 * matching buttons and fields and shows the details or the list tab. The report being edited lives
 * in m_laudo and moves between it and the fields through mostraLaudo and leCampos. m_lido keeps
 * the version read from the database, empty for a new report, and both go to gravaLaudo. Leaving
 * the client or order box runs a queued check that may open a search dialog.
 */
#include "tfrmlanclaudos.h"
#include "gradeoficina.h"
#include "tfrmprocclienteavulso.h"
#include "tfrmprocuraos.h"
#include "tfrmrellaudo.h"

#include "db/error.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace os {

using shell::Icon;
using shell::mensagem;

namespace {

// Two-decimal figure for the total label, built through the reports Decimal type from whatever the
// QVariant holds.
QString valorBR(const QVariant& v)
{
    return reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(v));
}

// Reads a grid's model as the QStandardItemModel that preencheGrade fills; static_cast does not
// check the type at run time.
QStandardItemModel* modeloDe(QTableView* g)
{
    return static_cast<QStandardItemModel*>(g->model());
}

} // namespace

TfrmLancLaudos::TfrmLancLaudos(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmLancLaudos"));
    setWindowTitle(QStringLiteral("Abertura de Laudos"));
    resize(860, 600);
    // Each toolbar button goes into barra() in the order created, and the stretch added before
    // Sair pushes that button to the far end.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        b->setAutoDefault(false);
        barra()->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo [F1]"));
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("Editar [F2]"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar [F5]"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar [F6]"));
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir [F8]"));
    btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir [F3]"));
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair [ESC]"));

    PageControl1 = new QTabWidget(Panel2);
    area()->addWidget(PageControl1);
    tabListagem = new QWidget;
    tabDetalhes = new QWidget;
    // Detalhes is added first, yet the constructor ends in dsLaudoDataChange, which shows Listagem
    // while nothing is being edited.
    PageControl1->addTab(tabDetalhes, QStringLiteral("Detalhes"));
    PageControl1->addTab(tabListagem, QStringLiteral("Listagem"));

    DBGrid1 = novaGrade(tabListagem, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(tabListagem))->addWidget(DBGrid1);

    auto* g = new QGridLayout(tabDetalhes);
    auto rotulo = [this](const QString& t) { return new QLabel(t, tabDetalhes); };
    // A max of 0 or less leaves QLineEdit's default maximum length.
    auto campo = [this](const QString& nome, int max) {
        auto* e = new QLineEdit(tabDetalhes);
        e->setObjectName(nome);
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    lblCodigo = rotulo(QString());
    lblData = rotulo(QString());
    g->addWidget(rotulo(QStringLiteral("Código Laudo")), 0, 0);
    g->addWidget(lblCodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Dt. Laudo")), 0, 2);
    g->addWidget(lblData, 0, 3);
    DBEdit5 = campo(QStringLiteral("DBEdit5"), 11);
    lblCliente = rotulo(QString());
    lblTelefone = rotulo(QString());
    lblCidade = rotulo(QString());
    g->addWidget(rotulo(QStringLiteral("Cód. Cliente")), 1, 0);
    g->addWidget(DBEdit5, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Cliente")), 1, 2);
    g->addWidget(lblCliente, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Telefone")), 2, 2);
    g->addWidget(lblTelefone, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Cidade")), 3, 2);
    g->addWidget(lblCidade, 3, 3);
    DBEdit7 = campo(QStringLiteral("DBEdit7"), 18);
    g->addWidget(rotulo(QStringLiteral("Cód. OS")), 2, 0);
    g->addWidget(DBEdit7, 2, 1);
    edtEquipamento = campo(QStringLiteral("edtEquipamento"), 50);
    edtMarca = campo(QStringLiteral("edtMarca"), 50);
    edtModelo = campo(QStringLiteral("edtModelo"), 50);
    edtNumSerie = campo(QStringLiteral("edtNumSerie"), 50);
    g->addWidget(rotulo(QStringLiteral("Equipamento")), 4, 0);
    g->addWidget(edtEquipamento, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Marca")), 4, 2);
    g->addWidget(edtMarca, 4, 3);
    g->addWidget(rotulo(QStringLiteral("Modelo")), 5, 0);
    g->addWidget(edtModelo, 5, 1);
    g->addWidget(rotulo(QStringLiteral("Número de Série")), 5, 2);
    g->addWidget(edtNumSerie, 5, 3);
    memParecer = new QPlainTextEdit(tabDetalhes);
    memParecer->setObjectName(QStringLiteral("memParecer"));
    memParecer->setTabChangesFocus(true);
    memParecer->setMaximumHeight(80);
    g->addWidget(rotulo(QStringLiteral("Parecer Técnico")), 6, 0);
    g->addWidget(memParecer, 6, 1, 1, 3);
    lblTotal = rotulo(QStringLiteral("0,00"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    g->addWidget(rotulo(QStringLiteral("Total do Laudo")), 7, 0);
    g->addWidget(lblTotal, 7, 1);

    auto* item = new QHBoxLayout;
    edtDescricao = campo(QStringLiteral("edtDescricao"), 100);
    edtValor = campo(QStringLiteral("edtValor"), 20);
    chkMaoDeObra = new QCheckBox(QStringLiteral("Mão de Obra"), tabDetalhes);
    btnInserir = new QPushButton(QStringLiteral("Inserir"), tabDetalhes);
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    btnInserir->setAutoDefault(false);
    item->addWidget(rotulo(QStringLiteral("Descrição")));
    item->addWidget(edtDescricao, 3);
    item->addWidget(rotulo(QStringLiteral("Valor")));
    item->addWidget(edtValor, 1);
    item->addWidget(chkMaoDeObra);
    item->addWidget(btnInserir);
    g->addLayout(item, 8, 0, 1, 4);
    grdItens = novaGrade(tabDetalhes, QStringLiteral("grdItens"));
    // ActionsContextMenu makes the right-click menu list the grid's actions, which here is only
    // Excluir Lançamento.
    grdItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excluir = new QAction(QStringLiteral("Excluir Lançamento"), grdItens);
    excluir->setObjectName(QStringLiteral("ExcluirLanamento1"));
    grdItens->addAction(excluir);
    g->addWidget(grdItens, 9, 0, 1, 4);
    g->setRowStretch(9, 1);

    connect(btnNovo, &QPushButton::clicked, this, &TfrmLancLaudos::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmLancLaudos::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmLancLaudos::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmLancLaudos::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmLancLaudos::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmLancLaudos::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmLancLaudos::btnSairClick);
    connect(btnInserir, &QPushButton::clicked, this, &TfrmLancLaudos::btnInserirClick);
    connect(excluir, &QAction::triggered, this, &TfrmLancLaudos::ExcluirLanamento1Click);
    // Leaving either of these two boxes runs its check through eventFilter.
    DBEdit5->installEventFilter(this);
    DBEdit7->installEventFilter(this);

    // The dialog opens on the list, with an empty report behind the details tab and nothing
    // editable.
    carregaLista();
    mostraLaudo();
    dsLaudoDataChange();
}

void TfrmLancLaudos::carregaLista()
{
    executa([&] {
        preencheGrade(modeloDe(DBGrid1),
                      {colTexto(QStringLiteral("LANÇAMENTO"), QStringLiteral("codrecibo")),
                       colData(QStringLiteral("DT. LANC."), QStringLiteral("dtrecibo")),
                       colTexto(QStringLiteral("O.S."), QStringLiteral("codos")),
                       colTexto(QStringLiteral("COD. CLIENTE"), QStringLiteral("codcliente")),
                       colTexto(QStringLiteral("CLIENTE"), QStringLiteral("cliente")),
                       colNumero(QStringLiteral("VL. LAUDO"), QStringLiteral("valor"))},
                      listaLaudos());
        // The first row is made current so that Editar, Excluir and Imprimir have a report to act
        // on without a click.
        if (modeloDe(DBGrid1)->rowCount() > 0)
            DBGrid1->setCurrentIndex(modeloDe(DBGrid1)->index(0, 0));
    });
}

// The buttons and the page follow the report's state.
void TfrmLancLaudos::dsLaudoDataChange()
{
    btnSalvar->setEnabled(m_editando);
    btnCancelar->setEnabled(m_editando);
    for (QPushButton* b : {btnNovo, btnAlterar, btnExcluir, btnImprimir, btnSair})
        b->setEnabled(!m_editando);
    // The braced list names its element type because it mixes line edits, a text edit, a check box
    // and a button, and no single element type could be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBEdit7, edtEquipamento, edtMarca, edtModelo, edtNumSerie,
                                                     memParecer, edtDescricao, edtValor, chkMaoDeObra, btnInserir})
        w->setEnabled(m_editando);
    PageControl1->setCurrentWidget(m_editando ? tabDetalhes : tabListagem);
}

void TfrmLancLaudos::mostraLaudo()
{
    // A code of 0 marks a report not yet saved, and it shows as blank.
    lblCodigo->setText(m_laudo.codrecibo ? QString::number(m_laudo.codrecibo) : QString());
    lblData->setText(reports::dataBR(m_laudo.dtrecibo));
    DBEdit5->setText(QString::number(m_laudo.codcliente));
    DBEdit7->setText(QString::number(m_laudo.codos));
    edtEquipamento->setText(m_laudo.equipamento);
    edtMarca->setText(m_laudo.marca);
    edtModelo->setText(m_laudo.modelo);
    edtNumSerie->setText(m_laudo.numserie);
    memParecer->setPlainText(m_laudo.parecertec);
    // The client's name, phone and city are filled only by DBEdit5Exit, so they are cleared here
    // rather than left over from the previous report.
    lblCliente->clear();
    lblTelefone->clear();
    lblCidade->clear();
    mostraItens();
}

void TfrmLancLaudos::mostraItens()
{
    QList<QVariantMap> linhas;
    // Rows follow m_laudo.itens in order, and ExcluirLanamento1Click relies on that when it
    // removes the item at the grid's current row.
    for (const ItemLaudo& i : std::as_const(m_laudo.itens))
        linhas << QVariantMap{{QStringLiteral("descricao"), i.descricao},
                              {QStringLiteral("total"), i.total},
                              {QStringLiteral("maodeobra"), i.maodeobra ? QStringLiteral("Sim") : QStringLiteral("Não")}};
    preencheGrade(modeloDe(grdItens),
                  {colTexto(QStringLiteral("Descrição"), QStringLiteral("descricao")),
                   colNumero(QStringLiteral("Valor"), QStringLiteral("total")),
                   colTexto(QStringLiteral("Mão de Obra"), QStringLiteral("maodeobra"))},
                  linhas);
    // The total is recomputed from the items on every refresh.
    lblTotal->setText(valorBR(totalItensLaudo(m_laudo.itens)));
}

// Only the typed header fields are copied back. The items are already in m_laudo, and the code and
// date are left alone. A code that is not a number becomes 0 through toLongLong.
void TfrmLancLaudos::leCampos()
{
    m_laudo.codcliente = DBEdit5->text().trimmed().toLongLong();
    m_laudo.codos = DBEdit7->text().trimmed().toLongLong();
    m_laudo.equipamento = edtEquipamento->text();
    m_laudo.marca = edtMarca->text();
    m_laudo.modelo = edtModelo->text();
    m_laudo.numserie = edtNumSerie->text();
    m_laudo.parecertec = memParecer->toPlainText();
}

// 0 stands for no selection; every caller here ignores or refuses 0.
int TfrmLancLaudos::laudoSelecionado() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? linhaDaGrade(modeloDe(DBGrid1), i.row()).value(QStringLiteral("codrecibo")).toInt() : 0;
}

void TfrmLancLaudos::btnNovoClick()
{
    if (m_editando)
        return;
    // A fresh report dated today; resetting m_lido gives gravaLaudo no earlier version.
    m_laudo = Laudo{};
    m_laudo.dtrecibo = QDate::currentDate();
    m_lido.reset();
    m_editando = true;
    mostraLaudo();
    edtDescricao->clear();
    edtValor->clear();
    chkMaoDeObra->setChecked(false);
    dsLaudoDataChange();
    DBEdit5->setFocus();
}

void TfrmLancLaudos::btnAlterarClick()
{
    const int codigo = laudoSelecionado();
    if (m_editando || codigo == 0)
        return;
    std::optional<Laudo> l;
    // The report is read again from the database rather than taken from the grid row, and an empty
    // result means it no longer exists.
    if (!executa([&] { l = lerLaudo(codigo); }))
        return;
    if (!l) {
        mensagem(this, QStringLiteral("Esse laudo foi excluído por outro usuário."), kCaptionLaudo, Icon::Information);
        carregaLista();
        return;
    }
    m_laudo = *l;
    // m_lido keeps the report as read, while m_laudo takes the edits.
    m_lido = *l;
    m_editando = true;
    mostraLaudo();
    // Called only after m_editando is set, because DBEdit5Exit does nothing otherwise; it refills
    // the client labels that mostraLaudo cleared.
    DBEdit5Exit();
    edtDescricao->clear();
    edtValor->clear();
    chkMaoDeObra->setChecked(false);
    dsLaudoDataChange();
}

void TfrmLancLaudos::DBEdit5Exit()
{
    if (!m_editando)
        return;
    if (DBEdit5->text().trimmed().isEmpty())
        DBEdit5->setText(QStringLiteral("0"));
    QVariantMap c;
    if (!executa([&] { c = clienteLaudo(DBEdit5->text().trimmed().toLongLong()); }))
        return;
    // When no client is found, the labels are cleared and a search dialog offers one. A chosen
    // code is written in and this method runs again to fill the labels. If no code comes back, the
    // typed code stays as it was.
    if (c.isEmpty()) {
        lblCliente->clear();
        lblTelefone->clear();
        lblCidade->clear();
        if (const std::optional<int> cod = TfrmProcClienteAvulso::escolhe(this)) {
            DBEdit5->setText(QString::number(*cod));
            DBEdit5Exit();
        }
        return;
    }
    lblCliente->setText(c.value(QStringLiteral("cliente")).toString());
    lblTelefone->setText(c.value(QStringLiteral("tel1")).toString());
    lblCidade->setText(c.value(QStringLiteral("cidade")).toString());
}

void TfrmLancLaudos::DBEdit7Exit()
{
    if (!m_editando)
        return;
    if (DBEdit7->text().trimmed().isEmpty())
        DBEdit7->setText(QStringLiteral("0"));
    QString recusa;
    bool aberta = false;
    if (!executa([&] {
            const qlonglong numped = DBEdit7->text().trimmed().toLongLong();
            // aberta means the order can take a report. Only otherwise is the reason read, and an
            // empty reason just skips the message.
            aberta = osAbertaParaLaudo(numped);
            if (!aberta)
                recusa = recusaOSParaLaudo(numped);
        }))
        return;
    if (aberta)
        return;
    // the clerk hears why that OS cannot take a report before choosing another
    if (!recusa.isEmpty())
        mensagem(this, recusa, kCaptionLaudo, Icon::Information);
    // The order search dialog opens for DBEdit7 whenever the typed order cannot take a report.
    TfrmProcuraOS::abrePara(DBEdit7, this);
}

void TfrmLancLaudos::btnInserirClick()
{
    if (!m_editando)
        return;
    try {
        // itemLaudo builds the item from the typed text and may throw Recusa. On refusal the
        // fields stay as typed so the user can correct them.
        m_laudo.itens << itemLaudo(edtDescricao->text(), edtValor->text(), chkMaoDeObra->isChecked());
    } catch (const Recusa& r) {
        mensagem(this, r.texto(), r.titulo(), Icon::Information);
        return;
    }
    mostraItens();
    // After a successful insert the fields are cleared and focus returns to the description, ready
    // for the next item.
    edtDescricao->clear();
    edtValor->clear();
    chkMaoDeObra->setChecked(false);
    edtDescricao->setFocus();
}

void TfrmLancLaudos::ExcluirLanamento1Click()
{
    const QString caption = QStringLiteral("Lançamento de Lauda");
    if (!shell::pergunta(this, QStringLiteral("Excluir registro?"), caption))
        return;
    const QModelIndex i = grdItens->currentIndex();
    if (m_laudo.itens.isEmpty() || !i.isValid() || !m_editando) {
        mensagem(this, QStringLiteral("Não tem Registro"), caption, Icon::Information);
        return;
    }
    // i.row() indexes m_laudo.itens directly, since mostraItens lays out one row per item in the
    // same order.
    m_laudo.itens.removeAt(i.row());
    mostraItens();
}

void TfrmLancLaudos::btnSalvarClick()
{
    if (!m_editando)
        return;
    // The fields must be copied into m_laudo first, or gravaLaudo would save the values last shown
    // rather than the ones typed.
    leCampos();
    int codigo = 0;
    try {
        // gravaLaudo returns the report's code, which is used below to select the saved row. A
        // Recusa leaves the dialog in editing so the user can fix the report.
        codigo = gravaLaudo(m_laudo, m_lido);
    } catch (const Recusa& r) {
        mensagem(this, r.texto(), r.titulo(), Icon::Information);
        return;
    } catch (const db::Error& e) {
        // the transaction was rolled back: the report stays here, as typed
        mensagem(this, QStringLiteral("O laudo não foi gravado; nada foi alterado no banco de dados.\n") + e.message(),
                 kCaptionLaudo, Icon::Error);
        return;
    }
    // Editing ends only after a successful save; the list is then reloaded and the row carrying
    // the saved code is made current.
    m_editando = false;
    carregaLista();
    for (int r = 0; r < modeloDe(DBGrid1)->rowCount(); ++r)
        if (linhaDaGrade(modeloDe(DBGrid1), r).value(QStringLiteral("codrecibo")).toInt() == codigo)
            DBGrid1->setCurrentIndex(modeloDe(DBGrid1)->index(r, 0));
    dsLaudoDataChange();
}

void TfrmLancLaudos::btnCancelarClick()
{
    if (!m_editando)
        return;
    // The edits are dropped and the details cleared, without any call to the database layer.
    m_editando = false;
    m_laudo = Laudo{};
    m_lido.reset();
    mostraLaudo();
    carregaLista();
    dsLaudoDataChange();
}

void TfrmLancLaudos::btnExcluirClick()
{
    if (m_editando)
        return;
    const int codigo = laudoSelecionado();
    if (codigo == 0) {
        mensagem(this, QStringLiteral("Não há laudo para excluir: a lista está vazia ou nenhum laudo foi selecionado."),
                 kCaptionLaudo, Icon::Information);
        return;
    }
    if (!shell::pergunta(this, QStringLiteral("Excluir Registro?"), kCaptionLaudo))
        return;
    // The list is reloaded whether or not the deletion went through.
    executa([&] { excluiLaudo(codigo); });
    carregaLista();
}

void TfrmLancLaudos::btnImprimirClick()
{
    const int codigo = laudoSelecionado();
    if (m_editando || codigo == 0)
        return;
    // The report is built and printed inside executa, for the code selected in the list.
    executa([&] {
        TfrmRelLaudo rel(codigo);
        rel.imprime(this);
    });
}

void TfrmLancLaudos::btnSairClick()
{
    // Closing is refused while a report is being edited; Cancelar or Salvar must come first.
    if (!m_editando)
        reject();
}

void TfrmLancLaudos::teclaEsc()
{
    // Esc follows the Sair button, which dsLaudoDataChange disables during editing, so Esc does
    // nothing then.
    if (btnSair->isEnabled())
        btnSairClick();
}

void TfrmLancLaudos::keyPressEvent(QKeyEvent* ev)
{
    QPushButton* b = nullptr;
    // F1, F2, F3, F5, F6 and F8 press the matching toolbar button. The key is accepted even when
    // that button is disabled, so it never reaches the base class; any other key goes on to
    // TfrmModelo.
    switch (ev->key()) {
    case Qt::Key_F1: b = btnNovo; break;
    case Qt::Key_F2: b = btnAlterar; break;
    case Qt::Key_F3: b = btnImprimir; break;
    case Qt::Key_F5: b = btnSalvar; break;
    case Qt::Key_F6: b = btnCancelar; break;
    case Qt::Key_F8: b = btnExcluir; break;
    default: break;
    }
    if (b) {
        if (b->isEnabled())
            b->click();
        ev->accept();
        return;
    }
    shell::TfrmModelo::keyPressEvent(ev);
}

bool TfrmLancLaudos::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusOut && shell::saidaDeVerdade(ev)) {
        // The checks are queued, so they run once control is back in the event loop rather than
        // inside the focus-out event. The event itself is always passed on to the base filter.
        if (obj == DBEdit5)
            QMetaObject::invokeMethod(this, &TfrmLancLaudos::DBEdit5Exit, Qt::QueuedConnection);
        else if (obj == DBEdit7)
            QMetaObject::invokeMethod(this, &TfrmLancLaudos::DBEdit7Exit, Qt::QueuedConnection);
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace os

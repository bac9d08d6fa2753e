/*
 * Drives the service-appointment window: a calendar tab picks a day, a listing tab shows that
 * day's appointments coloured by status, and a details tab shows or edits one appointment with its
 * client's data and picture. Three fields carry the state every handler reads: m_editando (a new
 * or picked record is being edited), m_atual (code of the picked appointment, 0 for none) and
 * m_statusMostrado (the status the list showed, handed to mudaStatusAgenda as the expected old
 * value). Picking runs grid row, pegaLinhaSelecionada, abreAgendamento, then habilita; every
 * database call goes through executa, whose false return ends the handler early. After saving or
 * changing a status, carregaDia reloads the day and the record is reopened from the database.
 */
#include "tfrmagendamento.h"
#include "gradeoficina.h"
#include "tfrmprocuracleinteservico.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace os {

using shell::Icon;
using shell::mensagem;

namespace {

// Relies on the grid's model being a QStandardItemModel; with any other model the static_cast
// gives an invalid pointer.
QStandardItemModel* modeloDe(QTableView* g)
{
    return static_cast<QStandardItemModel*>(g->model());
}

// Title of the yes/no boxes asked before a status change.
const QString kPergunta = QStringLiteral("Pergunta.");

} // namespace

TfrmAgendamento::TfrmAgendamento(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAgendamento"));
    setWindowTitle(QStringLiteral("Agendamento de Serviços"));
    resize(1000, 600);
    // Buttons are added to the bar in call order, with autoDefault off so Enter in a field does
    // not press one of them.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        b->setAutoDefault(false);
        barra()->addWidget(b);
        return b;
    };
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("Editar"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCanServico = botao(QStringLiteral("btnCanServico"), QStringLiteral("Descartar"));
    btnConfServico = botao(QStringLiteral("btnConfServico"), QStringLiteral("Confirmar"));
    btnReabrir = botao(QStringLiteral("btnReabrir"), QStringLiteral("Reabrir"));
    // The stretch sits before Sair, pushing it to the far end of the bar, away from the working
    // buttons.
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    // Tab order is Calendário, Listagem, Detalhes; the handlers switch tabs by widget, not by
    // index.
    PageControl1 = new QTabWidget(Panel2);
    area()->addWidget(PageControl1);
    TabCalendario = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabCalendario, QStringLiteral("Calendário"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Listagem"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Detalhes"));

    auto* lc = new QHBoxLayout(TabCalendario);
    auto* colCal = new QVBoxLayout;
    lblData = new QLabel(TabCalendario);
    lblData->setObjectName(QStringLiteral("lblData"));
    MonthCalendar1 = new QCalendarWidget(TabCalendario);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    colCal->addWidget(lblData);
    colCal->addWidget(MonthCalendar1, 1);
    lc->addLayout(colCal, 2);
    auto* colQtde = new QVBoxLayout;
    colQtde->addWidget(new QLabel(QStringLiteral("Para essa data"), TabCalendario));
    lblQtde = new QLabel(TabCalendario);
    lblQtde->setObjectName(QStringLiteral("lblQtde"));
    colQtde->addWidget(lblQtde);
    colQtde->addStretch(1);
    lc->addLayout(colQtde, 1);

    DBGrid1 = novaGrade(TabSheet2, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(TabSheet2))->addWidget(DBGrid1);
    // Right-click shows the three actions added below; each first picks the grid's current row,
    // then runs the matching button handler.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* confirmar = new QAction(QStringLiteral("Confirmar"), DBGrid1);
    auto* descartar = new QAction(QStringLiteral("Descartar"), DBGrid1);
    auto* reabrir = new QAction(QStringLiteral("Reabrir"), DBGrid1);
    DBGrid1->addActions({confirmar, descartar, reabrir});
    setEnterMovesFocus(DBGrid1, false);
    // The filter turns Enter and Return on the grid into the same action as a double click.
    DBGrid1->installEventFilter(this);

    auto* ld = new QGridLayout(TabSheet1);
    auto rotulo = [this](const QString& nome) {
        auto* l = new QLabel(TabSheet1);
        l->setObjectName(nome);
        return l;
    };
    lblCodAgenda = rotulo(QStringLiteral("lblCodAgenda"));
    lblDtAgenda = rotulo(QStringLiteral("lblDtAgenda"));
    lblStatus = rotulo(QStringLiteral("lblStatus"));
    edtDtServico = people::campoData(TabSheet1, QStringLiteral("edtDtServico"));
    // Qt input mask: hh:mm with '_' shown as the blank, so an untouched field reads back as ":"
    // once the blanks are dropped.
    edtHrServico = people::campoMascara(TabSheet1, QStringLiteral("edtHrServico"), QStringLiteral("90:00;_"));
    edtCodCli = new QLineEdit(TabSheet1);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    edtCodCli->setMaxLength(11);
    btnBusca = new QPushButton(QStringLiteral("..."), TabSheet1);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    btnBusca->setAutoDefault(false);
    memServico = new QPlainTextEdit(TabSheet1);
    memServico->setObjectName(QStringLiteral("memServico"));
    // Tab moves focus on instead of being typed into the service text.
    memServico->setTabChangesFocus(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cód. Agendamento"), lblCodAgenda);
    form->addRow(QStringLiteral("Dt. Agenda"), lblDtAgenda);
    form->addRow(QStringLiteral("Status"), lblStatus);
    form->addRow(QStringLiteral("Dt. Serviço:"), edtDtServico);
    form->addRow(QStringLiteral("Hora:"), edtHrServico);
    auto* cli = new QHBoxLayout;
    cli->addWidget(edtCodCli);
    cli->addWidget(btnBusca);
    form->addRow(QStringLiteral("Cód. Cliente"), cli);
    form->addRow(QStringLiteral("Serviço:"), memServico);
    ld->addLayout(form, 0, 0);
    auto* dados = new QFormLayout;
    lblCliente = rotulo(QStringLiteral("lblCliente"));
    lblTelefone1 = rotulo(QStringLiteral("lblTelefone1"));
    lblTelefone2 = rotulo(QStringLiteral("lblTelefone2"));
    lblTelefone3 = rotulo(QStringLiteral("lblTelefone3"));
    lblEndereco = rotulo(QStringLiteral("lblEndereco"));
    lblCidade = rotulo(QStringLiteral("lblCidade"));
    lblBairro = rotulo(QStringLiteral("lblBairro"));
    dados->addRow(QStringLiteral("Cliente:"), lblCliente);
    dados->addRow(QStringLiteral("Telefone1:"), lblTelefone1);
    dados->addRow(QStringLiteral("Telefone2:"), lblTelefone2);
    dados->addRow(QStringLiteral("Telefone3:"), lblTelefone3);
    dados->addRow(QStringLiteral("Endereço:"), lblEndereco);
    dados->addRow(QStringLiteral("Cidade"), lblCidade);
    dados->addRow(QStringLiteral("Bairro:"), lblBairro);
    Image1 = rotulo(QStringLiteral("Image1"));
    // Fixed size with scaled contents, so a photo or logo of any size is squeezed to 160 by 160.
    Image1->setFixedSize(160, 160);
    Image1->setScaledContents(true);
    dados->addRow(Image1);
    ld->addLayout(dados, 0, 1);

    connect(btnNovo, &QPushButton::clicked, this, &TfrmAgendamento::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmAgendamento::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmAgendamento::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAgendamento::btnCancelarClick);
    connect(btnConfServico, &QPushButton::clicked, this, &TfrmAgendamento::btnConfServicoClick);
    connect(btnCanServico, &QPushButton::clicked, this, &TfrmAgendamento::btnCanServicoClick);
    connect(btnReabrir, &QPushButton::clicked, this, &TfrmAgendamento::btnReabrirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBusca, &QPushButton::clicked, this, &TfrmAgendamento::btnBuscaClick);
    connect(confirmar, &QAction::triggered, this, &TfrmAgendamento::Confirmar1Click);
    connect(descartar, &QAction::triggered, this, &TfrmAgendamento::Descartar1Click);
    connect(reabrir, &QAction::triggered, this, &TfrmAgendamento::Reabrir1Click);
    // clicked also fires on the already-selected day, where selectionChanged would not;
    // selectionChanged covers keyboard moves and setSelectedDate calls.
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TfrmAgendamento::MonthCalendar1Click);
    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, &TfrmAgendamento::MonthCalendar1Click);
    // activated is a double click or Enter on a day: reload it, then jump to the listing.
    connect(MonthCalendar1, &QCalendarWidget::activated, this, &TfrmAgendamento::MonthCalendar1DblClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmAgendamento::DBGrid1DblClick);
    // Entering the details tab refreshes client labels and picture from whatever code is in
    // edtCodCli.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet1)
            mostraCliente();
    });
    // Focus-out of the client code is handled in eventFilter, which queues edtCodCliExit.
    edtCodCli->installEventFilter(this);

    // Starts on today's day, with buttons matching "nothing picked, not editing".
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    carregaDia();
    habilita();
}

// Fills the listing with the selected day's appointments, colours each row by status, updates the
// count and selects the first row.
void TfrmAgendamento::carregaDia()
{
    const QDate dia = MonthCalendar1->selectedDate();
    // Long Brazilian Portuguese form of the day, weekday and month spelled out.
    lblData->setText(QLocale(QLocale::Portuguese, QLocale::Brazil)
                         .toString(dia, QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy")));
    executa([&] {
        const QList<QVariantMap> linhas = agendaDoDia(dia);
        ColunaGrade hora{QStringLiteral("Hora"), [](const QVariantMap& r) {
                             // Keeps hours and minutes only: a stored "14:30:00" shows as "14:30".
                             return r.value(QStringLiteral("hrservico")).toString().left(5);
                         }};
        preencheGrade(modeloDe(DBGrid1),
                      {colData(QStringLiteral("Dt.Serviço"), QStringLiteral("dtservico")), hora,
                       colTexto(QStringLiteral("Serviço"), QStringLiteral("codagenda")),
                       colTexto(QStringLiteral("Descrição do serviço"), QStringLiteral("servico")),
                       ColunaGrade{QStringLiteral("Status"),
                                   [](const QVariantMap& r) {
                                       return nomeStatusAgenda(r.value(QStringLiteral("status")).toString());
                                   }},
                       colData(QStringLiteral("Dt. Agendamento"), QStringLiteral("dtagendamento")),
                       colTexto(QStringLiteral("Cód.Cliente"), QStringLiteral("codcli")),
                       colTexto(QStringLiteral("Cliente"), QStringLiteral("cliente")),
                       colTexto(QStringLiteral("Endereço"), QStringLiteral("endereco")),
                       colTexto(QStringLiteral("Bairro"), QStringLiteral("bairro")),
                       colTexto(QStringLiteral("Cidade"), QStringLiteral("cidade")),
                       colTexto(QStringLiteral("UF"), QStringLiteral("uf")),
                       colTexto(QStringLiteral("Telefone1"), QStringLiteral("tel1")),
                       colTexto(QStringLiteral("Telefone2"), QStringLiteral("tel2")),
                       colTexto(QStringLiteral("Telefone3"), QStringLiteral("tel3")),
                       colTexto(QStringLiteral("Obs"), QStringLiteral("obs")),
                       colTexto(QStringLiteral("Mãe"), QStringLiteral("mae")),
                       colTexto(QStringLiteral("Pai"), QStringLiteral("pai"))},
                      linhas);
        // later rules win: open green, confirmed black struck out, discarded
        // blue, open and past its day red
        QStandardItemModel* m = modeloDe(DBGrid1);
        const QDate hoje = QDate::currentDate();
        // Assumes row r of the model holds linhas[r], i.e. preencheGrade writes rows in input
        // order.
        for (int r = 0; r < linhas.size(); ++r) {
            const QString s = linhas[r].value(QStringLiteral("status")).toString();
            QColor fundo, texto;
            bool riscado = false;
            if (s == u"A") {
                fundo = QColor(0, 128, 0);
                texto = Qt::white;
            }
            if (s == u"C") {
                fundo = Qt::black;
                texto = Qt::white;
                riscado = true;
            }
            if (s == u"D")
                fundo = QColor(0, 0, 255);
            // Checked last so it overrides the green: an open appointment whose service day is
            // already behind today turns red. A 'D' row changes only its background.
            if (s == u"A" && hoje > linhas[r].value(QStringLiteral("dtservico")).toDate()) {
                fundo = QColor(255, 0, 0);
                texto = Qt::white;
            }
            // Colours are applied to every cell so the whole row reads as one state.
            for (int c = 0; c < m->columnCount(); ++c) {
                QStandardItem* it = m->item(r, c);
                if (fundo.isValid())
                    it->setBackground(fundo);
                if (texto.isValid())
                    it->setForeground(texto);
                if (riscado) {
                    QFont f = it->font();
                    f.setStrikeOut(true);
                    it->setFont(f);
                }
            }
        }
        // Singular only for exactly one; zero uses the plural, "0 compromissos".
        lblQtde->setText(linhas.size() == 1 ? QStringLiteral("temos:\n\n1 compromisso\nagendado")
                                            : QStringLiteral("temos:\n\n%1 compromissos\nagendados").arg(linhas.size()));
        // Selecting the first row gives Enter and the context menu a row to act on right after
        // loading.
        if (!linhas.isEmpty())
            DBGrid1->setCurrentIndex(m->index(0, 0));
    });
}

void TfrmAgendamento::MonthCalendar1Click()
{
    carregaDia();
}

void TfrmAgendamento::MonthCalendar1DblClick()
{
    carregaDia();
    PageControl1->setCurrentWidget(TabSheet2);
}

// Buttons by state: editing after "Novo"/"Editar", idle otherwise; the state
// changes only once an appointment is picked.
void TfrmAgendamento::habilita()
{
    // m_atual of 0 means no appointment is picked. The three status buttons also need
    // mudancaPermitida to allow the move from the shown status, so each appears only where that
    // transition is allowed.
    const bool picked = m_atual != 0;
    btnNovo->setEnabled(!m_editando);
    btnSair->setEnabled(!m_editando);
    btnSalvar->setEnabled(m_editando);
    btnCancelar->setEnabled(m_editando);
    btnAlterar->setEnabled(!m_editando && picked);
    btnConfServico->setEnabled(!m_editando && picked && mudancaPermitida(m_statusMostrado, QStringLiteral("C")));
    btnCanServico->setEnabled(!m_editando && picked && mudancaPermitida(m_statusMostrado, QStringLiteral("D")));
    btnReabrir->setEnabled(!m_editando && picked && mudancaPermitida(m_statusMostrado, QStringLiteral("A")));
    // Edit fields are enabled only while editing, which keeps a shown record read-only.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDtServico, edtHrServico, edtCodCli, btnBusca, memServico})
        w->setEnabled(m_editando);
}

// Loads one appointment into the details tab. m_statusMostrado comes from the caller, not from the
// loaded record, so it keeps the status the list showed for use as the change guard.
void TfrmAgendamento::abreAgendamento(int codagenda, const QString& statusMostrado)
{
    std::optional<Agendamento> a;
    // A failed read returns with the previous record, m_atual and buttons left as they were.
    if (!executa([&] { a = lerAgendamento(codagenda); }))
        return;
    // No row for the code: m_atual keeps its old value and the day is reloaded so the vanished row
    // disappears.
    if (!a) {
        mensagem(this, QStringLiteral("Esse agendamento foi excluído por outro usuário."), QStringLiteral("Atenção"),
                 Icon::Information);
        carregaDia();
        return;
    }
    m_registro = *a;
    m_atual = codagenda;
    m_statusMostrado = statusMostrado;
    lblCodAgenda->setText(QString::number(a->codagenda));
    lblDtAgenda->setText(reports::dataBR(a->dtagendamento));
    lblStatus->setText(nomeStatusAgenda(a->status));
    people::mostraData(edtDtServico, a->dtservico);
    edtHrServico->setText(a->hrservico);
    edtCodCli->setText(QString::number(a->codcli));
    memServico->setPlainText(a->servico);
    mostraCliente();
    habilita();
}

// Opens the grid's current row; returns true only when that row's appointment actually became the
// picked one. Refused while editing, so picking cannot replace a record being edited.
bool TfrmAgendamento::pegaLinhaSelecionada()
{
    const QVariantMap r = linhaDaGrade(modeloDe(DBGrid1), DBGrid1->currentIndex().row());
    if (r.isEmpty() || m_editando)
        return false;
    abreAgendamento(r.value(QStringLiteral("codagenda")).toInt(), r.value(QStringLiteral("status")).toString());
    return m_atual == r.value(QStringLiteral("codagenda")).toInt();
}

// Double click, Enter (via eventFilter) and the listing path all end here: open the row, then show
// its details.
void TfrmAgendamento::DBGrid1DblClick()
{
    if (pegaLinhaSelecionada())
        PageControl1->setCurrentWidget(TabSheet1);
}

// Client code 0, negative or not a number leaves the map empty, which clears every client label.
void TfrmAgendamento::mostraCliente()
{
    QVariantMap c;
    const qlonglong cod = edtCodCli->text().trimmed().toLongLong();
    if (cod > 0)
        executa([&] { c = clienteAgenda(cod); });
    lblCliente->setText(c.value(QStringLiteral("cliente")).toString());
    lblTelefone1->setText(c.value(QStringLiteral("tel1")).toString());
    lblTelefone2->setText(c.value(QStringLiteral("tel2")).toString());
    lblTelefone3->setText(c.value(QStringLiteral("tel3")).toString());
    lblEndereco->setText(c.value(QStringLiteral("endereco")).toString());
    lblCidade->setText(c.value(QStringLiteral("cidade")).toString());
    lblBairro->setText(c.value(QStringLiteral("bairro")).toString());
    // the client's photo file when there is one; otherwise the shop's logo, as
    // stored in the company registry (read afresh: another desk may change it)
    const QString foto = c.value(QStringLiteral("foto")).toString();
    QPixmap imagem;
    m_origemImagem.clear();
    if (!foto.isEmpty() && QFileInfo::exists(foto) && imagem.load(foto)) {
        m_origemImagem = QStringLiteral("foto");
    } else {
        QByteArray logo;
        executa([&] { logo = logoEmpresa(); });
        // Start from an empty pixmap so nothing from the failed photo attempt carries over into
        // the logo load.
        imagem = QPixmap();
        if (!logo.isEmpty() && imagem.loadFromData(logo))
            m_origemImagem = QStringLiteral("logo");
    }
    // With neither a photo nor a loadable logo, the empty pixmap clears the picture.
    Image1->setPixmap(imagem);
}

// Starts a new record: agenda date today, status 'A'. m_atual is left as it was, so Cancelar
// returns to the appointment picked before.
void TfrmAgendamento::btnNovoClick()
{
    if (m_editando)
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    m_registro = Agendamento{};
    m_registro.dtagendamento = QDate::currentDate();
    m_registro.status = QStringLiteral("A");
    m_editando = true;
    lblCodAgenda->clear();
    lblDtAgenda->setText(reports::dataBR(m_registro.dtagendamento));
    lblStatus->setText(nomeStatusAgenda(m_registro.status));
    edtDtServico->clear();
    edtHrServico->clear();
    edtCodCli->clear();
    memServico->clear();
    mostraCliente();
    habilita();
    edtDtServico->setFocus();
}

// Edits the picked appointment in place; the fields already hold what abreAgendamento loaded.
void TfrmAgendamento::btnAlterarClick()
{
    if (m_editando || m_atual == 0)
        return;
    m_editando = true;
    PageControl1->setCurrentWidget(TabSheet1);
    habilita();
    edtDtServico->setFocus();
}

// Builds the record to save from a copy of m_registro, so a refused or failed save leaves
// m_registro as it was.
void TfrmAgendamento::btnSalvarClick()
{
    if (!m_editando)
        return;
    bool ok = false;
    const QDate dt = people::dataDigitada(edtDtServico, &ok);
    Agendamento a = m_registro;
    // A blank date becomes an invalid QDate and is left to gravaAgendamento to accept or refuse.
    a.dtservico = ok ? dt : QDate();
    a.hrservico = people::textoMascara(edtHrServico).trimmed();
    // The hour mask with no digits reads back as ":", stored as an empty hour.
    if (a.hrservico == u":")
        a.hrservico.clear();
    // Text that is not a number gives code 0.
    a.codcli = edtCodCli->text().trimmed().toLongLong();
    a.servico = memServico->toPlainText();
    // Only typed text that fails to parse is stopped here; an empty field passes on as a blank
    // date.
    if (!ok && !people::textoMascara(edtDtServico).isEmpty()) {
        mensagem(this, QStringLiteral("A data de serviço \"%1\" não é uma data válida.").arg(edtDtServico->text()),
                 QStringLiteral("Atenção"), Icon::Warning);
        edtDtServico->setFocus(Qt::OtherFocusReason);
        edtDtServico->selectAll();
        return;
    }
    int codigo = 0;
    std::optional<Recusa> recusa;
    const bool gravou = executa([&] {
        // Recusa is caught inside the lambda, so executa counts a refusal as a normal return and
        // only other failures make gravou false.
        try {
            codigo = gravaAgendamento(a);
        } catch (const Recusa& r) {
            recusa = r;
        }
    });
    if (recusa) {
        mensagem(this, recusa->texto(), recusa->titulo(), Icon::Warning);
        // A refusal with no service date puts the cursor back on the date; the window stays in
        // editing mode either way.
        if (!a.dtservico.isValid())
            edtDtServico->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!gravou)
        return;
    m_editando = false;
    // Jumps the calendar to the saved service day so the listing shows the saved appointment.
    MonthCalendar1->setSelectedDate(a.dtservico);
    carregaDia();
    // gravaAgendamento's returned code is reopened; a new record is shown as 'A', an edited one
    // keeps the status the list showed.
    abreAgendamento(codigo, a.codagenda == 0 ? QStringLiteral("A") : m_statusMostrado);
}

// Leaves editing and reloads the picked appointment from the database, dropping whatever was
// typed; with none picked it only resets the buttons.
void TfrmAgendamento::btnCancelarClick()
{
    if (!m_editando)
        return;
    m_editando = false;
    if (m_atual != 0)
        abreAgendamento(m_atual, m_statusMostrado);
    else
        habilita();
}

// Shared by the three status buttons and context actions. It repeats the button rule because the
// context menu reaches it without the enable check, asks, then hands the change to
// mudaStatusAgenda with the shown status as the expected old value.
void TfrmAgendamento::mudaStatus(const QString& novo, const QString& texto)
{
    if (m_editando || m_atual == 0)
        return;
    if (!mudancaPermitida(m_statusMostrado, novo))
        return;
    if (!shell::pergunta(this, texto, kPergunta))
        return;
    MudancaAgenda r = MudancaAgenda::Recusada;
    // Recusada is the default left in r when the call does not assign it; only
    // AlteradaEmOutraEstacao gets a message.
    if (!executa([&] { r = mudaStatusAgenda(m_atual, m_statusMostrado, novo); }))
        return;
    if (r == MudancaAgenda::AlteradaEmOutraEstacao)
        mensagem(this,
                 QStringLiteral("Esse agendamento foi alterado em outra estação de trabalho. Nada foi gravado; "
                                "a lista será atualizada."),
                 QStringLiteral("Atenção"), Icon::Warning);
    carregaDia();
    // the picked appointment now shows its state as stored
    const int codigo = m_atual;
    QString status;
    // Rereads the stored status so the next guard compares against the database, not the stale
    // list; if the row is gone, status stays empty and abreAgendamento reports it as deleted.
    executa([&] {
        if (const std::optional<Agendamento> a = lerAgendamento(codigo))
            status = a->status;
    });
    abreAgendamento(codigo, status);
}

// 'C' confirms the visit.
void TfrmAgendamento::btnConfServicoClick()
{
    mudaStatus(QStringLiteral("C"), QStringLiteral("Tem certeza de que quer confirmar a visita desse cliente?"));
}

// 'D' discards the appointment.
void TfrmAgendamento::btnCanServicoClick()
{
    mudaStatus(QStringLiteral("D"), QStringLiteral("Tem certeza de que quer descartar esse agendamento?"));
}

// 'A' reopens it.
void TfrmAgendamento::btnReabrirClick()
{
    mudaStatus(QStringLiteral("A"), QStringLiteral("Tem certeza de que quer reabrir a visita desse cliente?"));
}

// Context actions work on the row under the grid's current index, picking it first and acting only
// when that succeeded.
void TfrmAgendamento::Confirmar1Click()
{
    if (pegaLinhaSelecionada())
        btnConfServicoClick();
}

void TfrmAgendamento::Descartar1Click()
{
    if (pegaLinhaSelecionada())
        btnCanServicoClick();
}

void TfrmAgendamento::Reabrir1Click()
{
    if (pegaLinhaSelecionada())
        btnReabrirClick();
}

// A search dialog picks the client; an empty optional means nothing was chosen and the field is
// untouched.
void TfrmAgendamento::btnBuscaClick()
{
    if (!m_editando)
        return;
    if (const std::optional<int> cod = TfrmProcuraCleinteServico::escolhe(this)) {
        edtCodCli->setText(QString::number(*cod));
        // Called directly since setting the text does not cause a focus-out, so the new code is
        // checked and shown at once.
        edtCodCliExit();
    }
}

// Only while editing: refreshes client data and warns when a typed code finds no client, which
// shows up as an empty client name.
void TfrmAgendamento::edtCodCliExit()
{
    if (!m_editando)
        return;
    mostraCliente();
    if (!edtCodCli->text().trimmed().isEmpty() && lblCliente->text().isEmpty())
        mensagem(this, QStringLiteral("Não existe cliente com o código %1.").arg(edtCodCli->text().trimmed()),
                 QStringLiteral("Atenção"), Icon::Warning);
}

// Esc first leaves editing; a second Esc, or one when idle, closes the window.
void TfrmAgendamento::teclaEsc()
{
    if (m_editando)
        btnCancelarClick();
    else
        reject();
}

bool TfrmAgendamento::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            DBGrid1DblClick();
            // Consumed so Enter on the grid only opens the row and goes no further.
            return true;
        }
    }
    if (obj == edtCodCli && ev->type() == QEvent::FocusOut && shell::saidaDeVerdade(ev))
        QMetaObject::invokeMethod(this, &TfrmAgendamento::edtCodCliExit, Qt::QueuedConnection);
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace os

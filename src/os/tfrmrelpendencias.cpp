/*
 * Two windows. TfrmRelPendencias reuses PesquisaLista to search technicians through tecnicosComOS,
 * and opening a chosen row runs TfrmListaPendencias modally for that technician's codfunc and
 * name. The list window filters pendenciasTecnico by client text, a date range and a warranty
 * type. Changing the type, leaving a date field or printing queries at once on the interface
 * thread, while typing in the client field goes through a BackgroundSearch whose result reaches
 * mostra. mostra keeps the rows in m_linhas and fills the grid and labels, and relatorio prints
 * exactly those rows as a landscape banded report.
 */
#include "tfrmrelpendencias.h"
#include "gradeoficina.h"

#include "db/backgroundsearch.h"
#include "shell/errordisplay.h"

#include "people/campos.h"
#include "reports/formatacao.h"
#include "shell/tfrmmodelo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

namespace os {

using namespace reports;

TfrmRelPendencias::TfrmRelPendencias(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Relatório de Pendências"), QStringLiteral("Digite o nome do técnico responsável:"),
                    {{QStringLiteral("codfunc"), QStringLiteral("Código")}, {QStringLiteral("nome"), QStringLiteral("Nome")}})
{
    setObjectName(QStringLiteral("frmRelPendencias"));
    // a technician taken from the list opens that technician's pending list over this one
    disconnect(DBGrid1, &QTableView::doubleClicked, this, &PesquisaLista::DBGrid1DblClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmRelPendencias::abreLista);
    pesquisa();
    buscaEmSegundoPlano();
}

bool TfrmRelPendencias::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter on the grid opens the list as a double click does, and is consumed so the base class's
    // filter never sees it.
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            abreLista();
            return true;
        }
    }
    return PesquisaLista::eventFilter(obj, ev);
}

// busca answers the immediate search for a given text; preparaBusca below answers the deferred
// one.
QList<QVariantMap> TfrmRelPendencias::busca(const QString& texto)
{
    return tecnicosComOS(texto);
}

stock::PesquisaLista::Busca TfrmRelPendencias::preparaBusca()
{
    // The text is captured when the search is prepared, so a later keystroke cannot change a query
    // that is already queued.
    return [texto = edtPesquisa->text()] { return tecnicosComOS(texto); };
}

void TfrmRelPendencias::abreLista()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // With no current row, or one beyond linhasMostradas, nothing opens.
    if (!i.isValid() || i.row() >= linhasMostradas().size())
        return;
    const QVariantMap r = linhasMostradas().at(i.row());
    // The list runs modally on top of this window, which waits until the list is closed.
    TfrmListaPendencias lista(r.value(QStringLiteral("codfunc")).toInt(), r.value(QStringLiteral("nome")).toString(), this);
    lista.exec();
}

TfrmListaPendencias::TfrmListaPendencias(int codfunc, const QString& nome, QWidget* parent)
    : shell::TfrmModelo(parent)
    , m_codfunc(codfunc)
    , m_nome(nome)
{
    setObjectName(QStringLiteral("frmListaPendencias"));
    setWindowTitle(QStringLiteral("Relação de Pendências"));
    resize(1000, 560);

    auto* cab = new QVBoxLayout;
    lblTecnico = new QLabel(QStringLiteral("Técnico: ") + nome, Panel1);
    lblTecnico->setObjectName(QStringLiteral("lblTecnico"));
    cab->addWidget(lblTecnico);
    cab->addWidget(new QLabel(QStringLiteral("Digite o nome do cliente:"), Panel1));
    Edit1 = people::campoMaiusculo(Panel1, QStringLiteral("Edit1"));
    cab->addWidget(Edit1);
    auto* datas = new QHBoxLayout;
    D1 = people::campoData(Panel1, QStringLiteral("D1"));
    D2 = people::campoData(Panel1, QStringLiteral("D2"));
    datas->addWidget(D1);
    datas->addWidget(D2);
    cab->addLayout(datas);
    barra()->addLayout(cab, 1);
    auto* caixa = new QGroupBox(QStringLiteral("Tipo de Garantia:"), Panel1);
    auto* lc = new QVBoxLayout(caixa);
    rgTipo = new QButtonGroup(this);
    int id = 0;
    // The button ids 0, 1 and 2 follow this order, and tipo() maps them back; reordering the
    // labels changes which filter each one selects.
    for (const QString& t : {QStringLiteral("Em Garantia"), QStringLiteral("Fora de Garantia"), QStringLiteral("Todos")}) {
        auto* b = new QRadioButton(t, caixa);
        rgTipo->addButton(b, id++);
        lc->addWidget(b);
    }
    barra()->addWidget(caixa);
    SpeedButton1 = new QPushButton(QStringLiteral("Imprimir"), Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    barra()->addWidget(SpeedButton1);
    barra()->addWidget(btnSair);

    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"));
    area()->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    lblQuantidade = new QLabel(Panel2);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    lblCliente = new QLabel(Panel2);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade:"), Panel2));
    rodape->addWidget(lblQuantidade);
    rodape->addSpacing(30);
    rodape->addWidget(new QLabel(QStringLiteral("Cliente:"), Panel2));
    rodape->addWidget(lblCliente, 1);
    area()->addLayout(rodape);

    // Only typing uses this background search. Its result is shown through mostra, and a failure
    // is shown as a database error.
    m_busca = new db::BackgroundSearch(this);
    connect(m_busca, &db::BackgroundSearch::finished, this,
            [this](const std::any& r) { mostra(std::any_cast<const QList<QVariantMap>&>(r)); });
    connect(m_busca, &db::BackgroundSearch::failed, this, [this](const QString& m) { shell::mostraErroBanco(this, m); });
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmListaPendencias::edit1Digitado);
    connect(rgTipo, &QButtonGroup::idClicked, this, &TfrmListaPendencias::Edit1Change);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmListaPendencias::SpeedButton1Click);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The footer's client label follows the current row, read back from the grid through
    // linhaDaGrade.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        lblCliente->setText(linhaDaGrade(static_cast<QStandardItemModel*>(DBGrid1->model()), i.row())
                                .value(QStringLiteral("cliente"))
                                .toString());
    });
    // The filter watches these fields so that leaving a date reruns the query.
    D1->installEventFilter(this);
    D2->installEventFilter(this);

    people::mostraData(D1, QDate::currentDate().addDays(-30));
    people::mostraData(D2, QDate::currentDate());
    rgTipo->button(2)->setChecked(true);
    Edit1Change();
}

TipoGarantia TfrmListaPendencias::tipo() const
{
    switch (rgTipo->checkedId()) {
    case 0: return TipoGarantia::EmGarantia;
    case 1: return TipoGarantia::ForaDeGarantia;
    default: return TipoGarantia::Todos;
    }
}

std::function<QList<QVariantMap>()> TfrmListaPendencias::consultaAtual()
{
    // D1 is checked before D2 is read, so a bad D1 returns before D2 is looked at.
    const std::optional<QDate> de = dataDaCaixa(this, D1);
    if (!de)
        return {};
    const std::optional<QDate> ate = dataDaCaixa(this, D2);
    if (!ate)
        return {};
    // The function captures values, not widgets, so it can run away from the interface thread, and
    // later edits do not affect it.
    return [codfunc = m_codfunc, t = tipo(), cliente = Edit1->text(), de = *de, ate = *ate] {
        return pendenciasTecnico(codfunc, t, cliente, de, ate);
    };
}

void TfrmListaPendencias::Edit1Change()
{
    const auto consulta = consultaAtual();
    if (!consulta)
        return;
    // The pending typed search is cancelled before the direct query runs, so both are not in
    // flight for this window at once.
    m_busca->cancel();
    executa([&] { mostra(consulta()); });
}

void TfrmListaPendencias::edit1Digitado()
{
    // A bad date gives an empty function, so no request is made.
    if (const auto consulta = consultaAtual())
        m_busca->request([consulta] { return std::any(consulta()); });
}

void TfrmListaPendencias::mostra(const QList<QVariantMap>& linhas)
{
    m_linhas = linhas;
    // A null atraso shows blank. Otherwise the cell shows a sign and at least two digits: -3 gives
    // "-03", 12 gives "12" and 0 gives "00".
    ColunaGrade atraso{QStringLiteral("Atraso"),
                       [](const QVariantMap& r) {
                           const int d = r.value(QStringLiteral("atraso")).toInt();
                           if (r.value(QStringLiteral("atraso")).isNull())
                               return QString();
                           return (d < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(std::abs(d), 2, 10, QLatin1Char('0'));
                       },
                       Qt::AlignRight};
    preencheGrade(static_cast<QStandardItemModel*>(DBGrid1->model()),
                  {colData(QStringLiteral("Data"), QStringLiteral("dtpedido")),
                   colData(QStringLiteral("Previsão"), QStringLiteral("dtprevisao")), atraso,
                   colTexto(QStringLiteral("OS"), QStringLiteral("numped")),
                   colTexto(QStringLiteral("Status"), QStringLiteral("status")),
                   colTexto(QStringLiteral("Garantia"), QStringLiteral("GARANTIA")),
                   colTexto(QStringLiteral("Nº Série"), QStringLiteral("numeroserie")),
                   colTexto(QStringLiteral("Marca"), QStringLiteral("marca")),
                   colTexto(QStringLiteral("Modelo"), QStringLiteral("modelo")),
                   colTexto(QStringLiteral("Aparelho"), QStringLiteral("aparelho"))},
                  m_linhas);
    // The count is padded to two digits, so 7 rows show "07".
    lblQuantidade->setText(QStringLiteral("%1").arg(m_linhas.size(), 2, 10, QLatin1Char('0')));
    lblCliente->clear();
    // With no rows nothing is made current, and the client label stays blank.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
}

BandedReport TfrmListaPendencias::relatorio() const
{
    BandedReport rel(QStringLiteral("Relação de Pendências"));
    rel.setPage(BandedReport::Paper::A4, QPageLayout::Landscape);
    const double w = rel.printableWidth();
    const FontSpec negrito{QStringLiteral("MS Sans Serif"), 10, true};
    // The title repeats on every page. It shows the technician's name, the period as typed in D1
    // and D2, and the type label.
    Band titulo(QStringLiteral("title"), Repeat::EveryPage);
    titulo.text(0, 0, w, QStringLiteral("Relação de Pendências"), FontSpec{QStringLiteral("MS Sans Serif"), 12, true},
                Qt::AlignHCenter)
        .pageText(0, 0, w, FontSpec{QStringLiteral("MS Sans Serif"), 8}, Qt::AlignRight, QStringLiteral("Página: %1 de %2"))
        .text(0, 7, w, m_nome, FontSpec{QStringLiteral("MS Sans Serif"), 10}, Qt::AlignHCenter)
        .text(0, 13, w, QStringLiteral("Período: ") + D1->text() + QStringLiteral(" a ") + D2->text(), negrito, Qt::AlignHCenter)
        .text(0, 19, w, QStringLiteral("Tipo: ") + rotuloGarantia(tipo()), negrito, Qt::AlignHCenter)
        .setHeight(26);
    rel.setTitleBand(titulo);
    // Eight widths and alignments, one per heading and per detail field below, in the same order;
    // only Atraso is right-aligned.
    const ColumnLayout cols(w, {8, 14, 16, 16, 16, 14, 26, 8},
                            {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft,
                             Qt::AlignLeft, Qt::AlignRight});
    Band cab(QStringLiteral("header"), Repeat::EveryPage);
    cab.headings(cols, 0,
                 {QStringLiteral("OS:"), QStringLiteral("Marca:"), QStringLiteral("Modelo:"), QStringLiteral("Serial:"),
                  QStringLiteral("Aparelho:"), QStringLiteral("Garantia:"), QStringLiteral("Status"), QStringLiteral("Atraso")},
                 FontSpec{QStringLiteral("MS Sans Serif"), 10})
        .rule(5.5)
        .setHeight(6.5);
    rel.setHeaderBand(cab);
    Band det(QStringLiteral("detail"));
    const FontSpec oito{QStringLiteral("MS Sans Serif"), 8};
    det.fields(cols, 0.5,
               {Band::column(QStringLiteral("numped")), Band::column(QStringLiteral("marca")),
                Band::column(QStringLiteral("modelo")), Band::column(QStringLiteral("numeroserie")),
                Band::column(QStringLiteral("aparelho")), Band::column(QStringLiteral("GARANTIA")),
                Band::column(QStringLiteral("status")), Band::column(QStringLiteral("atraso"))},
               oito)
        .setHeight(4.5);
    rel.setDetailBand(det);
    // The report prints m_linhas as last shown; it does not run a fresh query.
    rel.setRows(m_linhas);
    return rel;
}

void TfrmListaPendencias::SpeedButton1Click()
{
    {
        // The client filter is cleared with signals blocked, so no background search starts.
        // Edit1Change then reruns the query at once without it, and the report prints that result
        // for the whole period and type.
        const QSignalBlocker semBusca(Edit1);
        Edit1->clear();
    }
    Edit1Change();
    executa([&] { relatorio().execute(this); });
}

bool TfrmListaPendencias::eventFilter(QObject* obj, QEvent* ev)
{
    // The query is queued so it runs after the focus change has finished rather than inside the
    // event; saidaDeVerdade decides which focus losses count.
    if ((obj == D1 || obj == D2) && ev->type() == QEvent::FocusOut && shell::saidaDeVerdade(ev))
        QMetaObject::invokeMethod(this, &TfrmListaPendencias::Edit1Change, Qt::QueuedConnection);
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace os

/*
 * Builds the pending-parts screen: a radio filter picks either a text search or a date range, and
 * four grids (pending or arrived, each detailed or summed by part) show the rows read for it.
 * Typing queues a background read of the visible list only, while a radio change, Procurar or an
 * arrival record cancels that queue and reads the visible list at once through executa. The
 * filter, the per-list "read" flags and the per-list "cut" flags are shared state. novoFiltro
 * stores the filter, marks all four lists unread and empties the hidden ones, and a tab change
 * reads any list still unread. Recording an arrival works on the current row of the pending
 * detailed grid and then reloads with the same filter.
 */
#include "tfrmcontrolepecaspendentes.h"
#include "gradeoficina.h"

#include "db/backgroundsearch.h"
#include "people/campos.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "shell/errordisplay.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace os {

namespace {

QStandardItemModel* modeloDe(QTableView* g)
{
    // The cast is unchecked, so this holds only for grids whose model is a QStandardItemModel,
    // which preencheGrade is then handed.
    return static_cast<QStandardItemModel*>(g->model());
}

const QList<ColunaGrade>& colunasAnaliticas()
{
    // Built once on first call and shared by both detailed grids; each second string is the key
    // read from a row map, and mostraAtual reads the same keys for its panel.
    static const QList<ColunaGrade> c{colData(QStringLiteral("Dt \"OS\""), QStringLiteral("dtpedido")),
                                      colTexto(QStringLiteral("Cód. Fabricante"), QStringLiteral("codfabricante")),
                                      colTexto(QStringLiteral("Descrição"), QStringLiteral("descricao")),
                                      colNumero(QStringLiteral("Qtde"), QStringLiteral("qt"), QStringLiteral("##,##0.###")),
                                      colTexto(QStringLiteral("\"OS\""), QStringLiteral("numped")),
                                      colTexto(QStringLiteral("Fornecedor"), QStringLiteral("fantasia")),
                                      colTexto(QStringLiteral("Protocolo"), QStringLiteral("protocologarantia")),
                                      colData(QStringLiteral("Dt Protocolo"), QStringLiteral("dtprotocologarantia")),
                                      colTexto(QStringLiteral("Cód. Cliente"), QStringLiteral("codcli")),
                                      colTexto(QStringLiteral("Cliente"), QStringLiteral("cliente"))};
    return c;
}

const QList<ColunaGrade>& colunasSinteticas()
{
    // The summed grids show only the part and its total quantity, with the same quantity mask as
    // the detailed ones.
    static const QList<ColunaGrade> c{colTexto(QStringLiteral("Cód. Fabricante"), QStringLiteral("codfabricante")),
                                      colTexto(QStringLiteral("Descrição"), QStringLiteral("descricao")),
                                      colNumero(QStringLiteral("Qtde"), QStringLiteral("qt"), QStringLiteral("##,##0.###"))};
    return c;
}

} // namespace

TfrmControlePecasPendentes::TfrmControlePecasPendentes(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmControlePecasPendentes"));
    setWindowTitle(QStringLiteral("Controle de Peças Pendentes"));
    resize(1000, 640);

    auto* caixa = new QGroupBox(QStringLiteral("Filtros:"), Panel1);
    auto* gl = new QGridLayout(caixa);
    // Button ids run from 1 to 6 in the order of itens; filtroMarcado and rgClick both depend on
    // that numbering, and ids 5 and 6 are the two date filters.
    rg = new QButtonGroup(this);
    const QStringList itens{QStringLiteral("Fornecedor"), QStringLiteral("Cliente"), QStringLiteral("Peça"),
                            QStringLiteral("Protocolo"), QStringLiteral("Dt. \"OS\""), QStringLiteral("Dt. Protocolo")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        rg->addButton(b, i + 1);
        // Two buttons per row, e.g. i = 4 ("Dt. OS") lands in row 2, column 0.
        gl->addWidget(b, i / 2, i % 2);
    }
    barra()->addWidget(caixa);
    auto* entrada = new QVBoxLayout;
    lblPrompt = new QLabel(Panel1);
    edt = people::campoMaiusculo(Panel1, QStringLiteral("edt"));
    lblDatas = new QLabel(Panel1);
    d1 = people::campoData(Panel1, QStringLiteral("d1"));
    d2 = people::campoData(Panel1, QStringLiteral("d2"));
    btnProcurar = new QPushButton(QStringLiteral("Procurar"), Panel1);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnProcurar->setAutoDefault(false);
    entrada->addWidget(lblPrompt);
    entrada->addWidget(edt);
    entrada->addWidget(lblDatas);
    auto* datas = new QHBoxLayout;
    datas->addWidget(d1);
    datas->addWidget(d2);
    datas->addWidget(btnProcurar);
    entrada->addLayout(datas);
    barra()->addLayout(entrada, 1);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    barra()->addWidget(btnSair);

    PageControl1 = new QTabWidget(Panel2);
    area()->addWidget(PageControl1);
    // Each outer tab is a sub-tab widget whose index 0 is the detailed grid with its detail label
    // and index 1 the summed grid; listaVisivel and atualizaChegada read those indexes, so their
    // order must not change.
    auto pagina = [this](QTableView*& analitica, QTableView*& sintetica, QLabel*& painel, const QString& nome) {
        auto* sub = new QTabWidget;
        auto* a = new QWidget;
        auto* la = new QVBoxLayout(a);
        analitica = novaGrade(a, QStringLiteral("grd") + nome + QStringLiteral("Analitica"));
        painel = new QLabel(a);
        painel->setObjectName(QStringLiteral("lbl") + nome + QStringLiteral("Atual"));
        painel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        la->addWidget(analitica, 1);
        la->addWidget(painel);
        auto* s = new QWidget;
        sintetica = novaGrade(s, QStringLiteral("grd") + nome + QStringLiteral("Sintetica"));
        (new QVBoxLayout(s))->addWidget(sintetica);
        sub->addTab(a, QStringLiteral("Relação Analítica"));
        sub->addTab(s, QStringLiteral("Relação Sintética"));
        return sub;
    };
    tabPendentes = pagina(grdPendAnalitica, grdPendSintetica, lblPendAtual, QStringLiteral("Pend"));
    tabAtendidas = pagina(grdAtendAnalitica, grdAtendSintetica, lblAtendAtual, QStringLiteral("Atend"));
    PageControl1->addTab(tabPendentes, QStringLiteral("Relação de Peças Pendentes"));
    PageControl1->addTab(tabAtendidas, QStringLiteral("Relação das Peças Atendidas"));
    btnChegada = new QPushButton(QStringLiteral("Registrar chegada da peça"), Panel2);
    btnChegada->setObjectName(QStringLiteral("btnChegada"));
    btnChegada->setAutoDefault(false);
    area()->addWidget(btnChegada, 0, Qt::AlignLeft);
    // Hidden until a list comes back cut at kLimitePecas; mostraCorte toggles it for whichever
    // list is visible.
    lblMais = new QLabel(avisoListaCortada(kLimitePecas, QStringLiteral("Escolha um filtro e digite mais do texto, "
                                                                        "ou procure por um período menor.")),
                         Panel2);
    lblMais->setObjectName(QStringLiteral("lblMais"));
    lblMais->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblMais->hide();
    area()->addWidget(lblMais);

    // idClicked comes only from user clicks, so the programmatic check in the constructor calls
    // rgClick directly.
    connect(rg, &QButtonGroup::idClicked, this, [this] { rgClick(); });
    m_busca = new db::BackgroundSearch(this);
    connect(m_busca, &db::BackgroundSearch::finished, this, [this](const std::any& r) {
        // The result carries its own Lista, so it fills the grid it was read for even if the user
        // switched tabs while it was on its way; a different payload type would make any_cast
        // throw std::bad_any_cast.
        const auto& [lista, linhas] = std::any_cast<const std::pair<Lista, ListaLimitada>&>(r);
        // Cleared before the rows are shown, so buscando already reports false while mostraLista
        // runs.
        m_aCaminho = false;
        mostraLista(lista, linhas);
    });
    connect(m_busca, &db::BackgroundSearch::failed, this, [this](const QString& m) {
        m_aCaminho = false;
        shell::mostraErroBanco(this, m);
    });
    connect(edt, &QLineEdit::textChanged, this, [this] { edtChange(); });
    connect(btnProcurar, &QPushButton::clicked, this, &TfrmControlePecasPendentes::btnProcurarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnChegada, &QPushButton::clicked, this, &TfrmControlePecasPendentes::btnChegadaClick);
    // Each detailed grid's current-row change refreshes only its own detail label.
    for (auto [g, p] : {std::pair{grdPendAnalitica, lblPendAtual}, std::pair{grdAtendAnalitica, lblAtendAtual}}) {
        QTableView* grade = g;
        QLabel* painel = p;
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grade, painel] { mostraAtual(grade, painel); });
    }
    // the arrival is recorded on a pending part only
    auto atualizaChegada = [this] {
        // Enabled only with the outer tab on pending parts, the inner tab on the detailed list
        // (index 0) and a row current there, because btnChegadaClick reads that grid whatever tab
        // is showing.
        btnChegada->setEnabled(PageControl1->currentWidget() == tabPendentes && tabPendentes->currentIndex() == 0
                               && grdPendAnalitica->currentIndex().isValid());
    };
    connect(PageControl1, &QTabWidget::currentChanged, this, atualizaChegada);
    connect(tabPendentes, &QTabWidget::currentChanged, this, atualizaChegada);
    // a list is read when it is shown: the summed ones walk every pending line
    for (QTabWidget* t : {PageControl1, tabPendentes, tabAtendidas})
        connect(t, &QTabWidget::currentChanged, this, [this] {
            // Each list keeps its own cut flag, so the warning follows the list now in view.
            mostraCorte();
            // A list already read for m_filtro is shown as it is; only unread ones go to the
            // background search.
            if (!m_lida[listaVisivel()])
                pedeVisivel();
        });
    // Moving the current row onto or off a row also changes whether an arrival can be recorded.
    connect(grdPendAnalitica->selectionModel(), &QItemSelectionModel::currentRowChanged, this, atualizaChegada);

    // FormCreate
    people::mostraData(d1, QDate::currentDate());
    people::mostraData(d2, QDate::currentDate());
    // Starts on the supplier filter; rgClick then loads the visible list with an empty filter.
    rg->button(1)->setChecked(true);
    rgClick();
    PageControl1->setCurrentIndex(0);
    // Sets the button's first state, since neither tab change nor row change may have fired yet.
    atualizaChegada();
}

FiltroPecas TfrmControlePecasPendentes::filtroMarcado() const
{
    // checkedId gives -1 when no button is checked, which falls to Nenhum.
    switch (rg->checkedId()) {
    case 1: return FiltroPecas::Fornecedor;
    case 2: return FiltroPecas::Cliente;
    case 3: return FiltroPecas::Peca;
    case 4: return FiltroPecas::Protocolo;
    case 5: return FiltroPecas::DtOS;
    case 6: return FiltroPecas::DtProtocolo;
    default: return FiltroPecas::Nenhum;
    }
}

void TfrmControlePecasPendentes::rgClick()
{
    static const QStringList prompts{QStringLiteral("Digite o nome do fornecedor desejado"),
                                     QStringLiteral("Digite o nome do cliente desejado"),
                                     QStringLiteral("Digite o nome da peça desejada"),
                                     QStringLiteral("Digite o código do protocolo desejado"),
                                     QStringLiteral("Digite o período da data da \"OS\""),
                                     QStringLiteral("Digite o período da data do protocolo")};
    const int id = rg->checkedId();
    // Date filters (ids 5 and 6) show the two date boxes and Procurar; text filters 1 to 4 show
    // the text box and search as it changes.
    const bool datas = id >= 5;
    lblPrompt->setVisible(!datas);
    edt->setVisible(!datas);
    lblDatas->setVisible(datas);
    d1->setVisible(datas);
    d2->setVisible(datas);
    btnProcurar->setVisible(datas);
    if (datas)
        lblDatas->setText(prompts.value(id - 1));
    else
        lblPrompt->setText(prompts.value(id - 1));
    // Keeps clear() from emitting textChanged, which would call edtChange and queue a background
    // search on top of the direct load below.
    const QSignalBlocker semBusca(edt);
    edt->clear();
    // the lists show every part again until something is typed
    carrega(FiltroPendencias{});
}

void TfrmControlePecasPendentes::edtChange()
{
    const FiltroPecas f = filtroMarcado();
    // Date filters search only through Procurar, and with no filter checked typing does nothing.
    if (f == FiltroPecas::DtOS || f == FiltroPecas::DtProtocolo || f == FiltroPecas::Nenhum)
        return;
    // typing searches after a pause, off the interface thread
    novoFiltro(FiltroPendencias{f, edt->text(), {}, {}});
    pedeVisivel();
}

void TfrmControlePecasPendentes::novoFiltro(const FiltroPendencias& filtro)
{
    // The visible list keeps its rows on screen until its new read replaces them.
    m_filtro = filtro;
    // the hidden lists no longer answer the filter: emptied, read again when shown
    for (int l = 0; l < 4; ++l) {
        m_lida[l] = false;
        if (l != listaVisivel())
            mostraLista(Lista(l), {}, false);
    }
}

void TfrmControlePecasPendentes::pedeVisivel()
{
    // Stays true until finished or failed clears it, or carrega cancels the search.
    m_aCaminho = true;
    // The list and a copy of the filter are captured by value because the lambda runs in the
    // search's worker, where leLista touches no widget.
    m_busca->request([lista = listaVisivel(), filtro = m_filtro] {
        return std::any(std::pair{lista, leLista(lista, filtro)});
    });
}


void TfrmControlePecasPendentes::btnProcurarClick()
{
    const FiltroPecas f = filtroMarcado();
    if (f != FiltroPecas::DtOS && f != FiltroPecas::DtProtocolo)
        return;
    const std::optional<QDate> de = dataDaCaixa(this, d1);
    if (!de)
        return;
    // D2 is read only after D1 has given a date; either failure ends without loading.
    const std::optional<QDate> ate = dataDaCaixa(this, d2);
    if (!ate)
        return;
    // Date searches carry no text, only the two dates.
    carrega(FiltroPendencias{f, {}, *de, *ate});
}

TfrmControlePecasPendentes::Lista TfrmControlePecasPendentes::listaVisivel() const
{
    const bool atendidas = PageControl1->currentWidget() == tabAtendidas;
    const bool sintetica = (atendidas ? tabAtendidas : tabPendentes)->currentIndex() == 1;
    // E.g. outer tab on arrived parts and inner index 1 gives AtendSintetica; any other outer page
    // counts as pending.
    return atendidas ? (sintetica ? AtendSintetica : AtendAnalitica) : (sintetica ? PendSintetica : PendAnalitica);
}

ListaLimitada TfrmControlePecasPendentes::leLista(Lista lista, const FiltroPendencias& filtro)
{
    const bool atendidas = lista == AtendAnalitica || lista == AtendSintetica;
    ListaLimitada l;
    // Summed and detailed reads are both capped at kLimitePecas and report through cortada whether
    // rows were left out.
    if (lista == PendSintetica || lista == AtendSintetica)
        l.linhas = pecasSinteticas(atendidas, filtro, kLimitePecas, &l.cortada);
    else
        l.linhas = pecasAnaliticas(atendidas, filtro, kLimitePecas, &l.cortada);
    return l;
}

void TfrmControlePecasPendentes::carrega(const FiltroPendencias& filtro)
{
    // Drops any queued background read first, so a late result for an older filter cannot
    // overwrite the rows loaded here.
    m_busca->cancel();
    m_aCaminho = false;
    novoFiltro(filtro);
    const Lista lista = listaVisivel();
    // Reads and shows the visible list at once on the interface thread; the other lists wait until
    // shown.
    executa([&] { mostraLista(lista, leLista(lista, filtro)); });
}

void TfrmControlePecasPendentes::mostraCorte()
{
    lblMais->setVisible(m_cortada[listaVisivel()]);
}

void TfrmControlePecasPendentes::mostraLista(Lista lista, const ListaLimitada& lidas, bool lida)
{
    const QList<QVariantMap>& linhas = lidas.linhas;
    // The cut flag is stored before mostraCorte, which shows the flag of the visible list, not
    // necessarily of this one.
    m_cortada[lista] = lidas.cortada;
    mostraCorte();
    const bool sintetica = lista == PendSintetica || lista == AtendSintetica;
    QTableView* g = lista == PendAnalitica     ? grdPendAnalitica
                    : lista == PendSintetica   ? grdPendSintetica
                    : lista == AtendAnalitica  ? grdAtendAnalitica
                                               : grdAtendSintetica;
    preencheGrade(modeloDe(g), sintetica ? colunasSinteticas() : colunasAnaliticas(), linhas);
    // Making row 0 current fires currentRowChanged, which refreshes the detail label and the
    // arrival button.
    if (g->model()->rowCount() > 0)
        g->setCurrentIndex(g->model()->index(0, 0));
    // Called directly as well so that an emptied list clears its panel, where no row change may
    // fire.
    if (lista == PendAnalitica)
        mostraAtual(grdPendAnalitica, lblPendAtual);
    else if (lista == AtendAnalitica)
        mostraAtual(grdAtendAnalitica, lblAtendAtual);
    // novoFiltro passes false so emptied lists are read again when shown; real reads leave it
    // true.
    m_lida[lista] = lida;
}

void TfrmControlePecasPendentes::mostraAtual(QTableView* grade, QLabel* painel)
{
    const QVariantMap r = linhaDaGrade(modeloDe(grade), grade->currentIndex().row());
    // An empty map means no row is current, so the panel is blanked.
    if (r.isEmpty()) {
        painel->clear();
        return;
    }
    auto data = [&r](const char* c) { return reports::dataBR(r.value(QString::fromLatin1(c)).toDate()); };
    painel->setText(
        QStringLiteral("Dt. \"OS\": %1    Nº \"OS\": %2    Cód Fabricante: %3    Descrição: %4\n"
                       "Cliente: %5    Nº Protocolo: %6    Qtde: %7    Dt. Protocolo: %8    Fornecedor: %9")
            .arg(data("dtpedido"), r.value(QStringLiteral("numped")).toString(),
                 r.value(QStringLiteral("codfabricante")).toString(), r.value(QStringLiteral("descricao")).toString(),
                 r.value(QStringLiteral("cliente")).toString(), r.value(QStringLiteral("protocologarantia")).toString(),
                 reports::formatMask(QStringLiteral("##,##0.###"), reports::Decimal::fromVariant(r.value(QStringLiteral("qt")))),
                 data("dtprotocologarantia"), r.value(QStringLiteral("fantasia")).toString()));
}

void TfrmControlePecasPendentes::btnChegadaClick()
{
    // Always the pending detailed grid, whichever tab is showing; the button is only enabled when
    // that grid is visible with a current row.
    const QVariantMap r = linhaDaGrade(modeloDe(grdPendAnalitica), grdPendAnalitica->currentIndex().row());
    if (r.isEmpty())
        return;
    const qlonglong numped = r.value(QStringLiteral("numped")).toLongLong();
    const QString caption = QStringLiteral("Registrar chegada da peça");
    // Proposed with today's date; an empty optional means the dialog was cancelled and nothing is
    // written.
    const std::optional<QString> texto = shell::Dialogs::instance().input(
        this, caption, QStringLiteral("Data da chegada da peça da \"OS\" %1:").arg(numped),
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (!texto)
        return;
    // The text must match dd/MM/yyyy after trimming, or the warning below is shown and nothing is
    // written.
    const QDate chegada = QDate::fromString(texto->trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!chegada.isValid()) {
        shell::mensagem(this, QStringLiteral("Data inválida: \"%1\". Digite a data como dd/mm/aaaa.").arg(*texto),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    // The initial value is never read if executa fails, because the function returns first.
    Chegada c = Chegada::JaRegistrada;
    if (!executa([&] { c = registraChegadaPeca(numped, chegada, shell::sessao().UsuarioLogado); }))
        return;
    // Another station recorded it first; the user is told, and the reload below still runs so the
    // lists show the current state.
    if (c == Chegada::JaRegistrada)
        shell::mensagem(this,
                        QStringLiteral("A chegada da peça desta \"OS\" já foi registrada em outra estação de trabalho. "
                                       "Nada foi gravado; a lista será atualizada."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
    // Reloads with the filter in use so the lists reflect the recorded arrival.
    carrega(m_filtro);
}

} // namespace os

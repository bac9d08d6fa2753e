/*
 * Shows production statistics for a date range: D1 and D2 give the period, Pesquisar fills the
 * overall figures and choosing a technician fills that technician's figures for the same period.
 * Both paths check the period through periodo, read inside executa and write each figure through
 * figura with a mask for its kind, while status counts go into a two-column grid. The constructor
 * fills the technician list with nothing chosen, sets the default period and runs the overall
 * search once.
 */
#include "tfrmestatisticasos.h"
#include "gradeoficina.h"

#include "people/campos.h"
#include "reports/formatacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace os {

QString figura(const QVariant& valor, const QString& mascara)
{
    // A null or invalid value, such as an average over no orders, shows as an empty label rather
    // than zero.
    if (valor.isNull() || !valor.isValid())
        return {};
    const reports::Decimal d = reports::Decimal::fromVariant(valor);
    if (mascara.isEmpty())
        return d.trimmed().text().replace(QLatin1Char('.'), QLatin1Char(','));
    return reports::formatMask(mascara, d);
}

namespace {

// Day figures keep three decimals.
const QString kDias = QStringLiteral("##,##0.000");
// counts of orders: whole numbers
const QString kQtde = QStringLiteral("##,##0");

// Each value label gets an object name so it can be found by name.
QLabel* valor(QWidget* pai, const QString& nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    return l;
}

// Second column header is titulo ("Qtde" overall, "Total" per technician), right-aligned and
// showing the count as plain text with no mask.
void mostraStatus(QTableView* g, const QList<ContagemStatus>& c, const QString& titulo)
{
    QList<QVariantMap> linhas;
    for (const ContagemStatus& s : c)
        linhas << QVariantMap{{QStringLiteral("status"), s.status}, {QStringLiteral("qtde"), s.quantidade}};
    preencheGrade(static_cast<QStandardItemModel*>(g->model()),
                  {colTexto(QStringLiteral("Status"), QStringLiteral("status")),
                   {titulo, [](const QVariantMap& r) { return r.value(QStringLiteral("qtde")).toString(); }, Qt::AlignRight}},
                  linhas);
}

// Fills the four label pointers through the references; the prefix keeps object names apart, e.g.
// lblAtrasoQtde and lblTecAtrasoQtde.
QGroupBox* grupoAtrasos(QWidget* pai, QLabel*& qtde, QLabel*& media, QLabel*& max, QLabel*& min, const QString& prefixo)
{
    auto* g = new QGroupBox(QStringLiteral("Atrasos:"), pai);
    auto* f = new QFormLayout(g);
    qtde = valor(g, prefixo + QStringLiteral("AtrasoQtde"));
    media = valor(g, prefixo + QStringLiteral("AtrasoMedia"));
    max = valor(g, prefixo + QStringLiteral("AtrasoMax"));
    min = valor(g, prefixo + QStringLiteral("AtrasoMin"));
    f->addRow(QStringLiteral("Quantidade:"), qtde);
    f->addRow(QStringLiteral("Média de Atraso:"), media);
    f->addRow(QStringLiteral("Máximo Atraso:"), max);
    f->addRow(QStringLiteral("Mínimo Atraso:"), min);
    return g;
}

// The delay count is whole; the average, maximum and minimum are shown as days with three
// decimals.
void mostraAtrasos(const Atrasos& a, QLabel* qtde, QLabel* media, QLabel* max, QLabel* min)
{
    qtde->setText(figura(a.quantidade, kQtde));
    media->setText(figura(a.media, kDias));
    max->setText(figura(a.maximo, kDias));
    min->setText(figura(a.minimo, kDias));
}

} // namespace

TfrmEstatisticasOS::TfrmEstatisticasOS(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmEstatisticasOS"));
    setWindowTitle(QStringLiteral("Estatísticas das \"OS\""));
    resize(820, 560);
    D1 = people::campoData(Panel1, QStringLiteral("D1"));
    D2 = people::campoData(Panel1, QStringLiteral("D2"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), Panel1);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setAutoDefault(false);
    barra()->addWidget(D1);
    barra()->addWidget(D2);
    barra()->addWidget(btnPesquisar);
    barra()->addStretch(1);
    barra()->addWidget(btnSair);

    auto* producao = new QTabWidget(Panel2);
    area()->addWidget(producao);
    PageControl2 = new QTabWidget;
    producao->addTab(PageControl2, QStringLiteral("Estatística de Produção"));

    auto* geral = new QWidget;
    auto* lg = new QHBoxLayout(geral);
    auto* esquerda = new QVBoxLayout;
    auto* f = new QFormLayout;
    lblPorDia = valor(geral, QStringLiteral("lblPorDia"));
    lblDiasEntrega = valor(geral, QStringLiteral("lblDiasEntrega"));
    lblMediaValor = valor(geral, QStringLiteral("lblMediaValor"));
    lblQuantidade = valor(geral, QStringLiteral("lblQuantidade"));
    f->addRow(QStringLiteral("Média de \"OS\" Abertas Por Dia.........:"), lblPorDia);
    f->addRow(QStringLiteral("Média em Dias de Entrega ao Cliente:"), lblDiasEntrega);
    f->addRow(QStringLiteral("Média de Valor...................................:"), lblMediaValor);
    f->addRow(QStringLiteral("Quantidade de \"OS\" Abertas:"), lblQuantidade);
    esquerda->addLayout(f);
    grdStatus = novaGrade(geral, QStringLiteral("grdStatus"));
    esquerda->addWidget(grdStatus, 1);
    lg->addLayout(esquerda, 2);
    auto* direita = new QVBoxLayout;
    auto* pecas = new QGroupBox(QStringLiteral("Dias de chegada de peças:"), geral);
    auto* fp = new QFormLayout(pecas);
    lblMaxPeca = valor(pecas, QStringLiteral("lblMaxPeca"));
    lblMediaPeca = valor(pecas, QStringLiteral("lblMediaPeca"));
    lblMinPeca = valor(pecas, QStringLiteral("lblMinPeca"));
    fp->addRow(QStringLiteral("Máxima Qtde Dias ....:"), lblMaxPeca);
    fp->addRow(QStringLiteral("Média de Dias...........:"), lblMediaPeca);
    fp->addRow(QStringLiteral("Mínima Qtde Dias......:"), lblMinPeca);
    direita->addWidget(pecas);
    direita->addWidget(grupoAtrasos(geral, lblAtrasoQtde, lblAtrasoMedia, lblAtrasoMax, lblAtrasoMin, QStringLiteral("lbl")));
    direita->addStretch(1);
    lg->addLayout(direita, 1);
    PageControl2->addTab(geral, QStringLiteral("Total Geral"));

    auto* tecnico = new QWidget;
    auto* lt = new QHBoxLayout(tecnico);
    auto* te = new QVBoxLayout;
    te->addWidget(new QLabel(QStringLiteral("Selecione o funcionário desejado:"), tecnico));
    cbTecnico = new QComboBox(tecnico);
    cbTecnico->setObjectName(QStringLiteral("cbTecnico"));
    te->addWidget(cbTecnico);
    auto* ft = new QFormLayout;
    lblTecDias = valor(tecnico, QStringLiteral("lblTecDias"));
    lblTecQuantidade = valor(tecnico, QStringLiteral("lblTecQuantidade"));
    lblTecMedia = valor(tecnico, QStringLiteral("lblTecMedia"));
    lblTecValor = valor(tecnico, QStringLiteral("lblTecValor"));
    ft->addRow(QStringLiteral("Médias de Dias......................:"), lblTecDias);
    ft->addRow(QStringLiteral("Quantidade de \"OS\"...............:"), lblTecQuantidade);
    ft->addRow(QStringLiteral("Média de Quantidade de \"OS\".:"), lblTecMedia);
    ft->addRow(QStringLiteral("Valor das \"OS\"s.....................:"), lblTecValor);
    te->addLayout(ft);
    grdTecStatus = novaGrade(tecnico, QStringLiteral("grdTecStatus"));
    te->addWidget(grdTecStatus, 1);
    lt->addLayout(te, 2);
    auto* td = new QVBoxLayout;
    td->addWidget(grupoAtrasos(tecnico, lblTecAtrasoQtde, lblTecAtrasoMedia, lblTecAtrasoMax, lblTecAtrasoMin,
                               QStringLiteral("lblTec")));
    td->addStretch(1);
    lt->addLayout(td, 1);
    PageControl2->addTab(tecnico, QStringLiteral("Total por Técnico"));

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmEstatisticasOS::btnPesquisarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes only from a user choice, so setting the index in code does not trigger a
    // search.
    connect(cbTecnico, &QComboBox::activated, this, &TfrmEstatisticasOS::cbTecnicoCloseUp);

    // Fills the list while it is still empty; the next line leaves nothing chosen so no
    // technician's figures show until one is picked.
    cbTecnicoDropDown();
    cbTecnico->setCurrentIndex(-1);
    people::mostraData(D1, inicioPadraoEstatistica(QDate::currentDate()));
    people::mostraData(D2, QDate::currentDate());
    // Shows the overall figures for the default period as soon as the screen opens.
    btnPesquisarClick();
}

bool TfrmEstatisticasOS::periodo(QDate& de, QDate& ate)
{
    const std::optional<QDate> a = dataDaCaixa(this, D1);
    // D2 is checked only when D1 gave a date, so a bad D1 stops at the first box.
    const std::optional<QDate> b = a ? dataDaCaixa(this, D2) : std::nullopt;
    if (!a || !b)
        return false;
    // The output dates are written only when both boxes parsed.
    de = *a;
    ate = *b;
    return true;
}

void TfrmEstatisticasOS::btnPesquisarClick()
{
    QDate de, ate;
    if (!periodo(de, ate))
        return;
    executa([&] {
        const EstatisticaGeral e = estatisticaGeral(de, ate);
        mostraStatus(grdStatus, e.porStatus, QStringLiteral("Qtde"));
        // No mask, so the average days to delivery shows as computed, with a decimal comma.
        lblDiasEntrega->setText(figura(e.mediaDiasEntrega));
        lblMediaValor->setText(figura(e.mediaValor, QStringLiteral("R$ ##,##0.00")));
        lblQuantidade->setText(figura(e.quantidade, kQtde));
        // Orders per day is also shown without a mask.
        lblPorDia->setText(figura(e.porDia));
        lblMaxPeca->setText(figura(e.maxPeca, kDias));
        lblMediaPeca->setText(figura(e.mediaPeca, kDias));
        lblMinPeca->setText(figura(e.minPeca, kDias));
        mostraAtrasos(e.atrasos, lblAtrasoQtde, lblAtrasoMedia, lblAtrasoMax, lblAtrasoMin);
    });
}

void TfrmEstatisticasOS::cbTecnicoDropDown()
{
    // The selection is remembered by its codfunc so a reload keeps the same technician; if that
    // code is gone findData gives -1 and nothing is chosen.
    const QVariant atual = cbTecnico->currentData();
    executa([&] {
        // Blocks the combo's signals while it is cleared and refilled.
        const QSignalBlocker quieto(cbTecnico);
        cbTecnico->clear();
        for (const QVariantMap& r : tecnicosComissionados())
            cbTecnico->addItem(r.value(QStringLiteral("nome")).toString(), r.value(QStringLiteral("codfunc")));
        cbTecnico->setCurrentIndex(cbTecnico->findData(atual));
    });
}

void TfrmEstatisticasOS::cbTecnicoCloseUp()
{
    // With no technician chosen there is nothing to read.
    if (cbTecnico->currentIndex() < 0)
        return;
    QDate de, ate;
    if (!periodo(de, ate))
        return;
    executa([&] {
        const EstatisticaTecnico e = estatisticaTecnico(cbTecnico->currentData().toInt(), de, ate);
        lblTecDias->setText(figura(e.mediaDias, kDias));
        lblTecQuantidade->setText(figura(e.quantidade, kQtde));
        // This average has its own three-decimal mask without thousands grouping.
        lblTecMedia->setText(figura(e.mediaValor, QStringLiteral("##0.000")));
        lblTecValor->setText(figura(e.valorTotal, QStringLiteral("R$ ##,##0.00")));
        mostraStatus(grdTecStatus, e.porStatus, QStringLiteral("Total"));
        mostraAtrasos(e.atrasos, lblTecAtrasoQtde, lblTecAtrasoMedia, lblTecAtrasoMax, lblTecAtrasoMin);
    });
}

} // namespace os

#include "tfrmfluxodecaixa.h"
#include "telafinanceira.h"

#include "people/campos.h"
#include "sales/dinheiro.h"
#include "sales/grade.h"
#include "shell/dialogs.h"
#include "shell/empresa.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

using sales::Coluna;

namespace {
const QList<Coluna> kMovimentos = {
    {QStringLiteral("dtmovimento"), QStringLiteral("Data"), Coluna::Tipo::Data},
    {QStringLiteral("lancamento"), QStringLiteral("Lançamento")},
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("historico"), QStringLiteral("Histórico")},
    {QStringLiteral("valor"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
    {QStringLiteral("tipo"), QStringLiteral("Tipo")},
};
const QList<Coluna> kPorMoeda = {
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("valor"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};

// Rows below zero in red.
void pintaNegativos(QTableWidget* g, const QList<QVariantMap>& linhas)
{
    for (int r = 0; r < linhas.size(); ++r)
        if (sales::centavos(linhas.at(r).value(QStringLiteral("valor"))) < 0)
            for (int c = 0; c < g->columnCount(); ++c)
                g->item(r, c)->setForeground(Qt::red);
}
} // namespace

TfrmFluxoDeCaixa::TfrmFluxoDeCaixa(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmFluxoDeCaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    barra()->addWidget(new QLabel(QStringLiteral("Digite o período a ser pesquisado"), Panel1));
    d1 = people::campoData(Panel1, QStringLiteral("d1"));
    d2 = people::campoData(Panel1, QStringLiteral("d2"));
    for (QLineEdit* e : {d1, d2}) {
        e->setMaximumWidth(110);
        barra()->addWidget(e);
    }
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnPesquisa = botao(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);
    auto aba = [this](const QString& titulo, QTableWidget*& grade, const QString& nome, const QList<Coluna>& cols,
                      QLabel*& resultado) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        grade = sales::novaGrade(nome, cols, w);
        l->addWidget(grade, 1);
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        linha->addWidget(new QLabel(QStringLiteral("Resultado:"), w));
        resultado = new QLabel(w);
        resultado->setObjectName(nome == QLatin1String("DBGrid1") ? QStringLiteral("lblResultado1")
                                                                 : QStringLiteral("lblResultado2"));
        QFont f = resultado->font();
        f.setBold(true);
        resultado->setFont(f);
        linha->addWidget(resultado);
        l->addLayout(linha);
        PageControl1->addTab(w, titulo);
    };
    aba(QStringLiteral("Descrição das Movimentações Financeiras"), DBGrid1, QStringLiteral("DBGrid1"), kMovimentos,
        lblResultado1);
    aba(QStringLiteral("Valores Sintéticos das Movimentações"), DBGrid2, QStringLiteral("DBGrid2"), kPorMoeda,
        lblResultado2);

    connect(btnPesquisa, &QPushButton::clicked, this, &TfrmFluxoDeCaixa::btnPesquisaClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmFluxoDeCaixa::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    people::mostraData(d1, QDate::currentDate());
    people::mostraData(d2, QDate::currentDate());
    btnPesquisaClick();
    PageControl1->setCurrentIndex(0);
    resize(900, 560);
}

void TfrmFluxoDeCaixa::btnPesquisaClick()
{
    const QDate inicio = dataDe(d1);
    const QDate fim = dataDe(d2);
    if (!inicio.isValid() || !fim.isValid()) {
        // the lists keep what they showed
        shell::mensagem(this, QStringLiteral("Por favor, digite uma data válida."), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        (inicio.isValid() ? d2 : d1)->setFocus();
        return;
    }
    executa([&] {
        FluxoCaixa f = fluxoDeCaixa(inicio, fim);
        m_fluxo = std::move(f);
        sales::preencheGrade(DBGrid1, kMovimentos, m_fluxo.movimentos);
        pintaNegativos(DBGrid1, m_fluxo.movimentos);
        sales::preencheGrade(DBGrid2, kPorMoeda, m_fluxo.porMoeda);
        pintaNegativos(DBGrid2, m_fluxo.porMoeda);
        const QString r = m_fluxo.resultado ? QStringLiteral("R$ ") + sales::valorBR(*m_fluxo.resultado) : QString();
        lblResultado1->setText(r);
        lblResultado2->setText(r);
    });
}

reports::BandedReport TfrmFluxoDeCaixa::relatorio() const
{
    TfrmRelFluxoCaixa::Dados d;
    d.fantasia = shell::lerEmpresa().value(QStringLiteral("fantasia")).toString();
    d.d1 = d1->text();
    d.d2 = d2->text();
    d.emitente = shell::sessao().UsuarioLogado;
    d.emissao = QDateTime::currentDateTime();
    d.movimentos = m_fluxo.movimentos;
    d.resultado = m_fluxo.resultado;
    return TfrmRelFluxoCaixa::relatorio(d);
}

void TfrmFluxoDeCaixa::btnImprimirClick()
{
    executa([&] {
        reports::BandedReport r = relatorio();
        r.run(reports::BandedReport::Destination::Preview, this);
    });
}

} // namespace finance

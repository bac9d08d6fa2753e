#include "tfrmbaixaverba.h"
#include "verbas.h"

#include "people/recusa.h"
#include "sales/grade.h"
#include "shell/dialogs.h"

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
    abas->addTab(aba, QStringLiteral("Listagem"));

    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Baixar Verba"), this, &TfrmBaixaVerba::BaixarVerbaClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmBaixaVerba::BaixarVerbaClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(edtNome, &QLineEdit::textChanged, this, [this] { executa([this] { carregaLista(); }); });
    executa([this] { carregaLista(); });
    resize(760, 460);
}

void TfrmBaixaVerba::carregaLista()
{
    sales::preencheGrade(DBGrid1, kColunas, listaVerbas(edtNome->text()));
}

void TfrmBaixaVerba::BaixarVerbaClick()
{
    const QVariantMap r = sales::linhaAtual(DBGrid1);
    if (r.isEmpty())
        return;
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
    executa([this] { carregaLista(); });
    if (b == BaixaVerba::Baixada)
        shell::mensagem(this, QStringLiteral("Verba baixada com sucesso."), QStringLiteral("Informação"), Icon::Information);
    else
        shell::mensagem(this, QStringLiteral("Esta verba já foi baixada em outra estação; nada foi gravado."),
                        QStringLiteral("Atenção"), Icon::Warning);
}

} // namespace finance

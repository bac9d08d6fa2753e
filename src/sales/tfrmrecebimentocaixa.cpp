/*
 * Lists a client's open titles, filtered by name, CPF or CNPJ, and settles the selected one into
 * the logged cash account. The constructor builds the widgets, routes each user action through
 * executa, copies the session's cash code into the hidden edtCodBanco and starts with the name
 * filter. FiltroClick sets the search mask and calls lista. lista refills DBGrid1 from
 * titulosEmAberto and, through mostraDetalhe, copies the current row into both the top labels and
 * the detail labels. btnQuitarClick passes the row's codrec and edtCodBanco to quitaTitulo, then
 * relists before it reports the outcome.
 */
#include "tfrmrecebimentocaixa.h"

#include "dinheiro.h"
#include "recebimento.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sales {

namespace {
const QString kAtencao = QStringLiteral("Atenção");
// Columns of DBGrid1 in display order. The same list is passed when the grid is built and each
// time it is filled, so a change here affects both.
const QList<Coluna> kTitulos = {
    {QStringLiteral("codcli"), QStringLiteral("Código:")},
    {QStringLiteral("cliente"), QStringLiteral("Cliente:")},
    {QStringLiteral("moeda"), QStringLiteral("Moeda")},
    {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("dias"), QStringLiteral("Dias")},
    {QStringLiteral("vlliq"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};
} // namespace

TfrmRecebimentoCaixa::TfrmRecebimentoCaixa(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmRecebimentoCaixa"));
    setWindowTitle(QStringLiteral("Recebimento de Títulos em Aberto"));
    resize(860, 560);

    btnQuitar = new QPushButton(QStringLiteral("Quitar"), this);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    edtCodBanco = new QLineEdit(this);
    edtCodBanco->setObjectName(QStringLiteral("edtCodBanco"));
    // Never shown: it only carries the cash code that caixaValido checks and quitaTitulo receives.
    edtCodBanco->hide();
    barra()->addWidget(btnQuitar);
    barra()->addStretch();
    barra()->addWidget(btnSair);

    auto* topo = new QFormLayout;
    lblClienteTopo = new QLabel(this);
    lblValorTopo = new QLabel(this);
    topo->addRow(QStringLiteral("Cliente:"), lblClienteTopo);
    topo->addRow(QStringLiteral("Valor Título:"), lblValorTopo);
    area()->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    area()->addWidget(PageControl1);
    auto* tsDebitos = new QWidget;
    auto* l = new QVBoxLayout(tsDebitos);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros para pesquisa:"));
    auto* lf = new QHBoxLayout(filtros);
    rbNome = new QRadioButton(QStringLiteral("Nome"));
    rbNome->setObjectName(QStringLiteral("rbNome"));
    rbCpf = new QRadioButton(QStringLiteral("CPF"));
    rbCpf->setObjectName(QStringLiteral("rbCpf"));
    rbCnpj = new QRadioButton(QStringLiteral("CNPJ"));
    rbCnpj->setObjectName(QStringLiteral("rbCnpj"));
    // The group makes the three filters exclusive and gives a single signal for a click on any of
    // them.
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* rb : {rbNome, rbCpf, rbCnpj}) {
        grupo->addButton(rb);
        lf->addWidget(rb);
    }
    l->addWidget(filtros);
    lblPesquisa = new QLabel;
    lblPesquisa->setObjectName(QStringLiteral("lblPesquisa"));
    l->addWidget(lblPesquisa);
    auto* busca = new QHBoxLayout;
    edt = new QLineEdit;
    edt->setObjectName(QStringLiteral("edt"));
    btnMostrarTodos = new QPushButton(QStringLiteral("Mostrar Todos"));
    btnMostrarTodos->setObjectName(QStringLiteral("btnMostrarTodos"));
    busca->addWidget(edt);
    busca->addWidget(btnMostrarTodos);
    l->addLayout(busca);
    auto* detalhe = new QFormLayout;
    lblCliente = new QLabel;
    lblValorTitulo = new QLabel;
    lblDiasAtraso = new QLabel;
    lblVencimento = new QLabel;
    detalhe->addRow(QStringLiteral("Cliente:"), lblCliente);
    detalhe->addRow(QStringLiteral("Valor Título:"), lblValorTitulo);
    detalhe->addRow(QStringLiteral("Dias de Atraso:"), lblDiasAtraso);
    detalhe->addRow(QStringLiteral("Vencimento:"), lblVencimento);
    l->addLayout(detalhe);
    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kTitulos);
    // A custom menu policy lets the handler below open PopupMenu1 at the click point, mapped from
    // the viewport to the screen.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(DBGrid1);
    PageControl1->addTab(tsDebitos, QStringLiteral("Débitos em Aberto"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Quitar"), this, [this] { executa([this] { btnQuitarClick(); }); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    // A change of current cell refreshes the detail labels, so they follow the selection by mouse
    // or keyboard.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostraDetalhe(); });
    connect(btnQuitar, &QPushButton::clicked, this, [this] { executa([this] { btnQuitarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnMostrarTodos, &QPushButton::clicked, this, [this] { executa([this] { btnMostrarTodosClick(); }); });
    connect(edt, &QLineEdit::textChanged, this, [this] { executa([this] { edtChange(); }); });
    connect(grupo, &QButtonGroup::buttonClicked, this, [this] { executa([this] { FiltroClick(); }); });

    edtCodBanco->setText(shell::sessao().CaixaLogado);
    // An invalid cash code only raises the error message. The window still selects the name filter
    // and lists the titles.
    executa([this] {
        if (!caixaValido(edtCodBanco->text()))
            shell::Dialogs::instance().message(this, QStringLiteral("Você tem que digitar um código válido para o banco em que vai baixar"),
                                               kAtencao, shell::Icon::Error);
        rbNome->setChecked(true);
        FiltroClick();
    });
}

void TfrmRecebimentoCaixa::FiltroClick()
{
    // Blocks textChanged while the mask is swapped and the field cleared, so edtChange does not
    // run lista for each of those changes; lista runs once at the end instead.
    const QSignalBlocker calado(edt);
    if (rbCpf->isChecked()) {
        lblPesquisa->setText(QStringLiteral("Digite o CPF do cliente desejado:"));
        edt->setInputMask(QStringLiteral("999.999.999-99;_"));
    } else if (rbCnpj->isChecked()) {
        lblPesquisa->setText(QStringLiteral("Digite o CNPJ do cliente desejado:"));
        edt->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    } else {
        lblPesquisa->setText(QStringLiteral("Digite o nome do cliente desejado:"));
        edt->setInputMask(QString());
    }
    edt->clear();
    lista();
}

void TfrmRecebimentoCaixa::btnMostrarTodosClick()
{
    rbNome->setChecked(true);
    FiltroClick();
}

void TfrmRecebimentoCaixa::edtChange()
{
    lista();
}

void TfrmRecebimentoCaixa::lista()
{
    const FiltroTitulos filtro = rbCpf->isChecked() ? FiltroTitulos::Cpf
        : rbCnpj->isChecked()                       ? FiltroTitulos::Cnpj
                                                    : FiltroTitulos::Nome;
    // A masked field is searched as shown: its blanks "_" match any character.
    QString texto = edt->inputMask().isEmpty() ? edt->text() : edt->displayText();
    // With a mask set but no digit typed, the field holds only separators and blanks (for CPF,
    // displayText is the bare mask with underscores). The search text is then emptied instead of
    // being matched as that pattern.
    if (!edt->inputMask().isEmpty() && edt->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty())
        texto.clear();
    preencheGrade(DBGrid1, kTitulos, titulosEmAberto(filtro, texto));
    const QDate hoje = QDate::currentDate();
    // Each row keeps its source record in column 0 under Qt::UserRole. A title due today or
    // earlier has every cell painted red, so one that is due today already shows as late.
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const QDate venc = DBGrid1->item(r, 0)->data(Qt::UserRole).toMap().value(QStringLiteral("dtvencimento")).toDate();
        if (venc.isValid() && venc <= hoje)
            for (int c = 0; c < DBGrid1->columnCount(); ++c)
                DBGrid1->item(r, c)->setForeground(QColor(Qt::red));
    }
    // Called after the refill because the current row may have changed or disappeared.
    mostraDetalhe();
}

void TfrmRecebimentoCaixa::mostraDetalhe()
{
    // linhaAtual gives an empty map when no row is current. Every label is then cleared, and the
    // value is left empty rather than formatted from zero.
    const QVariantMap t = linhaAtual(DBGrid1);
    const QString cliente = t.value(QStringLiteral("cliente")).toString();
    const QString valor = t.isEmpty() ? QString() : valorBR(centavos(t.value(QStringLiteral("vlliq"))));
    lblClienteTopo->setText(cliente);
    lblValorTopo->setText(valor);
    lblCliente->setText(cliente);
    lblValorTitulo->setText(valor);
    lblDiasAtraso->setText(t.value(QStringLiteral("dias")).toString());
    lblVencimento->setText(reports::dataBR(t.value(QStringLiteral("dtvencimento")).toDate()));
}

void TfrmRecebimentoCaixa::btnQuitarClick()
{
    const QVariantMap t = linhaAtual(DBGrid1);
    if (t.isEmpty()) {
        shell::Dialogs::instance().message(this, QStringLiteral("Escolha na lista o título que vai ser baixado."), kAtencao,
                                           shell::Icon::Warning);
        return;
    }
    if (!shell::Dialogs::instance().question(
            this, QStringLiteral("Tem de que quer baixar esse título e escolheu código do banco correto?"), kAtencao,
            shell::Icon::Question))
        return;
    // Handed to quitaTitulo, and read only when the result is neither Baixada nor Excluida, to
    // build the already-received message.
    BaixaAnterior anterior;
    const Baixa b = quitaTitulo(t.value(QStringLiteral("codrec")).toLongLong(), edtCodBanco->text(), operadorLogado(),
                                &anterior);
    // The list is reloaded before any message whatever the outcome, so a title that was settled or
    // removed elsewhere also leaves the grid.
    lista();
    if (b != Baixa::Baixada) {
        shell::Dialogs::instance().message(
            this,
            b == Baixa::Excluida ? QStringLiteral("Esse título foi excluído em outra estação. Nada foi alterado.")
                                 : mensagemJaRecebido(anterior),
            kAtencao, shell::Icon::Information);
        return;
    }
    shell::Dialogs::instance().message(this, QStringLiteral("Título baixado com sucesso."), QStringLiteral("Informação"),
                                       shell::Icon::Information);
}

} // namespace sales

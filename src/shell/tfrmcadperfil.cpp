/*
 * Edits access profiles: the list tab shows codes and names, a panel under the grid takes the name
 * during Novo or Alterar, and Detalhes holds one check box per permission column, built from
 * colunasPerfil. Clicking a box records its column in m_tocadas, and salva writes only those
 * columns with the name, so unclicked permissions are left as stored.
 */
#include "tfrmcadperfil.h"
#include "perfis.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace shell {

TfrmCadPerfil::TfrmCadPerfil(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Perfis"))
{
    setObjectName(QStringLiteral("frmCadPerfil"));
    btnExcluir->hide();
    escondePesquisa();
    // Here the list tab is labelled "Descrição".
    PageControl1->setTabText(PageControl1->indexOf(tabListagem), QStringLiteral("Descrição"));

    // name panel under the grid, shown by Novo / Alterar
    pnlNome = new QWidget(tabListagem);
    auto* pl = new QVBoxLayout(pnlNome);
    lblCabecalho = new QLabel(pnlNome);
    QFont f = lblCabecalho->font();
    f.setBold(true);
    lblCabecalho->setFont(f);
    pl->addWidget(lblCabecalho);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Nome do Perfil:"), pnlNome));
    Edit1 = new QLineEdit(pnlNome);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    shell::limitaCaracteres(Edit1, 50);
    connect(Edit1, &QLineEdit::textEdited, Edit1, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = Edit1->cursorPosition();
            Edit1->setText(t.toUpper());
            Edit1->setCursorPosition(pos);
        }
    });
    linha->addWidget(Edit1, 1);
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), pnlNome);
    salvar->setFlat(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), pnlNome);
    cancelar->setFlat(true);
    // The panel's own buttons just click the bar's Salvar and Cancelar, so both go through the
    // same save and cancel path.
    connect(salvar, &QPushButton::clicked, btnSalvar, &QPushButton::click);
    connect(cancelar, &QPushButton::clicked, btnCancelar, &QPushButton::click);
    linha->addWidget(salvar);
    linha->addWidget(cancelar);
    pl->addLayout(linha);
    tabListagem->layout()->addWidget(pnlNome);
    pnlNome->hide();

    auto* dl = new QVBoxLayout(tabDetalhes);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Perfil:"), tabDetalhes));
    m_nome = new QLabel(tabDetalhes);
    cab->addWidget(m_nome, 1);
    cab->addWidget(new QLabel(QStringLiteral("Código:"), tabDetalhes));
    m_codigo = new QLabel(tabDetalhes);
    cab->addWidget(m_codigo);
    dl->addLayout(cab);
    PageControl2 = new QTabWidget(tabDetalhes);
    dl->addWidget(PageControl2, 1);
    QHash<QString, QGridLayout*> paginas;
    QHash<QString, int> contagem;
    for (const ColunaPerfil& c : colunasPerfil()) {
        // One page per distinct c.pagina, added in the order the pages first appear in
        // colunasPerfil.
        if (!paginas.contains(c.pagina)) {
            auto* w = new QWidget;
            paginas.insert(c.pagina, new QGridLayout(w));
            PageControl2->addTab(w, c.pagina);
        }
        auto* box = new QCheckBox(c.caption);
        box->setObjectName(QStringLiteral("chk_") + c.coluna);
        const int n = contagem[c.pagina]++;
        // Boxes fill columns of ten: n is the box's index on its page, so the 13th box (n = 12)
        // goes to row 2, column 1.
        paginas[c.pagina]->addWidget(box, n % 10, n / 10);
        const QString coluna = c.coluna;
        // clicked fires only on user action, not on setChecked, so loading a record marks nothing
        // as changed.
        connect(box, &QCheckBox::clicked, this, [this, coluna] { m_tocadas.insert(coluna); });
        m_caixas.insert(c.coluna.toLower(), box);
    }

    PageControl1->setCurrentWidget(tabListagem);
    PageControl2->setCurrentIndex(0);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

void TfrmCadPerfil::carregaLista(const QString&)
{
    mostraLinhas({{QStringLiteral("codperfil"), QStringLiteral("Código")}, {QStringLiteral("perfil"), QStringLiteral("Perfil")}},
                 listaPerfis());
}

void TfrmCadPerfil::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerPerfil(chave.toInt());
    m_codigoAtual = chave.toInt();
    m_nome->setText(r.value(QStringLiteral("perfil")).toString());
    m_codigo->setText(chave.toString());
    // Only columns that match a box (ignoring case) set it, ticked when the value is "S"; boxes
    // with no matching column keep their state.
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        if (QCheckBox* b = m_caixas.value(it.key().toLower()))
            b->setChecked(it.value().toString() == QLatin1String("S"));
}

void TfrmCadPerfil::limpaDetalhes()
{
    m_codigoAtual = 0;
    m_nome->clear();
    m_codigo->clear();
    for (QCheckBox* b : std::as_const(m_caixas))
        b->setChecked(false);
}

void TfrmCadPerfil::habilitaDetalhes(bool habilita)
{
    for (QCheckBox* b : std::as_const(m_caixas))
        b->setEnabled(habilita);
}

void TfrmCadPerfil::aposNovo()
{
    m_tocadas.clear();
    lblCabecalho->setText(QStringLiteral("Inclusão de Perfil"));
    Edit1->clear();
    PageControl1->setCurrentWidget(tabListagem);
    pnlNome->show();
    Edit1->setFocus();
}

void TfrmCadPerfil::aposAlterar()
{
    m_tocadas.clear();
    // The record is read again before editing so the name and boxes match what is stored.
    executa([&] { carregaRegistro(chaveAtual()); });
    lblCabecalho->setText(QStringLiteral("Alteração de Perfil"));
    Edit1->setText(m_nome->text());
    PageControl1->setCurrentWidget(tabListagem);
    pnlNome->show();
    Edit1->setFocus();
}

bool TfrmCadPerfil::salva(bool incluindo)
{
    QVariantMap tocadas;
    // Only clicked columns are sent; a box ticked and then unticked is still sent, as "N".
    for (const QString& c : std::as_const(m_tocadas))
        tocadas.insert(c, caixa(c)->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    const int codigo = gravaPerfil(incluindo ? 0 : m_codigoAtual, Edit1->text(), tocadas);
    m_tocadas.clear();
    m_codigoAtual = codigo;
    m_nome->setText(Edit1->text());
    m_codigo->setText(QString::number(codigo));
    // Always reports success; a failure inside gravaPerfil returns nothing here.
    return true;
}

void TfrmCadPerfil::atualizaBotoes()
{
    const bool navegando = estado() == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && temLinha());
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnSair->setEnabled(navegando);
    // The grid is disabled while editing so the row being changed cannot move.
    DBGrid1->setEnabled(navegando);
}

} // namespace shell

/*
 * A read-only order search: the radio group chooses the filter (name, CPF or CNPJ), which enables
 * the text box and gives it the matching mask. Every change of the box's text reruns buscaOS with
 * the typed prefix, and mostra refills the five-column grid. buscaOS also reports through its out
 * flag whether it stopped at kLimiteBuscaOS, and that flag shows or hides lblMais. m_filtro is
 * shared state: rgClick must set it before edtChange can use it, which is why the box stays
 * disabled until a filter is chosen.
 */
#include "tfrmbuscaos.h"

#include "reports/formatacao.h"
#include "shell/grades.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace os {

TfrmBuscaOS::TfrmBuscaOS(QWidget* parent) : shell::TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Busca \"OS\""));
    resize(760, 480);

    auto* caixa = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("Selecione um dos filtros ao lado"), Panel1);
    edt = new QLineEdit(Panel1);
    edt->setObjectName(QStringLiteral("edt"));
    // Disabled until a filter is picked; edtChange returns at once while the box is disabled.
    edt->setEnabled(false);
    edt->setFixedWidth(320);
    caixa->addWidget(Label1);
    caixa->addWidget(edt);
    barra()->addLayout(caixa);

    rg = new QGroupBox(QStringLiteral("Filtros"), Panel1);
    auto* grade = new QGridLayout(rg);
    rbNome = new QRadioButton(QStringLiteral("Nome"), rg);
    rbCpf = new QRadioButton(QStringLiteral("CPF"), rg);
    rbCnpj = new QRadioButton(QStringLiteral("CNPJ"), rg);
    grade->addWidget(rbNome, 0, 0);
    grade->addWidget(rbCpf, 0, 1);
    grade->addWidget(rbCnpj, 0, 2);
    m_filtros = new QButtonGroup(this);
    // The button ids are the FiltroBuscaOS values, so rgClick can cast checkedId straight back to
    // the enum.
    m_filtros->addButton(rbNome, int(FiltroBuscaOS::Nome));
    m_filtros->addButton(rbCpf, int(FiltroBuscaOS::Cpf));
    m_filtros->addButton(rbCnpj, int(FiltroBuscaOS::Cnpj));
    barra()->addWidget(rg);
    barra()->addStretch();

    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setAutoDefault(false);
    barra()->addWidget(btnSair);

    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    m_modelo = new QStandardItemModel(0, 5, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("\"OS\""), QStringLiteral("Código"), QStringLiteral("Dt. \"OS\""),
                                         QStringLiteral("Cliente"), QStringLiteral("Valor")});
    DBGrid1->setModel(m_modelo);
    DBGrid1->setColumnWidth(3, 300);
    shell::esticaDescricao(DBGrid1);
    area()->addWidget(DBGrid1);
    lblMais = new QLabel(Panel2);
    lblMais->setObjectName(QStringLiteral("lblMais"));
    lblMais->setWordWrap(true);
    lblMais->setStyleSheet(QStringLiteral("color: #8a4b00; font-weight: bold;"));
    lblMais->hide();
    area()->addWidget(lblMais);

    connect(m_filtros, &QButtonGroup::idClicked, this, [this] { rgClick(); });
    connect(edt, &QLineEdit::textEdited, this, [this](const QString& t) {
        // the box takes upper case only
        if (t != t.toUpper()) {
            // textEdited comes only from user edits, so the setText below does not re-enter this
            // lambda. The cursor position is saved because setText moves the cursor to the end of
            // the text.
            const int pos = edt->cursorPosition();
            edt->setText(t.toUpper());
            edt->setCursorPosition(pos);
        }
    });
    connect(edt, &QLineEdit::textChanged, this, [this] { edtChange(); });
    connect(btnSair, &QPushButton::clicked, this, &TfrmBuscaOS::btnSairClick);

    // The window opens already listing orders: name filter with empty text, before any radio
    // button is checked.
    executa([&] {
        bool mais = false;
        const auto linhas = buscaOS(FiltroBuscaOS::Nome, QString(), &mais);
        mostra(linhas, mais);
    });
}

void TfrmBuscaOS::rgClick()
{
    m_filtro = FiltroBuscaOS(m_filtros->checkedId());
    edt->setEnabled(true);
    // Blocks textChanged while the box is cleared and its mask is changed, so no search runs with
    // a half-changed box. Exactly one search runs at the end, through the direct call to
    // edtChange.
    const QSignalBlocker calado(edt);
    edt->clear();
    switch (m_filtro) {
    case FiltroBuscaOS::Nome:
        edt->setInputMask(QString());
        edt->setFixedWidth(320);
        Label1->setText(QStringLiteral("Digite o Nome do Cliente:"));
        break;
    case FiltroBuscaOS::Cpf:
        // With ";_" every unfilled position shows as '_', and textoDigitado cuts the text at the
        // first one.
        edt->setInputMask(QStringLiteral("999.999.999-99;_"));
        edt->setFixedWidth(132);
        Label1->setText(QStringLiteral("Digite o CPF do Cliente:"));
        break;
    case FiltroBuscaOS::Cnpj:
        edt->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
        edt->setFixedWidth(132);
        Label1->setText(QStringLiteral("Digite o CNPJ do Cliente:"));
        break;
    }
    edt->setFocus();
    edtChange();
}

QString TfrmBuscaOS::textoDigitado() const
{
    if (edt->inputMask().isEmpty())
        return edt->text();
    // With a mask, displayText holds both the literals and the blanks. For example, after typing
    // 1234 under the CPF mask it reads "123.4__.___-__", which is cut to "123.4".
    const QString mostrado = edt->displayText();
    const qsizetype branco = mostrado.indexOf(QLatin1Char('_'));
    return branco < 0 ? mostrado : mostrado.left(branco);
}

void TfrmBuscaOS::edtChange()
{
    if (!edt->isEnabled())
        return;
    executa([&] {
        bool mais = false;
        const auto linhas = buscaOS(m_filtro, textoDigitado(), &mais);
        mostra(linhas, mais);
    });
}

void TfrmBuscaOS::mostra(const QList<QVariantMap>& linhas, bool haMais)
{
    // The text is rebuilt on each call, but lblMais is shown only when buscaOS said it held rows
    // back.
    lblMais->setText(QStringLiteral("Mostrando só as primeiras %1 \"OS\": há mais. Escolha um filtro e digite mais "
                                    "do nome, o CPF ou o CNPJ do cliente para restringir a lista.")
                         .arg(kLimiteBuscaOS));
    lblMais->setVisible(haMais);
    // All old rows are removed first; the new rows keep the order in which buscaOS returned them.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const QVariantMap& r : linhas) {
        // Net value from vlliquido, formatted with a thousands mask and two decimals and aligned
        // right like a money column.
        auto* valor = new QStandardItem(
            reports::formatMask(QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(r.value(QStringLiteral("vlliquido")))));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({new QStandardItem(r.value(QStringLiteral("numped")).toString()),
                             new QStandardItem(r.value(QStringLiteral("codcli")).toString()),
                             new QStandardItem(reports::dataBR(r.value(QStringLiteral("dtpedido")).toDate())),
                             new QStandardItem(r.value(QStringLiteral("cliente")).toString()), valor});
    }
}

void TfrmBuscaOS::btnSairClick()
{
    close();
}

} // namespace os

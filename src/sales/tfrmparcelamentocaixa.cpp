/*
 * Builds the instalment plan for an order's pending title. It can also cover every pending title
 * of the client at once, in conciliation mode. `m_valor` is the amount to split. Instalments are
 * written one at a time by `adicionaParcela` and listed again by `parcelasPreparadas`; the saldo
 * and count come from `totaisParcelas`. Every way of closing goes through `reject` and then
 * `btnSairClick`, which discards an unfinished plan or concludes a complete one. It sets
 * `m_fechando` so the final `QDialog::reject` is not intercepted again. `ListaMoedas` is the
 * payment-form combo, which reloads its entries whenever it opens.
 */
#include "tfrmparcelamentocaixa.h"

#include "dinheiro.h"
#include "parcelamento.h"
#include "reports/formatacao.h"
#include "shell/dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace sales {

namespace {
// Title shared by every warning and question on this dialog.
const QString kAtencao = QStringLiteral("Atenção");
// Columns of the prepared instalments grid.
const QList<Coluna> kParcelas = {
    {QStringLiteral("parcela"), QStringLiteral("Parcela")},
    {QStringLiteral("forma"), QStringLiteral("Forma")},
    {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento"), Coluna::Tipo::Data},
    {QStringLiteral("valor"), QStringLiteral("Valor"), Coluna::Tipo::Valor},
};

// Shows a message with the shared title; a warning unless another icon is given.
void aviso(QWidget* w, const QString& texto, shell::Icon icone = shell::Icon::Warning)
{
    shell::Dialogs::instance().message(w, texto, kAtencao, icone);
}
} // namespace

// Reloads the payment forms while keeping the one chosen by its `codmoeda`. If that code is gone,
// the first entry is selected, or none (-1) when the list is empty.
void ListaMoedas::recarrega()
{
    const QVariant atual = currentData();
    clear();
    for (const QVariantMap& f : formasPagamento())
        addItem(f.value(QStringLiteral("moeda")).toString(), f.value(QStringLiteral("codmoeda")));
    const int i = findData(atual);
    setCurrentIndex(i >= 0 ? i : (count() > 0 ? 0 : -1));
}

// Reloading on every popup shows forms added or removed since the last one.
void ListaMoedas::showPopup()
{
    recarrega();
    QComboBox::showPopup();
}

// Plans a single title, without conciliation.
TfrmParcelamentoCaixa::TfrmParcelamentoCaixa(const QVariantMap& titulo, QWidget* parent)
    : TfrmParcelamentoCaixa(titulo, false, parent)
{
}

TfrmParcelamentoCaixa::TfrmParcelamentoCaixa(const QVariantMap& titulo, bool conciliacao, QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(conciliacao ? QStringLiteral("frmParcelamentoConciliacao") : QStringLiteral("frmParcelamentoCaixa"));
    setWindowTitle(conciliacao ? QStringLiteral("Parcelamento da Conciliação") : QStringLiteral("Parcelamento"));
    // `monta` must run before the labels are set, since it creates them.
    m_numped = titulo.value(QStringLiteral("numped")).toLongLong();
    m_codcli = titulo.value(QStringLiteral("codcli")).toLongLong();
    monta();
    lblCliente->setText(titulo.value(QStringLiteral("cliente")).toString());
    lblPedido->setText(QString::number(m_numped));
    // The lambda captures `titulo` and `conciliacao` by reference, so it relies on `executa`
    // running it before the constructor returns.
    executa([&] {
        // Conciliation splits the sum of the client's pending titles. For example, `vlliq` values
        // of 10000 and 5000 after `centavos` give `m_valor` 15000, and two codes in `m_titulos`.
        if (conciliacao) {
            m_valor = 0;
            for (const QVariantMap& t : titulosPendentesDoCliente(m_codcli)) {
                m_valor += centavos(t.value(QStringLiteral("vlliq")));
                m_titulos << t.value(QStringLiteral("codrec")).toLongLong();
            }
        } else {
            m_valor = centavos(titulo.value(QStringLiteral("vlliq")));
            m_titulos << titulo.value(QStringLiteral("codrec")).toLongLong();
        }
        lblValor->setText(valorBR(m_valor));
        cbMoeda->recarrega();
        atualiza();
        // Numbering continues after any instalments already prepared for this order.
        edtParcela->setText(QString::number(DBGrid1->rowCount() + 1));
        edtVencimento->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
}

// Creates the widgets and connections; it fills no data.
void TfrmParcelamentoCaixa::monta()
{
    resize(640, 480);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    auto* cab = new QGridLayout;
    lblCliente = new QLabel(this);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblValor = new QLabel(this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblPedido = new QLabel(this);
    lblPedido->setObjectName(QStringLiteral("lblPedido"));
    cab->addWidget(new QLabel(QStringLiteral("Cliente:")), 0, 0);
    cab->addWidget(lblCliente, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Valor:")), 1, 0);
    cab->addWidget(lblValor, 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Pedido:")), 2, 0);
    cab->addWidget(lblPedido, 2, 1);
    barra()->addLayout(cab);
    barra()->addStretch();
    barra()->addWidget(btnSair);

    auto* entrada = new QGridLayout;
    edtParcela = new QLineEdit(this);
    edtParcela->setObjectName(QStringLiteral("edtParcela"));
    cbMoeda = new ListaMoedas(this);
    cbMoeda->setObjectName(QStringLiteral("cbMoeda"));
    edtVencimento = new QLineEdit(this);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    // Starts at zero with a comma decimal, the same text `edtValorExit` restores.
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    btnAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    const QStringList rotulos = {QStringLiteral("Parcela"), QStringLiteral("Moeda"), QStringLiteral("Vencimento"),
                                 QStringLiteral("Valor")};
    const QList<QWidget*> campos = {edtParcela, cbMoeda, edtVencimento, edtValor};
    for (int i = 0; i < campos.size(); ++i) {
        entrada->addWidget(new QLabel(rotulos.at(i)), 0, i);
        entrada->addWidget(campos.at(i), 1, i);
    }
    // The add button sits after the four entry fields on their row.
    entrada->addWidget(btnAdicionar, 1, int(campos.size()));
    area()->addLayout(entrada);

    DBGrid1 = novaGrade(QStringLiteral("DBGrid1"), kParcelas, this);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    area()->addWidget(DBGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Excluir Lançamento"), this, [this] { executa([this] { ExcluirLancamentoClick(); }); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });

    auto* totais = new QFormLayout;
    lblValorParcelas = new QLabel(this);
    lblValorParcelas->setObjectName(QStringLiteral("lblValorParcelas"));
    lblQtdeParcelas = new QLabel(this);
    lblQtdeParcelas->setObjectName(QStringLiteral("lblQtdeParcelas"));
    lblSaldo = new QLabel(this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    totais->addRow(QStringLiteral("Valor das Parcelas:"), lblValorParcelas);
    totais->addRow(QStringLiteral("Qtde de Parcelas.:"), lblQtdeParcelas);
    totais->addRow(QStringLiteral("Saldo a Parcelar:"), lblSaldo);
    area()->addLayout(totais);

    connect(btnAdicionar, &QPushButton::clicked, this, [this] { executa([this] { btnAdicionarClick(); }); });
    // Sair goes through `reject`, the same path as Esc or closing the window.
    connect(btnSair, &QPushButton::clicked, this, &TfrmParcelamentoCaixa::reject);
    connect(edtValor, &QLineEdit::editingFinished, this, &TfrmParcelamentoCaixa::edtValorExit);
}

// Redraws the grid and totals from the stored instalments; the count is padded to two digits, so 3
// shows as "03".
void TfrmParcelamentoCaixa::atualiza()
{
    preencheGrade(DBGrid1, kParcelas, parcelasPreparadas(m_numped));
    const TotaisParcelas t = totaisParcelas(m_numped, m_valor);
    lblValorParcelas->setText(valorBR(t.soma));
    lblQtdeParcelas->setText(QStringLiteral("%1").arg(t.quantidade, 2, 10, QLatin1Char('0')));
    lblSaldo->setText(valorBR(t.saldo));
}

// A blank value returns to "0,00" so validation sees a number, not empty text.
void TfrmParcelamentoCaixa::edtValorExit()
{
    if (edtValor->text().trimmed().isEmpty())
        edtValor->setText(QStringLiteral("0,00"));
}

// Each input is checked in turn; the first failure gets the focus, and nothing is written.
void TfrmParcelamentoCaixa::btnAdicionarClick()
{
    edtValorExit();
    bool ok = false;
    const int parcela = edtParcela->text().trimmed().toInt(&ok);
    if (!ok) {
        aviso(this, QStringLiteral("Digite o número da parcela."));
        edtParcela->setFocus();
        return;
    }
    const QDate vencimento = QDate::fromString(edtVencimento->text(), QStringLiteral("dd/MM/yyyy"));
    if (!vencimento.isValid()) {
        aviso(this, QStringLiteral("Digite uma data de vencimento válida."));
        edtVencimento->setFocus();
        return;
    }
    if (cbMoeda->currentIndex() < 0) {
        aviso(this, QStringLiteral("Escolha a moeda da parcela."));
        cbMoeda->setFocus();
        return;
    }
    QString motivo;
    // `valorDigitado` returns no value when the text is rejected, with the reason in `motivo`.
    const std::optional<qint64> valor = valorDigitado(edtValor->text(), &motivo);
    if (!valor) {
        aviso(this, motivo);
        edtValor->setFocus();
        return;
    }
    // Rejections from `adicionaParcela` keep the entered fields, so the user can correct and
    // retry.
    switch (adicionaParcela(m_numped, m_valor, parcela, vencimento, cbMoeda->currentData().toLongLong(), *valor)) {
    case Adicao::Supera:
        aviso(this, QStringLiteral("O valor das parcelas supera ou já iguala ao valor do pedido."));
        return;
    case Adicao::ValorInvalido:
        aviso(this, QStringLiteral("O valor da parcela tem que ser maior que zero."));
        edtValor->setFocus();
        return;
    case Adicao::FormaInvalida:
        aviso(this, QStringLiteral("Essa moeda não existe mais. Escolha outra."));
        // The chosen form has vanished, so the combo is reloaded to show the ones left.
        cbMoeda->recarrega();
        return;
    case Adicao::Adicionada:
        break;
    }
    // On success, number and due date move on for the next instalment; currency and value stay as
    // typed.
    atualiza();
    edtParcela->setText(QString::number(parcela + 1));
    edtVencimento->setText(proximoVencimento(vencimento).toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmParcelamentoCaixa::ExcluirLancamentoClick()
{
    const QVariantMap linha = linhaAtual(DBGrid1);
    // Both checks guard against an empty grid and a grid with no current row.
    if (DBGrid1->rowCount() == 0 || linha.isEmpty()) {
        aviso(this, QStringLiteral("Não há registros a serem excluídos."), shell::Icon::Question);
        return;
    }
    if (!shell::Dialogs::instance().question(this, QStringLiteral("Deseja excluir este lançamento?"), kAtencao,
                                             shell::Icon::Question))
        return;
    // The row is deleted by its `codforma`, which the grid keeps though no column shows it.
    excluiParcela(linha.value(QStringLiteral("codforma")).toLongLong());
    atualiza();
}

// Decides what closing means. A remaining saldo asks the user, then discards the whole plan. No
// saldo with instalments concludes the plan. No instalments at all just closes. `ValorNaoConfere`
// and a refused question keep the dialog open.
void TfrmParcelamentoCaixa::btnSairClick()
{
    const TotaisParcelas t = totaisParcelas(m_numped, m_valor);
    if (t.saldo > 0) {
        if (!shell::Dialogs::instance().question(
                this,
                QStringLiteral("Por favor informe o resto das parcelas, caso contrário excluirei todo o parcelamento. "
                               "Deseja realmente fechar esta rotina?"),
                kAtencao, shell::Icon::Question))
            return;
        descartaParcelamento(m_numped);
    } else if (t.quantidade > 0) {
        switch (concluiParcelamento(m_numped, m_codcli, m_titulos, operadorLogado())) {
        case Conclusao::Concluida:
            // Only a concluded plan sets `m_concluido`.
            m_concluido = true;
            break;
        case Conclusao::SemParcelas:
            break;
        case Conclusao::TituloJaAcertado:
            // The plan was made for titles another desk has settled: kept, it
            // could never conclude and would come back on the next plan.
            descartaParcelamento(m_numped);
            aviso(this, QStringLiteral("Esse pedido já foi parcelado em outro caixa. Nada foi gravado."),
                  shell::Icon::Information);
            break;
        case Conclusao::ValorNaoConfere:
            aviso(this, QStringLiteral("O valor das parcelas não confere com o valor a parcelar."));
            atualiza();
            return;
        }
    }
    // Set before the base `reject`, so the override lets this close through instead of re-entering
    // `btnSairClick`.
    m_fechando = true;
    QDialog::reject();
}

// Routes every close through `btnSairClick`; the dialog only closes when that method reaches its
// own `QDialog::reject`.
void TfrmParcelamentoCaixa::reject()
{
    if (m_fechando) {
        QDialog::reject();
        return;
    }
    executa([this] { btnSairClick(); });
}

} // namespace sales

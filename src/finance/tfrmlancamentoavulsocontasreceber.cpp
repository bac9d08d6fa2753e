/*
 * Creates and corrects loose receivable titles on the RegistroFinanceiro frame. The list shows
 * open titles filtered by client name, capped at kLinhasTitulos rows, with a notice when the cap
 * cuts the list. The detail tab edits the client code, value, due date, payment form and order
 * number, and shows the client's address data read-only. carregaRegistro keeps the stored title in
 * m_lido. salva builds a TituloAvulso and calls gravaTituloAvulso, passing m_lido as the previous
 * state when editing. For a loaded title whose payment form type is "DS", a bank slip can be
 * printed. The client-code and due-date exit checks mostly warn or offer help; only salva refuses
 * input.
 */
#include "tfrmlancamentoavulsocontasreceber.h"
#include "contas.h"
#include "telafinanceira.h"
#include "tfrmprocclienteavulso.h"

#include "people/campos.h"
#include "people/valores.h"
#include "reports/matrixpreview.h"
#include "reports/matrixprinter.h"
#include "shell/dialogs.h"
#include "shell/session.h"

#include <QTableView>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace finance {

using people::Recusa;
using shell::Icon;

TfrmLancamentoAvulsoContasReceber::TfrmLancamentoAvulsoContasReceber(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Lançamento Avulso de Contas a Receber"))
{
    setObjectName(QStringLiteral("frmLancamentoAvulsoContasReceber"));
    setTituloPesquisa(QStringLiteral("Digite o nome do cliente desejado:"));
    PageControl1->setTabText(PageControl1->indexOf(tabListagem), QStringLiteral("Listagem de Contas a Receber"));
    PageControl1->setTabText(PageControl1->indexOf(tabDetalhes), QStringLiteral("Dados do Contas a Receber"));
    // The detail tab is moved to the first position, and the delete button is hidden.
    PageControl1->tabBar()->moveTab(PageControl1->indexOf(tabDetalhes), 0);
    btnExcluir->hide();

    auto* form = new QFormLayout;
    auto* cli = new QHBoxLayout;
    edtCodCli = new QLineEdit(tabDetalhes);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    // The client code accepts up to 12 digits and may be left empty.
    edtCodCli->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), edtCodCli));
    edtCodCli->setMaximumWidth(100);
    btnProcCliente = new QPushButton(QStringLiteral("..."), tabDetalhes);
    btnProcCliente->setObjectName(QStringLiteral("btnProcCliente"));
    btnProcCliente->setMaximumWidth(30);
    lblCliente = new QLabel(tabDetalhes);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    cli->addWidget(edtCodCli);
    cli->addWidget(btnProcCliente);
    cli->addWidget(lblCliente, 1);
    form->addRow(QStringLiteral("Cód. Cliente:"), cli);
    edtValor = new QLineEdit(tabDetalhes);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(140);
    form->addRow(QStringLiteral("Valor:"), edtValor);
    edtVencimento = people::campoData(tabDetalhes, QStringLiteral("edtVencimento"));
    edtVencimento->setMaximumWidth(110);
    form->addRow(QStringLiteral("Vencimento:"), edtVencimento);
    cbMoeda = new QComboBox(tabDetalhes);
    cbMoeda->setObjectName(QStringLiteral("cbMoeda"));
    form->addRow(QStringLiteral("Moeda:"), cbMoeda);
    edtNumped = new QLineEdit(tabDetalhes);
    edtNumped->setObjectName(QStringLiteral("edtNumped"));
    // The order number accepts up to 15 digits and may be left empty.
    edtNumped->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), edtNumped));
    edtNumped->setMaximumWidth(140);
    form->addRow(QStringLiteral("Nº \"OS\""), edtNumped);
    // Adds a named label row for one item of the client data; mostraCliente fills these labels.
    auto rotulo = [&](QLabel*& l, const QString& nome, const QString& texto) {
        l = new QLabel(tabDetalhes);
        l->setObjectName(nome);
        form->addRow(texto, l);
    };
    rotulo(lblEndereco, QStringLiteral("lblEndereco"), QStringLiteral("Endereço:"));
    rotulo(lblBairro, QStringLiteral("lblBairro"), QStringLiteral("Bairro:"));
    rotulo(lblCidade, QStringLiteral("lblCidade"), QStringLiteral("Cidade:"));
    rotulo(lblUF, QStringLiteral("lblUF"), QStringLiteral("UF:"));
    rotulo(lblCNPJ, QStringLiteral("lblCNPJ"), QStringLiteral("CNPJ:"));
    rotulo(lblCPF, QStringLiteral("lblCPF"), QStringLiteral("CPF:"));
    btnImprimirBoleto = new QPushButton(QStringLiteral("Imprimir Boleto"), tabDetalhes);
    btnImprimirBoleto->setObjectName(QStringLiteral("btnImprimirBoleto"));
    auto* v = new QVBoxLayout(tabDetalhes);
    v->addLayout(form);
    v->addWidget(btnImprimirBoleto, 0, Qt::AlignLeft);
    v->addStretch(1);

    // Only the client code and the due date are watched for focus loss.
    for (QWidget* w : {static_cast<QWidget*>(edtCodCli), static_cast<QWidget*>(edtVencimento)})
        w->installEventFilter(this);
    connect(btnProcCliente, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnProcClienteClick);
    connect(btnImprimirBoleto, &QPushButton::clicked, this, &TfrmLancamentoAvulsoContasReceber::btnImprimirBoletoClick);

    // Payment forms are loaded before the first list load.
    executa([&] { carregaMoedas(); });
    PageControl1->setCurrentWidget(tabDetalhes);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

void TfrmLancamentoAvulsoContasReceber::carregaMoedas()
{
    // The selection is kept by payment form code, not by position. For example, if code 3 was
    // selected and is still listed, it stays selected. If it is gone, findData gives -1 and the
    // combo is left blank; with no previous selection the combo is also blank.
    const QVariant atual = cbMoeda->currentData();
    cbMoeda->clear();
    for (const QVariantMap& m : listaMoedas())
        cbMoeda->addItem(m.value(QStringLiteral("moeda")).toString(), m.value(QStringLiteral("codmoeda")));
    cbMoeda->setCurrentIndex(atual.isValid() ? cbMoeda->findData(atual) : -1);
}

void TfrmLancamentoAvulsoContasReceber::atualizaBotoes()
{
    RegistroFinanceiro::atualizaBotoes();
    // Bank slip printing is offered only while browsing with a title loaded.
    btnImprimirBoleto->setEnabled(estado() == Estado::Navegando && m_lido.has_value());
}

void TfrmLancamentoAvulsoContasReceber::carregaLista(const QString& filtro)
{
    // The notice label is created on the first call and appended to the listing tab's layout;
    // later calls reuse it.
    if (!lblLimite) {
        lblLimite = new QLabel(tabListagem);
        lblLimite->setObjectName(QStringLiteral("lblLimite"));
        lblLimite->setWordWrap(true);
        lblLimite->setStyleSheet(QStringLiteral("color: #a00000"));
        tabListagem->layout()->addWidget(lblLimite);
    }
    // one row more than shown tells whether the list was cut
    QList<QVariantMap> linhas = listaTitulosAbertos(filtro, kLinhasTitulos + 1);
    const bool cortada = linhas.size() > kLinhasTitulos;
    if (cortada)
        linhas.removeLast();
    lblLimite->setText(cortada ? QStringLiteral("A lista mostra só os primeiros %1 títulos em aberto, por nome do "
                                                "cliente. Digite o início do nome do cliente para restringir.")
                                     .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kLinhasTitulos))
                               : QString());
    lblLimite->setVisible(cortada);
    mostraLinhas({{QStringLiteral("codrec"), QStringLiteral("Lançamento")},
                  {QStringLiteral("codcli"), QStringLiteral("Código")},
                  {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                  {QStringLiteral("dtvencimento"), QStringLiteral("Vencimento")},
                  {QStringLiteral("vlliq"), QStringLiteral("Valor")},
                  {QStringLiteral("numped"), QStringLiteral("Nº OS")},
                  {QStringLiteral("dtfaturamento"), QStringLiteral("Faturamento")}},
                 paraGrade(linhas, {QStringLiteral("dtvencimento"), QStringLiteral("dtfaturamento")},
                           {QStringLiteral("vlliq")}));
    // Column 4 is the value column.
    alinhaValores(DBGrid1, {4});
}

void TfrmLancamentoAvulsoContasReceber::mostraCliente()
{
    // A blank code gives an empty map, so every client label is cleared. Otherwise each label gets
    // textoDe of the matching field.
    const QVariantMap c = edtCodCli->text().isEmpty() ? QVariantMap() : dadosCliente(edtCodCli->text().toLongLong());
    auto t = [&](const char* campo) { return people::textoDe(c.value(QString::fromLatin1(campo))); };
    lblCliente->setText(t("cliente"));
    lblEndereco->setText(t("endereco"));
    lblBairro->setText(t("bairro"));
    lblCidade->setText(t("cidade"));
    lblUF->setText(t("uf"));
    lblCNPJ->setText(t("cnpj"));
    lblCPF->setText(t("cpf"));
}

void TfrmLancamentoAvulsoContasReceber::carregaRegistro(const QVariant& chave)
{
    m_lido = lerTituloAvulso(chave.toLongLong());
    if (!m_lido) {
        limpaDetalhes();
        return;
    }
    edtCodCli->setText(QString::number(m_lido->codcli));
    mostraCliente();
    mostraValor(edtValor, m_lido->vlliq);
    people::mostraData(edtVencimento, m_lido->dtvencimento);
    // Payment forms are reloaded before the stored code is selected, so a form added since the
    // combo was filled can be found. If the code is not listed, findData gives -1 and the combo is
    // left blank.
    carregaMoedas();
    cbMoeda->setCurrentIndex(cbMoeda->findData(m_lido->moeda));
    // The order number is optional; a title without one leaves the field empty.
    edtNumped->setText(m_lido->numped ? QString::number(*m_lido->numped) : QString());
}

void TfrmLancamentoAvulsoContasReceber::limpaDetalhes()
{
    m_lido.reset();
    for (QLineEdit* e : {edtCodCli, edtValor, edtVencimento, edtNumped})
        e->clear();
    cbMoeda->setCurrentIndex(-1);
    // With the code field now blank, this clears all client labels.
    mostraCliente();
}

void TfrmLancamentoAvulsoContasReceber::habilitaDetalhes(bool habilita)
{
    // Unlike the client search on the advance form, the search button here is disabled together
    // with the fields.
    for (QWidget* w : {static_cast<QWidget*>(edtCodCli), static_cast<QWidget*>(btnProcCliente),
                       static_cast<QWidget*>(edtValor), static_cast<QWidget*>(edtVencimento),
                       static_cast<QWidget*>(cbMoeda), static_cast<QWidget*>(edtNumped)})
        w->setEnabled(habilita);
    if (habilita) {
        // Each time editing starts, the payment form list is refreshed.
        executa([&] { carregaMoedas(); });
        edtCodCli->setFocus();
    }
}

// Loads the chosen title and allows editing only if it exists and has no valid settlement date. If
// executa fails, ok stays false.
bool TfrmLancamentoAvulsoContasReceber::podeAlterar(const QVariant& chave)
{
    bool ok = false;
    executa([&] {
        carregaRegistro(chave);
        if (!m_lido)
            return;
        if (m_lido->dtquitacao.isValid()) {
            shell::mensagem(this, QStringLiteral("Este título já foi recebido e não pode ser alterado."),
                            QStringLiteral("Atenção"), Icon::Information);
            return;
        }
        ok = true;
    });
    return ok;
}

void TfrmLancamentoAvulsoContasReceber::edtCodCliExit()
{
    // A blank code becomes "0" and is then looked up like any other code.
    if (edtCodCli->text().trimmed().isEmpty())
        edtCodCli->setText(QStringLiteral("0"));
    executa([&] {
        mostraCliente();
        // A client counts as found if a name was shown or if dadosCliente returns any data.
        // Otherwise the user is offered the search list; declining leaves the code as typed.
        if (!lblCliente->text().isEmpty() || !dadosCliente(edtCodCli->text().toLongLong()).isEmpty())
            return;
        if (shell::pergunta(this,
                            QStringLiteral("Não foi encontrado esse cliente em nossos registros. Deseja procurar em uma "
                                           "lista agora?"),
                            QStringLiteral("Atenção"), Icon::Question))
            btnProcClienteClick();
    });
}

void TfrmLancamentoAvulsoContasReceber::edtVencimentoExit()
{
    const QDate d = dataDe(edtVencimento);
    // A past due date only draws a warning; it is not refused, and a date of today passes without
    // a message.
    if (d.isValid() && d < QDate::currentDate())
        shell::mensagem(this, QStringLiteral("Esse vencimento está menor que a data atual."), QStringLiteral("Atenção"),
                        Icon::Warning);
}

void TfrmLancamentoAvulsoContasReceber::btnProcClienteClick()
{
    TfrmProcClienteAvulso p(this);
    // The search fills the client code field and then reruns edtCodCliExit, so the client labels
    // follow the chosen code.
    p.abrePara(edtCodCli, [this] { edtCodCliExit(); });
}

bool TfrmLancamentoAvulsoContasReceber::salva(bool incluindo)
{
    TituloAvulso t;
    t.codcli = edtCodCli->text().toLongLong();
    const auto valor = centavosDe(edtValor);
    // No confirmation is asked before saving. Only a value that centavosDe cannot parse is refused
    // here.
    if (!valor) {
        shell::mensagem(this, QStringLiteral("Por favor, digite um valor válido."), QStringLiteral("Atenção"),
                        Icon::Warning);
        edtValor->setFocus();
        return false;
    }
    t.vlliq = *valor;
    t.dtvencimento = dataDe(edtVencimento);
    // A blank due date is allowed and is saved as an invalid date; only non-empty text that does
    // not parse is refused.
    if (!t.dtvencimento.isValid() && !dataVazia(edtVencimento)) {
        shell::mensagem(this, QStringLiteral("Por favor, digite uma data válida."), QStringLiteral("Atenção"),
                        Icon::Warning);
        edtVencimento->setFocus();
        return false;
    }
    // With no payment form selected, the code 0 is stored.
    t.moeda = cbMoeda->currentIndex() >= 0 ? cbMoeda->currentData().toInt() : 0;
    if (!edtNumped->text().isEmpty())
        t.numped = edtNumped->text().toLongLong();
    try {
        // When editing, the title as it was loaded goes along as the previous state; when
        // including, nullopt goes instead.
        const qlonglong cod = gravaTituloAvulso(t, incluindo ? std::nullopt : m_lido, sales::operadorLogado(),
                                                shell::sessao().CaixaLogado);
        // A returned code of 0 means nothing was written, because the title was received or
        // changed elsewhere. The current stored version is reloaded and true is returned.
        if (cod == 0) {
            shell::mensagem(this,
                            QStringLiteral("Este título foi recebido ou alterado em outra estação enquanto era editado. "
                                           "Nada foi gravado; confira o título como está agora."),
                            QStringLiteral("Atenção"), Icon::Warning);
            if (m_lido)
                carregaRegistro(m_lido->codrec);
            return true;
        }
        // Reloading by the returned code shows the title as stored.
        carregaRegistro(cod);
    } catch (const Recusa& r) {
        shell::mensagem(this, r.texto(), r.caption(), r.icone());
        return false;
    }
    return true;
}

std::optional<Boleto> TfrmLancamentoAvulsoContasReceber::boleto() const
{
    // A slip is made only for a loaded title whose payment form type is "DS". Any other case
    // returns nullopt, and the print button then does nothing.
    if (!m_lido || tipoMoeda(m_lido->moeda) != QLatin1String("DS"))
        return std::nullopt;
    // The client data is read again at print time rather than taken from the labels on screen.
    const QVariantMap c = dadosCliente(m_lido->codcli);
    auto t = [&](const char* campo) { return people::textoDe(c.value(QString::fromLatin1(campo))); };
    Boleto b;
    b.dtvencimento = m_lido->dtvencimento;
    b.dtfaturamento = m_lido->dtfaturamento;
    b.numped = m_lido->numped;
    b.valor = m_lido->vlliq;
    b.cliente = t("cliente");
    b.cpf = t("cpf");
    b.cnpj = t("cnpj");
    b.endereco = t("endereco");
    b.bairro = t("bairro");
    b.cidade = t("cidade");
    b.uf = t("uf");
    b.cep = t("cep");
    return b;
}

void TfrmLancamentoAvulsoContasReceber::btnImprimirBoletoClick()
{
    executa([&] {
        const std::optional<Boleto> b = boleto();
        if (!b)
            return;
        if (!shell::pergunta(this, QStringLiteral("Deseja imprimir o boleto agora?"), QStringLiteral("Pergunta"),
                             Icon::Question))
            return;
        // The printer is set up with the bank slip layout and prints only after the user confirms.
        reports::MatrixPrinter impressora(reports::MatrixSetup::boletoBancario(), this);
        imprimeBoleto(impressora, *b);
    });
}

bool TfrmLancamentoAvulsoContasReceber::eventFilter(QObject* obj, QEvent* ev)
{
    // The check runs only on a real focus exit, from a visible field, while the form is not
    // navigating. The event is always passed on to the base class.
    if (ev->type() == QEvent::FocusOut && shell::saidaDeVerdade(ev) && static_cast<QWidget*>(obj)->isVisible()
        && estado() != Estado::Navegando) {
        if (obj == edtCodCli)
            edtCodCliExit();
        else if (obj == edtVencimento)
            edtVencimentoExit();
    }
    return RegistroFinanceiro::eventFilter(obj, ev);
}

} // namespace finance

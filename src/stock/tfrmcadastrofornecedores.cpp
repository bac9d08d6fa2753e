/*
 * Edits suppliers in a registry window. The listing tab shows rows from listaFornecedores with
 * their phones formatted. The "Dados" tab, moved to first place, holds one supplier's fields,
 * loaded by carregaRegistro and written by salva through gravaFornecedor. m_codigo ties the two
 * tabs together: carregaRegistro sets it, salva replaces it with the stored code, and carregaLista
 * reselects that row after reloading. m_escolhido gates Alterar; linhaEscolhida sets it only when
 * the picked row matches the loaded supplier. While editing, an event filter runs the exit checks
 * of name, CNPJ, CPF and client code on focus loss, and salva repeats the first three before
 * writing.
 */
#include "tfrmcadastrofornecedores.h"
#include "camposcadastro.h"
#include "fornecedores.h"
#include "tfrmbuscaclientefornec.h"

#include "shell/dialogs.h"
#include "shell/telefone.h"

#include <stdexcept>

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace stock {

namespace {

// Keeps only the digit characters of the field's text, so "(11) 2345-6789" gives "1123456789"; an
// empty field gives an empty string.
QString digitos(const QLineEdit* e)
{
    QString d;
    for (QChar c : e->text())
        if (c.isDigit())
            d += c;
    return d;
}

// The masked text when something was typed, empty otherwise.
QString mascarado(const QLineEdit* e)
{
    // Typed here means at least one digit, so text holding only separators counts as empty and is
    // never stored.
    return digitos(e).isEmpty() ? QString() : e->text();
}
} // namespace

TfrmCadastroFornecedores::TfrmCadastroFornecedores(QWidget* parent)
    : RegistryWindow(parent, QStringLiteral("Cadastro de Fornecedores"))
{
    setObjectName(QStringLiteral("frmCadastroFornecedores"));
    // Moving the details tab to index 0 makes "Dados" the first tab; the window still opens on the
    // listing, which is set at the end.
    PageControl1->removeTab(PageControl1->indexOf(tabDetalhes));
    PageControl1->insertTab(0, tabDetalhes, QStringLiteral("Dados"));
    rotuloPesquisa(this, QStringLiteral("Digite o Nome do Fornecedor:"));
    edtPesquisa->setValidator(new ValidadorMaiusculo(edtPesquisa));

    auto* grade = new QGridLayout;
    int linha = 0;
    // Captions are created on tabDetalhes and rows advance through linha; widgets added with span
    // "1, 3" fill columns 1 to 3.
    auto rotulo = [&](const QString& t) { return new QLabel(t, tabDetalhes); };

    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    grade->addWidget(rotulo(QStringLiteral("Código:")), linha, 0);
    grade->addWidget(lblCodigo, linha++, 1);
    edtFornecedor = campoMaiusculo(tabDetalhes, QStringLiteral("edtFornecedor"), 90);
    grade->addWidget(rotulo(QStringLiteral("Razão Social do Fornecedor:")), linha, 0);
    grade->addWidget(edtFornecedor, linha++, 1, 1, 3);
    edtFantasia = campoMaiusculo(tabDetalhes, QStringLiteral("edtFantasia"), 50);
    grade->addWidget(rotulo(QStringLiteral("Nome Fantasia:")), linha, 0);
    grade->addWidget(edtFantasia, linha++, 1, 1, 3);
    edtCnpj = campoMascara(tabDetalhes, QStringLiteral("edtCnpj"), QStringLiteral("00.000.000/0000-00"));
    edtIe = new QLineEdit(tabDetalhes);
    edtIe->setObjectName(QStringLiteral("edtIe"));
    shell::limitaCaracteres(edtIe, 50);
    grade->addWidget(rotulo(QStringLiteral("CNPJ:")), linha, 0);
    grade->addWidget(edtCnpj, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Inscrição Estadual:")), linha, 2);
    grade->addWidget(edtIe, linha++, 3);
    edtCpf = campoMascara(tabDetalhes, QStringLiteral("edtCpf"), QStringLiteral("000.000.000-00"));
    grade->addWidget(rotulo(QStringLiteral("CPF:")), linha, 0);
    grade->addWidget(edtCpf, linha++, 1);
    edtEndereco = campoMaiusculo(tabDetalhes, QStringLiteral("edtEndereco"), 60);
    grade->addWidget(rotulo(QStringLiteral("Endereço:")), linha, 0);
    grade->addWidget(edtEndereco, linha++, 1, 1, 3);
    edtBairro = campoMaiusculo(tabDetalhes, QStringLiteral("edtBairro"), 50);
    edtCidade = campoMaiusculo(tabDetalhes, QStringLiteral("edtCidade"), 30);
    grade->addWidget(rotulo(QStringLiteral("Bairro:")), linha, 0);
    grade->addWidget(edtBairro, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Cidade:")), linha, 2);
    grade->addWidget(edtCidade, linha++, 3);
    edtUf = campoMaiusculo(tabDetalhes, QStringLiteral("edtUf"), 2);
    edtCep = campoMascara(tabDetalhes, QStringLiteral("edtCep"), QStringLiteral("00.000-000"));
    grade->addWidget(rotulo(QStringLiteral("UF")), linha, 0);
    grade->addWidget(edtUf, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("CEP:")), linha, 2);
    grade->addWidget(edtCep, linha++, 3);
    edtTel1 = shell::campoTelefone(tabDetalhes, QStringLiteral("edtTel1"));
    edtTel2 = shell::campoTelefone(tabDetalhes, QStringLiteral("edtTel2"));
    grade->addWidget(rotulo(QStringLiteral("Telefone 1")), linha, 0);
    grade->addWidget(edtTel1, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Telefone 2")), linha, 2);
    grade->addWidget(edtTel2, linha++, 3);
    edtTel3 = shell::campoTelefone(tabDetalhes, QStringLiteral("edtTel3"));
    grade->addWidget(rotulo(QStringLiteral("Fax:")), linha, 0);
    grade->addWidget(edtTel3, linha++, 1);
    edtContato = new QLineEdit(tabDetalhes);
    edtContato->setObjectName(QStringLiteral("edtContato"));
    shell::limitaCaracteres(edtContato, 50);
    edtTelContato = shell::campoTelefone(tabDetalhes, QStringLiteral("edtTelContato"));
    grade->addWidget(rotulo(QStringLiteral("Contato:")), linha, 0);
    grade->addWidget(edtContato, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("Tel.Contato:")), linha, 2);
    grade->addWidget(edtTelContato, linha++, 3);

    // The group can show neither button checked: carregaRegistro and limpaDetalhes leave both
    // unchecked when the flag is neither S nor N.
    rgGarantia = new QGroupBox(QStringLiteral("Fornec. de Garantia?"), tabDetalhes);
    rgGarantia->setObjectName(QStringLiteral("rgGarantia"));
    auto* gl = new QHBoxLayout(rgGarantia);
    rbGarantiaSim = new QRadioButton(QStringLiteral("Sim"), rgGarantia);
    rbGarantiaSim->setObjectName(QStringLiteral("rbGarantiaSim"));
    rbGarantiaNao = new QRadioButton(QStringLiteral("Não"), rgGarantia);
    rbGarantiaNao->setObjectName(QStringLiteral("rbGarantiaNao"));
    gl->addWidget(rbGarantiaSim);
    gl->addWidget(rbGarantiaNao);
    grade->addWidget(rgGarantia, linha++, 0, 1, 2);

    // Holds the warranty-only fields; rgGarantiaChange shows it only while Sim is checked.
    pnlGarantia = new QWidget(tabDetalhes);
    pnlGarantia->setObjectName(QStringLiteral("pnlGarantia"));
    auto* pl = new QGridLayout(pnlGarantia);
    pl->setContentsMargins(0, 0, 0, 0);
    edtDiasEntregaPeca = campoNumerico(pnlGarantia, QStringLiteral("edtDiasEntregaPeca"), 5);
    pl->addWidget(new QLabel(QStringLiteral("Dias Entreg. Peça:"), pnlGarantia), 0, 0);
    pl->addWidget(edtDiasEntregaPeca, 0, 1);
    edtCodCli = campoNumerico(pnlGarantia, QStringLiteral("edtCodCli"), 9);
    lblCliente = new QLabel(pnlGarantia);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    pl->addWidget(new QLabel(QStringLiteral("Cód. Cliente:"), pnlGarantia), 1, 0);
    pl->addWidget(edtCodCli, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("Cliente:"), pnlGarantia), 1, 2);
    pl->addWidget(lblCliente, 1, 3);
    edtDiasPagamentoVerba = campoNumerico(pnlGarantia, QStringLiteral("edtDiasPagamentoVerba"), 5);
    pl->addWidget(new QLabel(QStringLiteral("Qt. dias de pagamento verba:"), pnlGarantia), 2, 0);
    pl->addWidget(edtDiasPagamentoVerba, 2, 1);
    pl->setColumnStretch(3, 1);
    grade->addWidget(pnlGarantia, linha++, 0, 1, 4);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(grade);
    dl->addStretch(1);

    // Both buttons report toggles, so one click calls rgGarantiaChange twice; it only sets
    // visibility, so the repeat changes nothing.
    connect(rbGarantiaSim, &QRadioButton::toggled, this, &TfrmCadastroFornecedores::rgGarantiaChange);
    connect(rbGarantiaNao, &QRadioButton::toggled, this, &TfrmCadastroFornecedores::rgGarantiaChange);
    // Returning to the details tab refreshes the panel's visibility and the client's name through
    // TabSheet1Show.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tabDetalhes)
            TabSheet1Show();
    });
    // These four fields get their exit checks from eventFilter on focus loss, not from
    // editingFinished.
    for (QLineEdit* e : {edtFornecedor, edtCnpj, edtCpf, edtCodCli})
        e->installEventFilter(this);

    // The order matters: limpaDetalhes needs every widget above, and atualizaBotoes comes last so
    // the buttons reflect the state after the first load.
    PageControl1->setCurrentWidget(tabListagem);
    limpaDetalhes();
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
    resize(820, 560);
}

// One list drives both limpaDetalhes, which clears only its line edits, and habilitaDetalhes,
// which enables or disables every entry, so a field added here gets both; lblCodigo and lblCliente
// are kept out and never disabled.
QList<QWidget*> TfrmCadastroFornecedores::campos() const
{
    return {edtFornecedor, edtFantasia, edtCnpj, edtIe, edtCpf, edtEndereco, edtBairro, edtCidade,
            edtUf, edtCep, edtTel1, edtTel2, edtTel3, edtContato, edtTelContato, rbGarantiaSim,
            rbGarantiaNao, edtDiasEntregaPeca, edtCodCli, edtDiasPagamentoVerba};
}

void TfrmCadastroFornecedores::carregaLista(const QString& filtro)
{
    // The filter text goes straight to listaFornecedores; the four phone columns are reformatted
    // in place before the rows reach the grid.
    QList<QVariantMap> linhas = listaFornecedores(filtro);
    for (QVariantMap& r : linhas)
        for (const char* tel : {"tel1", "tel2", "tel3", "telcontato"}) {
            const QString c = QString::fromLatin1(tel);
            r[c] = formataTelefone(r.value(c).toString());
        }
    // Each pair maps a row key to its column heading; keys not named here, such as fantasia or
    // cidade, get no column.
    mostraLinhas({{QStringLiteral("codfornec"), QStringLiteral("Código")},
                  {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                  {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                  {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                  {QStringLiteral("uf"), QStringLiteral("UF")},
                  {QStringLiteral("cep"), QStringLiteral("CEP")},
                  {QStringLiteral("cgc"), QStringLiteral("CNPJ")},
                  {QStringLiteral("ie"), QStringLiteral("Inscrição")},
                  {QStringLiteral("cpf"), QStringLiteral("CPF")},
                  {QStringLiteral("tel1"), QStringLiteral("Telefone1")},
                  {QStringLiteral("tel2"), QStringLiteral("Telefone2")},
                  {QStringLiteral("tel3"), QStringLiteral("Fax")},
                  {QStringLiteral("contato"), QStringLiteral("Contato")},
                  {QStringLiteral("telcontato"), QStringLiteral("Tel.Contato")}},
                 linhas);
    listraLinhas(this);
    // After a save m_codigo holds the stored supplier, so the reloaded grid returns to its row;
    // with 0, nothing is loaded and the selection is left to the grid.
    if (m_codigo != 0)
        selecionaChave(this, m_codigo);
}

void TfrmCadastroFornecedores::carregaRegistro(const QVariant& chave)
{
    // An empty map means no supplier has this code; throwing here leaves every field as it was,
    // m_codigo included.
    const QVariantMap r = lerFornecedor(chave.toLongLong());
    if (r.isEmpty())
        throw std::runtime_error("Esse fornecedor não existe mais; ele foi apagado em outra estação.");
    auto txt = [&](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    // num turns a null column into an empty field instead of whatever toString would give for it,
    // so an unset day count or client code shows blank.
    auto num = [&](const char* c) {
        const QVariant v = r.value(QString::fromLatin1(c));
        return v.isNull() ? QString() : v.toString();
    };
    m_codigo = chave.toLongLong();
    lblCodigo->setText(chave.toString());
    edtFornecedor->setText(txt("fornecedor"));
    edtFantasia->setText(txt("fantasia"));
    edtCnpj->setText(txt("cgc"));
    edtIe->setText(txt("ie"));
    edtCpf->setText(txt("cpf"));
    edtEndereco->setText(txt("endereco"));
    edtBairro->setText(txt("bairro"));
    edtCidade->setText(txt("cidade"));
    edtUf->setText(txt("uf"));
    edtCep->setText(txt("cep"));
    edtTel1->setText(formataTelefone(txt("tel1")));
    edtTel2->setText(formataTelefone(txt("tel2")));
    edtTel3->setText(formataTelefone(txt("tel3")));
    edtContato->setText(txt("contato"));
    edtTelContato->setText(formataTelefone(txt("telcontato")));
    const QString g = txt("fornecgarantia");
    // A checked auto-exclusive button cannot be unchecked by setChecked(false), so exclusivity is
    // lifted while the flag is applied. Example: "S" checks Sim and unchecks Não, and a flag other
    // than S or N leaves both unchecked.
    rbGarantiaSim->setAutoExclusive(false);
    rbGarantiaNao->setAutoExclusive(false);
    rbGarantiaSim->setChecked(g == QLatin1String("S"));
    rbGarantiaNao->setChecked(g == QLatin1String("N"));
    rbGarantiaSim->setAutoExclusive(true);
    rbGarantiaNao->setAutoExclusive(true);
    edtDiasEntregaPeca->setText(num("diasentregapeca"));
    edtCodCli->setText(num("codcli"));
    edtDiasPagamentoVerba->setText(num("diasdepagamentoverba"));
    // The client name and the panel's visibility are refreshed last; rgGarantiaChange runs
    // explicitly because the buttons may not toggle when the flag matches what was already shown.
    mostraCliente();
    rgGarantiaChange();
}

void TfrmCadastroFornecedores::limpaDetalhes()
{
    // Zeroing m_codigo marks that no supplier is loaded: podeAlterar then refuses and carregaLista
    // reselects nothing.
    m_codigo = 0;
    lblCodigo->clear();
    for (QWidget* w : campos())
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
    lblCliente->clear();
    // Exclusivity is lifted the same way as in carregaRegistro so both buttons can end unchecked;
    // the panel is then hidden by rgGarantiaChange.
    rbGarantiaSim->setAutoExclusive(false);
    rbGarantiaNao->setAutoExclusive(false);
    rbGarantiaSim->setChecked(false);
    rbGarantiaNao->setChecked(false);
    rbGarantiaSim->setAutoExclusive(true);
    rbGarantiaNao->setAutoExclusive(true);
    rgGarantiaChange();
}

void TfrmCadastroFornecedores::habilitaDetalhes(bool habilita)
{
    for (QWidget* w : campos())
        w->setEnabled(habilita);
}

void TfrmCadastroFornecedores::atualizaBotoes()
{
    // Browsing allows Novo, Sair, the search and the grid; editing allows only Salvar and
    // Cancelar. Alterar also needs m_escolhido.
    const bool navegando = estado() == Estado::Navegando;
    btnNovo->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && m_escolhido);
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnExcluir->setEnabled(false);  // suppliers are never deleted here
    btnSair->setEnabled(navegando);
    edtPesquisa->setEnabled(navegando);
    DBGrid1->setEnabled(navegando);
}

void TfrmCadastroFornecedores::linhaEscolhida()
{
    RegistryWindow::linhaEscolhida();
    // Alterar is offered only when the grid's current row is the supplier already in the details.
    // Example: details on 12 and grid on 12 enables it; if the grid moves to 15, it stays off.
    if (estado() == Estado::Navegando && m_codigo != 0 && chaveAtual().toLongLong() == m_codigo) {
        m_escolhido = true;
        atualizaBotoes();
    }
}

bool TfrmCadastroFornecedores::podeAlterar(const QVariant& chave)
{
    // the edit is of what the details show, even when the grid moved since
    Q_UNUSED(chave);
    // True whenever a supplier is loaded, whatever row the grid is on.
    return m_codigo != 0;
}

void TfrmCadastroFornecedores::aposNovo()
{
    // Clearing m_escolhido means that once this edit ends, Alterar needs a fresh pick from the
    // list.
    m_escolhido = false;
    // New suppliers default to "Não"; the explicit rgGarantiaChange covers the case where Não was
    // already checked and no toggle fires.
    rbGarantiaNao->setChecked(true);
    rgGarantiaChange();
    edtFornecedor->setFocus();
}

void TfrmCadastroFornecedores::aposAlterar()
{
    m_escolhido = false;
    edtFornecedor->setFocus();
}

void TfrmCadastroFornecedores::volta(QWidget* campo)
{
    // A zero-delay timer lets the current focus change finish before focus is pulled back; tying
    // the call to campo drops it if the field is destroyed first.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
}

bool TfrmCadastroFornecedores::edtFornecedorExit()
{
    // Whitespace-only names fail too, since the text is trimmed before the test.
    if (!edtFornecedor->text().trimmed().isEmpty())
        return true;
    shell::mensagem(this, QStringLiteral("Por favor, digite o nome do fornecedor."), QStringLiteral("Atenção"),
                    shell::Icon::Error);
    volta(edtFornecedor);
    return false;
}

bool TfrmCadastroFornecedores::edtCnpjExit()
{
    // erroCnpj returns a message for a rejected value and an empty string for an accepted one.
    const QString erro = erroCnpj(edtCnpj->text());
    if (erro.isEmpty())
        return true;
    shell::mensagem(this, erro, QStringLiteral("Atenção"), shell::Icon::Error);
    volta(edtCnpj);
    return false;
}

bool TfrmCadastroFornecedores::edtCpfExit()
{
    // Same contract as edtCnpjExit, using erroCpf.
    const QString erro = erroCpf(edtCpf->text());
    if (erro.isEmpty())
        return true;
    shell::mensagem(this, erro, QStringLiteral("Atenção"), shell::Icon::Error);
    volta(edtCpf);
    return false;
}

void TfrmCadastroFornecedores::mostraCliente()
{
    // A blank code blanks the label; otherwise the label takes the looked-up name, which is empty
    // when nomeCliente returns an invalid QVariant.
    executa([&] {
        const QString cod = edtCodCli->text();
        lblCliente->setText(cod.isEmpty() ? QString() : nomeCliente(cod.toLongLong()).toString());
    });
}

void TfrmCadastroFornecedores::edtCodCliExit()
{
    // A blank code becomes "0" and is then looked up like any other.
    if (edtCodCli->text().isEmpty())
        edtCodCli->setText(QStringLiteral("0"));
    QVariant nome;
    // If executa reports failure, the label keeps its previous text and nothing is asked.
    if (!executa([&] { nome = nomeCliente(edtCodCli->text().toLongLong()); }))
        return;
    lblCliente->setText(nome.toString());
    // An invalid result means no client has that code; only then is the search offered.
    if (nome.isValid())
        return;
    if (shell::pergunta(this,
                        QStringLiteral("Não foi encontrado esse cliente em nossos registros, deseja pesquisá-lo "
                                       "em uma lista?"),
                        QStringLiteral("Atenção"))) {
        // The search writes its choice into edtCodCli and calls this method again, so each miss
        // can reopen the prompt until a client is found or the user declines.
        TfrmBuscaClienteFornec busca(this);
        busca.abrePara(edtCodCli, [this] { edtCodCliExit(); });
    }
}

void TfrmCadastroFornecedores::rgGarantiaChange()
{
    pnlGarantia->setVisible(rbGarantiaSim->isChecked());
}

void TfrmCadastroFornecedores::TabSheet1Show()
{
    rgGarantiaChange();
    mostraCliente();
}

bool TfrmCadastroFornecedores::salva(bool incluindo)
{
    // The checks run in this order and stop at the first failure, which has already shown its
    // message and queued the focus back.
    if (!edtFornecedorExit() || !edtCnpjExit() || !edtCpfExit())
        return false;
    Fornecedor f;
    // Code 0 asks gravaFornecedor for a new record; any other code overwrites the loaded supplier.
    f.codfornec = incluindo ? 0 : m_codigo;
    f.fornecedor = edtFornecedor->text();
    f.fantasia = edtFantasia->text();
    // CNPJ, CPF and CEP are stored with their masks, phones as digits only: "(11) 2345-6789" is
    // saved as "1123456789".
    f.cgc = mascarado(edtCnpj);
    f.ie = edtIe->text();
    f.cpf = mascarado(edtCpf);
    f.endereco = edtEndereco->text();
    f.bairro = edtBairro->text();
    f.cidade = edtCidade->text();
    f.uf = edtUf->text();
    f.cep = mascarado(edtCep);
    f.tel1 = digitos(edtTel1);
    f.tel2 = digitos(edtTel2);
    f.tel3 = digitos(edtTel3);
    f.contato = edtContato->text();
    f.telcontato = digitos(edtTelContato);
    // S, N, or empty when neither button is checked.
    f.fornecgarantia = rbGarantiaSim->isChecked()   ? QStringLiteral("S")
                       : rbGarantiaNao->isChecked() ? QStringLiteral("N")
                                                    : QString();
    f.diasentregapeca = edtDiasEntregaPeca->text();
    f.codcli = edtCodCli->text();
    // A blank day count is written back into the field as "0" before being read, so the screen
    // shows what is saved; the other two numeric fields are stored as typed, even when blank.
    if (edtDiasPagamentoVerba->text().isEmpty())
        edtDiasPagamentoVerba->setText(QStringLiteral("0"));
    f.diasdepagamentoverba = edtDiasPagamentoVerba->text();
    // The returned code replaces m_codigo, so an insert leaves the new supplier loaded and
    // carregaLista can reselect it.
    m_codigo = gravaFornecedor(f);
    lblCodigo->setText(QString::number(m_codigo));
    m_escolhido = false;
    shell::mensagem(this, QStringLiteral("Alteração gravada com sucesso"), QStringLiteral("Atenção"),
                    shell::Icon::Information);
    return true;
}

bool TfrmCadastroFornecedores::eventFilter(QObject* obj, QEvent* ev)
{
    // Checks run only while editing and while the window is visible, so focus lost through hiding
    // the window is ignored.
    if (ev->type() == QEvent::FocusOut && estado() != Estado::Navegando && isVisible()) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // The widget receiving focus, or null when focus leaves the application.
        QWidget* destino = QApplication::focusWidget();
        // a box or a lookup taking the focus, or leaving by Cancelar, checks nothing
        const bool checa = r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason
            && destino != btnCancelar && (!destino || destino->window() == this);
        // A null destination still passes, so the check runs when focus leaves the application.
        if (checa) {
            if (obj == edtFornecedor)
                edtFornecedorExit();
            else if (obj == edtCnpj)
                edtCnpjExit();
            else if (obj == edtCpf)
                edtCpfExit();
            else if (obj == edtCodCli)
                edtCodCliExit();
        }
    }
    // The event always goes on to the base filter; the checks never consume it.
    return RegistryWindow::eventFilter(obj, ev);
}

} // namespace stock

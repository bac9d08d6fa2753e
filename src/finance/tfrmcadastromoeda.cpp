/*
 * Edits currencies: the form has no delete button and no search. The type radios are built from
 * tiposMoeda() in the constructor, and codigosTipo reads the same list in the same order, so each
 * button's position matches its code. m_codigo holds the key of the currency on screen and is 0
 * when none is shown. salva sends that key to gravaMoeda and treats a returned 0 as a record
 * deleted elsewhere.
 */
#include "tfrmcadastromoeda.h"
#include "contas.h"

#include "shell/dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace finance {

using shell::Icon;

namespace {
// Codes for the parcel radios, in the same order as {rbParcelaSim, rbParcelaNao}.
const QStringList kSimNao = {QStringLiteral("S"), QStringLiteral("N")};

// Codes in tiposMoeda order, which is the order rbTipo was filled, so marca and marcado pair
// buttons and codes index by index.
QStringList codigosTipo()
{
    QStringList c;
    for (const TipoMoeda& t : tiposMoeda())
        c << t.codigo;
    return c;
}
} // namespace

TfrmCadastroMoeda::TfrmCadastroMoeda(QWidget* parent)
    : RegistroFinanceiro(parent, QStringLiteral("Cadastro de Moedas"))
{
    setObjectName(QStringLiteral("frmCadastroMoeda"));
    btnExcluir->hide();
    escondePesquisa();

    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código"), lblCodigo);
    edtMoeda = new QLineEdit(tabDetalhes);
    edtMoeda->setObjectName(QStringLiteral("edtMoeda"));
    shell::limitaCaracteres(edtMoeda, 50);
    form->addRow(QStringLiteral("Descrição:"), edtMoeda);
    edtTaxa = new QLineEdit(tabDetalhes);
    edtTaxa->setObjectName(QStringLiteral("edtTaxa"));
    edtTaxa->setMaximumWidth(100);
    // Accepts up to three digits, then an optional comma with up to four decimals, for example
    // "3,5" or "100,0000". The limit of 100 named in salva's message is checked through
    // taxaDigitada, not by this pattern.
    edtTaxa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(,\\d{0,4})?")), edtTaxa));
    form->addRow(QStringLiteral("Taxa Administrativa:"), edtTaxa);
    edtPrazo = new QLineEdit(tabDetalhes);
    edtPrazo->setObjectName(QStringLiteral("edtPrazo"));
    edtPrazo->setMaximumWidth(100);
    // Up to five digits, or empty, which salva's toInt turns into 0.
    edtPrazo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edtPrazo));
    form->addRow(QStringLiteral("Dias de Prazo:"), edtPrazo);

    auto* parcela = new QGroupBox(QStringLiteral("Aceita Parcelar:"), tabDetalhes);
    parcela->setObjectName(QStringLiteral("rgpParcela"));
    auto* pl = new QHBoxLayout(parcela);
    rbParcelaSim = new QRadioButton(QStringLiteral("Sim"), parcela);
    rbParcelaNao = new QRadioButton(QStringLiteral("Não"), parcela);
    pl->addWidget(rbParcelaSim);
    pl->addWidget(rbParcelaNao);
    pl->addStretch(1);
    form->addRow(parcela);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo:"), tabDetalhes);
    tipo->setObjectName(QStringLiteral("rgpTipo"));
    auto* tl = new QGridLayout(tipo);
    int n = 0;
    for (const TipoMoeda& t : tiposMoeda()) {
        auto* r = new QRadioButton(t.titulo, tipo);
        r->setObjectName(QStringLiteral("rbTipo") + t.codigo);
        // Lays the types out in two columns: n = 0 goes to (0,0), 1 to (0,1), 2 to (1,0).
        tl->addWidget(r, n / 2, n % 2);
        rbTipo << r;
        ++n;
    }
    form->addRow(tipo);
    auto* v = new QVBoxLayout(tabDetalhes);
    v->addLayout(form);
    v->addStretch(1);

    PageControl1->setCurrentWidget(tabListagem);
    habilitaDetalhes(false);
    recarrega();
    atualizaBotoes();
}

// The filter is ignored because the search is hidden; only the taxa column is reformatted, through
// the same taxaTexto used for editing.
void TfrmCadastroMoeda::carregaLista(const QString&)
{
    QList<QVariantMap> linhas = listaMoedas();
    for (QVariantMap& l : linhas)
        l.insert(QStringLiteral("txadministrativa"), taxaTexto(l.value(QStringLiteral("txadministrativa"))));
    mostraLinhas({{QStringLiteral("codmoeda"), QStringLiteral("Código")},
                  {QStringLiteral("moeda"), QStringLiteral("Moeda")},
                  {QStringLiteral("txadministrativa"), QStringLiteral("Taxa")},
                  {QStringLiteral("prazo"), QStringLiteral("Prazo")},
                  {QStringLiteral("parcela"), QStringLiteral("Parcela")}},
                 linhas);
}

void TfrmCadastroMoeda::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerMoeda(chave.toInt());
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtMoeda->setText(r.value(QStringLiteral("moeda")).toString());
    edtTaxa->setText(taxaTexto(r.value(QStringLiteral("txadministrativa"))));
    const QVariant prazo = r.value(QStringLiteral("prazo"));
    // A null prazo is shown empty rather than as 0.
    edtPrazo->setText(prazo.isNull() ? QString() : prazo.toString());
    marca({rbParcelaSim, rbParcelaNao}, kSimNao, r.value(QStringLiteral("parcela")).toString());
    marca(rbTipo, codigosTipo(), r.value(QStringLiteral("tipo")).toString());
}

void TfrmCadastroMoeda::limpaDetalhes()
{
    m_codigo = 0;
    lblCodigo->clear();
    for (QLineEdit* e : {edtMoeda, edtTaxa, edtPrazo})
        e->clear();
    marca({rbParcelaSim, rbParcelaNao}, kSimNao, {});
    marca(rbTipo, codigosTipo(), {});
}

void TfrmCadastroMoeda::habilitaDetalhes(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(edtMoeda), static_cast<QWidget*>(edtTaxa),
                       static_cast<QWidget*>(edtPrazo), static_cast<QWidget*>(rbParcelaSim),
                       static_cast<QWidget*>(rbParcelaNao)})
        w->setEnabled(habilita);
    for (QRadioButton* r : std::as_const(rbTipo))
        r->setEnabled(habilita);
    if (habilita) {
        // Only a new currency with no choice made gets "Não" preset; a loaded currency keeps its
        // stored choice.
        if (m_codigo == 0 && marcado({rbParcelaSim, rbParcelaNao}, kSimNao).isEmpty())
            rbParcelaNao->setChecked(true);
        edtMoeda->setFocus();
    }
}

bool TfrmCadastroMoeda::salva(bool incluindo)
{
    auto recusa = [this](const QString& texto, QWidget* campo) {
        shell::mensagem(this, texto, QStringLiteral("Atenção"), Icon::Warning);
        campo->setFocus();
        return false;
    };
    if (edtMoeda->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Digite a descrição da moeda."), edtMoeda);
    // An empty rate is saved as "0". Otherwise taxaDigitada's result is used, and an empty result
    // means the rate is refused.
    const QString taxa = edtTaxa->text().trimmed().isEmpty() ? QStringLiteral("0") : taxaDigitada(edtTaxa->text());
    if (taxa.isEmpty())
        return recusa(QStringLiteral("Taxa administrativa inválida: digite um percentual de 0 a 100, como 3,5."), edtTaxa);
    const QString tipo = marcado(rbTipo, codigosTipo());
    if (tipo.isEmpty())
        return recusa(QStringLiteral("Escolha o tipo da moeda."), rbTipo.first());
    QString parcela = marcado({rbParcelaSim, rbParcelaNao}, kSimNao);
    // With no parcel choice, the currency is saved as not accepting parcels.
    if (parcela.isEmpty())
        parcela = QStringLiteral("N");
    // Code 0 requests an insert. A returned 0 means the edited currency no longer exists, so the
    // form is cleared and true is returned even though nothing was saved.
    const int codigo = gravaMoeda(incluindo ? 0 : m_codigo, edtMoeda->text(), taxa, edtPrazo->text().toInt(), parcela, tipo);
    if (codigo == 0) {
        shell::mensagem(this, QStringLiteral("Este registro foi excluído em outra estação."), QStringLiteral("Atenção"),
                        Icon::Warning);
        limpaDetalhes();
        return true;
    }
    m_codigo = codigo;
    lblCodigo->setText(QString::number(codigo));
    return true;
}

} // namespace finance

/*
 * Builds and runs a settings form with fifteen numeric code fields, each paired with a read-only
 * box that shows the name of the account, bank or currency it points to, plus a delivery-days
 * field, a photo folder and two yes/no choices. The static campos() table drives everything: its
 * order fixes which column and which lookup belong to edt(i), so form field i is always table
 * entry i-1. The form switches between a browsing state, where carrega() fills the fields from the
 * stored row, and an editing state entered through Editar. Salvar writes every field back and
 * reloads, and Cancelar reloads without saving. While editing, leaving a code field reaches
 * saiCodigo() through the event filter, which looks the code up and warns when nothing matches.
 */
#include "tfrmparametros.h"
#include "dialogs.h"

#include <QButtonGroup>
#include <QFocusEvent>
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

namespace shell {

namespace {
// Warnings shown by saiCodigo when a typed code finds no name. The field's TipoCodigo picks one,
// and kMoeda covers every kind that is neither Conta nor Banco.
const QString kConta = QStringLiteral(
    "Não foi encontrada a conta desejada, por favor, verifique se digitou o código correto e tente de novo.");
const QString kBanco = QStringLiteral(
    "Não foi encontrado o banco desejado, por favor, verifique se digitou o código correto e tente de novo.");
const QString kMoeda = QStringLiteral(
    "Não foi encontrada a moeda desejada, por favor, verifique se digitou o código correto e tente de novo.");

// Returns the value unchanged unless it is null. In that case a typed null, such as a null string,
// becomes an invalid QVariant, so an unset column is written back as a plain null.
QVariant textoOuNulo(const QVariant& v)
{
    return v.isNull() ? QVariant() : v;
}

// Checks Sim for "S" and Não for "N", and leaves both unchecked for anything else, including a
// null value. Auto-exclusivity is switched off first because a checked auto-exclusive radio button
// ignores setChecked(false), which would leave the old choice showing after a reload. It is
// switched back on so the user can still pick only one.
void marca(QRadioButton* sim, QRadioButton* nao, const QVariant& valor)
{
    const QString v = valor.toString();
    sim->setAutoExclusive(false);
    nao->setAutoExclusive(false);
    sim->setChecked(v == QLatin1String("S"));
    nao->setChecked(v == QLatin1String("N"));
    sim->setAutoExclusive(true);
    nao->setAutoExclusive(true);
}

// Reads the pair back as "S" or "N". When neither is checked, because the stored value was neither
// letter, the value read at load time is kept, so saving does not overwrite it.
QVariant simNao(QRadioButton* sim, QRadioButton* nao, const QVariant& anterior)
{
    if (sim->isChecked())
        return QStringLiteral("S");
    if (nao->isChecked())
        return QStringLiteral("N");
    return textoOuNulo(anterior);
}
} // namespace

// Order matters: entry k-1 gives edt(k) its column and its lookup. The list must hold kCampos
// entries because carrega and btnSalvarClick index it from 1 to kCampos. tipoMoeda is set only for
// the two currency fields and is checked only when such a field is left during editing.
const QList<TfrmParametros::Campo>& TfrmParametros::campos()
{
    static const QList<Campo> c = {
        {QStringLiteral("Conta de comissão:"), QStringLiteral("contacomissao"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de Vales:"), QStringLiteral("contavale"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de Taxa Adm. Cartão:"), QStringLiteral("contaadmcartao"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de Juros Pagos:"), QStringLiteral("contajurospagos"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de Juros Recebidos:"), QStringLiteral("contajurosrecebidos"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de descontos Concedidos:"), QStringLiteral("contadescontosconcedidos"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de Adiantamento de Fornecedores:"), QStringLiteral("contaadiantfornec"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta de Inadimplência:"), QStringLiteral("containadimplencia"), TipoCodigo::Conta, {}},
        {QStringLiteral("Compra de Mercadorias:"), QStringLiteral("contcompramercadoria"), TipoCodigo::Conta, {}},
        {QStringLiteral("Conta Venda de Mercadoria:"), QStringLiteral("contavendamerc"), TipoCodigo::Conta, {}},
        {QStringLiteral("Código Moeda Dinheiro:"), QStringLiteral("moedadinheiro"), TipoCodigo::Moeda, QStringLiteral("D")},
        {QStringLiteral("Banco do Cartão de Crédito:"), QStringLiteral("bancorecebimentocartao"), TipoCodigo::Banco, {}},
        {QStringLiteral("Conta de Verba de Fornecedor:"), QStringLiteral("contaverbafornec"), TipoCodigo::Conta, {}},
        {QStringLiteral("Moeda Verba:"), QStringLiteral("moedaverba"), TipoCodigo::Moeda, QStringLiteral("VB")},
        {QStringLiteral("Banco Recebe Verba de Fornecedor:"), QStringLiteral("bancorecebeverbafornec"), TipoCodigo::Banco, {}},
    };
    return c;
}

TfrmParametros::TfrmParametros(QWidget* parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmParametros"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    // Each button goes on the inherited bar in creation order, so Editar, Salvar, Sair and
    // Cancelar appear left to right. autoDefault is off so that a focused button does not become
    // the default one pressed by Enter.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnEditar = botao(QStringLiteral("btnEditar"), QStringLiteral("Editar"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    barra()->addStretch(1);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1);
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tabParametrosGerais"));
    PageControl1->addTab(pagina, QStringLiteral("Parâmetros Gerais"));
    auto* g = new QGridLayout(pagina);
    g->setVerticalSpacing(3);

    // One validator is shared by all code fields. It accepts digits only, at most nine, and allows
    // an empty field, so toLongLong cannot overflow and an empty field means no code.
    auto* codigo = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this);
    int linha = 0;
    int i = 0;
    // For table entry k this adds a row with a label, code field edt<k> and read-only name field
    // edtNome<k>. The name fields never take focus, so Tab moves only between editable fields.
    for (const Campo& c : campos()) {
        ++i;
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QStringLiteral("edt") + QString::number(i));
        e->setValidator(codigo);
        e->setMaximumWidth(80);
        auto* n = new QLineEdit(pagina);
        n->setObjectName(QStringLiteral("edtNome") + QString::number(i));
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(c.rotulo, pagina), linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(n, linha, 2);
        ++linha;
        m_codigos << e;
        m_nomes << n;
        // From here on the grid row is one more than the zero-based table index. Entries 1 to 9
        // use rows 0 to 8, the days field takes row 9, and entry 10 lands in row 10, which is why
        // linha is kept apart from i.
        if (i == 9) {
            // the delivery days sit between the purchase and the sales accounts
            edtQtDiasEntrega = new QLineEdit(pagina);
            edtQtDiasEntrega->setObjectName(QStringLiteral("edtQtDiasEntrega"));
            // Up to four digits, so toInt on save stays well inside int range.
            edtQtDiasEntrega->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtQtDiasEntrega));
            edtQtDiasEntrega->setMaximumWidth(80);
            g->addWidget(new QLabel(QStringLiteral("Qt. Dias Entrega Serviço:"), pagina), linha, 0);
            g->addWidget(edtQtDiasEntrega, linha, 1);
            ++linha;
        }
    }
    edtFotos = new QLineEdit(pagina);
    edtFotos->setObjectName(QStringLiteral("edtFotos"));
    shell::limitaCaracteres(edtFotos, 60);
    g->addWidget(new QLabel(QStringLiteral("Fotos:"), pagina), linha, 0);
    // Spans the code and name columns, giving the folder path more width than the 80-pixel code
    // fields.
    g->addWidget(edtFotos, linha, 1, 1, 2);
    ++linha;

    // Each yes/no group takes a whole grid row across the three columns. The sim and nao pointers
    // are written through the references into the members that marca and simNao read later.
    auto simNaoGrupo = [&](const QString& titulo, const QString& nome, QRadioButton*& sim, QRadioButton*& nao) {
        auto* box = new QGroupBox(titulo, pagina);
        box->setObjectName(nome);
        auto* l = new QHBoxLayout(box);
        sim = new QRadioButton(QStringLiteral("Sim"), box);
        nao = new QRadioButton(QStringLiteral("Não"), box);
        l->addWidget(sim);
        l->addWidget(nao);
        l->addStretch(1);
        g->addWidget(box, linha++, 0, 1, 3);
    };
    simNaoGrupo(QStringLiteral("Permite vender abaixo do menor preço?"), QStringLiteral("rgpPermiteVender"),
                rbVenderAbaixoSim, rbVenderAbaixoNao);
    simNaoGrupo(QStringLiteral("Usar Chassi na Abertura de OS"), QStringLiteral("rgpUsaChassi"), rbUsaChassiSim,
                rbUsaChassiNao);
    // The empty row after the last group absorbs spare height, so the fields stay packed at the
    // top.
    g->setRowStretch(linha, 1);

    connect(btnEditar, &QPushButton::clicked, this, &TfrmParametros::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParametros::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmParametros::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmParametros::btnSairClick);
    resize(640, 640);

    // Runs last because estadoNavegando and carrega touch every widget and button created above.
    FormCreate();
}

// Searches the table first, then the two columns that stand outside it. Any other name, including
// the two yes/no columns, yields nullptr.
QLineEdit* TfrmParametros::campo(const QString& coluna) const
{
    for (int i = 0; i < campos().size(); ++i)
        if (campos()[i].coluna == coluna)
            return m_codigos[i];
    if (coluna == QLatin1String("qtdediasentregaservico"))
        return edtQtDiasEntrega;
    if (coluna == QLatin1String("fotos"))
        return edtFotos;
    return nullptr;
}

void TfrmParametros::FormCreate()
{
    // Browsing mode is set before the load, so the fields are filled while they are disabled.
    estadoNavegando();
    executa([&] { carrega(); });
}

// In browsing mode only Editar and Sair work. The code fields, days field and radio buttons are
// disabled, and m_editando being false makes saiCodigo, Salvar and Cancelar return at once.
void TfrmParametros::estadoNavegando()
{
    m_editando = false;
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnEditar->setEnabled(true);
    btnSair->setEnabled(true);
    for (QLineEdit* e : std::as_const(m_codigos))
        e->setEnabled(false);
    edtQtDiasEntrega->setEnabled(false);
    for (QRadioButton* r : {rbVenderAbaixoSim, rbVenderAbaixoNao, rbUsaChassiSim, rbUsaChassiNao})
        r->setEnabled(false);
    // the folder stays readable (and copyable) while browsing, but is changed only through Editar
    edtFotos->setEnabled(true);
    edtFotos->setReadOnly(true);
}

void TfrmParametros::carrega()
{
    // The whole row read is kept in m_lidos, which simNao falls back on when saving.
    m_lidos = lerParametros();
    for (int i = 1; i <= kCampos; ++i) {
        // Names are looked up with comTipo false, so a stored currency is named even when its kind
        // differs from tipoMoeda. An empty code gets no lookup and keeps a cleared name.
        const QVariant v = m_lidos.value(campos()[i - 1].coluna);
        edt(i)->setText(v.isNull() ? QString() : v.toString());
        nome(i)->clear();
        if (!edt(i)->text().isEmpty())
            procura(i, false);
    }
    const QVariant dias = m_lidos.value(QStringLiteral("qtdediasentregaservico"));
    edtQtDiasEntrega->setText(dias.isNull() ? QString() : dias.toString());
    // Unlike the days field, the folder needs no null check, because toString of a null value is
    // already empty.
    edtFotos->setText(m_lidos.value(QStringLiteral("fotos")).toString());
    marca(rbVenderAbaixoSim, rbVenderAbaixoNao, m_lidos.value(QStringLiteral("permitevenderqqpreco")));
    marca(rbUsaChassiSim, rbUsaChassiNao, m_lidos.value(QStringLiteral("UsaChassi")));
}

// Shows whatever the lookup returns, empty included, so a code that is not found also clears an
// old name. Both callers skip empty text, so an empty field never reaches this and is never turned
// into code 0.
bool TfrmParametros::procura(int i, bool comTipo)
{
    const Campo& c = campos()[i - 1];
    const qlonglong codigo = edt(i)->text().toLongLong();
    QString achado;
    switch (c.tipo) {
    case TipoCodigo::Conta: achado = nomeConta(codigo); break;
    case TipoCodigo::Banco: achado = nomeBanco(codigo); break;
    // With comTipo the currency must also be of the field's kind: "D" for field 11 and "VB" for
    // field 14. Without it an empty kind is passed.
    case TipoCodigo::Moeda: achado = nomeMoeda(codigo, comTipo ? c.tipoMoeda : QString()); break;
    }
    nome(i)->setText(achado);
    return !achado.isEmpty();
}

void TfrmParametros::saiCodigo(int i)
{
    if (!m_editando)
        return;
    const Campo& c = campos()[i - 1];
    // Picks the warning by the field's kind; a Moeda field gets kMoeda.
    const QString& aviso = c.tipo == TipoCodigo::Conta ? kConta : c.tipo == TipoCodigo::Banco ? kBanco : kMoeda;
    // an empty code means "none": nothing to look up, nothing to say
    if (edt(i)->text().isEmpty()) {
        nome(i)->clear();
        return;
    }
    bool achou = false;
    // When executa returns false, no warning is shown, and the name field keeps whatever procura
    // set if it ran.
    if (!executa([&] { achou = procura(i, true); }))
        return;
    if (!achou)
        mensagem(this, aviso, QStringLiteral("Atenção!"), Icon::Error);
}

// Mirrors estadoNavegando. Focus goes to the first code field, so the leave check applies from the
// first field onward.
void TfrmParametros::btnEditarClick()
{
    if (m_editando)
        return;
    m_editando = true;
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    btnEditar->setEnabled(false);
    btnSair->setEnabled(false);
    for (QLineEdit* e : std::as_const(m_codigos))
        e->setEnabled(true);
    edtQtDiasEntrega->setEnabled(true);
    edtFotos->setReadOnly(false);
    for (QRadioButton* r : {rbVenderAbaixoSim, rbVenderAbaixoNao, rbUsaChassiSim, rbUsaChassiNao})
        r->setEnabled(true);
    edt(1)->setFocus();
}

void TfrmParametros::btnSalvarClick()
{
    if (!m_editando)
        return;
    // An empty days field is written back into the widget as 0, so the form already shows that
    // value before the save runs.
    if (edtQtDiasEntrega->text().isEmpty())
        edtQtDiasEntrega->setText(QStringLiteral("0"));
    QVariantMap v;
    for (int i = 1; i <= kCampos; ++i) {
        const QString t = edt(i)->text();
        // An empty code becomes a null of Int type, so the column is cleared rather than set to 0.
        // Otherwise the digits become a number, so "0042" is saved as 42.
        v.insert(campos()[i - 1].coluna, t.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(t.toLongLong()));
    }
    v.insert(QStringLiteral("qtdediasentregaservico"), edtQtDiasEntrega->text().toInt());
    // stored exactly as typed; the code that adds file names copes with either ending
    v.insert(QStringLiteral("fotos"), edtFotos->text().isNull() ? QString(QLatin1String("")) : edtFotos->text());
    // Each yes/no column falls back to the loaded value when no button in its group is checked.
    v.insert(QStringLiteral("permitevenderqqpreco"),
             simNao(rbVenderAbaixoSim, rbVenderAbaixoNao, m_lidos.value(QStringLiteral("permitevenderqqpreco"))));
    v.insert(QStringLiteral("UsaChassi"), simNao(rbUsaChassiSim, rbUsaChassiNao, m_lidos.value(QStringLiteral("UsaChassi"))));
    // If the save fails, the form stays in edit mode with the typed values, and no success message
    // is shown.
    if (!executa([&] { gravaParametros(v); }))
        return;
    mensagem(this, QStringLiteral("Alterações salvas com sucesso."), QStringLiteral("Informação"), Icon::Information);
    // The row is read back after saving, so the fields show the stored values; "0042" comes back
    // as 42.
    estadoNavegando();
    executa([&] { carrega(); });
}

// Edits are discarded by reading the row again rather than by restoring m_lidos.
void TfrmParametros::btnCancelarClick()
{
    if (!m_editando)
        return;
    estadoNavegando();
    executa([&] { carrega(); });
}

// Closing is refused while editing, so the user must save or cancel first.
void TfrmParametros::btnSairClick()
{
    if (m_editando)
        return;
    accept();
}

bool TfrmParametros::eventFilter(QObject* obj, QEvent* ev)
{
    // m_saindo prevents reentry. The warning dialog in saiCodigo takes focus, which sends another
    // FocusOut for the same field while the first one is still being handled.
    if (ev->type() == QEvent::FocusOut && m_editando && !m_saindo) {
        const int i = m_codigos.indexOf(qobject_cast<QLineEdit*>(obj));
        if (i >= 0 && saidaDeVerdade(ev)) {
            // The base filter runs before the lookup, and its answer is returned, so this check
            // never swallows the event.
            const bool r = TfrmModelo::eventFilter(obj, ev);
            m_saindo = true;
            // indexOf is zero-based and saiCodigo takes the one-based field number, so index 0
            // means edt(1).
            saiCodigo(i + 1);
            m_saindo = false;
            return r;
        }
    }
    return TfrmModelo::eventFilter(obj, ev);
}

} // namespace shell

/*
 * Dialog that shows and edits the company record, its two partners, its accountant and a logo.
 * cria builds each field, gives it a case rule, a mask or a phone filter, and registers it in
 * m_campos by column and in m_tipos by widget. carrega fills the fields from lerEmpresa, and
 * btnSalvarClick writes them back through valorDe and gravaEmpresa. The fields stay read-only
 * until Alterar is pressed, and Cancelar reloads the stored row. An event filter on each field
 * paints focus, turns Enter into a move to the next field, and checks the CNPJ, CPF and date
 * fields as they are left.
 */
#include "tfrmcadastroempresa.h"
#include "atalhos.h"
#include "limitecaracteres.h"
#include "mascaras.h"
#include "dialogs.h"
#include "documentos.h"
#include "empresa.h"
#include "errordisplay.h"
#include "tfrmmodelo.h"

#include <QDate>
#include <QFile>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace shell {

namespace {
const QString kTitulo = QStringLiteral("Morvek - Gerenciamento de Autorizada");

// Counts digits only, so mask punctuation and blank characters are ignored: "__/__/____" gives 0.
int contaDigitos(const QString& t)
{
    int n = 0;
    for (QChar c : t)
        if (c.isDigit())
            ++n;
    return n;
}

// Accepts only the full dd/MM/yyyy form; "31/02/2020" or a partly filled mask gives an invalid
// date.
QDate dataDigitada(const QString& t)
{
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// Puts the focus back once the move that left the field has finished.
void volta(QLineEdit* e)
{
    // Setting focus from inside the FocusOut handling would be undone by the focus change still
    // under way. A zero-delay timer runs after that change, and tying the timer to e drops the
    // call if the field is destroyed first.
    QTimer::singleShot(0, e, [e] { e->setFocus(); });
}

// Keeps the case the column asks for while the user types.
void forcaCaixa(QLineEdit* e, bool maiusculo)
{
    // textEdited fires only on user edits, so the setText here does not re-enter this handler. The
    // cursor position is restored because setText would otherwise move it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculo](const QString& t) {
        const QString novo = maiusculo ? t.toUpper() : t.toLower();
        if (novo != t) {
            const int pos = e->cursorPosition();
            e->setText(novo);
            e->setCursorPosition(pos);
        }
    });
}
} // namespace

// The window gets a title bar without the system buttons; it is left through Sair, which
// keyPressEvent also enforces.
TfrmCadastroEmpresa::TfrmCadastroEmpresa(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCadastroEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    cursorNasMascaras();
    setFixedSize(662, 509);

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // autoDefault is off so that Enter never clicks a toolbar button; the event filter and
    // keyPressEvent handle Enter instead.
    auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("Alterar"));
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    btnSair = botao(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnLogotipo = botao(QStringLiteral("btnLogotipo"), QStringLiteral("Logotipo..."));
    barra->addStretch(1);
    lblLogotipo = new QLabel(this);
    lblLogotipo->setObjectName(QStringLiteral("lblLogotipo"));
    lblLogotipo->setFixedSize(120, 40);
    lblLogotipo->setAlignment(Qt::AlignCenter);
    barra->addWidget(lblLogotipo);
    raiz->addLayout(barra);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // page "Dados da Empresa"
    tabEmpresa = new QWidget;
    tabEmpresa->setObjectName(QStringLiteral("tabEmpresa"));
    auto* fe = new QFormLayout(tabEmpresa);
    fe->setVerticalSpacing(3);
    // Fields named explicitly get the edt names that eventFilter compares against for exit checks;
    // the rest are named edt_ plus their column.
    edtCnpj = cria(tabEmpresa, QStringLiteral("cnpj"), Tipo::Cnpj, 20, QStringLiteral("edtCnpj"));
    fe->addRow(QStringLiteral("CNPJ:"), edtCnpj);
    fe->addRow(QStringLiteral("Inscrição Estadual:"), cria(tabEmpresa, QStringLiteral("ie"), Tipo::Livre, 25));
    edtDtConstituicao = cria(tabEmpresa, QStringLiteral("dtconstituicao"), Tipo::Data, 10, QStringLiteral("edtDtConstituicao"));
    fe->addRow(QStringLiteral("Data Constituição:"), edtDtConstituicao);
    fe->addRow(QStringLiteral("Razão Social:"), cria(tabEmpresa, QStringLiteral("razaosocial"), Tipo::Maiusculo, 50));
    fe->addRow(QStringLiteral("Nome Fantasia:"), cria(tabEmpresa, QStringLiteral("fantasia"), Tipo::Maiusculo, 50));
    fe->addRow(QStringLiteral("Endereço:"), cria(tabEmpresa, QStringLiteral("endereco"), Tipo::Maiusculo, 50));
    fe->addRow(QStringLiteral("Bairro:"), cria(tabEmpresa, QStringLiteral("bairro"), Tipo::Maiusculo, 30));
    fe->addRow(QStringLiteral("Cidade:"), cria(tabEmpresa, QStringLiteral("cidade"), Tipo::Maiusculo, 30));
    fe->addRow(QStringLiteral("UF"), cria(tabEmpresa, QStringLiteral("uf"), Tipo::Maiusculo, 2));
    fe->addRow(QStringLiteral("CEP:"), cria(tabEmpresa, QStringLiteral("cep"), Tipo::Cep, 13));
    fe->addRow(QStringLiteral("Telefone:"), cria(tabEmpresa, QStringLiteral("telefone"), Tipo::Telefone, 15));
    fe->addRow(QStringLiteral("Telefone2 :"), cria(tabEmpresa, QStringLiteral("telefone2"), Tipo::Telefone, 15));
    fe->addRow(QStringLiteral("Fax:"), cria(tabEmpresa, QStringLiteral("fax"), Tipo::Telefone, 15));
    fe->addRow(QStringLiteral("E-mail:"), cria(tabEmpresa, QStringLiteral("email"), Tipo::Minusculo, 50));
    fe->addRow(QStringLiteral("Mensagem OS:"), cria(tabEmpresa, QStringLiteral("mensagem"), Tipo::Maiusculo, 60));

    // page "Dados Sócios"
    tabSocios = new QWidget;
    tabSocios->setObjectName(QStringLiteral("tabSocios"));
    auto* ls = new QHBoxLayout(tabSocios);
    // The two partner boxes differ only in the suffix 1 or 2 on their column and widget names,
    // e.g. cpfsocio2 and edtCpfSocio2.
    for (int n = 1; n <= 2; ++n) {
        const QString s = QString::number(n);
        auto* caixa = new QGroupBox(tabSocios);
        auto* f = new QFormLayout(caixa);
        f->setVerticalSpacing(3);
        f->addRow(n == 1 ? QStringLiteral("Primeiro Sócio:") : QStringLiteral("Segundo Sócio:"),
                  cria(caixa, QStringLiteral("socio") + s, Tipo::Maiusculo, 50));
        f->addRow(QStringLiteral("Endereço:"), cria(caixa, QStringLiteral("enderecosocio") + s, Tipo::Maiusculo, 50));
        f->addRow(QStringLiteral("Bairro:"), cria(caixa, QStringLiteral("bairrosocio") + s, Tipo::Maiusculo, 30));
        f->addRow(QStringLiteral("Cidade:"), cria(caixa, QStringLiteral("cidadesocio") + s, Tipo::Maiusculo, 30));
        f->addRow(QStringLiteral("UF"), cria(caixa, QStringLiteral("ufsocio") + s, Tipo::Maiusculo, 2));
        QLineEdit* cpf = cria(caixa, QStringLiteral("cpfsocio") + s, Tipo::Cpf, 15, QStringLiteral("edtCpfSocio") + s);
        f->addRow(QStringLiteral("CPF:"), cpf);
        (n == 1 ? edtCpfSocio1 : edtCpfSocio2) = cpf;
        f->addRow(QStringLiteral("Identidade:"), cria(caixa, QStringLiteral("identidadesocio") + s, Tipo::Maiusculo, 20));
        f->addRow(QStringLiteral("Telefone:"), cria(caixa, QStringLiteral("telsocio") + s, Tipo::Telefone, 20));
        f->addRow(QStringLiteral("Celular:"), cria(caixa, QStringLiteral("celsocio") + s, Tipo::Telefone, 20));
        ls->addWidget(caixa);
    }

    // page "Dados Contador"
    tabContador = new QWidget;
    tabContador->setObjectName(QStringLiteral("tabContador"));
    auto* lc = new QHBoxLayout(tabContador);
    auto* c1 = new QFormLayout;
    auto* c2 = new QFormLayout;
    c1->setVerticalSpacing(3);
    c2->setVerticalSpacing(3);
    c1->addRow(QStringLiteral("Empresa:"), cria(tabContador, QStringLiteral("empcont"), Tipo::Maiusculo, 50));
    c1->addRow(QStringLiteral("CNPJ:"), cria(tabContador, QStringLiteral("cnpjcont"), Tipo::Cnpj, 20));
    c1->addRow(QStringLiteral("Endereço:"), cria(tabContador, QStringLiteral("enderecocont"), Tipo::Maiusculo, 50));
    c1->addRow(QStringLiteral("Bairro:"), cria(tabContador, QStringLiteral("bairrocont"), Tipo::Maiusculo, 30));
    c1->addRow(QStringLiteral("CEP:"), cria(tabContador, QStringLiteral("cepcont"), Tipo::Cep, 12));
    c1->addRow(QStringLiteral("Cidade:"), cria(tabContador, QStringLiteral("cidadecont"), Tipo::Maiusculo, 30));
    c1->addRow(QStringLiteral("UF"), cria(tabContador, QStringLiteral("ufcont"), Tipo::Maiusculo, 2));
    c1->addRow(QStringLiteral("Telefone:"), cria(tabContador, QStringLiteral("telcont"), Tipo::Telefone, 20));
    c2->addRow(QStringLiteral("Celular:"), cria(tabContador, QStringLiteral("celcont"), Tipo::Telefone, 20));
    c2->addRow(QStringLiteral("Fax:"), cria(tabContador, QStringLiteral("faxcont"), Tipo::Telefone, 20));
    c2->addRow(QStringLiteral("E-mail:"), cria(tabContador, QStringLiteral("emailcont"), Tipo::Minusculo, 50));
    c2->addRow(QStringLiteral("Contator Responsável:"), cria(tabContador, QStringLiteral("contador"), Tipo::Maiusculo, 50));
    c2->addRow(QStringLiteral("CRC:"), cria(tabContador, QStringLiteral("crccont"), Tipo::Maiusculo, 20));
    edtCpfContador = cria(tabContador, QStringLiteral("cpfcont"), Tipo::Cpf, 15, QStringLiteral("edtCpfContador"));
    c2->addRow(QStringLiteral("CPF:"), edtCpfContador);
    c2->addRow(QStringLiteral("Identidade:"), cria(tabContador, QStringLiteral("identidadecont"), Tipo::Maiusculo, 20));
    lc->addLayout(c1);
    lc->addLayout(c2);

    PageControl1->addTab(tabEmpresa, QStringLiteral("Dados da Empresa"));
    PageControl1->addTab(tabSocios, QStringLiteral("Dados Sócios"));
    PageControl1->addTab(tabContador, QStringLiteral("Dados Contador"));

    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnSairClick);
    connect(btnLogotipo, &QPushButton::clicked, this, &TfrmCadastroEmpresa::btnLogotipoClick);

    // Runs after every cria call, so habilitaCampos and carrega reach the complete set of fields.
    FormCreate();
    limitaTodos(this);
    poeAtalhos(this);
}

QLineEdit* TfrmCadastroEmpresa::cria(QWidget* pagina, const QString& coluna, Tipo tipo, int tamanho, const QString& nome)
{
    auto* e = new QLineEdit(pagina);
    e->setObjectName(nome.isEmpty() ? QStringLiteral("edt_") + coluna : nome);
    switch (tipo) {
    case Tipo::Maiusculo: forcaCaixa(e, true); break;
    case Tipo::Minusculo: forcaCaixa(e, false); break;
    case Tipo::Livre: break;
    // digits may be left blank: an incomplete document is kept as typed
    case Tipo::Cnpj: e->setInputMask(QStringLiteral("00.000.000/0000-00;_")); break;
    case Tipo::Cpf: e->setInputMask(QStringLiteral("000.000.000-00;_")); break;
    case Tipo::Cep: e->setInputMask(QStringLiteral("00.000-000;_")); break;
    case Tipo::Data: e->setInputMask(QStringLiteral("00/00/0000;_")); break;
    case Tipo::Telefone:
        // eight-digit lines and nine-digit mobiles both fit
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9()\\- ]*")), e));
        // Formats when the field is left rather than on each keystroke; the validator keeps out
        // anything but digits, brackets, hyphens and spaces.
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(formataTelefone(e->text())); });
        break;
    }
    // A masked field's length is fixed by its mask, so only the unmasked fields get the character
    // limit.
    if (e->inputMask().isEmpty())
        shell::limitaCaracteres(e, tamanho);
    // Registering the edit in m_tipos is what makes eventFilter treat it as one of the form's
    // fields; inserting an existing column replaces its m_campos entry.
    e->installEventFilter(this);
    m_campos.insert(coluna, e);
    m_tipos.insert(e, tipo);
    return e;
}

// Sets the read-only starting state: only Alterar and Sair work, the Empresa page is shown, and
// the fields are disabled before the row loads.
void TfrmCadastroEmpresa::FormCreate()
{
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnAlterar->setEnabled(true);
    btnSair->setEnabled(true);
    PageControl1->setCurrentWidget(tabEmpresa);
    habilitaCampos(false);
    protegido(this, [&] { carrega(); });
}

void TfrmCadastroEmpresa::carrega()
{
    const QVariantMap r = lerEmpresa();
    // Every field is set, so a column that is NULL or absent from the row leaves its field empty;
    // dates are shown as dd/MM/yyyy, and an invalid date is shown as blank.
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        const QVariant v = r.value(it.key());
        if (m_tipos.value(it.value()) == Tipo::Data)
            it.value()->setText(v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
        else
            it.value()->setText(v.isNull() ? QString() : v.toString());
    }
    // The logo is read from its own column and marked unchanged, so Salvar rewrites it only after
    // a new choice.
    m_logo = r.value(QStringLiteral("logo")).toByteArray();
    m_logoAlterado = false;
    mostraLogo();
}

void TfrmCadastroEmpresa::mostraLogo()
{
    QPixmap p;
    // An empty byte array shows "(sem logotipo)"; bytes that do not decode as an image show
    // "(imagem inválida)".
    if (!m_logo.isEmpty() && p.loadFromData(m_logo))
        lblLogotipo->setPixmap(p.scaled(lblLogotipo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        lblLogotipo->setText(m_logo.isEmpty() ? QStringLiteral("(sem logotipo)") : QStringLiteral("(imagem inválida)"));
}

void TfrmCadastroEmpresa::btnLogotipoClick()
{
    // Works only in edit mode. A cancelled prompt (no value) changes nothing, while a blank answer
    // removes the logo by storing an empty array.
    if (!m_editando)
        return;
    const std::optional<QString> caminho = Dialogs::instance().input(
        this, QStringLiteral("Logotipo da Empresa"),
        QStringLiteral("Informe o arquivo de imagem do logotipo (PNG, JPG ou BMP); deixe em branco para "
                       "retirar o logotipo:"));
    if (!caminho)
        return;
    const QString arquivo = caminho->trimmed();
    QByteArray imagem;
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        // the row keeps the picture itself: a small file, read whole
        constexpr qint64 kMaximo = 4 * 1024 * 1024;
        // 4 * 1024 * 1024 is 4194304 bytes; the size is checked before anything is read.
        if (f.size() > kMaximo) {
            mensagem(this, QStringLiteral("A imagem \"%1\" tem mais de 4 MB; use uma imagem menor.").arg(arquivo),
                     QStringLiteral("Atenção"), Icon::Warning);
            return;
        }
        QPixmap teste;
        // The bytes are kept only if they decode as a picture, so m_logo never takes a file that
        // fails here.
        if (!f.open(QIODevice::ReadOnly) || !teste.loadFromData(imagem = f.readAll())) {
            mensagem(this,
                     QStringLiteral("Não foi possível abrir a imagem \"%1\": o arquivo não existe ou não é uma imagem.")
                         .arg(arquivo),
                     QStringLiteral("Atenção"), Icon::Warning);
            return;
        }
    }
    m_logo = imagem;
    m_logoAlterado = true;
    mostraLogo();
}

void TfrmCadastroEmpresa::habilitaCampos(bool habilita)
{
    for (QLineEdit* e : std::as_const(m_campos))
        e->setEnabled(habilita);
    // The logo button follows the fields, so the picture can change only in edit mode.
    btnLogotipo->setEnabled(habilita);
}

// coluna must name a field built by cria; each Tipo decides how blank or partial text becomes
// NULL.
QVariant TfrmCadastroEmpresa::valorDe(const QString& coluna) const
{
    QLineEdit* e = m_campos.value(coluna);
    const Tipo t = m_tipos.value(e);
    const QString texto = e->text();
    switch (t) {
    case Tipo::Data: {
        const QDate d = dataDigitada(texto);
        // An invalid or partial date becomes a NULL date, e.g. "31/02/2020".
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case Tipo::Cnpj:
    case Tipo::Cpf:
    case Tipo::Cep:
        // a mask with no digit typed is an empty field, not its punctuation
        if (contaDigitos(texto) == 0)
            return QVariant(QMetaType(QMetaType::QString));
        return texto;
    default:
        // Other fields give NULL when only whitespace was typed, e.g. "   "; otherwise the text is
        // kept untrimmed.
        return texto.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
    }
}

void TfrmCadastroEmpresa::btnAlterarClick()
{
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    PageControl1->setCurrentWidget(tabEmpresa);
    habilitaCampos(true);
    // m_editando gates Salvar, Cancelar, the logo button and the exit checks in eventFilter.
    m_editando = true;
    // the row itself is written (updated, or inserted on a new database) by Salvar
    m_campos.value(QStringLiteral("cnpj"))->setFocus();
}

void TfrmCadastroEmpresa::btnSalvarClick()
{
    if (!m_editando)
        return;
    PageControl1->setCurrentWidget(tabEmpresa);
    // a date that is no date would be lost on the way to the row
    const QString dt = edtDtConstituicao->text();
    const int digitos = contaDigitos(dt);
    // The save stops only for a date that has some digits and still does not parse, e.g.
    // "12/05/20__"; an empty field goes through as NULL.
    if (digitos > 0 && !dataDigitada(dt).isValid()) {
        mensagem(this, QStringLiteral("A data de constituição não é uma data válida; corrija-a ou apague-a antes de salvar."),
                 QStringLiteral("Atenção"), Icon::Error);
        edtDtConstituicao->setFocus();
        return;
    }
    QVariantMap valores;
    // Values are taken from the columns colunasEmpresa() lists, not from m_campos, so each listed
    // column must have a field.
    for (const QString& c : colunasEmpresa())
        valores.insert(c, valorDe(c));
    // The logo is written only when it was chosen since the last load, and the flag is cleared in
    // the same block as the writes. The success message shows only when protegido returns true.
    if (protegido(this, [&] {
            gravaEmpresa(valores);
            if (m_logoAlterado)
                gravaLogoEmpresa(m_logo);
            m_logoAlterado = false;
        }))
        mensagem(this, QStringLiteral("Os dados da empresa foram salvos com sucesso."), kTitulo, Icon::Information);
}

void TfrmCadastroEmpresa::btnCancelarClick()
{
    if (!m_editando)
        return;
    // Reloading the stored row discards both the typed values and any logo chosen but not saved;
    // edit mode stays on.
    protegido(this, [&] { carrega(); });
    PageControl1->setCurrentWidget(tabEmpresa);
}

void TfrmCadastroEmpresa::btnSairClick()
{
    // Closes with accept; nothing is saved here.
    accept();
}

void TfrmCadastroEmpresa::edtCnpjExit()
{
    pintaFoco(edtCnpj, false);
    // Only a Documento::Invalido result raises a complaint, and any other result is accepted;
    // volta then sends the focus back to the field.
    if (shell::verificaCnpj(edtCnpj->text()) == Documento::Invalido) {
        mensagem(this, QStringLiteral("Existe um erro do CNPJ informado"), kTitulo, Icon::None);
        volta(edtCnpj);
    }
}

void TfrmCadastroEmpresa::verificaCpf(QLineEdit* e)
{
    pintaFoco(e, false);
    if (shell::verificaCpf(e->text()) == Documento::Invalido) {
        mensagem(this, QStringLiteral("Existe um erro do CPF informado"), kTitulo, Icon::None);
        volta(e);
    }
}

void TfrmCadastroEmpresa::edtCpfSocio1Exit() { verificaCpf(edtCpfSocio1); }
void TfrmCadastroEmpresa::edtCpfSocio2Exit() { verificaCpf(edtCpfSocio2); }
void TfrmCadastroEmpresa::edtCpfContadorExit() { verificaCpf(edtCpfContador); }

void TfrmCadastroEmpresa::edtDtConstituicaoExit()
{
    const QString texto = edtDtConstituicao->text();
    const int digitos = contaDigitos(texto);
    if (digitos == 0)
        return;
    const QDate d = dataDigitada(texto);
    // Fewer than eight digits, or an impossible date, is an error; e.g. "12/05/20" has six digits.
    // An empty field has already returned above.
    if (digitos < 8 || !d.isValid()) {
        mensagem(this, QStringLiteral("Data inválida. Digite a data no formato dd/mm/aaaa."), QStringLiteral("Atenção"),
                 Icon::Error);
        volta(edtDtConstituicao);
        return;
    }
    // A date after today is refused as well; a date equal to today passes.
    if (d > QDate::currentDate()) {
        mensagem(this,
                 QStringLiteral("Atenção essa data está maior que a data atual, por favor, digite uma data menor ou igual à data atual."),
                 QStringLiteral("Atenção"), Icon::Error);
        volta(edtDtConstituicao);
    }
}

bool TfrmCadastroEmpresa::eventFilter(QObject* obj, QEvent* ev)
{
    auto* e = qobject_cast<QLineEdit*>(obj);
    if (e && m_tipos.contains(e)) {
        // Only enabled fields are painted on entry, while leaving a field always unpaints it.
        if (ev->type() == QEvent::FocusIn && e->isEnabled()) {
            pintaFoco(e, true);
        } else if (ev->type() == QEvent::FocusOut) {
            pintaFoco(e, false);
            // m_verificando stops a nested check: the message box a check opens takes the focus
            // and sends this field another FocusOut while the first check is still running.
            if (m_editando && !m_verificando && saidaDeVerdade(ev)) {
                m_verificando = true;
                if (e == edtCnpj)
                    edtCnpjExit();
                else if (e == edtCpfSocio1)
                    edtCpfSocio1Exit();
                else if (e == edtCpfSocio2)
                    edtCpfSocio2Exit();
                else if (e == edtCpfContador)
                    edtCpfContadorExit();
                else if (e == edtDtConstituicao)
                    edtDtConstituicaoExit();
                m_verificando = false;
            }
        } else if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            // Enter and Return move to the next field and are consumed, so they never reach the
            // dialog.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    // Other events, and every event for objects that are not form fields, go on to the base
    // filter.
    return QDialog::eventFilter(obj, ev);
}

void TfrmCadastroEmpresa::keyPressEvent(QKeyEvent* ev)
{
    // no border icons and no Esc: the window is left through "Sair"
    if (ev->key() == Qt::Key_Escape || ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

} // namespace shell

/*
 * Builds and runs a cost-and-price worksheet dialog. A "Listagem" tab lists products from
 * listaCustos, filtered by the typed text. A "Detalhes" tab shows one product's purchase, cost and
 * pricing figures in fields generated from three column tables; only fields flagged as typed can
 * be edited. While editing, keystrokes and real focus-outs turn the typed fields into a
 * PlanilhaCusto, run calculaCusto with m_memoria and write the computed fields back. Alterar
 * re-reads the product into m_lido; Salvar passes m_lido and the result to gravaCusto, which can
 * report a change made by another station instead of writing. m_editando gates every handler and
 * the button states.
 */
#include "tfrmcalculodecustos.h"
#include "camposcadastro.h"

#include "db/entrada.h"
#include "shell/dialogs.h"
#include "shell/grades.h"
#include "shell/session.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

namespace {

// One worksheet field: the database column it shows, its form label, and whether the user types it
// (editable, filtered for focus-out, recalculated on each edit) or it is computed and read-only.
struct DefCampo {
    const char* coluna;
    const char* rotulo;
    bool digitado;
};

// Purchase-side fields; the constructor turns each table into one group box, with rows in array
// order.
const DefCampo kCompra[] = {
    {"pcompra", "Pr. Compra:", true},
    {"perccredicms", "% Cred. ICMS", true},
    {"vlcredicms", "Vl Cred. ICMS", false},
    {"perccredpiscofins", "% Cred. PIS/Cofins", true},
    {"vlcredpiscofins", "Vl Cred. PIS/Cofins", false},
    {"percipi", "% IPI", true},
    {"vlipi", "Vl IPI", false},
    {"vlfrete", "Vl Frete", true},
    {"percredicmsfrete", "% Cred. ICMS Frete", true},
    {"vlcredicmsfrete", "Vl. Cred. ICMS Frete", false},
};
// Every entry here is computed, so none of these fields is editable or read by planilha.
const DefCampo kCustos[] = {
    {"pcusto", "Pr. Custo:", false},
    {"lucrozero", "Lucro Zero", false},
    {"perlucro", "% Lucro:", false},
    {"vllucro", "Valor Lucro:", false},
};
// Sale-side fields. Across the three tables the typed entries are exactly the 13 columns planilha
// parses.
const DefCampo kPrecos[] = {
    {"punit", "Pr. Unitário:", true},
    {"percdebicms", "% Déb. ICMS", true},
    {"vldebicms", "Vl. Déb. ICMS", false},
    {"percdebpiscofins", "% Déb. PIS/Cofins", true},
    {"vldebpiscofins", "Vl Déb. PIS/Cofins", false},
    {"iss", "% ISS:", true},
    {"vliss", "Vl ISS", false},
    {"percustoop", "% Custo Operacional:", true},
    {"vlcustooperacional", "Vl Custo Operacional:", false},
    {"percomis", "% Comissão:", true},
    {"vlcomissao", "Vl Comissão:", false},
    {"vlmenorpreco", "Menor Preço", true},
    {"perclucromenorpreco", "% Lucro Menor Preço", false},
    {"vllucromenpreco", "Vl. Lucro Menor Preço", false},
};

// Builds the widget object name from the column by raising only its first letter: "pcompra" gives
// "edtPcompra", "vlcredicms" gives "edtVlcredicms".
QString nomeDoCampo(const QString& coluna)
{
    return QStringLiteral("edt") + coluna.left(1).toUpper() + coluna.mid(1);
}

// A typed value keeps its decimals (a price of 0,0525 stays so); a computed
// one shows through the "##,##0.00" mask.
QString digitadoBR(const Fixed& v)
{
    // Starts from four decimals and drops trailing zeros while more than two decimals remain:
    // 12,5000 becomes 12,50 and 3,1200 becomes 3,12. Text without a comma is returned as is.
    QString t = v.brazilian(4);
    while (t.endsWith(u'0') && t.section(u',', 1).size() > 2)
        t.chop(1);
    return t;
}

// Two decimals by default; stock quantities pass 3.
QString valorBR(const QVariant& v, int casas = 2)
{
    return Fixed::fromVariant(v).brazilian(casas);
}

} // namespace

// Builds the button bar, the two tabs, the generated field groups and the listing grid, in that
// order. It then leaves edit mode off, shows the first product, fills the unfiltered listing and
// sets the buttons; every widget must exist before those last calls.
TfrmCalculoDeCustos::TfrmCalculoDeCustos(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCalculoDeCustos"));
    setWindowTitle(QStringLiteral("Cálculo de Custo"));
    // Each button is parented to Panel1 and appended to barra(); the stretch added before Sair
    // pushes that button to the far end.
    auto botao = [this](const QString& texto, const QString& nome) {
        auto* b = new QPushButton(texto, Panel1);
        b->setObjectName(nome);
        b->setMinimumHeight(33);
        barra()->addWidget(b);
        return b;
    };
    btnAlterar = botao(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"));
    btnSalvar = botao(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    barra()->addStretch(1);
    btnSair = botao(QStringLiteral("Sair"), QStringLiteral("btnSair"));

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    area()->addWidget(PageControl1, 1);
    tabDetalhes = new QWidget(PageControl1);
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    tabListagem = new QWidget(PageControl1);
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    PageControl1->addTab(tabDetalhes, QStringLiteral("Detalhes"));
    PageControl1->addTab(tabListagem, QStringLiteral("Listagem"));

    // Read-only and NoFocus, so computed fields are skipped by Tab and never give the focus-outs
    // filtered below.
    auto leitura = [](QWidget* pai, const QString& nome) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto* dl = new QVBoxLayout(tabDetalhes);
    auto* topo = new QFormLayout;
    edtCodProd = leitura(tabDetalhes, QStringLiteral("edtCodProd"));
    edtDescricao = leitura(tabDetalhes, QStringLiteral("edtDescricao"));
    // stock belongs to entries and billing: shown, never written from here
    edtQtEstoque = leitura(tabDetalhes, QStringLiteral("edtQtEstoque"));
    edtDtUltCusto = leitura(tabDetalhes, QStringLiteral("edtDtUltCusto"));
    edtLoginUsuarioCusto = leitura(tabDetalhes, QStringLiteral("edtLoginUsuarioCusto"));
    topo->addRow(QStringLiteral("Código:"), edtCodProd);
    topo->addRow(QStringLiteral("Descrição:"), edtDescricao);
    topo->addRow(QStringLiteral("Qt. Estoque:"), edtQtEstoque);
    topo->addRow(QStringLiteral("Última Alteração"), edtDtUltCusto);
    topo->addRow(QStringLiteral("Usuário que o alterou:"), edtLoginUsuarioCusto);
    dl->addLayout(topo);

    auto* grupos = new QHBoxLayout;
    auto grupo = [&](const QString& titulo, const auto& defs) {
        auto* g = new QGroupBox(titulo, tabDetalhes);
        auto* f = new QFormLayout(g);
        for (const DefCampo& d : defs) {
            const QString coluna = QString::fromLatin1(d.coluna);
            // Computed fields come from leitura with an empty name and then get one from
            // nomeDoCampo, like the typed fields.
            QLineEdit* e = d.digitado ? new QLineEdit(g) : leitura(g, QString());
            e->setObjectName(nomeDoCampo(coluna));
            e->setAlignment(Qt::AlignRight);
            f->addRow(QString::fromUtf8(d.rotulo), e);
            // m_campos is keyed by column; mostraResultado, planilha and campo look fields up by
            // the same names.
            m_campos.insert(coluna, e);
            if (d.digitado) {
                // textEdited fires only on user edits, not on setText, so the figures written by
                // mostraResultado do not trigger another recalculation.
                m_digitados << e;
                e->installEventFilter(this);
                connect(e, &QLineEdit::textEdited, this, &TfrmCalculoDeCustos::recalculaAoDigitar);
            }
        }
        grupos->addWidget(g);
    };
    grupo(QStringLiteral("Despesas e Créditos da Nota"), kCompra);
    grupo(QStringLiteral("Custos"), kCustos);
    grupo(QStringLiteral("Mecânica de Preços"), kPrecos);
    dl->addLayout(grupos);
    dl->addStretch(1);

    auto* ll = new QVBoxLayout(tabListagem);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Digite o produto:"), tabListagem));
    Edit1 = new QLineEdit(tabListagem);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new ValidadorMaiusculo(Edit1));
    filtro->addWidget(Edit1, 1);
    ll->addLayout(filtro);
    DBGrid1 = new QTableView(tabListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QStandardItemModel(this);
    DBGrid1->setModel(m_modelo);
    shell::esticaDescricao(DBGrid1);
    // The filter lets Return or Enter on the grid open the current row the way a double click
    // does.
    DBGrid1->installEventFilter(this);
    ll->addWidget(DBGrid1, 1);

    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnSairClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmCalculoDeCustos::Edit1Change);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCalculoDeCustos::DBGrid1DblClick);

    resize(1000, 620);
    // Starts outside edit mode with typed fields disabled; the first product comes from
    // primeiroProduto and the listing from an empty filter.
    habilitaDigitados(false);
    executa([&] { mostraProduto(primeiroProduto()); });
    Edit1Change(QString());
    atualizaBotoes();
}

// Edit mode locks the listing, the grid, Alterar and Sair. Outside it only Alterar is offered, and
// only while a product is shown (m_codprod > 0).
void TfrmCalculoDeCustos::atualizaBotoes()
{
    btnAlterar->setEnabled(!m_editando && m_codprod > 0);
    btnSalvar->setEnabled(m_editando);
    btnCancelar->setEnabled(m_editando);
    btnSair->setEnabled(!m_editando);
    Edit1->setEnabled(!m_editando);
    DBGrid1->setEnabled(!m_editando);
}

void TfrmCalculoDeCustos::habilitaDigitados(bool habilita)
{
    for (QLineEdit* e : std::as_const(m_digitados))
        e->setEnabled(habilita);
}

void TfrmCalculoDeCustos::mostraProduto(int codprod)
{
    // what was remembered for the product shown before must not reach this one
    m_memoria.limpa();
    // A code of 0 or less, or a product for which lerProdutoCusto returns an empty map, leaves
    // m_codprod at 0. Every figure is then blanked rather than shown as zero.
    m_lido = codprod > 0 ? lerProdutoCusto(codprod) : QVariantMap();
    m_codprod = m_lido.isEmpty() ? 0 : codprod;
    edtCodProd->setText(m_codprod > 0 ? QString::number(m_codprod) : QString());
    edtDescricao->setText(m_lido.value(QStringLiteral("descricao")).toString());
    edtQtEstoque->setText(m_codprod > 0 ? valorBR(m_lido.value(QStringLiteral("qtestoque")), 3) : QString());
    edtDtUltCusto->setText(m_lido.value(QStringLiteral("dtultcusto")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtLoginUsuarioCusto->setText(m_lido.value(QStringLiteral("loginusuariocusto")).toString());
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it) {
        const Fixed v = Fixed::fromVariant(m_lido.value(it.key()));
        // Typed fields keep their stored decimals through digitadoBR; computed ones are rounded to
        // two.
        it.value()->setText(m_codprod == 0 ? QString() : m_digitados.contains(it.value()) ? digitadoBR(v) : v.brazilian(2));
    }
}

// Computed fields always take the two-decimal result. Typed fields are rewritten only when
// digitados is set; recalculaAoDigitar passes false so the text being typed is never replaced.
void TfrmCalculoDeCustos::mostraResultado(const ResultadoCusto& r, bool digitados)
{
    // Pairs each of the 28 columns with its result member; the names match the DefCampo columns
    // one for one.
    const std::pair<const char*, const Fixed*> valores[] = {
        {"pcompra", &r.pcompra},
        {"perccredicms", &r.perccredicms},
        {"vlcredicms", &r.vlcredicms},
        {"perccredpiscofins", &r.perccredpiscofins},
        {"vlcredpiscofins", &r.vlcredpiscofins},
        {"percipi", &r.percipi},
        {"vlipi", &r.vlipi},
        {"vlfrete", &r.vlfrete},
        {"percredicmsfrete", &r.percredicmsfrete},
        {"vlcredicmsfrete", &r.vlcredicmsfrete},
        {"pcusto", &r.pcusto},
        {"lucrozero", &r.lucrozero},
        {"perlucro", &r.perlucro},
        {"vllucro", &r.vllucro},
        {"punit", &r.punit},
        {"percdebicms", &r.percdebicms},
        {"vldebicms", &r.vldebicms},
        {"percdebpiscofins", &r.percdebpiscofins},
        {"vldebpiscofins", &r.vldebpiscofins},
        {"iss", &r.iss},
        {"vliss", &r.vliss},
        {"percustoop", &r.percustoop},
        {"vlcustooperacional", &r.vlcustooperacional},
        {"percomis", &r.percomis},
        {"vlcomissao", &r.vlcomissao},
        {"vlmenorpreco", &r.vlmenorpreco},
        {"perclucromenorpreco", &r.perclucromenorpreco},
        {"vllucromenpreco", &r.vllucromenpreco},
    };
    for (const auto& [coluna, v] : valores) {
        QLineEdit* e = m_campos.value(QString::fromLatin1(coluna));
        if (!m_digitados.contains(e))
            e->setText(v->brazilian(2));
        else if (digitados)
            e->setText(digitadoBR(*v));
    }
}

// Parses the 13 typed fields into a PlanilhaCusto and stops at the first one db::decimalDigitado
// refuses. With avisa the refusal is shown and focus goes back to that field; without it the
// caller just gets nullopt.
std::optional<PlanilhaCusto> TfrmCalculoDeCustos::planilha(bool avisa)
{
    PlanilhaCusto p;
    const std::pair<const char*, Fixed*> destinos[] = {
        {"pcompra", &p.pcompra},         {"perccredicms", &p.perccredicms},
        {"perccredpiscofins", &p.perccredpiscofins}, {"percipi", &p.percipi},
        {"vlfrete", &p.vlfrete},         {"percredicmsfrete", &p.percredicmsfrete},
        {"punit", &p.punit},             {"percdebicms", &p.percdebicms},
        {"percdebpiscofins", &p.percdebpiscofins}, {"iss", &p.iss},
        {"percustoop", &p.percustoop},   {"percomis", &p.percomis},
        {"vlmenorpreco", &p.vlmenorpreco},
    };
    const std::pair<const char*, MemoriaCusto::Taxa> taxasDaVenda[] = {
        {"percdebicms", MemoriaCusto::DebIcms}, {"percdebpiscofins", MemoriaCusto::DebPisCofins},
        {"iss", MemoriaCusto::Iss},             {"percustoop", MemoriaCusto::CustoOp},
        {"percomis", MemoriaCusto::Comissao},
    };
    // Taken from the raw text before parsing, because a field whose parsed text is empty becomes a
    // default Fixed and can no longer be told apart.
    for (const auto& [coluna, taxa] : taxasDaVenda)
        p.taxaVazia[taxa] = m_campos.value(QString::fromLatin1(coluna))->text().trimmed().isEmpty();
    for (const auto& [coluna, destino] : destinos) {
        QLineEdit* e = m_campos.value(QString::fromLatin1(coluna));
        const QString t = e->text().trimmed();
        // Columns starting with "per", plus "iss", are rates and use the percentage limits.
        // pcompra, vlfrete, punit and vlmenorpreco use the price limits.
        const bool taxa = QByteArray(coluna).startsWith("per") || QByteArray(coluna) == "iss";
        // The label comes from the field's QFormLayout, so each typed field must sit directly in
        // its group box's form layout. A trailing colon is dropped before the label names the
        // field in a refusal: "Pr. Compra:" becomes "Pr. Compra".
        const QString rotulo = static_cast<QLabel*>(
            static_cast<QFormLayout*>(e->parentWidget()->layout())->labelForField(e))->text();
        auto recusa = [&](const QString& texto) {
            // what was typed stays in the field
            if (avisa) {
                shell::mensagem(this, texto, QStringLiteral("Atenção"), shell::Icon::Error);
                // A zero-delay timer sets focus after the current focus-out handling has finished,
                // since planilha is often reached from a FocusOut event.
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
            }
        };
        QString campo = rotulo;
        if (campo.endsWith(u':'))
            campo.chop(1);
        try {
            // the column's decimals and size, or a refusal: never rounded on the way in
            const QString maquina = db::decimalDigitado(t, taxa ? db::kPercentual : db::kPreco, campo);
            *destino = maquina.isEmpty() ? Fixed() : *Fixed::fromText(maquina);
        } catch (const db::Recusa& r) {
            recusa(r.texto());
            return std::nullopt;
        }
    }
    return p;
}

// Runs on focus-out. A refused field is reported and refocused; otherwise every result is shown
// again. m_memoria stays with the product until mostraProduto clears it.
void TfrmCalculoDeCustos::CalculaDebitosDoCusto()
{
    if (!m_editando)
        return;
    if (const auto p = planilha(true))
        mostraResultado(calculaCusto(*p, m_memoria));
}

void TfrmCalculoDeCustos::recalculaAoDigitar()
{
    if (!m_editando)
        return;
    // what is being typed stays as typed; a text that is not yet a number leaves no stale figure behind
    if (const auto p = planilha(false)) {
        mostraResultado(calculaCusto(*p, m_memoria), false);
        return;
    }
    // When a field cannot be parsed, every computed value is cleared so none of them reflects
    // older input; typed fields keep their text.
    for (QLineEdit* e : std::as_const(m_campos))
        if (!m_digitados.contains(e))
            e->clear();
}

// punit follows its own rule. Any other blank typed field becomes 0,00 before the recalculation,
// so a field left empty reads as zero.
bool TfrmCalculoDeCustos::campoExit(QLineEdit* e)
{
    if (!m_editando)
        return true;
    if (e == campo(QStringLiteral("punit")))
        return edtPUnitExit();
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0,00"));
    CalculaDebitosDoCusto();
    return true;
}

// A blank price becomes 0,00, and a blank lowest price copies the price (price 12,50 with Menor
// Preço empty gives 12,50). For a zero price the user is asked: yes refocuses the price and
// returns false, no lets it stand. Text that fromBrazilian cannot parse skips the question, and
// planilha reports it if decimalDigitado also refuses it.
bool TfrmCalculoDeCustos::edtPUnitExit()
{
    if (!m_editando)
        return true;
    QLineEdit* preco = campo(QStringLiteral("punit"));
    QLineEdit* menor = campo(QStringLiteral("vlmenorpreco"));
    if (preco->text().trimmed().isEmpty())
        preco->setText(QStringLiteral("0,00"));
    if (menor->text().trimmed().isEmpty())
        menor->setText(preco->text());
    const auto v = Fixed::fromBrazilian(preco->text());
    if (v && v->isZero()
        && shell::pergunta(this,
                           QStringLiteral("Não se pode deixar esse valor igual a zero. Deseja informar um valor válido agora?"),
                           QStringLiteral("Informação"), shell::Icon::Information)) {
        QTimer::singleShot(0, preco, [preco] { preco->setFocus(); });
        CalculaDebitosDoCusto();
        return false;
    }
    CalculaDebitosDoCusto();
    return true;
}

// Rebuilds the grid from listaCustos(texto) on each change. clear() also drops the headers, so
// they are set again. Numbers are right-aligned from Estoque onward, and the first row is selected
// so Return on the grid has a row to open.
void TfrmCalculoDeCustos::Edit1Change(const QString& texto)
{
    executa([&] {
        const QList<QVariantMap> linhas = listaCustos(texto);
        m_modelo->clear();
        m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Revenda"),
                                             QStringLiteral("Estoque"), QStringLiteral("Pr. Compra"),
                                             QStringLiteral("Pr. Venda"), QStringLiteral("% Comissão"),
                                             QStringLiteral("% Custo Op."), QStringLiteral("% Lucro"),
                                             QStringLiteral("Lucro")});
        for (const QVariantMap& r : linhas) {
            QList<QStandardItem*> l{new QStandardItem(r.value(QStringLiteral("codprod")).toString()),
                                    new QStandardItem(r.value(QStringLiteral("descricao")).toString()),
                                    new QStandardItem(r.value(QStringLiteral("revenda")).toString()),
                                    new QStandardItem(valorBR(r.value(QStringLiteral("qtestoque")), 3))};
            // These fill columns 4 to 9 in header order (Pr. Compra through Lucro), with two
            // decimals each.
            for (const char* c : {"pcompra", "punit", "percomis", "percustoop", "perlucro", "vllucro"})
                l << new QStandardItem(valorBR(r.value(QString::fromLatin1(c))));
            for (int i = 3; i < l.size(); ++i)
                l[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_modelo->appendRow(l);
        }
        if (!linhas.isEmpty())
            DBGrid1->selectRow(0);
    });
}

// Takes the code from column 0 of the current row, whichever cell was clicked, and does nothing
// while editing. It switches to Detalhes only when the read succeeds.
void TfrmCalculoDeCustos::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (m_editando || !i.isValid())
        return;
    const int codprod = m_modelo->index(i.row(), 0).data().toInt();
    if (executa([&] { mostraProduto(codprod); })) {
        PageControl1->setCurrentWidget(tabDetalhes);
        atualizaBotoes();
    }
}

void TfrmCalculoDeCustos::btnAlterarClick()
{
    if (m_editando || m_codprod <= 0)
        return;
    // read again: the guard on saving compares with what is shown from here on
    if (!executa([&] { mostraProduto(m_codprod); }) || m_codprod <= 0)
        return;
    PageControl1->setCurrentWidget(tabDetalhes);
    // These blanks start as 0 so the core figures parse as numbers. percdebicms and
    // percdebpiscofins are left alone, so a blank one still counts as empty in taxaVazia.
    for (const char* c : {"pcompra", "punit", "percomis", "percustoop", "iss"})
        if (QLineEdit* e = campo(QString::fromLatin1(c)); e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    // m_editando is set before the fields are enabled and punit is focused, so the focus-outs that
    // follow pass the edit-mode checks.
    m_editando = true;
    habilitaDigitados(true);
    atualizaBotoes();
    campo(QStringLiteral("punit"))->setFocus();
}

void TfrmCalculoDeCustos::btnSalvarClick()
{
    if (!m_editando)
        return;
    // Recalculates from the fields instead of trusting the last figures shown, so a value typed
    // into a field that was never left still counts.
    const auto p = planilha(true);
    if (!p)
        return;
    const ResultadoCusto r = calculaCusto(*p, m_memoria);
    mostraResultado(r);
    GravacaoCusto g = GravacaoCusto::Gravada;
    if (!executa([&] {
            // gravaCusto receives m_lido, the values read at Alterar, together with the logged
            // user. A result other than Gravada leads to the other-station warning below.
            g = gravaCusto(m_codprod, m_lido, r, shell::sessao().CodUsuarioLogado, shell::sessao().UsuarioLogado);
        }))
        return;  // the edit stays open
    m_editando = false;
    habilitaDigitados(false);
    // Reads back what is now stored, or the other station's values, and refreshes the listing with
    // the same filter.
    executa([&] { mostraProduto(m_codprod); });
    Edit1Change(Edit1->text());
    atualizaBotoes();
    if (g == GravacaoCusto::Gravada)
        shell::mensagem(this, QStringLiteral("Alteração salva com sucesso."), QStringLiteral("Informação"),
                        shell::Icon::Information);
    else
        shell::mensagem(this,
                        QStringLiteral("O custo ou o preço deste produto foi alterado em outra estação enquanto esta "
                                       "planilha estava aberta. Nada foi gravado; os valores atuais foram carregados, "
                                       "refaça a alteração."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
}

void TfrmCalculoDeCustos::btnCancelarClick()
{
    if (!m_editando)
        return;
    m_editando = false;
    habilitaDigitados(false);
    // Re-reading discards the typed values and clears m_memoria.
    executa([&] { mostraProduto(m_codprod); });
    atualizaBotoes();
    shell::mensagem(this, QStringLiteral("Alteração cancelada com sucesso."), QStringLiteral("Informação"),
                    shell::Icon::Information);
}

// Ignored while editing, like the disabled button, so Esc through teclaEsc cannot close an open
// edit.
void TfrmCalculoDeCustos::btnSairClick()
{
    if (!m_editando)
        accept();
}

void TfrmCalculoDeCustos::teclaEsc()
{
    btnSairClick();
}

bool TfrmCalculoDeCustos::eventFilter(QObject* obj, QEvent* ev)
{
    // Return or Enter on the grid is consumed here and opens the current row.
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DBGrid1DblClick();
            return true;
        }
    }
    auto* e = qobject_cast<QLineEdit*>(obj);
    if (e && m_editando && ev->type() == QEvent::FocusOut && m_digitados.contains(e) && isVisible()
        && shell::saidaDeVerdade(ev)) {
        // Focus moving into another window skips campoExit. A null focus widget, as when the
        // application loses focus, still runs it.
        QWidget* destino = QApplication::focusWidget();
        // "Salvar" calculates all again, "Cancelar" drops what was typed
        if (!qobject_cast<QPushButton*>(destino) && (!destino || destino->window() == this))
            campoExit(e);
    }
    // Every event, including the focus-outs handled above, is still passed on to the base class
    // filter.
    return shell::TfrmModelo::eventFilter(obj, ev);
}

} // namespace stock

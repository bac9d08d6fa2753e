/*
 * Imports a supplier's price table from a spreadsheet in two steps: a preview that writes nothing,
 * then a confirmed import. previa reads m_arquivo into m_lista and stops on a file error, row
 * errors or an empty sheet. With a supplier chosen, it asks planejaImportacao for m_plano (new
 * products, changed purchase prices, unchanged count), and mostraPrevia draws both into the grid.
 * SpeedButton1Click reads the file again, obtains a markup for new products, asks for confirmation
 * and runs importaLista with a progress callback. m_importando blocks re-entry, a re-preview from
 * the supplier combo and closing while an import runs.
 */
#include "tfrmimportador.h"
#include "departamentos.h"
#include "escolhaarquivo.h"
#include "fornecedores.h"

#include "db/entrada.h"
#include "shell/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stock {

namespace {

// Caps how many changed prices the confirmation lists one by one. With 20 changes, 15 are listed
// and the text ends with "... e mais 5".
constexpr int kAlteradosNaPergunta = 15;

// 12,50 / 0,0525: the decimals a price has, at least the cents.
QString precoBR(const Fixed& v)
{
    // Trims trailing zeros but keeps at least two decimals. 12.5 gives "12,5000", then "12,500",
    // then "12,50". "0,0525" has no trailing zero and stays as is. Text with no comma has an empty
    // decimal section, so the loop stops at once.
    QString t = v.brazilian(4);
    while (t.endsWith(u'0') && t.section(u',', 1).size() > 2)
        t.chop(1);
    return t;
}

QTableWidgetItem* item(const QString& texto, bool direita = false)
{
    // The table takes ownership once setItem places the item. Numbers are right-aligned.
    auto* i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// "1 produto novo" / "3 produtos novos"
QString quantos(qsizetype n, const QString& um, const QString& varios)
{
    // Only exactly 1 is singular, so 0 reads "0 produtos novos".
    return QString::number(n) + u' ' + (n == 1 ? um : varios);
}

// The same text labels the form field, fills the input prompt and names the field for
// decimalDigitado, so every message refers to it the same way.
const QString kCampoMarkup = QStringLiteral("Margem sobre o custo (%)");

} // namespace

TfrmImportador::TfrmImportador(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmImportador"));
    setWindowTitle(QStringLiteral("Importador"));
    btnImportar = new QPushButton(QStringLiteral("Importar"), Panel1);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->setToolTip(QStringLiteral("Escolhe o arquivo da tabela de preços e mostra, sem gravar nada, o que será "
                                           "importado."));
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnImportar, btnSair})
        b->setMinimumHeight(33);
    barra()->addWidget(btnImportar);
    barra()->addStretch(1);
    barra()->addWidget(btnSair);

    lblInstrucoes = new QLabel(
        QStringLiteral("1. Escolha o fornecedor da tabela e, para os produtos novos, o departamento e a margem.\n"
                       "2. \"Importar\" da barra de botões escolhe o arquivo (.xls, .xlsx ou .csv: código, descrição, "
                       "preço de compra, unidade e modelo) e mostra a prévia abaixo, sem gravar nada.\n"
                       "3. Confira a prévia e clique em \"Importar\" abaixo dela: os produtos novos são cadastrados e "
                       "os preços de compra dos já cadastrados deste fornecedor são atualizados."),
        Panel2);
    lblInstrucoes->setObjectName(QStringLiteral("lblInstrucoes"));
    lblInstrucoes->setWordWrap(true);
    area()->addWidget(lblInstrucoes);

    auto* form = new QFormLayout;
    cmbFornecedor = new QComboBox(Panel2);
    cmbFornecedor->setObjectName(QStringLiteral("cmbFornecedor"));
    cmbDepartamento = new QComboBox(Panel2);
    cmbDepartamento->setObjectName(QStringLiteral("cmbDepartamento"));
    edtMarkup = new QLineEdit(Panel2);
    edtMarkup->setObjectName(QStringLiteral("edtMarkup"));
    edtMarkup->setAlignment(Qt::AlignRight);
    edtMarkup->setMaximumWidth(120);
    edtMarkup->setToolTip(QStringLiteral("O preço de venda de um produto novo é o custo mais esta margem. Vazia: a do "
                                         "departamento ou, sem ela, será perguntada."));
    form->addRow(QStringLiteral("Fornecedor:"), cmbFornecedor);
    form->addRow(QStringLiteral("Departamento dos produtos novos:"), cmbDepartamento);
    form->addRow(kCampoMarkup + u':', edtMarkup);
    area()->addLayout(form);

    lblArquivo = new QLabel(Panel2);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    lblArquivo->setWordWrap(true);
    area()->addWidget(lblArquivo);
    grdPrevia = new QTableWidget(0, 7, Panel2);
    grdPrevia->setObjectName(QStringLiteral("grdPrevia"));
    grdPrevia->setHorizontalHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                                          QStringLiteral("Un."), QStringLiteral("Preço Atual"), QStringLiteral("Preço Novo"),
                                          QStringLiteral("Situação")});
    grdPrevia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrevia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrevia->verticalHeader()->hide();
    grdPrevia->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    area()->addWidget(grdPrevia, 1);
    lblResumo = new QLabel(Panel2);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setWordWrap(true);
    area()->addWidget(lblResumo);
    SpeedButton1 = new QPushButton(QStringLiteral("Importar"), Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setMinimumHeight(40);
    SpeedButton1->setToolTip(QStringLiteral("Grava o que a prévia mostra: cadastra os produtos novos e atualiza os preços "
                                            "de compra. Pede confirmação antes."));
    area()->addWidget(SpeedButton1);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFormat(QStringLiteral("%v de %m"));
    ProgressBar1->setValue(0);
    // nothing to count before an import runs
    ProgressBar1->hide();
    area()->addWidget(ProgressBar1);

    connect(btnImportar, &QPushButton::clicked, this, &TfrmImportador::btnImportarClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmImportador::SpeedButton1Click);
    connect(btnSair, &QPushButton::clicked, this, &TfrmImportador::btnSairClick);
    // The default file is shown before any choice so the label is never blank. btnImportarClick
    // still asks for a file before reading it.
    m_arquivo = QDir::home().filePath(QStringLiteral("lista.xls"));
    lblArquivo->setText(QStringLiteral("Arquivo: ") + QDir::toNativeSeparators(m_arquivo));
    // The lists come from the database, so loading goes through executa like every other database
    // call here.
    executa([this] { carregaListas(); });
    // Changing supplier redoes the preview silently, but only once a sheet has been loaded. During
    // an import the plan must not be rebuilt under importaLista.
    connect(cmbFornecedor, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_importando && !m_lista.linhas.isEmpty())
            previa(false);
    });
    connect(cmbDepartamento, &QComboBox::currentIndexChanged, this, &TfrmImportador::departamentoMudou);
    // Starts with an empty list and plan, which is also what keeps the supplier-change handler
    // idle until a file is read.
    limpaPrevia(QStringLiteral("Nenhum arquivo lido ainda."));
    resize(820, 600);
}

void TfrmImportador::carregaListas()
{
    const qlonglong fornec = fornecedor();
    const int depto = departamento();
    // The current codes are read before clearing. The blockers stop clear and addItem from firing
    // the preview and the markup refill while the combos are half-built.
    const QSignalBlocker b1(cmbFornecedor), b2(cmbDepartamento);
    cmbFornecedor->clear();
    // The placeholder carries a null QVariant, which reads back as 0, and 0 is what fornecedor()
    // and departamento() treat as "none chosen".
    cmbFornecedor->addItem(QStringLiteral("(escolha o fornecedor)"), QVariant());
    for (const QVariantMap& f : listaFornecedores(QString())) {
        const QString nome = f.value(QStringLiteral("fornecedor")).toString();
        const QString fantasia = f.value(QStringLiteral("fantasia")).toString();
        // The trade name is shown in parentheses only when it is present and differs from the
        // registered name.
        cmbFornecedor->addItem(fantasia.isEmpty() || fantasia == nome ? nome : nome + QStringLiteral(" (") + fantasia + u')',
                               f.value(QStringLiteral("codfornec")));
    }
    cmbDepartamento->clear();
    cmbDepartamento->addItem(QStringLiteral("(nenhum)"), QVariant());
    for (const QVariantMap& d : listaDepartamentos())
        cmbDepartamento->addItem(d.value(QStringLiteral("departamento")).toString(), d.value(QStringLiteral("coddepto")));
    // The first item added becomes current after clear, so a code that is no longer listed leaves
    // the placeholder selected.
    escolheFornecedor(fornec);
    escolheDepartamento(depto);
}

void TfrmImportador::releListas()
{
    carregaListas();
}

qlonglong TfrmImportador::fornecedor() const
{
    return cmbFornecedor->currentData().toLongLong();
}

int TfrmImportador::departamento() const
{
    return cmbDepartamento->currentData().toInt();
}

bool TfrmImportador::escolheFornecedor(qlonglong codfornec)
{
    // A code of 0 or less selects the placeholder. An unlisted code returns false and leaves the
    // current selection untouched.
    const int i = codfornec > 0 ? cmbFornecedor->findData(codfornec) : 0;
    if (i < 0)
        return false;
    cmbFornecedor->setCurrentIndex(i);
    return true;
}

bool TfrmImportador::escolheDepartamento(int coddepto)
{
    const int i = coddepto > 0 ? cmbDepartamento->findData(coddepto) : 0;
    if (i < 0)
        return false;
    cmbDepartamento->setCurrentIndex(i);
    return true;
}

void TfrmImportador::departamentoMudou()
{
    std::optional<Fixed> markup;
    // If the lookup fails, the typed markup is kept. Otherwise it is replaced by the department's
    // markup, or cleared when the department has none.
    if (!executa([&] { markup = markupDoDepartamento(departamento()); }))
        return;
    edtMarkup->setText(markup ? precoBR(*markup) : QString());
}

bool TfrmImportador::escolheArquivo()
{
    // stock::escolheArquivo() returns a callable, which is then invoked with the dialog's
    // arguments. Cancelling yields an empty string and keeps the previous file.
    const QString escolhido = stock::escolheArquivo()(
        this, QStringLiteral("Tabela de Preços"), m_arquivo,
        QStringLiteral("Planilhas (*.xls *.xlsx *.csv);;Todos os arquivos (*)"));
    if (escolhido.isEmpty())
        return false;
    m_arquivo = escolhido;
    lblArquivo->setText(QStringLiteral("Arquivo: ") + QDir::toNativeSeparators(m_arquivo));
    return true;
}

void TfrmImportador::limpaPrevia(const QString& resumo)
{
    // Resetting m_lista too, not only the grid, means the supplier-change handler sees an empty
    // list after a failed preview.
    m_lista = ListaDePrecos();
    m_plano = PlanoImportacao();
    grdPrevia->setRowCount(0);
    lblResumo->setText(resumo);
}

bool TfrmImportador::previa(bool avisa)
{
    // Clearing first means any failure below leaves no stale preview or plan behind.
    limpaPrevia(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor if reading throws. On a normal return it is dismissed and the
    // cursor is restored by hand. processEvents lets the cursor repaint without accepting clicks.
    auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ListaDePrecos lista = leListaDePrecos(m_arquivo);
    cursor.dismiss();
    QApplication::restoreOverrideCursor();
    QString problema;
    shell::Icon icone = shell::Icon::Warning;
    // Problems are checked in order: an unreadable file, then row errors (listed in full, with the
    // Error icon, and nothing is imported), then a sheet with no data rows.
    if (!lista.erroArquivo.isEmpty()) {
        problema = lista.erroArquivo;
    } else if (!lista.erros.isEmpty()) {
        problema = QStringLiteral("A planilha tem linhas com erro e nada foi importado. Corrija-as e importe de novo:\n\n")
                   + lista.erros.join(u'\n');
        icone = shell::Icon::Error;
    } else if (lista.linhas.isEmpty()) {
        problema = QStringLiteral("A planilha não tem linhas com dados; nada foi importado.");
    }
    if (!problema.isEmpty()) {
        lblResumo->setText(problema);
        if (avisa)
            shell::mensagem(this, problema, QStringLiteral("Atenção"), icone);
        return false;
    }
    m_lista = lista;
    // Without a supplier, only the raw rows are shown and m_plano stays empty. The call still
    // returns true so the sheet counts as loaded.
    if (fornecedor() <= 0) {
        mostraPrevia();
        lblResumo->setText(QStringLiteral("%1 linhas lidas. Escolha o fornecedor para ver quais produtos são novos e quais "
                                          "preços mudam.")
                               .arg(m_lista.linhas.size()));
        return true;
    }
    // If planning fails, false is returned with m_lista kept but the grid still empty from
    // limpaPrevia.
    if (!executa([&] { m_plano = planejaImportacao(fornecedor(), m_lista.linhas); }))
        return false;
    mostraPrevia();
    return true;
}

void TfrmImportador::mostraPrevia()
{
    grdPrevia->setRowCount(0);
    const bool comFornecedor = fornecedor() > 0;
    QHash<int, QList<const PrecoAlterado*>> alteradosDaLinha;
    for (const PrecoAlterado& a : std::as_const(m_plano.alterados))
        alteradosDaLinha[a.linha] << &a;
    QSet<int> novas;
    for (const LinhaPreco& l : std::as_const(m_plano.novos))
        novas.insert(l.linha);
    for (const LinhaPreco& l : std::as_const(m_lista.linhas)) {
        auto linha = [&](const QString& descricao, const QString& atual, const QString& situacao) {
            const int r = grdPrevia->rowCount();
            grdPrevia->insertRow(r);
            grdPrevia->setItem(r, 0, item(QString::number(l.linha), true));
            grdPrevia->setItem(r, 1, item(l.codfabricante));
            grdPrevia->setItem(r, 2, item(descricao));
            grdPrevia->setItem(r, 3, item(l.und));
            grdPrevia->setItem(r, 4, item(atual, true));
            grdPrevia->setItem(r, 5, item(precoBR(l.preco), true));
            grdPrevia->setItem(r, 6, item(situacao));
        };
        // Each row's status depends on whether its line is new, changed or neither. An unchanged
        // row shows the sheet price as the current price.
        if (!comFornecedor)
            linha(l.descricao, QString(), QString());
        else if (novas.contains(l.linha))
            linha(l.descricao, QString(), QStringLiteral("Produto novo"));
        else if (alteradosDaLinha.contains(l.linha))
            for (const PrecoAlterado* a : alteradosDaLinha.value(l.linha))
                linha(a->descricao, precoBR(a->precoAntigo),
                      a->precoNovo > a->precoAntigo ? QStringLiteral("Preço de compra sobe")
                                                    : QStringLiteral("Preço de compra desce"));
        else
            linha(l.descricao, precoBR(l.preco), QStringLiteral("Sem alteração"));
    }
    grdPrevia->resizeColumnsToContents();
    grdPrevia->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Without a supplier the summary is left to previa, which writes the "choose the supplier"
    // text.
    if (comFornecedor)
        lblResumo->setText(QStringLiteral("%1, %2, %3 sem alteração.")
                               .arg(quantos(m_plano.novos.size(), QStringLiteral("produto novo"),
                                            QStringLiteral("produtos novos")),
                                    quantos(m_plano.alterados.size(), QStringLiteral("preço de compra alterado"),
                                            QStringLiteral("preços de compra alterados")))
                               .arg(m_plano.semAlteracao));
}

void TfrmImportador::btnImportarClick()
{
    // Ignored while importing. A cancelled file choice changes nothing.
    if (m_importando || !escolheArquivo())
        return;
    // the count of the last import says nothing about this file
    ProgressBar1->hide();
    if (!QFileInfo::exists(m_arquivo)) {
        // A missing file clears the preview so the grid cannot show a file that is no longer
        // there.
        limpaPrevia(QString());
        shell::mensagem(this,
                        QStringLiteral("O arquivo %1 não está na pasta escolhida, por favor, coloque-o e tente novamente")
                            .arg(QFileInfo(m_arquivo).fileName()),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    }
    previa(true);
}

// The checks run in order: file present, supplier chosen, then a fresh preview. The import itself
// runs only after the markup and the confirmation.
void TfrmImportador::SpeedButton1Click()
{
    if (m_importando)
        return;
    if (!QFileInfo::exists(m_arquivo)) {
        shell::mensagem(this,
                        QStringLiteral("Não foi encontrado o arquivo %1, por favor, coloque-o na pasta escolhida e tente "
                                       "executar de novo a rotina")
                            .arg(QDir::toNativeSeparators(m_arquivo)),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    if (fornecedor() <= 0) {
        shell::mensagem(this,
                        QStringLiteral("Escolha o fornecedor da tabela de preços: os preços de compra são atualizados "
                                       "pelos códigos deste fornecedor."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        cmbFornecedor->setFocus();
        return;
    }
    m_importando = true;
    // The flag is set before previa so the supplier-change handler stays idle, and the guard
    // clears it on every return path.
    const auto fim = qScopeGuard([this] { m_importando = false; });
    // the file is read again: it may have been saved since the preview
    if (!previa(true))
        return;
    // Nothing is written when the plan has no total and adotados is empty.
    if (m_plano.total() == 0 && m_plano.adotados.isEmpty()) {
        shell::mensagem(this,
                        QStringLiteral("A tabela não traz produtos novos nem preços diferentes dos cadastrados; nada foi "
                                       "alterado."),
                        QStringLiteral("Informação"), shell::Icon::Information);
        return;
    }

    OpcoesImportacao opcoes;
    opcoes.codfornec = fornecedor();
    opcoes.coddepto = departamento();
    if (!m_plano.novos.isEmpty()) {
        // a new product is never priced at its cost: the markup is typed, the department's or asked for
        QString texto = edtMarkup->text().trimmed();
        if (texto.isEmpty()) {
            const auto resposta = shell::Dialogs::instance().input(
                this, QStringLiteral("Preço de Venda"),
                QStringLiteral("%1 de preço de venda (o custo mais a margem).\n%2:")
                    .arg(m_plano.novos.size() == 1
                             ? QStringLiteral("1 produto novo precisa")
                             : QStringLiteral("%1 produtos novos precisam").arg(m_plano.novos.size()),
                         kCampoMarkup));
            if (!resposta)
                return;
            texto = resposta->trimmed();
        }
        std::optional<Fixed> markup;
        try {
            // decimalDigitado turns the typed percentage into machine text or throws Recusa. An
            // empty result leaves markup unset, and the check below rejects that along with zero
            // and negatives.
            const QString maquina = db::decimalDigitado(texto, db::kPercentual, kCampoMarkup);
            if (!maquina.isEmpty())
                markup = Fixed::fromText(maquina);
        } catch (const db::Recusa& r) {
            shell::mensagem(this, r.texto(), QStringLiteral("Atenção"), shell::Icon::Error);
            edtMarkup->setFocus();
            return;
        }
        if (!markup || !markup->isPositive()) {
            shell::mensagem(this,
                            QStringLiteral("Informe uma margem sobre o custo maior que zero: o preço de venda dos produtos "
                                           "novos não pode ser igual ao custo."),
                            QStringLiteral("Atenção"), shell::Icon::Warning);
            edtMarkup->setFocus();
            return;
        }
        opcoes.markup = *markup;
        // The accepted markup is written back normalised. For example, "35" comes back as "35,00".
        edtMarkup->setText(precoBR(*markup));
    }

    QString pergunta = QStringLiteral("Confirma a importação da tabela de preços de %1?\n\n").arg(cmbFornecedor->currentText());
    if (!m_plano.novos.isEmpty())
        pergunta += QStringLiteral("Produtos novos: %1 (preço de venda = custo + %2 %)\n")
                        .arg(m_plano.novos.size())
                        .arg(precoBR(opcoes.markup));
    pergunta += QStringLiteral("Preços de compra alterados: %1\n").arg(m_plano.alterados.size());
    pergunta += QStringLiteral("Sem alteração: %1\n").arg(m_plano.semAlteracao);
    for (int i = 0; i < m_plano.alterados.size() && i < kAlteradosNaPergunta; ++i) {
        const PrecoAlterado& a = m_plano.alterados.at(i);
        pergunta += QStringLiteral("\n%1 %2: de %3 para %4")
                        .arg(a.codfabricante, a.descricao, precoBR(a.precoAntigo), precoBR(a.precoNovo));
    }
    if (m_plano.alterados.size() > kAlteradosNaPergunta)
        pergunta += QStringLiteral("\n... e mais %1 (veja a prévia)").arg(m_plano.alterados.size() - kAlteradosNaPergunta);
    if (!shell::pergunta(this, pergunta, QStringLiteral("Pergunta"), shell::Icon::Question, false))
        return;

    const int total = m_plano.total();
    // The minimum range of 1 keeps a zero total (only adotados) from turning the bar into Qt's
    // busy indicator.
    ProgressBar1->setRange(0, std::max(total, 1));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResultadoImportacao resultado = ResultadoImportacao::Feita;
    const bool ok = executa([&] {
        // Each progress step repaints the bar while user input stays excluded, so nothing can be
        // clicked mid-import.
        resultado = importaLista(m_plano, opcoes, [&](int feitas) {
            ProgressBar1->setValue(feitas);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ProgressBar1->hide();
        return;
    }
    // In this case the message states that nothing was saved. The preview is rebuilt from the
    // current database so the user can check it and import again.
    if (resultado == ResultadoImportacao::AlteradoEmOutraEstacao) {
        ProgressBar1->hide();
        previa(false);
        shell::mensagem(this,
                        QStringLiteral("O preço de compra de algum destes produtos foi alterado em outra estação enquanto a "
                                       "importação era conferida. Nada foi gravado; a prévia foi refeita, confira-a e "
                                       "importe de novo."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    ProgressBar1->setValue(total);
    // The counts are taken before previa(false), which re-plans the file against the updated
    // database and would report the new products as already registered.
    const int novos = int(m_plano.novos.size()), alterados = int(m_plano.alterados.size());
    previa(false);
    setWindowTitle(QString::number(total) + QStringLiteral(" registros importados"));
    shell::mensagem(this,
                    QStringLiteral("%1 registros importados: %2 e %3.")
                        .arg(total)
                        .arg(quantos(novos, QStringLiteral("produto novo"), QStringLiteral("produtos novos")),
                             quantos(alterados, QStringLiteral("preço de compra atualizado"),
                                     QStringLiteral("preços de compra atualizados"))),
                    QStringLiteral("Informação"), shell::Icon::Information);
}

void TfrmImportador::btnSairClick()
{
    // Closing is refused while an import is running.
    if (!m_importando)
        accept();
}

} // namespace stock

/*
 * Shows every line of an imported NF-e as one table row and edits the ImportacaoNFe it was given
 * in place: row i always mirrors imp.linhas[i], because rows are never added, removed or sorted
 * here. The action combo, product code, factor and entry CFOP cells write back into that line
 * through acaoEscolhida and celulaEditada. mostraLinha then repaints the row from the model, and
 * m_mostrando keeps those repaints from being read as user edits. confere opens the window modally
 * and returns true only when btnImportarClick accepts, which needs every line kept in the entry to
 * have a product, an entry CFOP and a positive factor.
 */
#include "tfrmitensnfe.h"
#include "tfrmproduraprodutosnf.h"

#include "db/entrada.h"
#include "shell/dialogs.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace stock {

namespace {

// Limits handed to db::decimalDigitado when the factor is typed into the grid.
constexpr db::Casas kFator{16, 4};

// The order must match ImportacaoNFe::Acao, because the combo index is cast straight to Acao and
// int(l.acao) sets it back: 0 Vincular, 1 Cadastrar, 2 Deixar fora.
const QStringList& nomesAcoes()
{
    static const QStringList n{QStringLiteral("Vincular"), QStringLiteral("Cadastrar"), QStringLiteral("Deixar fora")};
    return n;
}

} // namespace

TfrmItensNFe::TfrmItensNFe(ImportacaoNFe& imp, QWidget* parent)
    : shell::TfrmModelo(parent)
    , m_imp(imp)
{
    setObjectName(QStringLiteral("frmItensNFe"));
    setWindowTitle(QStringLiteral("Itens da NF-e %1").arg(imp.numnota));
    setModal(true);

    btnProcurarProduto = new QPushButton(QStringLiteral("&Procurar Produto"), Panel1);
    btnProcurarProduto->setObjectName(QStringLiteral("btnProcurarProduto"));
    btnImportar = new QPushButton(QStringLiteral("&Importar"), Panel1);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), Panel1);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnProcurarProduto, btnImportar, btnCancelar}) {
        b->setMinimumHeight(33);
        barra()->addWidget(b);
    }
    barra()->addStretch(1);

    auto* explica = new QLabel(
        QStringLiteral("Para cada item da nota, escolha o produto do estoque (Vincular), cadastre um produto novo com os "
                       "dados do item (Cadastrar) ou deixe o item fora da entrada. Fator é quantas unidades do produto "
                       "vêm em uma unidade da nota (uma caixa com 12: 12). Produto e fator ficam lembrados para as "
                       "próximas notas deste fornecedor."),
        Panel2);
    explica->setWordWrap(true);
    area()->addWidget(explica);

    // One row per invoice line and one column per Coluna value.
    grdItens = new QTableWidget(int(imp.linhas.size()), NumColunas, Panel2);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código Fornec."),
                                         QStringLiteral("Descrição na NF-e"), QStringLiteral("NCM"),
                                         QStringLiteral("Und NF"), QStringLiteral("Qtde NF"),
                                         QStringLiteral("Vlr. Unit. NF"), QStringLiteral("CFOP NF"),
                                         QStringLiteral("CFOP Entrada"), QStringLiteral("Ação"),
                                         QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"),
                                         QStringLiteral("Und"), QStringLiteral("Fator"), QStringLiteral("Qtde Estoque")});
    grdItens->verticalHeader()->hide();
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    setEnterMovesFocus(grdItens, false);
    area()->addWidget(grdItens, 1);
    lblResumo = new QLabel(Panel2);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    area()->addWidget(lblResumo);

    // Cells are filled before celulaEditada is connected at the end of the constructor; the flag
    // keeps that order from mattering.
    m_mostrando = true;
    for (int i = 0; i < imp.linhas.size(); ++i) {
        for (int c = 0; c < NumColunas; ++c) {
            auto* item = new QTableWidgetItem;
            // Only the entry CFOP, product code and factor cells accept typing; the action changes
            // through the row's combo, and every other column is display only.
            if (c != ColCfopEntrada && c != ColProduto && c != ColFator)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == ColQtdeNFe || c == ColVlUnitNFe || c == ColFator || c == ColQtdeEstoque)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdItens->setItem(i, c, item);
        }
        auto* combo = new QComboBox(grdItens);
        combo->addItems(nomesAcoes());
        grdItens->setCellWidget(i, ColAcao, combo);
        // The row is found by looking for the combo when the signal fires rather than by capturing
        // i; since rows never move, this always finds the combo's own row.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int indice) {
            for (int l = 0; l < grdItens->rowCount(); ++l)
                if (grdItens->cellWidget(l, ColAcao) == combo)
                    acaoEscolhida(l, indice);
        });
        mostraLinha(i);
    }
    m_mostrando = false;
    // Sized after all rows are filled, so the widths fit the real contents.
    grdItens->resizeColumnsToContents();
    mostraResumo();

    connect(grdItens, &QTableWidget::itemChanged, this, &TfrmItensNFe::celulaEditada);
    connect(btnProcurarProduto, &QPushButton::clicked, this, &TfrmItensNFe::btnProcurarProdutoClick);
    connect(btnImportar, &QPushButton::clicked, this, &TfrmItensNFe::btnImportarClick);
    // Cancelar makes confere return false.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 560);
}

QComboBox* TfrmItensNFe::acao(int linha) const
{
    // Null if the cell holds no combo; the constructor gives every row one.
    return qobject_cast<QComboBox*>(grdItens->cellWidget(linha, ColAcao));
}

QTableWidgetItem* TfrmItensNFe::celula(int linha, Coluna coluna) const
{
    return grdItens->item(linha, coluna);
}

// Saves and restores m_mostrando rather than clearing it, so a repaint made while another repaint
// or an edit handler is running leaves the flag as it found it.
void TfrmItensNFe::mostraLinha(int i)
{
    const bool antes = m_mostrando;
    m_mostrando = true;
    const ImportacaoNFe::Linha& l = m_imp.linhas.at(i);
    const ItemNFe& n = l.nfe;
    const bool fora = l.acao == ImportacaoNFe::Acao::DeixarFora;
    celula(i, ColItem)->setText(QString::number(n.nItem));
    celula(i, ColCodigo)->setText(n.cProd);
    celula(i, ColDescricaoNFe)->setText(n.xProd);
    celula(i, ColNcm)->setText(n.ncm);
    celula(i, ColUndNFe)->setText(n.uCom);
    celula(i, ColQtdeNFe)->setText(n.qCom.brazilian(4));
    // Uses the invoice's exact unit value text when Fixed::fromText parses it, otherwise the
    // numeric vUnCom.
    celula(i, ColVlUnitNFe)->setText(Fixed::fromText(n.vUnComExato).value_or(n.vUnCom).brazilian(4));
    celula(i, ColCfopNFe)->setText(QString::number(n.cfop));
    // A zero cfopEntrada means none has been chosen yet and shows as an empty cell.
    celula(i, ColCfopEntrada)->setText(l.cfopEntrada > 0 ? QString::number(l.cfopEntrada) : QString());
    // Signals are blocked so that setting the index does not fire currentIndexChanged and re-enter
    // acaoEscolhida, which would repaint this row again.
    acao(i)->blockSignals(true);
    acao(i)->setCurrentIndex(int(l.acao));
    acao(i)->blockSignals(false);
    // A code is shown only for Vincular with codprod > 0. Cadastrar shows "(novo)". Vincular
    // without a product and left-out lines show an empty cell.
    celula(i, ColProduto)->setText(l.acao == ImportacaoNFe::Acao::Vincular && l.codprod > 0 ? QString::number(l.codprod)
                                   : l.acao == ImportacaoNFe::Acao::Cadastrar           ? QStringLiteral("(novo)")
                                                                                        : QString());
    celula(i, ColDescricaoProduto)->setText(fora ? QString() : l.descricao);
    celula(i, ColUndProduto)->setText(fora ? QString() : l.undProduto);
    celula(i, ColFator)->setText(fora ? QString() : l.fator.brazilian(4));
    // Stock quantity is the invoice quantity times the factor: 3 boxes with a factor of 12 give
    // 36.
    celula(i, ColQtdeEstoque)->setText(fora ? QString() : Fixed::mul(n.qCom, l.fator, 4).brazilian(4));
    // what still needs the clerk shows in colour
    const bool falta = (l.acao == ImportacaoNFe::Acao::Vincular && l.codprod == 0) || (!fora && l.cfopEntrada == 0);
    // These are the same two gaps that btnImportarClick refuses, painted across the whole row in
    // orange; left-out rows are grey and all others white.
    for (int c = 0; c < NumColunas; ++c)
        celula(i, Coluna(c))->setBackground(falta ? QColor(255, 230, 180) : (fora ? QColor(225, 225, 225) : QColor(Qt::white)));
    m_mostrando = antes;
}

// Counts the lines by action. Any action other than Vincular or Cadastrar counts as left out, so
// the three totals always add up to the number of lines.
void TfrmItensNFe::mostraResumo()
{
    int vinculados = 0, novos = 0, fora = 0;
    for (const auto& l : std::as_const(m_imp.linhas)) {
        if (l.acao == ImportacaoNFe::Acao::Vincular)
            ++vinculados;
        else if (l.acao == ImportacaoNFe::Acao::Cadastrar)
            ++novos;
        else
            ++fora;
    }
    lblResumo->setText(QStringLiteral("%1 itens: %2 vinculados a produtos, %3 a cadastrar, %4 fora da entrada.")
                           .arg(m_imp.linhas.size())
                           .arg(vinculados)
                           .arg(novos)
                           .arg(fora));
}

// For Cadastrar, l.acao is not set here; the row then shows whatever l.acao holds after
// propoeCadastro, so the combo returns to the earlier action unless that call changed it.
void TfrmItensNFe::acaoEscolhida(int i, int indice)
{
    ImportacaoNFe::Linha& l = m_imp.linhas[i];
    const auto nova = ImportacaoNFe::Acao(indice);
    if (nova == ImportacaoNFe::Acao::Cadastrar)
        propoeCadastro(l);
    else if (nova == ImportacaoNFe::Acao::Vincular) {
        l.acao = nova;
        // With no product chosen, the description and unit are cleared so the row shows no product
        // data until one is linked.
        if (l.codprod == 0) {
            l.descricao.clear();
            l.undProduto.clear();
        }
    } else {
        // Leaving a line out keeps its product, factor and CFOP, so choosing another action later
        // brings them back.
        l.acao = nova;
    }
    mostraLinha(i);
    mostraResumo();
}

// An empty map from produtoRevenda means the code was not found. The model is left untouched, and
// the repaint puts the line's previous code back in the cell.
void TfrmItensNFe::vincula(int i, int codprod)
{
    QVariantMap p;
    executa([&] { p = produtoRevenda(codprod); });
    if (p.isEmpty()) {
        shell::mensagem(this,
                        QStringLiteral("Não foi encontrado o código do produto digitado, por favor, verifique o código "
                                       "correto"),
                        QStringLiteral("Atenção!"), shell::Icon::Error);
        mostraLinha(i);
        return;
    }
    // vinculaProduto fills the line from the product found.
    vinculaProduto(m_imp.linhas[i], p);
    mostraLinha(i);
    mostraResumo();
}

void TfrmItensNFe::celulaEditada(QTableWidgetItem* item)
{
    // Ignores changes made by mostraLinha itself; only typing by the user gets past this point.
    if (m_mostrando)
        return;
    const int i = item->row();
    ImportacaoNFe::Linha& l = m_imp.linhas[i];
    const QString t = item->text().trimmed();
    if (item->column() == ColProduto) {
        bool ok = false;
        // Text that is not a number, zero or a negative value reverts silently; clearing the cell
        // does not unlink the product.
        const int codprod = t.toInt(&ok);
        if (ok && codprod > 0)
            vincula(i, codprod);
        else
            mostraLinha(i);
        return;
    }
    if (item->column() == ColFator) {
        std::optional<Fixed> f;
        try {
            // A refused entry throws db::Recusa; its text is shown and f stays empty, so the old
            // factor is kept.
            f = Fixed::fromText(db::decimalDigitado(t, kFator, QStringLiteral("Fator")));
        } catch (const db::Recusa& r) {
            shell::mensagem(this, r.texto(), QStringLiteral("Atenção!"), shell::Icon::Error);
        }
        // A factor that parses but is zero or negative is refused with its own message; text that
        // Fixed::fromText cannot parse reverts without a message.
        if (f && f->isPositive())
            l.fator = *f;
        else if (f)
            shell::mensagem(this, QStringLiteral("O fator do item %1 deve ser maior que zero.").arg(l.nfe.nItem),
                            QStringLiteral("Atenção!"), shell::Icon::Error);
        // Every path ends in a repaint, so the cell always shows the model's value with four
        // decimals.
        mostraLinha(i);
        return;
    }
    if (item->column() == ColCfopEntrada) {
        bool ok = false;
        const int cfop = t.toInt(&ok);
        // Accepts only 1000 to 3999, so 1102 passes and 5102 is refused. An empty cell reverts
        // silently, so an entry CFOP cannot be cleared once it is set.
        if (!ok || cfop < 1000 || cfop > 3999) {
            if (!t.isEmpty())
                shell::mensagem(this,
                                QStringLiteral("O CFOP de entrada deve ter 4 dígitos e começar por 1, 2 ou 3."),
                                QStringLiteral("Atenção!"), shell::Icon::Error);
            mostraLinha(i);
            return;
        }
        l.cfopEntrada = cfop;
        // asked once: the other lines of the same supplier's CFOP still without one take it
        for (int j = 0; j < m_imp.linhas.size(); ++j) {
            // Only lines still at zero that carry the same invoice CFOP are filled. For example,
            // setting 1102 on one of three 5102 items fills the other two unless they already had
            // one.
            if (j != i && m_imp.linhas.at(j).cfopEntrada == 0 && m_imp.linhas.at(j).nfe.cfop == l.nfe.cfop) {
                m_imp.linhas[j].cfopEntrada = cfop;
                mostraLinha(j);
            }
        }
        mostraLinha(i);
    }
}

void TfrmItensNFe::btnProcurarProdutoClick()
{
    const int i = grdItens->currentRow();
    if (i < 0) {
        shell::mensagem(this, QStringLiteral("Escolha na lista o item da nota para o qual quer procurar o produto."),
                        QStringLiteral("Atenção"), shell::Icon::Information);
        return;
    }
    // Choosing nothing in the lookup leaves the line as it was.
    if (const auto c = TfrmProduraProdutosNF::escolhe(this))
        vincula(i, *c);
}

// Checks each kept line in order and stops at the first gap: product first, then entry CFOP, then
// factor.
void TfrmItensNFe::btnImportarClick()
{
    int naEntrada = 0;
    for (int i = 0; i < m_imp.linhas.size(); ++i) {
        const ImportacaoNFe::Linha& l = m_imp.linhas.at(i);
        if (l.acao == ImportacaoNFe::Acao::DeixarFora)
            continue;
        QString falta;
        if (l.acao == ImportacaoNFe::Acao::Vincular && l.codprod == 0)
            falta = QStringLiteral("O item %1 (%2) está para vincular, mas nenhum produto foi escolhido. Escolha o "
                                   "produto, cadastre-o ou deixe o item fora da entrada.")
                        .arg(l.nfe.nItem)
                        .arg(l.nfe.xProd);
        else if (l.cfopEntrada == 0)
            falta = QStringLiteral("Informe o CFOP de entrada do item %1 (CFOP do fornecedor %2). Ele fica guardado "
                                   "no Cadastro de CFOP para as próximas notas.")
                        .arg(l.nfe.nItem)
                        .arg(l.nfe.cfop);
        else if (!l.fator.isPositive())
            falta = QStringLiteral("O fator do item %1 deve ser maior que zero.").arg(l.nfe.nItem);
        if (!falta.isEmpty()) {
            shell::mensagem(this, falta, QStringLiteral("Atenção"), shell::Icon::Warning);
            // Selects the entry CFOP cell when it is missing, and the product cell for any other
            // gap, including a bad factor.
            grdItens->setCurrentCell(i, l.cfopEntrada == 0 ? ColCfopEntrada : ColProduto);
            return;
        }
        ++naEntrada;
    }
    // Refuses when every line was left out, so accepting always means at least one item goes into
    // the entry.
    if (naEntrada == 0) {
        shell::mensagem(this, QStringLiteral("Nenhum item da NF-e ficou na entrada. Nada foi importado."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    accept();
}

bool TfrmItensNFe::confere(QWidget* parent, ImportacaoNFe& imp)
{
    // The window edits imp directly, so changes made before Cancelar also remain in imp; only the
    // return value tells the caller to use them.
    TfrmItensNFe janela(imp, parent);
    return janela.exec() == QDialog::Accepted;
}

} // namespace stock

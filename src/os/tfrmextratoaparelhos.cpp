/*
 * Shows the service history of devices by serial number: each keystroke in Edit1 queues a
 * background search capped at kLimiteAparelho, while the constructor reads at once. mostra keeps
 * the rows in m_linhas, fills the grid, colours each row from its order's state and makes the
 * first row current. A current-row change fills model, brand and device labels, and a click fills
 * the situation label. The copy shortcut on the grid puts the selected rows on the clipboard as
 * tab-separated text, and Imprimir builds a banded report from every row in m_linhas with the
 * company header and the current device's details.
 */
#include "tfrmextratoaparelhos.h"
#include "acompanhamentoos.h"
#include "extratos.h"
#include "gradeoficina.h"
#include "listacortada.h"

#include "db/backgroundsearch.h"
#include "people/campos.h"
#include "reports/formatacao.h"
#include "shell/empresa.h"
#include "shell/errordisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace os {

using namespace reports;

namespace {

QStandardItemModel* modeloDe(QTableView* g)
{
    // The cast is unchecked, so this holds only for grids whose model is a QStandardItemModel.
    return static_cast<QStandardItemModel*>(g->model());
}

// The selected row keeps its state colour instead of the grid's highlight.
class SemDestaque : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only items carrying a background colour lose the selected state; uncoloured rows still show
    // the normal highlight.
    void initStyleOption(QStyleOptionViewItem* op, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(op, i);
        if (i.data(Qt::BackgroundRole).isValid())
            op->state &= ~QStyle::State_Selected;
    }
};

} // namespace

TfrmExtratoAparelhos::TfrmExtratoAparelhos(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmExtratoAparelhos"));
    setWindowTitle(QStringLiteral("Extrato de Aparelhos"));
    resize(1100, 560);
    barra()->addWidget(new QLabel(QStringLiteral("Digite o Número de Série do Aparelho:"), Panel1));
    Edit1 = people::campoMaiusculo(Panel1, QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    barra()->addWidget(Edit1, 1);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), Panel1);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    barra()->addWidget(btnImprimir);
    barra()->addWidget(btnSair);

    DBGrid1 = novaGrade(Panel2, QStringLiteral("DBGrid1"));
    // Several rows can be selected so they can be copied together.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setItemDelegate(new SemDestaque(DBGrid1));
    // Lets eventFilter catch the copy shortcut before the grid handles it.
    DBGrid1->installEventFilter(this);
    area()->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    auto rotulo = [&](const QString& t, QLabel*& valor, const QString& nome) {
        rodape->addWidget(new QLabel(t, Panel2));
        valor = new QLabel(Panel2);
        valor->setObjectName(nome);
        rodape->addWidget(valor);
        rodape->addSpacing(20);
    };
    rotulo(QStringLiteral("Modelo:"), lblModelo, QStringLiteral("lblModelo"));
    rotulo(QStringLiteral("Marca:"), lblMarca, QStringLiteral("lblMarca"));
    rotulo(QStringLiteral("Aparelho:"), lblAparelho, QStringLiteral("lblAparelho"));
    rotulo(QStringLiteral("Situação:"), lblSituacao, QStringLiteral("lblSituacao"));
    rodape->addStretch(1);
    area()->addLayout(rodape);
    lblMais = new QLabel(Panel2);
    lblMais->setObjectName(QStringLiteral("lblMais"));
    lblMais->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblMais->setText(avisoListaCortada(kLimiteAparelho, QStringLiteral("Digite mais do número de série para restringir a lista.")));
    lblMais->hide();
    area()->addWidget(lblMais);

    m_busca = new db::BackgroundSearch(this);
    connect(m_busca, &db::BackgroundSearch::finished, this,
            [this](const std::any& r) {
                // The payload type must match what the request lambda below returns, or any_cast
                // throws std::bad_any_cast.
                const auto& l = std::any_cast<const ListaLimitada&>(r);
                mostra(l.linhas, l.cortada);
            });
    connect(m_busca, &db::BackgroundSearch::failed, this, [this](const QString& m) { shell::mostraErroBanco(this, m); });
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& serie) {
                // The serial is captured by value since the lambda runs in the search's worker.
                m_busca->request([serie] {
                    ListaLimitada l;
                    l.linhas = extratoAparelho(serie, kLimiteAparelho, &l.cortada);
                    return std::any(l);
                });
            });
    connect(DBGrid1, &QTableView::clicked, this, &TfrmExtratoAparelhos::DBGrid1CellClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        const QVariantMap r = linhaDaGrade(modeloDe(DBGrid1), i.row());
        lblModelo->setText(r.value(QStringLiteral("modelo")).toString());
        lblMarca->setText(r.value(QStringLiteral("marca")).toString());
        lblAparelho->setText(r.value(QStringLiteral("aparelho")).toString());
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmExtratoAparelhos::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    // a serial number copied elsewhere is looked up at once
    const QString copiado = QApplication::clipboard()->text().trimmed();
    if (!copiado.contains(QLatin1Char('\n'))) {
        // Keeps setText from queuing a background search; Edit1Change below reads the same text at
        // once.
        const QSignalBlocker semBusca(Edit1);
        Edit1->setText(copiado.left(Edit1->maxLength()));
    }
    Edit1Change();
}

void TfrmExtratoAparelhos::Edit1Change()
{
    // Drops any queued background search so a late result cannot replace these rows.
    m_busca->cancel();
    executa([&] {
        bool cortada = false;
        const QList<QVariantMap> l = extratoAparelho(Edit1->text(), kLimiteAparelho, &cortada);
        mostra(l, cortada);
    });
}

bool TfrmExtratoAparelhos::buscando() const
{
    return m_busca->pending();
}

void TfrmExtratoAparelhos::mostra(const QList<QVariantMap>& linhas, bool cortada)
{
    lblMais->setVisible(cortada);
    // Kept for the colouring loop and for the report, which prints every row, not only the
    // selected ones.
    m_linhas = linhas;
    preencheGrade(modeloDe(DBGrid1),
                  {colTexto(QStringLiteral("Serial"), QStringLiteral("numeroserie")),
                   colTexto(QStringLiteral("OS"), QStringLiteral("numped")),
                   colTexto(QStringLiteral("Código Cliente"), QStringLiteral("codcli")),
                   colTexto(QStringLiteral("Cliente"), QStringLiteral("cliente")),
                   colData(QStringLiteral("Dt. Chegada Aparelho"), QStringLiteral("dtpedido")),
                   colData(QStringLiteral("Dt. Previsão de Entrega"), QStringLiteral("dtprevisao")),
                   colData(QStringLiteral("Dt. Conclusão OS"), QStringLiteral("dtconclusaoos")),
                   colTexto(QStringLiteral("Dias Entrega"), QStringLiteral("diasentrega")),
                   colTexto(QStringLiteral("Atraso"), QStringLiteral("atraso")),
                   colData(QStringLiteral("Prev. Cheg. Peça"), QStringLiteral("dtchegadapeca")),
                   colData(QStringLiteral("Dt. Cheg. Peça"), QStringLiteral("dtchegadapecareal")),
                   colData(QStringLiteral("Dt. Compra Aparelho"), QStringLiteral("dtcompraaparelho")),
                   colData(QStringLiteral("Dt. Entrega"), QStringLiteral("dtfatura"))},
                  m_linhas);
    const QDate hoje = QDate::currentDate();
    QStandardItemModel* m = modeloDe(DBGrid1);
    // Assumes grid row r was filled from m_linhas[r].
    for (int r = 0; r < m_linhas.size(); ++r) {
        const QVariantMap& l = m_linhas[r];
        const CoresLinhaOS c = coresLinhaOS(l.value(QStringLiteral("status")).toString(),
                                            l.value(QStringLiteral("osgarantia")).toString(),
                                            l.value(QStringLiteral("dtprevisao")).toDate(),
                                            l.value(QStringLiteral("dtfatura")).toDate(), hoje);
        // Rows whose state gives no colours keep the grid's defaults.
        if (!c.definida)
            continue;
        for (int col = 0; col < m->columnCount(); ++col) {
            QStandardItem* it = m->item(r, col);
            it->setBackground(c.fundo);
            it->setForeground(c.texto);
            if (c.negrito) {
                // Bold is added to each item's own font so its other settings stay.
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
        }
    }
    // Making row 0 current fires currentRowChanged, which fills the device labels; with no rows
    // they are cleared here instead.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentIndex(m->index(0, 0));
    else {
        lblModelo->clear();
        lblMarca->clear();
        lblAparelho->clear();
    }
}

void TfrmExtratoAparelhos::DBGrid1CellClick()
{
    const QVariantMap r = linhaDaGrade(modeloDe(DBGrid1), DBGrid1->currentIndex().row());
    if (r.isEmpty())
        return;
    // When situacaoOS gives no text the label keeps what it showed before.
    if (const std::optional<QString> s = situacaoOS(r.value(QStringLiteral("status")).toString(),
                                                    r.value(QStringLiteral("dtprevisao")).toDate(), QDate::currentDate()))
        lblSituacao->setText(*s);
}

void TfrmExtratoAparelhos::copiaSelecao()
{
    QList<int> linhas;
    // Rows only partly selected are not counted; with none counted the current row is copied
    // alone.
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        linhas << i.row();
    if (linhas.isEmpty() && DBGrid1->currentIndex().isValid())
        linhas << DBGrid1->currentIndex().row();
    // Sorted so the clipboard follows grid order rather than the order rows were selected.
    std::sort(linhas.begin(), linhas.end());
    const QAbstractItemModel* m = DBGrid1->model();
    QStringList texto;
    for (int r : std::as_const(linhas)) {
        QStringList celulas;
        for (int c = 0; c < m->columnCount(); ++c)
            celulas << m->index(r, c).data().toString();
        texto << celulas.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(texto.join(QLatin1Char('\n')));
}

bool TfrmExtratoAparelhos::eventFilter(QObject* obj, QEvent* ev)
{
    // The copy shortcut on the grid is consumed by returning true; every other event goes on to
    // the base class.
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->matches(QKeySequence::Copy)) {
        copiaSelecao();
        return true;
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

BandedReport TfrmExtratoAparelhos::relatorio() const
{
    BandedReport rel(QStringLiteral("Relatório de Extrato de Aparelho"));
    rel.setPage(BandedReport::Paper::A4, QPageLayout::Portrait);
    const double w = rel.printableWidth();
    const QVariantMap e = shell::lerEmpresa();
    auto ce = [&e](const char* c) { return e.value(QString::fromLatin1(c)).toString(); };
    // Device details come from the current row, or the first row when none is current.
    QVariantMap atual = linhaDaGrade(static_cast<QStandardItemModel*>(DBGrid1->model()), DBGrid1->currentIndex().row());
    if (atual.isEmpty() && !m_linhas.isEmpty())
        atual = m_linhas.first();
    auto ca = [&atual](const char* c) { return atual.value(QString::fromLatin1(c)).toString(); };

    const FontSpec dez{QStringLiteral("MS Sans Serif"), 10};
    Band cab(QStringLiteral("title"), Repeat::EveryPage);
    cab.text(0, 0, w, QStringLiteral("Relatório de Extrato de Aparelho"), FontSpec{QStringLiteral("MS Sans Serif"), 16, true})
        .pageText(0, 0, w, FontSpec{QStringLiteral("MS Sans Serif"), 8}, Qt::AlignRight, QStringLiteral("Página %1 de %2"));
    double y = 9;
    for (const QString& t : {ce("fantasia"), ce("razaosocial"),
                             QStringLiteral("CNPJ:") + ce("cnpj") + QStringLiteral("Inscrição Estadual: ") + ce("ie"),
                             ce("endereco") + QStringLiteral(" - ") + ce("bairro"),
                             ce("cidade") + QStringLiteral(" - ") + ce("uf") + QStringLiteral(" - ") + ce("cep"),
                             QStringLiteral("Fone") + ce("telefone") + QStringLiteral(" -  Fax:") + ce("fax")}) {
        cab.text(0, y, w, t, dez, Qt::AlignHCenter);
        y += 5;
    }
    cab.rule(y + 1);
    y += 3;
    cab.text(0, y, w, QStringLiteral("Detalhes do Aparelho:"), FontSpec{QStringLiteral("MS Sans Serif"), 11, true, true});
    y += 6;
    cab.text(0, y, w / 2, QStringLiteral("Nº de Série: ") + ca("numeroserie"), dez)
        .text(w / 2, y, w / 2, QStringLiteral("Marca: ") + ca("marca"), dez);
    y += 5;
    cab.text(0, y, w / 2, QStringLiteral("Modelo: ") + ca("modelo"), dez)
        .text(w / 2, y, w / 2, QStringLiteral("Aparelho: ") + ca("aparelho"), dez);
    y += 6;
    cab.rule(y);
    rel.setTitleBand(cab.setHeight(y + 2));

    const FontSpec oito{QStringLiteral("MS Sans Serif"), 8};
    const FontSpec oitoN{QStringLiteral("MS Sans Serif"), 8, true};
    auto texto = [](const char* c) {
        const QString campo = QString::fromLatin1(c);
        return RowText([campo](const Row& r) { return r.value(campo).toString(); });
    };
    auto data = [](const char* c) { return Band::date(QString::fromLatin1(c)); };
    // rows are separated by a rule; the defect and the remark wrap side by side
    Band det(QStringLiteral("detail"));
    det.rule(0.5);
    const double y0 = 1.5, y1 = 6, y2 = 10.5;
    det.text(0, y0, 14, QStringLiteral("Código: "), oitoN)
        .field(14, y0, 20, texto("codcli"), oito)
        .text(36, y0, 14, QStringLiteral("Cliente: "), oitoN)
        .field(50, y0, w - 50, texto("cliente"), oito);
    // Five equal columns; each label takes its own width and its field the rest, e.g. with w =
    // 190, q = 38 and "Data Entrega:" at 76 leaves its field 18 wide from 96.
    const double q = w / 5;
    det.text(0, y1, 8, QStringLiteral("\"OS\":"), oitoN).field(8, y1, q - 8, texto("numped"), oito);
    det.text(q, y1, 15, QStringLiteral("Data OS:"), oitoN).field(q + 15, y1, q - 15, data("dtpedido"), oito);
    det.text(2 * q, y1, 20, QStringLiteral("Data Entrega:"), oitoN).field(2 * q + 20, y1, q - 20, data("dtfatura"), oito);
    det.text(3 * q, y1, 20, QStringLiteral("Dias Entrega:"), oitoN).field(3 * q + 20, y1, q - 20, texto("diasentrega"), oito);
    det.text(4 * q, y1, 25, QStringLiteral("Data de Conclusão:"), oitoN)
        .field(4 * q + 25, y1, q - 25, data("dtconclusaoos"), oito);
    // The defect gets the left half less 2 units of gap and the remark the right half after its
    // 20-unit label.
    const double m = w / 2;
    det.text(0, y2, 14, QStringLiteral("Defeito:"), oitoN).wrappedField(14, y2, m - 16, texto("defeito"), oito);
    det.text(m, y2, 20, QStringLiteral("Observação:"), oitoN).wrappedField(m + 20, y2, m - 20, texto("obs1"), oito);
    // Height is y2 + 5, i.e. 15.5.
    det.setHeight(y2 + 5);
    rel.setDetailBand(det);
    Band fim(QStringLiteral("closing"));
    fim.rule(0.5).setHeight(1);
    rel.setClosingBand(fim);
    // The report prints every row in m_linhas, whatever is selected in the grid.
    rel.setRows(m_linhas);
    return rel;
}

void TfrmExtratoAparelhos::btnImprimirClick()
{
    // The report is built and run inside executa.
    executa([&] { relatorio().execute(this); });
}

} // namespace os

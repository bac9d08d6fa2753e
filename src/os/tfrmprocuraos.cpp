/*
 * A modal search window over the approved service orders. The constructor builds the search field
 * and a read-only, single-row-selection grid backed by a five-column item model, then reads the
 * whole list once into m_todas. Each change of the search text rebuilds the model from that cached
 * list, keeping the rows osAprovadaConfere accepts, and makes the first row current. A double
 * click or Enter on the grid stores the current row's OS number and accepts the dialog. abrePara
 * wraps that exchange and writes the chosen number into the caller's field.
 */
#include "tfrmprocuraos.h"

#include "os/buscaos.h"
#include "reports/formatacao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace os {

TfrmProcuraOS::TfrmProcuraOS(QWidget* parent) : shell::TfrmModelo(parent)
{
    setWindowTitle(QStringLiteral("Procura de OS"));
    resize(700, 440);

    Label1 = new QLabel(QStringLiteral("Busca por Cliente ou OS"), Panel1);
    edtbusca = new QLineEdit(Panel1);
    edtbusca->setObjectName(QStringLiteral("edtbusca"));
    edtbusca->setMinimumWidth(280);
    btnSair = new QPushButton(QStringLiteral("Sair [ESC]"), Panel1);
    btnSair->setAutoDefault(false);
    barra()->addWidget(Label1);
    barra()->addWidget(edtbusca);
    barra()->addStretch();
    barra()->addWidget(btnSair);

    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    m_modelo = new QStandardItemModel(0, 5, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("OS/Pedido"), QStringLiteral("COD. CLIENTE"),
                                         QStringLiteral("CLIENTE"), QStringLiteral("DATA"), QStringLiteral("VALOR")});
    DBGrid1->setModel(m_modelo);
    DBGrid1->setColumnWidth(2, 280);
    // The filter makes Enter on the grid choose the current row, and consumes the key so nothing
    // else handles it.
    DBGrid1->installEventFilter(this);
    setEnterMovesFocus(DBGrid1, false);
    area()->addWidget(DBGrid1);

    connect(edtbusca, &QLineEdit::textChanged, this, [this] { edtbuscaChange(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(btnSair, &QPushButton::clicked, this, &TfrmProcuraOS::btnSairClick);

    // The list is read only here, so typing afterwards only filters this copy and orders approved
    // while the window is open do not appear; the edtbuscaChange call below fills the grid before
    // any typing.
    executa([&] { m_todas = osAprovadas(); });
    edtbuscaChange();
}

void TfrmProcuraOS::edtbuscaChange()
{
    // Each change rebuilds the model from the full cached list rather than narrowing the previous
    // result, so deleting characters widens the list again.
    m_modelo->removeRows(0, m_modelo->rowCount());
    const QString texto = edtbusca->text();
    for (const QVariantMap& r : m_todas) {
        if (!osAprovadaConfere(r, texto))
            continue;
        auto* valor = new QStandardItem(reports::formatMask(
            QStringLiteral("##,##0.00"), reports::Decimal::fromVariant(r.value(QStringLiteral("vlliquido")))));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({new QStandardItem(r.value(QStringLiteral("numped")).toString()),
                             new QStandardItem(r.value(QStringLiteral("codcli")).toString()),
                             new QStandardItem(r.value(QStringLiteral("cliente")).toString()),
                             new QStandardItem(reports::dataBR(r.value(QStringLiteral("dtpedido")).toDate())), valor});
    }
    // Making the first row current lets Enter pick it at once; with no match nothing is current,
    // and DBGrid1DblClick then returns without choosing.
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmProcuraOS::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    // The number is read from column 0 of the current row, whichever cell was clicked; numped()
    // stays 0 if that text is not a number.
    m_numped = m_modelo->index(atual.row(), 0).data().toLongLong();
    accept();
}

void TfrmProcuraOS::btnSairClick()
{
    reject();
}

bool TfrmProcuraOS::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            DBGrid1DblClick();
            return true;
        }
    }
    return shell::TfrmModelo::eventFilter(obj, ev);
}

bool TfrmProcuraOS::abrePara(QLineEdit* campo, QWidget* parent)
{
    TfrmProcuraOS janela(parent);
    // A cancelled window, or an accepted one whose number is 0, returns false and leaves the
    // caller's field untouched.
    if (janela.exec() != QDialog::Accepted || janela.numped() == 0)
        return false;
    if (campo)
        campo->setText(QString::number(janela.numped()));
    return true;
}

} // namespace os

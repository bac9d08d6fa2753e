/*
 * Builds the line edits used by the stock registry windows and works on a RegistryWindow's grid:
 * setting its search caption, selecting a row by key and striping the rows. Each line edit is
 * parented to the given widget, and its validator is parented to the line edit itself.
 */
#include "camposcadastro.h"

#include "shell/registrywindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include "shell/limitecaracteres.h"

namespace stock {

QValidator::State ValidadorMaiusculo::validate(QString& input, int&) const
{
    // The input is changed in place and always accepted, so nothing typed is refused. The length
    // limit comes from limitaCaracteres.
    input = input.toUpper();
    return Acceptable;
}

QLineEdit* campoMaiusculo(QWidget* parent, const QString& nome, int tamanho)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setValidator(new ValidadorMaiusculo(e));
    shell::limitaCaracteres(e, tamanho);
    return e;
}

QLineEdit* campoNumerico(QWidget* parent, const QString& nome, int tamanho)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // Zero up to tamanho digits are accepted. For tamanho 5, anything from an empty box to "12345"
    // is accepted, but "123456" or "12a" is not.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(tamanho)), e));
    shell::limitaCaracteres(e, tamanho);
    return e;
}

QLineEdit* campoMascara(QWidget* parent, const QString& nome, const QString& mascara)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // The ";_" suffix makes "_" the character that shows an unfilled position of the mask.
    e->setInputMask(mascara + QStringLiteral(";_"));
    return e;
}

void rotuloPesquisa(shell::RegistryWindow* w, const QString& texto)
{
    w->setTituloPesquisa(texto);
}

void selecionaChave(shell::RegistryWindow* w, const QVariant& chave)
{
    if (!chave.isValid())
        return;
    QAbstractItemModel* m = w->DBGrid1->model();
    // Column 0 is scanned top to bottom and compared as text, so the key 7 matches a cell "7". The
    // first match wins, and with no match the current row stays as it was.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == chave.toString()) {
            w->DBGrid1->selectRow(r);
            w->DBGrid1->setCurrentIndex(m->index(r, 0));
            return;
        }
}

void listraLinhas(shell::RegistryWindow* w)
{
    // Only a QStandardItemModel has items to colour. Any other model is left as it is.
    auto* m = qobject_cast<QStandardItemModel*>(w->DBGrid1->model());
    if (!m)
        return;
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool impar = r % 2 == 0;  // the first row is row 1
        for (int c = 0; c < m->columnCount(); ++c)
            if (QStandardItem* i = m->item(r, c)) {
                // Row index 0 is grey.
                i->setBackground(impar ? QColor(Qt::gray) : QColor(Qt::white));
                i->setForeground(impar ? QColor(Qt::white) : QColor(Qt::black));
            }
    }
}

} // namespace stock

/*
 * Test helpers that read a grid's column as text and open a record by finding its key in the first
 * column and pressing Enter there.
 */
#include "janelas.h"

#include "shell/registrywindow.h"

#include <QTableView>
#include <QtTest>

namespace testsupport {

QStringList coluna(QTableView* grid, int c)
{
    QStringList out;
    // Uses each cell's display text.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

void escolhe(shell::RegistryWindow& w, const QVariant& chave)
{
    // The key is compared as a string, and the first matching row wins.
    const int r = coluna(w.DBGrid1, 0).indexOf(chave.toString());
    QVERIFY2(r >= 0, "row not in the grid");
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(r, 0));
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
}

} // namespace testsupport

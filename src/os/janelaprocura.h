#pragma once
#include "shell/tfrmmodelo.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace db {
class BackgroundSearch;
}

namespace os {

// The shape every lookup of the OS window shares: a text box whose every change
// re-runs the search (after a pause in typing, off the interface thread), Down
// goes to the grid, Enter or a double click takes the row, Esc closes without
// choosing. Down or Enter while a search is still on its way first shows the
// rows of the text in the box.
class JanelaProcura : public shell::TfrmModelo {
    Q_OBJECT
public:
    // columns: (caption, key in the rows); the first column holds the code.
    JanelaProcura(QWidget* parent, const QString& titulo, const QString& rotulo,
                  const QList<QPair<QString, QString>>& colunas);

    QLabel* lblProcura = nullptr;
    QLineEdit* edtProcura = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

    // The code of the row taken; invalid when closed without choosing.
    QVariant escolhido() const { return m_escolhido; }
    void mostra(const QList<QVariantMap>& linhas);
    // Rows of the text now in the box, at once (what Down and Enter wait for).
    void atualizaJa();

protected:
    // Runs in the search's worker thread: database reads only, no widgets.
    virtual QList<QVariantMap> consulta(const QString& texto) = 0;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { reject(); }

private:
    void pega();
    QList<QPair<QString, QString>> m_colunas;
    QStandardItemModel* m_modelo = nullptr;
    QVariant m_escolhido;
    db::BackgroundSearch* m_busca = nullptr;
};

} // namespace os

#pragma once
#include "shell/tfrmmodelo.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QHBoxLayout;

namespace db {
class BackgroundSearch;
}

namespace stock {

// The frame of the registry lookups: a text that re-runs the search on every
// keystroke, a grid, and "Sair". Enter or a double click on the grid takes the
// row's code (first column) and closes; Esc or "Sair" closes without a choice.
class PesquisaLista : public shell::TfrmModelo {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };

    PesquisaLista(QWidget* parent, const QString& caption, const QString& rotulo, const QList<Coluna>& colunas);
    ~PesquisaLista() override;

    QLabel* Label1 = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

    // The chosen code; empty until a row was taken.
    std::optional<int> codigo() const { return m_codigo; }

public slots:
    void btnSairClick();
    void DBGrid1DblClick();
    // Runs the search again with the current text, at once.
    void pesquisa();

protected:
    using Busca = std::function<QList<QVariantMap>()>;

    // The rows for the typed text.
    virtual QList<QVariantMap> busca(const QString& texto) = 0;
    // The search of what the window shows now, read on the interface thread;
    // busca() of the typed text unless a window needs more than the text.
    virtual Busca preparaBusca();
    // From here on typing searches after a pause, off the interface thread, and a
    // newer keystroke drops the older search. The Busca then runs in the worker:
    // it must carry what it needs (a window that has it read widgets or members
    // overrides preparaBusca()).
    void buscaEmSegundoPlano();
    // The rows shown now, in grid order.
    const QList<QVariantMap>& linhasMostradas() const { return m_linhas; }
    // Room for a window's own controls, between the text and the grid.
    QHBoxLayout* linhaExtra() const { return m_extra; }
    // The grid column whose value is the code taken (the first by default).
    void setColunaChave(int coluna) { m_colunaChave = coluna; }
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { btnSairClick(); }

    // Opens the lookup modally with the text already typed and returns the choice.
    static std::optional<int> abre(PesquisaLista& janela, const QString& textoInicial);

private:
    void mostra(const QList<QVariantMap>& linhas);
    void segueDigitacao();
    // Down or Enter while a search is on its way: the rows of the text in the box first.
    void atualizaJa();
    QList<Coluna> m_colunas;
    QList<QVariantMap> m_linhas;
    db::BackgroundSearch* m_busca = nullptr;
    QStandardItemModel* m_modelo = nullptr;
    QHBoxLayout* m_extra = nullptr;
    std::optional<int> m_codigo;
    int m_colunaChave = 0;
};

} // namespace stock

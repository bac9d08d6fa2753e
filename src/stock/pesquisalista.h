#pragma once
#include "shell/tfrmmodelo.h"

#include <QList>
#include <QVariantMap>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QHBoxLayout;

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

    QLabel* Label1 = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

    // The chosen code; empty until a row was taken.
    std::optional<int> codigo() const { return m_codigo; }

public slots:
    void btnSairClick();
    void DBGrid1DblClick();
    // Runs the search again with the current text.
    void pesquisa();

protected:
    // The rows for the typed text.
    virtual QList<QVariantMap> busca(const QString& texto) = 0;
    // Room for a window's own controls, between the text and the grid.
    QHBoxLayout* linhaExtra() const { return m_extra; }
    // The grid column whose value is the code taken (the first by default).
    void setColunaChave(int coluna) { m_colunaChave = coluna; }
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { btnSairClick(); }

    // Opens the lookup modally with the text already typed and returns the choice.
    static std::optional<int> abre(PesquisaLista& janela, const QString& textoInicial);

private:
    QList<Coluna> m_colunas;
    QStandardItemModel* m_modelo = nullptr;
    QHBoxLayout* m_extra = nullptr;
    std::optional<int> m_codigo;
    int m_colunaChave = 0;
};

} // namespace stock

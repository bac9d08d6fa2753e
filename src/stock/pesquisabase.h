#pragma once
#include "shell/tfrmmodelo.h"

#include <QVariant>
#include <QVariantMap>
#include <functional>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace stock {

// The shape every small lookup shares: a prompt, a box searched on each
// keystroke, a grid. Enter or a double click on a row picks its code (the
// first column) and closes; Esc closes without a choice.
class PesquisaBase : public shell::TfrmModelo {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };

    PesquisaBase(QWidget* parent, const QString& caption, const QString& rotulo, const QList<Coluna>& colunas);

    QLabel* lblPesquisa = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;

    // The chosen code; invalid while nothing was picked.
    QVariant codigo() const { return m_codigo; }

    // Shows the lookup modally; on a choice writes the code into the caller's
    // field and runs the caller's own exit check. True when a row was picked.
    bool abrePara(QLineEdit* campo, const std::function<void()>& verificaSaida);

public slots:
    void edtPesquisaChange(const QString& texto);
    void DBGrid1DblClick();

protected:
    virtual QList<QVariantMap> busca(const QString& texto) = 0;
    // Derived constructors call this once their state is ready.
    void carregaInicial();
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override;

private:
    QList<Coluna> m_colunas;
    QStandardItemModel* m_modelo = nullptr;
    QVariant m_codigo;
};

} // namespace stock

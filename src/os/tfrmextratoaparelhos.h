#pragma once
#include "reports/bandedreport.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace db {
class BackgroundSearch;
}

namespace os {

// "Extrato de Aparelhos": every service order of a device, found by its serial
// number, with delivery days and delay, coloured by state, and its printout.
class TfrmExtratoAparelhos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmExtratoAparelhos(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lblModelo = nullptr;
    QLabel* lblMarca = nullptr;
    QLabel* lblAparelho = nullptr;
    QLabel* lblSituacao = nullptr;
    QLabel* lblMais = nullptr; // says that the list was cut and how to narrow it

    const QList<QVariantMap>& linhas() const { return m_linhas; }
    reports::BandedReport relatorio() const;

    // A search of the typed serial still on its way.
    bool buscando() const;

public slots:
    // The rows of the serial in the box, at once (typing searches after a
    // pause, off the interface thread).
    void Edit1Change();
    void DBGrid1CellClick();
    void btnImprimirClick();
    // The selected rows, one line each, columns separated by tabs.
    void copiaSelecao();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { reject(); }

private:
    void mostra(const QList<QVariantMap>& linhas, bool cortada);
    QList<QVariantMap> m_linhas;
    db::BackgroundSearch* m_busca = nullptr;
};

} // namespace os

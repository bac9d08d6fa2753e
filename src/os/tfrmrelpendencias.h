#pragma once
#include "pecaspendentes.h"

#include "reports/bandedreport.h"
#include "stock/pesquisalista.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace db {
class BackgroundSearch;
}

namespace os {

// "Relatório de Pendências": picks the technician whose open orders are listed.
class TfrmRelPendencias : public stock::PesquisaLista {
    Q_OBJECT
public:
    explicit TfrmRelPendencias(QWidget* parent = nullptr);

public slots:
    void abreLista();

protected:
    QList<QVariantMap> busca(const QString& texto) override;
    Busca preparaBusca() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

// "Relação de Pendências": one technician's open orders with their delay, printed.
class TfrmListaPendencias : public shell::TfrmModelo {
    Q_OBJECT
public:
    TfrmListaPendencias(int codfunc, const QString& nome, QWidget* parent = nullptr);

    QLabel* lblTecnico = nullptr;
    QLineEdit* Edit1 = nullptr;  // client
    QLineEdit* D1 = nullptr;
    QLineEdit* D2 = nullptr;
    QButtonGroup* rgTipo = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "Imprimir"
    QPushButton* btnSair = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblCliente = nullptr;

    const QList<QVariantMap>& linhas() const { return m_linhas; }
    // The printout of the rows listed now.
    reports::BandedReport relatorio() const;

public slots:
    // The rows of what the window shows now, at once.
    void Edit1Change();
    void SpeedButton1Click();

protected:
    void teclaEsc() override { reject(); }
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    TipoGarantia tipo() const;
    // The search of the client typed, the type and the dates; empty when a date is wrong (already said).
    std::function<QList<QVariantMap>()> consultaAtual();
    // Typing searches after a pause, off the interface thread.
    void edit1Digitado();
    void mostra(const QList<QVariantMap>& linhas);
    db::BackgroundSearch* m_busca = nullptr;
    int m_codfunc;
    QString m_nome;
    QList<QVariantMap> m_linhas;
};

} // namespace os

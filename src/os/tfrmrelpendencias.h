#pragma once
#include "pecaspendentes.h"

#include "reports/bandedreport.h"
#include "stock/pesquisalista.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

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
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QList<QVariantMap> m_linhas;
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
    void Edit1Change();
    void SpeedButton1Click();

protected:
    void teclaEsc() override { reject(); }
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    TipoGarantia tipo() const;
    int m_codfunc;
    QString m_nome;
    QList<QVariantMap> m_linhas;
};

} // namespace os

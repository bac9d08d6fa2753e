#pragma once
#include "listagens/clientesrel.h"
#include "listagens/tfrmlistagem.h"

class QFormLayout;

namespace listagens {

// Client listings with a "Detalhes" page for the chosen row and "Anterior"/"Próximo".
class TfrmListagemClientes : public TfrmListagem {
    Q_OBJECT
public:
    TfrmListagemClientes(const QString& caption, const QList<QPair<QString, QString>>& detalhes, QWidget* parent);
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProximo = nullptr;
    QWidget* tabDetalhes = nullptr;
    Grade* DBGrid1 = nullptr;
    QLineEdit* detalhe(const QString& campo) const { return m_campos.value(campo); }

public slots:
    void btnAnteriorClick() { anda(-1); }
    void btnProximoClick() { anda(1); }
    void DBGrid1DblClick();

protected:
    void mostraClientes(const QList<Linha>& linhas, const QList<Coluna>& colunas);

private:
    void anda(int passo);
    void mostraDetalhes();
    QHash<QString, QLineEdit*> m_campos;
};

// "Relação de Aniversariantes"
class TfrmRelacaoAniversariantes : public TfrmListagemClientes {
    Q_OBJECT
public:
    explicit TfrmRelacaoAniversariantes(QWidget* parent = nullptr);
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override;
};

// "Relatório de Clientes sem Movimentação"
class TfrmRelatorioClientesSemMovimentacao : public TfrmListagemClientes {
    Q_OBJECT
public:
    explicit TfrmRelatorioClientesSemMovimentacao(QWidget* parent = nullptr);
    reports::BandedReport relatorio(int qual = 0) const override;

protected:
    void pesquisa() override;
    void abertura() override;
};

// "Histórico de Clientes": a client's billed orders and an order's lines, on screen.
class TfrmRelHistoricoClientes : public TfrmListagem {
    Q_OBJECT
public:
    explicit TfrmRelHistoricoClientes(QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;
    Grade* DBGrid1 = nullptr; // clients
    Grade* DBGrid2 = nullptr; // billed orders
    Grade* DBGrid3 = nullptr; // lines
    QLabel* lblLimite = nullptr; // says when the client list was cut

public slots:
    void Edit1Change();
    void DBGrid1DblClick();
    void DBGrid2DblClick();

protected:
    void pesquisa() override { Edit1Change(); }
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

} // namespace listagens

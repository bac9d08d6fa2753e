#pragma once
#include "tfrmmodelo.h"

#include <QVariant>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace shell {

// The frame every registry window shares: a list page with a grid and a name
// filter, a details page, and Novo / Alterar / Salvar / Cancelar / Excluir /
// Sair moving between browsing, inserting and editing.
class RegistryWindow : public TfrmModelo {
    Q_OBJECT
public:
    enum class Estado { Navegando, Incluindo, Alterando };

    struct Coluna {
        QString campo;   // key in the row
        QString titulo;  // grid header
    };

    RegistryWindow(QWidget* parent, const QString& caption);

    Estado estado() const { return m_estado; }

    QPushButton* btnNovo = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabListagem = nullptr;
    QWidget* tabDetalhes = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* DBGrid1 = nullptr;

    // Fills the grid; the first column's value of each row is its key.
    void mostraLinhas(const QList<Coluna>& colunas, const QList<QVariantMap>& linhas);
    QVariant chaveAtual() const;
    void mostraDetalhes();
    void mostraListagem();
    // For registries whose list has no name filter.
    void escondePesquisa();
    void setTituloPesquisa(const QString& titulo);

    // Every way out (Sair, Esc, the title bar's close button) asks before an
    // edit in progress is lost; true when the window may close.
    bool confirmaSaida();

public slots:
    void reject() override;
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnSairClick();

protected:
    // What a registry window supplies.
    virtual void carregaLista(const QString& filtro) = 0;
    void releListas() override;
    virtual void carregaRegistro(const QVariant& chave) = 0;
    virtual void limpaDetalhes() = 0;
    virtual void habilitaDetalhes(bool habilita) = 0;
    // Validates and writes; false keeps the window in its editing state.
    virtual bool salva(bool incluindo) = 0;
    // Asks and deletes; true when the row is gone.
    virtual bool exclui(const QVariant& chave) { return false; }
    // Refuses an edit by returning false (after telling the user why).
    virtual bool podeAlterar(const QVariant& chave) { return true; }
    virtual void aposNovo() {}
    virtual void aposAlterar() {}
    // Button states of each state; a window whose states differ overrides this.
    virtual void atualizaBotoes();
    // A row picked in the grid (double click or Enter).
    virtual void linhaEscolhida();

    bool eventFilter(QObject* obj, QEvent* ev) override;
    void setEstado(Estado e);
    bool temLinha() const { return m_comLinha; }
    void teclaEsc() override;
    void recarrega();

private:
    Estado m_estado = Estado::Navegando;
    QStandardItemModel* m_modelo = nullptr;
    QLabel* m_lblPesquisa = nullptr;
    bool m_comLinha = false;
};

} // namespace shell

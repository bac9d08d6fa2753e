#pragma once
#include "os/acompanhamentoos.h"
#include "os/statusos.h"
#include "shell/tfrmmodelo.h"

#include <QList>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace db {
class BackgroundSearch;
}

namespace os {

// "Edição de "OS"": the counter's daily list of service orders, painted by state,
// with the status actions, the printouts and the change history of the current OS.
class TfrmProcuraDeOS : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcuraDeOS(QWidget* parent = nullptr);

    QLabel* lblPesquisa = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblMais = nullptr;  // shown while the list stops short of every row
    QPushButton* btnSair = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLabel* lblModelo = nullptr;
    QLabel* lblMarca = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Panel5 = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* DBMemo2 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* FecharOS1 = nullptr;
    QAction* AguardandoAprovaodoCliente1 = nullptr;
    QAction* ReabrirOS1 = nullptr;
    QAction* Colocarcomoaguardandopea1 = nullptr;
    QAction* ImprimirOS1 = nullptr;
    QAction* ImprimirOramento1 = nullptr;
    QAction* ImprimirRecibo1 = nullptr;
    QAction* ImprimirOramentocomValor1 = nullptr;
    QAction* MostrarAlteraesdestaOS1 = nullptr;
    QAction* ExcluirPedido1 = nullptr;

    // The rows read so far, in the grid's order.
    const QList<LinhaAcompanhamento>& linhas() const { return m_linhas; }
    // The current row, or nullptr when the list is empty.
    const LinhaAcompanhamento* atual() const;
    // Makes the OS with that number the current row; false when it is not listed.
    bool selecionaOS(qlonglong numped);

public slots:
    void Edit1Change();
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void btnSairClick();
    void Button1Click();
    void FecharOS1Click();
    void AguardandoAprovaodoCliente1Click();
    void ReabrirOS1Click();
    void Colocarcomoaguardandopea1Click();
    void ImprimirOS1Click();
    void ImprimirOramento1Click();
    void ImprimirRecibo1Click();
    void ImprimirOramentocomValor1Click();
    void MostrarAlteraesdestaOS1Click();
    void ExcluirPedido1Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { btnSairClick(); }
    void resizeEvent(QResizeEvent* ev) override;

private:
    void montaTela();
    void montaMenu();
    void pesquisa(qlonglong manterNumped = 0);
    void mostraPagina(const PaginaAcompanhamento& p, qlonglong manterNumped);
    void carregaMais();
    void acrescentaLinhas(const QList<LinhaAcompanhamento>& novas);
    void pintaLinha(int row);
    void mostraAtual();
    void atualizaQuantidade();
    bool FormKeyDown(QObject* obj, int key);
    void acaoStatus(ResultadoAcao (*acao)(const OSVista&, QWidget*));
    OSVista vista() const;
    void posicionaPanel5();

    QList<LinhaAcompanhamento> m_linhas;
    PosicaoAcompanhamento m_proxima;
    bool m_haMais = false;
    bool m_carregando = false;
    db::BackgroundSearch* m_busca = nullptr;  // the search that follows typing
};

} // namespace os

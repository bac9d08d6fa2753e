#pragma once
#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace shell {

// The main window: toolbar, menus, actions enabled by the user's profile, the
// alert list and the status bar. It opens every other window modally.
class TfrmPincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPincipal(QWidget* parent = nullptr);

    QAction* acaoPorNome(const QString& nome) const { return m_acoes.value(nome); }
    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* painel(int i) const { return m_paineis[i]; }
    QAction* Logoff1 = nullptr;
    QAction* acaoSair = nullptr;  // "Sai&r"
    QPushButton* btnLogoff = nullptr;
    QPushButton* btnSair = nullptr;

    // Shows the login modally; false when the program must end.
    bool fazLogin();
    // Re-evaluates every action from the logged-in profile.
    void atualizaAcoes();
    // The board is rebuilt this often (and after each window closes).
    static constexpr int kMinutosAlertas = 3;
    QTimer* timerAlertas() const { return tmrAlertas; }

public slots:
    void FormShow();           // rebuilds the alert list
    void btnSairClick();
    void Logoff1Click();
    void executaAcao(const QString& nome);
    void abreConsultaProdutos();
    void abreProcuraDeOS();

protected:
    void keyPressEvent(QKeyEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void criaAcoes();
    void criaMenus();
    void criaBarra();
    void criaCentro();
    void criaStatus();
    void aposLogin();
    void aposJanela();
    QAction* a(const QString& nome) const;

    QHash<QString, QAction*> m_acoes;
    QLabel* m_paineis[4] = {};
    QWidget* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* tmrAlertas = nullptr;  // keeps the alert board fresh while nobody touches it
};

} // namespace shell

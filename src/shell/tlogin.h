#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace shell {

// Keyboard-only login: Enter walks the fields, leaving the password performs
// "OK", Esc performs "Cancelar". The buttons lie outside the visible area.
class TLogin : public QDialog {
    Q_OBJECT
public:
    // done() codes besides Accepted / Rejected
    static constexpr int Recusado = 2;

    explicit TLogin(QWidget* parent = nullptr);

    QLineEdit* ValorNome = nullptr;
    QLineEdit* ValorSenha = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancelar

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    bool m_verificando = false;
};

} // namespace shell

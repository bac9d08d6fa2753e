#pragma once
#include <QDialog>

class QLineEdit;

namespace os {

// A small four-operation calculator for the counter (F10 of the OS window).
// Keys: digits, comma, + - * /, Enter or = for the result, Backspace, Delete
// clears, Esc closes.
class TfrmCalculadora : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculadora(QWidget* parent = nullptr);

    QLineEdit* edtVisor = nullptr;
    void tecla(const QString& t);

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void calcula();
    double m_acumulado = 0;
    QString m_operacao;
    bool m_novoNumero = true;
};

} // namespace os

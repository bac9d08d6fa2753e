#pragma once
#include "helpers.h"

#include <QDialog>
#include <QSqlQuery>

class QFrame;
class QVBoxLayout;
class QHBoxLayout;

namespace shell {

// Base of the data windows: button bar on top, working area below, Enter moves
// to the next field, the focused field turns yellow.
class TfrmModelo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModelo(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;  // button bar
    QFrame* Panel2 = nullptr;  // working area
    QHBoxLayout* barra() const { return m_barra; }
    QVBoxLayout* area() const { return m_area; }

    QSqlQuery qryEu;
    QSqlQuery qryRotina;

    // Derived windows may keep Enter for a widget (a grid that opens a row).
    void setEnterMovesFocus(QWidget* w, bool moves);

    static QString ArredondaValor(const QString& t) { return shell::ArredondaValor(t); }
    static QString TiraPontos(const QString& t) { return shell::TiraPontos(t); }
    static QString SomenteNumeros(const QString& t) { return shell::SomenteNumeros(t); }
    static QString TrocaVirgulaPorPonto(const QString& t) { return shell::TrocaVirgulaPorPonto(t); }
    static QString LinhaTracejada() { return shell::LinhaTracejada(); }

    // Runs a handler under the program's error display.
    bool executa(const std::function<void()>& handler);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void childEvent(QChildEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    // Esc is the derived window's business; by default it does nothing.
    virtual void teclaEsc() {}
    // Reads the window's lists again from the database (after a lost link).
    virtual void releListas() {}

private:
    void vigia(QWidget* w);
    QHBoxLayout* m_barra = nullptr;
    QVBoxLayout* m_area = nullptr;
};

// Field colours used by every window.
void pintaFoco(QWidget* w, bool comFoco);

// A focus-out that really leaves the field: a message box or a pop-up taking
// the focus is not the clerk moving on.
bool saidaDeVerdade(const QEvent* focusOut);

} // namespace shell

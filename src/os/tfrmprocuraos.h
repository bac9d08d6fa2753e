#pragma once
#include "shell/tfrmmodelo.h"

#include <QList>
#include <QVariantMap>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace os {

// Procura de OS: the approved service orders, narrowed by client name or OS
// number; a double click hands the number back to the caller.
class TfrmProcuraOS : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcuraOS(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* edtbusca = nullptr;
    QPushButton* btnSair = nullptr;
    QTableView* DBGrid1 = nullptr;

    // The chosen OS number; 0 while nothing was chosen.
    qlonglong numped() const { return m_numped; }

    // Shows the search modally; on a choice writes the number into the caller's
    // field. True when an OS was chosen.
    static bool abrePara(QLineEdit* campo, QWidget* parent);

public slots:
    void edtbuscaChange();
    void DBGrid1DblClick();
    void btnSairClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override { btnSairClick(); }

private:
    QList<QVariantMap> m_todas; // read once when the window opens
    QStandardItemModel* m_modelo = nullptr;
    qlonglong m_numped = 0;
};

} // namespace os

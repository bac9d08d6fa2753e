#pragma once
#include "shell/tfrmmodelo.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace db {
class BackgroundSearch;
}

namespace os {

// "Extrato de Peças": parts in from supplier invoices and out through billed
// warranty orders, each with its filters.
class TfrmExtratoPecas : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmExtratoPecas(QWidget* parent = nullptr);

    struct Aba {
        QButtonGroup* rg = nullptr;
        QLabel* lblPrompt = nullptr;
        QLineEdit* edt = nullptr;
        QLabel* lblDatas = nullptr;
        QLineEdit* d1 = nullptr;
        QLineEdit* d2 = nullptr;
        QPushButton* btnProcurar = nullptr;
        QTableView* grade = nullptr;
        QLabel* lblMais = nullptr;              // says that the list was cut and how to narrow it
        db::BackgroundSearch* busca = nullptr;  // the typed filter's search
    };

    QLabel* pnlHora = nullptr;
    QTabWidget* PageControl1 = nullptr;
    Aba entradas;
    Aba saidas;
    QPushButton* btnSair = nullptr;

public slots:
    void rgEntradasClick();
    void rgSaidasClick();
    void edtEntradasChange();
    void edtSaidasChange();
    void btnProcurarEntradasClick();
    void btnProcurarSaidasClick();

protected:
    void teclaEsc() override { reject(); }

private:
    QWidget* montaAba(Aba& a, const QString& nome, const QStringList& filtros);
    void mostraEntradas(const QList<QVariantMap>& linhas, bool cortada);
    void mostraSaidas(const QList<QVariantMap>& linhas, bool cortada);
    QTimer* m_relogio = nullptr;
};

} // namespace os

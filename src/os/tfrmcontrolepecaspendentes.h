#pragma once
#include "pecaspendentes.h"

#include "shell/tfrmmodelo.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace db {
class BackgroundSearch;
}

namespace os {

// "Controle de Peças Pendentes": the parts of warranty orders still waiting for
// the manufacturer and those that arrived, each in detail and summed by part.
class TfrmControlePecasPendentes : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmControlePecasPendentes(QWidget* parent = nullptr);

    QButtonGroup* rg = nullptr;
    QLabel* lblPrompt = nullptr;
    QLineEdit* edt = nullptr;
    QLabel* lblDatas = nullptr;
    QLineEdit* d1 = nullptr;
    QLineEdit* d2 = nullptr;
    QPushButton* btnProcurar = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnChegada = nullptr; // "Registrar chegada da peça"
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* tabPendentes = nullptr;
    QTabWidget* tabAtendidas = nullptr;
    QTableView* grdPendAnalitica = nullptr;
    QTableView* grdPendSintetica = nullptr;
    QTableView* grdAtendAnalitica = nullptr;
    QTableView* grdAtendSintetica = nullptr;
    QLabel* lblPendAtual = nullptr;
    QLabel* lblAtendAtual = nullptr;

public slots:
    void rgClick();
    void edtChange();
    void btnProcurarClick();
    void btnChegadaClick();

protected:
    void teclaEsc() override { reject(); }

private:
    struct ListasPecas {
        QList<QVariantMap> pendAnaliticas, pendSinteticas, atendAnaliticas, atendSinteticas;
    };
    // Runs in the search's worker too: database reads only.
    static ListasPecas leListas(const FiltroPendencias& filtro);
    // The lists of the filter, at once.
    void carrega(const FiltroPendencias& filtro);
    void mostraListas(const ListasPecas& l);
    db::BackgroundSearch* m_busca = nullptr;
    void mostraAtual(QTableView* grade, QLabel* painel);
    FiltroPecas filtroMarcado() const;
    FiltroPendencias m_filtro;  // the filter in the boxes, searched or on its way
};

} // namespace os

#pragma once
#include "listacortada.h"
#include "pecaspendentes.h"

#include "shell/tfrmmodelo.h"

#include <array>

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

// "Controle de Peças Pendentes": the parts of the orders still waiting for them
// (warranty orders, and private ones put in "AGUARDANDO PEÇA") and those that
// arrived, each in detail and summed by part.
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
    QLabel* lblMais = nullptr; // says that the list shown was cut and how to narrow it

    // The list shown is still being read for the filter typed.
    bool buscando() const { return m_aCaminho; }

public slots:
    void rgClick();
    void edtChange();
    void btnProcurarClick();
    void btnChegadaClick();

protected:
    void teclaEsc() override { reject(); }

private:
    enum Lista { PendAnalitica, PendSintetica, AtendAnalitica, AtendSintetica };
    Lista listaVisivel() const;
    // Runs in the search's worker too: database reads only.
    static ListaLimitada leLista(Lista lista, const FiltroPendencias& filtro);
    // The filter and the list shown, at once; the other lists when they are shown.
    void carrega(const FiltroPendencias& filtro);
    void novoFiltro(const FiltroPendencias& filtro);
    // The list shown, read off the interface thread after a pause.
    void pedeVisivel();
    void mostraLista(Lista lista, const ListaLimitada& linhas, bool lida = true);
    void mostraCorte();
    std::array<bool, 4> m_lida{};  // each list's rows answer m_filtro
    std::array<bool, 4> m_cortada{};
    bool m_aCaminho = false;
    db::BackgroundSearch* m_busca = nullptr;
    void mostraAtual(QTableView* grade, QLabel* painel);
    FiltroPecas filtroMarcado() const;
    FiltroPendencias m_filtro;  // the filter in the boxes, searched or on its way
};

} // namespace os

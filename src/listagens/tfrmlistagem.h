#pragma once
#include "listagens/modelolistagem.h"
#include "listagens/periodo.h"
#include "reports/bandedreport.h"
#include "shell/tfrmmodelo.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace listagens {

// Base of the listing windows: a filter row (usually a period), one or more grids on tabs,
// each with its total, printing through the banded engine and export of the grid shown
// to .xlsx or .csv.
class TfrmListagem : public shell::TfrmModelo {
    Q_OBJECT
public:
    struct Grade {
        QWidget* pagina = nullptr;
        QTableView* grid = nullptr;
        ModeloListagem* modelo = nullptr;
        QLabel* lblTotal = nullptr;
        QString rotuloTotal;
    };

    explicit TfrmListagem(const QString& caption, QWidget* parent = nullptr);

    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnSair = nullptr;
    QLineEdit* MaskEdit1 = nullptr; // period, when the window has one
    QLineEdit* MaskEdit2 = nullptr;
    QTabWidget* PageControl1 = nullptr;

    // The printed report the window's print button (qual: which of them) produces from the
    // rows shown; what tests read.
    virtual reports::BandedReport relatorio(int qual = 0) const;
    Grade* gradeAtual() const;
    const QList<Grade*>& grades() const { return m_grades; }

public slots:
    void btnPesquisarClick();
    void btnImprimirClick(int qual = 0);
    void btnExportarClick();
    void btnSairClick() { reject(); }

protected:
    // Rebuilds the lists from the filter; may throw Recusa for a filter that cannot be searched.
    virtual void pesquisa() = 0;

    QPushButton* botao(const QString& texto, const QString& nome);
    QHBoxLayout* linhaFiltro() const { return m_filtro; }
    // Prompt, two date fields and the search button on the filter row.
    void criaPeriodo(const QString& prompt, const QDate& de, const QDate& ate, const QString& textoPesquisar = QStringLiteral("Pesquisar"));
    // One date field only.
    void criaData(const QString& prompt, const QDate& dia);
    void criaBotaoPesquisar(const QString& texto = QStringLiteral("Pesquisar"));
    Periodo periodo() const;
    Grade* criaGrade(const QString& pagina, const QString& nome, const QString& rotuloTotal = {});
    void mostra(Grade* g, const Tabela& t);
    void mostraTotal(Grade* g, const QString& texto);
    // Runs a search or print under the error display; a refused filter shows its reason.
    bool roda(const std::function<void()>& acao);
    void teclaEsc() override { btnSairClick(); }
    void showEvent(QShowEvent* ev) override;
    // Run once when the window first shows (the search at opening).
    virtual void abertura() {}

private:
    QHBoxLayout* m_filtro = nullptr;
    QList<Grade*> m_grades;
    bool m_aberta = false;
};

QLineEdit* novoCampoData(const QString& nome, const QDate& d, QWidget* parent);

} // namespace listagens

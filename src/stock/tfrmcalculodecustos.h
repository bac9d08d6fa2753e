#pragma once
#include "calculocustos.h"

#include "shell/tfrmmodelo.h"

#include <QHash>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace stock {

// "Cálculo de Custo": the cost and price sheet of one product at a time.
class TfrmCalculoDeCustos : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCalculoDeCustos(QWidget* parent = nullptr);

    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSair = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabDetalhes = nullptr;
    QWidget* tabListagem = nullptr;
    QLineEdit* Edit1 = nullptr;  // "Digite o produto:"
    QTableView* DBGrid1 = nullptr;
    QLineEdit* edtCodProd = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QLineEdit* edtQtEstoque = nullptr;
    QLineEdit* edtDtUltCusto = nullptr;
    QLineEdit* edtLoginUsuarioCusto = nullptr;

    // The field of a cadprod column shown on the sheet ("punit", "vlcomissao", ...).
    QLineEdit* campo(const QString& coluna) const { return m_campos.value(coluna); }
    bool editando() const { return m_editando; }
    int produto() const { return m_codprod; }

public slots:
    void Edit1Change(const QString& texto);
    void DBGrid1DblClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    // The exit step of every typed field: fills an empty one and recalculates.
    bool campoExit(QLineEdit* e);
    bool edtPUnitExit();
    void CalculaDebitosDoCusto();
    // Every figure follows what is typed, before the field is left.
    void recalculaAoDigitar();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override;

private:
    void mostraProduto(int codprod);
    // digitados: also rewrite the typed fields (on leaving one, not while typing)
    void mostraResultado(const ResultadoCusto& r, bool digitados = true);
    std::optional<PlanilhaCusto> planilha(bool avisa);
    void habilitaDigitados(bool habilita);
    void atualizaBotoes();

    QHash<QString, QLineEdit*> m_campos;
    QList<QLineEdit*> m_digitados;
    QStandardItemModel* m_modelo = nullptr;
    MemoriaCusto m_memoria;
    QVariantMap m_lido;
    int m_codprod = 0;
    bool m_editando = false;
};

} // namespace stock

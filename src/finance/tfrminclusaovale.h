/*
 * Declares the advance form: the widgets of its detail tab, one exit check per field, and its
 * overrides of the RegistroFinanceiro hooks for listing, loading, clearing, enabling and saving.
 */
#pragma once
#include "registrofinanceiro.h"
#include "vales.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace finance {

// "Inclusão de Vales": grants advances to employees and corrects open ones.
class TfrmInclusaoVale : public RegistroFinanceiro {
    Q_OBJECT
public:
    explicit TfrmInclusaoVale(QWidget* parent = nullptr);

    QLabel* lblCodVale = nullptr;
    QLabel* lblDtVale = nullptr;
    QLineEdit* edtCodFunc = nullptr;
    QPushButton* btnBuscaFunc = nullptr;
    QLabel* lblNome = nullptr;
    QLineEdit* edtDtVenc = nullptr;
    QLineEdit* edtValor = nullptr;
    QPlainTextEdit* memHistorico = nullptr;

public slots:
    bool edtCodFuncExit();
    bool edtDtVencExit();
    bool edtValorExit();
    bool memHistoricoExit();
    void btnBuscaFuncClick();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    bool podeAlterar(const QVariant& chave) override;
    void atualizaBotoes() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void aviso(const QString& texto, QWidget* foco);
    QList<QWidget*> campos() const;
    // The advance as last read from storage; empty when nothing is loaded. salva passes it to
    // gravaVale as the previous state when editing.
    std::optional<Vale> m_lido;
    // The due-date text shown at load time. It lets an unchanged past due date pass edtDtVencExit.
    QString m_vencimentoLido;
};

} // namespace finance

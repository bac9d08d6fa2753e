#pragma once
#include "shell/registrywindow.h"

class QRadioButton;

namespace finance {

// The button states the account, bank and payment-form registries share:
// picking a row in the list opens it and enables "Alterar"; while editing an
// existing row "Excluir" is offered beside "Salvar" and "Cancelar"; after
// "Salvar" or "Cancelar" only "Novo" and "Sair" are enabled.
class RegistroFinanceiro : public shell::RegistryWindow {
    Q_OBJECT
public:
    RegistroFinanceiro(QWidget* parent, const QString& caption);

protected:
    void atualizaBotoes() override;
    void linhaEscolhida() override;
    void aposNovo() override;
    void aposAlterar() override;
    // Shown after the frame's own Cancelar; empty for none.
    void setMensagemCancelar(const QString& texto) { m_mensagemCancelar = texto; }
    // The delete question; true for Sim.
    bool confirma(const QString& pergunta);
    // Explains a refused delete.
    void recusaExclusao(bool fixo);
    // Checks the radio whose value matches (none when nothing matches).
    static void marca(const QList<QRadioButton*>& radios, const QStringList& valores, const QString& valor);
    static QString marcado(const QList<QRadioButton*>& radios, const QStringList& valores);

private:
    void excluiEmEdicao();
    bool m_escolhido = false;
    QString m_mensagemCancelar;
};
} // namespace finance

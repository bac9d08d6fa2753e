#pragma once
#include "shell/registrywindow.h"

class QLabel;
class QLineEdit;

namespace people {

class TfrmCadastroCidade : public shell::RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadastroCidade(QWidget* parent = nullptr);

    QLineEdit* edtCodCidade = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtUf = nullptr;
    QLabel* lblPesquisa = nullptr;

    int codigoAberto() const { return m_codcidade; }

public slots:
    // Deletes the city being altered (the only state where "Excluir" is on).
    void btnExcluirClick();
    void edtUfExit();

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    void aposNovo() override;
    void atualizaBotoes() override;
    void linhaEscolhida() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    int m_codcidade = 0;
    bool m_aberta = false;  // a city opened from the list and not yet left
};

} // namespace people

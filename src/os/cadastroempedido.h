#pragma once
#include "marcas.h"

#include "shell/registrywindow.h"

namespace os {

// Brands and device kinds share their frame: a record page and a list, and
// "Excluir" offered only while a record is being altered, refused while an
// order names the record.
class CadastroEmPedido : public shell::RegistryWindow {
    Q_OBJECT
public:
    CadastroEmPedido(QWidget* parent, const QString& caption, const QString& paginaRegistro,
                     const QString& paginaLista);

public slots:
    void btnExcluirClick();

protected:
    virtual Exclusao excluiRegistro(int codigo) = 0;

    void atualizaBotoes() override;
    void linhaEscolhida() override;
    bool podeAlterar(const QVariant& chave) override;
    void aposNovo() override;
    // Derived windows call this once their fields exist.
    void prepara();

    int m_codigo = 0;  // the record shown on the record page

private:
    bool m_aberto = false;  // a record was opened from the list
};

} // namespace os

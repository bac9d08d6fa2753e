/*
 * Declares the profile registry window, with its name panel, check-box pages and the set of
 * columns changed since Novo or Alterar.
 */
#pragma once
#include "registrywindow.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace shell {

class TfrmCadPerfil : public RegistryWindow {
    Q_OBJECT
public:
    explicit TfrmCadPerfil(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;          // profile name (in the panel under the grid)
    QWidget* pnlNome = nullptr;
    QLabel* lblCabecalho = nullptr;
    QTabWidget* PageControl2 = nullptr;  // the four pages of check boxes
    // Case-insensitive lookup of a column's box; returns null for an unknown column.
    QCheckBox* caixa(const QString& coluna) const { return m_caixas.value(coluna.toLower()); }

protected:
    void carregaLista(const QString& filtro) override;
    void carregaRegistro(const QVariant& chave) override;
    void limpaDetalhes() override;
    void habilitaDetalhes(bool habilita) override;
    bool salva(bool incluindo) override;
    void aposNovo() override;
    void aposAlterar() override;
    void atualizaBotoes() override;

private:
    QHash<QString, QCheckBox*> m_caixas;  // lower-case column -> box
    // Columns the user clicked since Novo or Alterar; salva writes only these and then clears the
    // set.
    QSet<QString> m_tocadas;
    QLabel* m_nome = nullptr;
    QLabel* m_codigo = nullptr;
    int m_codigoAtual = 0;
};

} // namespace shell

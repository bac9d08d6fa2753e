/*
 * The brand registry, built on CadastroEmPedido: a single name field, limited by limitaCaracteres
 * to 30, and the overrides the base calls to list, load, clear, enable, save and delete brands
 * through the marcas functions. m_codigo is the picked brand's code, 0 while none is picked. It is
 * used to reselect that brand after the list reloads.
 */
#include "tfrmcadmarca.h"
#include "marcas.h"

#include "shell/dialogs.h"
#include "stock/camposcadastro.h"

#include <stdexcept>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include "shell/limitecaracteres.h"

namespace os {

TfrmCadMarca::TfrmCadMarca(QWidget* parent)
    : CadastroEmPedido(parent, QStringLiteral("Cadastro de Marcas"), QStringLiteral("Cadastro de Marcas"),
                       QStringLiteral("Listagem das Marcas"))
{
    setObjectName(QStringLiteral("frmCadMarca"));
    auto* form = new QFormLayout;
    lblCodigo = new QLabel(tabDetalhes);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    form->addRow(QStringLiteral("Código:"), lblCodigo);
    edtMarca = new QLineEdit(tabDetalhes);
    edtMarca->setObjectName(QStringLiteral("edtMarca"));
    shell::limitaCaracteres(edtMarca, 30);
    form->addRow(QStringLiteral("Marca:"), edtMarca);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);
    prepara();
    resize(560, 420);
}

void TfrmCadMarca::carregaLista(const QString& filtro)
{
    mostraLinhas({{QStringLiteral("codmarca"), QStringLiteral("Código")}, {QStringLiteral("marca"), QStringLiteral("Marca")}},
                 listaMarcas(filtro));
    // Reselects the picked brand after the list is rebuilt; 0 means nothing is picked.
    if (m_codigo != 0)
        stock::selecionaChave(this, m_codigo);
}

void TfrmCadMarca::carregaRegistro(const QVariant& chave)
{
    const QVariantMap r = lerMarca(chave.toInt());
    // An empty map means the brand was deleted; throwing stops the load before the fields change.
    if (r.isEmpty())
        throw std::runtime_error("Essa marca não existe mais; ela foi apagada em outra estação.");
    m_codigo = chave.toInt();
    lblCodigo->setText(chave.toString());
    edtMarca->setText(r.value(QStringLiteral("marca")).toString());
}

void TfrmCadMarca::limpaDetalhes()
{
    // Zeroing the code also stops the next carregaLista from reselecting a row.
    m_codigo = 0;
    lblCodigo->clear();
    edtMarca->clear();
}

void TfrmCadMarca::habilitaDetalhes(bool habilita)
{
    edtMarca->setEnabled(habilita);
}

void TfrmCadMarca::aposNovo()
{
    CadastroEmPedido::aposNovo();
    edtMarca->setFocus();
}

void TfrmCadMarca::aposAlterar()
{
    edtMarca->setFocus();
}

bool TfrmCadMarca::salva(bool incluindo)
{
    // A name of only spaces is refused, and focus goes back to the box.
    if (edtMarca->text().trimmed().isEmpty()) {
        shell::mensagem(this, QStringLiteral("Por favor, digite o nome da marca."), QStringLiteral("Atenção"),
                        shell::Icon::Warning);
        edtMarca->setFocus();
        return false;
    }
    // Code 0 asks gravaMarca to insert; the code it returns becomes the picked one and is shown.
    m_codigo = gravaMarca(incluindo ? 0 : m_codigo, edtMarca->text());
    lblCodigo->setText(QString::number(m_codigo));
    return true;
}

Exclusao TfrmCadMarca::excluiRegistro(int codigo)
{
    return excluiMarca(codigo);
}

} // namespace os

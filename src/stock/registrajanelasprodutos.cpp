/*
 * Registers the product and department windows in the shell's registry, each name mapped to a
 * factory building it under the given parent.
 */
#include "janelas.h"
#include "tfrmcadastrodepartamento.h"
#include "tfrmcadastroprodutos.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelasProdutos()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("CadProduto"), [](QWidget* p) { return new TfrmCadastroProdutos(p); });
    r.registra(QStringLiteral("CadDepartamento"), [](QWidget* p) { return new TfrmCadastroDepartamento(p); });
}

} // namespace stock

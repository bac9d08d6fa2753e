/*
 * Registers the supplier and CFOP windows in the shell's registry, each name mapped to a factory
 * taking the parent widget.
 */
#include "janelas.h"
#include "tfrmcadastrofornecedores.h"
#include "tfrmcfop.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelasFornecedores()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("CadForncedor"), [](QWidget* p) { return new TfrmCadastroFornecedores(p); });
    r.registra(QStringLiteral("CadCFOP"), [](QWidget* p) { return new TfrmCFOP(p); });
}

} // namespace stock

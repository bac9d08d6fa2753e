/*
 * Registers the company window and the parameters window with the window registry under CadEmpresa
 * and CadParametro, each built under the parent given.
 */
#include "janelas.h"

#include "shell/tfrmcadastroempresa.h"
#include "shell/tfrmparametros.h"
#include "shell/windowregistry.h"

namespace shell {

void registraJanelasEmpresa()
{
    WindowRegistry::instance().registra(QStringLiteral("CadEmpresa"),
                                        [](QWidget* p) { return new TfrmCadastroEmpresa(p); });
    WindowRegistry::instance().registra(QStringLiteral("CadParametro"),
                                        [](QWidget* p) { return new TfrmParametros(p); });
}

} // namespace shell

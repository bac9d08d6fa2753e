#include "janelas.h"

#include "finance/tfrmbaixadetituloapagar.h"
#include "finance/tfrmcadastrocontasapagar.h"
#include "shell/windowregistry.h"

namespace finance {

// Registers the payables entry window and the payables payment window under the names the registry
// looks them up by.
void registraJanelasPagar()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpIncContasPagar"), [](QWidget* p) { return new TfrmCadastroContasAPagar(p); });
    r.registra(QStringLiteral("BaixaTituloPagar"), [](QWidget* p) { return new TfrmBaixaDeTituloAPagar(p); });
}

} // namespace finance

#include "janelas.h"

#include "finance/tfrmfluxodecaixa.h"
#include "finance/tfrmresultadoempresa.h"
#include "shell/windowregistry.h"

namespace finance {

// Binds the cash-flow and company-result windows to their registry names; each factory builds a
// new window with the given parent.
void registraJanelasAnalises()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("RelFluxoCaixa"), [](QWidget* p) { return new TfrmFluxoDeCaixa(p); });
    r.registra(QStringLiteral("AnResultado"), [](QWidget* p) { return new TfrmResultadoEmpresa(p); });
}

} // namespace finance

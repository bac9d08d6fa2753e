#include "janelas.h"

#include "finance/tfrmbaixavales.h"
#include "finance/tfrminclusaovale.h"
#include "shell/windowregistry.h"

namespace finance {

// Registers the windows for entering vales and for settling them; each request builds a new
// window.
void registraJanelasVales()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpIncVale"), [](QWidget* p) { return new TfrmInclusaoVale(p); });
    r.registra(QStringLiteral("OpBaixaVale"), [](QWidget* p) { return new TfrmBaixaVales(p); });
}

} // namespace finance

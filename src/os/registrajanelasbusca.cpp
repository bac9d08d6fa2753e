#include "janelas.h"

#include "os/tfrmbuscaos.h"
#include "shell/windowregistry.h"
#include "stock/tfrmconsultaprodutos.h"

namespace os {

void registraJanelasBusca()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpBuscaOS"), [](QWidget* p) { return new TfrmBuscaOS(p); });
    // F7 of the main window and of the OS window
    r.registra(QStringLiteral("ConsultaProdutos"), [](QWidget* p) { return new stock::TfrmConsultaProdutos(p); });
}

} // namespace os

#include "janelas.h"
#include "tfrmentradamercadorias.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelasEstoque()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpEntMerc"), [](QWidget* p) { return new TfrmEntradaMercadorias(p); });
}

} // namespace stock

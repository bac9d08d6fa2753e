#include "registrajanelasvendas.h"
#include "tfrmvendas.h"

#include "shell/windowregistry.h"

namespace sales {

void registraJanelasVendas()
{
    shell::WindowRegistry::instance().registra(QStringLiteral("OpVendas"), [](QWidget* p) { return new TfrmVendas(p); });
}

} // namespace sales

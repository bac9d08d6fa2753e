/*
 * Registers, under the name "OpProcOS", a factory that builds TfrmProcuraDeOS with the given
 * parent.
 */
#include "registrajanelasacompanhamento.h"

#include "os/tfrmprocuradeos.h"
#include "shell/windowregistry.h"

namespace os {

void registraJanelasAcompanhamento()
{
    shell::WindowRegistry::instance().registra(QStringLiteral("OpProcOS"),
                                               [](QWidget* p) { return new TfrmProcuraDeOS(p); });
}

} // namespace os

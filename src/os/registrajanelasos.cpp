/*
 * Registers one factory, under "OpOSParticular", that builds a new TfrmOsParticular with the
 * parent it is given.
 */
#include "janelas.h"
#include "tfrmosparticular.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelasOS()
{
    shell::WindowRegistry::instance().registra(QStringLiteral("OpOSParticular"),
                                               [](QWidget* p) { return new TfrmOsParticular(p); });
}

} // namespace os

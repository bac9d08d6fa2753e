#include "janelas.h"

#include "finance/tfrmbaixaverba.h"
#include "shell/windowregistry.h"

namespace finance {

// Registers the single window that settles verbas, under its registry name.
void registraJanelasVerba()
{
    shell::WindowRegistry::instance().registra(QStringLiteral("OpBaixaVerba"),
                                               [](QWidget* p) { return new TfrmBaixaVerba(p); });
}

} // namespace finance

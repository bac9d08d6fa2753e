/*
 * Registers factories for the two sales windows, OpVendas and OpPedFunc, each building its window
 * under the parent the registry passes.
 */
#include "registrajanelasvendas.h"
#include "tfrmvendafunc.h"
#include "tfrmvendas.h"

#include "shell/windowregistry.h"

namespace sales {

void registraJanelasVendas()
{
    shell::WindowRegistry::instance().registra(QStringLiteral("OpVendas"), [](QWidget* p) { return new TfrmVendas(p); });
    shell::WindowRegistry::instance().registra(QStringLiteral("OpPedFunc"), [](QWidget* p) { return new TfrmVendaFunc(p); });
}

} // namespace sales

/*
 * Registers the stock windows in the shell's window registry, each name mapped to a factory that
 * builds the window under the given parent.
 */
#include "janelas.h"
#include "tfrmcalculodecustos.h"
#include "tfrmentradamercadorias.h"
#include "tfrmimportador.h"

#include "shell/windowregistry.h"

namespace stock {

void registraJanelasEstoque()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpEntMerc"), [](QWidget* p) { return new TfrmEntradaMercadorias(p); });
    r.registra(QStringLiteral("OpCalculoCustos"), [](QWidget* p) { return new TfrmCalculoDeCustos(p); });
    r.registra(QStringLiteral("Importador"), [](QWidget* p) { return new TfrmImportador(p); });
}

} // namespace stock

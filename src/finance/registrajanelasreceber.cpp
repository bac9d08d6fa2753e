#include "janelas.h"

#include "finance/tfrmlancamentoavulsocontasreceber.h"
#include "shell/windowregistry.h"

namespace finance {

// Registers the single window for hand-entered receivables under its registry name.
void registraJanelasReceber()
{
    shell::WindowRegistry::instance().registra(QStringLiteral("OpLancAvulsoContasRec"), [](QWidget* p) {
        return new TfrmLancamentoAvulsoContasReceber(p);
    });
}

} // namespace finance

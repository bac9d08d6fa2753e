/*
 * Registers the workshop windows with the shared shell window registry: seven string keys, each
 * bound to a lambda that builds a new form with the parent widget it receives. Every call of a
 * factory creates a fresh form; nothing is cached or reused here.
 */
#include "janelas.h"

#include "os/tfrmagendamento.h"
#include "os/tfrmcontrolepecaspendentes.h"
#include "os/tfrmestatisticasos.h"
#include "os/tfrmextratoaparelhos.h"
#include "os/tfrmextratopecas.h"
#include "os/tfrmlanclaudos.h"
#include "os/tfrmrelpendencias.h"
#include "shell/windowregistry.h"

namespace os {

void registraJanelasOficina()
{
    // The keys are registered exactly as spelled here, including "RelExtAaparelho" and
    // "AnEstatiticas"; changing a key's spelling changes the key itself.
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpLancLaudo"), [](QWidget* p) { return new TfrmLancLaudos(p); });
    r.registra(QStringLiteral("OpPecasPendentes"), [](QWidget* p) { return new TfrmControlePecasPendentes(p); });
    r.registra(QStringLiteral("RelPendencias"), [](QWidget* p) { return new TfrmRelPendencias(p); });
    r.registra(QStringLiteral("OpExtratoProduto"), [](QWidget* p) { return new TfrmExtratoPecas(p); });
    r.registra(QStringLiteral("RelExtAaparelho"), [](QWidget* p) { return new TfrmExtratoAparelhos(p); });
    r.registra(QStringLiteral("CadAgenda"), [](QWidget* p) { return new TfrmAgendamento(p); });
    r.registra(QStringLiteral("AnEstatiticas"), [](QWidget* p) { return new TfrmEstatisticasOS(p); });
}

} // namespace os

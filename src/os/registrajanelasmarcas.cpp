/*
 * Registers three window factories with the shared shell window registry under string keys; each
 * factory builds a new form parented to the widget it is handed.
 */
#include "janelas.h"
#include "tfrmcadastrodeaparelhos.h"
#include "tfrmcadformapagamento.h"
#include "tfrmcadmarca.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelasMarcas()
{
    // One registry instance takes all three keys, so a repeated key here would meet whatever the
    // registry does with duplicates.
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("CadMarcas"), [](QWidget* p) { return new TfrmCadMarca(p); });
    r.registra(QStringLiteral("CadAparelho"), [](QWidget* p) { return new TfrmCadastroDeAparelhos(p); });
    r.registra(QStringLiteral("CadFormaPagamento"), [](QWidget* p) { return new TfrmCadFormaPagamento(p); });
}

} // namespace os

#include "janelas.h"
#include "tfrmcadastrousuario.h"
#include "tfrmcadperfil.h"
#include "tfrminformes.h"
#include "windowregistry.h"

namespace shell {

void registraJanelas()
{
    WindowRegistry& r = WindowRegistry::instance();
    r.registra(QStringLiteral("CadPerfil"), [](QWidget* p) { return new TfrmCadPerfil(p); });
    r.registra(QStringLiteral("CadUsuario"), [](QWidget* p) { return new TfrmCadastroUsuario(p); });
    r.registra(QStringLiteral("Sistema"), [](QWidget* p) { return new TfrmInformes(p); });
    registraJanelasEmpresa();
}

} // namespace shell

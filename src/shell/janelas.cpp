/*
 * Fills the window registry with the shell's own windows under fixed names. Each is registered as
 * a factory that builds the window under the given parent, and then the company windows are
 * registered.
 */
#include "janelas.h"
#include "assistenteconfiguracao.h"
#include "tfrmbackup.h"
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
    r.registra(QStringLiteral("Backup"), [](QWidget* p) { return new TfrmBackup(p); });
    // The assistant gets the application's startup paths and an empty problem text.
    r.registra(QStringLiteral("Assistente"),
               [](QWidget* p) { return new AssistenteConfiguracao(StartupPaths::forApplication(), {}, p); });
    registraJanelasEmpresa();
}

} // namespace shell

#include "janelas.h"
#include "tfrmcadastrocidade.h"
#include "tfrmcadastroclientes.h"
#include "tfrmcadastrodefuncionarios.h"

#include "shell/windowregistry.h"

namespace people {

// Registers one factory per window name. Each factory builds its window with the parent the
// registry passes in, so no window is created until it is asked for.
void registraJanelas()
{
    shell::WindowRegistry& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("CadCliente"), [](QWidget* p) { return new TfrmCadastroClientes(p); });
    r.registra(QStringLiteral("CadCidade"), [](QWidget* p) { return new TfrmCadastroCidade(p); });
    r.registra(QStringLiteral("CadFuncionario"), [](QWidget* p) { return new TfrmCadastroDeFuncionarios(p); });
}

} // namespace people

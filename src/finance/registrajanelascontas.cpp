#include "janelas.h"

#include "finance/tfrmcadastogrupocontas.h"
#include "finance/tfrmcadastrobanco.h"
#include "finance/tfrmcadastrocontagerencial.h"
#include "finance/tfrmcadastromoeda.h"
#include "shell/windowregistry.h"

namespace finance {

// Maps four registry names to factories: account groups, managerial accounts, payment forms and
// banks. Each call of a factory builds a new window with the given parent.
void registraJanelasContas()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("CadGrupoConta"), [](QWidget* p) { return new TfrmCadastoGrupoContas(p); });
    r.registra(QStringLiteral("CadContaGerencial"), [](QWidget* p) { return new TfrmCadastroContaGerencial(p); });
    r.registra(QStringLiteral("CadMoedas"), [](QWidget* p) { return new TfrmCadastroMoeda(p); });
    r.registra(QStringLiteral("CadBanco"), [](QWidget* p) { return new TfrmCadastroBanco(p); });
}

} // namespace finance

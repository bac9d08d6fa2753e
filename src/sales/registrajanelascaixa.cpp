/*
 * Registers, under its operation key, a factory for each cash-desk window listed here: the
 * registry gets a lambda that builds the window with the parent widget it passes in. The keys are
 * OpCaixa, OpRecebimentos, OpCancPed, OpControleCartoes, OpConsultComissao, OpRecAvulso and
 * OpPedidos.
 */
#include "registrajanelascaixa.h"

#include "shell/windowregistry.h"
#include "tfrmcancelpedidos.h"
#include "tfrmcontrolecartoes.h"
#include "tfrmfaturamento.h"
#include "tfrmformulariocomissao.h"
#include "tfrmrecebimentocaixa.h"
#include "tfrmreciboavulso.h"

namespace sales {

void registraJanelasCaixa()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpCaixa"), [](QWidget* p) { return new TfrmFaturamento(p); });
    r.registra(QStringLiteral("OpRecebimentos"), [](QWidget* p) { return new TfrmRecebimentoCaixa(p); });
    r.registra(QStringLiteral("OpCancPed"), [](QWidget* p) { return new TfrmCancelPedidos(p); });
    r.registra(QStringLiteral("OpControleCartoes"), [](QWidget* p) { return new TfrmControleCartoes(p); });
    r.registra(QStringLiteral("OpConsultComissao"), [](QWidget* p) { return new TfrmFormularioComissao(p); });
    r.registra(QStringLiteral("OpRecAvulso"), [](QWidget* p) { return new TfrmReciboAvulso(p); });
    // TfrmConsultaPedidos is declared in tfrmcancelpedidos.h.
    r.registra(QStringLiteral("OpPedidos"), [](QWidget* p) { return new TfrmConsultaPedidos(p); });
}

} // namespace sales

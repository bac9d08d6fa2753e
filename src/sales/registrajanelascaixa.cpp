#include "registrajanelascaixa.h"

#include "shell/windowregistry.h"
#include "tfrmcancelpedidos.h"
#include "tfrmfaturamento.h"
#include "tfrmrecebimentocaixa.h"

namespace sales {

void registraJanelasCaixa()
{
    auto& r = shell::WindowRegistry::instance();
    r.registra(QStringLiteral("OpCaixa"), [](QWidget* p) { return new TfrmFaturamento(p); });
    r.registra(QStringLiteral("OpRecebimentos"), [](QWidget* p) { return new TfrmRecebimentoCaixa(p); });
    r.registra(QStringLiteral("OpCancPed"), [](QWidget* p) { return new TfrmCancelPedidos(p); });
    r.registra(QStringLiteral("OpPedidos"), [](QWidget* p) { return new TfrmConsultaPedidos(p); });
}

} // namespace sales

#pragma once

namespace sales {

// Plugs the cash-desk windows into the window registry: OpCaixa,
// OpRecebimentos, OpCancPed and OpPedidos.
void registraJanelasCaixa();

} // namespace sales

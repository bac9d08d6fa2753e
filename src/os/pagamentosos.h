#pragma once
#include <QList>
#include <QString>

// The two payment lists of an OS: "FORMA DE PGTO." (cadformapagamento) and
// "COND. DE PGTO." (cadmoeda), each as code and text in the window's order.
namespace os {

struct OpcaoPagamento {
    int codigo = 0;
    QString texto;
    bool operator==(const OpcaoPagamento&) const = default;
};

QList<OpcaoPagamento> formasPagamentoOS();
QList<OpcaoPagamento> condicoesPagamentoOS();

} // namespace os

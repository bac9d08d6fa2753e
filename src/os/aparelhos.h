#pragma once
#include "marcas.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Device kinds (cadaparelho), each with the supplier that covers its warranty.
namespace os {

struct Aparelho {
    int codaparelho = 0;  // 0 for a new one
    QString aparelho;
    QVariant codfornec;
    QVariant diasdegarantia;
};

QList<QVariantMap> listaAparelhos(const QString& texto);
QVariantMap lerAparelho(int codaparelho);
int gravaAparelho(const Aparelho& a);
// Refused while an order names the device kind (pedido.cadaparelho).
Exclusao excluiAparelho(int codaparelho);

// The fantasy name of any supplier; invalid when there is none.
QVariant fantasiaFornecedor(qlonglong codfornec);
// The same, only for suppliers that give warranty.
QVariant fornecedorGarantia(qlonglong codfornec);
// Warranty suppliers whose fantasy name begins with the typed text.
QList<QVariantMap> listaFornecedoresGarantia(const QString& texto);

} // namespace os

#include "impressaoentrada.h"

namespace os {

int ofereceImpressaoEntrada(qlonglong numped, QWidget* parent)
{
    return 0;
}

reports::MatrixDocument documentoEntrada(qlonglong numped, int copias)
{
    reports::MatrixDocument documento;
    documento.setup = reports::MatrixSetup::impressaoOS();
    return documento;
}

} // namespace os

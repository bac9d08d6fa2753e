#include "janelas.h"
#include "registrajanelascaixa.h"

#include "shell/windowregistry.h"

namespace sales {

void registraJanelas()
{
    registraJanelasCaixa();
}

} // namespace sales

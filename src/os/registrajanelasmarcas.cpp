#include "janelas.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelasMarcas()
{
}

} // namespace os

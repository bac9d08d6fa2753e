#include "janelas.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelasBusca()
{
}

} // namespace os

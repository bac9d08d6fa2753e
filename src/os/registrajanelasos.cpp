#include "janelas.h"

#include "shell/windowregistry.h"

namespace os {

void registraJanelasOS()
{
}

} // namespace os

#include "janelas.h"

#include "shell/windowregistry.h"

namespace sales {

void registraJanelas()
{
}

} // namespace sales

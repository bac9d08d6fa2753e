#include "janelas.h"

#include "shell/windowregistry.h"

namespace people {

void registraJanelas()
{
}

} // namespace people

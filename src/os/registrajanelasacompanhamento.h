#pragma once

namespace os {

// Plugs in the follow-up list of service orders ("OpProcOS").
void registraJanelasAcompanhamento();

} // namespace os

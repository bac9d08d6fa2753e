#pragma once
#include <QDateTime>
#include <QString>

namespace os {

// "Alterado por <usuario> dia dd/mm/yyyy às hh:mm:ss<sufixo>"
QString linhaAlteracaoOS(const QString& usuario, const QDateTime& quando, const QString& sufixo);

// Appends one line to the OS's change log (pedido.AlteracoesOS), oldest first,
// CR LF between lines. A single UPDATE, so a line is never lost to another
// workstation appending at the same time; it joins the caller's transaction.
void RegistraAlteracaoOS(qlonglong numped, const QString& linha);

} // namespace os

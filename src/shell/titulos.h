#pragma once
#include <QString>

namespace shell {

// An instalment written in a form of the cash kind was paid when its plan was
// written: the money is in the drawer and the cash closing settles it. Until
// then it has no settlement date, but it is not open: no list of open titles
// shows it and it is never received again. A condition over contasreceber.
inline QString recebidoNoParcelamento()
{
    return QStringLiteral(
        "(COALESCE(contasreceber.acertado,'')='S' AND contasreceber.moedaorig <=> CAST(contasreceber.moeda AS CHAR) "
        "AND (contasreceber.moeda=1 OR COALESCE((SELECT cm.tipo FROM cadmoeda cm "
        "WHERE cm.codmoeda=contasreceber.moeda),'')='D'))");
}

} // namespace shell

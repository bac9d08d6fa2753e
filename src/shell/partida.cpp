#include "partida.h"
#include "dialogs.h"

#include "db/database.h"
#include "db/schema.h"

namespace shell {

bool partida(const StartupPaths& paths, QWidget* parent)
{
    const std::optional<QString> host = leHostSysTxt(caminhoSysTxt(paths));
    if (!host) {
        Dialogs::instance().message(parent, kMsgFaltaConfiguracao, QStringLiteral("Atenção!"), Icon::Error);
        return false;
    }
    const db::ConnectionSettings settings = db::ConnectionSettings::load(*host, arquivosConfiguracao(paths));
    QString erro;
    if (!db::Database::open(settings, &erro)) {
        Dialogs::instance().message(parent, erro, QStringLiteral("Atenção!"), Icon::Error);
        return false;
    }
    db::applyUpgrades();
    return true;
}

} // namespace shell

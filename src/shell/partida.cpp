#include "partida.h"
#include "dialogs.h"

#include "db/database.h"
#include "db/error.h"
#include "db/schema.h"
#include "db/upgrade.h"

namespace shell {

bool partida(const StartupPaths& paths, QWidget* parent)
{
    const std::optional<QString> host = leHostSysTxt(caminhoSysTxt(paths));
    if (!host) {
        Dialogs::instance().message(parent, kMsgFaltaConfiguracao, QStringLiteral("Atenção!"), Icon::Error);
        return false;
    }
    db::ConnectionSettings settings = db::ConnectionSettings::load(*host, arquivosConfiguracao(paths));
    settings.alternateHosts = leHostsAlternativosSysTxt(caminhoSysTxt(paths));
    QString erro;
    if (!db::Database::open(settings, &erro)) {
        Dialogs::instance().message(parent, erro, QStringLiteral("Atenção!"), Icon::Error);
        return false;
    }
    db::applyUpgrades();
    try {
        db::upgradeSchema();
    } catch (const db::Error& e) {
        Dialogs::instance().message(parent, e.message(), QStringLiteral("Atenção!"), Icon::Error);
        db::Database::close();
        return false;
    }
    return true;
}

} // namespace shell

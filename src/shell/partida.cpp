#include "partida.h"
#include "dialogs.h"

#include "db/cleanup.h"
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
    // An upgrade step may rebuild a big table for minutes before it answers: it runs
    // on a connection of its own without the read limit of the desk's connection.
    const QString atualizacao = QStringLiteral("atualizacao");
    if (!db::Database::open(settings.forLongStatements(), &erro, atualizacao)) {
        Dialogs::instance().message(parent, erro, QStringLiteral("Atenção!"), Icon::Error);
        db::Database::close();
        return false;
    }
    try {
        db::applyUpgrades(atualizacao);
        db::upgradeSchema(atualizacao);
        db::cleanUpLeftovers(atualizacao);
    } catch (const db::Error& e) {
        db::Database::close(atualizacao);
        Dialogs::instance().message(parent, e.message(), QStringLiteral("Atenção!"), Icon::Error);
        db::Database::close();
        return false;
    }
    db::Database::close(atualizacao);
    return true;
}

} // namespace shell

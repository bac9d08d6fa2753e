#include "errordisplay.h"
#include "dialogs.h"

#include "db/error.h"

namespace shell {

void mostraErroBanco(QWidget* parent, const QString& mensagem)
{
    Dialogs::instance().message(parent, mensagem, QStringLiteral("Erro no banco de dados"), Icon::Error);
}

bool protegido(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const db::Error& e) {
        mostraErroBanco(parent, e.message());
    } catch (const std::exception& e) {
        Dialogs::instance().message(parent, QString::fromLocal8Bit(e.what()), QStringLiteral("Erro"), Icon::Error);
    }
    return false;
}

} // namespace shell

#include "finance/janelas.h"
#include "listagens/janelas.h"
#include "os/janelas.h"
#include "people/janelas.h"
#include "sales/janelas.h"
#include "shell/aplicacao.h"
#include "shell/autenticacao.h"
#include "shell/janelas.h"
#include "shell/partida.h"
#include "shell/startup.h"
#include "shell/tfrmpincipal.h"
#include "stock/janelas.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Creates the database, its tables and first rows on an empty server and sets
// the administrator's password (read from standard input, never from the
// command line where other users could see it).
int criaBanco()
{
    const shell::StartupPaths paths = shell::StartupPaths::forApplication();
    const std::optional<QString> host = shell::leHostSysTxt(shell::caminhoSysTxt(paths));
    if (!host) {
        err() << shell::kMsgFaltaConfiguracao << Qt::endl;
        return 1;
    }
    const db::ConnectionSettings s = db::ConnectionSettings::load(*host, shell::arquivosConfiguracao(paths));
    QTextStream in(stdin);
    const QString senha = in.readLine().trimmed();
    if (senha.isEmpty() || senha.size() > 7) {
        err() << "A senha do administrador deve ter de 1 a 7 caracteres (lida da entrada padrão)." << Qt::endl;
        return 2;
    }
    try {
        db::createDatabaseIfMissing(s);
        QString erro;
        if (!db::Database::open(s, &erro)) {
            err() << erro << Qt::endl;
            return 1;
        }
        db::createSchema(db::Database::kMain, [&] { shell::definirSenha(1, senha); });
    } catch (const db::Error& e) {
        err() << e.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Banco de dados " << s.database << " criado em " << s.host << ":" << s.port << Qt::endl;
    return 0;
}

bool temTela()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("morvek"));
        QCoreApplication::setApplicationVersion(shell::versaoPrograma());
        QCommandLineParser p;
        p.setApplicationDescription(QStringLiteral("Morvek - Gerenciamento de Autorizada"));
        p.addHelpOption();
        p.addVersionOption();
        QCommandLineOption criar(QStringLiteral("create-database"),
                                 QStringLiteral("Cria o banco de dados, as tabelas e os primeiros registros num servidor "
                                                "vazio; a senha do ADMIN é lida da entrada padrão."));
        p.addOption(criar);
        p.process(core);
        if (p.isSet(criar))
            return criaBanco();
    }
    if (!temTela()) {
        std::fprintf(stderr, "O Morvek precisa de um ambiente gráfico: defina DISPLAY (X11) ou WAYLAND_DISPLAY, "
                             "ou rode-o dentro de uma sessão gráfica (por exemplo com xvfb-run).\n");
        return 1;
    }

    shell::Aplicacao app(argc, argv);
    shell::registraJanelas();
    people::registraJanelas();
    stock::registraJanelas();
    os::registraJanelas();
    sales::registraJanelas();
    finance::registraJanelas();
    listagens::registraJanelas();
    if (!shell::partida(shell::StartupPaths::forApplication()))
        return 1;

    shell::TfrmPincipal principal;
    principal.showMaximized();
    QTimer::singleShot(0, &principal, [&principal] {
        if (!principal.fazLogin())
            principal.close();
    });
    const int rc = app.exec();
    db::Database::close();
    return rc;
}

#include "aplicacao.h"
#include "errordisplay.h"

#include "db/error.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

Aplicacao::Aplicacao(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Morvek - Gerenciamento de Autorizada"));
    configura();
}

void Aplicacao::configura()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // metric-compatible faces for the names the forms were drawn with
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    auto* tr = new QTranslator(qApp);
    if (tr->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(tr);
}

bool Aplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        mostraExcecaoAtual(nullptr);
    }
    return false;
}

} // namespace shell

/*
 * Configures the process-wide Qt side of the program: application name, font substitutions, pt-BR
 * locale and translations. It also catches exceptions escaping event handlers.
 */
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

// Sets the default locale on every call. The property flag keeps repeated calls from installing a
// second translator. On a failed load the translator is deleted and the flag stays unset, so a
// later call tries again. The translator's parent is the application, so it is freed with it.
void instalaTraducoes()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* app = QCoreApplication::instance();
    if (!app || app->property("morvekTraducoes").toBool())
        return;
    auto* tr = new QTranslator(app);
    if (tr->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(tr);
        app->setProperty("morvekTraducoes", true);
    } else {
        delete tr;
    }
}

// Font substitutions apply only to fonts resolved after this runs, so it has to run before windows
// are created.
void Aplicacao::configura()
{
    // metric-compatible faces for the names the forms were drawn with
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    instalaTraducoes();
}

// Only std::exception is caught; it is shown through mostraExcecaoAtual with nullptr. Returning
// false reports the event as unhandled, and the event loop continues.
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

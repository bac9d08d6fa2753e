// Typing into the per-keystroke searches as a clerk does, 8 keys a second: the
// time measured runs from the last key to the final rows being handed to the
// screen (the pause after typing, the search on its own connection, the
// delivery). The bare side runs the final text's search straight away.
#include "scenario.h"

#include "db/backgroundsearch.h"
#include "os/acompanhamentoos.h"
#include "os/procurasos.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace bench {

namespace {

constexpr int kIntervaloTeclas = 125;  // 8 keys a second

using Busca = std::function<std::any(const QString&)>;

struct Digitacao {
    std::unique_ptr<db::BackgroundSearch> busca;
    QString ultimo;  // the text of the last key, typed inside the timed part
};

void espera(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// Untimed: every key but the last, at the clerk's pace.
void digitaAtePenultima(Digitacao& d, const QString& palavra, const Busca& busca)
{
    d.busca = std::make_unique<db::BackgroundSearch>();
    for (int n = 1; n < palavra.size(); ++n) {
        const QString t = palavra.left(n);
        d.busca->request([busca, t] { return busca(t); });
        espera(kIntervaloTeclas);
    }
    d.ultimo = palavra;
}

// Timed: the last key until its rows arrive.
void ultimaTecla(Digitacao& d, const Busca& busca)
{
    QEventLoop laco;
    bool chegou = false;
    QObject::connect(d.busca.get(), &db::BackgroundSearch::finished, &laco, [&] {
        chegou = true;
        laco.quit();
    });
    QObject::connect(d.busca.get(), &db::BackgroundSearch::failed, &laco, [&](const QString& m) {
        qWarning("busca: %s", qPrintable(m));
        laco.quit();
    });
    const QString t = d.ultimo;
    d.busca->request([busca, t] { return busca(t); });
    QTimer::singleShot(30000, &laco, &QEventLoop::quit);
    laco.exec();
    if (!chegou)
        qWarning("busca sem resposta para \"%s\"", qPrintable(t));
    d.busca.reset();
}

Scenario cenario(const QString& nome, const QString& oQue, const QStringList& palavras, const Busca& busca)
{
    auto d = std::make_shared<Digitacao>();
    Scenario s;
    s.name = nome;
    s.what = oQue;
    s.prepare = [d, palavras, busca](int i) { digitaAtePenultima(*d, palavras[i % palavras.size()], busca); };
    s.operation = [d, busca](int) { ultimaTecla(*d, busca); };
    s.bare = [d, busca](int) {
        // the same final search, on the main connection, with nobody typing
        d->busca.reset();
        (void)busca(d->ultimo);
    };
    s.runs = 20;
    return s;
}

} // namespace

std::vector<Scenario> digitacaoScenarios()
{
    std::vector<Scenario> list;
    list.push_back(cenario(QStringLiteral("digita-acompanhamento"),
                           QStringLiteral("acompanhamento de OS: da última tecla (8 por segundo) às linhas finais"),
                           {QStringLiteral("MARIA DA SILVA"), QStringLiteral("SAMSUNG"), QStringLiteral("OLIVEIRA"),
                            QStringLiteral("TELEVISOR")},
                           [](const QString& t) { return std::any(os::procuraAcompanhamento(t)); }));
    list.push_back(cenario(QStringLiteral("digita-os-cliente-chassi"),
                           QStringLiteral("OS: cliente ou aparelho, da última tecla (8 por segundo) às linhas finais"),
                           {QStringLiteral("SAMSUNG"), QStringLiteral("OLIVEIRA"), QStringLiteral("TELEVISOR")},
                           [](const QString& t) { return std::any(os::procuraClientesChassi(t)); }));
    list.push_back(cenario(QStringLiteral("digita-os-cliente"),
                           QStringLiteral("OS: procura de cliente, da última tecla (8 por segundo) às linhas finais"),
                           {QStringLiteral("MARIA DA SILVA"), QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA")},
                           [](const QString& t) { return std::any(os::procuraClientes(t)); }));
    return list;
}

} // namespace bench

#pragma once
#include <QApplication>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

class QTableView;
namespace shell {
class RegistryWindow;
}

// Helpers for driving windows in tests.
namespace testsupport {

// The texts of one column of a grid, top to bottom.
QStringList coluna(QTableView* grid, int c);

// Picks the row whose first column holds chave and presses Enter on it, as a
// clerk does to open a record; fails the test when the row is not listed.
void escolhe(shell::RegistryWindow& w, const QVariant& chave);

// Runs acao on the window of type T once it is showing modally (a lookup opened
// by the code under test); the window is closed afterwards if acao left it open.
template <class T>
void quandoAbrir(std::function<void(T*)> acao)
{
    auto tentativas = std::make_shared<int>(0);
    auto passo = std::make_shared<std::function<void()>>();
    *passo = [=] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // a failed check inside acao must not leave the window open
            const auto fecha = qScopeGuard([w] {
                if (w->isVisible())
                    w->reject();
            });
            acao(w);
            return;
        }
        if (++*tentativas < 400)
            QTimer::singleShot(5, *passo);
    };
    QTimer::singleShot(0, *passo);
}

} // namespace testsupport

/*
 * A process-wide map from a key to a factory that builds a dialog for a given parent. Registering
 * a key again replaces its factory. abre builds through cria, runs the dialog modally and then
 * destroys it.
 */
#include "windowregistry.h"

#include <QDialog>
#include <memory>

namespace shell {

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::registra(const QString& chave, Fabrica fabrica)
{
    m_fabricas.insert(chave, std::move(fabrica));
}

bool WindowRegistry::tem(const QString& chave) const
{
    return m_fabricas.contains(chave);
}

QStringList WindowRegistry::chaves() const
{
    QStringList c = m_fabricas.keys();
    c.sort();
    return c;
}

QDialog* WindowRegistry::cria(const QString& chave, QWidget* parent) const
{
    const auto it = m_fabricas.constFind(chave);
    // Gives null both for an unknown key and for a factory that itself returns null, and abre
    // treats both as nothing registered.
    return it == m_fabricas.cend() ? nullptr : (*it)(parent);
}

bool WindowRegistry::abre(const QString& chave, QWidget* parent) const
{
    // destroyed when the modal run ends, also when a handler inside it failed
    std::unique_ptr<QDialog> w(cria(chave, parent));
    if (!w)
        return false;
    // The unique_ptr already deletes the dialog. Delete-on-close is turned off so that a factory
    // setting it cannot cause a second deletion when exec returns.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->exec();
    return true;
}

} // namespace shell

#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace shell {

// Where each subsystem plugs in the windows the main window opens. Keys are
// action names ("CadCliente") or menu commands ("Backup", "ConsultaProdutos").
class WindowRegistry {
public:
    using Fabrica = std::function<QDialog*(QWidget* parent)>;

    static WindowRegistry& instance();

    void registra(const QString& chave, Fabrica fabrica);
    bool tem(const QString& chave) const;
    // Every key registered, sorted.
    QStringList chaves() const;
    QDialog* cria(const QString& chave, QWidget* parent) const;
    // Creates, shows modally and destroys the window; false when none is registered.
    bool abre(const QString& chave, QWidget* parent) const;

private:
    QHash<QString, Fabrica> m_fabricas;
};

} // namespace shell

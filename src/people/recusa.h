#pragma once
#include "db/entrada.h"
#include "shell/dialogs.h"

#include <QString>
#include <stdexcept>

namespace people {

// A write the registry's rules refuse (a field too long, a document already
// taken, a row deleted meanwhile). The text is shown to the user as it is.
class Recusa : public db::Recusa {
public:
    explicit Recusa(const QString& texto, const QString& caption = QStringLiteral("Atenção"),
                    shell::Icon icone = shell::Icon::Warning)
        : db::Recusa(texto), m_caption(caption), m_icone(icone)
    {
    }
    QString caption() const { return m_caption; }
    shell::Icon icone() const { return m_icone; }

private:
    QString m_caption;
    shell::Icon m_icone;
};

// What a guarded deletion came to.
enum class Exclusao { Excluido, Recusado, NaoEncontrado };

// The most rows a list shows per keystroke; the client table runs to hundreds of thousands.
inline constexpr int kLinhasLista = 500;

} // namespace people

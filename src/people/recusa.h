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
                    shell::Icon icone = shell::Icon::Warning, const QString& campo = {})
        : db::Recusa(texto), m_caption(caption), m_icone(icone), m_campo(campo)
    {
    }
    QString caption() const { return m_caption; }
    shell::Icon icone() const { return m_icone; }
    // The object name of the field to fix ("edtCliente"), empty when none.
    QString campo() const { return m_campo; }

private:
    QString m_caption;
    shell::Icon m_icone;
    QString m_campo;
};

// Shows the refusal and puts the focus on the field it names, when the
// window has it (on its page).
void mostraRecusa(QWidget* janela, const Recusa& r);

// The check every registry runs on saving a state code.
QString mensagemUfInvalida();

// What a guarded deletion came to.
enum class Exclusao { Excluido, Recusado, NaoEncontrado };

// The most rows a list shows per keystroke; the client table runs to hundreds of thousands.
inline constexpr int kLinhasLista = 500;

} // namespace people

#include "limitecaracteres.h"

#include "db/entrada.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace shell {

namespace {

class LimiteCaracteres : public QValidator {
public:
    LimiteCaracteres(int maximo, const QValidator* anterior, QObject* parent)
        : QValidator(parent), m_maximo(maximo), m_anterior(anterior)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        if (db::caracteres(input) > m_maximo) {
            // what goes past the limit is dropped at a character boundary, as a
            // paste into a field with a maximum length always was
            const QList<uint> pontos = input.toUcs4().first(m_maximo);
            input = QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData()), pontos.size());
            pos = std::min<int>(pos, input.size());
        }
        return m_anterior ? m_anterior->validate(input, pos) : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (m_anterior)
            m_anterior->fixup(input);
    }

private:
    int m_maximo;
    QPointer<const QValidator> m_anterior;
};

} // namespace

void limitaTodos(QWidget* janela)
{
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        // masks size themselves; spin boxes and combos keep their own editor
        if (e->maxLength() >= 32767 || !e->inputMask().isEmpty() || !e->parentWidget()
            || e->parentWidget()->inherits("QAbstractSpinBox") || e->parentWidget()->inherits("QComboBox"))
            continue;
        limitaCaracteres(e, e->maxLength());
    }
}

void limitaCaracteres(QLineEdit* campo, int n)
{
    campo->setMaxLength(32767);
    campo->setValidator(new LimiteCaracteres(n, campo->validator(), campo));
}

} // namespace shell

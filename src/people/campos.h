#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QWidget;

// Input boxes of the people registries.
namespace people {

// Text typed in upper case (names, addresses, cities).
QLineEdit* campoMaiusculo(QWidget* parent, const QString& nome);
// A box with an input mask ("99.999-999;_").
QLineEdit* campoMascara(QWidget* parent, const QString& nome, const QString& mascara);
QLineEdit* campoData(QWidget* parent, const QString& nome);
// Phone box: formats as typed to "(99)9999-9999" or, with an eleventh digit,
// the mobile form "(99)99999-9999".
QLineEdit* campoTelefone(QWidget* parent, const QString& nome);
QString formataTelefone(const QString& digitado);

// What a masked box holds: empty when only the mask shows, otherwise the text
// with its punctuation (a missing digit kept as a space).
QString textoMascara(const QLineEdit* e);
// The part typed from the start of a masked search box, without trailing punctuation.
QString inicioDigitado(const QLineEdit* e);

// Date of a dd/mm/yyyy box; ok is false when something is typed that is no date.
QDate dataDigitada(const QLineEdit* e, bool* ok);
void mostraData(QLineEdit* e, const QDate& d);
// Grid text for dates.
void formataDatas(QList<QVariantMap>& linhas, const QStringList& colunas);

// Radio group whose buttons carry their stored value; none checked is allowed.
QButtonGroup* grupoRadio(QGroupBox* caixa, const QList<QPair<QString, QString>>& opcoes);
QString valorMarcado(const QButtonGroup* g);
void marca(QButtonGroup* g, const QString& valor);

} // namespace people

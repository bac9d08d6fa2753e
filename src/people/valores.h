#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// Small conversions shared by the registries' statements.
namespace people {

// Empty text / invalid date go in as NULL.
QVariant texto(const QString& t);
QVariant data(const QDate& d);
QString textoDe(const QVariant& v);  // NULL reads as ""

// Characters as the database counts them (an emoji is one).
int caracteres(const QString& t);
// Throws Recusa when t is longer than maximo characters.
void confereTamanho(const QString& t, int maximo, const QString& rotulo);

} // namespace people

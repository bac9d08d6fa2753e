#pragma once
#include "db/database.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The searches the registry windows run on every keystroke, as those windows
// will run them: a typed prefix (or "contains") bound, ordered, bounded.
// Each one is replaced by its window's operation when that lands.
namespace bench::lookups {

struct Statement {
    QString sql;
    QVariantList params;
};

Statement clientesPorNome(const QString& typed, bool contains);
Statement produtosPorDescricao(const QString& typed, bool contains);
Statement funcionariosPorNome(const QString& typed);
Statement login(const QString& login);
// The seven counts of the main window's alert list, in the order it runs them.
QList<Statement> alertasOS();
// The same seven counts in one pass, as the main window's operation runs them.
Statement alertasOSUmaPassada();

QList<QVariantMap> run(const Statement& s, const QString& conn = db::Database::kMain);

} // namespace bench::lookups

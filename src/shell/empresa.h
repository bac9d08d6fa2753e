#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The shop's own data: the single row of cadempresa.
namespace shell {

// Columns the company window edits.
const QStringList& colunasEmpresa();

// The row, or an empty map when the database has none yet.
QVariantMap lerEmpresa();

// Writes the row: edits the one that exists, inserts it when the table is
// still empty. Columns missing from valores are left alone. Returns its id.
qlonglong gravaEmpresa(const QVariantMap& valores);

// The PIX group as typed. All blank leaves the shop without PIX; otherwise each
// field must pass its check. Fills valores with what the row keeps (key in its
// normal form, name and city as the BR Code carries them) or returns the
// message naming the field at fault.
QString pixDaEmpresa(const QString& tipo, const QString& chave, const QString& nome, const QString& cidade,
                     QVariantMap* valores);

// The shop's logo: the picture file's bytes in the company row (empty: none).
// Written to the row gravaEmpresa keeps; there must be one.
void gravaLogoEmpresa(const QByteArray& imagem);

// Phone typed with or without its mask: 10 digits give "(99)9999-9999",
// 11 digits (today's mobiles) "(99)99999-9999"; anything else stays as typed.
QString formataTelefone(const QString& texto);

} // namespace shell

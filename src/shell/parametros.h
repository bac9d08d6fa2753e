#pragma once
#include <QString>
#include <QVariantMap>

// The settings rows: cadparametos and paramgerais, one row each.
namespace shell {

enum class TipoCodigo { Conta, Banco, Moeda };

// The lookups shown beside the code fields of the parameters window. An empty
// result means the code points to nothing (or, for a payment mean with a kind,
// to a mean of another kind).
QString nomeConta(qlonglong codconta);
QString nomeBanco(qlonglong codbanco);
QString nomeMoeda(qlonglong codmoeda, const QString& tipo = {});

// The first row of each table merged in one map (paramgerais gives UsaChassi).
QVariantMap lerParametros();

// Writes both rows in one transaction. Keys are cadparametos columns plus
// "UsaChassi"; a missing row is created (a new database may lack it).
void gravaParametros(const QVariantMap& valores);

// A file inside the photo folder, whether or not the folder was typed with
// its closing separator ("C:\fotos\" or "C:\fotos", "/srv/fotos/" or "/srv/fotos").
QString caminhoFoto(const QString& pasta, const QString& arquivo);

} // namespace shell

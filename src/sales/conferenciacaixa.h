#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace reports {
class MatrixPrinter;
}

namespace sales {

// The cash conference on the text printer: the detail of what the open cash
// period received (recebidosAnaliticos), 66-line pages with the heads
// repeated, then the summary by currency and the grand total.
void imprimeConferencia(reports::MatrixPrinter& printer, const QList<QVariantMap>& analiticos,
                        const QList<QVariantMap>& sinteticos, qint64 totalCentavos, const QString& usuario,
                        const QDateTime& emitido);

} // namespace sales

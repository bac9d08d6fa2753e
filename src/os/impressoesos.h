#pragma once
#include "reports/matrixdocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

// The printouts of the follow-up list: the OS copy, the plain and the priced
// estimate, and the receipt (or, under factory warranty, the delivery protocol).
// Each is laid out as a document (tests read it) and shown in the preview.
namespace os {

// The OS copy on the 89-line form: asks for the number of copies ("1" or "2").
// Returns false when nothing was printed.
bool imprimeCopiaOS(qlonglong numped, QWidget* parent);
reports::MatrixDocument documentoCopiaOS(qlonglong numped, int copias, const QString& usuario);

// The plain estimate for the workshop's evaluation.
bool imprimeOrcamento(qlonglong numped, QWidget* parent);
reports::MatrixDocument documentoOrcamento(qlonglong numped, const QDateTime& agora);

// The priced estimate: asks first, refuses an order without lines or under warranty.
bool imprimeOrcamentoComValor(qlonglong numped, QWidget* parent);
reports::MatrixDocument documentoOrcamentoComValor(qlonglong numped, const QDate& hoje, const QString& usuario);

// The receipt of a billed OS (with the 90-day guarantee), or the two-page delivery
// protocol of a warranty OS. Refuses an OS that did not go through the cash desk.
bool imprimeRecibo(qlonglong numped, const QDate& dtfatura, QWidget* parent);
reports::MatrixDocument documentoRecibo(qlonglong numped, const QDate& hoje, const QString& usuario);

} // namespace os

#pragma once
#include <QImage>
#include <QString>

// A QR code drawn by libqrencode (error correction M), for screen and paper.
namespace reports {

// One black or white pixel per module, times escala, with the four-module
// quiet zone scanners need around it. A null image when the text does not fit.
QImage imagemQrCode(const QString& texto, int escala);

} // namespace reports

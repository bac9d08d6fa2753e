/*
 * Encodes a text's UTF-8 bytes with libqrencode and draws the symbol as a one-bit image. A
 * four-module white border surrounds it. The image is scaled up by a whole factor without
 * smoothing.
 */
#include "qrcode.h"

#include <qrencode.h>

namespace reports {

QImage imagemQrCode(const QString& texto, int escala)
{
    const QByteArray dados = texto.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the data.
    QRcode* qr = QRcode_encodeData(dados.size(), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_M);
    if (!qr)
        return {};
    constexpr int kMargem = 4;
    // A 21-module symbol gives a 29-pixel side with its margins.
    const int lado = qr->width + 2 * kMargem;
    QImage modulos(lado, lado, QImage::Format_Mono);
    modulos.setColor(0, qRgb(255, 255, 255));
    modulos.setColor(1, qRgb(0, 0, 0));
    modulos.fill(0);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                modulos.setPixel(x + kMargem, y + kMargem, 1);
    QRcode_free(qr);
    if (escala <= 1)
        return modulos;
    // FastTransformation repeats pixels, so module edges stay sharp.
    return modulos.scaled(lado * escala, lado * escala, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace reports

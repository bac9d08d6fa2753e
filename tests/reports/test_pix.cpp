/*
 * Checks the PIX payload builder, the key normalizer and the CRC against fixed cases, and confirms
 * that the QR image made from a payload decodes back to the same text. Data-driven slots receive
 * their rows through QFETCH. payloads builds each row and compares it whole or by prefix, then
 * splits it again with campos and checks the closing CRC. refusesWhatDoesNotFit expects an empty
 * payload and a message naming the bad field, and keys checks normalizaChavePix on typed keys.
 * decodifica uses zbar as a separate reader, so the QR check does not depend on the encoder's own
 * view of its output.
 */
#include "reports/qrcode.h"
#include "shell/pix.h"

#include <QTest>

#include <zbar.h>

using namespace shell;
using namespace zbar;

namespace {

// Splits id/length/value fields; an empty list when the lengths do not add up.
QList<QPair<QString, QString>> campos(const QString& p)
{
    QList<QPair<QString, QString>> r;
    int i = 0;
    while (i < p.size()) {
        // A field needs at least its two-digit id and its two-digit length, so a trailing fragment
        // shorter than four characters fails the whole parse.
        if (i + 4 > p.size())
            return {};
        // Example: at "000201…" the id is "00", n is 2, the value is "01" and i moves to 6. toInt
        // gives 0 on a non-numeric length, so such a field reads as empty instead of failing.
        const int n = p.mid(i + 2, 2).toInt();
        if (i + 4 + n > p.size())
            return {};
        r.append({p.mid(i, 2), p.mid(i + 4, n)});
        i += 4 + n;
    }
    return r;
}

// Returns the text of the first QR symbol zbar finds in the image, or an empty string when it
// finds none.
QString decodifica(const QImage& qr)
{
    const QImage cinza = qr.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // Copies only width bytes from each scan line and drops QImage's per-line padding, so the
    // buffer is exactly width×height bytes, as the Y800 format set below expects.
    for (int y = 0; y < cinza.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(cinza.constScanLine(y)), cinza.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Every symbology is switched off before QR is switched back on, so only a QR code can produce
    // text.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, cinza.width(), cinza.height());
    // With a null cleanup handler the buffer stays owned by pixels, which lives until img is
    // destroyed below.
    zbar_image_set_data(img, pixels.constData(), pixels.size(), nullptr);
    QString texto;
    if (zbar_scan_image(scanner, img) > 0)
        texto = QString::fromUtf8(zbar_symbol_get_data(zbar_image_first_symbol(img)));
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(scanner);
    return texto;
}

} // namespace

class TestPix : public QObject {
    Q_OBJECT
private slots:
    void crcIsCcittFalse()
    {
        // the standard check value of CRC-16/CCITT-FALSE
        QCOMPARE(crc16Pix("123456789"), quint16(0x29B1));
    }

    void payloads_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<qlonglong>("centavos");
        QTest::addColumn<QString>("txid");
        QTest::addColumn<QString>("esperado");  // the whole payload, or its start when it ends in "…"
        QTest::newRow("the manual's static example")
            << "123e4567-e12b-12d1-a456-426655440000" << "Fulano de Tal" << "BRASILIA" << 0LL << "***"
            << "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
               "5913Fulano de Tal6008BRASILIA62070503***63041D3D";
        // 123450 cents becomes "1234.50", seven characters, hence the "5407" field. A zero amount,
        // as in the first row, leaves field 54 out entirely.
        QTest::newRow("amount with two decimals")
            << "+5511987654321" << "Loja" << "Campinas" << 123450LL << "OS000123R1"
            << "00020126360014br.gov.bcb.pix0114+551198765432152040000530398654071234.505802BR5904Loja"
               "6008Campinas62140510OS000123R16304…";
        // One cent keeps its leading zero: "0.01" in a field of length 04.
        QTest::newRow("one cent")
            << "52998224725" << "A" << "B" << 1LL << "T1"
            << "00020126330014br.gov.bcb.pix01115299822472552040000530398654040.015802BR5901A6001B62060502T16304…";
        // 999999999999 cents is 9999999999.99, thirteen characters. One cent more is refused in
        // refusesWhatDoesNotFit.
        QTest::newRow("largest amount the field holds")
            << "52998224725" << "A" << "B" << 999999999999LL << "***"
            << "00020126330014br.gov.bcb.pix0111529982247255204000053039865413"
               "9999999999.995802BR5901A6001B62070503***6304…";
        // Once accents are dropped, the name is cut to 25 characters and the city to 15, while a
        // txid of 25 characters is kept whole.
        QTest::newRow("accents dropped, name and city cut")
            << "loja@exemplo.com.br" << "Eletrônica São João Assistência Técnica" << "São José dos Campos" << 0LL
            << "ABCDEFGHIJKLMNOPQRSTUVWXY"
            << "00020126410014br.gov.bcb.pix0119loja@exemplo.com.br5204000053039865802BR"
               "5925Eletronica Sao Joao Assis6015Sao Jose dos Ca62290525ABCDEFGHIJKLMNOPQRSTUVWXY6304…";
    }
    void payloads()
    {
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        QFETCH(QString, cidade);
        QFETCH(qlonglong, centavos);
        QFETCH(QString, txid);
        QFETCH(QString, esperado);
        QString erro;
        const QString p = payloadPix({chave, nome, cidade}, centavos, txid, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // Rows that end in the ellipsis leave the CRC out of the literal. Only the text before it
        // must match, and the CRC is checked further down.
        if (esperado.endsWith(QStringLiteral("…")))
            QCOMPARE(p.left(esperado.size() - 1), esperado.chopped(1));
        else
            QCOMPARE(p, esperado);
        // every field is id, length, value; the CRC closes it over everything before it
        const auto f = campos(p);
        // An empty list means the lengths did not add up, so this also shows that the payload
        // splits exactly into fields.
        QVERIFY(!f.isEmpty());
        QCOMPARE(f.first().first, QStringLiteral("00"));
        QCOMPARE(f.last().first, QStringLiteral("63"));
        // The CRC covers everything except its own four digits, including the "6304" id and
        // length. It is written as four upper-case hex digits padded with zeros, as in the first
        // row's ending.
        QCOMPARE(f.last().second,
                 QStringLiteral("%1").arg(crc16Pix(p.chopped(4).toLatin1()), 4, 16, QLatin1Char('0')).toUpper());
        // and a real decoder reads the same text back from the QR image
        QCOMPARE(decodifica(reports::imagemQrCode(p, 4)), p);
    }

    // Each row breaks one rule and names the word the error message must contain, and the payload
    // must then come back empty.
    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<qlonglong>("centavos");
        QTest::addColumn<QString>("txid");
        QTest::addColumn<QString>("campo");  // the word the message must name
        QTest::newRow("amount above the field") << "52998224725" << "A" << "B" << 1000000000000LL << "***" << "valor";
        QTest::newRow("negative amount") << "52998224725" << "A" << "B" << -1LL << "***" << "valor";
        // A name made only of spaces and punctuation counts as empty once it is cleaned.
        QTest::newRow("name empty after cleaning") << "52998224725" << " ?! " << "B" << 100LL << "***" << "nome";
        QTest::newRow("no city") << "52998224725" << "A" << "" << 100LL << "***" << "cidade";
        QTest::newRow("no key") << "" << "A" << "B" << 100LL << "***" << "chave";
        QTest::newRow("txid with a dash") << "52998224725" << "A" << "B" << 100LL << "OS-1" << "transação";
        // 26 characters is one more than the 25 that payloads_data accepts.
        QTest::newRow("txid of 26") << "52998224725" << "A" << "B" << 100LL << QString(26, QLatin1Char('A'))
                                    << "transação";
    }
    void refusesWhatDoesNotFit()
    {
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        QFETCH(QString, cidade);
        QFETCH(qlonglong, centavos);
        QFETCH(QString, txid);
        QFETCH(QString, campo);
        QString erro;
        QVERIFY(payloadPix({chave, nome, cidade}, centavos, txid, &erro).isEmpty());
        QVERIFY2(erro.contains(campo), qPrintable(erro));
    }

    void keys_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("esperada");  // empty: refused
        // The types travel as int because the column is declared int, and keys turns them back
        // with TipoChavePix(tipo).
        const int cpf = int(TipoChavePix::Cpf), cnpj = int(TipoChavePix::Cnpj), email = int(TipoChavePix::Email),
                  cel = int(TipoChavePix::Celular), uuid = int(TipoChavePix::Aleatoria);
        QTest::newRow("cpf masked") << cpf << "529.982.247-25" << "52998224725";
        QTest::newRow("cpf wrong digit") << cpf << "529.982.247-26" << "";
        QTest::newRow("cpf all the same") << cpf << "111.111.111-11" << "";
        QTest::newRow("cpf short") << cpf << "529.982.247" << "";
        QTest::newRow("cnpj masked") << cnpj << "11.222.333/0001-81" << "11222333000181";
        QTest::newRow("cnpj wrong digit") << cnpj << "11.222.333/0001-82" << "";
        QTest::newRow("email lower-cased") << email << " Loja@Exemplo.COM.br " << "loja@exemplo.com.br";
        QTest::newRow("email without domain") << email << "loja@" << "";
        QTest::newRow("email without at") << email << "loja.exemplo.com" << "";
        // Mobile numbers come out with +55 and the area code. A number with no leading 9 after the
        // area code, or a landline of eight digits, is refused.
        QTest::newRow("mobile with mask") << cel << "(11) 98765-4321" << "+5511987654321";
        QTest::newRow("mobile with country") << cel << "+55 11 98765-4321" << "+5511987654321";
        QTest::newRow("landline") << cel << "(11) 3765-4321" << "";
        QTest::newRow("mobile without 9") << cel << "(11) 38765-4321" << "";
        QTest::newRow("mobile with letters") << cel << "11 9876S-4321" << "";
        QTest::newRow("random key upper") << uuid << "123E4567-E12B-12D1-A456-426655440000"
                                          << "123e4567-e12b-12d1-a456-426655440000";
        QTest::newRow("random key short") << uuid << "123e4567-e12b-12d1-a456-42665544000" << "";
        QTest::newRow("random key not hex") << uuid << "123e4567-e12b-12d1-a456-42665544000g" << "";
        QTest::newRow("empty") << cpf << "  " << "";
    }
    void keys()
    {
        QFETCH(int, tipo);
        QFETCH(QString, digitada);
        QFETCH(QString, esperada);
        QString erro;
        const QString chave = normalizaChavePix(TipoChavePix(tipo), digitada, &erro);
        QCOMPARE(chave, esperada);
        // The error is set exactly when the key is refused, and every refusal message must mention
        // "chave PIX" in any letter case.
        QCOMPARE(erro.isEmpty(), !esperada.isEmpty());
        if (!erro.isEmpty())
            QVERIFY2(erro.contains(QStringLiteral("chave PIX"), Qt::CaseInsensitive), qPrintable(erro));
    }
};

QTEST_MAIN(TestPix)
#include "test_pix.moc"

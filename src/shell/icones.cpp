/*
 * Supplies the main window's icons. A theme icon is used when the desktop has one by the given
 * name; otherwise the program paints a rounded tile at 16, 24 and 32 pixels. iconeDaAcao resolves
 * an action through two fixed tables, first by the action's own name and then by its category, and
 * passes the chosen theme name, colour and mark to icone. Both tables are built once, on first
 * use.
 */
#include "icones.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace shell {

namespace {

QPixmap desenha(int lado, const QColor& cor, const QString& marca)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(cor.darker(140));
    g.setBrush(cor);
    // At lado=32 the margin is 2, so the tile is 28x28 with a corner radius of 6.4. The bold font
    // is int(32*0.42)=13 px for a two-letter mark, or int(32*0.6)=19 px for a single character
    // such as "X".
    const qreal m = lado / 16.0;
    g.drawRoundedRect(QRectF(m, m, lado - 2 * m, lado - 2 * m), lado / 5.0, lado / 5.0);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(int(lado * (marca.size() > 1 ? 0.42 : 0.6)));
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, marca);
    return p;
}

// One table entry holds the theme icon name, the tile colour and the mark drawn on the tile; the
// mark is UTF-8.
struct Figura {
    const char* tema;
    QColor cor;
    const char* marca;
};

const QHash<QString, Figura>& figuras()
{
    static const QHash<QString, Figura> f{
        {QStringLiteral("CadCliente"), {"contact-new", QColor(0x2e, 0x7d, 0x32), "Cl"}},
        {QStringLiteral("CadProduto"), {"package-x-generic", QColor(0x8d, 0x6e, 0x63), "Pr"}},
        {QStringLiteral("OpOSParticular"), {"document-new", QColor(0x15, 0x65, 0xc0), "OS"}},
        {QStringLiteral("OpLancLaudo"), {"accessories-text-editor", QColor(0x6a, 0x1b, 0x9a), "La"}},
        {QStringLiteral("OpProcOS"), {"system-search", QColor(0x00, 0x83, 0x8f), "Ed"}},
        {QStringLiteral("OpCaixa"), {"accessories-calculator", QColor(0xef, 0x6c, 0x00), "R$"}},
        {QStringLiteral("Logoff"), {"system-log-out", QColor(0x54, 0x6e, 0x7a), "Lo"}},
        {QStringLiteral("Sair"), {"application-exit", QColor(0xc6, 0x28, 0x28), "X"}},
        {QStringLiteral("Backup"), {"document-save", QColor(0x37, 0x47, 0x4f), "Bk"}},
        {QStringLiteral("Importador"), {"document-open", QColor(0x37, 0x47, 0x4f), "Im"}},
        {QStringLiteral("Sistema"), {"help-about", QColor(0x15, 0x65, 0xc0), "?"}},
        {QStringLiteral("CadUsuario"), {"system-users", QColor(0x45, 0x5a, 0x64), "Us"}},
        {QStringLiteral("CadEmpresa"), {"go-home", QColor(0x45, 0x5a, 0x64), "Em"}},
        {QStringLiteral("OpVendas"), {"emblem-money", QColor(0xef, 0x6c, 0x00), "Vd"}},
        {QStringLiteral("OpBuscaOS"), {"edit-find", QColor(0x00, 0x83, 0x8f), "Bu"}},
        {QStringLiteral("CadAgenda"), {"x-office-calendar", QColor(0x6a, 0x1b, 0x9a), "Ag"}},
    };
    return f;
}

const QHash<QString, Figura>& categorias()
{
    // Keys must match the category text exactly, accents included: "Operações" has its accents
    // here, but "Relatorios" and "Analises" are written without them.
    static const QHash<QString, Figura> c{
        {QStringLiteral("Cadastros"), {"document-properties", QColor(0x45, 0x5a, 0x64), "Cd"}},
        {QStringLiteral("Operações"), {"system-run", QColor(0x15, 0x65, 0xc0), "Op"}},
        {QStringLiteral("Relatorios"), {"document-print", QColor(0x37, 0x47, 0x4f), "Re"}},
        {QStringLiteral("Analises"), {"x-office-spreadsheet", QColor(0x2e, 0x7d, 0x32), "An"}},
    };
    return c;
}

} // namespace

QIcon icone(const QString& nomeTema, const QColor& cor, const QString& marca)
{
    // The fallback theme is set only when none is set yet, so a fallback chosen elsewhere is kept.
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    if (QIcon::hasThemeIcon(nomeTema))
        return QIcon::fromTheme(nomeTema);
    QIcon desenhado;
    for (int lado : {16, 24, 32})
        desenhado.addPixmap(desenha(lado, cor, marca));
    return desenhado;
}

QIcon iconeDaAcao(const QString& nome, const QString& categoria)
{
    const Figura* f = nullptr;
    if (auto it = figuras().constFind(nome); it != figuras().cend())
        f = &it.value();
    else if (auto c = categorias().constFind(categoria); c != categorias().cend())
        f = &c.value();
    // When neither table knows the name, the result is the generic run icon, or a blue tile with
    // the name's first two letters ("OpAlgo" gives "Op").
    if (!f)
        return icone(QStringLiteral("system-run"), QColor(0x15, 0x65, 0xc0), nome.left(2));
    return icone(QString::fromLatin1(f->tema), f->cor, QString::fromUtf8(f->marca));
}

} // namespace shell

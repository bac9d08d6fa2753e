/*
 * Assigns Alt letters so that no two entries in one scope share a letter. A window's push buttons,
 * buttons, labels with a buddy, group boxes and menu-bar titles share one set; each menu's entries
 * have their own set. A caption that already has a mark keeps it and reserves its letter.
 * comAtalho picks a free ASCII letter or digit, preferring the start of a word.
 */
#include "atalhos.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace shell {

namespace {

// Only what a keyboard types with Alt: a caption's "É" is no key of its own.
bool letraDeTecla(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

void reserva(const QString& texto, QSet<QChar>& usadas)
{
    if (const QChar l = letraDoAtalho(texto); !l.isNull())
        usadas.insert(l);
}

void poeNasAcoes(const QList<QAction*>& acoes, QSet<QChar>& usadas)
{
    // Every letter already marked is reserved before any caption changes, so an early entry cannot
    // take a letter a later one already uses.
    for (QAction* a : acoes)
        reserva(a->text(), usadas);
    for (QAction* a : acoes)
        if (!a->isSeparator() && !a->text().isEmpty())
            a->setText(comAtalho(a->text(), usadas));
}

} // namespace

QChar letraDoAtalho(const QString& texto)
{
    // Stops one short of the end, so a trailing '&' is not a mark. "Salvar && &Sair" skips the
    // doubled pair and returns 's'.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != u'&')
            continue;
        if (texto[i + 1] == u'&') {
            ++i;
            continue;
        }
        return texto[i + 1].toLower();
    }
    return {};
}

QString semAtalho(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'&' && i + 1 < texto.size())
            ++i; // "&&" reads as one '&', "&x" as 'x'
        out += texto[i];
    }
    return out;
}

QString comAtalho(const QString& texto, QSet<QChar>& usadas)
{
    if (const QChar l = letraDoAtalho(texto); !l.isNull()) {
        usadas.insert(l);
        return texto;
    }
    auto livre = [&](qsizetype i) { return letraDeTecla(texto[i]) && !usadas.contains(texto[i].toLower()); };
    qsizetype escolhida = -1;
    // Example: with usadas {s}, "Salvar Tudo" cannot use S, takes T at the next word start and
    // becomes "Salvar &Tudo".
    for (qsizetype i = 0; i < texto.size() && escolhida < 0; ++i)
        if ((i == 0 || !texto[i - 1].isLetterOrNumber()) && texto[i] != u'&' && livre(i))
            escolhida = i;
    for (qsizetype i = 0; i < texto.size() && escolhida < 0; ++i)
        if (livre(i))
            escolhida = i;
    if (escolhida < 0)
        return texto;
    usadas.insert(texto[escolhida].toLower());
    QString out = texto;
    out.insert(escolhida, u'&');
    return out;
}

void poeAtalhos(QMenu* menu)
{
    QSet<QChar> usadas;
    poeNasAcoes(menu->actions(), usadas);
    for (QAction* a : menu->actions())
        if (a->menu())
            poeAtalhos(a->menu());
}

void poeAtalhos(QMenuBar* barra, QSet<QChar>& usadas)
{
    poeNasAcoes(barra->actions(), usadas);
    for (QAction* a : barra->actions())
        if (a->menu())
            poeAtalhos(a->menu());
}

void poeAtalhos(QWidget* janela)
{
    QSet<QChar> usadas;
    // Skips widgets that belong to other top-level windows, such as an open dialog.
    auto daJanela = [janela](QWidget* w) { return w->window() == janela; };
    for (QMenuBar* b : janela->findChildren<QMenuBar*>())
        if (daJanela(b))
            poeAtalhos(b, usadas);
    // letters the window was drawn with stay where they are
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (daJanela(b))
            reserva(b->text(), usadas);
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (daJanela(l) && l->buddy())
            reserva(l->text(), usadas);
    for (QGroupBox* g : janela->findChildren<QGroupBox*>())
        if (daJanela(g))
            reserva(g->title(), usadas);
    // Push buttons' own marks were reserved in the button loop above, so they count before any new
    // letter is chosen.
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (daJanela(b) && !b->text().isEmpty())
            b->setText(comAtalho(b->text(), usadas));
}

} // namespace shell

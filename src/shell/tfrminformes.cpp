/*
 * Builds the "about" dialog with a title, the version from versaoPrograma, a short description, a
 * button that opens the default mail program with a preset recipient and subject via
 * QDesktopServices, and an OK button that accepts the dialog. poeAtalhos adds the program's
 * shortcuts.
 */
#include "tfrminformes.h"
#include "atalhos.h"
#include "startup.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

TfrmInformes::TfrmInformes(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Informações sobre o sistema"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("<h2>Morvek - Gerenciamento de Autorizada</h2>"), this);
    l->addWidget(titulo);
    l->addWidget(new QLabel(QStringLiteral("Versão ") + versaoPrograma(), this));
    l->addWidget(new QLabel(QStringLiteral("Ordens de serviço, vendas de balcão, caixa, contas a pagar e a receber,\n"
                                           "estoque e relatórios para assistências técnicas autorizadas."),
                            this));
    auto* botoes = new QHBoxLayout;
    auto* email = new QPushButton(QStringLiteral("Mande um E-mail"), this);
    connect(email, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:suporte@morvek.com.br?subject=A respeito do sistema.")));
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(email);
    botoes->addStretch(1);
    botoes->addWidget(ok);
    l->addLayout(botoes);
    poeAtalhos(this);
}

} // namespace shell

#include "tfrmimportador.h"
#include "escolhaarquivo.h"
#include "importador.h"

#include "shell/dialogs.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

TfrmImportador::TfrmImportador(QWidget* parent)
    : shell::TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmImportador"));
    setWindowTitle(QStringLiteral("Importador"));
    btnImportar = new QPushButton(QStringLiteral("Importar"), Panel1);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), Panel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnImportar, btnSair})
        b->setMinimumHeight(33);
    barra()->addWidget(btnImportar);
    barra()->addStretch(1);
    barra()->addWidget(btnSair);

    lblArquivo = new QLabel(Panel2);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    lblArquivo->setWordWrap(true);
    area()->addWidget(lblArquivo);
    SpeedButton1 = new QPushButton(QStringLiteral("Importar"), Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setMinimumHeight(40);
    area()->addWidget(SpeedButton1);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFormat(QStringLiteral("%v de %m"));
    ProgressBar1->setValue(0);
    area()->addWidget(ProgressBar1);
    area()->addStretch(1);

    connect(btnImportar, &QPushButton::clicked, this, &TfrmImportador::btnImportarClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmImportador::SpeedButton1Click);
    connect(btnSair, &QPushButton::clicked, this, &TfrmImportador::btnSairClick);
    m_arquivo = QDir::home().filePath(QStringLiteral("lista.xls"));
    lblArquivo->setText(QStringLiteral("Arquivo: ") + QDir::toNativeSeparators(m_arquivo));
    resize(520, 220);
}

bool TfrmImportador::escolheArquivo()
{
    const QString escolhido = stock::escolheArquivo()(
        this, QStringLiteral("Tabela de Preços"), m_arquivo,
        QStringLiteral("Planilhas (*.xls *.xlsx *.csv);;Todos os arquivos (*)"));
    if (escolhido.isEmpty())
        return false;
    m_arquivo = escolhido;
    lblArquivo->setText(QStringLiteral("Arquivo: ") + QDir::toNativeSeparators(m_arquivo));
    return true;
}

void TfrmImportador::btnImportarClick()
{
    if (m_importando || !escolheArquivo())
        return;
    if (!QFileInfo::exists(m_arquivo))
        shell::mensagem(this,
                        QStringLiteral("O arquivo %1 não está na pasta escolhida, por favor, coloque-o e tente novamente")
                            .arg(QFileInfo(m_arquivo).fileName()),
                        QStringLiteral("Atenção"), shell::Icon::Error);
}

void TfrmImportador::SpeedButton1Click()
{
    if (m_importando)
        return;
    if (!QFileInfo::exists(m_arquivo)) {
        shell::mensagem(this,
                        QStringLiteral("Não foi encontrado o arquivo %1, por favor, coloque-o na pasta escolhida e tente "
                                       "executar de novo a rotina")
                            .arg(QDir::toNativeSeparators(m_arquivo)),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    m_importando = true;
    const auto fim = qScopeGuard([this] {
        m_importando = false;
        QApplication::restoreOverrideCursor();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, 0);  // reading: no count yet
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const ListaDePrecos lista = leListaDePrecos(m_arquivo);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    QApplication::restoreOverrideCursor();
    if (!lista.erroArquivo.isEmpty()) {
        shell::mensagem(this, lista.erroArquivo, QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    if (!lista.erros.isEmpty()) {
        shell::mensagem(this,
                        QStringLiteral("A planilha tem linhas com erro e nada foi importado. Corrija-as e importe de "
                                       "novo:\n\n")
                            + lista.erros.join(u'\n'),
                        QStringLiteral("Atenção"), shell::Icon::Error);
        return;
    }
    if (lista.linhas.isEmpty()) {
        shell::mensagem(this, QStringLiteral("A planilha não tem linhas com dados; nada foi importado."),
                        QStringLiteral("Atenção"), shell::Icon::Warning);
        return;
    }
    QStringList existentes;
    if (!executa([&] { existentes = codigosJaCadastrados(lista.linhas); }))
        return;
    if (!existentes.isEmpty()) {
        const QString mostrados = existentes.mid(0, 20).join(QStringLiteral(", "))
                                  + (existentes.size() > 20 ? QStringLiteral(" e outros %1").arg(existentes.size() - 20)
                                                            : QString());
        if (!shell::pergunta(this,
                             QStringLiteral("%1 códigos desta planilha já existem no cadastro de produtos (%2). Importá-la "
                                            "criará esses produtos de novo. Deseja importar mesmo assim?")
                                 .arg(existentes.size())
                                 .arg(mostrados),
                             QStringLiteral("Pergunta"), shell::Icon::Question, false))
            return;
    }
    const int total = int(lista.linhas.size());
    ProgressBar1->setRange(0, total);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = executa([&] {
        importaLista(lista.linhas, [&](int feitas) {
            ProgressBar1->setValue(feitas);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ProgressBar1->setValue(0);
        return;
    }
    setWindowTitle(QString::number(total) + QStringLiteral(" registros importados"));
    shell::mensagem(this, QStringLiteral("%1 registros importados.").arg(total), QStringLiteral("Informação"),
                    shell::Icon::Information);
}

void TfrmImportador::btnSairClick()
{
    if (!m_importando)
        accept();
}

} // namespace stock

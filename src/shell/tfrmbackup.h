#pragma once
#include "shell/backup.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace shell {

// "Backup do Sistema": the day's dump and photo copy from this workstation, into a folder
// the user chooses, and the safe restore of a backup.
class TfrmBackup : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget* parent = nullptr);

    QPushButton* btnSair = nullptr;
    QPushButton* Button2 = nullptr; // "Backup"
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnRestaurar = nullptr;
    QPushButton* btnPasta = nullptr;
    QLineEdit* edtPasta = nullptr;
    QSpinBox* spnGuardar = nullptr; // backups kept (parameters); 0 keeps all
    QProgressBar* Gauge1 = nullptr;
    QLabel* lblAviso = nullptr;     // the folder shares the database's disk
    QLabel* lblSituacao = nullptr;

    // Where the dated folders go (the user's choice, the setting, or what a test chooses) and the tools.
    QString raiz;
    QString ferramenta = QStringLiteral("mariadb-dump");
    QString ferramentaRestauracao = QStringLiteral("mariadb");
    QString registro = registroPadrao();
    Backup* emAndamento() const { return m_backup; }
    bool restaurando() const { return m_restaurando; }

public slots:
    void Button2Click();
    void btnCancelarClick();
    void btnRestaurarClick();
    void btnPastaClick();
    void btnSairClick();

protected:
    void teclaEsc() override { btnSairClick(); }
    void reject() override;

private:
    void terminou(bool ok);
    void mudaPasta(const QString& pasta, bool guarda);
    void ocupado(bool sim);
    Backup* m_backup = nullptr;
    bool m_restaurando = false;
    QString m_pastaDados; // the server's data folder when it runs on this machine
};

} // namespace shell

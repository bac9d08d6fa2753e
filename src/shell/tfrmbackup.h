#pragma once
#include "shell/backup.h"
#include "shell/tfrmmodelo.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace shell {

// "Backup do Sistema": the day's dump and photo copy from this workstation.
class TfrmBackup : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget* parent = nullptr);

    QPushButton* btnSair = nullptr;
    QPushButton* Button2 = nullptr; // "Backup"
    QProgressBar* Gauge1 = nullptr;
    QLabel* lblSituacao = nullptr;

    // Where the dated folders go (the setting, or what a test chooses) and the tool.
    QString raiz;
    QString ferramenta = QStringLiteral("mariadb-dump");
    Backup* emAndamento() const { return m_backup; }

public slots:
    void Button2Click();
    void btnSairClick();

protected:
    void teclaEsc() override { btnSairClick(); }
    void reject() override;

private:
    void terminou(bool ok);
    Backup* m_backup = nullptr;
};

} // namespace shell

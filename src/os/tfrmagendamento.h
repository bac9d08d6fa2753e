#pragma once
#include "agenda.h"

#include "shell/tfrmmodelo.h"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace os {

// "Agendamento de Serviços": the appointment book by day. An appointment is
// picked (opened from the list, created, or taken by the list's pop-up) before
// it can be confirmed, discarded or reopened; each change is guarded on the
// state the list showed.
class TfrmAgendamento : public shell::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAgendamento(QWidget* parent = nullptr);

    QPushButton* btnNovo = nullptr;
    QPushButton* btnAlterar = nullptr;  // "Editar"
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnCanServico = nullptr;   // "Descartar"
    QPushButton* btnConfServico = nullptr;  // "Confirmar"
    QPushButton* btnSair = nullptr;
    QPushButton* btnReabrir = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabCalendario = nullptr;
    QWidget* TabSheet2 = nullptr;  // "Listagem"
    QWidget* TabSheet1 = nullptr;  // "Detalhes"
    QCalendarWidget* MonthCalendar1 = nullptr;
    QLabel* lblData = nullptr;
    QLabel* lblQtde = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lblCodAgenda = nullptr;
    QLabel* lblDtAgenda = nullptr;
    QLabel* lblStatus = nullptr;
    QLineEdit* edtDtServico = nullptr;
    QLineEdit* edtHrServico = nullptr;
    QLineEdit* edtCodCli = nullptr;
    QPushButton* btnBusca = nullptr;
    QPlainTextEdit* memServico = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblTelefone1 = nullptr;
    QLabel* lblTelefone2 = nullptr;
    QLabel* lblTelefone3 = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblCidade = nullptr;
    QLabel* lblBairro = nullptr;
    QLabel* Image1 = nullptr;

    bool editando() const { return m_editando; }
    int codagendaAtual() const { return m_atual; }
    // What the picture shows: "foto" (the client's photo file), "logo" (the
    // shop's logo from the company registry) or "" (neither).
    QString origemImagem() const { return m_origemImagem; }

public slots:
    void MonthCalendar1Click();
    void MonthCalendar1DblClick();
    void DBGrid1DblClick();
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnConfServicoClick();
    void btnCanServicoClick();
    void btnReabrirClick();
    // The list's pop-up: the selected row is picked first.
    void Confirmar1Click();
    void Descartar1Click();
    void Reabrir1Click();
    void btnBuscaClick();
    void edtCodCliExit();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void teclaEsc() override;

private:
    QString m_origemImagem;
    void carregaDia();
    void abreAgendamento(int codagenda, const QString& statusMostrado);
    void mostraCliente();
    void habilita();
    void mudaStatus(const QString& novo, const QString& pergunta);
    bool pegaLinhaSelecionada();

    bool m_editando = false;
    int m_atual = 0;           // the picked appointment; 0 while none
    QString m_statusMostrado;  // its state as the list showed it
    Agendamento m_registro;
};

} // namespace os

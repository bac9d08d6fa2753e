#pragma once
#include "parametros.h"
#include "tfrmmodelo.h"

#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace shell {

// Edits the settings rows. Each code field shows beside it the name of the
// account, bank or payment mean it points to.
class TfrmParametros : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmParametros(QWidget* parent = nullptr);

    static constexpr int kCampos = 15;

    QPushButton* btnEditar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtQtDiasEntrega = nullptr;
    QLineEdit* edtFotos = nullptr;
    QRadioButton* rbVenderAbaixoSim = nullptr;
    QRadioButton* rbVenderAbaixoNao = nullptr;
    QRadioButton* rbUsaChassiSim = nullptr;
    QRadioButton* rbUsaChassiNao = nullptr;

    // edt1..edt15: the code fields; nome(i) the name shown beside field i.
    QLineEdit* edt(int i) const { return m_codigos[i - 1]; }
    QLineEdit* nome(int i) const { return m_nomes[i - 1]; }
    // The field of a cadparametos column.
    QLineEdit* campo(const QString& coluna) const;
    bool editando() const { return m_editando; }

public slots:
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void edt1Exit() { saiCodigo(1); }
    void edt2Exit() { saiCodigo(2); }
    void edt3Exit() { saiCodigo(3); }
    void edt4Exit() { saiCodigo(4); }
    void edt5Exit() { saiCodigo(5); }
    void edt6Exit() { saiCodigo(6); }
    void edt7Exit() { saiCodigo(7); }
    void edt8Exit() { saiCodigo(8); }
    void edt9Exit() { saiCodigo(9); }
    void edt10Exit() { saiCodigo(10); }
    void edt11Exit() { saiCodigo(11); }
    void edt12Exit() { saiCodigo(12); }
    void edt13Exit() { saiCodigo(13); }
    void edt14Exit() { saiCodigo(14); }
    void edt15Exit() { saiCodigo(15); }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    struct Campo {
        QString rotulo;
        QString coluna;
        TipoCodigo tipo;
        QString tipoMoeda;  // kind required when the field is left ("D", "VB")
    };
    static const QList<Campo>& campos();
    void FormCreate();
    void carrega();
    void estadoNavegando();
    void saiCodigo(int i);
    // Runs the field's lookup and shows the name; false when nothing was found.
    bool procura(int i, bool comTipo);

    QList<QLineEdit*> m_codigos;
    QList<QLineEdit*> m_nomes;
    QVariantMap m_lidos;
    bool m_editando = false;
    bool m_saindo = false;
};

} // namespace shell

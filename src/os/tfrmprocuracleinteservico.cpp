/*
 * Lets the appointment book's client search switch between name, CPF and CNPJ. A radio group in
 * the extra row picks the filter. FiltrosClick resets the box with that filter's input mask and
 * label, then searches again. preparaBusca turns the checked id into a FiltroClienteServico and
 * captures the typed start. busca just runs that same closure on the spot, so the immediate and
 * background paths search alike.
 */
#include "tfrmprocuracleinteservico.h"

#include "people/campos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace os {

TfrmProcuraCleinteServico::TfrmProcuraCleinteServico(QWidget* parent)
    : PesquisaLista(parent, QStringLiteral("Procura Cliente"), QStringLiteral("Digite o Nome do Cliente:"),
                    {{QStringLiteral("codcli"), QStringLiteral("Código")},
                     {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                     {QStringLiteral("endereco"), QStringLiteral("Endereço")},
                     {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                     {QStringLiteral("cidade"), QStringLiteral("Cidade")},
                     {QStringLiteral("uf"), QStringLiteral("UF")},
                     {QStringLiteral("cep"), QStringLiteral("CEP")},
                     {QStringLiteral("tel1"), QStringLiteral("Telefone1")},
                     {QStringLiteral("tel2"), QStringLiteral("Telefone2")},
                     {QStringLiteral("tel3"), QStringLiteral("Telefone3")},
                     {QStringLiteral("mae"), QStringLiteral("Mãe")},
                     {QStringLiteral("pai"), QStringLiteral("Pai")},
                     {QStringLiteral("obs"), QStringLiteral("Obs")}})
{
    setObjectName(QStringLiteral("frmProcuraCleinteServico"));
    resize(900, 460);
    auto* caixa = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* l = new QHBoxLayout(caixa);
    Filtros = new QButtonGroup(this);
    int id = 0;
    // Ids follow the loop order: 0 is name, 1 is CPF and 2 is CNPJ. FiltrosClick and preparaBusca
    // map the same ids, so changing this list means changing both.
    for (const QString& t : {QStringLiteral("Cliente"), QStringLiteral("CPF"), QStringLiteral("CNPJ")}) {
        auto* b = new QRadioButton(t, caixa);
        Filtros->addButton(b, id++);
        l->addWidget(b);
    }
    // Name is the starting filter, so the first search below runs by name with no mask.
    Filtros->button(0)->setChecked(true);
    linhaExtra()->addWidget(caixa);
    linhaExtra()->addStretch(1);
    connect(Filtros, &QButtonGroup::idClicked, this, &TfrmProcuraCleinteServico::FiltrosClick);
    pesquisa();
    buscaEmSegundoPlano();
}

void TfrmProcuraCleinteServico::FiltrosClick()
{
    const int id = Filtros->checkedId();
    {
        // The box's signals are blocked while it is cleared and re-masked, so those changes raise
        // no text notifications. The single pesquisa at the end then searches once with the new
        // filter.
        const QSignalBlocker semBusca(edtPesquisa);
        edtPesquisa->clear();
        // An empty mask for the name filter lets free text be typed again after CPF or CNPJ.
        edtPesquisa->setInputMask(id == 2 ? QStringLiteral("99.999.999/9999-99;_")
                                  : id == 1 ? QStringLiteral("999.999.999-99;_")
                                            : QString());
    }
    Label1->setText(id == 2 ? QStringLiteral("Digite o CNPJ do Cliente:")
                    : id == 1 ? QStringLiteral("Digite o CPF do Cliente:")
                              : QStringLiteral("Digite o Nome do Cliente:"));
    pesquisa();
}

QList<QVariantMap> TfrmProcuraCleinteServico::busca(const QString&)
{
    return preparaBusca()();
}

stock::PesquisaLista::Busca TfrmProcuraCleinteServico::preparaBusca()
{
    // the filter and the masked text are read here, not in the worker
    const int id = Filtros ? Filtros->checkedId() : 0;
    const FiltroClienteServico filtro = id == 2   ? FiltroClienteServico::CNPJ
                                        : id == 1 ? FiltroClienteServico::CPF
                                                  : FiltroClienteServico::Cliente;
    // The filter and the typed start are copied into the closure. The worker then runs
    // procuraClienteServico without touching any widget.
    return [filtro, texto = people::inicioDigitado(edtPesquisa)] { return procuraClienteServico(filtro, texto); };
}

std::optional<int> TfrmProcuraCleinteServico::escolhe(QWidget* parent)
{
    TfrmProcuraCleinteServico janela(parent);
    return abre(janela, {});
}

} // namespace os

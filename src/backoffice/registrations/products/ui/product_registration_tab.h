#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QObject>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_layout.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::fiscal {
class TFscGTIN;
}

namespace tavil::backoffice {

class TCamposFiscaisProduto;
class TCamposRegistroProduto;
class TCamposDadosProduto;

// The product form's first tab, "Cadastro", over the form's record: description, item type, unit (with its
// registration), grid/serial control, price with cost and margin, average cost, quantity with the reserved
// one, bar code with the GTIN look-up and the weighed-product code, the tax-rule service's panel, NCM with
// its check and CEST with its chooser, CST NFe, commission and the promotion; the fiscal codes
// (`fiscais`) and the registration fields (`registro`) are its own sections.
// Tells of a mouse press on the widgets it watches.
class AbreGradeAoClicar : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override;
Q_SIGNALS:
    void clicado();
};

class TAbaCadastroProduto : public TAbaProduto
{
    Q_OBJECT
    friend class TCamposFiscaisProduto;
    friend class TCamposRegistroProduto;
    friend class TCamposDadosProduto;

public:
    // What the tab asks of the form.
    struct Ligacoes : TLigacoesAbaProduto
    {
        // The NF-e rate chosen on "Tributos Adicionais".
        std::function<QString()> taxaNFe;
        // Saves a new product without closing the form; false when it was not saved.
        std::function<bool()> gravaProdutoNovo;
        // The rights of the logged-in employee in module 50.
        std::function<QString()> permissoesEstoque;
        // An item type or a grid/serial control chosen in their lists.
        std::function<void()> tipoItemEscolhido, controleEscolhido;
        // Brings the "Grade" tab forward.
        std::function<void()> mostraGrade;
    };

    TAbaCadastroProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                        const TParametrosProduto &parametros, Ligacoes ligacoes, QWidget *parent = nullptr);

    QLineEdit *KvDBEditDescricao = nullptr, *KvDBEditPreco = nullptr, *KvDBEditCustoCompra = nullptr,
              *KvDBEditQuantidade = nullptr, *KvDBEditNCM = nullptr, *KvDBEditCodBarras = nullptr,
              *KvDBEditComissao = nullptr, *dbedtPRC_PROMOCIONAL = nullptr, *dblCST = nullptr,
              *KvDBEditCustoMedio = nullptr, *KvDBEditLucroBruto = nullptr, *KvDBEditCEST = nullptr;
    QComboBox *dblEST_TIPO_ITEM_SIS = nullptr, *dblUni_Medida = nullptr, *rgGradeSerie = nullptr;
    // The colour and size of the current grid item, shown for a grid product; a click opens "Grade".
    QWidget *PanelExibeGrade = nullptr;
    QLineEdit *edtExibeCor = nullptr, *edtExibeTamanho = nullptr;
    QCheckBox *chbxPeriodo = nullptr, *chbxDiasSemana = nullptr;
    std::array<QCheckBox *, 7> chbxDias{};
    QDateEdit *dtpDataInicio = nullptr, *dtpDataFim = nullptr;
    // "Qtd. Reserva:" with the documents that reserve the current identifier.
    QLabel *lblQtdReserva = nullptr;
    QPushButton *btnDetalhesReserva = nullptr;
    // The weighed-product button: the bar code of a "KG"/"KU" product without one.
    QPushButton *btnCodigoBarrasProdutoPesado = nullptr;
    // The fiscal codes (CST CF-e, CSOSN, IPI, CENQ, MVA, reference unit, service) and the registration fields
    // (group, reference, supplier, status, medicine, CFOP, notes, wholesale, weekday times).
    TCamposFiscaisProduto *fiscais = nullptr;
    TCamposRegistroProduto *registro = nullptr;
    TCamposDadosProduto *dados = nullptr;
    // Finishes the GTIN component's set-up after the settings (another address or certificate chain).
    std::function<void(fiscal::TFscGTIN &)> ajusteGTIN;

    // The record into the controls, and back.
    void mostra();
    void le();
    // The layout of the item type (the goods' rows, the service's, the grid/serial choice).
    void ajusta(const TLayoutTipoItem &layout);
    // The item type and the grid/serial control as chosen in their lists (-1: no type).
    int tipoItemEscolhido() const;
    QString gradeSerieEscolhida() const;
    // "Qtd. Reserva:" of the current identifier again.
    void mostraReserva();

    // Leaving either quantity edit (this tab's or the grid panel's): empty is 0; out of range refused,
    // cleared, this tab's edit focused.
    bool KvDBEditQuantidadeExit(QLineEdit *edit);
    // The range check of a typed amount: refused, the field is cleared and keeps the focus.
    // `exigePositivo`: a typed value must also be above 0 (an empty edit passes).
    bool confereFaixa(QLineEdit *edit, const QString &nome, bool exigePositivo = false);
    void KvDBEditLucroBrutoExit();
    // The margin from the purchase cost and the sale price (not for a service).
    void bitBtnCalcLucroClick();
    // The sale-price assistant over the product's cost; its price and margin taken on OK (not for a service).
    void btnAssistente_precoClick();
    // The NCM and CEST tools, and the CST NFe check with the base warning (a CST typed gives the goods'
    // origin its first digit).
    void KvDBEditNCMExit();
    void BitBtnValidaNCMClick();
    void btnCESTClick();
    void dblCSTExit();
    void btnConsultaGTINClick();
    // Leaving the bar code or the complementary description: the bar code's checks, then (moving on to the
    // complementary description) the tax-rule query by the bar code.
    void KvDBEditCodBarrasExit();
    // The same checks on a code and reference typed elsewhere for the current item (the grid's panel), with
    // this tab's unit; a weighed-product code may turn the unit to "KG" here.
    std::optional<FalhaProduto> ConfereCodigoDoItem(QString &codigo, QString &referencia);
    void btnCodigoBarrasProdutoPesadoClick();
    // The "RF" button (on the registration fields) and the weighed-product button by the unit and bar code.
    void AjustaBotaoReferencia();
    void btnDetalhesReservaClick();
    // The unit registration's button, then the unit it created chosen (`escolheUnidadeNova`).
    void btnUni_medidaIncluirClick();
    void escolheUnidadeNova(const QString &unidade);

private:
    // The unit list: active units of factor 1 and the product's own unit.
    void recarregaUnidades(const QString &escolhida);

    const TParametrosProduto &m_parametros;
    Ligacoes m_ligacoes;
    QFormLayout *m_form = nullptr;
    int m_linhaNcm = -1;
    // The tax-rule service's panel (shows the state of the goods row on screen).
    QWidget *m_painelIMendes = nullptr;
};

} // namespace tavil::backoffice

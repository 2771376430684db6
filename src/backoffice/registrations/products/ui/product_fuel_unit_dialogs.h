#pragma once

#include <array>

#include <QDialog>

#include "backoffice/registrations/products/product_record.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tavil::backoffice {

// "Cadastro Adicional" (the product form captions it "Informações adicionais para GLP"): the fuel data of an
// identifier with an ANP code. The product form gives a copy of its fuel row and takes `dados` back on OK;
// nothing is written until the product's save.
class TFCadEstoqueAdicionais : public QDialog
{
    Q_OBJECT
public:
    TFCadEstoqueAdicionais(const TDadosCombustivel &dados, const QString &anp, QWidget *parent = nullptr);

    TDadosCombustivel dados;
    QLineEdit *edtDescricaoAnp = nullptr, *edtUnidadeTributavel = nullptr;
    // % GLP, % GN nacional, % GN importado, starting value, taxable quantity, ad rem rate, ad rem rate
    // withheld, ad rem reduction, taxable quantity withheld, deferral, quantity taxed (ICMS base), biodiesel.
    enum Campo {
        cPorGlp,
        cPorGnn,
        cPorGni,
        cVlrPartida,
        cQtdTributavel,
        cAdrem,
        cAdremRet,
        cPerRedAdrem,
        cQtdTribRet,
        cPdif,
        cQtdTributadaBcIcms,
        cPerBiodiesel,
        cTotal
    };
    std::array<QLineEdit *, cTotal> campos{};
    QComboBox *cbMotivoReducao = nullptr;
    QCheckBox *dbAliquotaFixa = nullptr;

    // Checks in order; a refusal shows its warning, focuses its field and keeps the dialog open.
    void BitBtnOKClick();

private:
    bool m_quantidadeVisivel = false;
};

// "Unidade de Medida Referência": the content quantity and unit of the goods row, with the price per unit
// as the labels show it. OK writes them into the row; Cancel puts back the values the row had when loaded.
// The support article on the reference unit that "Saiba mais" opens: [ESTOQUE] ARTIGO_UNIDADE_REFERENCIA of
// tavil.ini, or else article 1647 of the maker's site.
QString EnderecoArtigoUnidadeReferencia();

class TfmUnidadeMedidaReferencia : public QDialog
{
    Q_OBJECT
public:
    // `quantidadeCarregada` and `unidadeCarregada`: the row's values when it was loaded (Cancel's).
    TfmUnidadeMedidaReferencia(TItemProduto &item, Currency precoVenda, Currency quantidadeCarregada,
                               const QString &unidadeCarregada, QWidget *parent = nullptr);

    QLineEdit *edtQuantidade = nullptr;
    QComboBox *cbUnidade = nullptr;
    QLabel *LabelReferencia = nullptr;
    QLabel *lblSaibaMais = nullptr;

    void AtualizaPreview();
    void BitBtnOKClick();
    void BitBtnCancelarClick();

private:
    TItemProduto &m_item;
    Currency m_preco, m_qtdCarregada;
    QString m_unidadeCarregada;
};

} // namespace tavil::backoffice

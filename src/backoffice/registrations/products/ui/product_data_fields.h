#pragma once

#include <QObject>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

class TAbaCadastroProduto;
struct TCadastroProduto;
struct TParametrosProduto;

// The product data of the form's first tab, rows of its form. For goods: the complementary description (right
// under the bar code), minimum quantity and weights, the IPI table exception (digits only), the import
// content sheet, the effective ICMS, IAT and IPPT (a typed period clears either), the last supplier, purchase
// and sale (read only). For every product: the invoice CFOP, income-tax withholding and US-dollar price, the
// registration date (typed only for a new product) with the registering company (shown with the group's
// sharing on), and the two additional fields, captioned by AD_ESTOQUE1 and AD_ESTOQUE2 (hidden when empty).
class TCamposDadosProduto : public QObject
{
public:
    explicit TCamposDadosProduto(TAbaCadastroProduto &pagina);

    // The complementary description's row (placed right after the bar code).
    void montaDescricaoComplementar(QFormLayout *f);
    // The other rows.
    void montaDados(QFormLayout *f);

    QLineEdit *KvDBEditDescCmpl = nullptr, *KvDBEditQtdMinima = nullptr, *KvDBEditPeso = nullptr,
              *KvDBEditPesoLiquido = nullptr, *KvDBEditEXTIPI = nullptr, *KvDBEditFCI = nullptr,
              *KvDBEditICMSEfetivo = nullptr, *KvDBEditUltFornec = nullptr, *KvDBEditUltCompra = nullptr,
              *KvDBEditUltVenda = nullptr, *KvDBEditIRRF = nullptr, *KvDBEditPrcDolar = nullptr,
              *KvDBEditDtCadastro = nullptr, *KvDBEditEmpCadastro = nullptr, *KvDBEditAdicional1 = nullptr,
              *KvDBEditAdicional2 = nullptr;
    QComboBox *ComboBoxIAT = nullptr, *ComboBoxIPPT = nullptr, *dblCFOP_NF = nullptr;

    void mostra();
    void le();
    // The goods rows are hidden for a service.
    void ajusta(bool servico);

private:
    TAbaCadastroProduto &m_pagina;
    platform::db::Connection &m_conexao;
    TCadastroProduto &m_cadastro;
    const TParametrosProduto &m_parametros;
    QWidget *m_linhaQuantidades = nullptr, *m_linhaFiscal = nullptr, *m_linhaIAT = nullptr,
            *m_linhaUltimos = nullptr;
    QWidget *m_rotuloEmpresa = nullptr;
};

} // namespace tavil::backoffice

#pragma once

#include <QDialog>

#include "backoffice/registrations/prices/price_assistant.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "Assistente para calcular o preço de venda": the six percentages, the markup computation on leaving
// each, the explanation panel, and "Aplicar" (the shared parameters and the product's desired profit).
namespace tavil::backoffice {

// The knowledge-base article on the markup index ("/artigos/450" of the maker's site).
QString EnderecoArtigoMarkup();

class TFormAssistentePrecoVenda : public QDialog
{
    Q_OBJECT
public:
    TFormAssistentePrecoVenda(platform::db::Connection &conexao, int idEstoque, QWidget *parent = nullptr);

    // Setting the cost (the composition's when not above 0; raises when there is none).
    void setCusto(platform::Currency custo);
    platform::Currency Custo() const { return FCusto; }
    platform::Currency PrecoVenda() const { return FPrecoVenda; }
    bool simplesNacional = false;

    QLineEdit *edtIcmsSaida, *edtCustoOperacional, *edtOutrosImpostos, *edtComissao, *edtLucro,
        *edtIcmsEntrada;
    QLabel *lblCusto, *lblCusto1, *lblCusto2, *lblCreditoIcms, *lblPrecoVenda, *lblCTV, *lblMarkup,
        *lblLucroBruto;
    QLabel *lblParcelas[5];
    QPushButton *btnAplicar, *BitBtnInfo, *btnCancelar;
    QLabel *lblExplicacao;

    void FormShow();
    // Computes; false with the message shown when the percentages reach 100 %.
    bool Calcula();
    void btnAplicarClick();
    void BitBtnInfoClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TEntradasAssistente Entradas() const;
    platform::db::Connection &m_conexao;
    int m_idEstoque;
    platform::Currency FCusto;
    platform::Currency FPrecoVenda;
    platform::Currency FMargem_PV_Old;
    QStackedWidget *m_paginas;
    bool m_mostrado = false;
    QLabel *m_aviso = nullptr;
};

} // namespace tavil::backoffice

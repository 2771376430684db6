#pragma once

#include <QDialog>

#include "backoffice/documents/sale/imports/entrega_futura.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice::sale_imports {

// "Entrega Futura": the balances of goods billed for future delivery to the invoice's customer, with the
// quantity to deliver now typed per product.
class TFormEntregaFutura : public QDialog
{
    Q_OBJECT
public:
    TFormEntregaFutura(platform::db::Connection &conexao, int ID_Cliente, int ID_NFVenda,
                       QWidget *parent = nullptr);

    // False (after its message) when there is nothing to show: no customer, or no movement for it; the
    // dialog then closes itself when shown.
    bool Carregado() const { return m_carregado; }
    void AddItemNotaAtual(int ID_Identificador, platform::Currency Quantidade);
    // The rows still shown, with the quantities typed.
    std::vector<TLinhaEntregaFutura> Entregas() const;
    // The current row's balance covers its quantity to deliver.
    bool SaldoSuficiente(int linha) const;

    QLabel *lblNomeCliente;
    QTableWidget *grdEntregaFutura;
    QCheckBox *chbProdDevolvidos;
    QPushButton *btnImprimir;
    QPushButton *bbtGrava;
    QPushButton *bbtCancelar;

    void bbtGravaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CarregaSaldos();
    void MostraLinhas();
    // The current row bold on silver, the others plain.
    void PintaLinhaAtual();
    void QuantidadeEditada(int linha, int coluna);

    platform::db::Connection &m_conexao;
    int Fidcliente, FID_NFVenda;
    TSaldosEntregaFutura m_saldos;
    std::vector<int> m_visiveis; // row of the grid -> index in m_saldos.linhas
    bool m_carregado = false;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice::sale_imports

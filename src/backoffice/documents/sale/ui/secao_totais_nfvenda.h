#pragma once

#include <QObject>

class QEvent;
class QLineEdit;
class QWidget;

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The tax and totals section of the sale window ("Cálculo do imposto"): the ICMS, ICMS ST and IPI bases
// and amounts, the products and services totals, the typed freight, insurance, discount and other
// expenses, the invoice's total, and the relieved and monophase ICMS of the last computation. The amounts
// typed go to the header and the invoice is computed again; the tax amounts are typed only on a complementary
// invoice.
class TSecaoTotaisNFVenda : public QObject
{
public:
    TSecaoTotaisNFVenda(TFormNFVenda &janela, QWidget *corpo);

    // The header's totals in the editors.
    void MostraTotais();
    // Freight, insurance or other expenses left: the amount (refused above the limit) written, the
    // invoice computed again when it changed.
    void KvDBEditValorExit(QLineEdit *editor);
    // Entering the discount editor remembers the discount (cVlrDescAtual).
    void KvDBEditDescontoEnter();
    // The discount typed (an amount or "-p" percent) under the manager's ceiling and the promotion lock,
    // spread over the lines.
    void KvDBEditDescontoExit();
    // A new products total typed (or "+n"/"-n" percent): applied to every line as an addition or discount.
    void KvDBEditTotalProdExit();
    // A complementary invoice's tax editors (open only then): the header amount typed goes to the current
    // line too, and the invoice is recomputed by hand.
    void KvDBEditImpostoManualExit(QLineEdit *editor);
    void HabilitaImpostosManuais();

    QLineEdit *KvDBEditBaseICMS = nullptr, *KvDBEditICMS = nullptr, *KvDBEditBaseICMSSub = nullptr,
              *KvDBEditICMSSub = nullptr, *KvDBEditTotalProd = nullptr, *KvDBEditTotalServicos = nullptr,
              *KvDBEditFrete = nullptr, *KvDBEditSeguro = nullptr, *KvDBEditDesconto = nullptr,
              *KvDBEditOutrasDesp = nullptr, *KvDBEditIPI = nullptr, *KvDBEditTotal = nullptr;
    // Shown only: the poverty fund charged by substitution and withheld earlier, the ISS base and value.
    QLineEdit *KvDBEdit8 = nullptr, *KvDBEdit9 = nullptr, *KvDBEditBaseISS = nullptr,
              *KvDBEditVlrISS = nullptr;
    // The last computation's relieved ICMS and monophase ICMS withheld now and earlier (read-only).
    QLineEdit *mskedtICMSDesonerado = nullptr, *mkVLR_ICMS_MONO_RETEN = nullptr,
              *mkVLR_ICMS_MONO_RET = nullptr;
    // The short totals line in sight while the section is closed: discount, products, services, the
    // invoice's total, freight, insurance and other expenses (KvDBEdit1 to KvDBEdit7). Entering one opens the
    // section and goes on to the editor of the same amount.
    QWidget *PanelTotal = nullptr;
    QLineEdit *KvDBEdit1 = nullptr, *KvDBEdit2 = nullptr, *KvDBEdit3 = nullptr, *KvDBEdit4 = nullptr,
              *KvDBEdit5 = nullptr, *KvDBEdit6 = nullptr, *KvDBEdit7 = nullptr;
    // The editors shown only while the section is open.
    QWidget *parteAberta = nullptr;
    // The strip follows the section: in sight only while it is closed.
    void MostraFaixaTotais(bool secaoAberta);

protected:
    // The amounts take digits and the comma (the discount one minus sign too).
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormNFVenda &m_janela;

    void Monta(QWidget *corpo);
    // A strip editor entered or clicked: the section opened, the focus to the editor of the same amount.
    void EntraFaixaTotais(QLineEdit *faixa);
};

} // namespace tavil::backoffice::sale

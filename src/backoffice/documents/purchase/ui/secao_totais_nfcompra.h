#pragma once

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "platform/core/currency.h"

class QCheckBox;
class QEvent;
class QPushButton;
class QWidget;

namespace tavil::platform::ui {
class DBEdit;
}

namespace tavil::backoffice::purchase_form {

// The totals section of the purchase window: the header amounts (freight, insurance, expenses, discount)
// typed and spread over the items, the products and services totals applied to every item, the collapsed
// copy of the main figures, the ICMS-base panel (CODIGO_BASE) and the recomputation when a value changed.
// It builds its widgets into the section's body and works over the purchase's header and items datasets;
// the window routes the focus and key events of the section's widgets to Filtra.
class TSecaoTotaisNFCompra : public TParteNFCompra
{
public:
    TSecaoTotaisNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);

    // The section's focus and key steps (true: the key was consumed).
    bool Filtra(QWidget *w, QEvent *evento);
    // The ICMS-base panel: its boxes from CODIGO_BASE; its OK writes them back and recomputes.
    void PanelConfBaseEnter();
    // "Base do ICMS" and "Base do IPI" enabled as the last tax computation left them.
    void HabilitaBases();
    void ButtonOKBaseClick();
    // Leaving the section: the recomputation a changed value left pending.
    void PanelCalculoImpExit();
    // The IPI base's boxes from CODIGO_BASE_IPI (the panel's OK writes them back).
    void pnlIPIEnter();
    // A click on the IPI-base or the ICMS-base panel hides it (true: the click was consumed).
    bool FiltraPaineis(QObject *objeto, QEvent *evento);

    platform::ui::DBEdit *KvDBEditFrete = nullptr, *KvDBEditSeguro = nullptr, *KvDBEditOutrasDesp = nullptr,
                         *KvDBEditDesconto = nullptr, *KvDBEditTotalProd = nullptr, *KvDBEdit7 = nullptr,
                         *KvDBEdit9 = nullptr, *KvDBEdit10 = nullptr;
    // The collapsed copy (PanelTotal) of the main figures.
    platform::ui::DBEdit *KvDBEdit1 = nullptr, *KvDBEdit2 = nullptr, *KvDBEdit3 = nullptr,
                         *KvDBEdit4 = nullptr, *KvDBEdit5 = nullptr, *KvDBEdit6 = nullptr,
                         *KvDBEdit8 = nullptr;
    QWidget *PanelTotal = nullptr, *PanelConfBase = nullptr;
    QCheckBox *CheckBoxFrete = nullptr, *CheckBoxSeguro = nullptr, *CheckBoxOutrasDespesas = nullptr,
              *CheckBoxImpImport = nullptr, *CheckBoxIPI = nullptr, *chbxDesconto = nullptr;
    QPushButton *ButtonBasesCalculo = nullptr, *ButtonOKBase = nullptr;
    // The IPI-base panel with its five boxes, and "Base do IPI".
    QWidget *pnlIPI = nullptr;
    QCheckBox *chbxIPI[5] = {};
    QPushButton *BitBtnBaseIPI = nullptr;
    // The typed ICMS, its base, the ST base and value (spread over the items when left) and the IPI.
    platform::ui::DBEdit *DBEditBASEICMS = nullptr, *DBEditVLR_ICMS = nullptr, *DBEditBASEICMSST = nullptr,
                         *DBEditVLR_ICMS_ST = nullptr, *DBEditVLR_IPI = nullptr;
    // A value of the section changed: leaving the section recomputes.
    bool bCalcExit_pnlCalculoImp = false;
    bool bAlterouBaseBCICMS = false;

private:
    platform::Currency cValorFrete_Ant, cValorSeguro_Ant, cValorDesp_Ant, cValorDesc_Ant, cValorProd_Ant;
    // the ST base and value on entering their edits; the IPI base's boxes as the panel opened
    platform::Currency cValorBaseICMAnterior, cValorICMAnterior;
    QString sIncluirBaseIPI;
    bool m_recusandoNegativo = false;

    void Monta(QWidget *corpo);
    void MontaPainelIPI(QWidget *corpo);
    platform::Currency *ValorAnterior(platform::ui::DBEdit *edit);
    void ValorCabecalhoEnter(platform::ui::DBEdit *edit);
    void ValorCabecalhoExit(platform::ui::DBEdit *edit, QWidget *novo);
    void TotalExit(platform::ui::DBEdit *edit);
    void BaseSTExit(QWidget *novo);
    void ValorSTExit();
    void ICMSExit();
    void btnIPIOKClick();
    purchase::TBasesIPI BasesIPIMarcadas() const;
};

} // namespace tavil::backoffice::purchase_form

#pragma once

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"

class QEvent;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace tavil::platform::ui {
class DBEdit;
}

namespace tavil::backoffice::purchase_form {

// The dates, the access key and the rural producer's reference of the purchase window: emission and entry
// dates with the entry time (checked as they are left: invalid dates, the entry before the emission), the
// access key with its check button (the key pasted as digits, the tax authority's page opened), and the
// "Prod. Rural" pop-up (series, model, month/year and number of the producer's own invoice). The window
// routes the focus steps to Entra and Sai and the keys to Filtra and FiltraTecla.
class TSecaoDatasChaveNFCompra : public TParteNFCompra
{
public:
    // Builds the access key and the producer's button into `corpo` (the emitter section's body) and the
    // producer's pop-up over the window; the dates come with the supplier (MontaDatas), in the window's tab
    // order.
    TSecaoDatasChaveNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);
    void MontaDatas(QWidget *corpo);

    void DtEmissaoExit();
    void DtEntradaExit();
    void HrEntradaExit();
    void ChaveExit();
    void BitBtnValidarChaveNFEClick();
    void BitBtnPRClick();
    bool PrAnoMesExit();
    void PrAnoMesEnter();
    // The focus entered or left `w`: the enter and exit steps of the section's edits.
    void Entra(QWidget *w);
    void Sai(QWidget *w);
    // The producer's pop-up closed by its "X"; the key's paste as digits (true: the event was consumed).
    bool Filtra(QObject *objeto, QEvent *evento);
    // The keys of the emission date and the producer's number (true: the key was consumed).
    bool FiltraTecla(QObject *objeto, QKeyEvent *tecla);

    platform::ui::DBEdit *DBEditDT_EMISSAO = nullptr, *DBEditDT_ENTRADA = nullptr,
                         *DBEditHR_ENTRADA = nullptr, *C4DBEditNFE_ORIGEM = nullptr;
    QPushButton *BitBtnValidarChaveNFE = nullptr, *BitBtnPR = nullptr;
    QWidget *pnlProdutorRural = nullptr;
    platform::ui::DBEdit *DBEditPR_ANO_MES = nullptr, *DBEditPR_NF_SERIE = nullptr,
                         *DBEditPR_NF_MODELO = nullptr, *DBEditPR_NF_NUMERO = nullptr;

private:
    void MontaChave(QWidget *corpo);
};

} // namespace tavil::backoffice::purchase_form

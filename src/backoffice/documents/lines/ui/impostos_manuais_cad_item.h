#pragma once

#include <QObject>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The manual taxes of a sale line (tab "Venda"): "Informar ICMS e IPI manualmente" with the ICMS base and
// value, the IPI value and, on a price complement, the FCP rate and value; "Informar Valor do PIS e COFINS
// manualmente" with their values (the rates then locked). Leaving any manual edit writes its column and
// IMP_MANUAL ("S" when one of the five has text).
class TImpostosManuaisCadItem : public QObject
{
public:
    // The boxes and panels are added to the tab's form.
    TImpostosManuaisCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // The boxes of a sale line as the line and the remembered choice (NFV_ICMS_IPI_MANUAL) say: a line
    // typed by hand, or a return, keeps its manual taxes shown.
    void AbreVenda(const platform::dataset::ClientDataSet &linha, bool lembrar);
    // A purchase line has no manual taxes.
    void Esconde();
    // The line's manual values in the edits (those the line carries).
    void MostraValores(const platform::dataset::ClientDataSet &linha);
    // The manual box clicked: its edits shown with the line's values (0 when none) or cleared.
    void chbxImpostoManualClick();
    void KvDBEditVLR_BC_ICMS_ManualExit();
    void cbPisCofinsManualClick();

    QCheckBox *chbxImpostoManual = nullptr, *cbPisCofinsManual = nullptr;
    QWidget *pnlImpostosManual = nullptr, *pnlFCP = nullptr, *pnlPisCofinsManual = nullptr;
    QLineEdit *KvDBEditVLR_BC_ICMS_Manual = nullptr, *KvDBEditVLR_ICMS_Manual = nullptr,
              *KvDBEditVLR_IPI_Manual = nullptr, *KvDBEditPorc_FCP_Manual = nullptr,
              *KvDBEditVLR_FCP_Manual = nullptr, *dbedtVLR_PIS_NFV = nullptr, *dbedtVLR_COFINS_NFV = nullptr;

private:
    TFormCadItem &m_editor;
    QWidget *m_aba;
};

} // namespace tavil::backoffice::items

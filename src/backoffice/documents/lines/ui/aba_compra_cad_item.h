#pragma once

#include <QObject>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Compra" of the line-item editor (purchase lines): the ICMS, IPI (as a rate or an amount, with
// its legal framework), PIS and COFINS of the line, the ICMS base and value typed by hand on an import
// ("Cálculo automático" cleared) and the FCP retained by ST from its rate and base.
class TAbaCompraCadItem : public QObject
{
public:
    TAbaCompraCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // The IPI frameworks (TB_CENQ_IPI_SIS, an empty first entry).
    void PreencheEnquadramentos();
    // A recorded line opens its IPI as it was stored: a rate, or an amount (moved to POR_IPI).
    void AbreModoIPI(platform::dataset::ClientDataSet &linha);
    // The line's IPI, and its framework and FCP ST, in the edits.
    void MostraIPI(const platform::dataset::ClientDataSet &linha);
    void MostraCompra(const platform::dataset::ClientDataSet &linha);
    // The IPI as it posts: an amount goes to VLR_IPI (the rate then 0), a rate leaves VLR_IPI 0.
    void GravaIPI(platform::dataset::ClientDataSet &linha);
    // The IPI mode: "Em R$" edits an amount (price decimals), "Em percentual" a rate.
    void cbIPIChange();
    // The FCP retained by ST from its rate and base.
    void CalculaFCPST();
    // A line of an import CFOP (beginning with "3"): the tab "DI" and the box "Cálculo automático";
    // unchecked, the ICMS base and value are typed (VLR_BC_ICMS_DG "S"). Other CFOPs hide them.
    void ExibeCamposImportacao();
    void dbchbVLR_BC_ICMS_DGClick();

    QComboBox *cbIPI = nullptr, *dblCENQ = nullptr;
    QLineEdit *KvDBEditIPI = nullptr, *dbedtVLR_BC_ICMS = nullptr, *KvDBEditValor_ICMS = nullptr,
              *KvDBEditPOR_FCP = nullptr, *KvDBEditBC_FCP = nullptr;
    QLabel *LabelPOR_IPI = nullptr, *lblVLR_BC_ICMS = nullptr, *lblVlrICMS = nullptr,
           *DBTextValorST = nullptr;
    QCheckBox *dbchbVLR_BC_ICMS_DG = nullptr;

private:
    TFormCadItem &m_editor;
};

} // namespace tavil::backoffice::items

#pragma once

#include <QObject>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "ST" of the line-item editor: the ICMS-ST base, value, destination rate and MVA typed for the
// line, the ICMS-substitute value of a sale line (CST 060 or CSOSN 500), the ST retained of a purchase line
// and "Valores de ST da última compra".
class TAbaSTCadItem : public QObject
{
public:
    TAbaSTCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // The ICMS-substitute value of a sale line (CST 060 or CSOSN 500; otherwise hidden and zeroed).
    void ExibeICMSSubstituto();
    // The tab shown (and current) for an MVA, a return CFOP or, on a purchase, an ST CST/CSOSN.
    void ExibeAbaST();
    // "Valores de ST da última compra" (sale lines): the ST values of the product's last purchase.
    void btnSTCompraClick();

    QLineEdit *KvDBEditVLR_BC_ICMS_ST = nullptr, *KvDBEditVLR_ICMS_ST = nullptr,
              *KvDBEditALIQ_ST_DEST = nullptr, *KvDBEditMVA = nullptr, *KvDBedtICMSSubstituto = nullptr;
    QLabel *lblICMSSubstituto = nullptr;
    QWidget *pnlSTRetido = nullptr;

private:
    TFormCadItem &m_editor;
};

} // namespace tavil::backoffice::items

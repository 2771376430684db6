#pragma once

#include "pos/settings/ui/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tavil::pos {

// Page "Impressão": the receipt's printer (a CUPS queue of this station), its kind and left margin, the
// layout, the copies and the exchange voucher; "Teste de Impressão (Margem)" stores the page and prints the
// receipt test.
class TPaginaImpressao : public TPaginaConfiguracao
{
public:
    explicit TPaginaImpressao(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    using TPaginaConfiguracao::Grava;

    void btnTesteMargemClick();

private:
    void aplicaTipoImpressora();
    void aplicaCompTroca();
    void compTrocaClick();

    QComboBox *cbImpressora = nullptr;
    QLineEdit *edtMargemEsquerda = nullptr;
    QRadioButton *rbMiniImpressora = nullptr, *rbImpressoraA4 = nullptr, *rbPorDocumento = nullptr,
                 *rbPorItem = nullptr;
    QButtonGroup *m_tipoCompTroca = nullptr;
    QCheckBox *chkImpressora58mm = nullptr, *chkImpressaoCompleta = nullptr, *chkImpressaoReduzida = nullptr,
              *chk2ViaContingencia = nullptr, *chkImprimirCompTroca = nullptr, *chkItensCompTroca = nullptr,
              *chkAgruparItensCompTroca = nullptr;
    QSpinBox *edtViasPrazo = nullptr, *edtViasCFe = nullptr, *edtDiasTroca = nullptr;
    QPushButton *btnTesteMargem = nullptr;
};

} // namespace tavil::pos

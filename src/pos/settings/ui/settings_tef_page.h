#pragma once

#include <functional>

#include "pos/settings/ui/settings_page.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace tavil::pos {

// Page "TEF / POS": the TEF client's administrative functions ("Por Arquivo" through the card-payment
// choice, "Por DLL" and the managers through their forms), the reduced receipt and the software house's
// CNPJ, and the tabs of the card acquirer and of the POS-terminal integration, each the frame its payments
// subsystem installs (a tab whose frame is not installed says so).
class TPaginaTEF : public TPaginaConfiguracao
{
public:
    explicit TPaginaTEF(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    using TPaginaConfiguracao::Grava;

    // The administrative TEF transaction of the kind chosen (default: the TEF client's file exchange with
    // the station file); replaceable in tests.
    std::function<void(const QString &sTipoTEF)> transacaoAdministrativa;

    // The TEF functions' rule: enabled when a TEF client's folder exists on this station.
    void CarregaTEF();
    void btnPorArquivoClick();
    // Each time the page is chosen the POS-terminal frame reads the tills again, so that one registered
    // meanwhile on the registers' page can be given its terminals.
    void Mostrada();

private:
    QTabWidget *pgcTEF = nullptr;
    QGroupBox *grpFuncoesTEF = nullptr;
    QPushButton *btnPorArquivo = nullptr, *btnPorDLL = nullptr, *btnGerenciadores = nullptr;
    QCheckBox *chkTefReduzido = nullptr;
    QComboBox *cbCnpjSoftHouse = nullptr;
};

} // namespace tavil::pos

#pragma once

#include <functional>
#include <memory>

#include "pos/settings/ui/settings_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavil::platform::posprinter {
class TFscPosPrinter;
}

namespace tavil::pos {

// Page "Gaveta": the receipt printer driven by commands (model and port) and the cash drawer behind it,
// with "Testar Impressora" and "Testar Gaveta" through the page's own receipt-printer component.
class TPaginaGaveta : public TPaginaConfiguracao
{
public:
    explicit TPaginaGaveta(const TContextoPagina &contexto, QWidget *parent = nullptr);
    ~TPaginaGaveta() override;

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    using TPaginaConfiguracao::Grava;

    // The port search (replaceable in tests): the ports the device layer finds.
    std::function<QStringList()> procuraPortas;

    void ConfiguraPosPrinter();
    void btnTestarImpressoraClick();
    void btnTestarGavetaClick();
    void btnProcurarPortasClick();
    platform::posprinter::TFscPosPrinter &PosPrinter() { return *m_posPrinter; }

private:
    void aplicaUsarComando();
    void modeloChange(int indice);
    // Runs a test with the component configured and active, deactivated at the end; an error goes to the
    // program's exception handler.
    void testa(const std::function<void()> &teste);

    std::unique_ptr<platform::posprinter::TFscPosPrinter> m_posPrinter;
    QCheckBox *chkUsarComandoGaveta = nullptr, *chkGavetaInvertido = nullptr;
    QGroupBox *gbImpressora = nullptr, *gbGaveta = nullptr;
    QComboBox *cbModeloImpressora = nullptr, *cbPortaImpressora = nullptr;
    QSpinBox *seNumeroGaveta = nullptr, *seGavetaOn = nullptr, *seGavetaOff = nullptr;
    QLineEdit *edtComandoAbrirGaveta = nullptr;
    QPushButton *btnProcurarPortas = nullptr, *btnComandoPadrao = nullptr, *btnTestarImpressora = nullptr,
                *btnTestarGaveta = nullptr;
    bool m_mudandoModelo = false;
};

} // namespace tavil::pos

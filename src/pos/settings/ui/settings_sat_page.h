#pragma once

#include <functional>

#include "pos/settings/ui/settings_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavil::pos {

// Page "Configurações do CFe SAT" (SP and CE): whether this station signs its CF-e with a SAT device (in
// CE an MF-e) on this computer, through another computer that shares it, or not at all; the layout version;
// in CE the folders of the state's integrator, the validator's key and the MF-e library used without the
// integrator. A choice of place applies to the point of sale's CF-e state at once (the window puts it back
// on a cancel); the server, its port and the layout reach that state when the window saves.
class TPaginaSAT : public TPaginaConfiguracao
{
public:
    explicit TPaginaSAT(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    bool Grava(const TChaveConfiguracao &chave) const override;
    void AposGravar() override;

    // The window's application of the CF-e mode and device place to the point of sale's state.
    std::function<void(const QString &tipoCFe, bool satLocal)> alteraModoCFe;
    // The folder dialog of the three "..." buttons (replaceable in tests): the folder chosen or empty.
    std::function<QString(const QString &pasta)> escolhePasta;
    // The library file dialog of the MF-e library's "..." (replaceable in tests): the file or empty.
    std::function<QString(const QString &pasta)> escolheBiblioteca;
    // The SAT-sharing server's test (default: the client of that server); raises with its reason.
    std::function<bool(const QString &endereco, const QString &porta)> testaServidor;

    void AtualizaCaminhoDLL();
    void btnTestarConexaoClick();
    // Whether the state is CE (the MF-e and its panel).
    bool EhCE() const { return m_ce; }

private:
    void escolheLocal();
    void gravaChavesMFeAgora();
    void abreRegistrado(const QString &classe, bool gravaAntes);
    void escolheCaminhoDll();
    bool local() const;
    bool naoUtiliza() const;

    bool m_ce = false;
    QRadioButton *rbSatLocal = nullptr, *rbSatServidor = nullptr, *rbSatNaoUtilizar = nullptr;
    QRadioButton *rbLayout007 = nullptr, *rbLayout008 = nullptr, *rbLayout009 = nullptr;
    QLabel *lbIP = nullptr, *lbPorta = nullptr, *lbLayout = nullptr;
    QLineEdit *edtSatServidorIP = nullptr, *edtSatServidorPorta = nullptr;
    QPushButton *btnTestarConexao = nullptr, *btnConfigurarSat = nullptr;
    QCheckBox *chkSatSalvarLogXml = nullptr, *chkSatSemIntegrador = nullptr, *chkMfeIEComZeros = nullptr;
    QGroupBox *pnlCE = nullptr;
    QLineEdit *edtMfeInput = nullptr, *edtMfeOutput = nullptr, *edtChaveValidador = nullptr, *edtSatDll = nullptr;
    QLabel *lbCaminhoDll = nullptr;
    QPushButton *btnCaminhoDll = nullptr;
};

// The validator's key CE stations use while none is stored (installation setting [SAT]
// CHAVE_ACESSO_VALIDADOR_PADRAO).
QString ChaveValidadorPadrao();

// Why the MF-e library at `caminho` would not be loaded (outside the installation's folder, or a file others
// may change); empty when it may be. A bare or relative name is taken in the installation's folder.
QString RecusaBibliotecaMFe(const QString &caminho);

} // namespace tavil::pos

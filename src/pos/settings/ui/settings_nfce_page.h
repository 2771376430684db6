#pragma once

#include <functional>

#include "fiscal/certificates/ui/form_selecionar_certificado.h"
#include "pos/settings/ui/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavil::pos {

// Page "Configurações da NFC-e": whether and in which environment the store issues NFC-e, the production
// series, the CSC, the certificate, the XML folder and the printing of the DANFE. Saving in production
// after homologation first cancels the test documents; the environment changes only when all of them are
// done.
class TPaginaConfigNFCe : public TPaginaConfiguracao
{
public:
    explicit TPaginaConfigNFCe(const TContextoPagina &contexto, QWidget *parent = nullptr);

    void Carrega(const TValoresConfiguracao &valores) override;
    void Grava(TValoresConfiguracao &valores) override;
    using TPaginaConfiguracao::Grava;
    void ValoresVerificacao(TValoresConfiguracao &valores) const override;
    bool AntesDeGravar(TValoresConfiguracao &valores) override;
    void AposGravar() override;

    // The environment as read when the window opened.
    QString sAmbienteNFCe;
    // Where the certificates come from (replaceable in tests) and the folder dialog.
    fiscal::FonteCertificados fonteCertificados = fiscal::CertificadosDaMaquina;
    std::function<QString(const QString &atual)> escolhePasta;

    void AtualizaSeries(const QString &selecionar);
    void SelecionaCertificadoWindows();
    void SelecionaCertificadoTavil();

private:
    void ambienteClick();
    void aplicaConfigAvancada();
    void serieClick(bool alterar);
    void avisaPastaXML();

    QString m_repositorio;
    QRadioButton *rbHomologacao = nullptr, *rbProducao = nullptr, *rbNaoUtilizada = nullptr;
    QLabel *lbSerie = nullptr;
    QComboBox *cbSerie = nullptr, *cbVersao = nullptr;
    QPushButton *btnNovaSerie = nullptr, *btnAlterarSerie = nullptr, *btnCertificado = nullptr,
                *btnDefinirConfiguracoes = nullptr;
    QLineEdit *edtIdToken = nullptr, *edtToken = nullptr, *edtNumSerieCertificado = nullptr,
              *edtCaminhoXML = nullptr;
    QCheckBox *chkDadosIntermediador = nullptr, *chkImprimirNFCe = nullptr, *chkConfigAvancadas = nullptr;
};

} // namespace tavil::pos

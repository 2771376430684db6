#pragma once

#include <functional>
#include <optional>

#include <QDialog>

#include "backoffice/finance/bankfiles/boleto_wallet_rules.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Configuração do Boleto de Cobrança": the wallet of one bank account. The opener sets the property "Tag"
// (a wallet's ID_CTA_CART, or "-9" followed by a catalogue ID_CARTEIRA for a new wallet) and "idConta" (the
// account selected in the bank-account browse), then runs it modally. The rules live in
// boleto_wallet_rules.h; the window only shows them.
class TFormConfBoletoDeCobranca : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(qlonglong Tag MEMBER Tag)
    Q_PROPERTY(int idConta MEMBER idConta)
    Q_PROPERTY(bool incluiCarteira MEMBER incluiCarteira)
    Q_PROPERTY(int impressoraBoleto MEMBER impressoraBoleto)
public:
    explicit TFormConfBoletoDeCobranca(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    qlonglong Tag = 0;
    int idConta = 0;
    bool incluiCarteira = false;
    int impressoraBoleto = 0;

    // Reads the wallet (done by the first show; false when it could not be read: the message was shown).
    bool Carrega();
    const TContextoCarteira &Contexto() const { return m_ctx; }

    QLabel *lblBanco, *lblAgencia, *lblConta;
    QLineEdit *edtCarteira;
    QTabWidget *pgcConfig;
    QWidget *tsBoletoRemessa, *tsInstrucoes, *tsFerramentas;
    QComboBox *cbTipoCart, *cbEspecie, *cbAceite, *dblPortador, *cbTipoCobranca, *cbOcorrencia, *cbCnab,
        *cbGeracao;
    QLabel *lblTipoCobranca, *lblJuros, *lblClientId, *lblClientSecret, *lblLegenda341;
    QLineEdit *edtCodCedente, *edtConvenio, *edtLocalPgto, *edtFaixaIni, *edtFaixaFim, *edtFaixaAtual,
        *edtCodTransmissao, *edtPostoBeneficiario, *edtMulta, *edtJuros, *edtDiasProtesto, *edtDiasNegativar,
        *edtNumRemessa, *edtClientId, *edtClientSecret, *edtDeveloperKey;
    QRadioButton *rbDiario, *rbMensal, *rbDiasCorridos, *rbDiasUteis;
    QWidget *pnlProtestar;
    QCheckBox *chkJuroMultaApos, *chkBoletoHibrido, *chkAtivo;
    QLineEdit *edtLinhaInst[5];
    QPlainTextEdit *memTextoBanco;
    QLineEdit *edtArquivoPfx, *edtSenhaCertificado;
    QPushButton *btnArquivoPfx, *btnExtrair;
    QPushButton *btnOK, *btnCancelar, *btnExcluir;

    // The file-open dialog of "Arquivo Certificado PFX" (tests replace it).
    std::function<QString()> escolheArquivoPfx;

    void btnOKClick();
    void btnExcluirClick();
    void btnExtrairClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    QWidget *criaPaginaBoleto();
    QWidget *criaPaginaInstrucoes();
    QWidget *criaPaginaFerramentas();
    void mostraCarteira();
    void aplicaApresentacao();
    void aplicaRegrasGeracao();
    bool modoApi() const;
    void coleta();
    void saiDiasProtesto();
    void saiDiasNegativar();
    void saiFaixaInicial();
    void focaCampo(const QString &campo);

    platform::db::Connection *m_conexao;
    QFormLayout *m_esq = nullptr;
    TContextoCarteira m_ctx;
    bool m_carregado = false;
    bool m_exibeHibrido = false;
    std::optional<qint64> m_faixaIniCarregada;
};

void InstalaFormulariosCarteiras();

} // namespace tavil::backoffice

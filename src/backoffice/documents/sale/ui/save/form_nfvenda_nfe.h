#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "backoffice/documents/sale/save/documento_nfe_nfvenda.h"
#include "platform/core/currency.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace tavil::platform::db {
class Connection;
}

// The dialog after the save of a sale invoice of an NF-e series: what to do next with the NF-e (transmit,
// DANFE, e-mail, WhatsApp, GNRE), the choices remembered as shared parameters for the next invoice.
namespace tavil::backoffice::sale_save {

// What the dialog's actions run. The transmission, the DANFE and the GNRE guide are the issuing routines;
// the senders (e-mail, WhatsApp, messenger) and the sale-documents printing belong to subsystems that
// install theirs: a box whose action is not installed is disabled with "Ainda não disponível nesta
// versão".
struct TAcoesNFVenda_NFe
{
    // Builds, signs and sends the NF-e; the authority's answer ("100 - ..." when authorised).
    std::function<QString(platform::db::Connection &, int idNFVenda, bool preFatura)> transmite;
    // Prints the DANFE (PDF false: the printer) or writes its PDF (answers the file; empty when none).
    std::function<QString(platform::db::Connection &, int idNFVenda, bool pdf)> danfe;
    // The correction letter `sequencia` of the invoice as PDF (answers the file).
    std::function<QString(platform::db::Connection &, int idNFVenda, int sequencia)> cartaCorrecao;
    // Builds, sends and prints the GNRE guide of the sale's DIFAL.
    std::function<void(platform::db::Connection &, int idNFVenda)> guiaGNRE;
    // The e-mail of the XML with the DANFE and the correction letters, a copy address, to the carrier too.
    std::function<void(platform::db::Connection &, int idNFVenda, const QString &pdf,
                       const QStringList &cartas, const QString &copia, bool transportadora)>
        enviaEmail;
    // The WhatsApp message with the NF-e's link.
    std::function<void(platform::db::Connection &, int idNFVenda)> enviaWhatsApp;
    // DANFE and XML by WhatsApp.
    std::function<void(platform::db::Connection &, int idNFVenda, const QString &pdf)> enviaMessenger;
    // The sale-documents printing form with a billing document.
    std::function<void(const TImpressaoCobrancaNFVenda &)> impressoesVenda;
};

// The actions in use: the issuing routines, and whatever the senders installed.
const TAcoesNFVenda_NFe &AcoesNFVenda_NFe();
// Installs the members that are set (an empty member keeps the one in use); answers the previous set.
TAcoesNFVenda_NFe DefineAcoesNFVenda_NFe(const TAcoesNFVenda_NFe &acoes);
// Replaces the whole set (tests put back what DefineAcoesNFVenda_NFe answered).
void RestauraAcoesNFVenda_NFe(const TAcoesNFVenda_NFe &acoes);

class TFormNFVenda_NFe : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormNFVenda_NFe(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormNFVenda_NFe() override;

    static QString Caption() { return QStringLiteral("Nota Fiscal Eletrônica"); }

    QLabel *lblGravacaoStatus;
    QLabel *lblNFNumero;
    // Shown after a transmission that did not authorise: OK tries again, and where else it can be sent from.
    QLabel *lblFalhaTransmissao;
    QGroupBox *GroupBox1;
    QCheckBox *chbxTransmitir;
    QCheckBox *chbxImprimir;
    QCheckBox *chbxEmail;
    QCheckBox *cbTransp;
    QCheckBox *chkWhats;
    QCheckBox *cbMessenger;
    QCheckBox *chbxGNRE;

    // The saved invoice; the invoice came from managerial coupons (passed on to the transmission).
    int iID_NFVenda = 0;
    bool PreFatura = false;

    void FormShow() override;
    void FormKeyDown(QKeyEvent *event) override;
    void btngravarClick() override;
    void chbxTransmitirClick();
    void chbxEmailClick();
    void AtualizaOpcaoTransportadora();
    void ImprimeDocumentoCobranca();

    // The answer of the last transmission (empty when none ran).
    const QString &RespostaTransmissao() const { return m_resposta; }

private:
    QString statusNFe();
    bool parametroMarcado(const char *chave);
    void gravaEscolha(const char *chave, const QCheckBox *caixa);
    // Enabled with its action installed, else disabled with the "not available" tooltip.
    bool disponivel(QCheckBox *caixa, bool instalado);
    bool transmite();
    void imprimeDanfe(bool autorizada);
    void enviaEmail(bool autorizada);
    void enviaMessenger(bool autorizada);
    void geraGNRE();
    // Grows the window to what its content needs once the failure text is shown.
    void acomodaConteudo();

    platform::db::Connection &m_conexao;
    QString m_resposta;
};

// Installs the dialog as the sale invoice save's NF-e step: shown modally over the active window with the
// invoice number in `lblNFNumero`.
void InstalaDialogoNFe();

} // namespace tavil::backoffice::sale_save

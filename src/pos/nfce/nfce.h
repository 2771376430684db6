#pragma once

#include <functional>
#include <memory>

#include <stdexcept>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "fiscal/nfe/model/nfe_enums.h"
#include "platform/core/currency.h"
#include "platform/xml/certificado_a1.h"

class QObject;

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::fiscal {
class TFscNFe;
class TFscIntegrador;
class TTravaEmissaoNFe;
} // namespace tavil::fiscal

namespace tavil::shared {
struct TConfiguracaoEncurtador;
}

namespace tavil::pos {

struct TDadosGeracaoNFCe;

// The point of sale's object for every NFC-e (model 65) operation. It keeps no NF-e component between
// operations: each one makes its own TFscNFe, configures it with ConfiguraFscNFe, uses it and frees it.
class TNFCe
{
public:
    // `pConnection` null: the program's main connection. `AOwner` is the window the messages belong to.
    explicit TNFCe(QObject *AOwner = nullptr, platform::db::Connection *pConnection = nullptr);
    ~TNFCe();
    TNFCe(const TNFCe &) = delete;
    TNFCe &operator=(const TNFCe &) = delete;

    // Everything the component needs from the NFC-e parameters (NFCE_*, NFCE-*): the issuer's state (MG:
    // 120 s of web-service time-out), model 65, layout 4.00 only for NFCE_VERSAO "4.00" (else 3.10), QR
    // code 2.00, homologation only for NFCE_AMBIENTE "2", the certificate (a PFX file in advanced mode, else
    // the token serial TCFeDados::sNumCertificado), the folders under "logNFCe", the CSC of NFCE_TOKEN (the
    // first six characters are its identifier, the rest the code), the back ends, Ceará's integrator and
    // the status display. Raises what the reads raise; a back-end value that is not an integer raises
    // platform::EConvertError.
    void ConfiguraFscNFe(fiscal::TFscNFe &nfe);

    // The expiry date of the configured certificate, also stored as VALIDADE_CERTIFICADO_NFCE. Raises
    // EFscException "Certificado Digital não configurado!" when none is configured.
    QDate DataVencimentoCertificado();

    // The configured certificate with its key (on a token the key stays there and signs there), for
    // signing the station's own files. Raises EFscException "Certificado Digital não configurado!" when
    // none is configured, and the token's or the file's failure when it cannot be reached.
    platform::CertificadoA1 CertificadoConfigurado();

    // The status display of a component's status change (the NFC-e's texts); idle hides it.
    static void StatusNFCeChange(fiscal::TFscNFe &nfe);
    static QString TextoStatusNFCe(fiscal::TStatusFscNFe status);

    // The owner of the messages: the owner given, else the application.
    QObject *HandleJanela() const;

    // The receipt number (nRec) of a batch answer; empty when the answer carries none or is not XML.
    static QString ExtraiNumeroRecibo(const QString &xml);

    // Where the sale stands towards the offline contingency before its document is built: sets iIDConting
    // (the open contingency of this station, 0 when none), bNotaContingencia (the sale is linked to a
    // contingency) and, in an open contingency, hContingencia and sMotivoContingencia. Raises
    // EGeracaoNFCe "Esta nota fiscal já foi gerada em contingência. ..." when the sale is linked and a
    // contingency is open.
    enum class TSituacaoContingencia {
        Normal,         // normal emission
        EmContingencia, // build with emission type 9, dhCont and xJust
        RecarregaXML    // issued in a contingency that has ended: its stored file is sent as it is
    };
    TSituacaoContingencia VerificaContingencia(int iIDNFVenda);
    // Loads the stored file of a sale issued in a contingency that has ended (the access key of TB_NFE,
    // under sCaminhoXMLs + "logNFCe/NFCe/", folders matched without regard to case) into the component's
    // list, as it stands; dEmissao/hEmissao take its emission instant. Raises EGeracaoNFCe "Não foi possível
    // localizar o arquivo XML ..." when there is no such file.
    void CarregaXMLContingencia(int iIDNFVenda, fiscal::TFscNFe &nfe);

    // Turns the recorded sale into the component's one NFC-e (layout 4.00): a sale of an ended contingency
    // is loaded from its stored file instead (CarregaXMLContingencia). `bRecriar` rebuilds an issued sale
    // (its own emission instant; no NCM or stock refusal). Refusals raise EGeracaoNFCe with their texts
    // ("[n]" marks a line break): the contingency, a customer without a city, the NCM list, a Simples item
    // without CSOSN, stock short. Nothing is written to the database.
    void GerarNFCe(int iIDNFVenda, fiscal::TFscNFe &nfe, bool bRecriar);
    // The two halves of GerarNFCe: what the document is built from (the parameters it reads, the sale's
    // value, the issuer's rates), read at once; and the component's one NFC-e built from that without the
    // database (`contingencia`: in the open contingency).
    void LeDadosNFCe(int iIDNFVenda, TDadosGeracaoNFCe &g);
    void MontaNFCe(const TDadosGeracaoNFCe &g, fiscal::TFscNFe &nfe, bool contingencia, bool bRecriar);
    // The batch number of the last build.
    QString sNumLote;
    // The moment a build that is not a rebuild takes as its emission instant (tests fix it); empty: now.
    std::function<QDateTime()> Relogio;
    // The price decimals of vUnCom (CASAS_DEC_PRECO; 2 when 0).
    int CasasDecimaisPreco = 2;

    // The items' poverty-fund amounts (VLR_FCP_PART) of the last build.
    platform::Currency cTotalFCP;

    int iIDConting = 0;
    bool bNotaContingencia = false;
    QDateTime hContingencia;
    QString sMotivoContingencia;
    QDate dEmissao;
    QTime hEmissao;

    // The technical-responsible group may be filled (set by ConfiguraFscNFe).
    bool CSRTLiberado = false;
    // Folder of the XML files, with a trailing "/".
    QString sCaminhoXMLs;

    platform::db::Connection &Connection() { return *m_connection; }

    // ---- At the authority (nfce_envio.cpp, nfce_consulta.cpp). Each makes its own component, configured
    // with ConfiguraFscNFe and then AoConfigurar, and runs in the caller's transaction `t` (never committing
    // or rolling it back); the overloads without one run in a transaction of their own, committed when the
    // call returns and rolled back when it raises. Send and query take the document's issuing lock
    // (TTravaEmissaoNFe) and keep it until the next operation or the object's end (so past the caller's
    // commit; the overloads with their own transaction let it go once committed): a second station gets
    // MensagemEmissaoEmAndamento raised.

    // Sends the sale's NFC-e synchronously and alone and records the answer in TB_NFE ("150" stored as
    // "100"; a final status - authorised, cancelled, voided, denied - is never overwritten by a later
    // rejection). Authorised: feature 117, the copy to the archive, the stock (production only, once) and
    // SC's fiscal registers. With an offline contingency open the document is only signed, validated,
    // saved under its key and linked to the contingency. True when authorised (or linked); False when a
    // lost connection or an ICMS-base rejection was handled here; anything else raises with sErro and its
    // hints ("[n]" marks a line break).
    bool EnviarNFCe(int iIDNFVenda);
    bool EnviarNFCe(int iIDNFVenda, platform::db::Transaction &t);
    // Brings the sale's TB_NFE row in line with the authority (a sale id as `sChave` when the sale has no
    // key yet: the key is rebuilt and stored). The status code of a cancellation found, else empty.
    QString ConsultaNFCe(const QString &sChave, int iId_Venda);
    QString ConsultaNFCe(const QString &sChave, int iId_Venda, platform::db::Transaction &t);
    // Cancels the sale's authorised NFC-e (event 110111, or 110112 by substitution by the NFC-e of
    // `sChaveRef`) and, when accepted (135, 101, 155), records the event in TB_NFE_CANC, updates TB_NFE,
    // takes the stock back (production) and cancels the sale - as one unit: if any of it fails nothing of it
    // is kept and the cashier is told that the authority cancelled (the query brings the database in line). A
    // justification outside 15 to 255 characters is refused before anything is sent. The event answer's XML
    // when accepted, else empty (the authority's code and reason shown).
    QString CancelarNFCe(int iIDNFVenda, const QString &sJustificativa, const QString &sChaveRef);
    QString CancelarNFCe(int iIDNFVenda, const QString &sJustificativa, const QString &sChaveRef,
                         platform::db::Transaction &t);
    // Voids number `iNumeroInicial` (one number; `iNumeroFinal` is not used) of series `iSerie` at the
    // authority and records it on the sale that carries it or on a placeholder sale (status "X") made for it;
    // a number in use ("NFCe lançada ou já inutilizada!") or above the next one is refused before anything is
    // sent. In a transaction of its own. The answer's XML and `IDNFVenda` the sale when voided, else empty;
    // the last message stays in UltimaMensagemInutilizacaoNFCe (shown too with `exibirMensagens`).
    QString InutilizarNFCe(int iNumeroInicial, int iNumeroFinal, int iSerie, int iModelo,
                           const QString &sJustificativa, const QString &sAmbiente, int &IDNFVenda,
                           bool exibirMensagens);
    // The status service: its code, " - " and its reason ("107 - Serviço em Operação").
    QString ConsultarServidorNFCe();

    // ---- The consumer's document sent electronically (nfce_mensagens_envio.cpp). The missing-file and
    // missing-number messages are shown (information) and the call answers false with nothing sent or queued;
    // the errors of the mail, SMS, WhatsApp and shortener components go to the caller.

    // Mails the authorised NFC-e (its PDF, then its XML) or, when cancelled, the cancellation event to the
    // sale's consumer and the customer's contacts through TEmail. True when handed over; false when the XML
    // is missing or the status is neither "100" nor "135" (nothing is sent then).
    bool EnviarEmailNFCe(int iIDNFVenda);
    // Queues, in one transaction, the text, then the PDF and the XML (or the cancellation event with
    // "Cancelamento de CFe") for the messenger service, to the sale's mobile, from the seller's number.
    bool EnviarMsgMessenger(int AIdVenda);
    // The short text with the shortened consultation link of the NFC-e (or the CF-e, whose link falls back
    // to its key) by SMS and/or a WhatsApp link to `aCelular`; nothing happens when both flags are false.
    bool EnviaWhats_Ou_SMS(int IDNFVenda, const QString &aCelular, bool aEnviaWhats, bool aEnviaSMS,
                           const QString &aToken);
    // The short address of `aLongURL` by the shortener `aToken` selects; empty, without a request, for a
    // blank address. Raises the shortener's EEncurtador.
    QString ShortURL(const QString &aLongURL, const QString &aTitle, const QString &aToken);
    // The shortener's settings (tests point them at a stand-in); empty: the installation's [ENCURTADOR].
    std::function<shared::TConfiguracaoEncurtador()> ConfiguracaoEncurtador;
    // The notice shown when the receipt is not printed.
    static QString MsgNaoImprimir();

    // Called after ConfiguraFscNFe on every component the operations make (the programs leave it empty).
    std::function<void(fiscal::TFscNFe &)> AoConfigurar;
    // Called by the send once the document is built, before it is signed and sent: the caller's please-wait
    // box goes then, and the send's own status shows alone.
    std::function<void()> AoGerarDocumento;
    // The last error with its hints, the status code written by the last send, the item of an NCM refusal.
    QString sErro;
    QString sStatusRetorno;
    QString sNum_item;
    // The last send stored the authority's answer in TB_NFE (a rejection too): the overload with its own
    // transaction then commits it even when it raises.
    bool bRetornoGravado = false;

private:
    bool EnviarNFCeUmaVez(int iIDNFVenda, platform::db::Transaction &t);
    // The query of the document's situation, the issuing lock taken.
    QString ConsultaNFCeTravada(const QString &sChave, int iId_Venda, platform::db::Transaction &t);
    // The guidance of a failed send (questions, hints, the status check after a lost connection): False
    // when handled here, else raises; a Yes to an intermediary question sends again.
    bool TrataFalhaEnvioNFCe(int iIDNFVenda, platform::db::Transaction &t, fiscal::TFscNFe &nfe,
                             const QString &mensagem, int status);

    QObject *FOwner = nullptr;
    platform::db::Connection *m_connection = nullptr;
    // The send owns its transaction: an intermediary question waits until it has ended.
    bool m_perguntaAposTransacao = false;
    // The issuing lock of the last send or query: kept until the next one or the object's end, so that the
    // caller commits its transaction before another station may take the document.
    std::unique_ptr<fiscal::TTravaEmissaoNFe> m_trava;
    // Ceará's integrator of the component last configured (the component does not own it).
    std::unique_ptr<fiscal::TFscIntegrador> m_integrador;
};

// The NFC-e's file of this access key under the XML folder: `pastaXML` + "logNFCe/NFCe/" + key +
// "-nfe.xml" (the folders the component saves to).
QString CaminhoArquivoNFCe(const QString &pastaXML, const QString &chave);
// The file at `caminho`, or one whose folders and name differ from it only in case (files copied from a
// Windows station, "LogNFCE/NFCe"); empty when there is none.
QString LocalizaArquivoNFCe(const QString &caminho);

// A refusal or failure of an NFC-e operation; the text is shown as it stands ("[n]" a line break).
class EGeracaoNFCe : public std::runtime_error
{
public:
    explicit EGeracaoNFCe(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The batch number of a document: the year with every "20" taken out (2025: "25"), then model, series and
// number (2025, 65, 1, 1234: "256511234").
QString NumeroLoteNFCe(const QDate &hoje, const QString &modelo, const QString &serie, int numero);

// The text "Sem resposta do Integrador. Abra-o e faça novamente a operação.".
QString TextoSemRespostaIntegrador();

// The send's hints for a failure text: each hint whose fragment the text holds, in the table's order, as
// "[n][n]" + hint + "[n]" before each of its lines. `produtoDoItem` gives "<id> - <description>" of an item
// number (the NCM hint); empty when unknown.
QString DicasErroNFCe(const QString &mensagem, const std::function<QString(int)> &produtoDoItem);

// The last message of InutilizarNFCe (emptied when a call starts).
QString UltimaMensagemInutilizacaoNFCe();

// The statuses the authority gives an NFC-e that no later answer changes: authorised, cancelled, voided,
// denied.
bool StatusFinalNFCe(const QString &status);
// The cancellation codes ("101", "135", "151").
bool StatusCanceladaNFCe(const QString &status);

} // namespace tavil::pos

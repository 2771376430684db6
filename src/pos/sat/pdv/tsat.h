#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>

#include "fiscal/issuing/linha_dados.h"
#include "platform/core/currency.h"
#include "platform/core/message_hook.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sale_data/status_documento_venda.h"

namespace tavil::fiscal {
class TFscIntegrador;
}
namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The point of sale's own object for its SAT device: each operation makes one component configured from
// the station's settings, runs one device function, evaluates the answer in one handler (the stored answer
// in one transaction) and frees the component. The sale, its cancellation, the voiding and the e-mail of
// an authorised CF-e.
namespace tavil::pos::sat {

// The second DNS server a fixed address (`tipoLan` "IPFIX") sends: an empty one is the "none" address
// "0.0.0.0"; any other assignment keeps what was typed.
QString SegundoDNSDaRede(const QString &tipoLan, const QString &lanDNS2);

class TFscSAT;

// What the sale's CF-e is built from, read before the device is asked anything: the issuer's row
// (V_EMITENTE), the sale as one value, the application's signature and the parameters the build reads.
struct TDadosVendaSat
{
    fiscal::TLinhaDados emitente;
    std::optional<TDadosVendaPdv> venda; // none when the sale is not recorded
    QString signAC;
    bool excluirIcms = false;
    QString crt, cnpjSoftwareHouse;
    int salvarLogEnvio = 0;
};

// A refusal raised to the caller when the device is not attached to this station (the server gathers it
// in its answer).
class ESat : public std::runtime_error
{
public:
    explicit ESat(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The 23 fields of an operating-status answer that follow its first five.
struct TSatStatusOperacional
{
    QString NSerie, Tipo_Lan, Lan_Ip, Lan_Mac, Lan_Mask, Lan_Gw, Lan_Dns_1, Lan_Dns_2, Status_Lan,
        Nivel_Bateria, Mt_Total, Mt_Usada, Dh_Atual, Ver_Sb, Ver_Layout, Ultimo_CFe_Sat, Lista_Inicial,
        Lista_Final, Dh_CFe, Dh_Ultima, Cert_Emissao, Cert_Vencimento, Estado_Operacao;
    void LimpaStatusOperacional() { *this = TSatStatusOperacional(); }
    // From a text of "|"-terminated fields (the 23 in order; missing ones stay empty).
    void LeStatusOperacional(const QString &texto);
};

class TSat
{
public:
    // `pConnection` null: the main connection. Nothing is opened.
    TSat(int iNumCaixa, platform::db::Connection *pConnection = nullptr);
    ~TSat();
    TSat(const TSat &) = delete;
    TSat &operator=(const TSat &) = delete;

    platform::db::Connection &Connection() const { return *m_conexao; }
    int iNumCaixa = 0;
    QString MensagemSat;
    TSatStatusOperacional StatusOperacional;
    QStringList CSR;
    QString sCNPJ_Kv;

    // Where this object reads the station (taken from TCFeDados at construction; the SAT-sharing server
    // sets its own): the station file, the company's station file, whether the device is attached here
    // (messages shown at once) and the data layout ("0,07" ...).
    QString sArquivoIni;
    QString sArquivoIniEmpresa;
    bool bSatLocal = true;
    QString sSatLayout;
    // How long one device call is waited for (the component's limit).
    std::chrono::milliseconds TempoLimiteResposta = std::chrono::minutes(10);
    // Closes the caller's wait window before an error about the stored answer is shown.
    std::function<void()> FechaAguarde;

    // Issues the CF-e of the sale; true when the device answered "06000". `cTotalVenda` the total the
    // caller shows (0 skips the check).
    bool EnviarVenda(int iIDNFVenda, platform::Currency cTotalVenda);
    // The two halves of the send's build: what the CF-e is built from, read in one transaction; and the
    // component's CF-e filled from it without the database (an NCM of another size than 2 or 8 raises ESat).
    TDadosVendaSat LeDadosVendaSat(int iIDNFVenda);
    void PreencheCFeVenda(TFscSAT &componente, const TDadosVendaSat &dados);
    // Cancels the sale's CF-e on the device; true when it answered "07000".
    bool CancelarVenda(int iIDNFVenda);
    // Marks a CF-e never authorised as voided and cancels the sale in the database (no device).
    void InutilizarVenda(int iIDNFVenda);
    // E-mails the authorised CF-e to the sale's customer.
    void EnviarEmailSat(int iIDNFVenda);
    // The device's operating status into StatusOperacional.
    bool ConsultarStatusOperacional(bool bMostrarMsgSucesso);

    // ---- administration of the device (tsat_administracao.cpp). True when the device answered the
    // operation's code; a library that cannot be loaded or a component error is raised to the caller.
    bool ConsultarSAT(bool bMostrarMsgSucesso);
    // `iCertificado` 1 AC-SAT/SEFAZ, 2 ICP-Brasil, 3 renewal of the ICP-Brasil certificate; "04006" also
    // succeeds and leaves the certificate request in CSR.
    bool AtivarSAT(bool bMostrarMsgSucesso, const QString &sCodigoAtivacao, int iCertificado);
    bool ComunicarCertificadoICPBRASIL(bool bMostrarMsgSucesso, const QString &sCertificado);
    // `iOpcao` 1: `sCodigoAtual` is the activation code; 2: the emergency code.
    bool TrocarCodigoDeAtivacao(const QString &sCodigoAtual, int iOpcao, const QString &sNovoCodigo);
    // Sends the software-house CNPJ followed by the emitter's (28 digits) with the signature.
    bool AssociarAssinatura(const QString &sAssinatura);
    bool AtualizarSoftwareSAT();
    bool BloquearSAT();
    bool DesbloquearSAT();
    // A one-item test sale; without the associated signature fourteen zeros and 344 "0".
    bool TesteFimAFim(bool bAssinaturaAssociada);
    bool ConfigurarInterfaceDeRede(bool bMostrarMsgSucesso, const QString &tipoInter, const QString &SSID,
                                   const QString &seg, const QString &codigo, const QString &tipoLan,
                                   const QString &lanIP, const QString &lanMask, const QString &lanGW,
                                   const QString &lanDNS1, const QString &lanDNS2, const QString &usuario,
                                   const QString &senha, const QString &proxy, const QString &proxy_ip,
                                   const QString &proxy_porta, const QString &proxy_user,
                                   const QString &proxy_senha);
    // The device's log as the component extracts it.
    QStringList ExtrairLogs();
    // The software-house CNPJ: station SAT TESTE, else parameter NFCE-CNPJ_SAT (kept in sCNPJ_Kv), else
    // the installation's legacy one. `sParametro` the parameter's value when already read.
    QString CNPJSoftwareHouse(const QString &sParametro);
    QString CNPJSoftwareHouse();
    // When not empty, the activation code handed to the device instead of the station file's (in memory,
    // for one call: a device not yet activated is set up with the default code).
    QString sCodigoAtivacaoDaChamada;

    // ---- the MF-e card-payment validator of Ceará (tsat_validador.cpp). Refusals and integrator
    // failures are shown by the message rule.
    // Announces a payment: the validator's payment number, negative when the validator stored it locally,
    // 0 on failure. "TEF", "tef" or an empty serial use the installation's fixed request key.
    int EnviarPagamento(const QString &sSerialPOS, platform::Currency vIcms, platform::Currency vCobranca);
    // The card data of a POS payment stored in TB_VFPE: the new row's id, 0 while not authorised.
    int VerificaStatusValidador(int IDPagamento);
    // Tells the validator the card data of a TEF payment (a local payment is only stored): the new
    // TB_VFPE id, 0 when the validator refused.
    int EnviaStatusPagamento(int pIDPagamento, const QString &pCodigoAutorizacao, const QString &pBin,
                             const QString &pDonoCartao, const QString &pDataExpiracao,
                             const QString &pInstituicaoFinanceira, int pParcelas,
                             const QString &pCodigoPagamento, platform::Currency pValorPagamento,
                             const QString &pTipo, int pUltimosQuatroDigitos, bool bLocal);
    // Tells the validator the CF-e the payment of the queue number ended in and stores its answer's
    // identifier in TB_VFPE; nothing for a sale without TB_SAT. Always empty.
    QString RespostaFiscal(int pIDFila);
    // Parameter SAT_CHAVE_ACESSO_VALIDADOR; the installation's [SAT] CHAVE_REQUISICAO_VALIDADOR
    // (kChaveAcessoValidadorPadrao when blank).
    QString ChaveAcessoValidador();
    static QString ChaveRequisicaoFixa();

    static QStringList getStatusSAT_Autorizado() { return StatusSATAutorizado(); }
    static QStringList getStatusSAT_Cancelado() { return StatusSATCancelado(); }
    static QStringList getStatusSAT_InutilizadoDenegado() { return StatusSATInutilizadoDenegado(); }

    // ---- shared by the operations
    std::unique_ptr<TFscSAT> CriaComponenteSat();
    void ConfiguraComponenteSat(TFscSAT &componente);
    void LiberaComponenteSat(std::unique_ptr<TFscSAT> &componente);
    void LeCodigoAtivacao(QByteArray &chave);
    bool TrataRetornoSat(const QString &sCodigoEsperado, const QString &sRetorno, TFscSAT *componente,
                         int iIDNFVenda, bool bMostraSucesso);
    void MostraMensagemSefaz(const QString &sCodigo, const QString &sMensagem);
    void AdicionaMensagemSat(const QString &sTexto);
    // The message rule: shown at once with the device here, else gathered in MensagemSat.
    void Mensagem(const QString &sTexto, platform::MessageKind tipo);
    // False for the SAT test-kit emitters (the upload then goes to homologation).
    static bool EmitenteProducao(const QString &sCNPJ);

    // The library of a model: the installation's table under the program folder, replaced by the station
    // file's [SAT_BIBLIOTECAS] <model> when given. Empty for an unknown model.
    QString BibliotecaDoModelo(const QString &sModelo);

    // One TB_VFPE row.
    struct TLinhaVFPe
    {
        QString CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira, CodigoPagamento,
            DescAutorizacao;
        int Parcelas = 0;
        int UltimosQuatroDigitos = 0;
        platform::Currency ValorPagamento;
        int IDFila = 0;           // 0: null
        int IDPagamentoLocal = 0; // 0: null
        std::optional<int> TipoNumero;
        int IDCadastroPOS = 0; // TB_CADASTRO_POS.ID; 0: null
    };
    // The new row in a read-committed transaction of its own; its id (the POS card dialog of Ceará
    // records its typed payments through it too).
    int GravaVFPe(const TLinhaVFPe &linha);

private:
    enum class Pendente { Nenhuma, Registrada, SemResposta };
    // A command of the sale whose answer was never stored: asks the device for its session and records
    // what it finds. `codigo` gets the code found ("06000", "07000", other).
    Pendente RecuperaSessaoPendente(int iIDNFVenda, QString &codigo, bool &resultado);
    // Runs the look-up above; true when the operation ends there (no answer, or the command it was about to
    // send, `codigoFinal`, is found done), with its result in `resultado`.
    bool EncerradaPorSessaoPendente(int iIDNFVenda, const QString &codigoFinal, bool &resultado);
    void GravaSessao(int iIDNFVenda, int sessao);
    void LimpaSessao(int iIDNFVenda);
    bool GravaRetornoVenda(const QStringList &campos, TFscSAT *componente, int iIDNFVenda);
    bool GravaRetornoCancelamento(const QStringList &campos, TFscSAT *componente, int iIDNFVenda);
    void ArquivosEmitidos(const QStringList &campos, TFscSAT *componente, int iIDNFVenda);
    QString LeEstacao(const QString &secao, const QString &chave, const QString &padrao = {});
    QString LeEmpresa(const QString &secao, const QString &chave, const QString &padrao = {});
    void Aguarde();
    // One administration command in the frame of every operation; the answer evaluated with `esperado`.
    bool ExecutaComando(const QString &esperado, bool bMostraSucesso,
                        const std::function<QString(TFscSAT &)> &comando);

    // An integrator client on the company's MF-e folders, logging to "LogMFE.txt" in the program folder.
    std::unique_ptr<fiscal::TFscIntegrador> CriaIntegradorValidador();
    // One validator exchange in the frame of a component; false (the error shown) when the integrator failed.
    bool ExecutaValidador(const std::function<void(fiscal::TFscIntegrador &)> &troca);

    platform::db::Connection *m_conexao = nullptr;
    // The MF-e integrator of each live component (the component only links it).
    std::map<const TFscSAT *, std::shared_ptr<fiscal::TFscIntegrador>> m_integradores;
};

// The folder of the CF-e files under the XML folder: "sat/log/emitidos" or "sat/log/cancelados".
QString PastaSatEmitidos();
QString PastaSatCancelados();

} // namespace tavil::pos::sat

#pragma once

#include <functional>
#include <memory>

#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/configuracoes.h"
#include "fiscal/webservices/nfe_webservice.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

class TNotasFiscais;
class NotaFiscal;

// The batch-receipt request: consReci + group with tpAmb and nRec, no declaration.
class TConsReciDFe
{
public:
    TConsReciDFe(const QString &versao, const QString &nameSpace, const QString &tagGrupoMsg);

    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString nRec;
    // The writer: its options come from the caller, its ArquivoFormatoXML receives the request and its
    // ListaDeAlertas what breaks the layout (a receipt that is not 15 digits); the request is written
    // all the same.
    TGerador Gerador;

    // True when the writer recorded no alert.
    bool GerarXML();
    // The digits of nRec + "-ped-rec.xml".
    QString ObterNomeArquivo() const;

private:
    QString m_versao;
    QString m_nameSpace;
    QString m_tagGrupoMsg;
};

// The sending of a batch of NF-e (up to 50) or of one NFC-e (enviNFe), synchronous or with a receipt,
// plain or compressed.
class TNFeRecepcao : public TNFeWebService
{
public:
    TNFeRecepcao(TFscNFe &owner, TNotasFiscais &notas);

    void Clear() override;
    bool Executar() override;

    QString Lote() const { return m_lote.trimmed(); }
    void setLote(const QString &lote) { m_lote = lote; }
    bool Sincrono = false;
    bool Zipado = false;
    QString Recibo() const { return m_recibo.trimmed(); }

    QString versao;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    platform::TDateTime dhRecbto;
    int TMed = 0;
    QString Protocolo;

    TfscVersaoDF VersaoDF() const { return m_versaoDF; }
    const TretEnvNFe &NFeRetorno() const { return *m_retorno; }
    const TRetConsSitNFe &NFeRetornoSincrono() const { return *m_retornoSincrono; }
    // A synchronous answer was read (NFeRetornoSincrono may be asked).
    bool TemRetornoSincrono() const { return m_retornoSincrono != nullptr; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeRecepcao"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override;

private:
    bool LeituraAssincrona() const;

    TNotasFiscais &m_notas;
    QString m_lote;
    QString m_recibo;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
    std::unique_ptr<TretEnvNFe> m_retorno;
    std::unique_ptr<TRetConsSitNFe> m_retornoSincrono;
    // The protocol of a synchronous answer and the index of its document, joined after the call.
    TProtDFeCollectionItem m_protocoloPendente;
    int m_notaPendente = -1;
};

// The receipt query that waits for the batch to be processed and joins each protocol to its document.
class TNFeRetRecepcao : public TNFeWebService
{
public:
    TNFeRetRecepcao(TFscNFe &owner, TNotasFiscais &notas);

    void Clear() override;
    // Waits AguardarConsultaRet, then asks up to Tentativas + 1 times, IntervaloTentativas apart
    // (never under one second), while the batch is in processing.
    bool Executar() override;

    QString Recibo() const { return m_recibo.trimmed(); }
    void setRecibo(const QString &recibo) { m_recibo = recibo; }
    QString Protocolo;
    QString ChaveNFe;

    QString versao;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;

    const TRetConsReciDFe &NFeRetorno() const { return *m_retorno; }
    // The waiting, in milliseconds (replaceable in tests).
    std::function<void(unsigned)> Dormir;

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    void EncerrarServico() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return Recibo(); }

private:
    bool AplicarProtocolos();

    TNotasFiscais &m_notas;
    QString m_recibo;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
    std::unique_ptr<TRetConsReciDFe> m_retorno;
};

// One receipt query, without waiting or matching: the caller reads NFeRetorno().ProtDFe.
class TNFeRecibo : public TNFeWebService
{
public:
    TNFeRecibo(TFscNFe &owner, TNotasFiscais &notas);

    void Clear() override;

    QString Recibo;
    QString versao;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString xMsg;
    int cMsg = 0;

    const TRetConsReciDFe &NFeRetorno() const { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeRecibo"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;

private:
    TNotasFiscais &m_notas;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
    std::unique_ptr<TRetConsReciDFe> m_retorno;
};

// The waiting of a receipt query: AguardarConsultaRet, then `consulta` again while it answers true (the
// batch still in processing), at most Tentativas more times, IntervaloTentativas apart but never under one
// second.
void ConsultaComTentativas(const TConfiguracoes::WebServices_ &ws,
                           const std::function<void(unsigned)> &dormir,
                           const std::function<bool()> &consulta);

// Joins one protocol to its document: digest check, the procNFe fields, and for a processed status
// the nfeProc (the document's signed bytes unchanged + the protocol's own XML), saved when told to.
// Raises EFscNFeException when the digest does not match.
void AplicarProtocolo(TFscNFe &owner, NotaFiscal &nota, const TProtDFeCollectionItem &protocolo,
                      const QString &versaoServico);
// Saves a document's XMLOriginal: an existing file of its own is rewritten, and the default file is
// written when its name differs.
void GravarDocumentoAtualizado(TFscNFe &owner, NotaFiscal &nota);

// A batch-receipt answer read from the service's reply and copied into the NF-e's or CT-e's receipt
// service fields (version, environment, application, status, state, message code and text).
template <class Servico> void LeRetornoRecibo(Servico &ws, TRetConsReciDFe &ret, const QString &retWS)
{
    ret.Arquivo = RemoveDeclaracao(retWS);
    ret.LerXML();
    ws.versao = ret.versao;
    ws.TpAmb = ret.tpAmb;
    ws.verAplic = ret.verAplic;
    ws.cStat = ret.cStat;
    ws.cUF = ret.cUF;
    ws.xMotivo = ret.xMotivo;
    ws.cMsg = ret.cMsg;
    ws.xMsg = ret.xMsg;
}

// The log text of a batch-receipt answer for the receipt `recibo`: layout version, environment,
// application version, receipt, status and state; with `comMensagem` also the authority's message.
QString MontarMsgLogRecibo(const TRetConsReciDFe &r, const QString &recibo, bool comMensagem);

} // namespace tavil::fiscal

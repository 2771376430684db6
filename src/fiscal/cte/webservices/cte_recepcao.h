#pragma once

#include <functional>
#include <memory>

#include "fiscal/cte/webservices/cte_consulta.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

class TConhecimentos;
class Conhecimento;

// The answer to a batch of CT-e (retEnviCte / retEnviCTe of layout 3.00): the root fields and the
// receipt.
class TretEnvCTe
{
public:
    // The text to read.
    QString Arquivo;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TInfREC infRec;

    // False when the text holds neither root or cannot be read; never raises.
    bool LerXml();
};

// The reception of CT-e: one CT-e, CT-e OS or GTV-e synchronously (compressed; the answer carries the
// protocol, which is applied to its document at once), or a batch of CT-e under layout 3.00 (the answer is
// a receipt).
class TCTeRecepcao : public TCTeWebService
{
public:
    TCTeRecepcao(TFscCTe &owner, TConhecimentos &conhecimentos);

    void Clear() override;

    QString Lote() const { return m_lote.trimmed(); }
    void setLote(const QString &lote) { m_lote = lote; }
    QString Recibo() const { return m_recibo.trimmed(); }
    // Forced on under layout 4.00.
    bool Sincrono = false;

    QString versao;
    QString verAplic;
    QString xMotivo;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    int cStat = 0;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    int TMed = 0;
    QString Protocolo;
    // The synchronous message before compression.
    QString MsgUnZip;

    TVersaoCTe VersaoDF() const { return m_versaoDF; }
    const TretEnvCTe &CTeRetorno() const { return *m_retorno; }
    const TRetConsSitCTe &CTeRetornoSincrono() const { return *m_retornoSincrono; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeRecepcao"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override;

private:
    TModeloCTe Modelo() const;

    TConhecimentos &m_conhecimentos;
    QString m_lote;
    QString m_recibo;
    TVersaoCTe m_versaoDF = TVersaoCTe::ve400;
    std::unique_ptr<TretEnvCTe> m_retorno;
    std::unique_ptr<TRetConsSitCTe> m_retornoSincrono;
};

// The receipt query of a batch: waits, asks again while the batch is in processing (105), and applies
// each protocol of a processed batch (104) to its document.
class TCTeRetRecepcao : public TCTeWebService
{
public:
    TCTeRetRecepcao(TFscCTe &owner, TConhecimentos &conhecimentos);

    void Clear() override;
    // Waits AguardarConsultaRet, then asks up to Tentativas + 1 times, IntervaloTentativas apart (never
    // under one second); true when the batch was processed and at least one document is confirmed.
    bool Executar() override;

    QString Recibo() const { return m_recibo.trimmed(); }
    void setRecibo(const QString &recibo) { m_recibo = recibo; }
    QString Protocolo;
    // The key of the first protocol.
    QString ChaveCTe;
    QString versao;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;

    const TRetConsReciDFe &CTeRetorno() const { return *m_retorno; }
    // The waiting, in milliseconds (replaceable in tests).
    std::function<void(unsigned)> Dormir;

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeRetRecepcao"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void EncerrarServico() override {}
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return Recibo(); }

private:
    bool AplicarProtocolos();

    TConhecimentos &m_conhecimentos;
    QString m_recibo;
    TVersaoCTe m_versaoDF = TVersaoCTe::ve400;
    std::unique_ptr<TRetConsReciDFe> m_retorno;
};

// One receipt query without waiting or applying: the caller reads CTeRetorno().ProtDFe.
class TCTeRecibo : public TCTeWebService
{
public:
    TCTeRecibo(TFscCTe &owner, TConhecimentos &conhecimentos);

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

    const TRetConsReciDFe &CTeRetorno() const { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeRecibo"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;

private:
    TConhecimentos &m_conhecimentos;
    TVersaoCTe m_versaoDF = TVersaoCTe::ve400;
    std::unique_ptr<TRetConsReciDFe> m_retorno;
};

// One protocol as it is applied to its document.
struct ProtocoloCTe
{
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    QString chCTe;
    platform::TDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Id;
    // The protCTe element as received (standalone).
    QString XMLprot;
};

// Applies a protocol to its document: the digest check (exact, letter case included; "DigestValue do
// documento <key> não confere." when it differs), the procCTe fields and, for a processed code, the
// authorised file (cteProc, cteOSProc or GTVeProc) as XMLOriginal, saved when the file settings say so.
void AplicarProtocoloCTe(TFscCTe &owner, Conhecimento &doc, const ProtocoloCTe &prot,
                         const QString &versaoServico);

} // namespace tavil::fiscal::cte

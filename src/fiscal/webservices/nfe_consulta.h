#pragma once

#include <memory>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/nfe_webservice.h"
#include "fiscal/webservices/retornos_nfe.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

class TNotasFiscais;
class NotaFiscal;

// The situation request: consSitNFe with tpAmb, xServ "CONSULTAR" and chNFe, one line, no declaration.
class TConsSitNFe
{
public:
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString chNFe;
    QString Versao;

    QString GerarXML() const;
    // The digits of chNFe + "-ped-sit.xml".
    QString ObterNomeArquivo() const;
};

// The query's log text (the NF-e's and the CT-e's): layout, key, environment, application, code,
// reason, state, key, receipt time, protocol and digest.
QString MontarMsgLogConsulta(const QString &versao, const QString &chave, TfscTipoAmbiente tpAmb,
                             const QString &verAplic, int cStat, const QString &xMotivo, int cUF,
                             platform::TDateTime dhRecbto, const QString &protocolo, const QString &digVal);

// The protocol query of one access key: the situation, the authorisation protocol and the events; a
// loaded document of that key is brought up to date.
class TNFeConsulta : public TNFeWebService
{
public:
    TNFeConsulta(TFscNFe &owner, TNotasFiscais &notas);

    void Clear() override;

    const QString &NFeChave() const { return m_chave; }
    // Keeps the digits; an invalid key raises "Chave "<value>" inválida.".
    void setNFeChave(const QString &chave);
    bool ExtrairEventos = false;

    QString Protocolo;
    platform::TDateTime DhRecbto;
    QString XMotivo;
    QString versao;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetNFeDFe;

    const TProcNFe &protNFe() const { return *m_protNFe; }
    const TRetCancNFe &retCancNFe() const { return *m_retCancNFe; }
    const std::vector<TRetEventoNFe> &procEventoNFe() const { return *m_eventos; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeConsulta"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString MontarUFSoap() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return m_chave; }

private:
    void AtualizarDocumento(NotaFiscal &nota, const TRetConsSitNFe &ret, const QString &eventos);
    void SalvarEventos(const TRetConsSitNFe &ret);

    TNotasFiscais &m_notas;
    QString m_chave;
    std::unique_ptr<TProcNFe> m_protNFe;
    std::unique_ptr<TRetCancNFe> m_retCancNFe;
    std::unique_ptr<std::vector<TRetEventoNFe>> m_eventos;
};

} // namespace tavil::fiscal

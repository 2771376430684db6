#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/nfe_webservice.h"

namespace tavil::fiscal {

// The CSC administration request (admCscNFCe): query, new code or revocation.
struct TAdmCSCNFCe
{
    QString Versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    TfscIndOperacao indOP = TfscIndOperacao::ioConsultaCSC;
    QString raizCNPJ;
    int idCsc = 0;
    QString codigoCsc;

    QString GerarXML() const;
    // The current moment as yyyymmddhhnnss + "-ped-csc.xml".
    static QString ObterNomeArquivo();
};

struct TRetdadosCscCollectionItem
{
    int idCsc = 0;
    QString codigoCsc;
};

// The answer, with the codes it returns.
class TRetAdmCSCNFCe
{
public:
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    TfscIndOperacao indOP = TfscIndOperacao::ioConsultaCSC;
    int cStat = 0;
    QString xMotivo;
    std::vector<TRetdadosCscCollectionItem> dadosCsc;
    QString XmlRetorno;

    bool LerXml();
};

// Consults, creates or revokes the NFC-e security codes. The codes are secrets: neither the request
// nor the answer is saved, and the log carries only the status.
class TAdministrarCSCNFCe : public TNFeWebService
{
public:
    explicit TAdministrarCSCNFCe(TFscNFe &owner);

    void Clear() override;

    QString RaizCNPJ;
    TfscIndOperacao indOP = TfscIndOperacao::ioConsultaCSC;
    int idCsc = 0;
    QString codigoCsc;
    TRetAdmCSCNFCe &retAdmCSCNFCe() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TAdministrarCSCNFCe"); }
    void PrepararServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void GravarEnvio() override {}
    void GravarResposta() override {}
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception *) override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> m_retorno;
};

} // namespace tavil::fiscal

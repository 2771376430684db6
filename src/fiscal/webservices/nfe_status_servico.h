#pragma once

#include <functional>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/nfe_webservice.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// The status request: consStatServ with tpAmb, cUF and xServ "STATUS", one line, no declaration.
class TConsStatServ
{
public:
    TConsStatServ(const QString &versao, const QString &nameSpace, const QString &tagGrupoMsg, bool gerarCUF);

    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cUF = 0;

    QString GerarXML() const;
    // The current date and time as "yyyymmddhhnnss" + "-ped-sta.xml".
    static QString ObterNomeArquivo();

private:
    QString m_versao;
    QString m_nameSpace;
    QString m_tagGrupoMsg;
    bool m_gerarCUF;
};

// The status answer, read from the XML tree (elements by local name, any prefix).
class TRetConsStatServ
{
public:
    explicit TRetConsStatServ(const QString &tagGrupoMsg = {}) : m_tagGrupoMsg(tagGrupoMsg) {}

    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    int tMed = 0;
    platform::TDateTime dhRetorno;
    QString xObs;
    QString XmlRetorno;

    bool LerXml();

private:
    QString m_tagGrupoMsg;
};

// The service status of the state's authoriser.
class TNFeStatusServico : public TNFeWebService
{
public:
    explicit TNFeStatusServico(TFscNFe &owner);

    void Clear() override;

    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    int TMed = 0;
    platform::TDateTime dhRetorno;
    QString xObs;

    // The local clock that the SVRS correction compares with (replaceable in tests).
    std::function<platform::TDateTime()> Agora = [] { return platform::TDateTime::now(); };

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeStatusServico"); }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    void DefinirParamsIntegrador() override;
    QString MontarMsgErro(const std::exception *) override;
};

} // namespace tavil::fiscal

#pragma once

#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

// Whether the authority's CT-e services are in operation for the configured state and environment:
// consStatServCte (layouts 2.00/3.00, the state in the SOAP header) or consStatServCTe (4.00, the
// state in the request, no header). True for cStat 107 or 113.
class TCTeStatusServico : public TCTeWebService
{
public:
    explicit TCTeStatusServico(TFscCTe &owner);

    void Clear() override;

    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    int TMed = 0; // seconds
    platform::TDateTime dhRetorno;
    QString xObs;

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeStatusServico"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception *) override;
};

} // namespace tavil::fiscal::cte

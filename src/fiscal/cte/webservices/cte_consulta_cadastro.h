#pragma once

#include <memory>

#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/webservices/nfe_consulta_cadastro.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

// Asks a state's taxpayer registry about one taxpayer by IE, CNPJ or CPF through the registry service
// that the CT-e services file lists ("CTeConsultaCadastro"; under layout 4.00 the NF-e's own registry
// service CadConsultaCadastro4). The request and answer are the registry formats shared with the NF-e
// (TConsCad, TRetConsCad). True for 111 and 112.
class TCTeConsultaCadastro : public TCTeWebService, public TDadosConsultaCadastro
{
public:
    explicit TCTeConsultaCadastro(TFscCTe &owner);

    void Clear() override;

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeConsultaCadastro"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelopeSoap() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
};

} // namespace tavil::fiscal::cte

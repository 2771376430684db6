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
class TCTeConsultaCadastro : public TCTeWebService
{
public:
    explicit TCTeConsultaCadastro(TFscCTe &owner);

    void Clear() override;

    // Empty: the configured state.
    QString UF;
    const QString &IE() const { return m_ie; }
    const QString &CNPJ() const { return m_cnpj; }
    const QString &CPF() const { return m_cpf; }
    // Setting one identifier to a non-empty value empties the other two.
    void setIE(const QString &valor);
    void setCNPJ(const QString &valor);
    void setCPF(const QString &valor);

    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    platform::TDateTime DhCons;
    TRetConsCad &RetConsCad() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeConsultaCadastro"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelopeSoap() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;

private:
    QString m_ie;
    QString m_cnpj;
    QString m_cpf;
    std::unique_ptr<TRetConsCad> m_retorno;
};

} // namespace tavil::fiscal::cte

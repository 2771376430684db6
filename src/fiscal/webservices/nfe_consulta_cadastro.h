#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "fiscal/webservices/nfe_webservice.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// One registration of a taxpayer in a registry answer.
struct TInfCadCollectionItem
{
    QString IE;
    QString CNPJ;
    QString CPF;
    QString UF;
    int cSit = 0;
    int indCredNFe = 0;
    int indCredCTe = 0;
    QString xNome;
    QString xFant;
    QString xRegApur;
    int CNAE = 0;
    platform::TDateTime dIniAtiv;
    platform::TDateTime dUltSit;
    platform::TDateTime dBaixa;
    QString IEUnica;
    QString IEAtual;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
};

// The authority's answer to a registry query (retConsCad).
class TRetConsCad
{
public:
    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    platform::TDateTime dhCons;
    int cUF = 0;
    std::vector<TInfCadCollectionItem> InfCad;
    QString XmlRetorno;

    bool LerXML();
};

// The registry request (ConsCad).
struct TConsCad
{
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    QString Versao;

    QString GerarXML() const;
};

// The registry query's log text (the NF-e's and the CT-e's).
QString MontarMsgLogCadastro(const QString &versao, const QString &verAplic, int cStat,
                             const QString &xMotivo, int cUF, platform::TDateTime dhCons);

// What the NF-e's and the CT-e's registry queries hold alike: the state and one identifier asked for, the
// request built from them, and the answer's fields read back.
class TDadosConsultaCadastro
{
public:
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
    // The answer's fields emptied, the state code set to `ufCodigo`.
    void LimpaDadosCadastro(int ufCodigo);
    // The request of the state and identifier in the service's version `versaoServico`.
    QString XmlConsultaCadastro(const QString &versaoServico) const;
    // Reads the answer `xml` into the fields; true when taxpayers were found (111, 112).
    bool LeRetornoCadastro(const QString &xml);
    QString MsgLogCadastro() const;

private:
    QString m_ie;
    QString m_cnpj;
    QString m_cpf;
    std::unique_ptr<TRetConsCad> m_retorno = std::make_unique<TRetConsCad>();
};

// Asks a state for a taxpayer's registration by IE, CNPJ or CPF; true when one or more were found
// (111, 112).
class TNFeConsultaCadastro : public TNFeWebService, public TDadosConsultaCadastro
{
public:
    explicit TNFeConsultaCadastro(TFscNFe &owner);

    void Clear() override;

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeConsultaCadastro"); }
    void PrepararServico() override;
    void EncerrarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParamsIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarUFSoap() override;
    QString MontarMsgLog() override;

private:
    bool EnvelopeMT() const;

    QString m_bodyAnterior;
};

} // namespace tavil::fiscal

#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/webservices/dfe_webservice.h"
#include "fiscal/webservices/fsc_dfe.h"

namespace tavil::fiscal {

enum class TStatusFscGTIN { stGTINIdle, stGTINConsulta, stGTINEnvioWebService };
enum class TVersaoGTIN { ve100 };
enum class TLayOutGTIN { LayGTINConsulta };
enum class TSchemaGTIN { schErro, schconsGTIN };

double VersaoGTINToDbl(TVersaoGTIN versao);
QString LayOutGTINToServico(TLayOutGTIN layout);
// Raises EFscException "Valor string inválido para TLayOutGTIN: <nome>" for another name.
TLayOutGTIN ServicoToLayOutGTIN(const QString &servico);
TSchemaGTIN LayOutGTINToSchema(TLayOutGTIN layout);
QString SchemaGTINToStr(TSchemaGTIN schema);

// The GTIN register's built-in service table ("FscGTINServicos"): every state's sections lead to
// GTIN_SVRS_P / GTIN_SVRS_H, whose key GTINConsulta_1.00 holds the service's address.
QString TabelaServicosGTIN();

class TFscGTIN;

// The request: <consGTIN xmlns=NF-e versao=...><GTIN>...</GTIN></consGTIN>, one line.
struct TConsultarGTIN
{
    QString GTIN;
    QString versao;
    QString GerarXML() const;
};

// The answer's retConsGTIN (any prefix), read without network, DTD or entities; a text that cannot be
// read leaves every value empty.
struct TRetConsultarGTIN
{
    QString XmlRetorno;
    QString versao, verAplic, xMotivo, GTIN, xProd, NCM, CEST;
    int cStat = 0;
    int tpGTIN = 0;
    QDateTime dhResp;
    bool LerXml();
};

// The query of one bar code (ccgConsGTIN, no SOAP header).
class TGTINConsulta : public TDFeWebService
{
public:
    explicit TGTINConsulta(TFscGTIN &owner);

    void Clear() override;

    TStatusFscGTIN Status = TStatusFscGTIN::stGTINIdle;
    TLayOutGTIN Layout = TLayOutGTIN::LayGTINConsulta;

    const QString &GTIN() const { return m_gtin; }
    // Keeps the digits only.
    void SetGTIN(const QString &valor);
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString UF;
    QString versao, verAplic, xMotivo, xProd, NCM, CEST;
    int cStat = 0;
    int tpGTIN = 0;
    QDateTime dhResp;

protected:
    QString NomeClasse() const override { return QStringLiteral("TGTINConsulta"); }
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelopeSoap() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return m_gtin.trimmed(); }
    void EncerrarServico() override;

private:
    TFscGTIN &m_gtinOwner;
    QString m_gtin;
};

namespace detalhe {
// Held before the base component, which keeps a reference to it.
struct DadosGTIN
{
    TConfiguracoesNFe DadosConfiguracao;
};
} // namespace detalhe

// The national GTIN register (answered by SVRS for every state): description, NCM and CEST of a bar
// code, over the SOAP call with the client certificate. Its configuration defaults are SP and
// homologation; whoever uses it sets state and environment.
class TFscGTIN : private detalhe::DadosGTIN, public TFscDFe
{
public:
    TFscGTIN();
    ~TFscGTIN() override;

    QString GetNomeModeloDFe() const override { return QStringLiteral("GTIN"); }
    QString GetNameSpaceURI() const override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
    QString NomeSchemaDoServico(const QString &servico) const override;

    TVersaoGTIN VersaoDF = TVersaoGTIN::ve100;
    QString PathGTIN;
    QString GetPathGTIN(platform::TDateTime data = {}, const QString &cnpj = {}, const QString &ie = {});
    // The configuration in its INI section ("GTIN"): the common keys, "VersaoDF" (as an integer) and
    // "PathGTIN".
    void GravarIni(platform::IniFile &ini) const;
    void LerIni(platform::IniFile &ini);

    TGTINConsulta &Consulta() { return *m_consulta; }
    TStatusFscGTIN Status() const { return m_status; }
    void SetStatus(TStatusFscGTIN status);

    // The bar code's digits are asked; the outcome is in Consulta(). Failures are raised.
    bool Consultar(const QString &gtin);

    void LerServicoDeParams(TLayOutGTIN layout, double &versao, QString &url);
    QString LerVersaoDeParams(TLayOutGTIN layout);
    QString GerarNomeArqSchema(TLayOutGTIN layout, double versao);

private:
    std::unique_ptr<TGTINConsulta> m_consulta;
    TStatusFscGTIN m_status = TStatusFscGTIN::stGTINIdle;
};

} // namespace tavil::fiscal

#pragma once

#include <QString>

#include "fiscal/dfe/signature_block.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/webservices/nfe_webservice.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// The authority's answer to a voiding request (retInutNFe).
class TRetInutNFe
{
public:
    QString versao;
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    platform::TDateTime dhRecbto;
    QString nProt;
    QString XmlRetorno;

    bool LerXml();
};

// The voiding request (inutNFe).
class TinutNFe
{
public:
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString ID;
    QString Versao;
    QString XML;
    TRetInutNFe RetInutNFe;
    TSignature signature;

    QString GerarXML();
    // The digits of ID + "-ped-inu.xml".
    QString ObterNomeArquivo() const;
    bool LerXML(const QString &caminhoArquivo);
    bool LerXMLFromString(const QString &xml);
};

// Voids a range of numbers of a series; 102 (voided) and 563 (already voided) both leave the
// ProcInutNFe file, only 102 is a success.
class TNFeInutilizacao : public TNFeWebService
{
public:
    explicit TNFeInutilizacao(TFscNFe &owner);

    void Clear() override;

    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    const QString &Justificativa() const { return m_justificativa; }
    // Trimmed; an empty text or one under 15 characters raises.
    void setJustificativa(const QString &valor);
    QString ID;
    QString Protocolo;
    QString versao;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    QString XML_ProcInutNFe;
    QString NomeArquivo;

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeInutilizacao"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParamsIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override;

private:
    QString m_justificativa;
};

// A voiding record: the declaration, then `raiz` ("ProcInutNFe", "ProcInutCTe") with versao and xmlns around
// the signed request and the answer (both without their declarations).
QString MontaRegistroInutilizacao(const QString &raiz, const QString &versao, const QString &nameSpace,
                                  const QString &pedido, const QString &resposta);

} // namespace tavil::fiscal

#pragma once

#include <QString>

#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal::cte {

// The authority's answer to a voiding request (retInutCTe).
class TRetInutCTe
{
public:
    QString XmlRetorno;
    QString versao;
    QString Id;
    QString verAplic;
    QString xMotivo;
    QString xJust;
    QString CNPJ;
    QString nProt;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cStat = 0;
    int cUF = 0;
    int ano = 0;
    int Modelo = 0;
    int Serie = 0;
    int nCTIni = 0;
    int nCTFin = 0;
    platform::TDateTime dhRecbto;

    // False when the text holds neither retInutCTe nor infInut; never raises.
    bool LerXml();
};

// The voiding request inutCTe of layout 3.00: written through the field writer (its alerts kept), or read
// back with its answer from a file or a text.
class TinutCTe
{
public:
    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cUF = 0;
    int ano = 0;
    int modelo = 0;
    int serie = 0;
    int nCTIni = 0;
    int nCTFin = 0;
    QString CNPJ;
    QString xJust;
    QString ID;
    QString Versao;
    TRetInutCTe RetInutCTe;
    TSignature signature;

    // Writes the request into Gerador.ArquivoFormatoXML; true when the writer holds no alert.
    bool GerarXML();
    bool LerXML(const QString &caminhoArquivo);
    // The request's fields, its signature and the answer's; the answer reader's result.
    bool LerXMLFromString(const QString &xml);
};

// Voids a range of CT-e numbers (layout 3.00; refused under 4.00). 102 and 682 leave the ProcInutCTe record;
// only 102 is a success.
class TCTeInutilizacao : public TCTeWebService
{
public:
    explicit TCTeInutilizacao(TFscCTe &owner);

    void Clear() override;

    QString ID;
    QString Protocolo;
    int Modelo = 0;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    QString CNPJ;
    const QString &Justificativa() const { return m_justificativa; }
    // Trimmed; an empty text or one under 15 characters raises.
    void setJustificativa(const QString &valor);

    QString versao;
    QString verAplic;
    QString xMotivo;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    int cStat = 0;
    int cUF = 0;
    platform::TDateTime dhRecbto;
    QString XML_procInutCTe;
    QString NomeArquivo;

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeInutilizacao"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override;

private:
    QString m_justificativa;
};

} // namespace tavil::fiscal::cte

#pragma once

#include <QString>
#include <QStringList>

#include "fiscal/dfe/gerador.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/gnre/gnre_enums.h"

// The request messages of the GNRE portal: the batch of guides, the batch-result query and the state
// configuration query.
namespace tavil::fiscal::gnre {

// "<TLote_GNRE " + (2.00: versao="2.00" and a blank) + xmlns + "><guias>" + the guides +
// "</guias></TLote_GNRE>".
QString MontarLoteGNRE(const QStringList &guias, TVersaoGNRE versao, const QString &nameSpace);

// The result (and receipt) query: TConsLote_GNRE with ambiente, numeroRecibo and, when asked,
// incluirPDFGuias "S".
class TConsResLoteGNRE
{
public:
    TGerador Gerador;
    TfscTipoAmbiente ambiente = TfscTipoAmbiente::taHomologacao;
    QString numeroRecibo;
    bool IncluirPDFGuias = false;
    QString NameSpace;

    // True when no alert was recorded; the text is in Gerador.ArquivoFormatoXML.
    bool GerarXML();
};

// The state configuration query: TConsultaConfigUf with ambiente, uf and, when above 0, receita; the
// revenue 100056 carries the attribute courier ("S" for a courier company, else "N").
class TConsConfigUF
{
public:
    TGerador Gerador;
    QString UF;
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int Receita = 0;
    QString EmpresaCourier;
    QString NameSpace;

    bool GerarXML();
};

} // namespace tavil::fiscal::gnre

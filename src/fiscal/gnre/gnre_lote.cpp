/*
 * Builds the XML texts sent to the portal. The batch is joined by hand from guides that are
 * already XML, while the two queries write their fields through their own Gerador, leave the text
 * there and report by their result whether an alert was recorded.
 */
#include "fiscal/gnre/gnre_lote.h"

namespace tavil::fiscal::gnre {

namespace {
using T = TfscTipoCampo;
}

// The guides go in unchanged and without separators, so each has to be a complete element already.
// An empty list still gives a valid frame with an empty "guias".
QString MontarLoteGNRE(const QStringList &guias, TVersaoGNRE versao, const QString &nameSpace)
{
    QString lote = QStringLiteral("<TLote_GNRE ");
    if (versao == TVersaoGNRE::ve200)
        lote += QStringLiteral("versao=\"2.00\" ");
    lote += QStringLiteral("xmlns=\"") + nameSpace + QStringLiteral("\"><guias>");
    lote += guias.join(QString());
    lote += QStringLiteral("</guias></TLote_GNRE>");
    return lote;
}

bool TConsResLoteGNRE::GerarXML()
{
    // The generator lives as long as the query object, so both are emptied first. An alert left
    // from an earlier call would otherwise make this one return false.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("TConsLote_GNRE xmlns=\"") + NameSpace + QLatin1Char('"'));
    Gerador.wCampo(T::tcStr, {}, QStringLiteral("ambiente"), 1, 1, 1, TipoAmbienteToStr(ambiente),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(T::tcStr, {}, QStringLiteral("numeroRecibo"), 10, 10, 1, numeroRecibo,
                   QStringLiteral("Numero do recibo"));
    if (IncluirPDFGuias)
        Gerador.wCampo(T::tcStr, {}, QStringLiteral("incluirPDFGuias"), 1, 1, 1, QStringLiteral("S"));
    Gerador.wGrupo(QStringLiteral("/TConsLote_GNRE"));
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TConsConfigUF::GerarXML()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("TConsultaConfigUf xmlns=\"") + NameSpace + QLatin1Char('"'));
    Gerador.wCampo(T::tcStr, {}, QStringLiteral("ambiente"), 1, 1, 1, TipoAmbienteToStr(Ambiente),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(T::tcStr, {}, QStringLiteral("uf"), 2, 2, 1, UF, QStringLiteral("Sigla da UF"));
    if (Receita > 0)
        Gerador.wCampo(T::tcInt, {}, QStringLiteral("receita"), 6, 6, 1, Receita);
    Gerador.wGrupo(QStringLiteral("/TConsultaConfigUf"));
    // Runs after the element is written, because the attribute is added by replacing text. The
    // closing tag has a slash before the name, so only the opening tag matches. "s" and "S" both
    // give "S"; an empty text gives "N".
    if (Receita == 100056) {
        const QString courier = EmpresaCourier.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral("S")
                                    : QStringLiteral("N");
        Gerador.ArquivoFormatoXML.replace(QStringLiteral("<receita"), QStringLiteral("<receita  courier=\"") +
                                                                          courier + QStringLiteral("\" "));
    }
    return Gerador.ListaDeAlertas.isEmpty();
}

} // namespace tavil::fiscal::gnre

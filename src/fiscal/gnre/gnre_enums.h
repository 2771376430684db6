#pragma once

#include <cstdint>

#include <QString>

// The codes of the GNRE layer: the component's activity, the portal's three services, the layout
// versions, the schemas and the kinds of guide, with their conversions to the names and codes of the
// service-address table, the schema files and the guide XML.
namespace tavil::fiscal::gnre {

enum class TStatusFscGNRE : std::uint8_t {
    stGNREIdle,
    stGNRERecepcao,
    stGNRERetRecepcao,
    stGNREConsulta,
    stGNREConsultaConfigUF,
    stGNREEmail,
    stEnvioWebService
};
enum class TLayOutGNRE : std::uint8_t { LayGNRERecepcao, LayGNRERetRecepcao, LayGNREConsultaConfigUF };
enum class TVersaoGNRE : std::uint8_t { ve100, ve200 };
enum class TSchemaGNRE : std::uint8_t { schErro, schGNRE, schretGNRE, schprocGNRE, schconsReciGNRE };
enum class TTipoGNRE : std::uint8_t { tgSimples, tgMultiplosDoc, tgMultiplasReceitas };

// "GNRERecepcao", "GNRERetRecepcao", "GNREConsultaConfigUF".
QString LayOutGNREParaServico(TLayOutGNRE layout);
// Case ignored; an unknown name gives ok false and LayGNRERecepcao.
TLayOutGNRE ServicoParaLayOutGNRE(bool &ok, const QString &servico);
TSchemaGNRE LayOutGNREParaSchema(TLayOutGNRE layout);
// "Erro", "GNRE", "retGNRE", "procGNRE", "consReciGNRE".
QString SchemaGNREParaTexto(TSchemaGNRE schema);
// 1.0, 2.0.
double VersaoGNREParaNumero(TVersaoGNRE versao);
// "1.00", "2.00".
QString VersaoGNREParaTexto(TVersaoGNRE versao);
// "0", "1", "2".
QString TipoGNREParaTexto(TTipoGNRE tipo);
// An unknown text gives ok false and tgSimples.
TTipoGNRE TextoParaTipoGNRE(bool &ok, const QString &texto);

} // namespace tavil::fiscal::gnre

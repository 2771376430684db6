/*
 * Declares the enumerations of the transport document, each with a function that writes its code
 * and one that reads it. Readers report an unknown code only through ok and still return a
 * usable-looking value, so callers must test ok before using the result. Writers return an empty
 * text for a value that has no code.
 */
#pragma once

#include <cstdint>

#include <QString>

namespace tavil::fiscal {

// Codes that only the transport document (CT-e) uses.

enum class TpcteModal : std::uint8_t {
    mdRodoviario,
    mdAereo,
    mdAquaviario,
    mdFerroviario,
    mdDutoviario,
    mdMultimodal
};
QString ModalToStr(TpcteModal valor);
TpcteModal StrToModal(bool &ok, const QString &codigo);

// The values run in the order of the codes "00" to "06", but the code comes from a table, not from
// the number.
enum class TpcteTipoRodado : std::uint8_t {
    trNaoAplicavel,
    trTruck,
    trToco,
    trCavaloMecanico,
    trVAN,
    trUtilitario,
    trOutros
};
QString TipoRodadoToStr(TpcteTipoRodado valor);
TpcteTipoRodado StrToTipoRodado(bool &ok, const QString &codigo);

enum class TpcteTipoCarroceria : std::uint8_t {
    tcNaoAplicavel,
    tcAberta,
    tcFechada,
    tcGraneleira,
    tcPortaContainer,
    tcSider
};
QString TipoCarroceriaToStr(TpcteTipoCarroceria valor);
TpcteTipoCarroceria StrToTipoCarroceria(bool &ok, const QString &codigo);

enum class TpcteProp : std::uint8_t { tpTACAgregado, tpTACIndependente, tpOutros };
QString TpPropToStr(TpcteProp valor);
TpcteProp StrToTpProp(bool &ok, const QString &codigo);

// Number and code differ here: moNFProdutor is 1 and is written as "04".
enum class TpcteModeloNF : std::uint8_t { moNF011AAvulsa, moNFProdutor };
QString ModeloNFToStr(TpcteModeloNF valor);
TpcteModeloNF StrToModeloNF(bool &ok, const QString &codigo);

enum class TUnidMed : std::uint8_t { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
QString UnidMedToStr(TUnidMed valor);
// An unknown code comes back as uM3 with ok false, the same value that "00" gives with ok true.
TUnidMed StrToUnidMed(bool &ok, const QString &codigo);

enum class TTipoNavegacao : std::uint8_t { tnInterior, tnCabotagem };
QString TipoNavegacaoToStr(TTipoNavegacao valor);
TTipoNavegacao StrToTipoNavegacao(bool &ok, const QString &codigo);

// Yes is "1", no is "0"; any other code reads as yes with ok false.
enum class TIndicador : std::uint8_t { tiSim, tiNao };
QString IndicadorToStr(TIndicador valor);
TIndicador StrToIndicador(bool &ok, const QString &codigo);

// Numbers start at 0 and codes at "1": utNavio is 2 and is written as "3".
enum class TfscUnidTransp : std::uint8_t {
    utRodoTracao,
    utRodoReboque,
    utNavio,
    utBalsa,
    utAeronave,
    utVagao,
    utOutros
};
QString UnidTranspToStr(TfscUnidTransp valor);
TfscUnidTransp StrToUnidTransp(bool &ok, const QString &codigo);

enum class TfscUnidCarga : std::uint8_t { ucContainer, ucULD, ucPallet, ucOutros };
QString UnidCargaToStr(TfscUnidCarga valor);
TfscUnidCarga StrToUnidCarga(bool &ok, const QString &codigo);

} // namespace tavil::fiscal

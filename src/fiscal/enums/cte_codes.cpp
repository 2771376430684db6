/*
 * Holds the code tables of the transport document's enumerations and generates from each one a
 * function that writes a value as its code and one that reads it back. Both directions share a
 * single table, so a code is changed in one place. Reading goes through an index built on the
 * function's first call, while writing scans the rows. The first row of a table has a second role:
 * its value is what an unknown code returns, with ok false.
 */
#include "fiscal/enums/cte_codes.h"

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal {

namespace {

using Md = TpcteModal;
constexpr CodeRow<Md> kModal[] = {
    {"01", Md::mdRodoviario},  {"02", Md::mdAereo},      {"03", Md::mdAquaviario},
    {"04", Md::mdFerroviario}, {"05", Md::mdDutoviario}, {"06", Md::mdMultimodal},
};

using Rod = TpcteTipoRodado;
// Codes are compared as text: "03" gives trCavaloMecanico, while "3" matches no row and gives
// trNaoAplicavel with ok false.
constexpr CodeRow<Rod> kTipoRodado[] = {
    {"00", Rod::trNaoAplicavel},   {"01", Rod::trTruck}, {"02", Rod::trToco},
    {"03", Rod::trCavaloMecanico}, {"04", Rod::trVAN},   {"05", Rod::trUtilitario},
    {"06", Rod::trOutros},
};

using Car = TpcteTipoCarroceria;
constexpr CodeRow<Car> kTipoCarroceria[] = {
    {"00", Car::tcNaoAplicavel}, {"01", Car::tcAberta},         {"02", Car::tcFechada},
    {"03", Car::tcGraneleira},   {"04", Car::tcPortaContainer}, {"05", Car::tcSider},
};

using Prop = TpcteProp;
constexpr CodeRow<Prop> kTpProp[] = {
    {"0", Prop::tpTACAgregado}, {"1", Prop::tpTACIndependente}, {"2", Prop::tpOutros}};

using Mod = TpcteModeloNF;
// The codes are not consecutive, so they can't be computed from the value's number.
constexpr CodeRow<Mod> kModeloNF[] = {{"01", Mod::moNF011AAvulsa}, {"04", Mod::moNFProdutor}};

using Um = TUnidMed;
constexpr CodeRow<Um> kUnidMed[] = {
    {"00", Um::uM3},      {"01", Um::uKG},     {"02", Um::uTON},
    {"03", Um::uUNIDADE}, {"04", Um::uLITROS}, {"05", Um::uMMBTU},
};

using Nav = TTipoNavegacao;
constexpr CodeRow<Nav> kTipoNavegacao[] = {{"0", Nav::tnInterior}, {"1", Nav::tnCabotagem}};

using Ind = TIndicador;
// The order of the rows matters: with "0" first, an unknown code would read as tiNao instead of
// tiSim.
constexpr CodeRow<Ind> kIndicador[] = {{"1", Ind::tiSim}, {"0", Ind::tiNao}};

using Ut = TfscUnidTransp;
constexpr CodeRow<Ut> kUnidTransp[] = {
    {"1", Ut::utRodoTracao}, {"2", Ut::utRodoReboque}, {"3", Ut::utNavio},  {"4", Ut::utBalsa},
    {"5", Ut::utAeronave},   {"6", Ut::utVagao},       {"7", Ut::utOutros},
};

using Uc = TfscUnidCarga;
constexpr CodeRow<Uc> kUnidCarga[] = {
    {"1", Uc::ucContainer}, {"2", Uc::ucULD}, {"3", Uc::ucPallet}, {"4", Uc::ucOutros}};

} // namespace

// The table must have static storage, because the index inside the reading function keeps a view
// of it for later calls.
TAVIL_FISCAL_CONVERSAO(TpcteModal, ModalToStr, StrToModal, kModal)
TAVIL_FISCAL_CONVERSAO(TpcteTipoRodado, TipoRodadoToStr, StrToTipoRodado, kTipoRodado)
TAVIL_FISCAL_CONVERSAO(TpcteTipoCarroceria, TipoCarroceriaToStr, StrToTipoCarroceria, kTipoCarroceria)
TAVIL_FISCAL_CONVERSAO(TpcteProp, TpPropToStr, StrToTpProp, kTpProp)
TAVIL_FISCAL_CONVERSAO(TpcteModeloNF, ModeloNFToStr, StrToModeloNF, kModeloNF)
TAVIL_FISCAL_CONVERSAO(TUnidMed, UnidMedToStr, StrToUnidMed, kUnidMed)
TAVIL_FISCAL_CONVERSAO(TTipoNavegacao, TipoNavegacaoToStr, StrToTipoNavegacao, kTipoNavegacao)
TAVIL_FISCAL_CONVERSAO(TIndicador, IndicadorToStr, StrToIndicador, kIndicador)
TAVIL_FISCAL_CONVERSAO(TfscUnidTransp, UnidTranspToStr, StrToUnidTransp, kUnidTransp)
TAVIL_FISCAL_CONVERSAO(TfscUnidCarga, UnidCargaToStr, StrToUnidCarga, kUnidCarga)

} // namespace tavil::fiscal

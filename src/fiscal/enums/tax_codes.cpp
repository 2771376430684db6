/*
 * Converts tax codes of the fiscal layouts (ICMS, IPI, PIS, COFINS and ISSQN among them) between
 * text and enum values through constant tables. Most enums have one table that serves both writing
 * and reading. The ICMS situation is the exception, with one table for writing, another for
 * reading and a third for IDs, because several situations share a written code. Further
 * output-only tables supply group names, IDs and printed descriptions. In every table used for
 * reading, the first row doubles as the result for an unknown code, so its place is part of the
 * behaviour.
 */
#include "fiscal/enums/tax_codes.h"

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal {

namespace {

using Orig = TfscOrigemMercadoria;
// A missing origin and a bad one read differently: "" has its own row and gives oeVazio, while an
// unknown code gives oeNacional from the first row with ok false.
constexpr CodeRow<Orig> kOrigemMercadoria[] = {
    {"0", Orig::oeNacional},
    {"1", Orig::oeEstrangeiraImportacaoDireta},
    {"2", Orig::oeEstrangeiraAdquiridaBrasil},
    {"3", Orig::oeNacionalConteudoImportacaoSuperior40},
    {"4", Orig::oeNacionalProcessosBasicos},
    {"5", Orig::oeNacionalConteudoImportacaoInferiorIgual40},
    {"6", Orig::oeEstrangeiraImportacaoDiretaSemSimilar},
    {"7", Orig::oeEstrangeiraAdquiridaBrasilSemSimilar},
    {"8", Orig::oeNacionalConteudoImportacaoSuperior70},
    {"9", Orig::oeReservadoParaUsoFuturo},
    {"", Orig::oeVazio},
};

using Cst = TfscCSTIcms;
// The codes of cst01, cst12, cst13, cst14, cst21, cst72, cst73 and cst74 close both tables, so that these
// situations never write an empty CST.
constexpr CodeRow<Cst> kCSTIcmsEscrita[] = {
    {"", Cst::cstVazio},    {"00", Cst::cst00},     {"10", Cst::cst10},     {"20", Cst::cst20},
    {"30", Cst::cst30},     {"40", Cst::cst40},     {"41", Cst::cst41},     {"45", Cst::cst45},
    {"50", Cst::cst50},     {"51", Cst::cst51},     {"60", Cst::cst60},     {"70", Cst::cst70},
    {"80", Cst::cst80},     {"81", Cst::cst81},     {"90", Cst::cst90},     {"90", Cst::cstICMSOutraUF},
    {"SN", Cst::cstICMSSN}, {"10", Cst::cstPart10}, {"90", Cst::cstPart90}, {"41", Cst::cstRep41},
    {"60", Cst::cstRep60},  {"02", Cst::cst02},     {"15", Cst::cst15},     {"53", Cst::cst53},
    {"61", Cst::cst61},     {"01", Cst::cst01},     {"12", Cst::cst12},     {"13", Cst::cst13},
    {"14", Cst::cst14},     {"21", Cst::cst21},     {"72", Cst::cst72},     {"73", Cst::cst73},
    {"74", Cst::cst74},
};
// Each code occurs once here, which the writing table can't offer: there "10" stands for both
// cst10 and cstPart10. To reach the special situations a caller passes "10part", "90part",
// "41rep", "60rep" or "91". Writing and reading back thus loses them: cstPart10 is written "10",
// which reads as cst10. A new situation needs a row in both tables.
constexpr CodeRow<Cst> kCSTIcmsLeitura[] = {
    {"", Cst::cstVazio},         {"00", Cst::cst00},       {"10", Cst::cst10},
    {"20", Cst::cst20},          {"30", Cst::cst30},       {"40", Cst::cst40},
    {"41", Cst::cst41},          {"45", Cst::cst45},       {"50", Cst::cst50},
    {"51", Cst::cst51},          {"60", Cst::cst60},       {"70", Cst::cst70},
    {"80", Cst::cst80},          {"81", Cst::cst81},       {"90", Cst::cst90},
    {"91", Cst::cstICMSOutraUF}, {"SN", Cst::cstICMSSN},   {"10part", Cst::cstPart10},
    {"90part", Cst::cstPart90},  {"41rep", Cst::cstRep41}, {"60rep", Cst::cstRep60},
    {"02", Cst::cst02},          {"15", Cst::cst15},       {"53", Cst::cst53},
    {"61", Cst::cst61},          {"01", Cst::cst01},       {"12", Cst::cst12},
    {"13", Cst::cst13},          {"14", Cst::cst14},       {"21", Cst::cst21},
    {"72", Cst::cst72},          {"73", Cst::cst73},       {"74", Cst::cst74},
};
// IDs are not CST codes, even where they look alike: cst10 has the ID "03", while the ID "10"
// belongs to cst80. Several situations share one, as cst40, cst41 and cst50 do with "06", so an ID
// can't be turned back into a situation. Some values, such as cstVazio, cst45 and cstICMSSN, have
// no row.
constexpr CodeRow<Cst> kCSTIcmsID[] = {
    {"02", Cst::cst00},     {"03", Cst::cst10},      {"04", Cst::cst20},      {"05", Cst::cst30},
    {"06", Cst::cst40},     {"06", Cst::cst41},      {"06", Cst::cst50},      {"07", Cst::cst51},
    {"08", Cst::cst60},     {"09", Cst::cst70},      {"10", Cst::cst80},      {"11", Cst::cst81},
    {"12", Cst::cst90},     {"10a", Cst::cstPart10}, {"10a", Cst::cstPart90}, {"10b", Cst::cstRep41},
    {"10b", Cst::cstRep60}, {"13", Cst::cst02},      {"14", Cst::cst15},      {"15", Cst::cst53},
    {"16", Cst::cst61},
};

using Csosn = TfscCSOSNIcms;
// With the empty row in front, an unknown code reads as csosnVazio with ok false, the same value
// that a missing code gives.
constexpr CodeRow<Csosn> kCSOSNIcms[] = {
    {"", Csosn::csosnVazio},  {"101", Csosn::csosn101}, {"102", Csosn::csosn102}, {"103", Csosn::csosn103},
    {"201", Csosn::csosn201}, {"202", Csosn::csosn202}, {"203", Csosn::csosn203}, {"300", Csosn::csosn300},
    {"400", Csosn::csosn400}, {"500", Csosn::csosn500}, {"900", Csosn::csosn900},
};
// Folds the codes that share a group onto the group's number: 103, 300 and 400 go to "102", and
// 203 goes to "202". The result names the group and is not the item's own code, which
// CSOSNIcmsToStr supplies. csosnVazio belongs to no group.
constexpr CodeRow<Csosn> kCSOSNGrupo[] = {
    {"101", Csosn::csosn101}, {"102", Csosn::csosn102}, {"102", Csosn::csosn103}, {"102", Csosn::csosn300},
    {"102", Csosn::csosn400}, {"201", Csosn::csosn201}, {"202", Csosn::csosn202}, {"202", Csosn::csosn203},
    {"500", Csosn::csosn500}, {"900", Csosn::csosn900},
};
// Follows the same grouping as the table above, one ID per group: everything under "102" has "10d"
// and everything under "202" has "10f". A value moved to another group has to move in both tables.
constexpr CodeRow<Csosn> kCSOSNID[] = {
    {"10c", Csosn::csosn101}, {"10d", Csosn::csosn102}, {"10d", Csosn::csosn103}, {"10d", Csosn::csosn300},
    {"10d", Csosn::csosn400}, {"10e", Csosn::csosn201}, {"10f", Csosn::csosn202}, {"10f", Csosn::csosn203},
    {"10g", Csosn::csosn500}, {"10h", Csosn::csosn900},
};

using Dbi = TfscDeterminacaoBaseIcms;
// The empty row stands last, so a missing code gives dbiNenhum, while an unknown one such as "8"
// gives dbiMargemValorAgregado with ok false.
constexpr CodeRow<Dbi> kDeterminacaoBaseIcms[] = {
    {"0", Dbi::dbiMargemValorAgregado}, {"1", Dbi::dbiPauta}, {"2", Dbi::dbiPrecoTabelado},
    {"3", Dbi::dbiValorOperacao},       {"", Dbi::dbiNenhum},
};

using Dbis = TfscDeterminacaoBaseIcmsST;
// The numbering differs from the table above although several names match: the added-value margin
// is "0" there and "4" here, and the listed price is "2" there and "0" here. A code read with the
// wrong function would often be accepted with another meaning.
constexpr CodeRow<Dbis> kDeterminacaoBaseIcmsST[] = {
    {"0", Dbis::dbisPrecoTabelado},   {"1", Dbis::dbisListaNegativa},       {"2", Dbis::dbisListaPositiva},
    {"3", Dbis::dbisListaNeutra},     {"4", Dbis::dbisMargemValorAgregado}, {"5", Dbis::dbisPauta},
    {"6", Dbis::dbisValordaOperacao}, {"", Dbis::dbisNaoInformado},
};

using Mdi = TfscMotivoDesoneracaoICMS;
// The codes have gaps, from "12" to "16" and then to "90", so text like "13" is unknown and reads
// as mdiTaxi with ok false. A missing reason has its own row and gives mdiNaoInformado.
constexpr CodeRow<Mdi> kMotivoDesoneracaoICMS[] = {
    {"1", Mdi::mdiTaxi},
    {"2", Mdi::mdiDeficienteFisico},
    {"3", Mdi::mdiProdutorAgropecuario},
    {"4", Mdi::mdiFrotistaLocadora},
    {"5", Mdi::mdiDiplomaticoConsular},
    {"6", Mdi::mdiAmazoniaLivreComercio},
    {"7", Mdi::mdiSuframa},
    {"8", Mdi::mdiVendaOrgaosPublicos},
    {"9", Mdi::mdiOutros},
    {"10", Mdi::mdiDeficienteCondutor},
    {"11", Mdi::mdiDeficienteNaoCondutor},
    {"12", Mdi::mdiOrgaoFomento},
    {"16", Mdi::mdiOlimpiadaRio2016},
    {"90", Mdi::mdiSolicitadoFisco},
    {"", Mdi::mdiNaoInformado},
};

using Iex = TIndicadorEx;
// Three states, not two: an absent element gives tieNenhum and stays distinct from an explicit
// "0", tieNao.
constexpr CodeRow<Iex> kIndicadorEx[] = {{"", Iex::tieNenhum}, {"1", Iex::tieSim}, {"0", Iex::tieNao}};

using Ipi = TfscCstIpi;
// The rows are not sorted by code, which does no harm to a lookup by code, but "00" has to stay in
// front as the result for unknown codes. There is no empty row, so an empty code reads as ipi00
// with ok false.
constexpr CodeRow<Ipi> kCstIpi[] = {
    {"00", Ipi::ipi00}, {"49", Ipi::ipi49}, {"50", Ipi::ipi50}, {"99", Ipi::ipi99}, {"01", Ipi::ipi01},
    {"02", Ipi::ipi02}, {"03", Ipi::ipi03}, {"04", Ipi::ipi04}, {"05", Ipi::ipi05}, {"51", Ipi::ipi51},
    {"52", Ipi::ipi52}, {"53", Ipi::ipi53}, {"54", Ipi::ipi54}, {"55", Ipi::ipi55},
};
// Each text already begins with its code, so a caller that puts CstIpiToStr in front would print
// the number twice. The digits are typed by hand and have to agree with the table above.
constexpr CodeRow<Ipi> kCstIpiDescricao[] = {
    {"00 - Entrada com Recuperação de Crédito", Ipi::ipi00},
    {"49 - Outras Entradas", Ipi::ipi49},
    {"50 - Saída Tributada", Ipi::ipi50},
    {"99 - Outras Saídas", Ipi::ipi99},
    {"01 - Entrada Tributável com Alíquota Zero", Ipi::ipi01},
    {"02 - Entrada Isenta", Ipi::ipi02},
    {"03 - Entrada Não-Tributada", Ipi::ipi03},
    {"04 - Entrada Imune", Ipi::ipi04},
    {"05 - Entrada com Suspensão", Ipi::ipi05},
    {"51 - Saída Tributável com Alíquota Zero", Ipi::ipi51},
    {"52 - Saída Isenta", Ipi::ipi52},
    {"53 - Saída Não-Tributada", Ipi::ipi53},
    {"54 - Saída Imune", Ipi::ipi54},
    {"55 - Saída com Suspensão", Ipi::ipi55},
};

using Pis = TfscCstPis;
// The codes come in blocks with gaps: "09" is followed by "49", "56" by "60", "67" by "70" and
// "75" by "98". With no empty row, an empty code reads as pis01 with ok false.
constexpr CodeRow<Pis> kCstPis[] = {
    {"01", Pis::pis01}, {"02", Pis::pis02}, {"03", Pis::pis03}, {"04", Pis::pis04}, {"05", Pis::pis05},
    {"06", Pis::pis06}, {"07", Pis::pis07}, {"08", Pis::pis08}, {"09", Pis::pis09}, {"49", Pis::pis49},
    {"50", Pis::pis50}, {"51", Pis::pis51}, {"52", Pis::pis52}, {"53", Pis::pis53}, {"54", Pis::pis54},
    {"55", Pis::pis55}, {"56", Pis::pis56}, {"60", Pis::pis60}, {"61", Pis::pis61}, {"62", Pis::pis62},
    {"63", Pis::pis63}, {"64", Pis::pis64}, {"65", Pis::pis65}, {"66", Pis::pis66}, {"67", Pis::pis67},
    {"70", Pis::pis70}, {"71", Pis::pis71}, {"72", Pis::pis72}, {"73", Pis::pis73}, {"74", Pis::pis74},
    {"75", Pis::pis75}, {"98", Pis::pis98}, {"99", Pis::pis99},
};

using Cof = TfscCstCofins;
// Holds the same set of codes as the PIS table, but for a separate enum, so a code added to one is
// not known to the other until it gets a row there too.
constexpr CodeRow<Cof> kCstCofins[] = {
    {"01", Cof::cof01}, {"02", Cof::cof02}, {"03", Cof::cof03}, {"04", Cof::cof04}, {"05", Cof::cof05},
    {"06", Cof::cof06}, {"07", Cof::cof07}, {"08", Cof::cof08}, {"09", Cof::cof09}, {"49", Cof::cof49},
    {"50", Cof::cof50}, {"51", Cof::cof51}, {"52", Cof::cof52}, {"53", Cof::cof53}, {"54", Cof::cof54},
    {"55", Cof::cof55}, {"56", Cof::cof56}, {"60", Cof::cof60}, {"61", Cof::cof61}, {"62", Cof::cof62},
    {"63", Cof::cof63}, {"64", Cof::cof64}, {"65", Cof::cof65}, {"66", Cof::cof66}, {"67", Cof::cof67},
    {"70", Cof::cof70}, {"71", Cof::cof71}, {"72", Cof::cof72}, {"73", Cof::cof73}, {"74", Cof::cof74},
    {"75", Cof::cof75}, {"98", Cof::cof98}, {"99", Cof::cof99},
};

using Isp = TIndSomaPISST;
// The empty row keeps "not stated" apart from "0", which says that the amount is not included; an
// unknown code falls back to ispNenhum.
constexpr CodeRow<Isp> kIndSomaPISST[] = {
    {"", Isp::ispNenhum}, {"0", Isp::ispPISSTNaoCompoe}, {"1", Isp::ispPISSTCompoe}};

using Isc = TIndSomaCOFINSST;
constexpr CodeRow<Isc> kIndSomaCOFINSST[] = {
    {"", Isc::iscNenhum}, {"0", Isc::iscCOFINSSTNaoCompoe}, {"1", Isc::iscCOFINSSTCompoe}};

using Ip = TfscIndicadorProcesso;
// "9" is the catch-all after "4"; codes from "5" to "8" are unknown and read as ipSEFAZ with ok
// false.
constexpr CodeRow<Ip> kIndicadorProcesso[] = {
    {"0", Ip::ipSEFAZ},    {"1", Ip::ipJusticaFederal}, {"2", Ip::ipJusticaEstadual},
    {"3", Ip::ipSecexRFB}, {"4", Ip::ipCONFAZ},         {"9", Ip::ipOutros},
};
constexpr CodeRow<Ip> kIndicadorProcessoDescricao[] = {
    {"SEFAZ", Ip::ipSEFAZ},
    {"JUSTIÇA FEDERAL", Ip::ipJusticaFederal},
    {"JUSTIÇA ESTADUAL", Ip::ipJusticaEstadual},
    {"SECEX / RFB", Ip::ipSecexRFB},
    {"CONFAZ", Ip::ipCONFAZ},
    {"OUTROS", Ip::ipOutros},
};

using Sit = TfscISSQNcSitTrib;
// The only table here whose codes are all single letters apart from the empty one. The leading
// empty row makes an unknown letter read as ISSQNcSitTribVazio.
constexpr CodeRow<Sit> kISSQNcSitTrib[] = {
    {"", Sit::ISSQNcSitTribVazio},       {"N", Sit::ISSQNcSitTribNORMAL}, {"R", Sit::ISSQNcSitTribRETIDA},
    {"S", Sit::ISSQNcSitTribSUBSTITUTA}, {"I", Sit::ISSQNcSitTribISENTA},
};

using Reg = TfscRegTribISSQN;
// "None" has a code of its own, "0", and there is no empty row. An empty code thus gives
// RTISSNenhum as "0" does, but with ok false.
constexpr CodeRow<Reg> kRegTribISSQN[] = {
    {"0", Reg::RTISSNenhum},      {"1", Reg::RTISSMicroempresaMunicipal},
    {"2", Reg::RTISSEstimativa},  {"3", Reg::RTISSSociedadeProfissionais},
    {"4", Reg::RTISSCooperativa}, {"5", Reg::RTISSMEI},
    {"6", Reg::RTISSMEEPP},
};

using Iss = TfscindISS;
// Neither "" nor "0" has a row; both read as iiExigivel with ok false, so ok has to be tested
// before the value is taken as a real answer.
constexpr CodeRow<Iss> kIndISS[] = {
    {"1", Iss::iiExigivel},
    {"2", Iss::iiNaoIncidencia},
    {"3", Iss::iiIsencao},
    {"4", Iss::iiExportacao},
    {"5", Iss::iiImunidade},
    {"6", Iss::iiExigSuspDecisaoJudicial},
    {"7", Iss::iiExigSuspProcessoAdm},
};

using Inc = TfscindIncentivo;
// "No" is "2" here, unlike kIndicadorEx, where it is "0". Reading "0" with this table gives iiSim,
// the opposite, with ok false.
constexpr CodeRow<Inc> kIndIncentivo[] = {{"1", Inc::iiSim}, {"2", Inc::iiNao}};

} // namespace

// TAVIL_FISCAL_CONVERSAO takes a writer, a reader and one shared table. For TfscCSTIcms the two
// directions need different tables, so the writer and the reader are set up separately, by
// TAVIL_FISCAL_TEXTO and TAVIL_FISCAL_LEITURA. IDs, groups and descriptions use the text form
// alone and have no reader.
TAVIL_FISCAL_CONVERSAO(TfscOrigemMercadoria, OrigemMercadoriaToStr, StrToOrigemMercadoria, kOrigemMercadoria)

TAVIL_FISCAL_TEXTO(TfscCSTIcms, CSTIcmsToStr, kCSTIcmsEscrita)

TAVIL_FISCAL_LEITURA(TfscCSTIcms, StrToCSTIcms, kCSTIcmsLeitura)

TAVIL_FISCAL_TEXTO(TfscCSTIcms, CSTIcmsToID, kCSTIcmsID)

TAVIL_FISCAL_CONVERSAO(TfscCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms, kCSOSNIcms)

TAVIL_FISCAL_TEXTO(TfscCSOSNIcms, CSOSNIcmsToGrupo, kCSOSNGrupo)

TAVIL_FISCAL_TEXTO(TfscCSOSNIcms, CSOSNIcmsToID, kCSOSNID)

TAVIL_FISCAL_CONVERSAO(TfscDeterminacaoBaseIcms, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms,
                       kDeterminacaoBaseIcms)
TAVIL_FISCAL_CONVERSAO(TfscDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST,
                       kDeterminacaoBaseIcmsST)
TAVIL_FISCAL_CONVERSAO(TfscMotivoDesoneracaoICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS,
                       kMotivoDesoneracaoICMS)
TAVIL_FISCAL_CONVERSAO(TIndicadorEx, IndicadorExToStr, StrToIndicadorEx, kIndicadorEx)
TAVIL_FISCAL_CONVERSAO(TfscCstIpi, CstIpiToStr, StrToCstIpi, kCstIpi)

TAVIL_FISCAL_TEXTO(TfscCstIpi, CstIpiToDescricao, kCstIpiDescricao)

TAVIL_FISCAL_CONVERSAO(TfscCstPis, CstPisToStr, StrToCstPis, kCstPis)
TAVIL_FISCAL_CONVERSAO(TfscCstCofins, CstCofinsToStr, StrToCstCofins, kCstCofins)
TAVIL_FISCAL_CONVERSAO(TIndSomaPISST, IndSomaPISSTToStr, StrToIndSomaPISST, kIndSomaPISST)
TAVIL_FISCAL_CONVERSAO(TIndSomaCOFINSST, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST, kIndSomaCOFINSST)
TAVIL_FISCAL_CONVERSAO(TfscIndicadorProcesso, IndicadorProcessoToStr, StrToIndicadorProcesso,
                       kIndicadorProcesso)

TAVIL_FISCAL_TEXTO(TfscIndicadorProcesso, IndicadorProcessoToDescricao, kIndicadorProcessoDescricao)

TAVIL_FISCAL_CONVERSAO(TfscISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib, kISSQNcSitTrib)
TAVIL_FISCAL_CONVERSAO(TfscRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN, kRegTribISSQN)
TAVIL_FISCAL_CONVERSAO(TfscindISS, IndISSToStr, StrToIndISS, kIndISS)
TAVIL_FISCAL_CONVERSAO(TfscindIncentivo, IndIncentivoToStr, StrToIndIncentivo, kIndIncentivo)

} // namespace tavil::fiscal

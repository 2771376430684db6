#pragma once

#include <cstdint>

#include <QString>

namespace tavil::fiscal {

// Tax-situation codes of a document item. Enumerations with a member of number 255 hold it for a field
// that is not given: it writes as the empty text and an empty element reads back as it.

enum class TfscOrigemMercadoria : std::uint8_t {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70,
    oeReservadoParaUsoFuturo,
    oeVazio
};
QString OrigemMercadoriaToStr(TfscOrigemMercadoria valor);
TfscOrigemMercadoria StrToOrigemMercadoria(bool &ok, const QString &codigo);

// The writing and the reading table differ: the reader accepts "91", "10part", "90part", "41rep" and "60rep",
// while cstICMSOutraUF/cstPart90 write as "90", cstPart10 as "10", cstRep41 as "41" and cstRep60 as "60".
enum class TfscCSTIcms : std::uint8_t {
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstPart10,
    cstPart90,
    cstRep41,
    cstVazio,
    cstICMSOutraUF,
    cstICMSSN,
    cstRep60,
    cst02,
    cst15,
    cst53,
    cst61,
    cst01,
    cst12,
    cst13,
    cst14,
    cst21,
    cst72,
    cst73,
    cst74
};
QString CSTIcmsToStr(TfscCSTIcms valor);
TfscCSTIcms StrToCSTIcms(bool &ok, const QString &codigo);
// Identifier suffix after "N" of the item's ICMS group ("02" for cst00, "10a" for cstPart10, ...).
QString CSTIcmsToID(TfscCSTIcms valor);

enum class TfscCSOSNIcms : std::uint8_t {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
QString CSOSNIcmsToStr(TfscCSOSNIcms valor);
TfscCSOSNIcms StrToCSOSNIcms(bool &ok, const QString &codigo);
// Number appended to "ICMSSN" to name the simplified-regime group.
QString CSOSNIcmsToGrupo(TfscCSOSNIcms valor);
// Identifier suffix after "N" of that group.
QString CSOSNIcmsToID(TfscCSOSNIcms valor);

enum class TfscDeterminacaoBaseIcms : std::uint8_t {
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao,
    dbiNenhum
};
QString DeterminacaoBaseIcmsToStr(TfscDeterminacaoBaseIcms valor);
TfscDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool &ok, const QString &codigo);

enum class TfscDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao,
    dbisNaoInformado = 255
};
QString DeterminacaoBaseIcmsSTToStr(TfscDeterminacaoBaseIcmsST valor);
TfscDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool &ok, const QString &codigo);

enum class TfscMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco,
    mdiNaoInformado = 255
};
QString MotivoDesoneracaoICMSToStr(TfscMotivoDesoneracaoICMS valor);
TfscMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool &ok, const QString &codigo);

// indDeduzDeson: yes is "1", no is "0".
enum class TIndicadorEx : std::uint8_t { tieNenhum, tieSim, tieNao };
QString IndicadorExToStr(TIndicadorEx valor);
TIndicadorEx StrToIndicadorEx(bool &ok, const QString &codigo);

enum class TfscCstIpi : std::uint8_t {
    ipi00,
    ipi49,
    ipi50,
    ipi99,
    ipi01,
    ipi02,
    ipi03,
    ipi04,
    ipi05,
    ipi51,
    ipi52,
    ipi53,
    ipi54,
    ipi55
};
QString CstIpiToStr(TfscCstIpi valor);
TfscCstIpi StrToCstIpi(bool &ok, const QString &codigo);
// Printed text, beginning with the two-digit code ("50 - Saída Tributada").
QString CstIpiToDescricao(TfscCstIpi valor);

enum class TfscCstPis : std::uint8_t {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
QString CstPisToStr(TfscCstPis valor);
TfscCstPis StrToCstPis(bool &ok, const QString &codigo);

enum class TfscCstCofins : std::uint8_t {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
QString CstCofinsToStr(TfscCstCofins valor);
TfscCstCofins StrToCstCofins(bool &ok, const QString &codigo);

enum class TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
QString IndSomaPISSTToStr(TIndSomaPISST valor);
TIndSomaPISST StrToIndSomaPISST(bool &ok, const QString &codigo);

enum class TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST valor);
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool &ok, const QString &codigo);

enum class TfscIndicadorProcesso : std::uint8_t {
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipCONFAZ,
    ipOutros
};
QString IndicadorProcessoToStr(TfscIndicadorProcesso valor);
TfscIndicadorProcesso StrToIndicadorProcesso(bool &ok, const QString &codigo);
QString IndicadorProcessoToDescricao(TfscIndicadorProcesso valor);

enum class TfscISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
QString ISSQNcSitTribToStr(TfscISSQNcSitTrib valor);
TfscISSQNcSitTrib StrToISSQNcSitTrib(bool &ok, const QString &codigo);

// RTISSNenhum (the last value) has the code "0" and is the reading fallback.
enum class TfscRegTribISSQN : std::uint8_t {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};
QString RegTribISSQNToStr(TfscRegTribISSQN valor);
TfscRegTribISSQN StrToRegTribISSQN(bool &ok, const QString &codigo);

enum class TfscindISS : std::uint8_t {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
QString IndISSToStr(TfscindISS valor);
TfscindISS StrToIndISS(bool &ok, const QString &codigo);

enum class TfscindIncentivo : std::uint8_t { iiSim, iiNao };
QString IndIncentivoToStr(TfscindIncentivo valor);
TfscindIncentivo StrToIndIncentivo(bool &ok, const QString &codigo);

enum class TfscindISSRet : std::uint8_t { iirSim, iirNao };

} // namespace tavil::fiscal

#include "fiscal/cte/model/cte_conversao.h"

#include <iterator>
#include <mutex>

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal::cte {

namespace {

using Ve = TVersaoCTe;
constexpr CodeRow<Ve> kVersao[] = {{"2.00", Ve::ve200}, {"3.00", Ve::ve300}, {"4.00", Ve::ve400}};

using Mo = TModeloCTe;
constexpr CodeRow<Mo> kModelo[] = {{"57", Mo::moCTe}, {"64", Mo::moGTVe}, {"67", Mo::moCTeOS}};

using Lay = TLayOutCTe;
constexpr CodeRow<Lay> kServico[] = {
    {"CTeRecepcao", Lay::LayCTeRecepcao},          {"CTeRetRecepcao", Lay::LayCTeRetRecepcao},
    {"CTeCancelamento", Lay::LayCTeCancelamento},  {"CTeInutilizacao", Lay::LayCTeInutilizacao},
    {"CTeConsultaProtocolo", Lay::LayCTeConsulta}, {"CTeStatusServico", Lay::LayCTeStatusServico},
    {"CTeConsultaCadastro", Lay::LayCTeCadastro},  {"RecepcaoEvento", Lay::LayCTeEvento},
    {"RecepcaoEventoAN", Lay::LayCTeEventoAN},     {"CTeDistribuicaoDFe", Lay::LayCTeDistDFeInt},
    {"CTeRecepcaoOS", Lay::LayCTeRecepcaoOS},      {"CTeRecepcaoSinc", Lay::LayCTeRecepcaoSinc},
    {"CTeRecepcaoGTVe", Lay::LayCTeRecepcaoGTVe},
};

using S = TSchemaCTe;
// By the layout's position: the schema of each operation's request.
constexpr S kSchemaDoLayout[] = {
    S::schCTe,        S::schconsReciCTe, S::schcancCTe,
    S::schInutCTe,    S::schconsSitCTe,  S::schconsStatServCTe,
    S::schconsCad,    S::schEventoCTe,   S::schEventoCTe,
    S::schdistDFeInt, S::schCTeOS,       S::schCTe,
    S::schGTVe,       S::schErro,        S::schErro,
};

// By the schema's position: its value name.
constexpr const char *kNomesSchema[] = {
    "schErro",
    "schCTe",
    "schCTeOS",
    "schGTVe",
    "schcancCTe",
    "schInutCTe",
    "schEventoCTe",
    "schconsReciCTe",
    "schconsSitCTe",
    "schconsStatServCTe",
    "schconsCad",
    "schcteModalAereo",
    "schcteModalAquaviario",
    "schcteModalDutoviario",
    "schcteModalFerroviario",
    "schcteModalRodoviario",
    "schcteMultiModal",
    "schevEPECCTe",
    "schevCancCTe",
    "schevRegMultimodal",
    "schevCCeCTe",
    "schdistDFeInt",
    "schcteModalRodoviarioOS",
    "schevPrestDesacordo",
    "schevGTV",
    "schevCECTe",
    "schevCancCECTe",
    "schevCancPrestDesacordo",
    "schevIECTe",
    "schevCancIECTe",
};

using Fp = TpcteFormaPagamento;
constexpr CodeRow<Fp> kFormaPagamento[] = {{"0", Fp::fpPago}, {"1", Fp::fpAPagar}, {"2", Fp::fpOutros}};

using Tc = TpcteTipoCTe;
constexpr CodeRow<Tc> kTipoCTe[] = {{"0", Tc::tcNormal},
                                    {"1", Tc::tcComplemento},
                                    {"2", Tc::tcAnulacao},
                                    {"3", Tc::tcSubstituto},
                                    {"4", Tc::tcGTVe}};

using Ts = TpcteTipoServico;
constexpr CodeRow<Ts> kTipoServico[] = {
    {"0", Ts::tsNormal},        {"1", Ts::tsSubcontratacao}, {"2", Ts::tsRedespacho},
    {"3", Ts::tsIntermediario}, {"4", Ts::tsMultimodal},     {"6", Ts::tsTranspPessoas},
    {"7", Ts::tsTranspValores}, {"8", Ts::tsExcessoBagagem}, {"9", Ts::tsGTV},
};

using Rt = TpcteRetira;
constexpr CodeRow<Rt> kRetira[] = {{"0", Rt::rtSim}, {"1", Rt::rtNao}};

using Tm = TpcteTomador;
constexpr CodeRow<Tm> kTomador[] = {{"0", Tm::tmRemetente},
                                    {"1", Tm::tmExpedidor},
                                    {"2", Tm::tmRecebedor},
                                    {"3", Tm::tmDestinatario},
                                    {"4", Tm::tmOutros}};

using Lt = TpcteLotacao;
constexpr CodeRow<Lt> kLotacao[] = {{"0", Lt::ltNao}, {"1", Lt::ltSim}};

using Dr = TpcteDirecao;
constexpr CodeRow<Dr> kDirecao[] = {
    {"N", Dr::drNorte}, {"L", Dr::drLeste}, {"S", Dr::drSul}, {"O", Dr::drOeste}};

using Tt = TpcteTipoTrafego;
constexpr CodeRow<Tt> kTipoTrafego[] = {
    {"0", Tt::ttProprio}, {"1", Tt::ttMutuo}, {"2", Tt::ttRodoferroviario}, {"3", Tt::ttRodoviario}};

using Td = TpcteTipoDataPeriodo;
constexpr CodeRow<Td> kTipoDataPeriodo[] = {{"0", Td::tdSemData},   {"1", Td::tdNaData},
                                            {"2", Td::tdAteData},   {"3", Td::tdApartirData},
                                            {"4", Td::tdNoPeriodo}, {"N", Td::tdNaoInformado}};

using Th = TpcteTipoHorarioIntervalo;
constexpr CodeRow<Th> kTipoHorario[] = {{"0", Th::thSemHorario},  {"1", Th::thNoHorario},
                                        {"2", Th::thAteHorario},  {"3", Th::thApartirHorario},
                                        {"4", Th::thNoIntervalo}, {"N", Th::thNaoInformado}};

using Doc = TpcteTipoDocumento;
constexpr CodeRow<Doc> kTipoDocumento[] = {{"00", Doc::tdDeclaracao},
                                           {"10", Doc::tdDutoviario},
                                           {"59", Doc::tdCFeSAT},
                                           {"65", Doc::tdNFCe},
                                           {"99", Doc::tdOutros}};

using Da = TpcteTipoDocumentoAnterior;
constexpr CodeRow<Da> kTipoDocumentoAnterior[] = {
    {"00", Da::daCTRC}, {"01", Da::daCTAC}, {"02", Da::daACT},  {"03", Da::daNF7}, {"04", Da::daNF27},
    {"05", Da::daCAN},  {"06", Da::daCTMC}, {"07", Da::daATRE}, {"08", Da::daDTA}, {"09", Da::daCAI},
    {"10", Da::daCCPI}, {"11", Da::daCA},   {"12", Da::daTIF},  {"13", Da::daBL},  {"99", Da::daOutros},
};

using Tp = TpcteTipoPropriedade;
constexpr CodeRow<Tp> kTipoPropriedade[] = {{"P", Tp::tpProprio}, {"T", Tp::tpTerceiro}};

using Mu = TpcteTrafegoMutuo;
constexpr CodeRow<Mu> kTrafegoMutuo[] = {{"1", Mu::tmOrigem}, {"2", Mu::tmDestino}};

using Ng = TfscindNegociavel;
constexpr CodeRow<Ng> kIndNegociavel[] = {{"0", Ng::inNaoNegociavel}, {"1", Ng::inNegociavel}};

using Tv = TpcteTipoVeiculo;
constexpr CodeRow<Tv> kTipoVeiculo[] = {{"0", Tv::tvTracao}, {"1", Tv::tvReboque}};

using Rs = TpcteRspSeg;
constexpr CodeRow<Rs> kRspSeg[] = {{"0", Rs::rsRemetente},   {"1", Rs::rsExpedidor},
                                   {"2", Rs::rsRecebedor},   {"3", Rs::rsDestinatario},
                                   {"4", Rs::rsEmitenteCTe}, {"5", Rs::rsTomadorServico}};

using Es = TEspecie;
constexpr CodeRow<Es> kEspecie[] = {
    {"1", Es::teNumerario}, {"2", Es::teCheque}, {"3", Es::teMoeda}, {"4", Es::teOutros}};

using Im = TpInfManu;
constexpr CodeRow<Im> kInfManu[] = {
    {"01", Im::imCEEAV}, {"02", Im::imAPCDEA}, {"03", Im::imSAC},   {"04", Im::imAPDENR},
    {"05", Im::imAPQI},  {"06", Im::imGSR},    {"07", Im::imNR},    {"08", Im::imAPCC},
    {"09", Im::imAAGA},  {"10", Im::imPI965},  {"11", Im::imPI966}, {"12", Im::imPI967},
    {"13", Im::imPI968}, {"14", Im::imPI969},  {"15", Im::imPI970}, {"99", Im::imOUTRO},
};
constexpr CodeRow<Im> kInfManuV2[] = {
    {"1", Im::imCEEAV}, {"2", Im::imAPCDEA}, {"3", Im::imSAC},  {"4", Im::imAPDENR}, {"5", Im::imAPQI},
    {"6", Im::imGSR},   {"7", Im::imNR},     {"8", Im::imAPCC}, {"9", Im::imAAGA},   {"99", Im::imOUTRO},
};

using Um = TpUniMed;
constexpr CodeRow<Um> kUniMed[] = {
    {"1", Um::umKG}, {"2", Um::umKGG}, {"3", Um::umLitros}, {"4", Um::umTI}, {"5", Um::umUnidades}};

using Fr = TtpFretamento;
constexpr CodeRow<Fr> kFretamento[] = {{"", Fr::tfNenhum}, {"1", Fr::tfEventual}, {"2", Fr::tpContinuo}};

using Cp = TtpComp;
constexpr CodeRow<Cp> kTpComp[] = {{"1", Cp::tcCustodia}, {"2", Cp::tcEmbarque},  {"3", Cp::tcTempodeespera},
                                   {"4", Cp::tcMalote},   {"5", Cp::tcAdValorem}, {"6", Cp::tcOutros}};

using Nu = TtpNumerario;
constexpr CodeRow<Nu> kNumerario[] = {{"1", Nu::tnNacional}, {"2", Nu::tnEstrangeiro}};

using Crt = TCRT;
constexpr CodeRow<Crt> kCRT[] = {{"", Crt::crtNenhum},
                                 {"1", Crt::crtSimplesNacional},
                                 {"2", Crt::crtSimplesExcessoReceita},
                                 {"3", Crt::crtRegimeNormal},
                                 {"4", Crt::crtSimplesNacionalMEI}};

using Mt = TtpMotivo;
constexpr CodeRow<Mt> kMotivo[] = {
    {"1", Mt::tmNaoEncontrado}, {"2", Mt::tmRecusa}, {"3", Mt::tmInexistente}, {"4", Mt::tmOutro}};

using Ev = TfscTpEvento;
constexpr CodeRow<Ev> kEventos[] = {
    {"-99999", Ev::teNaoMapeado},          {"110110", Ev::teCCe},
    {"110111", Ev::teCancelamento},        {"110113", Ev::teEPEC},
    {"110160", Ev::teMultiModal},          {"110170", Ev::teGTV},
    {"110180", Ev::teComprEntrega},        {"110181", Ev::teCancComprEntrega},
    {"610110", Ev::tePrestDesacordo},      {"610111", Ev::teCancPrestDesacordo},
    {"310610", Ev::teMDFeAutorizado2},     {"310611", Ev::teMDFeCancelado2},
    {"110190", Ev::teInsucessoEntregaCTe}, {"110191", Ev::teCancInsucessoEntregaCTe},
};

} // namespace

TAVIL_FISCAL_CONVERSAO(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe, kVersao)
TAVIL_FISCAL_CONVERSAO(TModeloCTe, ModeloCTeToStr, StrToModeloCTe, kModelo)
TAVIL_FISCAL_CONVERSAO(TLayOutCTe, NomeDoServicoCTe, LayOutDoServicoCTe, kServico)
TAVIL_FISCAL_CONVERSAO(TpcteFormaPagamento, FormaPagamentoCTeToStr, StrToFormaPagamentoCTe, kFormaPagamento)
TAVIL_FISCAL_CONVERSAO(TpcteTipoCTe, TipoCTeToStr, StrToTipoCTe, kTipoCTe)
TAVIL_FISCAL_CONVERSAO(TpcteTipoServico, TipoServicoToStr, StrToTipoServico, kTipoServico)
TAVIL_FISCAL_CONVERSAO(TpcteRetira, RetiraToStr, StrToRetira, kRetira)
TAVIL_FISCAL_CONVERSAO(TpcteTomador, TomadorToStr, StrToTomador, kTomador)
TAVIL_FISCAL_CONVERSAO(TpcteLotacao, LotacaoToStr, StrToLotacao, kLotacao)
TAVIL_FISCAL_CONVERSAO(TpcteDirecao, DirecaoToStr, StrToDirecao, kDirecao)
TAVIL_FISCAL_CONVERSAO(TpcteTipoTrafego, TipoTrafegoToStr, StrToTipoTrafego, kTipoTrafego)
TAVIL_FISCAL_CONVERSAO(TpcteTipoDataPeriodo, TipoDataPeriodoToStr, StrToTipoDataPeriodo, kTipoDataPeriodo)
TAVIL_FISCAL_CONVERSAO(TpcteTipoHorarioIntervalo, TipoHorarioIntervaloToStr, StrToTipoHorarioIntervalo,
                       kTipoHorario)
TAVIL_FISCAL_CONVERSAO(TpcteTipoDocumento, TipoDocumentoToStr, StrToTipoDocumento, kTipoDocumento)
TAVIL_FISCAL_CONVERSAO(TpcteTipoDocumentoAnterior, TipoDocumentoAnteriorToStr, StrToTipoDocumentoAnterior,
                       kTipoDocumentoAnterior)
TAVIL_FISCAL_CONVERSAO(TpcteTipoPropriedade, TipoPropriedadeToStr, StrToTipoPropriedade, kTipoPropriedade)
TAVIL_FISCAL_CONVERSAO(TpcteTrafegoMutuo, TrafegoMutuoToStr, StrToTrafegoMutuo, kTrafegoMutuo)
TAVIL_FISCAL_CONVERSAO(TfscindNegociavel, IndNegociavelToStr, StrToIndNegociavel, kIndNegociavel)
TAVIL_FISCAL_CONVERSAO(TpcteTipoVeiculo, TipoVeiculoCTeToStr, StrToTipoVeiculoCTe, kTipoVeiculo)
TAVIL_FISCAL_CONVERSAO(TpcteRspSeg, RspSegToStr, StrToRspSeg, kRspSeg)
TAVIL_FISCAL_CONVERSAO(TEspecie, EspecieToStr, StrToEspecie, kEspecie)
TAVIL_FISCAL_CONVERSAO(TpInfManu, TpInfManuToStr, LeCodigoManuseio, kInfManu)
TAVIL_FISCAL_CONVERSAO(TpInfManu, TpInfManuV2ToStr, StrToTpInfManuV2, kInfManuV2)
TAVIL_FISCAL_CONVERSAO(TpUniMed, UniMedToStr, StrToUniMed, kUniMed)
TAVIL_FISCAL_CONVERSAO(TtpFretamento, TpFretamentoToStr, StrToTpFretamento, kFretamento)
TAVIL_FISCAL_CONVERSAO(TtpComp, TpCompToStr, StrToTpComp, kTpComp)
TAVIL_FISCAL_CONVERSAO(TtpNumerario, TpNumerarioToStr, StrToTpNumerario, kNumerario)
TAVIL_FISCAL_CONVERSAO(TCRT, CRTCTeToStr, StrToCRTCTe, kCRT)
TAVIL_FISCAL_CONVERSAO(TtpMotivo, TpMotivoCTeToStr, StrToTpMotivoCTe, kMotivo)
TAVIL_FISCAL_LEITURA(TfscTpEvento, StrToTpEventoCTe, kEventos)

TVersaoCTe DblToVersaoCTe(bool &ok, double numero)
{
    ok = true;
    if (numero == 2.0)
        return TVersaoCTe::ve200;
    if (numero == 3.0)
        return TVersaoCTe::ve300;
    if (numero == 4.0)
        return TVersaoCTe::ve400;
    ok = false;
    return TVersaoCTe::ve200;
}

double NumeroDaVersaoCTe(TVersaoCTe valor)
{
    switch (valor) {
    case TVersaoCTe::ve200:
        return 2;
    case TVersaoCTe::ve300:
        return 3;
    case TVersaoCTe::ve400:
        return 4;
    }
    return 0;
}

QString VersaoDoModalCTe(TVersaoCTe versao, TpcteModal modal)
{
    if (std::uint8_t(modal) > std::uint8_t(TpcteModal::mdMultimodal))
        return {};
    return VersaoCTeToStr(versao);
}

QString ModeloCTeToPrefixo(TModeloCTe valor)
{
    switch (valor) {
    case TModeloCTe::moGTVe:
        return QStringLiteral("GTVe");
    case TModeloCTe::moCTeOS:
        return QStringLiteral("CTeOS");
    default:
        return QStringLiteral("CTe");
    }
}

QString NomeDoSchemaCTe(TSchemaCTe valor)
{
    const auto i = std::size_t(valor);
    if (i >= std::size(kNomesSchema))
        return {};
    return QString::fromLatin1(kNomesSchema[i]).mid(3);
}

TSchemaCTe SchemaDoLayOutCTe(TLayOutCTe valor)
{
    const auto i = std::size_t(valor);
    return i < std::size(kSchemaDoLayout) ? kSchemaDoLayout[i] : TSchemaCTe::schErro;
}

void RegistraLeitorEventosCTe()
{
    static std::once_flag registrado;
    std::call_once(registrado, [] { RegistraStrToTpEventoDFe(&StrToTpEventoCTe, QStringLiteral("CTe")); });
}

} // namespace tavil::fiscal::cte

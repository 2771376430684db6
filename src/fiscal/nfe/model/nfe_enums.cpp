#include "fiscal/nfe/model/nfe_enums.h"

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal {

namespace {

using Fin = TfscFinalidadeNFe;
constexpr CodeRow<Fin> kFinalidadeNFe[] = {
    {"1", Fin::fnNormal}, {"2", Fin::fnComplementar}, {"3", Fin::fnAjuste}, {"4", Fin::fnDevolucao}};

using Qr = TfscVersaoQrCode;
constexpr CodeRow<Qr> kVersaoQrCode[] = {{"0", Qr::veqr000}, {"1", Qr::veqr100}, {"2", Qr::veqr200}};

using Mod = TfscModeloDF;
constexpr CodeRow<Mod> kModeloDF[] = {{"55", Mod::moNFe}, {"65", Mod::moNFCe}};

using Ver = TfscVersaoDF;
constexpr CodeRow<Ver> kVersaoDF[] = {
    {"2.00", Ver::ve200}, {"3.00", Ver::ve300}, {"3.10", Ver::ve310}, {"4.00", Ver::ve400}};

using TpOp = TfscTipoOperacao;
constexpr CodeRow<TpOp> kTipoOperacao[] = {{"1", TpOp::toVendaConcessionaria},
                                           {"2", TpOp::toFaturamentoDireto},
                                           {"3", TpOp::toVendaDireta},
                                           {"0", TpOp::toOutros}};

using Cond = TfscCondicaoVeiculo;
constexpr CodeRow<Cond> kCondicaoVeiculo[] = {
    {"1", Cond::cvAcabado}, {"2", Cond::cvInacabado}, {"3", Cond::cvSemiAcabado}};

using Arma = TfscTipoArma;
constexpr CodeRow<Arma> kTipoArma[] = {{"0", Arma::taUsoPermitido}, {"1", Arma::taUsoRestrito}};

using Esc = TfscIndEscala;
constexpr CodeRow<Esc> kIndEscala[] = {
    {"S", Esc::ieRelevante}, {"N", Esc::ieNaoRelevante}, {"", Esc::ieNenhum}};

using Frete = TfscModalidadeFrete;
constexpr CodeRow<Frete> kModalidadeFrete[] = {
    {"0", Frete::mfContaEmitente},    {"1", Frete::mfContaDestinatario},   {"2", Frete::mfContaTerceiros},
    {"3", Frete::mfProprioRemetente}, {"4", Frete::mfProprioDestinatario}, {"9", Frete::mfSemFrete},
};

using Aut = TAutorizacao;
constexpr CodeRow<Aut> kAutorizacao[] = {{"0", Aut::taNaoPermite}, {"1", Aut::taPermite}};

using Intm = TindIntermed;
constexpr CodeRow<Intm> kIndIntermed[] = {{"", Intm::iiSemOperacao},
                                          {"0", Intm::iiOperacaoSemIntermediador},
                                          {"1", Intm::iiOperacaoComIntermediador}};

using Ato = TtpAto;
constexpr CodeRow<Ato> kTpAto[] = {
    {"", Ato::taNenhum},           {"08", Ato::taTermoAcordo},
    {"10", Ato::taRegimeEspecial}, {"12", Ato::taAutorizacaoEspecifica},
    {"14", Ato::taAjusteSNIEF},    {"15", Ato::taConvenioICMS},
};

using Imp = TindImport;
constexpr CodeRow<Imp> kIndImport[] = {{"0", Imp::iiNacional}, {"1", Imp::iiImportado}};

using Red = TmotRedAdRem;
constexpr CodeRow<Red> kMotRedAdRem[] = {{"1", Red::motTranspColetivo}, {"9", Red::motOutros}};

using Mot = TtpMotivo;
constexpr CodeRow<Mot> kTpMotivo[] = {
    {"1", Mot::tmNaoEncontrado}, {"2", Mot::tmRecusa}, {"3", Mot::tmInexistente}, {"4", Mot::tmOutro}};

using Lay = TLayOut;
constexpr CodeRow<Lay> kServicos[] = {
    {"NfeRecepcao", Lay::LayNfeRecepcao},
    {"NfeRetRecepcao", Lay::LayNfeRetRecepcao},
    {"NfeCancelamento", Lay::LayNfeCancelamento},
    {"NfeInutilizacao", Lay::LayNfeInutilizacao},
    {"NfeConsultaProtocolo", Lay::LayNfeConsulta},
    {"NfeStatusServico", Lay::LayNfeStatusServico},
    {"NfeConsultaCadastro", Lay::LayNfeCadastro},
    {"RecepcaoEvento", Lay::LayNFeCCe},
    {"RecepcaoEvento", Lay::LayNFeEvento},
    {"RecepcaoEvento", Lay::LayNFeEventoAN},
    {"NfeConsultaDest", Lay::LayNFeConsNFeDest},
    {"NfeDownloadNF", Lay::LayNFeDownloadNFe},
    {"NfeAutorizacao", Lay::LayNfeAutorizacao},
    {"NfeRetAutorizacao", Lay::LayNfeRetAutorizacao},
    {"AdministrarCSCNFCe", Lay::LayAdministrarCSCNFCe},
    {"NFeDistribuicaoDFe", Lay::LayDistDFeInt},
    {"EventoEPEC", Lay::LayNFCeEPEC},
};

using Sch = TSchemaNFe;
struct LayoutSchema
{
    TLayOut layout;
    TSchemaNFe schema;
};
constexpr LayoutSchema kLayoutSchemas[] = {
    {Lay::LayNfeRecepcao, Sch::schNfe},
    {Lay::LayNfeAutorizacao, Sch::schNfe},
    {Lay::LayNfeRetRecepcao, Sch::schconsReciNFe},
    {Lay::LayNfeCancelamento, Sch::schcancNFe},
    {Lay::LayNfeInutilizacao, Sch::schInutNFe},
    {Lay::LayNfeConsulta, Sch::schconsSitNFe},
    {Lay::LayNfeStatusServico, Sch::schconsStatServ},
    {Lay::LayNfeCadastro, Sch::schconsCad},
    {Lay::LayNFeCCe, Sch::schenvEvento},
    {Lay::LayNFeEvento, Sch::schenvEvento},
    {Lay::LayNFeEventoAN, Sch::schenvEvento},
    {Lay::LayNFeConsNFeDest, Sch::schconsNFeDest},
    {Lay::LayNFeDownloadNFe, Sch::schdownloadNFe},
    {Lay::LayNfeRetAutorizacao, Sch::schretEnviNFe},
    {Lay::LayAdministrarCSCNFCe, Sch::schadmCscNFCe},
    {Lay::LayDistDFeInt, Sch::schdistDFeInt},
    {Lay::LayNFCeEPEC, Sch::scheventoEPEC},
};

constexpr const char *kNomesSchemaNFe[] = {"schErro",
                                           "schNfe",
                                           "schcancNFe",
                                           "schInutNFe",
                                           "schEnvCCe",
                                           "schEnvEventoCancNFe",
                                           "schEnvConfRecebto",
                                           "schEnvEPEC",
                                           "schconsReciNFe",
                                           "schconsSitNFe",
                                           "schconsStatServ",
                                           "schconsCad",
                                           "schenvEvento",
                                           "schconsNFeDest",
                                           "schdownloadNFe",
                                           "schretEnviNFe",
                                           "schadmCscNFCe",
                                           "schdistDFeInt",
                                           "scheventoEPEC",
                                           "schCancSubst",
                                           "schPedProrrog1",
                                           "schPedProrrog2",
                                           "schCanPedProrrog1",
                                           "schCanPedProrrog2",
                                           "schManifDestConfirmacao",
                                           "schManifDestCiencia",
                                           "schManifDestDesconhecimento",
                                           "schManifDestOperNaoRealizada",
                                           "schCompEntrega",
                                           "schCancCompEntrega",
                                           "schAtorInteressadoNFe",
                                           "schInsucessoEntregaNFe",
                                           "schCancInsucessoEntregaNFe",
                                           "schConcFinanceira",
                                           "schCancConcFinanceira"};
static_assert(std::size(kNomesSchemaNFe) == std::size_t(TSchemaNFe::schCancConcFinanceira) + 1);

constexpr CodeRow<Sch> kSchemaEvento[] = {
    {"e110110", Sch::schEnvCCe},
    {"e110111", Sch::schcancNFe},
    {"e110112", Sch::schCancSubst},
    {"e110140", Sch::schEnvEPEC},
    {"e111500", Sch::schPedProrrog1},
    {"e111501", Sch::schPedProrrog2},
    {"e111502", Sch::schCanPedProrrog1},
    {"e111503", Sch::schCanPedProrrog2},
    {"e210200", Sch::schManifDestConfirmacao},
    {"e210210", Sch::schManifDestCiencia},
    {"e210220", Sch::schManifDestDesconhecimento},
    {"e210240", Sch::schManifDestOperNaoRealizada},
    {"e110130", Sch::schCompEntrega},
    {"e110131", Sch::schCancCompEntrega},
    {"e110150", Sch::schAtorInteressadoNFe},
    {"e110192", Sch::schInsucessoEntregaNFe},
    {"e110193", Sch::schCancInsucessoEntregaNFe},
    {"e110750", Sch::schConcFinanceira},
    {"e110751", Sch::schCancConcFinanceira},
};

using Ev = TfscTpEvento;
constexpr CodeRow<Ev> kEventosNFe[] = {
    {"-99999", Ev::teNaoMapeado},
    {"110110", Ev::teCCe},
    {"110111", Ev::teCancelamento},
    {"110112", Ev::teCancSubst},
    {"110140", Ev::teEPECNFe},
    {"111500", Ev::tePedProrrog1},
    {"111501", Ev::tePedProrrog2},
    {"111502", Ev::teCanPedProrrog1},
    {"111503", Ev::teCanPedProrrog2},
    {"210200", Ev::teManifDestConfirmacao},
    {"210210", Ev::teManifDestCiencia},
    {"210220", Ev::teManifDestDesconhecimento},
    {"210240", Ev::teManifDestOperNaoRealizada},
    {"610600", Ev::teRegistroCTe},
    {"610614", Ev::teMDFeAutorizadoComCTe},
    {"790700", Ev::teAverbacaoExportacao},
    {"990900", Ev::teVistoriaSuframa},
    {"990910", Ev::teConfInternalizacao},
    {"110180", Ev::teComprEntrega},
    {"610554", Ev::teRegPasAutMDFeComCte},
    {"610510", Ev::teRegPasNfeProMDFe},
    {"610615", Ev::teCancelamentoMDFeAutComCTe},
    {"610610", Ev::teMDFeAutorizado},
    {"110130", Ev::teComprEntregaNFe},
    {"110131", Ev::teCancComprEntregaNFe},
    {"110150", Ev::teAtorInteressadoNFe},
    {"610130", Ev::teComprEntregaCTe},
    {"610131", Ev::teCancComprEntregaCTe},
    {"610601", Ev::teCTeCancelado},
    {"110192", Ev::teInsucessoEntregaNFe},
    {"110193", Ev::teCancInsucessoEntregaNFe},
    {"110750", Ev::teConcFinanceira},
    {"110751", Ev::teCancConcFinanceira},
};

// The NF-e family's reader is in the registry from the start of the program.
const bool kEventosNFeRegistrados = (RegistraLeitorEventosNFe(), true);

// DANFE texts chosen by a number.
struct TextoNumero
{
    int numero;
    const char *texto;
};

int comoNumero(const QString &texto)
{
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    return ok ? numero : 0;
}

constexpr TextoNumero kRestricaoVeiculo[] = {
    {0, "0-NÃO HÁ"},
    {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
    {2, "2-RESERVA DE DOMICÍLIO"},
    {3, "3-RESERVA DE DOMÍNIO"},
    {4, "4-PENHOR DE VEÍCULOS"},
    {9, "9-OUTRAS"},
};

constexpr TextoNumero kCorDENATRAN[] = {
    {1, "01-AMARELO"}, {2, "02-AZUL"},    {3, "03-BEGE"},      {4, "04-BRANCA"},
    {5, "05-CINZA"},   {6, "06-DOURADA"}, {7, "07-GRENÁ"},     {8, "08-LARANJA"},
    {9, "09-MARROM"},  {10, "10-PRATA"},  {11, "11-PRETA"},    {12, "12-ROSA"},
    {13, "13-ROXA"},   {14, "14-VERDE"},  {15, "15-VERMELHA"}, {16, "16-FANTASIA"},
};

constexpr TextoNumero kEspecieVeiculo[] = {
    {1, "01-PASSAGEIRO"}, {2, "02-CARGA"},    {3, "03-MISTO"},   {4, "04-CORRIDA"},
    {5, "05-TRAÇÃO"},     {6, "06-ESPECIAL"}, {7, "07-COLEÇÃO"},
};

constexpr TextoNumero kTipoVeiculo[] = {
    {1, "01-BICICLETA"},
    {2, "02-CICLOMOTOR"},
    {3, "03-MOTONETA"},
    {4, "04-MOTOCICLETA"},
    {5, "05-TRICICLO"},
    {6, "06-AUTOMÓVEL"},
    {7, "07-MICROONIBUS"},
    {8, "08-ONIBUS"},
    {9, "09-BONDE"},
    {10, "10-REBOQUE"},
    {11, "11-SEMI-REBOQUE"},
    {12, "12-CHARRETE"},
    {13, "13-CAMIONETA"},
    {14, "14-CAMINHÃO"},
    {15, "15-CARROÇA"},
    {16, "16-CARRO DE MÃO"},
    {17, "17-CAMINHÃO TRATOR"},
    {18, "18-TRATOR DE RODAS"},
    {19, "19-TRATOR DE ESTEIRAS"},
    {20, "20-TRATOR MISTO"},
    {21, "21-QUADRICICLO"},
    {22, "22-CHASSI/PLATAFORMA"},
    {23, "23-CAMINHONETE"},
    {24, "24-SIDE-CAR"},
    {25, "25-UTILITÁRIO"},
    {26, "26-MOTOR-CASA"},
};

constexpr TextoNumero kCombustivel[] = {
    {1, "01-ÁLCOOL"},
    {2, "02-GASOLINA"},
    {3, "03-DIESEL"},
    {4, "04-GASOGÊNIO"},
    {5, "05-GÁS METANO"},
    {6, "06-ELETRICO/F INTERNA"},
    {7, "07-ELETRICO/F EXTERNA"},
    {8, "08-GASOLINA/GNC"},
    {9, "09-ÁLCOOL/GNC"},
    {10, "10-DIESEL / GNC"},
    {11, "11-VIDE CAMPO OBSERVAÇÃO"},
    {12, "12-ÁLCOOL/GNV"},
    {13, "13-GASOLINA/GNV"},
    {14, "14-DIESEL/GNV"},
    {15, "15-GÁS NATURAL VEICULAR"},
    {16, "16-ÁLCOOL/GASOLINA"},
    {17, "17-GASOLINA/ÁLCOOL/GNV"},
    {18, "18-GASOLINA/ELÉTRICO"},
};

// The text of a number, or `outro` followed by `naoDefinido` when the table lacks the number.
QString descricaoNumero(int numero, const QString &outro, const char *naoDefinido, const TextoNumero *inicio,
                        const TextoNumero *fim)
{
    for (const TextoNumero *row = inicio; row != fim; ++row) {
        if (row->numero == numero)
            return QString::fromUtf8(row->texto);
    }
    return outro + QString::fromUtf8(naoDefinido);
}

template <std::size_t N>
QString descricaoNumero(int numero, const QString &outro, const char *naoDefinido, const TextoNumero (&t)[N])
{
    return descricaoNumero(numero, outro, naoDefinido, t, t + N);
}

constexpr const char *kNaoDefinido = "NÃO DEFINIDO";
constexpr const char *kNaoDefinida = "NÃO DEFINIDA";

using Cv = TfscCondicaoVeiculo;
constexpr CodeRow<Cv> kCondicaoVeiculoDescricao[] = {
    {"1-ACABADO", Cv::cvAcabado}, {"2-INACABADO", Cv::cvInacabado}, {"3-SEMI-ACABADO", Cv::cvSemiAcabado}};

constexpr CodeRow<TpOp> kTipoOperacaoDescricao[] = {
    {"1-VENDA CONCESSIONÁRIA", TpOp::toVendaConcessionaria},
    {"2-FAT. DIRETO CONS. FINAL", TpOp::toFaturamentoDireto},
    {"3-VENDA DIRETA", TpOp::toVendaDireta},
    {"0-OUTROS", TpOp::toOutros},
};

constexpr CodeRow<Arma> kTipoArmaDescricao[] = {{"0-USO PERMITIDO", Arma::taUsoPermitido},
                                                {"1-USO RESTRITO", Arma::taUsoRestrito}};

constexpr CodeRow<Frete> kModalidadeFreteDescricao[] = {
    {"0 - EMITENTE", Frete::mfContaEmitente},        {"1 - DEST/REM", Frete::mfContaDestinatario},
    {"2 - TERCEIROS", Frete::mfContaTerceiros},      {"3 - PROP/REMT", Frete::mfProprioRemetente},
    {"4 - PROP/DEST", Frete::mfProprioDestinatario}, {"9 - SEM FRETE", Frete::mfSemFrete},
};
constexpr CodeRow<Frete> kModalidadeFreteDescricao400[] = {
    {"0 - REMETENTE", Frete::mfContaEmitente},       {"1 - DESTINATARIO", Frete::mfContaDestinatario},
    {"2 - TERCEIROS", Frete::mfContaTerceiros},      {"3 - PROP/REMT", Frete::mfProprioRemetente},
    {"4 - PROP/DEST", Frete::mfProprioDestinatario}, {"9 - SEM FRETE", Frete::mfSemFrete},
};

} // namespace

TAVIL_FISCAL_CONVERSAO(TfscFinalidadeNFe, FinalidadeNFeToStr, StrToFinalidadeNFe, kFinalidadeNFe)

TAVIL_FISCAL_TEXTO(TfscVersaoQrCode, VersaoQrCodeToStr, kVersaoQrCode)

TAVIL_FISCAL_CONVERSAO(TfscModeloDF, ModeloDFToStr, StrToModeloDF, kModeloDF)

TAVIL_FISCAL_TEXTO(TfscVersaoDF, VersaoDFToStr, kVersaoDF)

TAVIL_FISCAL_CONVERSAO(TfscTipoOperacao, TipoOperacaoToStr, StrToTipoOperacao, kTipoOperacao)
TAVIL_FISCAL_CONVERSAO(TfscCondicaoVeiculo, CondicaoVeiculoToStr, StrToCondicaoVeiculo, kCondicaoVeiculo)
TAVIL_FISCAL_CONVERSAO(TfscTipoArma, TipoArmaToStr, StrToTipoArma, kTipoArma)
TAVIL_FISCAL_CONVERSAO(TfscIndEscala, IndEscalaToStr, StrToIndEscala, kIndEscala)
TAVIL_FISCAL_CONVERSAO(TfscModalidadeFrete, ModalidadeFreteToStr, StrToModalidadeFrete, kModalidadeFrete)
TAVIL_FISCAL_CONVERSAO(TAutorizacao, AutorizacaoToStr, StrToAutorizacao, kAutorizacao)
TAVIL_FISCAL_CONVERSAO(TindIntermed, IndIntermedToStr, StrToIndIntermed, kIndIntermed)
TAVIL_FISCAL_CONVERSAO(TtpAto, TpAtoToStr, StrToTpAto, kTpAto)
TAVIL_FISCAL_CONVERSAO(TindImport, IndImportToStr, StrToIndImport, kIndImport)
TAVIL_FISCAL_CONVERSAO(TmotRedAdRem, MotRedAdRemToStr, StrToMotRedAdRem, kMotRedAdRem)
TAVIL_FISCAL_CONVERSAO(TtpMotivo, TpMotivoToStr, StrToTpMotivo, kTpMotivo)

double VersaoQrCodeToDbl(TfscVersaoQrCode valor)
{
    switch (valor) {
    case TfscVersaoQrCode::veqr100:
        return 1;
    case TfscVersaoQrCode::veqr200:
        return 2;
    default:
        return 0;
    }
}

double VersaoDFToDbl(TfscVersaoDF valor)
{
    switch (valor) {
    case TfscVersaoDF::ve200:
        return 2;
    case TfscVersaoDF::ve300:
        return 3;
    case TfscVersaoDF::ve310:
        return 3.1;
    case TfscVersaoDF::ve400:
        return 4;
    }
    return 0;
}

TfscVersaoDF DblToVersaoDF(bool &ok, double versao)
{
    ok = true;
    if (versao < 3.00)
        return TfscVersaoDF::ve200;
    if (versao < 3.10)
        return TfscVersaoDF::ve300;
    if (versao < 4.00)
        return TfscVersaoDF::ve310;
    return TfscVersaoDF::ve400;
}

QString ModeloDFToPrefixo(TfscModeloDF valor)
{
    return valor == TfscModeloDF::moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

TAVIL_FISCAL_TEXTO(TLayOut, LayOutToServico, kServicos)

TAVIL_FISCAL_LEITURA(TLayOut, ServicoToLayOut, kServicos)

TSchemaNFe LayOutToSchema(TLayOut valor)
{
    for (const LayoutSchema &row : kLayoutSchemas) {
        if (row.layout == valor)
            return row.schema;
    }
    return TSchemaNFe::schErro;
}

QString SchemaNFeToStr(TSchemaNFe valor)
{
    const auto i = std::size_t(valor);
    if (i >= std::size(kNomesSchemaNFe))
        return {};
    return QString::fromLatin1(kNomesSchemaNFe[i]).mid(3);
}

TAVIL_FISCAL_TEXTO(TSchemaNFe, SchemaNFeToEventoStr, kSchemaEvento)

TAVIL_FISCAL_LEITURA(TfscTpEvento, StrToTpEventoNFe, kEventosNFe)

void RegistraLeitorEventosNFe()
{
    RegistraStrToTpEventoDFe(&StrToTpEventoNFe, QStringLiteral("NFe"));
}

QString RestricaoVeiculoToDescricao(int tpRest)
{
    return descricaoNumero(tpRest, QString::number(tpRest), kNaoDefinido, kRestricaoVeiculo);
}

QString CorDENATRANToDescricao(const QString &cCorDENATRAN)
{
    return descricaoNumero(comoNumero(cCorDENATRAN), cCorDENATRAN, kNaoDefinida, kCorDENATRAN);
}

TAVIL_FISCAL_TEXTO(TfscCondicaoVeiculo, CondicaoVeiculoToDescricao, kCondicaoVeiculoDescricao)

QString CondicaoVINToDescricao(const QString &VIN)
{
    if (VIN == QLatin1StringView("R"))
        return QStringLiteral("R-REMARCADO");
    if (VIN == QLatin1StringView("N"))
        return QStringLiteral("N-NORMAL");
    return QString::fromUtf8(kNaoDefinida);
}

QString EspecieVeiculoToDescricao(int espVeic)
{
    return descricaoNumero(espVeic, QString::number(espVeic), kNaoDefinida, kEspecieVeiculo);
}

QString TipoVeiculoToDescricao(int tpVeic)
{
    return descricaoNumero(tpVeic, QString::number(tpVeic), kNaoDefinido, kTipoVeiculo);
}

QString CombustivelToDescricao(const QString &tpComb)
{
    return descricaoNumero(comoNumero(tpComb), tpComb, kNaoDefinido, kCombustivel);
}

TAVIL_FISCAL_TEXTO(TfscTipoOperacao, TipoOperacaoToDescricao, kTipoOperacaoDescricao)

TAVIL_FISCAL_TEXTO(TfscTipoArma, TipoArmaToDescricao, kTipoArmaDescricao)

QString ModalidadeFreteToDescricao(TfscModalidadeFrete valor, TfscVersaoDF versao)
{
    if (versao == TfscVersaoDF::ve400)
        return EnumToTexto(valor, kModalidadeFreteDescricao400);
    return EnumToTexto(valor, kModalidadeFreteDescricao);
}

} // namespace tavil::fiscal

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "fiscal/enums/event_codes.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/enums/xsd_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"

// Every code a writing conversion produces must be one the official NF-e 4.00 schemas (and the event
// schemas) accept for the element that carries it. The accepted codes are read from the schema files.
namespace tavil::fiscal {
namespace {

using testes::CodigosAceitos;
using testes::SchemaLeiaute;

struct Campo
{
    const char *schema;  // file of the layouts folder
    const char *caminho; // element path inside it
    const char *escrita; // writing conversion, for the messages
    std::function<QString(int)> toStr;
    std::vector<int> valores;
    std::vector<int> vazios = {}; // values written as the empty text: the element is left out
    // Values whose code the table keeps although this layout version does not list it (see the rows).
    std::vector<int> foraDoLeiaute = {};
};

bool contem(const std::vector<int> &valores, int v)
{
    return std::find(valores.begin(), valores.end(), v) != valores.end();
}

std::vector<int> faixa(int quantidade, std::vector<int> extras = {})
{
    std::vector<int> result;
    for (int v = 0; v < quantidade; ++v)
        result.push_back(v);
    result.insert(result.end(), extras.begin(), extras.end());
    return result;
}

template <typename E> std::vector<int> lista(std::initializer_list<E> valores)
{
    std::vector<int> result;
    for (E v : valores)
        result.push_back(int(v));
    return result;
}

#define ESCRITA(E, ToStr) #ToStr, [](int v) { return ToStr(static_cast<E>(v)); }

constexpr const char *kNFe = "leiauteNFe_v4.00.xsd";
#define NFE(caminho) kNFe, "TNFe/infNFe/" caminho
#define ICMS(campo) NFE("det/imposto/ICMS/*/" campo)

const std::vector<Campo> &camposNFe()
{
    using Cst = TfscCSTIcms;
    using Mdi = TfscMotivoDesoneracaoICMS;
    static const std::vector<Campo> campos = {
        // identification and parties
        {NFE("ide/tpAmb"), ESCRITA(TfscTipoAmbiente, TipoAmbienteToStr), faixa(2)},
        {NFE("ide/mod"), ESCRITA(TfscModeloDF, ModeloDFToStr), faixa(2)},
        {NFE("ide/tpNF"), ESCRITA(TfscTipoNFe, TipoNFeToStr), faixa(2)},
        {NFE("ide/idDest"), ESCRITA(TfscDestinoOperacao, DestinoOperacaoToStr), faixa(3)},
        {NFE("ide/tpImp"), ESCRITA(TfscTipoImpressao, TipoImpressaoToStr), faixa(6)},
        // "8" (SVC-SP) is a contingency of the transport document only.
        {NFE("ide/tpEmis"),
         ESCRITA(TfscTipoEmissao, TipoEmissaoToStr),
         faixa(9),
         {},
         {int(TfscTipoEmissao::teSVCSP)}},
        {NFE("ide/finNFe"), ESCRITA(TfscFinalidadeNFe, FinalidadeNFeToStr), faixa(4)},
        {NFE("ide/indFinal"), ESCRITA(TfscConsumidorFinal, ConsumidorFinalToStr), faixa(2)},
        {NFE("ide/indPres"), ESCRITA(TfscPresencaComprador, PresencaCompradorToStr), faixa(7)},
        {NFE("ide/indIntermed"),
         ESCRITA(TindIntermed, IndIntermedToStr),
         faixa(3),
         {int(TindIntermed::iiSemOperacao)}},
        {NFE("ide/procEmi"), ESCRITA(TfscProcessoEmissao, ProcessoEmissaoToStr), faixa(4)},
        {NFE("ide/NFref/refECF/mod"),
         ESCRITA(TfscECFModRef, ECFModRefToStr),
         faixa(4),
         {int(TfscECFModRef::ECFModRefVazio)}},
        {NFE("emit/CRT"), ESCRITA(TfscCRT, CRTToStr), faixa(4)},
        {NFE("dest/indIEDest"), ESCRITA(TfscindIEDest, IndIEDestToStr), faixa(3)},
        // product
        {NFE("det/prod/indEscala"),
         ESCRITA(TfscIndEscala, IndEscalaToStr),
         faixa(3),
         {int(TfscIndEscala::ieNenhum)}},
        {NFE("det/prod/indTot"), ESCRITA(TfscIndicadorTotal, IndicadorTotalToStr), faixa(2)},
        {NFE("det/prod/DI/tpViaTransp"), ESCRITA(TfscTipoViaTransp, TipoViaTranspToStr), faixa(13)},
        {NFE("det/prod/DI/tpIntermedio"), ESCRITA(TfscTipoIntermedio, TipoIntermedioToStr), faixa(3)},
        {NFE("det/prod/veicProd/tpOp"), ESCRITA(TfscTipoOperacao, TipoOperacaoToStr), faixa(4)},
        {NFE("det/prod/veicProd/condVeic"), ESCRITA(TfscCondicaoVeiculo, CondicaoVeiculoToStr), faixa(3)},
        {NFE("det/prod/arma/tpArma"), ESCRITA(TfscTipoArma, TipoArmaToStr), faixa(2)},
        {NFE("det/prod/comb/origComb/indImport"), ESCRITA(TindImport, IndImportToStr), faixa(2)},
        // ICMS: every group of the choice together. "9" is kept reserved by the origin table.
        {ICMS("orig"),
         ESCRITA(TfscOrigemMercadoria, OrigemMercadoriaToStr),
         faixa(11),
         {int(TfscOrigemMercadoria::oeVazio)},
         {int(TfscOrigemMercadoria::oeReservadoParaUsoFuturo)}},
        // 45, 80 and 81 are situations of the transport document, "SN" names the simplified-regime groups
        // (which carry CSOSN), and the eight codes after "61" are newer than this layout version.
        {ICMS("CST"),
         ESCRITA(Cst, CSTIcmsToStr),
         faixa(33),
         {int(Cst::cstVazio)},
         lista({Cst::cst45, Cst::cst80, Cst::cst81, Cst::cstICMSSN, Cst::cst01, Cst::cst12, Cst::cst13,
                Cst::cst14, Cst::cst21, Cst::cst72, Cst::cst73, Cst::cst74})},
        {ICMS("CSOSN"), ESCRITA(TfscCSOSNIcms, CSOSNIcmsToStr), faixa(11), {int(TfscCSOSNIcms::csosnVazio)}},
        {ICMS("modBC"),
         ESCRITA(TfscDeterminacaoBaseIcms, DeterminacaoBaseIcmsToStr),
         faixa(5),
         {int(TfscDeterminacaoBaseIcms::dbiNenhum)}},
        {ICMS("modBCST"),
         ESCRITA(TfscDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTToStr),
         faixa(7, {255}),
         {255}},
        // "2" (disabled person, before the driver / non-driver split) left the layout. motDesICMSST takes
        // a few of the same codes; which ones fit a group is the issuer's choice, not the table's.
        {ICMS("motDesICMS"),
         ESCRITA(Mdi, MotivoDesoneracaoICMSToStr),
         faixa(14, {255}),
         {255},
         {int(Mdi::mdiDeficienteFisico)}},
        {ICMS("indDeduzDeson"),
         ESCRITA(TIndicadorEx, IndicadorExToStr),
         faixa(3),
         {int(TIndicadorEx::tieNenhum)}},
        {ICMS("motRedAdRem"), ESCRITA(TmotRedAdRem, MotRedAdRemToStr), faixa(2)},
        // IPI, PIS, COFINS
        {kNFe, "TIpi/*/CST", ESCRITA(TfscCstIpi, CstIpiToStr), faixa(14)},
        {NFE("det/imposto/PIS/*/CST"), ESCRITA(TfscCstPis, CstPisToStr), faixa(33)},
        {NFE("det/imposto/COFINS/*/CST"), ESCRITA(TfscCstCofins, CstCofinsToStr), faixa(33)},
        {NFE("det/imposto/PISST/indSomaPISST"),
         ESCRITA(TIndSomaPISST, IndSomaPISSTToStr),
         faixa(3),
         {int(TIndSomaPISST::ispNenhum)}},
        {NFE("det/imposto/COFINSST/indSomaCOFINSST"),
         ESCRITA(TIndSomaCOFINSST, IndSomaCOFINSSTToStr),
         faixa(3),
         {int(TIndSomaCOFINSST::iscNenhum)}},
        // service tax
        {NFE("det/imposto/ISSQN/indISS"), ESCRITA(TfscindISS, IndISSToStr), faixa(7)},
        {NFE("det/imposto/ISSQN/indIncentivo"), ESCRITA(TfscindIncentivo, IndIncentivoToStr), faixa(2)},
        // RTISSNenhum keeps "0", which the layout does not list (the regime is then not to be given).
        {NFE("total/ISSQNtot/cRegTrib"),
         ESCRITA(TfscRegTribISSQN, RegTribISSQNToStr),
         faixa(7),
         {},
         {int(TfscRegTribISSQN::RTISSNenhum)}},
        // transport, payment, additional information
        {NFE("transp/modFrete"), ESCRITA(TfscModalidadeFrete, ModalidadeFreteToStr), faixa(6)},
        // "2" (other) was the identification group's indicator of earlier versions.
        {NFE("pag/detPag/indPag"),
         ESCRITA(TfscIndicadorPagamento, IndicadorPagamentoToStr),
         faixa(4),
         {int(TfscIndicadorPagamento::ipNenhum)},
         {int(TfscIndicadorPagamento::ipOutras)}},
        {NFE("pag/detPag/tPag"), ESCRITA(TfscFormaPagamento, FormaPagamentoToStr), faixa(21)},
        {NFE("pag/detPag/card/tpIntegra"),
         ESCRITA(TtpIntegra, TpIntegraToStr),
         faixa(3),
         {int(TtpIntegra::tiNaoInformado)}},
        {NFE("pag/detPag/card/tBand"),
         ESCRITA(TfscBandeiraCartao, BandeiraCartaoToStr),
         faixa(28, {255}),
         {255}},
        {NFE("infAdic/procRef/indProc"), ESCRITA(TfscIndicadorProcesso, IndicadorProcessoToStr), faixa(6)},
        {NFE("infAdic/procRef/tpAto"), ESCRITA(TtpAto, TpAtoToStr), faixa(6), {int(TtpAto::taNenhum)}},
        // states, through the table of abbreviations
        {NFE("ide/cUF"), "UFToCodigoUF",
         [](int i) { return QString::number(UFToCodigoUF(UFsBrasil().at(i))); }, faixa(27)},
        {kNFe, "TEnderEmi/UF", "UFsBrasil", [](int i) { return UFsBrasil().at(i); }, faixa(27)},
    };
    return campos;
}

// The codes of the events this system sends, each in its own layout, and the coded fields of their details.
const std::vector<Campo> &camposEventos()
{
    using Ev = TfscTpEvento;
    const auto evento = [](const char *schema, std::initializer_list<Ev> valores) {
        return Campo{schema, "TEvento/infEvento/tpEvento", ESCRITA(Ev, TpEventoToStr), lista(valores), {}};
    };
    static const std::vector<Campo> campos = {
        evento("leiauteCCe_v1.00.xsd", {Ev::teCCe}),
        evento("leiauteEventoCancNFe_v1.00.xsd", {Ev::teCancelamento}),
        evento("leiauteEventoCancSubst_v1.00.xsd", {Ev::teCancSubst}),
        evento("leiauteEPEC_v1.00.xsd", {Ev::teEPECNFe}),
        evento("leiauteRemIndus_v1.00.xsd",
               {Ev::tePedProrrog1, Ev::tePedProrrog2, Ev::teCanPedProrrog1, Ev::teCanPedProrrog2}),
        evento("leiauteConfRecebto_v1.00.xsd",
               {Ev::teManifDestConfirmacao, Ev::teManifDestCiencia, Ev::teManifDestDesconhecimento,
                Ev::teManifDestOperNaoRealizada}),
        evento("leiauteEventoEntregaNFe_v1.00.xsd", {Ev::teComprEntregaNFe}),
        evento("leiauteEventoCancEntregaNFe_v1.00.xsd", {Ev::teCancComprEntregaNFe}),
        evento("leiauteEventoAtorInteressado_v1.00.xsd", {Ev::teAtorInteressadoNFe}),
        evento("leiauteEventoInsucessoNFe_v1.00.xsd", {Ev::teInsucessoEntregaNFe}),
        evento("leiauteEventoCancInsucessoNFe_v1.00.xsd", {Ev::teCancInsucessoEntregaNFe}),
        evento("leiauteEventoEConf_v1.00.xsd", {Ev::teConcFinanceira}),
        evento("leiauteEventoCancEConf_v1.00.xsd", {Ev::teCancConcFinanceira}),
        {"e110140_v1.00.xsd", "detEvento/tpNF", ESCRITA(TfscTipoNFe, TipoNFeToStr), faixa(2)},
        {"e110150_v1.00.xsd", "detEvento/tpAutorizacao", ESCRITA(TAutorizacao, AutorizacaoToStr), faixa(2)},
        {"e110192_v1.00.xsd", "detEvento/tpMotivo", ESCRITA(TtpMotivo, TpMotivoToStr), faixa(4)},
        {"e110750_v1.00.xsd",
         "detEvento/detPag/indPag",
         ESCRITA(TfscIndicadorPagamento, IndicadorPagamentoToStr),
         faixa(4),
         {int(TfscIndicadorPagamento::ipNenhum)},
         {int(TfscIndicadorPagamento::ipOutras)}},
    };
    return campos;
}

void verificaCampos(const std::vector<Campo> &campos)
{
    for (const Campo &c : campos) {
        SCOPED_TRACE(std::string(c.escrita) + " -> " + c.schema + " " + c.caminho);
        const SchemaLeiaute &schema = SchemaLeiaute::abre(QString::fromLatin1(c.schema));
        ASSERT_TRUE(schema.carregado());
        const CodigosAceitos aceitos = schema.codigos(QString::fromLatin1(c.caminho));
        ASSERT_GT(aceitos.elementos, 0) << "path reaches no element";
        ASSERT_TRUE(aceitos.restringe()) << "element has no enumeration or pattern";
        for (int v : c.valores) {
            const QString codigo = c.toStr(v);
            EXPECT_EQ(codigo.isEmpty(), contem(c.vazios, v)) << "value " << v;
            if (codigo.isEmpty())
                continue;
            // A listed exception that the layout does accept is a stale list entry.
            EXPECT_EQ(aceitos.aceita(codigo), !contem(c.foraDoLeiaute, v))
                << "value " << v << " code '" << qPrintable(codigo) << "'";
        }
    }
}

TEST(SchemaCodes, NFeLayoutAcceptsEveryWrittenCode)
{
    verificaCampos(camposNFe());
}

TEST(SchemaCodes, EventLayoutsAcceptEveryWrittenCode)
{
    verificaCampos(camposEventos());
}

// The reader of the schemas itself: named types, included files, choices, patterns and references.
TEST(SchemaCodes, ReaderFollowsTheSchemaStructure)
{
    const SchemaLeiaute &nfe = SchemaLeiaute::abre(QString::fromLatin1(kNFe));
    const CodigosAceitos tpNF = nfe.codigos(QStringLiteral("TNFe/infNFe/ide/tpNF"));
    EXPECT_EQ(tpNF.elementos, 1);
    EXPECT_TRUE(tpNF.aceita(QStringLiteral("0")));
    EXPECT_FALSE(tpNF.aceita(QStringLiteral("2")));
    EXPECT_FALSE(tpNF.aceita(QString()));

    // Named type of the included basic-types file.
    const CodigosAceitos cUF = nfe.codigos(QStringLiteral("TNFe/infNFe/ide/cUF"));
    EXPECT_TRUE(cUF.aceita(QStringLiteral("35")));
    EXPECT_FALSE(cUF.aceita(QStringLiteral("91")));

    // "mod" of the identification is not the "mod" of a referenced receipt.
    const CodigosAceitos mod = nfe.codigos(QStringLiteral("TNFe/infNFe/ide/mod"));
    EXPECT_TRUE(mod.aceita(QStringLiteral("55")));
    EXPECT_FALSE(mod.aceita(QStringLiteral("2B")));

    // A pattern is matched against the whole code.
    const CodigosAceitos tPag = nfe.codigos(QStringLiteral("TNFe/infNFe/pag/detPag/tPag"));
    EXPECT_TRUE(tPag.enumeracao.empty());
    EXPECT_TRUE(tPag.aceita(QStringLiteral("01")));
    EXPECT_FALSE(tPag.aceita(QStringLiteral("1")));
    EXPECT_FALSE(tPag.aceita(QStringLiteral("011")));

    // The wildcard joins every ICMS group of the choice.
    const CodigosAceitos cst = nfe.codigos(QStringLiteral("TNFe/infNFe/det/imposto/ICMS/*/CST"));
    EXPECT_GT(cst.elementos, 10);
    EXPECT_TRUE(cst.aceita(QStringLiteral("00")) && cst.aceita(QStringLiteral("90")));
    EXPECT_FALSE(cst.aceita(QStringLiteral("101")));

    EXPECT_EQ(nfe.codigos(QStringLiteral("TNFe/infNFe/ide/semTal")).elementos, 0);

    // Element references to global declarations.
    const CodigosAceitos epec =
        SchemaLeiaute::abre(QStringLiteral("e110140_v1.00.xsd")).codigos(QStringLiteral("detEvento/tpNF"));
    EXPECT_EQ(epec.elementos, 1);
    EXPECT_TRUE(epec.aceita(QStringLiteral("1")));

    EXPECT_FALSE(SchemaLeiaute::abre(QStringLiteral("../leiauteNFe_v4.00.xsd")).carregado());
}

} // namespace
} // namespace tavil::fiscal

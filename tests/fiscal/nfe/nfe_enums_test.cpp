/*
 * Checks the conversions between the NF-e enums and their codes, numbers, schema names and printed
 * texts. Plain two-way tables are listed once in pares() and handed to a shared checker, while the
 * remaining tests pin single codes, fallbacks and special cases by hand. The readers report
 * success through the bool passed first and return an enum value even on failure, so the flag is
 * tested next to the value. The event test also depends on a reader that is registered by family
 * name.
 */
#include "fiscal/nfe/model/nfe_enums.h"

#include <gtest/gtest.h>

#include "fiscal/enums/conversion_checks.h"

namespace tavil::fiscal {
namespace {

using testes::n;
using testes::Par;

// The list is a function-local static, built on the first call, so it does not depend on the order
// in which globals of other source files are initialized. A new enum with both conversions gets
// one row here.
const std::vector<Par> &pares()
{
    static const std::vector<Par> lista = {
        {"FinalidadeNFe", 4, {}, PAR(TfscFinalidadeNFe, FinalidadeNFeToStr, StrToFinalidadeNFe), 0, {}, {}},
        {"ModeloDF", 2, {}, PAR(TfscModeloDF, ModeloDFToStr, StrToModeloDF), 0, {}, {}},
        {"TipoOperacao", 4, {}, PAR(TfscTipoOperacao, TipoOperacaoToStr, StrToTipoOperacao), 0, {}, {}},
        {"CondicaoVeiculo",
         3,
         {},
         PAR(TfscCondicaoVeiculo, CondicaoVeiculoToStr, StrToCondicaoVeiculo),
         0,
         {},
         {}},
        {"TipoArma", 2, {}, PAR(TfscTipoArma, TipoArmaToStr, StrToTipoArma), 0, {}, {}},
        {"IndEscala",
         3,
         {},
         PAR(TfscIndEscala, IndEscalaToStr, StrToIndEscala),
         0,
         {n(TfscIndEscala::ieNenhum)},
         {}},
        {"ModalidadeFrete",
         6,
         {},
         PAR(TfscModalidadeFrete, ModalidadeFreteToStr, StrToModalidadeFrete),
         0,
         {},
         {}},
        {"Autorizacao", 2, {}, PAR(TAutorizacao, AutorizacaoToStr, StrToAutorizacao), 0, {}, {}},
        {"IndIntermed", 3, {}, PAR(TindIntermed, IndIntermedToStr, StrToIndIntermed), 0, {0}, {}},
        {"TpAto", 6, {}, PAR(TtpAto, TpAtoToStr, StrToTpAto), 0, {0}, {}},
        {"IndImport", 2, {}, PAR(TindImport, IndImportToStr, StrToIndImport), 0, {}, {}},
        {"MotRedAdRem", 2, {}, PAR(TmotRedAdRem, MotRedAdRemToStr, StrToMotRedAdRem), 0, {}, {}},
        {"TpMotivo", 4, {}, PAR(TtpMotivo, TpMotivoToStr, StrToTpMotivo), 0, {}, {}},
        // Three layouts share "RecepcaoEvento", which reads as the last of them; the URL layouts have
        // no service name.
        {"Servico",
         17,
         {},
         PAR(TLayOut, LayOutToServico, ServicoToLayOut),
         0,
         {},
         {{n(TLayOut::LayNFeCCe), n(TLayOut::LayNFeEventoAN)},
          {n(TLayOut::LayNFeEvento), n(TLayOut::LayNFeEventoAN)}}},
    };
    return lista;
}

TEST(NFeEnums, EveryTableBothWaysAndUnknownCodes)
{
    testes::verificaTabelas(pares());
    for (auto url : {TLayOut::LayNFeURLQRCode, TLayOut::LayURLConsultaNFe, TLayOut::LayURLConsultaNFCe})
        EXPECT_EQ(LayOutToServico(url), "");
}

TEST(NFeEnums, DocumentedCodes)
{
    bool ok = false;
    // An unknown code yields fnNormal with ok set to false. That value is also a legitimate one,
    // so a caller that ignores ok cannot tell bad input from a normal document.
    EXPECT_EQ(StrToFinalidadeNFe(ok, "9"), TfscFinalidadeNFe::fnNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToIndEscala(ok, "s"), TfscIndEscala::ieRelevante);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ModeloDFToStr(TfscModeloDF::moNFCe), "65");
    EXPECT_EQ(TipoOperacaoToStr(TfscTipoOperacao::toOutros), "0");
    EXPECT_EQ(ModalidadeFreteToStr(TfscModalidadeFrete::mfSemFrete), "9");
    EXPECT_EQ(TpAtoToStr(TtpAto::taTermoAcordo), "08");
    EXPECT_EQ(MotRedAdRemToStr(TmotRedAdRem::motOutros), "9");
    EXPECT_EQ(ServicoToLayOut(ok, "xyz"), TLayOut::LayNfeRecepcao);
    EXPECT_FALSE(ok);
    // Service names match without regard to case; the unknown "xyz" above falls back to
    // LayNfeRecepcao.
    EXPECT_EQ(ServicoToLayOut(ok, "nfeautorizacao"), TLayOut::LayNfeAutorizacao);
    EXPECT_TRUE(ok);

    const std::pair<TfscVersaoDF, const char *> versoes[] = {{TfscVersaoDF::ve200, "2.00"},
                                                             {TfscVersaoDF::ve300, "3.00"},
                                                             {TfscVersaoDF::ve310, "3.10"},
                                                             {TfscVersaoDF::ve400, "4.00"}};
    for (const auto &[v, texto] : versoes) {
        EXPECT_EQ(VersaoDFToStr(v), texto);
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
    }
    // A number maps to the highest version not above it: 3.09 gives ve300, 3.1 and 3.99 give
    // ve310, 5.0 stays at ve400. Below the lowest version, 1.10 still gives ve200, and ok is true
    // throughout.
    const std::pair<double, TfscVersaoDF> numeros[] = {
        {1.10, TfscVersaoDF::ve200}, {2.99, TfscVersaoDF::ve200}, {3.0, TfscVersaoDF::ve300},
        {3.09, TfscVersaoDF::ve300}, {3.1, TfscVersaoDF::ve310},  {3.99, TfscVersaoDF::ve310},
        {4.0, TfscVersaoDF::ve400},  {5.0, TfscVersaoDF::ve400}};
    for (const auto &[numero, v] : numeros) {
        // Reset before the call, so that a true left from the previous round cannot pass for a
        // result.
        ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, numero), v) << numero;
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(VersaoQrCodeToStr(TfscVersaoQrCode::veqr200), "2");
    EXPECT_EQ(VersaoQrCodeToDbl(TfscVersaoQrCode::veqr100), 1.0);
    EXPECT_EQ(VersaoQrCodeToDbl(TfscVersaoQrCode::veqr000), 0.0);
    EXPECT_EQ(ModeloDFToPrefixo(TfscModeloDF::moNFCe), "NFCe");
    EXPECT_EQ(ModeloDFToPrefixo(TfscModeloDF::moNFe), "NFe");
}

TEST(NFeEnums, LayoutsAndSchemas)
{
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeAutorizacao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeRetRecepcao), TSchemaNFe::schconsReciNFe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNFeEventoAN), TSchemaNFe::schenvEvento);
    // The consultation URL layout has no schema of its own and maps to schErro.
    EXPECT_EQ(LayOutToSchema(TLayOut::LayURLConsultaNFCe), TSchemaNFe::schErro);
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schconsReciNFe), "consReciNFe");
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schNfe), "Nfe");
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schCancConcFinanceira), "CancConcFinanceira");
    // Event schemas give "e" followed by the event code; schconsCad, which is no event, gives an
    // empty text.
    EXPECT_EQ(SchemaNFeToEventoStr(TSchemaNFe::schEnvCCe), "e110110");
    EXPECT_EQ(SchemaNFeToEventoStr(TSchemaNFe::schCancInsucessoEntregaNFe), "e110193");
    EXPECT_EQ(SchemaNFeToEventoStr(TSchemaNFe::schconsCad), "");
}

TEST(NFeEnums, EventCodesOfTheNFeFamily)
{
    using Ev = TfscTpEvento;
    bool ok = false;
    EXPECT_EQ(StrToTpEventoNFe(ok, "110750"), Ev::teConcFinanceira);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoNFe(ok, "123456"), Ev::teNaoMapeado);
    EXPECT_FALSE(ok);
    // On an NF-e, "110112" is the cancellation by substitution.
    EXPECT_EQ(StrToTpEventoNFe(ok, "110112"), Ev::teCancSubst);
    // The NF-e reading table agrees with the shared writing table: 33 codes, each read as an event that
    // writes the same code.
    int conhecidos = 0;
    // Walks the whole event enum by number. Values whose code the NF-e reader refuses are skipped,
    // so the checks below cover the ones it accepts.
    for (int v = 0; v < kQuantidadeTpEvento; ++v) {
        const QString codigo = TpEventoToStr(static_cast<Ev>(v));
        const Ev lido = StrToTpEventoNFe(ok, codigo);
        if (!ok)
            continue;
        // Codes are compared, not enum values: where several events write the same code, the
        // reader can return just one of them. The counter below takes the event that reads back as
        // itself, so a shared code is counted once.
        EXPECT_EQ(TpEventoToStr(lido), codigo) << v;
        if (lido == static_cast<Ev>(v))
            ++conhecidos;
    }
    EXPECT_EQ(conhecidos, 33);
    // Registered under "NFe" when the program starts; registering again changes nothing.
    RegistraLeitorEventosNFe();
    // The family was registered as "NFe" and is found as "nfe", so the lookup ignores case. Under
    // "CTe" the same code yields teNaoMapeado: a code has its meaning within one document family.
    EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "nfe"), Ev::teCancelamento);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "CTe"), Ev::teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(NFeEnums, DanfeTexts)
{
    // Known codes are joined to the text by a hyphen, unknown ones stand directly before it:
    // "1-ALIENAÇÃO FIDUCIÁRIA" against "5NÃO DEFINIDO". A known vehicle species is padded (5 gives
    // "05") but an unknown one is not (8 stays "8"). The VIN condition is case-sensitive and drops
    // an unknown code. Freight texts depend on the layout version: the same value prints EMITENTE
    // for ve310 and REMETENTE for ve400.
    const std::pair<QString, const char *> casos[] = {
        {RestricaoVeiculoToDescricao(1), "1-ALIENAÇÃO FIDUCIÁRIA"},
        {RestricaoVeiculoToDescricao(9), "9-OUTRAS"},
        {RestricaoVeiculoToDescricao(5), "5NÃO DEFINIDO"},
        {CorDENATRANToDescricao("07"), "07-GRENÁ"},
        {CorDENATRANToDescricao("17"), "17NÃO DEFINIDA"},
        {CorDENATRANToDescricao("AB"), "ABNÃO DEFINIDA"},
        {CondicaoVeiculoToDescricao(TfscCondicaoVeiculo::cvSemiAcabado), "3-SEMI-ACABADO"},
        {CondicaoVINToDescricao("R"), "R-REMARCADO"},
        {CondicaoVINToDescricao("N"), "N-NORMAL"},
        {CondicaoVINToDescricao("n"), "NÃO DEFINIDA"},
        {EspecieVeiculoToDescricao(5), "05-TRAÇÃO"},
        {EspecieVeiculoToDescricao(8), "8NÃO DEFINIDA"},
        {TipoVeiculoToDescricao(26), "26-MOTOR-CASA"},
        {TipoVeiculoToDescricao(0), "0NÃO DEFINIDO"},
        {CombustivelToDescricao("18"), "18-GASOLINA/ELÉTRICO"},
        {CombustivelToDescricao("02"), "02-GASOLINA"},
        {CombustivelToDescricao("X"), "XNÃO DEFINIDO"},
        {TipoOperacaoToDescricao(TfscTipoOperacao::toFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL"},
        {TipoArmaToDescricao(TfscTipoArma::taUsoRestrito), "1-USO RESTRITO"},
        {ModalidadeFreteToDescricao(TfscModalidadeFrete::mfContaEmitente, TfscVersaoDF::ve310),
         "0 - EMITENTE"},
        {ModalidadeFreteToDescricao(TfscModalidadeFrete::mfContaEmitente, TfscVersaoDF::ve400),
         "0 - REMETENTE"},
        {ModalidadeFreteToDescricao(TfscModalidadeFrete::mfContaDestinatario, TfscVersaoDF::ve200),
         "1 - DEST/REM"},
        {ModalidadeFreteToDescricao(TfscModalidadeFrete::mfContaDestinatario, TfscVersaoDF::ve400),
         "1 - DESTINATARIO"},
        {ModalidadeFreteToDescricao(TfscModalidadeFrete::mfSemFrete, TfscVersaoDF::ve400), "9 - SEM FRETE"},
    };
    // The expected texts hold accented letters in UTF-8, so they are decoded explicitly before the
    // comparison.
    for (const auto &[obtido, esperado] : casos)
        EXPECT_EQ(obtido, QString::fromUtf8(esperado));
}

} // namespace
} // namespace tavil::fiscal

// The codes of the transport documents: the reading and writing conversions, the version, model,
// layout and schema tables and the event codes.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "fiscal/cte/model/cte_conversao.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;

namespace {

// One reading: the code given, the value expected (as its number) and the flag expected.
struct Leitura
{
    // Label handed to SCOPED_TRACE, so a failing row can be told apart from the others in the same
    // loop.
    const char *conversao;
    // The flag comes first and the code second, as in the readers themselves. The result is an int
    // so that readers of different enums fit in one vector.
    std::function<int(bool &, const QString &)> ler;
    QString codigo;
    // Compared even where ok is false: a refused code still gives a fixed value, such as moCTe for
    // the model "55".
    int valor;
    bool ok;
};

// Turns a reader of any enum into the one signature that Leitura holds. E is deduced from the
// function pointer, the lambda keeps that pointer and casts the result to int, and ok goes through
// by reference, so what the reader writes there reaches the caller.
template <typename E> std::function<int(bool &, const QString &)> por(E (*f)(bool &, const QString &))
{
    return [f](bool &ok, const QString &c) { return int(f(ok, c)); };
}

} // namespace

TEST(CodigosCTe, LeiturasDaTabela)
{
    // An empty code has no common rule: the readers of fretamento and CRT accept it and give
    // tfNenhum and crtNenhum, while the one of retira refuses it. A leading blank is not trimmed
    // (" 1" is refused), a service name is matched in lower case too, and StrToTpInfManuV2 takes
    // "9" but refuses "10".
    const std::vector<Leitura> casos = {
        {"direcao n", por(StrToDirecao), QStringLiteral("n"), int(TpcteDirecao::drNorte), true},
        {"direcao l", por(StrToDirecao), QStringLiteral("l"), int(TpcteDirecao::drLeste), true},
        {"direcao s", por(StrToDirecao), QStringLiteral("s"), int(TpcteDirecao::drSul), true},
        {"direcao o", por(StrToDirecao), QStringLiteral("o"), int(TpcteDirecao::drOeste), true},
        {"propriedade p", por(StrToTipoPropriedade), QStringLiteral("p"),
         int(TpcteTipoPropriedade::tpProprio), true},
        {"propriedade t", por(StrToTipoPropriedade), QStringLiteral("t"),
         int(TpcteTipoPropriedade::tpTerceiro), true},
        {"servico em minusculas", por(LayOutDoServicoCTe), QStringLiteral("cterecepcao"),
         int(TLayOutCTe::LayCTeRecepcao), true},
        {"servico desconhecido", por(LayOutDoServicoCTe), QStringLiteral("NFeAutorizacao"),
         int(TLayOutCTe::LayCTeRecepcao), false},
        {"branco na frente", por(StrToTomador), QStringLiteral(" 1"), int(TpcteTomador::tmRemetente), false},
        {"servico 5 nao existe", por(StrToTipoServico), QStringLiteral("5"), int(TpcteTipoServico::tsNormal),
         false},
        {"servico 9", por(StrToTipoServico), QStringLiteral("9"), int(TpcteTipoServico::tsGTV), true},
        {"fretamento vazio", por(StrToTpFretamento), QString(), int(TtpFretamento::tfNenhum), true},
        {"retira vazio", por(StrToRetira), QString(), int(TpcteRetira::rtSim), false},
        {"CRT vazio", por(StrToCRTCTe), QString(), int(TCRT::crtNenhum), true},
        {"CRT 3", por(StrToCRTCTe), QStringLiteral("3"), int(TCRT::crtRegimeNormal), true},
        {"manuseio 2.00 de 10", por(StrToTpInfManuV2), QStringLiteral("10"), int(TpInfManu::imCEEAV), false},
        {"manuseio 2.00 de 9", por(StrToTpInfManuV2), QStringLiteral("9"), int(TpInfManu::imAAGA), true},
        {"manuseio 99", por(LeCodigoManuseio), QStringLiteral("99"), int(TpInfManu::imOUTRO), true},
        {"manuseio 15", por(LeCodigoManuseio), QStringLiteral("15"), int(TpInfManu::imPI970), true},
        {"modelo 55", por(StrToModeloCTe), QStringLiteral("55"), int(TModeloCTe::moCTe), false},
        {"modelo 67", por(StrToModeloCTe), QStringLiteral("67"), int(TModeloCTe::moCTeOS), true},
        {"versao 4.00", por(StrToVersaoCTe), QStringLiteral("4.00"), int(TVersaoCTe::ve400), true},
        {"data N", por(StrToTipoDataPeriodo), QStringLiteral("n"), int(TpcteTipoDataPeriodo::tdNaoInformado),
         true},
        {"documento anterior 13", por(StrToTipoDocumentoAnterior), QStringLiteral("13"),
         int(TpcteTipoDocumentoAnterior::daBL), true},
        {"documento 59", por(StrToTipoDocumento), QStringLiteral("59"), int(TpcteTipoDocumento::tdCFeSAT),
         true},
        {"componente 6", por(StrToTpComp), QStringLiteral("6"), int(TtpComp::tcOutros), true},
        {"especie 3", por(StrToEspecie), QStringLiteral("3"), int(TEspecie::teMoeda), true},
        {"motivo 4", por(StrToTpMotivoCTe), QStringLiteral("4"), int(TtpMotivo::tmOutro), true},
        {"evento 610110", por(StrToTpEventoCTe), QStringLiteral("610110"),
         int(TfscTpEvento::tePrestDesacordo), true},
        {"evento 110191", por(StrToTpEventoCTe), QStringLiteral("110191"),
         int(TfscTpEvento::teCancInsucessoEntregaCTe), true},
        {"evento so da NF-e", por(StrToTpEventoCTe), QStringLiteral("210200"),
         int(TfscTpEvento::teNaoMapeado), false},
    };
    for (const Leitura &c : casos) {
        SCOPED_TRACE(c.conversao);
        // Starts as the opposite of the expected flag, so a reader that never writes ok fails the
        // row. A fixed start would hide that in the rows expecting the same value.
        bool ok = !c.ok;
        // The reader runs inside this check and sets ok, so the flag can only be compared
        // afterwards.
        EXPECT_EQ(c.ler(ok, c.codigo), c.valor);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(CodigosCTe, EscritasEValoresSemCodigo)
{
    EXPECT_EQ(ModeloCTeToStr(TModeloCTe::moGTVe), QStringLiteral("64"));
    EXPECT_EQ(ModeloCTeToStr(TModeloCTe::moCTeOS), QStringLiteral("67"));
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moCTeOS), QStringLiteral("CTeOS"));
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moGTVe), QStringLiteral("GTVe"));
    EXPECT_EQ(ModeloCTeToPrefixo(TModeloCTe::moCTe), QStringLiteral("CTe"));
    // The two writers are not interchangeable: imPI967 has no code in the 2.00 table and comes out
    // empty, while the other table writes it as 12.
    EXPECT_EQ(TpInfManuV2ToStr(TpInfManu::imPI967), QString());
    EXPECT_EQ(TpInfManuToStr(TpInfManu::imPI967), QStringLiteral("12"));
    // This value and crtNenhum below mirror the reading table: an empty code is read as them, and
    // they are written back as empty.
    EXPECT_EQ(TpFretamentoToStr(TtpFretamento::tfNenhum), QString());
    EXPECT_EQ(CRTCTeToStr(TCRT::crtNenhum), QString());
    // Written in upper case although the reading table feeds a lower-case o, so a round trip does
    // not keep the case.
    EXPECT_EQ(DirecaoToStr(TpcteDirecao::drOeste), QStringLiteral("O"));
    EXPECT_EQ(TipoServicoToStr(TpcteTipoServico::tsTranspPessoas), QStringLiteral("6"));
    EXPECT_EQ(VersaoCTeToStr(TVersaoCTe::ve300), QStringLiteral("3.00"));
    EXPECT_EQ(NumeroDaVersaoCTe(TVersaoCTe::ve400), 4);
    EXPECT_EQ(VersaoDoModalCTe(TVersaoCTe::ve400, TpcteModal::mdAereo), QStringLiteral("4.00"));
    EXPECT_EQ(VersaoDoModalCTe(TVersaoCTe::ve200, TpcteModal::mdMultimodal), QStringLiteral("2.00"));
}

TEST(CodigosCTe, VersaoPeloNumero)
{
    // ve200 is both the answer for 2.0 and the value given with a refusal, so 2.0 and 3.1 return
    // the same enum and only ok separates them. Numbers are not rounded to a near version: 3.1
    // does not become 3.0, nor 4.5 become 4.0.
    const struct
    {
        double numero;
        TVersaoCTe versao;
        bool ok;
    } casos[] = {{4.0, TVersaoCTe::ve400, true}, {3.0, TVersaoCTe::ve300, true},
                 {2.0, TVersaoCTe::ve200, true}, {3.1, TVersaoCTe::ve200, false},
                 {0, TVersaoCTe::ve200, false},  {4.5, TVersaoCTe::ve200, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        // Inverted as in the reading table, so the conversion has to write the flag on success and
        // on refusal alike.
        bool ok = !c.ok;
        EXPECT_EQ(DblToVersaoCTe(ok, c.numero), c.versao);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(CodigosCTe, ServicosESchemas)
{
    // A layout without a service name gives an empty string, unlike schErro in the schema table,
    // which has the name "Erro".
    EXPECT_EQ(NomeDoServicoCTe(TLayOutCTe::LayURLConsultaCTe), QString());
    EXPECT_EQ(NomeDoServicoCTe(TLayOutCTe::LayCTeConsulta), QStringLiteral("CTeConsultaProtocolo"));
    EXPECT_EQ(SchemaDoLayOutCTe(TLayOutCTe::LayCTeRecepcaoSinc), TSchemaCTe::schCTe);
    EXPECT_EQ(SchemaDoLayOutCTe(TLayOutCTe::LayCTeEventoAN), TSchemaCTe::schEventoCTe);
    EXPECT_EQ(SchemaDoLayOutCTe(TLayOutCTe::LayCTeURLQRCode), TSchemaCTe::schErro);
    EXPECT_EQ(NomeDoSchemaCTe(TSchemaCTe::schcteModalRodoviarioOS), QStringLiteral("cteModalRodoviarioOS"));
    EXPECT_EQ(NomeDoSchemaCTe(TSchemaCTe::schevPrestDesacordo), QStringLiteral("evPrestDesacordo"));
    EXPECT_EQ(NomeDoSchemaCTe(TSchemaCTe::schErro), QStringLiteral("Erro"));
    EXPECT_EQ(NomeDoSchemaCTe(TSchemaCTe::schevCancIECTe), QStringLiteral("evCancIECTe"));
    // A service name to its schema name, as the component chains them.
    bool ok = false;
    // Evaluated from the inside out: the service name gives a layout, the layout a schema and the
    // schema the name CTeOS. A wrong entry in one of the three tables can show up here.
    EXPECT_EQ(NomeDoSchemaCTe(SchemaDoLayOutCTe(LayOutDoServicoCTe(ok, QStringLiteral("CTeRecepcaoOS")))),
              QStringLiteral("CTeOS"));
}

TEST(CodigosCTe, EventosPeloRegistroComumUmaVezPorProcesso)
{
    // Registered from several threads at once: one registration, the same answers.
    std::vector<std::thread> threads;
    // The eight calls have no order among them and may overlap.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([] { RegistraLeitorEventosCTe(); });
    // The joins must come before the readings below, so that each registration call has returned
    // by then. Destroying a std::thread that is still joinable would also end the process through
    // std::terminate.
    for (std::thread &t : threads)
        t.join();
    // False at first, so the EXPECT_TRUE after the first reading shows that the flag was written.
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("610110"), QStringLiteral("CTe")),
              TfscTpEvento::tePrestDesacordo);
    EXPECT_TRUE(ok);
    // The document name is matched without regard to case: "cte" leads to the same reader as
    // "CTe".
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("610110"), QStringLiteral("cte")),
              TfscTpEvento::tePrestDesacordo);
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("210200"), QStringLiteral("CTe")),
              TfscTpEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
}

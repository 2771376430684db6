// The layout base and the bank dispatcher: the nosso-número digit, the option codes, the printing slots
// through a layout with a free field, the mandatory-data checks, the collection type's choice and the
// default record tables' widths.

#include <gtest/gtest.h>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/registros_febraban240.h"
#include "backoffice/finance/boleto/engine/registros_padrao.h"
#include "banco_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;
using tavil::platform::Currency;

namespace {

// Runs the action and gives the message of the EFscBoleto it throws, or an empty string when it
// throws nothing. Any other exception passes through and fails the test, so an empty result means
// the action was accepted.
QString erroDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const EFscBoleto &e) {
        return e.mensagem();
    }
    return QString();
}

} // namespace

// Sets the digit rule's fields directly on the layout and recomputes the same title, so each
// expectation depends on the rule left by the lines before it.
TEST(BancoClass, DigitoDoNossoNumero)
{
    auto boleto = BoletoTeste(QString());
    TFscBancoClass &banco = boleto->Banco().BancoClass();
    TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("D1")); // wallet 09, nosso número 0000123

    // Worked by hand over "090000123": weights 2..9 from the right give 9 (remainder 9 -> 2); starting
    // at weight 5 gives remainder 4 (-> 7); a starting weight outside 2..9 falls back to 2; weights 2..7
    // give remainder 10 (-> 1).
    struct Caso
    {
        int inicial, final, atual;
        const char *digito;
    };
    // The sums behind the digits: 97 = 8 x 11 + 9 gives 2, 70 = 6 x 11 + 4 gives 7 and 43 = 3 x 11
    // + 10 gives 1. Zero in the first two fields means the usual range 2 to 9.
    const Caso casos[] = {{0, 0, 0, "2"}, {0, 0, 5, "7"}, {0, 0, 12, "2"}, {2, 7, 0, "1"}};
    for (const Caso &c : casos) {
        banco.fpRegraDigito.MultiplicadorInicial = c.inicial;
        banco.fpRegraDigito.MultiplicadorFinal = c.final;
        banco.fpRegraDigito.MultiplicadorAtual = c.atual;
        EXPECT_EQ(banco.CalcularDigitoVerificador(t), QString::fromLatin1(c.digito))
            << c.inicial << c.final << c.atual;
    }
    // Back to the default rule; otherwise the range 2 to 7 of the last case would change the
    // remainders below.
    banco.fpRegraDigito = {};

    // Remainders 0 (nosso número 9) and 1 (4) give "0", or the row's own digits ("P" for 1).
    t.SetNossoNumero(QStringLiteral("9"));
    // Over "090000009" the sum is 9 x 2 + 9 x 9 = 99, a multiple of 11. This call goes through the
    // dispatcher, which must reach the same layout.
    EXPECT_EQ(boleto->Banco().CalcularDigitoVerificador(t), QStringLiteral("0"));
    // Over "090000004" the sum is 4 x 2 + 9 x 9 = 89, remainder 1; 11 - 1 would be 10, which does
    // not fit in one digit.
    t.SetNossoNumero(QStringLiteral("4"));
    EXPECT_EQ(boleto->Banco().CalcularDigitoVerificador(t), QStringLiteral("0"));
    banco.fpRegraDigito.DigitoResto1 = QStringLiteral("P");
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), QStringLiteral("P"));
    // Without the wallet in the composition, the leading "09" goes and only the number padded to
    // seven digits is left.
    banco.fpRegraDigito.Composicao = TComposicaoDigito::NossoNumero;
    EXPECT_EQ(banco.MontarCampoCalculoDigito(t), QStringLiteral("0000004"));

    // The bank numbers the titles: zeros of the maximum and digit 0.
    banco.fpTamanhoMaximoNossoNum = 10;
    // With the bank as issuer the title's own number, still 4 here, is ignored.
    boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoEmite;
    const TNossoNumeroEDigito nn = banco.DefineNossoNumeroEDigito(t);
    EXPECT_EQ(nn.NossoNumero, QStringLiteral("0000000000"));
    EXPECT_EQ(nn.Digito, QStringLiteral("0"));
    // The three arguments do not change the answer: the base returns the maximum set above.
    EXPECT_EQ(
        banco.CalcularTamMaximoNossoNumero(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")),
        10);
}

// The steps build on one another: values given to the title stay for the later checks, so moving a
// line can change what a following one expects.
TEST(BancoClass, ValoresEDatasDasOpcoes)
{
    auto boleto = BoletoTeste(QString());
    TFscBancoClass &banco = boleto->Banco().BancoClass();
    TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("D1"));

    // Two implied decimals by default: 1.5 becomes 150, then zeros on the left up to 15 digits.
    t.ValorMoraJuros = 1.5;
    EXPECT_EQ(banco.DefineValorMoraJuros(15, t), QStringLiteral("000000000000150"));
    // With no decimals the half itself has to be rounded, and it goes to the even neighbour: 2.5
    // gives 2 while 3.5 gives 4.
    banco.fpCasasDecimaisMoraJuros = 0;
    t.ValorMoraJuros = 2.5;
    EXPECT_EQ(banco.DefineValorMoraJuros(3, t), QStringLiteral("002"));
    t.ValorMoraJuros = 3.5;
    EXPECT_EQ(banco.DefineValorMoraJuros(3, t), QStringLiteral("004"));
    t.ValorMoraJuros = 12345;
    EXPECT_FALSE(erroDe([&] { banco.DefineValorMoraJuros(3, t); }).isEmpty()); // refused, never cut

    // A discount date without a discount value counts as no discount, so the field is zeros of the
    // mask's length until the value is set.
    t.DataDesconto = Data(1, 3, 2025);
    EXPECT_EQ(banco.DefineDataDesconto(t, QStringLiteral("ddmmyyyy")), QStringLiteral("00000000"));
    t.ValorDesconto = Currency(5);
    EXPECT_EQ(banco.DefineDataDesconto(t, QStringLiteral("ddmmyyyy")), QStringLiteral("01032025"));
    EXPECT_EQ(banco.DefineCodigoDesconto(t), QStringLiteral("1"));
    // The code follows the discount's type: "1" for the value set above, "2" for a percentage up
    // to the date.
    t.TipoDesconto = TFscTipoDesconto::tdPercentualAteDataInformada;
    EXPECT_EQ(banco.DefineCodigoDesconto(t), QStringLiteral("2"));

    // As with the discount, the date depends on the amount: no fine percentage, no date. Once it
    // is 2, the due date of 10/03/2025 moves on one day.
    EXPECT_EQ(banco.DefineDataMulta(t, QStringLiteral("ddmmyy")), QStringLiteral("000000"));
    t.PercentualMulta = 2;
    EXPECT_EQ(banco.DefineDataMulta(t, QStringLiteral("ddmmyy")),
              QStringLiteral("110325")); // the day after due
    EXPECT_EQ(banco.DefineCodigoMulta(t), QStringLiteral("2"));

    EXPECT_EQ(banco.DefineCodigoMoraJuros(t), QStringLiteral("1"));
    t.CodigoMoraJuros = TFscCodigoJuros::cjTaxaMensal;
    EXPECT_EQ(banco.DefineCodigoMoraJuros(t), QStringLiteral("2"));
    // Zero interest wins over the monthly rate chosen above and gives the code for no interest.
    t.ValorMoraJuros = 0;
    EXPECT_EQ(banco.DefineCodigoMoraJuros(t), QStringLiteral("3"));
    // A code set as text comes before both the type and the amount: the interest is still zero
    // here, yet the answer is "1" and not "3".
    t.SetCodigoMora(QStringLiteral("1"));
    EXPECT_EQ(banco.DefineCodigoMoraJuros(t), QStringLiteral("1"));

    TFscCedente &c = boleto->Cedente();
    // The field has one position: a longer branch digit keeps its first character, and an empty
    // one becomes "0". The joint digit of branch and account is a blank instead.
    c.AgenciaDigito = QStringLiteral("12");
    EXPECT_EQ(banco.DefineCampoDigitoAgencia(), QStringLiteral("1"));
    c.AgenciaDigito.clear();
    EXPECT_EQ(banco.DefineCampoDigitoAgencia(), QStringLiteral("0"));
    EXPECT_EQ(banco.DefineCampoDigitoAgenciaConta(), QStringLiteral(" "));
    // The agreement is filled with zeros on the left up to the width asked for.
    EXPECT_EQ(banco.DefineCampoConvenio(8), QStringLiteral("00987654"));
}

// Checks the translation of each option into the character the bank's file carries, first with the
// base's fixed codes and then with tables given to the layout.
TEST(BancoClass, CodigosDasOpcoes)
{
    auto boleto = BoletoTeste(QString());
    TFscBancoClass &banco = boleto->Banco().BancoClass();
    TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("D1"));

    // A person of another kind and one not informed share "99", so the code alone cannot tell them
    // apart.
    const std::pair<TFscPessoa, const char *> sacados[] = {{TFscPessoa::pFisica, "01"},
                                                           {TFscPessoa::pJuridica, "02"},
                                                           {TFscPessoa::pOutras, "99"},
                                                           {TFscPessoa::pNenhum, "99"}};
    for (const auto &[pessoa, codigo] : sacados) {
        t.Sacado.Pessoa = pessoa;
        EXPECT_EQ(banco.DefineTipoSacado(t), QString::fromLatin1(codigo));
    }
    // No instruction and a cancellation both give "0"; the other values each have a code of their
    // own.
    const std::pair<TFscCodigoNegativacao, const char *> protestos[] = {
        {TFscCodigoNegativacao::cnNenhum, "0"},         {TFscCodigoNegativacao::cnProtestarCorrido, "1"},
        {TFscCodigoNegativacao::cnProtestarUteis, "2"}, {TFscCodigoNegativacao::cnNaoProtestar, "3"},
        {TFscCodigoNegativacao::cnNegativar, "7"},      {TFscCodigoNegativacao::cnNaoNegativar, "8"},
        {TFscCodigoNegativacao::cnCancelamento, "0"}};
    for (const auto &[codigo, texto] : protestos) {
        t.CodigoNegativacao = codigo;
        EXPECT_EQ(banco.DefineCodigoProtesto(t), QString::fromLatin1(texto));
    }
    EXPECT_EQ(banco.DefineAceite(t), QStringLiteral("N"));
    t.Aceite = TFscAceiteTitulo::atSim;
    // The same acceptance has two spellings: "A" or "N" from this method, "S" for yes from the
    // next one.
    EXPECT_EQ(banco.DefineAceite(t), QStringLiteral("A"));
    EXPECT_EQ(banco.DefineAceiteSimNao(t), QStringLiteral("S"));
    EXPECT_EQ(banco.TipoDescontoToString(TFscTipoDesconto::tdCancelamentoDesconto), QStringLiteral("7"));
    // A value outside the enumeration falls back to "0" instead of failing.
    EXPECT_EQ(banco.TipoDescontoToString(TFscTipoDesconto(200)), QStringLiteral("0"));
    EXPECT_EQ(banco.DefineTipoInscricao(), QStringLiteral("2"));

    // Remittance codes: "01" without a table; a layout's table has one column per CNAB variant.
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(TFscTipoOcorrencia::toRemessaBaixar), QStringLiteral("01"));
    // In both tables the first code is for CNAB 400 and the second for CNAB 240. Static storage
    // keeps the rows valid whatever the layout holds of them.
    static const TCodigoRemessa codigos[] = {{TFscTipoOcorrencia::toRemessaBaixar, "02", "09"}};
    static const TCodigoEspecieDoc especies[] = {{"DM", "01", "02"}};
    banco.fpCodigosRemessa = codigos;
    banco.fpEspeciesDoc = especies;
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(TFscTipoOcorrencia::toRemessaBaixar), QStringLiteral("02"));
    EXPECT_EQ(banco.DefineEspecieDoc(t), QStringLiteral("01"));
    // Changing the variant on the boleto is enough: the layout looks it up on each call, so the
    // same tables now answer from the second column.
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(TFscTipoOcorrencia::toRemessaBaixar), QStringLiteral("09"));
    // An occurrence absent from the table still gets "01", the same answer as with no table at
    // all.
    EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(TFscTipoOcorrencia::toRemessaRegistrar), QStringLiteral("01"));
    EXPECT_EQ(banco.DefineEspecieDoc(t), QStringLiteral("02"));
}

// The return hooks read the standard field of the layout's title record: CNAB 400's detail (the nosso número
// from 71, the refusal reasons at 319-328) and CNAB 240's segment T (from 38, the reasons at 214-223).
TEST(BancoClass, ReturnHooksReadTheStandardFieldsOfTheLayout)
{
    namespace bf = tavil::backoffice::bankfiles;
    auto boleto = BoletoTeste(QString());
    TFscBancoClass &banco = boleto->Banco().BancoClass(); // nosso número of 7 digits
    TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("D1"));

    // The record is built from the standard table, with only the two fields under test filled, so
    // a hook reading a wrong position meets blanks or zeros and fails the comparison.
    const QString detalhe400 =
        bf::Registro400(bf::TRegistro400::DetalheRetorno, [](const bf::TCampoPadrao400 &c) {
            if (c.Dado == bf::TDado400::NossoNumero)
                return bf::L(QStringLiteral("1234567"), c.Tamanho);
            // Four pairs: "01", "05", a blank one and "00". The last two are fillers that the hook
            // must leave out of the list of reasons.
            if (c.Dado == bf::TDado400::MotivosRejeicao)
                return bf::L(QStringLiteral("0105  00"), c.Tamanho);
            return bf::Vazio400(c);
        });
    boleto->LayoutRemessa = TFscLayoutRemessa::c400;
    EXPECT_EQ(banco.DefineNossoNumeroRetorno(detalhe400), QStringLiteral("1234567"));
    banco.DefineRejeicaoComplementoRetorno(detalhe400, t);
    EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("01"), QStringLiteral("05")}));

    // The frame supplies the opening positions of segment T; the body call below fills the rest of
    // the record.
    bf::TRegistroFixo r = bf::MolduraSegmento240(QStringLiteral("999"), QStringLiteral("00001"),
                                                 QStringLiteral("T"), QStringLiteral("03"));
    bf::CorpoPadrao240(r, bf::TRegistro240::SegmentoT, {}, [](const bf::TCampoPadrao240 &c) {
        if (c.Dado == bf::TDado240::NossoNumero)
            return bf::L(QStringLiteral("7654321"), c.Tamanho);
        if (c.Dado == bf::TDado240::MotivosOcorrencia)
            return bf::L(QStringLiteral("0203"), c.Tamanho);
        return bf::Vazio240(c);
    });
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    // Emptied so that the reasons read from the CNAB 400 record cannot mix with those of segment
    // T.
    t.MotivoRejeicaoComando.clear();
    // The number's field is filled with blanks after its seven digits; the result must have the
    // layout's length, without them.
    EXPECT_EQ(banco.DefineNossoNumeroRetorno(r.linha()), QStringLiteral("7654321"));
    banco.DefineRejeicaoComplementoRetorno(r.linha(), t);
    EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("02"), QStringLiteral("03")}));
}

// Follows one title from its due date to the printed line: the factor goes into the bar code, and
// the bar code is then rearranged into the typed line.
TEST(BancoClass, CodigoDeBarrasELinhaDigitavel)
{
    auto boleto = BoletoTeste(QString());
    TFscBancoClass &banco = boleto->Banco().BancoClass();
    TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("D1")); // due 10/03/2025, R$ 1.234,56

    struct Caso
    {
        TDateTime data;
        const char *fator;
    };
    // The factor counts days and has four digits: it reaches 9999 on 21/02/2025 and starts again
    // at 1000 the next day. 10/03/2025 is 16 days later, hence 1016.
    for (const Caso &c : {Caso{Data(3, 7, 2000), "1000"}, Caso{Data(21, 2, 2025), "9999"},
                          Caso{Data(22, 2, 2025), "1000"}, Caso{Data(10, 3, 2025), "1016"}})
        EXPECT_EQ(banco.CalcularFatorVencimento(c.data), QString::fromLatin1(c.fator));

    // Worked by hand: 999 9 [6] 1016 0000123456 5432109876123456789001234.
    const QString barras = banco.MontarCodigoBarras(t);
    EXPECT_EQ(barras, QStringLiteral("99996101600001234565432109876123456789001234"));
    // The check digit is the fifth character and is left out of its own calculation. Over the
    // other 43 digits, weights 2 to 9 from the right sum to 808, remainder 5, and 11 - 5 = 6.
    EXPECT_EQ(banco.CalcularDigitoCodigoBarras(barras.left(4) + barras.mid(5)), QStringLiteral("6"));
    // The first three groups take the bank, the currency and the free field cut in 5, 10 and 10
    // digits, each group closed by its own modulo-10 digit. For 999954321 the digits sum to 51, so
    // 9 completes 60. The bar code's digit, the factor and the value follow.
    EXPECT_EQ(banco.MontarLinhaDigitavel(barras, t),
              QStringLiteral("99995.43219 09876.123457 67890.012346 6 10160000123456"));

    // The base has no free field: no bar code.
    TFscBoleto semLayout;
    TFscTitulo &outro = semLayout.CriarTituloNaLista();
    // The refusal names the bank and the length found, so an empty free field is reported as 0
    // characters.
    EXPECT_EQ(erroDe([&] { semLayout.Banco().BancoClass().MontarCodigoBarras(outro); }),
              QStringLiteral(
                  "O campo livre do código de barras do banco 000 deve ter 25 dígitos (tem 0 caracteres)."));
}

// Empties all five fields and fills them one at a time: each check must report the first one still
// missing, which fixes the order of the messages.
TEST(BancoClass, DadosObrigatoriosNaOrdem)
{
    auto boleto = BoletoTeste(QString());
    TFscCedente &c = boleto->Cedente();
    c.Nome.clear();
    c.SetConta(QString());
    c.ContaDigito.clear();
    c.SetAgencia(QString());
    c.AgenciaDigito.clear();
    const char *mensagens[] = {"Nome do cedente não informado", "Conta não informada",
                               "Dígito da conta não informado", "Agência não informada",
                               "Dígito da agência não informado"};
    // Each action fills the field that the message at the same index complains of, so the two
    // arrays must keep the same order.
    const std::function<void()> preenche[] = {
        [&] { c.Nome = QStringLiteral("Loja"); }, [&] { c.SetConta(QStringLiteral("1")); },
        [&] { c.ContaDigito = QStringLiteral("0"); }, [&] { c.SetAgencia(QStringLiteral("1")); },
        [&] { c.AgenciaDigito = QStringLiteral("0"); }};
    for (int i = 0; i < 5; ++i) {
        // The check comes before the filling; the other way round, the first message would never
        // be seen.
        EXPECT_EQ(erroDe([&] { boleto->ChecarDadosObrigatorios(); }), QString::fromUtf8(mensagens[i]));
        preenche[i]();
    }
    // With the five fields filled nothing else is required, and the check passes without an error.
    EXPECT_EQ(erroDe([&] { boleto->ChecarDadosObrigatorios(); }), QString());
}

// Follows one dispatcher through several changes of type, to show which settings belong to the
// layout and are lost with it and which stay with the bank.
TEST(BancoDespachante, EscolhaDoTipoDeCobranca)
{
    // The test layout has to be registered before its type is chosen, since an unregistered type
    // gets the base.
    RegistraBancoTeste();
    TFscBoleto boleto;
    TFscBanco &banco = boleto.Banco();
    EXPECT_EQ(banco.Numero(), 0);
    EXPECT_EQ(banco.Digito(), 0);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Não definido"));
    EXPECT_EQ(banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Não definido"));

    banco.SetTipoCobranca(CobrancaTeste);
    EXPECT_EQ(banco.Numero(), 999);
    // While the caller has given no text, the place of payment is composed from the current
    // layout's name and changes with it.
    EXPECT_EQ(banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do BANCO TESTE"));
    // A value different from the layout's own, so that a layout created again by the next call
    // would show.
    banco.SetTamanhoMaximoNossoNum(12);
    banco.SetTipoCobranca(CobrancaTeste);
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 12); // the same type keeps the layout
    // The caller's text replaces the composed one, without its trailing blanks.
    banco.SetLocalPagamento(QStringLiteral("Em qualquer banco  "));
    EXPECT_EQ(banco.LocalPagamento(), QStringLiteral("Em qualquer banco"));

    banco.SetTipoCobranca(TFscTipoCobranca::cobNenhum);
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), 10); // another type starts from its layout's values
    EXPECT_EQ(banco.Numero(), 0);
    EXPECT_EQ(banco.LocalPagamento(), QStringLiteral("Em qualquer banco")); // a text of the caller survives

    // A type without a registered layout gets the base.
    banco.SetTipoCobranca(TFscTipoCobranca::cobItau);
    EXPECT_EQ(banco.Nome(), QStringLiteral("Não definido"));
    // A bank cannot exist without its boleto: a null owner is refused in the constructor.
    EXPECT_EQ(erroDe([] { TFscBanco semDono(nullptr); }),
              QStringLiteral("Aowner deve ser do tipo TFscBoleto"));
}

TEST(RegistrosPadrao, TabelasCobremORegistro)
{
    // The CNAB 400 header's fields follow its opening (positions 1-26) to 400; the CNAB 240 bodies follow
    // FEBRABAN's frame (positions 1-17; the batch header's 1-8) to 240.
    auto comMoldura = [](int moldura, std::span<const TCampoRegistro> corpo, int tamanho = 240) {
        // One text field stands for the frame, so the body must begin right after it: with a frame
        // of 26 the first field has to start at 27.
        std::vector<TCampoRegistro> campos{{1, moldura, TTipoCampo::Texto}};
        campos.insert(campos.end(), corpo.begin(), corpo.end());
        return TabelaCobreRegistro(campos, tamanho);
    };
    EXPECT_TRUE(comMoldura(26, TabelasRegistrosPadrao::CorpoHeader400, 400));
    // The batch header has the shorter frame because its own fields already begin at position 9;
    // the other three begin at 18.
    const TPerfilFebraban240 &p = PerfilPadrao240();
    EXPECT_TRUE(comMoldura(17, p.HeaderArquivo.Campos()));
    EXPECT_TRUE(comMoldura(8, p.HeaderLote.Campos()));
    EXPECT_TRUE(comMoldura(17, p.TrailerLote.Campos()));
    EXPECT_TRUE(comMoldura(17, p.TrailerArquivo.Campos()));

    // The first table ends at 3 and goes on at 5, so position 4 belongs to no field although the
    // last one ends at 400. The second table runs one position past the record.
    const TCampoRegistro lacuna[] = {{1, 3, TTipoCampo::Texto}, {5, 396, TTipoCampo::Texto}};
    const TCampoRegistro sobra[] = {{1, 401, TTipoCampo::Texto}};
    EXPECT_FALSE(TabelaCobreRegistro(lacuna, 400));
    EXPECT_FALSE(TabelaCobreRegistro(sobra, 400));
}

// The helpers differ in what they do with excess: plain numbers and texts are cut, while money is
// refused.
TEST(RegistrosPadrao, AjusteDosCampos)
{
    EXPECT_EQ(AjustaNumero(QStringLiteral("123"), 5), QStringLiteral("00123"));
    // The cut keeps the leftmost digits, so a number that is too long loses its units and not its
    // thousands.
    EXPECT_EQ(AjustaNumero(QStringLiteral("123456"), 4), QStringLiteral("1234"));
    EXPECT_EQ(AjustaTexto(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(AjustaTexto(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(AjustaTextoDireita(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    // The raw value has four decimals: 123450 is 12.3450, or 1234.5 cents, and the half goes to
    // the even 1234. The next one, 1235.5, goes up to 1236.
    EXPECT_EQ(ValorEmCentavos(Currency::fromRaw(123450), 6), QStringLiteral("001234")); // 12,345 -> even
    EXPECT_EQ(ValorEmCentavos(Currency::fromRaw(123550), 6), QStringLiteral("001236"));
    // One million is 100000000 cents, nine digits for eight positions. The third argument is the
    // field's start and serves the message: 30 + 8 - 1 = 37.
    EXPECT_EQ(
        erroDe([] { ValorEmCentavos(Currency(1000000), 8, 30); }),
        QStringLiteral(
            "O valor 1.000.000,00 não cabe no campo de 8 dígitos do arquivo de remessa (posições 30 a 37)."));
    // A negative value is refused too, since the field has no place for a sign.
    EXPECT_FALSE(erroDe([] { ValorEmCentavos(Currency(-1), 8); }).isEmpty());
    // An empty date gives as many zeros as the mask has characters.
    EXPECT_EQ(DataOuZeros(TDateTime(), QStringLiteral("ddmmyy")), QStringLiteral("000000"));
    EXPECT_EQ(DataOuZeros(Data(5, 3, 2025), QStringLiteral("ddmmyyyy")), QStringLiteral("05032025"));
}

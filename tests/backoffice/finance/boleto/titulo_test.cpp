// Titles and parties: the assignment rules (nosso número, wallet, amount, late-interest code, agency,
// account, the assignor's CNPJ or CPF), the protest and negativation dates and days, the initial values
// and the PIX data read from the bank's answer.

#include <functional>

#include <gtest/gtest.h>

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "banco_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;
using tavil::platform::Currency;

namespace {

// One row of the table in RegrasDeAtribuicao. Both functions receive the component and the title
// because some rules act on the assignor and others on the title.
struct Regra
{
    const char *caso;
    std::function<void(TFscBoleto &, TFscTitulo &)> atribui;
    std::function<QString(TFscBoleto &, TFscTitulo &)> le;
    // Read after the assignment even when it failed; in a failing row this is the earlier value,
    // which proves that a refused assignment changes nothing.
    QString esperado;
    QString erro; // empty: no failure
};

// Gives four decimals, so 10.12 is compared as 10.1200 and a failure prints a readable amount.
QString texto(Currency c)
{
    return c.toPlainString();
}

} // namespace

TEST(TituloBoleto, RegrasDeAtribuicao)
{
    // Punctuation is dropped and the rest is filled with zeros to the bank's seven digits:
    // 12.345-6 becomes 0123456, and an empty value becomes seven zeros.
    const auto nossoNumero = [](TFscBoleto &, TFscTitulo &t) { return t.NossoNumero(); };
    // Numeric wallets are fitted to two characters: 9 is filled to 09 and 109 is cut to its first
    // two digits, 10. A zero and a wallet with letters stay as given.
    const auto carteira = [](TFscBoleto &, TFscTitulo &t) { return t.Carteira(); };
    // The setter rounds to cents, with exact halves going to the even cent. The raw values have
    // four decimals: 101250 is 10.1250 and gives 10.12, 101350 gives 10.14, and 101251, just above
    // the half, gives 10.13.
    const auto valor = [](TFscBoleto &, TFscTitulo &t) { return texto(t.ValorDocumento()); };
    const auto dataProtesto = [](TFscBoleto &, TFscTitulo &t) {
        return t.DataProtesto().date().toString(u"dd/MM/yyyy");
    };
    // The setter formats what it accepts and checks both the length and the check digits. Input
    // without a single digit clears the field and raises no error, while a wrong CNPJ leaves the
    // number that BoletoTeste had set.
    const auto cnpjCpf = [](TFscBoleto &b, TFscTitulo &) { return b.Cedente().CNPJCPF(); };
    // Filled with zeros on the left to the four digits of the test bank.
    const auto agencia = [](TFscBoleto &b, TFscTitulo &) { return b.Cedente().Agencia(); };
    // Neither zero nor an account with letters is filled.
    const auto conta = [](TFscBoleto &b, TFscTitulo &) { return b.Cedente().Conta(); };
    // An empty code is accepted while the code is still empty, but it can't replace one already
    // set.
    const auto mora = [](TFscBoleto &, TFscTitulo &t) { return t.CodigoMora(); };
    const QString maximo = QStringLiteral("Tamanho Máximo do Nosso Número é: 7");

    const Regra regras[] = {
        {"nosso número com pontuação",
         [](auto &, auto &t) { t.SetNossoNumero(QStringLiteral("12.345-6")); },
         nossoNumero,
         QStringLiteral("0123456"),
         {}},
        {"nosso número vazio",
         [](auto &, auto &t) { t.SetNossoNumero(QString()); },
         nossoNumero,
         QStringLiteral("0000000"),
         {}},
        {"nosso número de oito dígitos",
         [](auto &, auto &t) {
             // Puts a known value in place first, so the row can show that refusing eight digits
             // leaves 0000055 there.
             t.SetNossoNumero(QStringLiteral("55"));
             t.SetNossoNumero(QStringLiteral("12345678"));
         },
         nossoNumero, QStringLiteral("0000055"), maximo},
        {"carteira 9",
         [](auto &, auto &t) { t.SetCarteira(QStringLiteral("9")); },
         carteira,
         QStringLiteral("09"),
         {}},
        {"carteira 109",
         [](auto &, auto &t) { t.SetCarteira(QStringLiteral("109")); },
         carteira,
         QStringLiteral("10"),
         {}},
        {"carteira 0",
         [](auto &, auto &t) { t.SetCarteira(QStringLiteral("0")); },
         carteira,
         QStringLiteral("0"),
         {}},
        {"carteira AB",
         [](auto &, auto &t) { t.SetCarteira(QStringLiteral("AB")); },
         carteira,
         QStringLiteral("AB"),
         {}},
        {"valor 10,125",
         [](auto &, auto &t) { t.SetValorDocumento(Currency::fromRaw(101250)); },
         valor,
         QStringLiteral("10.1200"),
         {}},
        {"valor 10,135",
         [](auto &, auto &t) { t.SetValorDocumento(Currency::fromRaw(101350)); },
         valor,
         QStringLiteral("10.1400"),
         {}},
        {"valor 10,1251",
         [](auto &, auto &t) { t.SetValorDocumento(Currency::fromRaw(101251)); },
         valor,
         QStringLiteral("10.1300"),
         {}},
        {"um dia útil depois de uma sexta",
         [](auto &, auto &t) {
             // 07/03/2025 is a Friday, so one working day skips the weekend and lands on Monday
             // the 10th.
             t.SetVencimento(Data(7, 3, 2025));
             t.SetTipoDiasProtesto(TFscTipoDiasIntrucao::diUteis);
             t.SetDiasDeProtesto(1);
         },
         dataProtesto,
         QStringLiteral("10/03/2025"),
         {}},
        {"cinco dias corridos",
         [](auto &, auto &t) {
             t.SetVencimento(Data(7, 3, 2025));
             // With the kind of days left at its default the count is in calendar days: 7 + 5 =
             // 12.
             t.SetDiasDeProtesto(5);
         },
         dataProtesto,
         QStringLiteral("12/03/2025"),
         {}},
        {"protesto num sábado, em dias úteis",
         [](auto &, auto &t) {
             t.SetVencimento(Data(7, 3, 2025));
             t.SetTipoDiasProtesto(TFscTipoDiasIntrucao::diUteis);
             // The 15th is a Saturday; when counting in working days the given date itself moves
             // on to Monday the 17th.
             t.SetDataProtesto(Data(15, 3, 2025));
         },
         dataProtesto,
         QStringLiteral("17/03/2025"),
         {}},
        {"CPF de 11 dígitos sob pessoa jurídica",
         [](auto &b, auto &) { b.Cedente().SetCNPJCPF(QStringLiteral("52998224725")); },
         cnpjCpf,
         QStringLiteral("529.982.247-25"),
         {}},
        {"CPF dos últimos 11 dígitos sob pessoa física",
         [](auto &b, auto &) {
             // Set before the number because the setter looks at the kind of person: for a natural
             // person fourteen digits are read as a CPF in the last eleven.
             b.Cedente().TipoInscricao = TFscPessoa::pFisica;
             b.Cedente().SetCNPJCPF(QStringLiteral("00052998224725"));
         },
         cnpjCpf,
         QStringLiteral("529.982.247-25"),
         {}},
        {"CNPJ de 12 dígitos",
         [](auto &b, auto &) { b.Cedente().SetCNPJCPF(QStringLiteral("112223330001")); }, cnpjCpf,
         QStringLiteral("11.222.333/0001-81"),
         QStringLiteral("CNPJ do cedente inválido: deve ter 14 dígitos (12 informados).")},
        {"CNPJ com dígitos errados",
         [](auto &b, auto &) { b.Cedente().SetCNPJCPF(QStringLiteral("11222333000182")); }, cnpjCpf,
         QStringLiteral("11.222.333/0001-81"),
         QStringLiteral("CNPJ do cedente inválido: dígitos verificadores não conferem (11222333000182).")},
        {"CNPJ sem dígitos",
         [](auto &b, auto &) { b.Cedente().SetCNPJCPF(QStringLiteral("./-")); },
         cnpjCpf,
         QString(),
         {}},
        {"agência 123",
         [](auto &b, auto &) { b.Cedente().SetAgencia(QStringLiteral("123")); },
         agencia,
         QStringLiteral("0123"),
         {}},
        {"conta 0",
         [](auto &b, auto &) { b.Cedente().SetConta(QStringLiteral("0")); },
         conta,
         QStringLiteral("0"),
         {}},
        {"conta A1",
         [](auto &b, auto &) { b.Cedente().SetConta(QStringLiteral("A1")); },
         conta,
         QStringLiteral("A1"),
         {}},
        {"mora aceita",
         [](auto &, auto &t) { t.SetCodigoMora(QStringLiteral("2")); },
         mora,
         QStringLiteral("2"),
         {}},
        {"mora vazia repetida", [](auto &, auto &t) { t.SetCodigoMora(QString()); }, mora, QString(), {}},
        {"mora recusada",
         [](auto &, auto &t) {
             // Code 1 is accepted and then 3 is refused, so the row also shows that 1 is kept.
             t.SetCodigoMora(QStringLiteral("1"));
             t.SetCodigoMora(QStringLiteral("3"));
         },
         mora, QStringLiteral("1"),
         QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!")},
        {"mora trocada por vazia",
         [](auto &, auto &t) {
             t.SetCodigoMora(QStringLiteral("1"));
             t.SetCodigoMora(QString());
         },
         mora, QStringLiteral("1"),
         QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!")},
    };

    for (const Regra &r : regras) {
        SCOPED_TRACE(r.caso);
        // A new component for each row, so a value left by one rule can't influence the next.
        auto boleto = BoletoTeste(QString());
        TFscTitulo &titulo = boleto->CriarTituloNaLista();
        QString erro;
        // Only the engine's own error is compared by its message; any other exception leaves the
        // test and makes it fail.
        try {
            r.atribui(*boleto, titulo);
        } catch (const EFscBoleto &e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, r.erro);
        EXPECT_EQ(r.le(*boleto, titulo), r.esperado);
    }
}

TEST(TituloBoleto, ProtestoENegativacaoConciliados)
{
    auto boleto = BoletoTeste(QString());
    TFscTitulo &t = boleto->CriarTituloNaLista();

    // Days without a due date leave the date unset; the due date then computes it.
    t.SetDiasDeProtesto(3);
    t.SetDiasDeNegativacao(10);
    EXPECT_TRUE(t.DataProtesto().isZero());
    // Both pending counts are resolved at once: 7 + 3 = 10 and 7 + 10 = 17.
    t.SetVencimento(Data(7, 3, 2025));
    EXPECT_EQ(t.DataProtesto(), Data(10, 3, 2025));
    EXPECT_EQ(t.DataNegativacao(), Data(17, 3, 2025));

    // A date gives its days; the same days again keep the date, other days replace it.
    t.SetDataProtesto(Data(20, 3, 2025));
    // Counted from the due date: 20 - 7 = 13.
    EXPECT_EQ(t.DiasDeProtesto(), 13);
    t.SetDiasDeProtesto(13);
    EXPECT_EQ(t.DataProtesto(), Data(20, 3, 2025));
    t.SetDiasDeProtesto(4);
    EXPECT_EQ(t.DataProtesto(), Data(11, 3, 2025));

    // Working days: from Friday 07/03 to Friday 14/03 are five.
    t.SetTipoDiasNegativacao(TFscTipoDiasIntrucao::diUteis);
    // Changing the kind of days recomputes the date from the ten days already stored, so the
    // calendar result of the 17th is replaced.
    EXPECT_EQ(t.DataNegativacao(), Data(21, 3, 2025)); // ten working days after the due date
    t.SetDataNegativacao(Data(14, 3, 2025));
    EXPECT_EQ(t.DiasDeNegativacao(), 5);
    t.SetDataNegativacao(Data(6, 3, 2025));
    // The date is one day before the due date; the days stop at zero and do not turn negative.
    EXPECT_EQ(t.DiasDeNegativacao(), 0);
}

TEST(TituloBoleto, ValoresIniciais)
{
    auto boleto = BoletoTeste(QString());
    TFscTitulo &t = boleto->CriarTituloNaLista();
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(t.Aceite, TFscAceiteTitulo::atNao);
    EXPECT_EQ(t.CodigoGeracao, QStringLiteral("2"));
    EXPECT_EQ(t.CarteiraEnvio, TFscCarteiraEnvio::tceCedente);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, TFscTipoOcorrencia::toRemessaRegistrar);
    // Compared with the test clock, so the result doesn't depend on the day the test runs.
    EXPECT_EQ(t.DataProcessamento, Relogio());
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("Pagar preferencialmente nas agencias do BANCO TESTE"));
    // The title keeps a pointer back to the component that created it.
    EXPECT_EQ(t.FscBoleto(), boleto.get());

    // The title takes these values from the assignor when it is created, so they must be set
    // before CriarTituloNaLista. The first title, created earlier, had received tceCedente.
    boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoEmite;
    boleto->Cedente().CaracTitulo = TFscCaracTitulo::tcVinculada;
    TFscTitulo &outro = boleto->CriarTituloNaLista();
    EXPECT_EQ(outro.CarteiraEnvio, TFscCarteiraEnvio::tceBanco);
    EXPECT_EQ(outro.CaracTitulo, TFscCaracTitulo::tcVinculada);
    EXPECT_EQ(boleto->ListadeBoletos().Count(), 2);
}

TEST(TituloBoleto, QrCodeLidoDaResposta)
{
    auto boleto = BoletoTeste(QString());
    TFscTitulo &t = boleto->CriarTituloNaLista();
    // A reference into the title's own stored answer, so filling it plays the part of a reply from
    // the bank.
    TFscBoletoTituloRet &ret = t.RetornoWeb().DadosRet.TituloRet;
    ret.emv = QStringLiteral("000201-pix");
    ret.URL = QStringLiteral("https://banco/pix");
    ret.txId = QStringLiteral("TX1");
    EXPECT_EQ(t.QrCode().emv, QStringLiteral("000201-pix"));
    EXPECT_EQ(t.QrCode().url, QStringLiteral("https://banco/pix"));
    EXPECT_EQ(t.QrCode().txId, QStringLiteral("TX1"));
    ret.emv = QStringLiteral("outro");
    // The first read took its values from the answer and kept them; once filled, the QR code
    // ignores later changes to the answer.
    EXPECT_EQ(t.QrCode().emv, QStringLiteral("000201-pix"));
}

// CrediSIS (097): settings, the nosso-número digit and its printed form, the CNAB 400 golden file, the
// instruction rule, the agreement's lengths and the refusal of a title without a numeric nosso número or
// wallet.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/layouts/banco_credisis.h"
#include "layouts_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Builds the assignor after the bank is selected, so SetConta already knows the bank's 12 columns
// and stores 123456 as 000000123456, which Configuracao checks. The four-digit agreement is
// shorter than the six columns it takes when printed.
std::unique_ptr<TFscBoleto> boletoCredisis(const QString &pasta)
{
    RegistraLayoutCredisis();
    auto boleto = BoletoDoBanco(TFscTipoCobranca::cobCrediSIS, pasta);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo");
    c.SetCNPJCPF(QStringLiteral("12.345.678/0001-95"));
    c.Convenio = QStringLiteral("1234");
    c.SetAgencia(QStringLiteral("0101"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("123456"));
    c.ContaDigito = QStringLiteral("7");
    c.Modalidade = QStringLiteral("1");
    return boleto;
}

// The smallest title both layouts accept: numeric wallet and number, no fine, no protest, no
// discount. The returned reference is to the listed title, so a test can change one thing on it
// and generate again.
TFscTitulo &tituloSimples(TFscBoleto &boleto)
{
    TFscTitulo &t = boleto.CriarTituloNaLista();
    t.NumeroDocumento = QStringLiteral("NF-1");
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QStringLiteral("1"));
    t.SetVencimento(Data(10, 3, 2025));
    t.DataDocumento = Data(5, 3, 2025);
    t.SetValorDocumento(Reais(10000));
    t.EspecieDoc = QStringLiteral("03");
    // Both instructions are 0, so the writer chooses the code from the protest days. With none it
    // writes 07 and stores that in the title.
    t.Instrucao1 = QStringLiteral("0");
    t.Instrucao2 = QStringLiteral("0");
    t.Sacado.NomeSacado = QStringLiteral("Maria");
    return t;
}

// The titles of golden/cnab400_credisis/campos.md.
void titulosGolden(TFscBoleto &boleto)
{
    // The three titles cover the branches of the instruction rule: ten protest days, no protest,
    // and an instruction of the title's own. Their order matters, because the golden test reads
    // them back by index.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000401");
    t1.SeuNumero = QStringLiteral("REC401");
    t1.SetCarteira(QStringLiteral("1"));
    t1.SetNossoNumero(QStringLiteral("1"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(15000));
    t1.EspecieDoc = QStringLiteral("03");
    t1.Instrucao1 = QStringLiteral("0");
    t1.Instrucao2 = QStringLiteral("0");
    t1.PercentualMulta = 2;
    t1.DataMulta = Data(11, 3, 2025);
    t1.ValorMoraJuros = 0.05;
    // Ten days after the due date lead to instruction 06 with 10 in the days field, while the
    // title itself keeps its "0".
    t1.SetDiasDeProtesto(10);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Sala 2");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.Cidade = QStringLiteral("Chapeco");
    t1.Sacado.UF = QStringLiteral("SC");
    t1.Sacado.CEP = QStringLiteral("89800-000");
    t1.Mensagem = {QStringLiteral("Nao receber apos 30 dias")};

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000402");
    t2.SetCarteira(QStringLiteral("01"));
    t2.SetNossoNumero(QStringLiteral("10"));
    t2.SetVencimento(Data(31, 3, 2025));
    t2.DataDocumento = Data(5, 3, 2025);
    t2.SetValorDocumento(Reais(2000));
    // The kind may come as letters or as its code: DMI here and 03 in the other titles.
    t2.EspecieDoc = QStringLiteral("DMI");
    t2.Aceite = TFscAceiteTitulo::atSim;
    t2.Instrucao1 = QStringLiteral("0");
    t2.Instrucao2 = QStringLiteral("0");
    t2.DataDesconto = Data(25, 3, 2025);
    t2.ValorDesconto = Reais(100);
    t2.ValorAbatimento = Reais(50);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Brasil");
    t2.Sacado.Numero = QStringLiteral("1000");
    t2.Sacado.Bairro = QStringLiteral("Jardim Europa Norte");
    t2.Sacado.Cidade = QStringLiteral("Florianopolis Continente");
    t2.Sacado.UF = QStringLiteral("SC");
    t2.Sacado.CEP = QStringLiteral("88000-000");

    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaAlterarDadosEmissaoBloqueto;
    t3.NumeroDocumento = QStringLiteral("NF-000403");
    t3.SeuNumero = QStringLiteral("REC403");
    t3.SetCarteira(QStringLiteral("01"));
    t3.SetNossoNumero(QStringLiteral("5"));
    t3.SetVencimento(Data(20, 3, 2025));
    t3.SetValorDocumento(Reais(1));
    t3.EspecieDoc = QStringLiteral("03");
    t3.Instrucao1 = QStringLiteral("9");
    // The protest is given as a date, four days after the due date, instead of as a count. The
    // title's own instruction 9 takes precedence over the one the days would choose.
    t3.SetDataProtesto(Data(24, 3, 2025));
    t3.PercentualMulta = 1.5;
    t3.DataMulta = Data(21, 3, 2025);
    // Three decimals, finer than a centavo, so the expected record also fixes how the interest is
    // brought to its field.
    t3.ValorMoraJuros = 0.333;
    t3.ValorIOF = Reais(15);
    t3.Sacado.Pessoa = TFscPessoa::pNenhum;
    t3.Sacado.NomeSacado = QStringLiteral("Jose");
    t3.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t3.Sacado.Numero = QStringLiteral("200");
    t3.Sacado.Complemento = QStringLiteral("Apto 3");
}

// The titles of golden/cnab240_credisis/campos.md.
void titulosGolden240(TFscBoleto &boleto)
{
    // Changes the boleto as well as adding titles: it selects the CNAB 240 layout and replaces the
    // agency set by boletoCredisis with one of five characters. It must therefore run after that
    // function and before the remittance.
    boleto.LayoutRemessa = TFscLayoutRemessa::c240;
    boleto.Cedente().SetAgencia(QStringLiteral("01015"));
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000501");
    t1.SeuNumero = QStringLiteral("REC501");
    t1.SetCarteira(QStringLiteral("1"));
    t1.SetNossoNumero(QStringLiteral("1"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(15000));
    // Given as letters; generation replaces it with the code 03 in the title.
    t1.EspecieDoc = QStringLiteral("DMI");
    t1.Instrucao1 = QStringLiteral("0");
    t1.Instrucao2 = QStringLiteral("0");
    t1.ValorMoraJuros = 0.05;
    t1.DataDesconto = Data(8, 3, 2025);
    t1.ValorDesconto = Reais(100);
    t1.SetDiasDeProtesto(10);
    t1.PercentualMulta = 2;
    t1.DataMulta = Data(11, 3, 2025);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Sala 2");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.Cidade = QStringLiteral("Chapeco");
    // Eight different digits, so a postal code split at the wrong place shows up in the
    // comparison.
    t1.Sacado.UF = QStringLiteral("SC");
    t1.Sacado.CEP = QStringLiteral("12345-678");

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000502");
    t2.SetCarteira(QStringLiteral("1"));
    t2.SetNossoNumero(QStringLiteral("10"));
    t2.SetVencimento(Data(31, 3, 2025));
    t2.SetValorDocumento(Reais(2000));
    t2.EspecieDoc = QStringLiteral("03");
    t2.Aceite = TFscAceiteTitulo::atSim;
    // Protest is declined explicitly here, not merely left without days as in the CNAB 400 titles.
    t2.CodigoNegativacao = TFscCodigoNegativacao::cnNaoProtestar;
    // Only the second discount is filled, and the first stays empty, so the two must be written
    // independently.
    t2.TipoDesconto2 = TFscTipoDesconto::tdValorFixoAteDataInformada;
    t2.DataDesconto2 = Data(20, 3, 2025);
    t2.ValorDesconto2 = Reais(50);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Brasil");
    t2.Sacado.Numero = QStringLiteral("1000");
    // At 28 characters the district is longer than the 15 columns FEBRABAN gives it in segment Q.
    t2.Sacado.Bairro = QStringLiteral("Jardim Europa Norte Ampliado");
    t2.Sacado.Cidade = QStringLiteral("Florianopolis");
    t2.Sacado.UF = QStringLiteral("SC");
    t2.Sacado.CEP = QStringLiteral("88000-000");
}

} // namespace

TEST(Credisis, Configuracao)
{
    QTemporaryDir pasta;
    auto boleto = boletoCredisis(pasta.path());
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    EXPECT_EQ(b.fpDigito, 3);
    EXPECT_EQ(b.fpNome, QStringLiteral("CrediSIS"));
    EXPECT_EQ(b.fpNumero, 97);
    EXPECT_EQ(b.fpTamanhoMaximoNossoNum, 6);
    EXPECT_EQ(b.fpTamanhoConta, 12);
    EXPECT_EQ(b.fpTamanhoAgencia, 4);
    EXPECT_EQ(b.fpTamanhoCarteira, 2);
    // The assignor returns the account already filled to the 12 columns of fpTamanhoConta, not as
    // it was typed.
    EXPECT_EQ(boleto->Cedente().Conta(), QStringLiteral("000000123456"));
}

TEST(Credisis, DigitoDoNossoNumero)
{
    // The digits fit modulo 11 with weights 2 to 7 from the right. For 000010: 1x3 = 3, digit 11 -
    // 3 = 8. For 123456 the sum is 77, remainder 0, and the digit is 1, not 0; 000000 gives 1 for
    // the same reason. 000005 also gives 1, but by the plain rule: 11 - 10.
    const struct
    {
        const char *numero;
        const char *digito;
    } casos[] = {
        {"000001", "9"}, {"000010", "8"}, {"000000", "1"}, {"123456", "1"}, {"000005", "1"}, {"000002", "7"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(DigitoNossoNumeroCredisis(QString::fromLatin1(caso.numero)),
                  QString::fromLatin1(caso.digito))
            << caso.numero;
}

TEST(Credisis, NossoNumeroImpresso)
{
    QTemporaryDir pasta;
    auto boleto = boletoCredisis(pasta.path());
    TFscTitulo &t = tituloSimples(*boleto);
    const QString impresso = boleto->Banco().BancoClass().MontarCampoNossoNumero(t);
    // The pieces have 3, 1, 4, 6 and 6 characters. Agreement 1234 and number 1 are each filled
    // with zeros to six; without that the total would not be 20.
    EXPECT_EQ(impresso, QStringLiteral("097") + QStringLiteral("9") + QStringLiteral("0101") +
                            QStringLiteral("001234") + QStringLiteral("000001"));
    EXPECT_EQ(impresso.size(), 20);
}

TEST(Credisis, Cnab400IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoCredisis(pasta.path());
    titulosGolden(*boleto);
    const QString caminho = boleto->GerarRemessa(3);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab400_credisis/cb050301.rem"))),
              "");
    // The changes the writer makes stay in the titles.
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(0)->Instrucao1, QStringLiteral("0"));
    // No protest days, so the writer replaced the "0" with the 07 it wrote. A second remittance
    // from the same titles would start from this value; the other two keep what they were given.
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(1)->Instrucao1, QStringLiteral("07"));
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(2)->Instrucao1, QStringLiteral("9"));
}

TEST(Credisis, Cnab240IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoCredisis(pasta.path());
    titulosGolden240(*boleto);
    const QString caminho = boleto->GerarRemessa(3);
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab240_credisis/cb050301.rem"))),
              "");
    // The kind's code stays in the title.
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(0)->EspecieDoc, QStringLiteral("03"));
}

TEST(Credisis, Cnab240CodigosDeProtestoEEmissao)
{
    // A code that names its own case decides alone: cnProtestarUteis gives 2 and cnNegativarUteis
    // gives 3 even with calendar days set. cnNegativar needs the day type, 5 for business and 4
    // for calendar days. cnNenhum and cnCancelamento leave the choice to the days that are filled:
    // negative listing in calendar days gives 4, protest in business days gives 2.
    const struct
    {
        TFscCodigoNegativacao codigo;
        bool protesto;
        bool negativacao;
        TFscTipoDiasIntrucao tipo;
        char esperado;
    } casos[] = {
        {TFscCodigoNegativacao::cnProtestarCorrido, false, false, TFscTipoDiasIntrucao::diCorridos, '1'},
        {TFscCodigoNegativacao::cnProtestarUteis, false, false, TFscTipoDiasIntrucao::diCorridos, '2'},
        {TFscCodigoNegativacao::cnNegativar, false, false, TFscTipoDiasIntrucao::diUteis, '5'},
        {TFscCodigoNegativacao::cnNegativar, false, false, TFscTipoDiasIntrucao::diCorridos, '4'},
        {TFscCodigoNegativacao::cnNaoNegativar, false, false, TFscTipoDiasIntrucao::diCorridos, '6'},
        {TFscCodigoNegativacao::cnNenhum, false, true, TFscTipoDiasIntrucao::diCorridos, '4'},
        {TFscCodigoNegativacao::cnCancelamento, true, false, TFscTipoDiasIntrucao::diUteis, '2'},
        {TFscCodigoNegativacao::cnNegativarUteis, false, false, TFscTipoDiasIntrucao::diCorridos, '3'},
    };
    for (const auto &caso : casos) {
        // A new boleto for each case, because generating writes back into the titles.
        auto boleto = boletoCredisis(QString());
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        TFscTitulo &t = tituloSimples(*boleto);
        t.CodigoNegativacao = caso.codigo;
        // Both day types receive the same value, so the case holds whichever of the two its branch
        // reads.
        t.SetTipoDiasNegativacao(caso.tipo);
        t.SetTipoDiasProtesto(caso.tipo);
        if (caso.protesto)
            t.SetDiasDeProtesto(5);
        if (caso.negativacao)
            t.SetDiasDeNegativacao(30);
        const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
        EXPECT_EQ(linhas[2][220], caso.esperado) << int(caso.codigo);
    }
    const struct
    {
        TFscResponEmissao emissao;
        const char *codigo;
    } emissoes[] = {
        {TFscResponEmissao::tbBancoEmite, "11"},
        {TFscResponEmissao::tbBancoReemite, "41"},
        {TFscResponEmissao::tbBancoNaoReemite, "52"},
        {TFscResponEmissao::tbBancoPreEmite, "  "},
    };
    for (const auto &e : emissoes) {
        auto boleto = boletoCredisis(QString());
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        boleto->Cedente().ResponEmissao = e.emissao;
        tituloSimples(*boleto);
        const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
        // Positions 61 and 62 hold one character each, who issues and who distributes. An issuer
        // with no pair of its own gives two blanks, and the record must still have 240 columns.
        EXPECT_EQ(linhas[2].mid(60, 2), QByteArray(e.codigo));
        for (const QByteArray &l : linhas)
            EXPECT_EQ(l.size(), 240);
    }
}

TEST(Credisis, UmTituloQuatroLinhas)
{
    auto boleto = boletoCredisis(QString());
    TFscTitulo &t = tituloSimples(*boleto);
    // Unlike the pieces split in the correspondents' tests, these lines have no CR and no empty
    // last item: the count is exactly 4 and each has 400 characters.
    const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
    ASSERT_EQ(linhas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(linhas[i].size(), 400);
        // The last six columns number the records from 1 across the whole file, header and trailer
        // included.
        EXPECT_EQ(linhas[i].right(6), QByteArray::number(i + 1).rightJustified(6, '0'));
    }
    // No fine: code 9, date zeros, zero value.
    EXPECT_EQ(linhas[2].left(22), QByteArray("5999000000000000000000"));
    // No protest: 0700, blank days, and the title keeps "07".
    EXPECT_EQ(linhas[1].mid(156, 4), QByteArray("0700"));
    EXPECT_EQ(linhas[1].mid(391, 2), QByteArray("  "));
    EXPECT_EQ(t.Instrucao1, QStringLiteral("07"));
}

// Calls the rule directly on a title, so neither an assignor nor a file is needed.
TEST(Credisis, InstrucaoEDiasDeProtesto)
{
    const struct
    {
        int dias;
        const char *instrucao1;
        const char *instrucao2;
        const char *instrucao;
        const char *diasProtesto;
    } casos[] = {
        {10, "", "0", "0600", "10"},   {10, "0", "", "0600", "10"},  {10, "00", "5", "0605", "10"},
        {10, "06", "0", "0600", "10"}, {10, "9", "0", "0900", "10"}, {3, "0", "0", "0300", "  "},
        {3, "03", "1", "0301", "  "},  {4, "", "0", "0400", "  "},   {5, "0", "0", "0500", "  "},
        {5, "12", "0", "1200", "  "},  {45, "0", "0", "0600", "45"}, {2, "0", "0", "0600", "02"},
        {0, "0", "0", "0700", "  "},   {0, "09", "3", "0703", "  "},
    };
    for (const auto &caso : casos) {
        TFscBoleto boleto;
        boleto.Banco().SetTipoCobranca(TFscTipoCobranca::cobCrediSIS);
        TFscTitulo &t = boleto.CriarTituloNaLista();
        t.SetVencimento(Data(10, 3, 2025));
        // Zero days leaves the protest date unset, which is not the same as a protest on the due
        // date.
        if (caso.dias > 0)
            t.SetDataProtesto(Data(10, 3, 2025) + caso.dias);
        t.Instrucao1 = QString::fromLatin1(caso.instrucao1);
        t.Instrucao2 = QString::fromLatin1(caso.instrucao2);
        const TInstrucaoCredisis r = InstrucaoCredisis400(t);
        EXPECT_EQ(r.Instrucao, QString::fromLatin1(caso.instrucao)) << caso.dias << " " << caso.instrucao1;
        EXPECT_EQ(r.DiasProtesto, QString::fromLatin1(caso.diasProtesto)) << caso.dias;
    }
}

// The agreement's length chooses the layout of the detail: seven characters use record type 7 and
// shorter ones type 1, with the nosso número composed differently in each.
TEST(Credisis, ConvenioLongoEDaCarteiraDoBanco)
{
    auto boleto = boletoCredisis(QString());
    boleto->Cedente().Convenio = QStringLiteral("1234567");
    TFscTitulo &t = tituloSimples(*boleto);
    t.SetNossoNumero(QStringLiteral("42"));
    QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 9);
    // The usual place of the agreement in the header holds zeros; the long one goes right-aligned
    // into the 29 columns from index 107, after 22 blanks.
    EXPECT_EQ(linhas[0].mid(40, 6), QByteArray("000000"));
    EXPECT_EQ(linhas[0].mid(107, 29), QByteArray(22, ' ') + QByteArray("1234567"));
    EXPECT_EQ(linhas[1].left(1), QByteArray("7"));
    EXPECT_EQ(linhas[1].mid(31, 7), QByteArray("1234567"));
    // Seventeen columns: the agreement filled to 11 and then the number in six, 00001234567 and
    // 000042.
    EXPECT_EQ(linhas[1].mid(63, 17), QByteArray("00001234567000042"));
    EXPECT_EQ(linhas[1].mid(91, 3), QByteArray("001"));

    // Wallet 11: the bank numbers the title (zeros, blank digit), and the characterisation is written.
    boleto->Cedente().Convenio = QStringLiteral("12345");
    // The characterisation appears as DSC in the wallet 11 detail below.
    boleto->Cedente().CaracTitulo = TFscCaracTitulo::tcDescontada;
    t.SetCarteira(QStringLiteral("11"));
    linhas = LinhasDaRemessa(*boleto, 9);
    EXPECT_EQ(linhas[1].left(1), QByteArray("1"));
    // Eleven zeros and a blank where the digit would be: the title's number 42 is not sent,
    // because the bank assigns its own.
    EXPECT_EQ(linhas[1].mid(62, 12), QByteArray("00000000000 "));
    EXPECT_EQ(linhas[1].mid(101, 7), QByteArray("04DSC11"));

    // Agreement of 5 characters: zero-filled to 6, then the number's last five digits.
    t.SetCarteira(QStringLiteral("1"));
    linhas = LinhasDaRemessa(*boleto, 9);
    // 012345, then 00042, then the digit 6. The digit is that of the number alone, 000042: 2x2 +
    // 4x3 = 16, remainder 5, 11 - 5 = 6.
    EXPECT_EQ(linhas[1].mid(62, 12), QByteArray("01234500042") + QByteArray("6"));
    for (const QByteArray &l : linhas)
        EXPECT_EQ(l.size(), 400);
}

TEST(Credisis, DescontoSemDataValidaECurtosAjustados)
{
    auto boleto = boletoCredisis(QString());
    boleto->Cedente().SetAgencia(QStringLiteral("A1"));
    boleto->Cedente().SetConta(QStringLiteral("X9"));
    boleto->Cedente().AgenciaDigito = QStringLiteral("12");
    TFscTitulo &t = tituloSimples(*boleto);
    // A discount is given without a date, so the date field must carry 777777 instead of zeros or
    // an invalid date.
    t.ValorDesconto = Reais(100);
    const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
    EXPECT_EQ(linhas[1].mid(173, 6), QByteArray("777777"));
    // Letters are kept and only filled with zeros on the left: agency 00A1, its digit cut from 12
    // to 1, account 000000X9 and digit 7. Together they make exactly 14 columns, so nothing after
    // them shifts.
    EXPECT_EQ(linhas[0].mid(26, 14), QByteArray("00A11000000X97"));
    for (const QByteArray &l : linhas)
        EXPECT_EQ(l.size(), 400);
}

TEST(Credisis, TituloSemNossoNumeroOuCarteiraNumericaRecusado)
{
    // A null number means SetNossoNumero is never called, so the title keeps its initial empty
    // value. The message must name the title, the field at fault and the value found.
    const struct
    {
        const char *carteira;
        const char *nossoNumero;
        const char *mensagem;
    } casos[] = {
        {"1", nullptr, "Título NF-1: o nosso número \"\" não é um número; o CrediSIS exige um número."},
        {"", "1", "Título NF-1: a carteira \"\" não é um número; o CrediSIS exige um número."},
        {"AB", "1", "Título NF-1: a carteira \"AB\" não é um número; o CrediSIS exige um número."},
    };
    for (const TFscLayoutRemessa layout : {TFscLayoutRemessa::c400, TFscLayoutRemessa::c240})
        for (const auto &caso : casos) {
            QTemporaryDir pasta;
            auto boleto = boletoCredisis(pasta.path());
            boleto->LayoutRemessa = layout;
            // A valid title goes first, so the refusal of the second must discard the whole
            // remittance and not just skip one title.
            tituloSimples(*boleto);
            TFscTitulo &ruim = boleto->CriarTituloNaLista(); // never given a nosso número when it is null
            ruim.NumeroDocumento = QStringLiteral("NF-1");
            ruim.SetVencimento(Data(10, 3, 2025));
            ruim.SetValorDocumento(Reais(100));
            ruim.SetCarteira(QString::fromLatin1(caso.carteira));
            if (caso.nossoNumero)
                ruim.SetNossoNumero(QString::fromLatin1(caso.nossoNumero));
            // The expected text has accents and is read as UTF-8, while the plain ASCII values
            // above go through fromLatin1.
            EXPECT_EQ(ErroDe([&] { boleto->GerarRemessa(1); }), QString::fromUtf8(caso.mensagem));
            EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
        }
}

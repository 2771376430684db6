// Unicred ES (136): settings, the nosso-número digit, movement codes of both variants, the fine, the
// CNAB 400 golden files (default and layout 944) and the bank-issued nosso número.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/layouts/banco_unicred_es.h"
#include "layouts_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Builds the assignor shared by the tests below. The layout is registered before a boleto is made
// for the bank, and since this runs once per call, registering it repeatedly in one process has to
// work. The assignor is set up as pledged, which titles take over when they are created. Tests
// that call GerarRemessa() themselves pass a temporary folder; the others pass an empty path.
std::unique_ptr<TFscBoleto> boletoUnicred(const QString &pasta)
{
    RegistraLayoutUnicredES();
    auto boleto = BoletoDoBanco(TFscTipoCobranca::cobUnicredES, pasta);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo");
    c.CodigoCedente = QStringLiteral("445566");
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("98765"));
    c.ContaDigito = QStringLiteral("4");
    c.CaracTitulo = TFscCaracTitulo::tcCaucionada;
    return boleto;
}

// The titles of golden/cnab400_unicred/campos.md.
void titulosGolden(TFscBoleto &boleto)
{
    // Plain registration with a percentage fine. Reais() takes cents, so 15000 is R$ 150,00. The
    // order in which the three titles are created is the order of their records in the golden
    // file.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000601");
    t1.SeuNumero = QStringLiteral("NF-000601");
    t1.SetCarteira(QStringLiteral("1"));
    t1.SetNossoNumero(QStringLiteral("1"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(15000));
    t1.Instrucao1 = QStringLiteral("0");
    t1.Instrucao2 = QStringLiteral("0");
    t1.CodigoMulta = TFscCodigoMulta::cmPercentual;
    t1.PercentualMulta = 2;
    t1.DataMulta = Data(11, 3, 2025);
    t1.ValorMoraJuros = 0.05;
    t1.SetDiasDeProtesto(10);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("29000000");
    t1.Sacado.Cidade = QStringLiteral("Vitoria");
    t1.Sacado.UF = QStringLiteral("ES");

    // A write-off whose fine is given as 2 % but marked as a fixed value: 2 % of 150,00 is 3,00.
    // It also carries a discount, a rebate of 5,00 and a company as payer, and leaves the document
    // date unset.
    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000602");
    t2.SeuNumero = QStringLiteral("NF-000602");
    t2.SetCarteira(QStringLiteral("1"));
    t2.SetNossoNumero(QStringLiteral("12345"));
    t2.SetVencimento(Data(31, 3, 2025));
    t2.SetValorDocumento(Reais(15000));
    t2.CodigoMulta = TFscCodigoMulta::cmPercentual;
    t2.MultaValorFixo = true;
    t2.PercentualMulta = 2;
    t2.CodigoDesconto = TFscCodigoDesconto::cdValorFixo;
    t2.DataDesconto = Data(25, 3, 2025);
    t2.ValorDescontoAntDia = Reais(10);
    t2.ValorAbatimento = Reais(500);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Brasil");
    t2.Sacado.Numero = QStringLiteral("1000");
    t2.Sacado.Bairro = QStringLiteral("Jardim Camburi");
    t2.Sacado.CEP = QStringLiteral("29090000");
    t2.Sacado.Cidade = QStringLiteral("Vitoria");
    t2.Sacado.UF = QStringLiteral("ES");

    // The sparse case: an amount of one cent, a rebate of 0,50 that exceeds it, monthly interest,
    // and a payer with a name but no document or address. Its kind, CC, keeps it from being marked
    // as pledged although the assignor is.
    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaConcederAbatimento;
    t3.NumeroDocumento = QStringLiteral("NF-000603");
    t3.SeuNumero = QStringLiteral("NF-000603");
    t3.SetCarteira(QStringLiteral("1"));
    t3.SetNossoNumero(QStringLiteral("7"));
    t3.SetVencimento(Data(20, 3, 2025));
    t3.DataDocumento = Data(5, 3, 2025);
    t3.SetValorDocumento(Reais(1));
    t3.EspecieDoc = QStringLiteral("CC");
    t3.CodigoMoraJuros = TFscCodigoJuros::cjTaxaMensal;
    t3.ValorMoraJuros = 1.5;
    t3.ValorAbatimento = Reais(50);
    t3.Sacado.Pessoa = TFscPessoa::pOutras;
    t3.Sacado.NomeSacado = QStringLiteral("Jose");
}

// The titles of golden/cnab240_unicred/campos.md.
void titulosGolden240(TFscBoleto &boleto)
{
    // Changes the boleto from boletoUnicred() for the 240-column variant. The characterisation has
    // to be set before the first title is created, because a title copies it at that moment; set
    // later, both titles would stay pledged.
    boleto.LayoutRemessa = TFscLayoutRemessa::c240;
    boleto.Cedente().CaracTitulo = TFscCaracTitulo::tcSimples;
    boleto.Cedente().SetCNPJCPF(QStringLiteral("12.345.678/0001-95"));
    boleto.Cedente().UF = QStringLiteral("ES");
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000701");
    t1.SeuNumero = QStringLiteral("NF-000701");
    t1.SetCarteira(QStringLiteral("1"));
    t1.SetNossoNumero(QStringLiteral("1"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(15000));
    t1.CodigoMulta = TFscCodigoMulta::cmPercentual;
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.05;
    t1.CodigoDesconto = TFscCodigoDesconto::cdValorFixo;
    t1.ValorDesconto = Reais(100);
    t1.DataDesconto = Data(8, 3, 2025);
    // This code requires a number of days: without the next line GerarRemessa() refuses the title,
    // as Cnab240SemDiasRecusado shows.
    t1.CodigoNegativacao = TFscCodigoNegativacao::cnProtestarCorrido;
    t1.SetDiasDeProtesto(10);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Sala 2");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("29000000");
    t1.Sacado.Cidade = QStringLiteral("Vitoria");
    t1.Sacado.UF = QStringLiteral("ES");

    // Fields that disagree with their codes: a rate of 1,5 next to the interest-free code, and
    // days of protest without a protest code. The golden file fixes what is written for them. The
    // title has no fine, and is the one with a guarantor.
    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000702");
    t2.SeuNumero = QStringLiteral("NF-000702");
    t2.SetCarteira(QStringLiteral("1"));
    t2.SetNossoNumero(QStringLiteral("12345"));
    t2.SetVencimento(Data(31, 3, 2025));
    t2.SetValorDocumento(Reais(2000));
    t2.Aceite = TFscAceiteTitulo::atSim;
    t2.CodigoMoraJuros = TFscCodigoJuros::cjIsento;
    t2.ValorMoraJuros = 1.5;
    t2.ValorAbatimento = Reais(50);
    t2.SetDiasDeProtesto(5);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Brasil");
    t2.Sacado.Numero = QStringLiteral("1000");
    t2.Sacado.Bairro = QStringLiteral("Jardim Camburi");
    // Written with a hyphen here and without one in the first title, so both spellings of the
    // postal code go through the layout.
    t2.Sacado.CEP = QStringLiteral("29090-000");
    t2.Sacado.Cidade = QStringLiteral("Vitoria");
    t2.Sacado.UF = QStringLiteral("ES");
    t2.Sacado.SacadoAvalista.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Garantidora SA");
}

} // namespace

// Checks the values the layout sets for itself before any title or file exists, with 44 and 85 as
// the default batch and file versions. The account was given as 98765 and reads back filled with
// zeros to the ten digits of fpTamanhoConta.
TEST(Unicred, Configuracao)
{
    auto boleto = boletoUnicred(QString());
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    EXPECT_EQ(b.fpDigito, 8);
    EXPECT_EQ(b.fpNome, QStringLiteral("UNICRED DO BRASIL"));
    EXPECT_EQ(b.fpNumero, 136);
    EXPECT_EQ(b.fpTamanhoMaximoNossoNum, 10);
    EXPECT_EQ(b.fpTamanhoConta, 10);
    EXPECT_EQ(b.fpLayoutVersaoLote, 44);
    EXPECT_EQ(b.fpLayoutVersaoArquivo, 85);
    EXPECT_EQ(boleto->Cedente().Conta(), QStringLiteral("0000098765"));
}

// The digit is 11 minus the remainder of a modulo 11 sum, with weights from 2 upwards starting at
// the right. For 1: 1 x 2 = 2, and 11 - 2 = 9. For 7: 14 leaves 3, and 11 - 3 = 8.
TEST(Unicred, DigitoDoNossoNumero)
{
    EXPECT_EQ(DigitoNossoNumeroUnicred(QStringLiteral("0000000001")), QStringLiteral("9"));
    // 5x2 + 4x3 + 3x4 + 2x5 + 1x6 = 50, which leaves 6, and 11 - 6 = 5.
    EXPECT_EQ(DigitoNossoNumeroUnicred(QStringLiteral("0000012345")), QStringLiteral("5"));
    EXPECT_EQ(DigitoNossoNumeroUnicred(QStringLiteral("0000000007")), QStringLiteral("8"));
    // A sum of zero leaves remainder 0, where 11 - 0 would have two digits; it gives "0", as does
    // remainder 1 below.
    EXPECT_EQ(DigitoNossoNumeroUnicred(QStringLiteral("0000000000")), QStringLiteral("0"));
    // 6 · 2 = 12, r 1: "0".
    EXPECT_EQ(DigitoNossoNumeroUnicred(QStringLiteral("0000000006")), QStringLiteral("0"));
}

TEST(Unicred, Cnab400IgualAoGolden)
{
    // Both variants write a file of the same name, so each pass has its own folder. The boleto is
    // rebuilt too, because generating a remittance changes its titles.
    for (const bool layout944 : {false, true}) {
        QTemporaryDir pasta;
        auto boleto = boletoUnicred(pasta.path());
        if (layout944)
            boleto->Banco().SetLayoutVersaoLote(944);
        titulosGolden(*boleto);
        const QString caminho = boleto->GerarRemessa(4);
        const QString golden = layout944 ? QStringLiteral("cnab400_unicred944/cb050301.rem")
                                         : QStringLiteral("cnab400_unicred/cb050301.rem");
        // DiferencaDeArquivos() gives an empty text for equal files, so a failure prints the
        // difference itself, followed by the variant.
        EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho), LeArquivo(PastaGolden + golden)), "") << layout944;
        // The bank name is restored after the header; the fixed fine stays in the title.
        EXPECT_EQ(boleto->Banco().BancoClass().fpNome, QStringLiteral("UNICRED DO BRASIL"));
        // The second title was created with a percentage code and the fixed-value mark, and the
        // generation rewrote its code. The first title, without the mark, shows that the rewrite
        // is limited to marked titles.
        EXPECT_EQ(boleto->ListadeBoletos().GetObject(1)->CodigoMulta, TFscCodigoMulta::cmValorFixo);
        EXPECT_EQ(boleto->ListadeBoletos().GetObject(0)->CodigoMulta, TFscCodigoMulta::cmPercentual);
    }
}

TEST(Unicred, MultaEBancoEmite)
{
    auto boleto = boletoUnicred(QString());
    TFscTitulo &t = boleto->CriarTituloNaLista();
    t.SetValorDocumento(Reais(15000));
    t.PercentualMulta = 2;
    t.CodigoMulta = TFscCodigoMulta::cmPercentual;
    // Eleven characters: one for the kind of fine and ten for its value with two decimals. Kind 2
    // carries the percentage, 2,00.
    EXPECT_EQ(MultaUnicred400(t), QStringLiteral("20000000200"));
    t.MultaValorFixo = true;
    // The same 2 % marked as a fixed value becomes an amount: 150,00 x 2 % = 3,00, with kind 1.
    EXPECT_EQ(MultaUnicred400(t), QStringLiteral("10000000300"));
    // Cut, not rounded: 33,33 × 1,5 % = 0,49995.
    t.SetValorDocumento(Reais(3333));
    t.PercentualMulta = 1.5;
    EXPECT_EQ(MultaUnicred400(t), QStringLiteral("10000000049"));
    t.PercentualMulta = 0;
    // A rate of zero gives kind 3 with zeros, although the fixed-value mark is still set.
    EXPECT_EQ(MultaUnicred400(t), QStringLiteral("30000000000"));
    t.PercentualMulta = 2;
    // The mark is taken off and the rate put back, so the exempt code alone has to produce kind 3.
    t.MultaValorFixo = false;
    t.CodigoMulta = TFscCodigoMulta::cmIsento;
    EXPECT_EQ(MultaUnicred400(t), QStringLiteral("30000000000"));

    // When the bank issues the boleto it also assigns the number, so the number and its digit,
    // eleven columns from position 193, go out as zeros although the title holds 42. mid() counts
    // from 0, hence 192.
    boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoEmite;
    t.SetVencimento(Data(10, 3, 2025));
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QStringLiteral("42"));
    const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
    // Header, one detail and trailer; ASSERT because the lines are indexed next.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].mid(192, 11), QByteArray(11, '0'));
    for (const QByteArray &l : linhas)
        EXPECT_EQ(l.size(), 400);
}

// The pledge flag follows each title's own characterisation, which a title may change after it took the
// assignor's at creation; the kinds "31" and "CC" are never pledged.
TEST(Unicred, CaucionadaPeloTitulo)
{
    auto boleto = boletoUnicred(QString());
    // Set before the titles are created: the second one keeps this value, and the first replaces
    // it with its own.
    boleto->Cedente().CaracTitulo = TFscCaracTitulo::tcSimples;
    // The cast is valid because the boleto was created for cobUnicredES; DefineCaucionada() is
    // called on the bank's own class.
    auto &banco = static_cast<TFscBancoUnicredES &>(boleto->Banco().BancoClass());
    // This reference is still used after the next title is created, so adding to the list must not
    // move the titles already in it.
    TFscTitulo &caucionado = boleto->CriarTituloNaLista();
    caucionado.CaracTitulo = TFscCaracTitulo::tcCaucionada;
    TFscTitulo &simples = boleto->CriarTituloNaLista();
    EXPECT_EQ(banco.DefineCaucionada(caucionado), QStringLiteral("S"));
    EXPECT_EQ(banco.DefineCaucionada(simples), QStringLiteral("N"));
    // The title is still characterised as pledged; the kind alone turns the answer to N. It goes
    // back to DM afterwards, so that the record check below sees a pledged title again.
    caucionado.EspecieDoc = QStringLiteral("CC");
    EXPECT_EQ(banco.DefineCaucionada(caucionado), QStringLiteral("N"));
    caucionado.EspecieDoc = QStringLiteral("DM");

    // The same in the detail record (position 107), for a pledged assignor with a simple title too.
    for (TFscTitulo *t : {&caucionado, &simples}) {
        t->SetCarteira(QStringLiteral("1"));
        t->SetNossoNumero(QStringLiteral("7"));
        t->SetVencimento(Data(10, 3, 2025));
        t->SetValorDocumento(Reais(100));
    }
    // Changed only after both titles exist. If the record took the flag from the assignor, the
    // second detail would now say S.
    boleto->Cedente().CaracTitulo = TFscCaracTitulo::tcCaucionada;
    const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
    // Header, two details and trailer: index 1 is the pledged title and index 2 the simple one.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[1].mid(106, 1), QByteArray("S"));
    EXPECT_EQ(linhas[2].mid(106, 1), QByteArray("N"));
}

// The same occurrence can have different codes in the two variants. "11" cancels a protest
// instruction in CNAB 240, but in CNAB 400 it stops a protest and keeps the title in the wallet.
// Where one variant has no code of its own for a listed occurrence, "01" comes out, as for the
// change of SeuNumero in CNAB 240.
TEST(Unicred, CodigosDeMovimento)
{
    const struct
    {
        TFscTipoOcorrencia tipo;
        const char *cnab240;
        const char *cnab400;
    } casos[] = {
        {TFscTipoOcorrencia::toRemessaCancelarInstrucaoProtesto, "11", "01"},
        {TFscTipoOcorrencia::toRemessaSustarProtestoManterCarteira, "01", "11"},
        {TFscTipoOcorrencia::toRemessaCancelarInstrucaoProtestoBaixa, "25", "01"},
        {TFscTipoOcorrencia::toRemessaAlterarSeuNumero, "01", "22"},
        {TFscTipoOcorrencia::toRemessaAlterarStatusDesconto, "01", "40"},
        {TFscTipoOcorrencia::toRemessaBaixar, "02", "02"},
        {TFscTipoOcorrencia::toRemessaAlterarDadosEmissaoBloqueto, "01", "01"},
    };
    auto boleto = boletoUnicred(QString());
    for (const auto &caso : casos) {
        // One boleto serves both lookups, so the code has to be chosen from LayoutRemessa at the
        // time of the call and not when the boleto is created.
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        EXPECT_EQ(boleto->Banco().BancoClass().TipoOcorrenciaToCodRemessa(caso.tipo),
                  QString::fromLatin1(caso.cnab240));
        boleto->LayoutRemessa = TFscLayoutRemessa::c400;
        EXPECT_EQ(boleto->Banco().BancoClass().TipoOcorrenciaToCodRemessa(caso.tipo),
                  QString::fromLatin1(caso.cnab400));
    }
}

TEST(Unicred, Cnab240IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoUnicred(pasta.path());
    titulosGolden240(*boleto);
    const QString caminho = boleto->GerarRemessa(5);
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab240_unicred/cb050301.rem"))),
              "");
    // A second remittance numbers its segments from 1 again.
    const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 6);
    // Two headers, segments P, Q and R for the title with a fine, P and Q for the other, and two
    // trailers. The columns read next hold the five-digit sequence and the segment letter; a
    // counter carried over from the first remittance would not give 00001.
    ASSERT_EQ(linhas.size(), 9);
    EXPECT_EQ(linhas[2].mid(8, 6), QByteArray("00001P"));
}

TEST(Unicred, Cnab240Layout944EDocumentoEmSC)
{
    auto boleto = boletoUnicred(QString());
    // 944 selects the variant but is not written as a version: the batch header below still
    // carries 044.
    boleto->Banco().SetLayoutVersaoLote(944);
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    // With the assignor in SC the document number is formatted differently: its first ten
    // characters, set to the right in fifteen columns. 123456789012 becomes five blanks and
    // 1234567890.
    boleto->Cedente().UF = QStringLiteral("SC");
    TFscTitulo &t = boleto->CriarTituloNaLista();
    t.NumeroDocumento = QStringLiteral("123456789012");
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QStringLiteral("3"));
    t.SetVencimento(Data(10, 3, 2025));
    t.SetValorDocumento(Reais(1000));
    const QList<QByteArray> linhas = LinhasDaRemessa(*boleto, 1);
    ASSERT_EQ(linhas.size(), 6); // headers, P, Q, trailers: no fine, no segment R
    EXPECT_EQ(linhas[0].mid(102, 30), QByteArray("UNICRED").leftJustified(30, ' '));
    EXPECT_EQ(linhas[1].mid(13, 3), QByteArray("044"));
    EXPECT_EQ(linhas[2].mid(62, 15), QByteArray("     1234567890"));
    // The formatted number is also stored back in the title, so whoever reads it after the
    // generation gets the cut, padded text and not the one that was set.
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("     1234567890"));
    // The batch trailer counts the batch: its header, P, Q and itself, four in all. The file
    // trailer counts the six lines of the file.
    EXPECT_EQ(linhas[4].mid(17, 6), QByteArray("000004"));
    EXPECT_EQ(linhas[5].mid(23, 6), QByteArray("000006"));
    for (const QByteArray &l : linhas)
        EXPECT_EQ(l.size(), 240);
}

// A protest or negative-listing code without its number of days must stop the remittance. Calendar
// and working days share one message within each of the two groups.
TEST(Unicred, Cnab240SemDiasRecusado)
{
    const struct
    {
        TFscCodigoNegativacao codigo;
        const char *mensagem;
    } casos[] = {
        {TFscCodigoNegativacao::cnProtestarCorrido, "Informar a propriedade DiasDeProtesto !"},
        {TFscCodigoNegativacao::cnProtestarUteis, "Informar a propriedade DiasDeProtesto !"},
        {TFscCodigoNegativacao::cnNegativar, "Informar a propriedade DiasDeNegativacao !"},
        {TFscCodigoNegativacao::cnNegativarUteis, "Informar a propriedade DiasDeNegativacao !"},
    };
    for (const auto &caso : casos) {
        // A new folder per case, so the check for an empty one speaks for this refusal alone.
        QTemporaryDir pasta;
        auto boleto = boletoUnicred(pasta.path());
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.NumeroDocumento = QStringLiteral("NF-1");
        t.SetCarteira(QStringLiteral("1"));
        t.SetNossoNumero(QStringLiteral("3"));
        t.SetVencimento(Data(10, 3, 2025));
        t.SetValorDocumento(Reais(1000));
        t.CodigoNegativacao = caso.codigo;
        EXPECT_EQ(ErroDe([&] { boleto->GerarRemessa(1); }), QString::fromLatin1(caso.mensagem));
        // The refusal must leave no partial file behind that could be taken for a finished
        // remittance.
        EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
    }
}

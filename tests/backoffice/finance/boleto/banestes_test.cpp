// Banestes (021): the check digits, the account code, the occurrence codes and the CNAB 400 golden file.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/layouts/banco_banestes.h"
#include "layouts_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Builds the component shared by the tests below: it registers the layout, asks for a component of
// type cobBanestes and then sets the assignor. Registration comes first, the order BoletoTeste
// also uses, so that the collection type has a layout behind it. AgenciaDigito is left alone on
// purpose, because the CNAB 400 test asserts that it stays empty.
std::unique_ptr<TFscBoleto> boletoBanestes(const QString &pasta)
{
    RegistraLayoutBanestes();
    auto boleto = BoletoDoBanco(TFscTipoCobranca::cobBanestes, pasta);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo Ltda");
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("123"));
    // Eight digits plus the digit 9 below make nine, so the 11-character account code of this
    // assignor is 00123456789, the value that CodigoDaConta expects.
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    return boleto;
}

// The three titles of the golden file (see golden/cnab400_banestes/campos.md).
void titulosBanestes(TFscBoleto &boleto)
{
    // The first title sets no occurrence, so it goes out with the component's default one. It
    // carries a fine, interest and protest days, and its nosso número is shorter than the 8 digits
    // of the bank; padded to 00001234 it has the check digits 39.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000101");
    t1.SeuNumero = QStringLiteral("REC101");
    t1.SetCarteira(QStringLiteral("1"));
    t1.SetNossoNumero(QStringLiteral("1234"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(10000));
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.33;
    t1.SetDiasDeProtesto(5);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("29000000");
    // The accented city goes through the encoding of the remittance file; the second title writes
    // the same city without the accent.
    t1.Sacado.Cidade = QStringLiteral("Vitória");
    t1.Sacado.UF = QStringLiteral("ES");
    t1.Mensagem = {QStringLiteral("Pagavel em qualquer banco"), QStringLiteral("segunda linha")};

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    // A write-off, code 02 in both layouts. This title also takes the paths the first one leaves
    // out: acceptance, an interest code of its own, discount, rebate and a guarantor.
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000102");
    t2.SetCarteira(QStringLiteral("2"));
    // Eight digits, the longest nosso número the layout accepts, so nothing is padded. Its check
    // digits are 90.
    t2.SetNossoNumero(QStringLiteral("12345678"));
    t2.SetVencimento(Data(20, 3, 2025));
    t2.DataDocumento = Data(5, 3, 2025);
    t2.SetValorDocumento(Reais(5050));
    t2.Aceite = TFscAceiteTitulo::atSim;
    t2.CodigoMoraJuros = TFscCodigoJuros::cjTaxaMensal;
    t2.ValorMoraJuros = 2.5;
    t2.DataDesconto = Data(20, 3, 2025);
    t2.ValorDesconto = Reais(500);
    t2.ValorAbatimento = Reais(100);
    t2.Instrucao1 = QStringLiteral("3");
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.SacadoAvalista.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("33.444.555/0001-99");
    t2.Sacado.Logradouro = QStringLiteral("Av. Brasil");
    t2.Sacado.Numero = QStringLiteral("200");
    t2.Sacado.Bairro = QStringLiteral("Praia do Canto");
    t2.Sacado.CEP = QStringLiteral("29055000");
    t2.Sacado.Cidade = QStringLiteral("Vitoria");
    t2.Sacado.UF = QStringLiteral("ES");

    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    // This occurrence has the code 01, the same as a registration, so the third detail can't be
    // told from a new title by its code alone. The title has no document date, no payer document
    // and no address, which shows what the file holds for fields left unset.
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaAlterarDadosEmissaoBloqueto;
    t3.NumeroDocumento = QStringLiteral("NF-000103");
    t3.SetCarteira(QStringLiteral("13"));
    t3.SetNossoNumero(QStringLiteral("99999999"));
    t3.SetVencimento(Data(31, 3, 2025));
    t3.SetValorDocumento(Reais(1000));
    t3.Instrucao1 = QStringLiteral("0");
    t3.Instrucao2 = QStringLiteral("0");
    t3.Sacado.Pessoa = TFscPessoa::pOutras;
    t3.Sacado.NomeSacado = QStringLiteral("José");
}

} // namespace

// Pins the sizes and versions that the other tests lean on: the nosso número of 8 digits, the
// account of 11 and the interest codes. The folder is empty because nothing is written here.
TEST(Banestes, Configuracao)
{
    auto boleto = boletoBanestes(QString());
    // The layout object belongs to the component, so this reference is valid only while boleto
    // lives.
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    EXPECT_EQ(b.fpNumero, 21);
    EXPECT_EQ(b.fpDigito, 3);
    EXPECT_EQ(b.fpNome, QStringLiteral("Banestes"));
    EXPECT_EQ(b.fpTamanhoMaximoNossoNum, 8);
    EXPECT_EQ(b.fpTamanhoAgencia, 3);
    EXPECT_EQ(b.fpTamanhoConta, 11);
    EXPECT_EQ(b.fpTamanhoCarteira, 2);
    EXPECT_EQ(b.fpLayoutVersaoArquivo, 40);
    EXPECT_EQ(b.fpLayoutVersaoLote, 40);
    EXPECT_EQ(b.fpCodigosMoraAceitos, QStringLiteral("01239"));
}

// Checks the two digits by both ways in, the virtual method on a title and the free function on a
// text, which must agree. The expected pairs fit modulo 11 with weights rising from 2 at the
// right, the second digit also covering the first. For 00000001: 1*2 = 2, 11 - 2 = 9; then 9*2 +
// 1*3 = 21, remainder 10, 11 - 10 = 1, giving 91.
TEST(Banestes, DigitosDoNossoNumero)
{
    auto boleto = boletoBanestes(QString());
    struct Caso
    {
        const char *nossoNumero;
        const char *digitos;
    };
    // Two cases reach the remainders that have no digit of their own. 99999999 sums to 396,
    // remainder 0, so its first digit is 0; 12345678 followed by 9 sums to 210, remainder 1, so
    // its second digit is 0.
    for (const Caso &caso :
         {Caso{"00000001", "91"}, Caso{"12345678", "90"}, Caso{"00001234", "39"}, Caso{"99999999", "05"}}) {
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetNossoNumero(QString::fromLatin1(caso.nossoNumero));
        EXPECT_EQ(boleto->Banco().BancoClass().CalcularDigitoVerificador(t),
                  QString::fromLatin1(caso.digitos))
            << caso.nossoNumero;
        EXPECT_EQ(DigitosNossoNumeroBanestes(QString::fromLatin1(caso.nossoNumero)),
                  QString::fromLatin1(caso.digitos));
    }
}

// The code is the account followed by its digit, cut to the last 11 characters. 00012345678 and 9
// make 12 characters, and dropping the first zero leaves 00123456789.
TEST(Banestes, CodigoDaConta)
{
    auto boleto = boletoBanestes(QString());
    TFscCedente &c = boleto->Cedente();
    c.SetConta(QStringLiteral("00012345678"));
    c.ContaDigito = QStringLiteral("9");
    EXPECT_EQ(CodigoContaBanestes400(c), QStringLiteral("00123456789"));
    c.SetConta(QStringLiteral("98765432109")); // 11 digits: the first one is dropped
    // The spaces around the digit must not take up places in the code; if they did, the cut from
    // the left would drop more of the account.
    c.ContaDigito = QStringLiteral(" 4 ");
    EXPECT_EQ(CodigoContaBanestes400(c), QStringLiteral("87654321094"));
}

// One layout object answers for both file formats: the code depends on the LayoutRemessa of the
// component at the moment of the call. A discount, for example, is 12 in CNAB 400 and 07 in CNAB
// 240.
TEST(Banestes, CodigosDeOcorrenciaPorVariante)
{
    auto boleto = boletoBanestes(QString());
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    struct Caso
    {
        TFscTipoOcorrencia tipo;
        const char *cnab400;
        const char *cnab240;
    };
    using T = TFscTipoOcorrencia;
    for (const Caso &caso :
         {Caso{T::toRemessaConcederDesconto, "12", "07"}, Caso{T::toRemessaBaixar, "02", "02"},
          Caso{T::toRemessaCancelarInstrucaoProtestoBaixa, "20", "10"},
          Caso{T::toRemessaAlterarOutrosDados, "01", "31"},
          Caso{T::toRemessaAlterarDadosEmissaoBloqueto, "01", "01"},
          Caso{T::toRemessaRegistrar, "01", "01"}}) {
        // The layout has to be set before each call, as the reference b stays the same and only
        // the component's setting changes its answer.
        boleto->LayoutRemessa = TFscLayoutRemessa::c400;
        EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(caso.tipo), QString::fromLatin1(caso.cnab400));
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(caso.tipo), QString::fromLatin1(caso.cnab240));
    }
}

// Writes the three titles to a new folder and compares the whole file with the stored one, so a
// change in any field of any record shows up here.
TEST(Banestes, Cnab400IgualAoGolden)
{
    // The folder is deleted when this object goes out of scope, so it must live until the file has
    // been read.
    QTemporaryDir pasta;
    auto boleto = boletoBanestes(pasta.path());
    titulosBanestes(*boleto);
    // Neither digit of agency or account is asked for.
    EXPECT_TRUE(boleto->Cedente().AgenciaDigito.isEmpty());

    // The 5 is the number of the remittance and does not show in the file name: the CNAB 240 test
    // passes 9 and expects the same cb050301.rem.
    const QString caminho = boleto->GerarRemessa(5);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab400_banestes/cb050301.rem"))),
              "");
}

// The titles are those of the golden file and only the issuing party changes. The error names the
// first title, and the folder must be left without a file after the refusal.
TEST(Banestes, PreEmissaoPeloBancoRecusada)
{
    QTemporaryDir pasta;
    auto boleto = boletoBanestes(pasta.path());
    titulosBanestes(*boleto);
    boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoPreEmite;
    EXPECT_EQ(
        ErroDe([&] { boleto->GerarRemessa(5); }),
        QStringLiteral("Título NF-000101: a emissão pré-emitida pelo banco não tem código no arquivo de "
                       "remessa do Banestes."));
    EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
}

TEST(Banestes, EmissaoPeloBanco)
{
    QTemporaryDir pasta;
    QBuffer buffer;
    // The buffer must be open for writing before the component receives it. It keeps its own byte
    // array, which is read back below.
    buffer.open(QIODevice::WriteOnly);
    auto boleto = boletoBanestes(pasta.path());
    titulosBanestes(*boleto);
    boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoEmite;
    boleto->GerarRemessaStream(5, buffer);
    // Positions 143-149 of a detail: agency field and kind field of a bank that issues.
    const QList<QByteArray> linhas = buffer.data().split('\n');
    // Header, three details and trailer end in a line feed each, so the split gives five records
    // and one empty piece. The assertion also guards the index below.
    ASSERT_EQ(linhas.size(), 6);
    // The positions in the note above count from 1 and mid counts from 0, hence 142. Index 1 is
    // the detail of the first title, after the header.
    EXPECT_EQ(linhas[1].mid(142, 7), QByteArray("0000021"));
}

namespace {

// The titles of golden/cnab240_banestes/campos.md.
void titulosBanestes240(TFscBoleto &boleto)
{
    using TD = TFscTipoDesconto;
    // The first title fills the optional groups of the CNAB 240 segments: interest and fine from
    // the day after the due date, a dated discount, protest after 5 days and three message lines.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.SetCarteira(QStringLiteral("01"));
    t1.SetNossoNumero(QStringLiteral("1234"));
    t1.NumeroDocumento = QStringLiteral("NF-000501");
    t1.SeuNumero = QStringLiteral("REC501");
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(10000));
    t1.SetCodigoMora(QStringLiteral("1"));
    t1.DataMoraJuros = Data(11, 3, 2025);
    t1.ValorMoraJuros = 0.33;
    t1.TipoDesconto = TD::tdValorFixoAteDataInformada;
    t1.DataDesconto = Data(8, 3, 2025);
    t1.ValorDesconto = Reais(500);
    t1.CodigoNegativacao = TFscCodigoNegativacao::cnProtestarCorrido;
    t1.SetDiasDeProtesto(5);
    t1.CodigoMulta = TFscCodigoMulta::cmPercentual;
    t1.PercentualMulta = 2;
    t1.DataMulta = Data(11, 3, 2025);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua B");
    t1.Sacado.Numero = QStringLiteral("100");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("29000000");
    t1.Sacado.Cidade = QStringLiteral("Vitória");
    t1.Sacado.UF = QStringLiteral("ES");
    t1.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")};

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    // The write-off has only a second discount and no first one, so the two groups are filled
    // independently. Its DataBaixa, 09/04, is 20 days after the due date of 20/03.
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.SetCarteira(QStringLiteral("01"));
    t2.SetNossoNumero(QStringLiteral("12345678"));
    t2.NumeroDocumento = QStringLiteral("NF-000502");
    t2.SetVencimento(Data(20, 3, 2025));
    t2.DataDocumento = Data(5, 3, 2025);
    t2.SetValorDocumento(Reais(5050));
    t2.EspecieDoc = QStringLiteral("DMI");
    t2.Aceite = TFscAceiteTitulo::atSim;
    t2.ValorIOF = Reais(10);
    t2.ValorAbatimento = Reais(100);
    t2.DataBaixa = Data(9, 4, 2025);
    t2.TipoDesconto2 = TD::tdValorFixoAteDataInformada;
    t2.DataDesconto2 = Data(15, 3, 2025);
    t2.ValorDesconto2 = Reais(200);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Av. Brasil");
    t2.Sacado.Bairro = QStringLiteral("Praia do Canto");
    t2.Sacado.CEP = QStringLiteral("29055000");
    t2.Sacado.Cidade = QStringLiteral("Vitoria");
    t2.Sacado.UF = QStringLiteral("ES");
    t2.Sacado.SacadoAvalista.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("33.444.555/0001-99");
    t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Dois");

    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    // Code 07 in this layout, against 12 in CNAB 400. The title asks for a discount to be
    // cancelled, with a date but no amount, and gives the document kind in lower case.
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaConcederDesconto;
    t3.SetCarteira(QStringLiteral("18"));
    t3.SetNossoNumero(QStringLiteral("99999999"));
    t3.NumeroDocumento = QStringLiteral("NF-000503");
    t3.SetVencimento(Data(31, 3, 2025));
    t3.SetValorDocumento(Reais(1000));
    t3.EspecieDoc = QStringLiteral("dm");
    t3.SetCodigoMora(QStringLiteral("3"));
    t3.DataMoraJuros = Data(1, 4, 2025);
    t3.TipoDesconto = TD::tdCancelamentoDesconto;
    t3.DataDesconto = Data(20, 3, 2025);
    t3.CodigoNegativacao = TFscCodigoNegativacao::cnNaoProtestar;
    // The same day as the due date, so the distance between the two dates is zero.
    t3.DataBaixa = Data(31, 3, 2025);
    t3.CarteiraEnvio = TFscCarteiraEnvio::tceBanco;
    t3.Sacado.Pessoa = TFscPessoa::pOutras;
    t3.Sacado.NomeSacado = QStringLiteral("José");
}

} // namespace

TEST(Banestes, Cnab240IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoBanestes(pasta.path());
    // Set before the file is generated, since the component chooses the record format from it.
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    titulosBanestes240(*boleto);
    const QString caminho = boleto->GerarRemessa(9);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab240_banestes/cb050301.rem"))),
              "");
}

// Drives the layout's writers directly, without GerarRemessa, to read the per-wallet counters
// after one title. The header writer must come first, because it is what clears them.
TEST(Banestes, Cnab240ContadoresPorCarteira)
{
    auto boleto = boletoBanestes(QString());
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    // The cast has no run-time check; it holds because boletoBanestes chose the cobBanestes
    // layout.
    auto &banestes = static_cast<TFscBancoBanestes &>(boleto->Banco().BancoClass());
    struct Caso
    {
        const char *carteira;
        int simples, caucionada, desconto;
    };
    for (const Caso &caso : {Caso{"01", 0, 0, 1}, Caso{"03", 0, 1, 0}, Caso{"13", 0, 1, 0},
                             Caso{"02", 1, 0, 0}, Caso{"11", 1, 0, 0}, Caso{"1", 0, 0, 1}}) {
        // Starts each case from zero. Without it the counts of earlier wallets would add up and
        // the sequence would not end at 4.
        banestes.GerarRegistroHeader240(1);
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetCarteira(QString::fromLatin1(caso.carteira));
        t.SetValorDocumento(Reais(100));
        const QStringList segmentos = banestes.GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
        ASSERT_EQ(segmentos.size(), 4);
        // Positions 9 to 14 hold the five-digit sequence and the segment letter, so the fourth
        // segment of the title reads 00004S.
        EXPECT_EQ(segmentos[3].mid(8, 6), QStringLiteral("00004S"));
        EXPECT_EQ(banestes.fQuantidadeSimples, caso.simples) << caso.carteira;
        EXPECT_EQ(banestes.fQuantidadeCaucionada, caso.caucionada) << caso.carteira;
        EXPECT_EQ(banestes.fQuantidadeDesconto, caso.desconto) << caso.carteira;
    }
    // Wallet codes of segment P.
    for (const auto &[carteira, codigo] : {std::pair{"01", "1"}, std::pair{"11", "1"}, std::pair{"13", "3"},
                                           std::pair{"02", "0"}, std::pair{"18", "1"}}) {
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetCarteira(QString::fromLatin1(carteira));
        // Segment P comes first in the text, so index 57 is its position 58. This code is not the
        // counter's grouping: wallet 11 counts as simple but is written as 1, while 02 counts as
        // simple and is written as 0.
        EXPECT_EQ(banestes.GerarRegistroTransacao240(t).mid(57, 1), QString::fromLatin1(codigo)) << carteira;
    }
    // A new header starts the numbering again.
    banestes.GerarRegistroHeader240(2);
    // The titles written since the last header had moved the sequence on, so the 0 comes from the
    // new header.
    EXPECT_EQ(banestes.fSequencialRegistro, 0);
    EXPECT_EQ(banestes.fTotalCobrancaSimples, 0);
}

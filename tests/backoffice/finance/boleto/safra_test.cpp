// Banco Safra (422): the CNAB 400 golden file, the trailer's count and total reset by each header, the
// fields of the detail and the wallet refusal.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/layouts/banco_safra.h"
#include "layouts_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Shared setup for both layouts. Tests that only read the stream pass an empty folder; those that
// write a remittance file or check that none was left pass a temporary one. The layout is
// registered before the component for the bank is requested.
std::unique_ptr<TFscBoleto> boletoSafra(const QString &pasta)
{
    RegistraLayoutSafra();
    auto boleto = BoletoDoBanco(TFscTipoCobranca::cobBancoSafra, pasta);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo Ltda");
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    // Five digits fill the bank's agency size exactly, so the golden files exercise no padding
    // here; CamposDoDetalhe and Cnab240JurosMultaCepEAgencia set shorter agencies for that.
    c.SetAgencia(QStringLiteral("12345"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    return boleto;
}

// The titles of golden/cnab400_safra/campos.md.
void titulosSafra(TFscBoleto &boleto)
{
    // The amounts of the three titles, 1000, 2050 and 1, add up to the 3051 expected in the
    // trailer, so changing any of them breaks both the golden comparison and
    // ContagemETotalRecomecamACadaRemessa.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("0000000401");
    t1.SeuNumero = QStringLiteral("REC401");
    t1.SetCarteira(QStringLiteral("1"));
    t1.SetNossoNumero(QStringLiteral("1234"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(1000));
    t1.Instrucao1 = QStringLiteral("01");
    // Instruction 16 brings the fine into the detail, in the field that otherwise carries the
    // rebate; CamposDoDetalhe takes it out and puts it back to see both contents.
    t1.Instrucao2 = QStringLiteral("16");
    t1.PercentualMulta = 2;
    t1.DataMulta = Data(11, 3, 2025);
    t1.ValorMoraJuros = 0.02;
    t1.DataMoraJuros = Data(11, 3, 2025);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("01001000");
    t1.Sacado.Cidade = QStringLiteral("São Paulo");
    t1.Sacado.UF = QStringLiteral("SP");
    t1.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Um");

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("0000000402");
    t2.SetCarteira(QStringLiteral("2"));
    t2.SetNossoNumero(QStringLiteral("987654321"));
    t2.SetVencimento(Data(20, 3, 2025));
    t2.DataDocumento = Data(5, 3, 2025);
    t2.SetValorDocumento(Reais(2050));
    t2.EspecieDoc = QStringLiteral("DMI");
    t2.Instrucao1 = QStringLiteral("01");
    t2.Instrucao2 = QStringLiteral("16");
    t2.Instrucao3 = QStringLiteral("5");
    t2.PercentualMulta = 2;
    t2.DataMulta = Data(21, 3, 2025);
    // This title has a rebate and instruction 16 together, so the two compete for the same field
    // of the detail.
    t2.ValorAbatimento = Reais(300);
    t2.DataDesconto = Data(15, 3, 2025);
    t2.ValorDesconto = Reais(100);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Paulista");
    t2.Sacado.Numero = QStringLiteral("1000");
    t2.Sacado.Bairro = QStringLiteral("Bela Vista");
    t2.Sacado.CEP = QStringLiteral("01310100");
    t2.Sacado.Cidade = QStringLiteral("Sao Paulo");
    t2.Sacado.UF = QStringLiteral("SP");

    // The sparse title: no issue date, no CNPJ or CPF, no address and an accented name, so the
    // golden file also covers how absent values are filled.
    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaAlterarDadosEmissaoBloqueto;
    t3.NumeroDocumento = QStringLiteral("0000000403");
    t3.SetCarteira(QStringLiteral("1"));
    t3.SetNossoNumero(QStringLiteral("5"));
    t3.SetVencimento(Data(31, 3, 2025));
    t3.SetValorDocumento(Reais(1));
    t3.EspecieDoc = QStringLiteral("X");
    t3.Aceite = TFscAceiteTitulo::atSim;
    t3.Instrucao1 = QStringLiteral("01");
    t3.Instrucao2 = QStringLiteral("0");
    t3.Sacado.Pessoa = TFscPessoa::pOutras;
    t3.Sacado.NomeSacado = QStringLiteral("José");
}

// Generates a complete remittance in memory and cuts it into lines, so each call writes a new
// header and starts the counts again. In CNAB 400 index 0 is the header, the titles follow one per
// line, and the trailer comes after the last title: index 4 for three titles, index 2 for one.
// Offsets passed to mid on these lines start at zero, so mid(368, 23) covers positions 369 to 391.
QList<QByteArray> linhas(TFscBoleto &boleto, int numero)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    boleto.GerarRemessaStream(numero, buffer);
    return buffer.data().split('\n');
}

} // namespace

TEST(Safra, Configuracao)
{
    auto boleto = boletoSafra(QString());
    // The reference points into the component, so boleto has to stay alive in a named variable
    // while b is read.
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    EXPECT_EQ(b.fpNumero, 422);
    EXPECT_EQ(b.fpDigito, 7);
    EXPECT_EQ(b.fpNome, QStringLiteral("Banco Safra"));
    EXPECT_EQ(b.fpTamanhoAgencia, 5);
    EXPECT_EQ(b.fpTamanhoConta, 8);
    EXPECT_EQ(b.fpTamanhoCarteira, 1);
    EXPECT_EQ(b.fpTamanhoMaximoNossoNum, 9);
    EXPECT_EQ(b.fpLayoutVersaoArquivo, 87);
    EXPECT_EQ(b.fpLayoutVersaoLote, 45);
}

TEST(Safra, Cnab400IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoSafra(pasta.path());
    titulosSafra(*boleto);
    const QString caminho = boleto->GerarRemessa(7);
    // The remittance number is not part of the name: number 7 here and number 11 in the CNAB 240
    // test both give cb050301.rem.
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    // DiferencaDeArquivos gives an empty text when the contents match, so a failure prints the
    // difference and not two whole files.
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab400_safra/cb050301.rem"))),
              "");
}

TEST(Safra, ContagemETotalRecomecamACadaRemessa)
{
    QTemporaryDir pasta;
    auto boleto = boletoSafra(pasta.path());
    titulosSafra(*boleto);
    const QByteArray primeira = linhas(*boleto, 7)[4];
    // Eight digits of count, 00000003, followed by fifteen of total: 1000 + 2050 + 1 = 3051.
    EXPECT_EQ(primeira.mid(368, 23), QByteArray("00000003000000000003051"));
    // A second remittance on the same layout object starts from zero.
    const QList<QByteArray> segunda = linhas(*boleto, 8);
    // The slice is three characters longer to take in the remittance number, 8 written as 008.
    // Counts carried over from the first run would show 6 titles and 6102 here.
    EXPECT_EQ(segunda[4].mid(368, 26), QByteArray("00000003000000000003051008"));
    // The downcast holds because boletoSafra builds the component with the Safra layout. The
    // counter is still 3 after the trailer was written: it is the next header that clears it, not
    // the end of the file.
    const auto &safra = static_cast<const TFscBancoSafra &>(boleto->Banco().BancoClass());
    EXPECT_EQ(safra.FQuantidadeRegistros400, 3);
    // Another Safra component counts on its own.
    auto outro = boletoSafra(pasta.path());
    outro->CriarTituloNaLista().SetValorDocumento(Reais(999));
    // A wallet of one character is required for the remittance to be generated, so even this
    // minimal title needs one.
    outro->ListadeBoletos().GetObject(0)->SetCarteira(QStringLiteral("1"));
    EXPECT_EQ(linhas(*outro, 1)[2].mid(368, 23), QByteArray("00000001000000000000999"));
    // The other component counted one title, yet this counter keeps its 3: the state belongs to
    // each component's layout object and is not shared through the registration.
    EXPECT_EQ(safra.FQuantidadeRegistros400, 3);
}

TEST(Safra, CamposDoDetalhe)
{
    auto boleto = boletoSafra(QString());
    titulosSafra(*boleto);
    // A reference to the title in the list, so the edits below take effect at the next call of
    // linhas.
    TFscTitulo &t1 = *boleto->ListadeBoletos().GetObject(0);
    boleto->Cedente().SetAgencia(QStringLiteral("123"));
    t1.Instrucao2 = QStringLiteral("0"); // no instruction 16: the rebate goes out
    t1.ValorAbatimento = Reais(250);
    QList<QByteArray> l = linhas(*boleto, 1234);
    // A numeric agency shorter than five digits is filled with zeros on the left.
    EXPECT_EQ(l[0].mid(26, 5), QByteArray("00123"));
    EXPECT_EQ(l[0].mid(391, 3), QByteArray("123")); // 1234 keeps its first three digits
    // Two characters for each instruction: 01 goes as it is and the single 0 becomes 00.
    EXPECT_EQ(l[1].mid(156, 4), QByteArray("0100"));
    // Without instruction 16 these thirteen digits are the rebate, 250 filled with zeros on the
    // left.
    EXPECT_EQ(l[1].mid(205, 13), QByteArray("0000000000250"));
    EXPECT_EQ(l[1].mid(391, 3), QByteArray("123"));
    // Instruction 16 in the first instruction counts as well.
    t1.Instrucao1 = QStringLiteral("16");
    l = linhas(*boleto, 1);
    EXPECT_EQ(l[1].mid(156, 4), QByteArray("1600"));
    // The same thirteen characters now describe the fine: 110325 is the fine date 11/03/2025, 0200
    // is the 2 percent, and three zeros complete the field. The rebate of 250 is still set in the
    // title but no longer goes out.
    EXPECT_EQ(l[1].mid(205, 13), QByteArray("1103250200000"));

    const TFscBancoClass &b = boleto->Banco().BancoClass();
    using T = TFscTipoOcorrencia;
    // The layout is switched on the component while b stays the same object, so the code is chosen
    // from the layout in force at the time of the call. The same occurrence gives 98 in CNAB 240
    // and 10 in CNAB 400, and code 31 means a different occurrence in each, so a code can't be
    // read without knowing its layout.
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaNaoProtestar), QStringLiteral("98"));
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarOutrosDados), QStringLiteral("31"));
    boleto->LayoutRemessa = TFscLayoutRemessa::c400;
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaNaoProtestar), QStringLiteral("10"));
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarValorTitulo), QStringLiteral("31"));
}

// The wallet is refused when the remittance is generated, not when it is assigned. The bad title
// is the second one, after a valid first, which shows that a failure halfway leaves no partial
// file in the folder.
TEST(Safra, CarteiraQueNaoTemUmCaractereRecusada)
{
    QTemporaryDir pasta;
    auto boleto = boletoSafra(pasta.path());
    titulosSafra(*boleto);
    boleto->ListadeBoletos().GetObject(1)->SetCarteira(QStringLiteral("00"));
    // Makes sure the setter kept 00 as given; had it been shortened to one character, the refusal
    // below would not be tested.
    ASSERT_EQ(boleto->ListadeBoletos().GetObject(1)->Carteira(), QStringLiteral("00"));
    EXPECT_EQ(ErroDe([&] { boleto->GerarRemessa(7); }),
              QStringLiteral("Título 0000000402: a carteira \"00\" não serve ao Banco Safra, que espera uma "
                             "carteira de um caractere."));
    EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
}

namespace {

// The titles of golden/cnab240_safra/campos.md.
void titulosSafra240(TFscBoleto &boleto)
{
    // The species is not set, so this title goes out with the default DM, and the protest days
    // count as calendar days because the kind of days is not set either.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.SetNossoNumero(QStringLiteral("1234"));
    t1.SetCarteira(QStringLiteral("1"));
    t1.NumeroDocumento = QStringLiteral("0000000601");
    t1.SeuNumero = QStringLiteral("REC601");
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(10000));
    t1.ValorMoraJuros = 0.33;
    t1.TipoDesconto = TFscTipoDesconto::tdValorFixoAteDataInformada;
    t1.ValorDesconto = Reais(500);
    t1.DataDesconto = Data(8, 3, 2025);
    // Starts as 01 and is rewritten to 1 during generation, which Cnab240IgualAoGolden checks
    // afterwards.
    t1.Instrucao1 = QStringLiteral("01");
    t1.Instrucao2 = QStringLiteral("16");
    t1.SetDiasDeProtesto(5);
    t1.PercentualMulta = 2;
    t1.DataMulta = Data(11, 3, 2025);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Apto 3");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("29.100-000");
    t1.Sacado.Cidade = QStringLiteral("Vila Velha");
    t1.Sacado.UF = QStringLiteral("ES");
    t1.Mensagem = {QStringLiteral("Nao receber apos 30 dias")};

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.SetNossoNumero(QStringLiteral("987654321"));
    t2.SetCarteira(QStringLiteral("2"));
    t2.SetVencimento(Data(20, 3, 2025));
    t2.SetValorDocumento(Reais(5050));
    // The leading space is deliberate: the species is recognised without it and is written as 02,
    // like plain DM.
    t2.EspecieDoc = QStringLiteral(" DM");
    t2.Aceite = TFscAceiteTitulo::atSim;
    t2.ValorIOF = Reais(10);
    t2.ValorAbatimento = Reais(100);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Av. Brasil");
    t2.Sacado.Numero = QStringLiteral("200");
    t2.Sacado.Bairro = QStringLiteral("  Praia do Canto  ");
    // Only the first five digits of the postal code; the missing three are filled with zeros on
    // the right, giving 29055000.
    t2.Sacado.CEP = QStringLiteral("29055");
    t2.Sacado.Cidade = QStringLiteral("Vitoria");
    t2.Sacado.UF = QStringLiteral("ES");
    t2.Sacado.SacadoAvalista.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("33.444.555/0001-99");
    t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Dois");

    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t3.SetNossoNumero(QStringLiteral("5"));
    t3.SetCarteira(QStringLiteral("1"));
    t3.NumeroDocumento = QStringLiteral("0000000603");
    t3.SetVencimento(Data(31, 3, 2025));
    t3.DataDocumento = Data(5, 3, 2025);
    t3.SetValorDocumento(Reais(1000));
    // A species given directly as its numeric code, which is accepted as it stands.
    t3.EspecieDoc = QStringLiteral("98");
    t3.Instrucao1 = QStringLiteral("9");
    t3.Instrucao2 = QStringLiteral("2");
    t3.SetTipoDiasProtesto(TFscTipoDiasIntrucao::diUteis);
    t3.SetDiasDeProtesto(10);
    t3.DataBaixa = Data(30, 4, 2025);
}

// Reuses the CNAB 400 setup and changes what the other layout needs. Agency and account were
// already assigned by then and are not set again.
std::unique_ptr<TFscBoleto> boletoSafra240(const QString &pasta)
{
    auto boleto = boletoSafra(pasta);
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    boleto->Cedente().CodigoCedente = QStringLiteral("123456");
    return boleto;
}

} // namespace

TEST(Safra, Cnab240IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoSafra240(pasta.path());
    titulosSafra240(*boleto);
    const QString caminho = boleto->GerarRemessa(11);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab240_safra/cb050301.rem"))),
              "");
    // The protest rule wrote the first instructions back into the titles.
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(0)->Instrucao1, QStringLiteral("1"));
    // This title had no instruction and no protest days, and receives 3.
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(1)->Instrucao1, QStringLiteral("3"));
    EXPECT_EQ(boleto->ListadeBoletos().GetObject(2)->Instrucao1, QStringLiteral("9"));
}

// The species is turned into a two-digit code, or the whole remittance is refused. Abbreviations
// tolerate a leading space but not lower case, while a numeric code must match exactly: " DM"
// gives 02, but " 98" and "dm" fail. ND and 98 end in the same code.
TEST(Safra, Cnab240EspecieDeDocumento)
{
    struct Caso
    {
        const char *especie;
        const char *codigo; // empty: refused
    };
    for (const Caso &caso : {Caso{"DM", "02"}, Caso{" DM", "02"}, Caso{"98", "98"}, Caso{"ND", "98"},
                             Caso{"XX", ""}, Caso{" 98", ""}, Caso{"dm", ""}}) {
        // A new folder and component for each case, so the check for an empty folder can't see a
        // file written by an earlier species.
        QTemporaryDir pasta;
        auto boleto = boletoSafra240(pasta.path());
        titulosSafra240(*boleto);
        boleto->ListadeBoletos().GetObject(0)->EspecieDoc = QString::fromLatin1(caso.especie);
        if (QByteArray(caso.codigo).isEmpty()) {
            EXPECT_EQ(ErroDe([&] { boleto->GerarRemessa(11); }),
                      QStringLiteral("Espécie de documento informada incorretamente!"))
                << caso.especie;
            EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
        } else {
            const QList<QByteArray> l = LeArquivo(boleto->GerarRemessa(11)).split('\n');
            // Index 2 is the first record of the first title, after the file header and the batch
            // header.
            EXPECT_EQ(l[2].mid(106, 2), QByteArray(caso.codigo)) << caso.especie;
        }
    }
}

TEST(Safra, Cnab240JurosMultaCepEAgencia)
{
    auto boleto = boletoSafra240(QString());
    titulosSafra240(*boleto);
    TFscTitulo &t = *boleto->ListadeBoletos().GetObject(0);
    t.ValorMoraJuros = 0;
    t.Instrucao2.clear();
    t.Sacado.CEP = QStringLiteral("12345");
    t.MultaValorFixo = true;
    boleto->Cedente().SetAgencia(QStringLiteral("12A"));
    const QList<QByteArray> l = linhas(*boleto, 11);
    // An agency with a letter is filled with zeros on the right, 12A to 12A00, whereas the numeric
    // 123 in CamposDoDetalhe becomes 00123.
    EXPECT_EQ(l[0].mid(52, 5), QByteArray("12A00"));
    EXPECT_EQ(l[2].mid(17, 5), QByteArray("12A00"));
    // With no late interest the field is the code 3, an eight-digit date and a fifteen-digit
    // amount, both zeroed.
    EXPECT_EQ(l[2].mid(117, 24), QByteArray("3"
                                            "00000000"
                                            "000000000000000"));
    EXPECT_EQ(l[2].mid(223, 1), QByteArray(" "));
    // A short postal code is completed on the right, so its leading digits keep their place: 12345
    // becomes 12345000.
    EXPECT_EQ(l[3].mid(128, 8), QByteArray("12345000"));
    // MultaValorFixo makes the fine a fixed amount, marked by code 1.
    EXPECT_EQ(l[4].mid(65, 1), QByteArray("1"));
    // A new header starts the numbering and the counts again.
    const QList<QByteArray> outra = linhas(*boleto, 12);
    EXPECT_EQ(outra[2].mid(8, 5), QByteArray("00001"));
    // Index 9 closes the batch. Its nine records are indexes 1 to 9, that is the batch header,
    // seven detail records and this trailer, and they belong to three titles. Without a reset the
    // figures of remittance 11 would be added in.
    EXPECT_EQ(outra[9].mid(17, 12), QByteArray("000009000003"));
}

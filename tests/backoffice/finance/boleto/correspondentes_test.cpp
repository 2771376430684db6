// Cresol SC/RS (133, as 237 "BRADESCO") and Uniprime Norte do Paraná (084, "SISPRIME"): the shared
// nosso-número digit, the headers, the fine, the message records, Uniprime's instruction and days, the
// refusals, and the two CNAB 400 golden files.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/layouts/banco_cresol_scrs.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "backoffice/finance/boleto/engine/layouts/uniprime_norte_pr.h"
#include "layouts_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

// Builds an assignor ready for a remittance, without titles. Tests that write no file, or that
// redirect the folder later through linhasDaRemessa, pass an empty folder.
std::unique_ptr<TFscBoleto> boletoCresol(const QString &pasta)
{
    // Registration comes before the boleto is created for this collection type. It runs again with
    // each boleto built, so it has to bear being repeated within one process.
    RegistraLayoutCresolSCRS();
    auto boleto = BoletoDoBanco(TFscTipoCobranca::cobBancoCresolSCRS, pasta);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo");
    c.Convenio = QStringLiteral("4567");
    c.SetAgencia(QStringLiteral("0123"));
    c.AgenciaDigito = QStringLiteral("4");
    c.SetConta(QStringLiteral("98765"));
    c.ContaDigito = QStringLiteral("1");
    return boleto;
}

// Here the assignor is identified by CodigoCedente, where the Cresol one uses Convenio. The agency
// has three digits on purpose: the detail record must widen it to 00123.
std::unique_ptr<TFscBoleto> boletoUniprime(const QString &pasta)
{
    RegistraLayoutUniprimeNortePR();
    auto boleto = BoletoDoBanco(TFscTipoCobranca::cobUniprimeNortePR, pasta);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo");
    c.CodigoCedente = QStringLiteral("778899");
    c.SetAgencia(QStringLiteral("123"));
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(QStringLiteral("54321"));
    c.ContaDigito = QStringLiteral("7");
    return boleto;
}

// The titles of golden/cnab400_cresol/campos.md.
void titulosCresol(TFscBoleto &boleto)
{
    // CriarTituloNaLista adds the title to the boleto and returns a reference to it, so the
    // assignments below change the listed title directly. The order of creation is the order in
    // the file, which the golden file fixes.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000201");
    t1.SeuNumero = QStringLiteral("REC201");
    t1.SetCarteira(QStringLiteral("9"));
    t1.SetNossoNumero(QStringLiteral("12345"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    // Reais takes centavos: 123456 is 1.234,56.
    t1.SetValorDocumento(Reais(123456));
    // Blanks around the kind here, and lower case in the second title, give the kind's lookup
    // untidy spellings of the same DM.
    t1.EspecieDoc = QStringLiteral(" DM ");
    t1.PercentualMulta = 2.5;
    t1.ValorMoraJuros = 0.41;
    t1.DataDesconto = Data(15, 3, 2025);
    t1.ValorDesconto = Reais(1000);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.Cidade = QStringLiteral("Chapeco");
    t1.Sacado.UF = QStringLiteral("SC");
    t1.Sacado.CEP = QStringLiteral("89800000");
    // Two lines are the least that produces a message record for Cresol, since the first line goes
    // into the detail itself.
    t1.Mensagem = {QStringLiteral("Nao receber apos o vencimento"),
                   QStringLiteral("Multa de 2,5% apos o vencimento")};

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    // A write-off request. It has no messages, so it adds a single detail to the file.
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000202");
    t2.SetCarteira(QStringLiteral("19"));
    t2.SetNossoNumero(QStringLiteral("2"));
    t2.SetVencimento(Data(31, 3, 2025));
    t2.SetValorDocumento(Reais(5000));
    t2.EspecieDoc = QStringLiteral("dm");
    t2.ValorIOF = Reais(15);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Getulio Vargas");
    t2.Sacado.Numero = QStringLiteral("1500");
    t2.Sacado.Bairro = QStringLiteral("Centro");
    t2.Sacado.Cidade = QStringLiteral("Chapeco");
    t2.Sacado.UF = QStringLiteral("SC");
    t2.Sacado.CEP = QStringLiteral("89801000");
}

// The titles of golden/cnab400_uniprime/campos.md.
void titulosUniprime(TFscBoleto &boleto)
{
    // The wallet is given as "9" here and as "09" in the next two titles, so the golden file
    // covers both spellings.
    TFscTitulo &t1 = boleto.CriarTituloNaLista();
    t1.NumeroDocumento = QStringLiteral("NF-000301");
    t1.SeuNumero = QStringLiteral("REC301");
    t1.SetCarteira(QStringLiteral("9"));
    t1.SetNossoNumero(QStringLiteral("1"));
    t1.SetVencimento(Data(10, 3, 2025));
    t1.DataDocumento = Data(5, 3, 2025);
    t1.SetValorDocumento(Reais(15000));
    t1.PercentualMulta = 2;
    // With this flag PercentualMulta is an amount, not a rate: 2,00 on a title of 150,00.
    t1.MultaValorFixo = true;
    t1.ValorMoraJuros = 0.05;
    t1.ValorAbatimento = Reais(200);
    // Instruction 0 leaves the code to the days. By the table in InstrucaoEDias, ten days give
    // 0110 when they are calendar days and 0210 when they are business days.
    t1.Instrucao1 = QStringLiteral("0");
    t1.SetDiasDeProtesto(10);
    t1.Sacado.Pessoa = TFscPessoa::pFisica;
    t1.Sacado.NomeSacado = QStringLiteral("Maria da Silva");
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Sala 2");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.Cidade = QStringLiteral("Cornelio Procopio");
    t1.Sacado.UF = QStringLiteral("PR");
    t1.Sacado.CEP = QStringLiteral("86300000");
    t1.Mensagem = {QStringLiteral("Nao receber apos 30 dias")};

    TFscTitulo &t2 = boleto.CriarTituloNaLista();
    t2.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaBaixar;
    t2.NumeroDocumento = QStringLiteral("NF-000302");
    t2.SetCarteira(QStringLiteral("09"));
    t2.SetNossoNumero(QStringLiteral("2"));
    t2.SetVencimento(Data(20, 3, 2025));
    t2.DataDocumento = Data(5, 3, 2025);
    t2.SetValorDocumento(Reais(2000));
    // The kind is spelled out here and abbreviated to OU in the third title.
    t2.EspecieDoc = QStringLiteral("Outros");
    // Instruction 99 needs no days and gives 9900.
    t2.Instrucao1 = QStringLiteral("99");
    t2.CarteiraEnvio = TFscCarteiraEnvio::tceCedente;
    t2.DataDesconto = Data(15, 3, 2025);
    t2.ValorDesconto = Reais(100);
    t2.Sacado.Pessoa = TFscPessoa::pJuridica;
    t2.Sacado.NomeSacado = QStringLiteral("Comercio Beta Ltda");
    t2.Sacado.CNPJCPF = QStringLiteral("22.333.444/0001-05");
    t2.Sacado.Logradouro = QStringLiteral("Avenida Brasil");
    t2.Sacado.Numero = QStringLiteral("1000");
    t2.Sacado.Bairro = QStringLiteral("Jardim Europa");
    t2.Sacado.Cidade = QStringLiteral("Londrina");
    t2.Sacado.UF = QStringLiteral("PR");
    t2.Sacado.CEP = QStringLiteral("86000000");

    TFscTitulo &t3 = boleto.CriarTituloNaLista();
    t3.OcorrenciaOriginal.Tipo = TFscTipoOcorrencia::toRemessaAlterarDadosEmissaoBloqueto;
    t3.NumeroDocumento = QStringLiteral("NF-000303");
    t3.SetCarteira(QStringLiteral("09"));
    t3.SetNossoNumero(QStringLiteral("7"));
    t3.SetVencimento(Data(31, 3, 2025));
    // One centavo, the smallest value, shows the zero filling of the amount.
    t3.SetValorDocumento(Reais(1));
    t3.EspecieDoc = QStringLiteral("OU");
    t3.SetDiasDeNegativacao(30);
    t3.CarteiraEnvio = TFscCarteiraEnvio::tceBanco;
    // The payer is neither a person nor a company, and its document and address stay unset, so the
    // record must be filled from empty values.
    t3.Sacado.Pessoa = TFscPessoa::pNenhum;
    t3.Sacado.NomeSacado = QStringLiteral("Jose");
}

// Generates the file in a folder of its own and returns its records as bytes. The lines end in CR
// LF and are split at LF, so each keeps its CR and an empty piece follows the last one. Tests that
// count pieces must allow for it.
QList<QByteArray> linhasDaRemessa(TFscBoleto &boleto, int numero)
{
    QTemporaryDir pasta;
    // Redirects the boleto for good: after the return DirArqRemessa names a folder that has been
    // deleted. A second call is fine because it sets a new one first.
    boleto.DirArqRemessa = pasta.path();
    // The file is read before the temporary folder goes out of scope and removes it.
    return LeArquivo(boleto.GerarRemessa(numero)).split('\n');
}

} // namespace

TEST(Correspondentes, DigitoDoNossoNumeroUmaTabela)
{
    struct Caso
    {
        const char *carteira;
        const char *nossoNumero;
        const char *digito;
    };
    // The digits fit modulo 11 over wallet and number, with weights 2 to 7 repeating from the
    // right. For 19 and 2: 2x2 + 9x7 + 1x2 = 69, remainder 3, digit 11 - 3 = 8. For 09 and 2 the
    // sum is 67, remainder 1, which gives the letter P; for 09 and 7 it is 77, remainder 0, which
    // gives 0.
    for (const Caso &caso :
         {Caso{"19", "00000000002", "8"}, Caso{"09", "00000000001", "1"}, Caso{"09", "00000000002", "P"},
          Caso{"09", "00000000007", "0"}, Caso{"09", "00000012345", "8"}, Caso{"09", "00000000000", "3"}}) {
        EXPECT_EQ(DigitoCarteiraNossoNumero(QString::fromLatin1(caso.carteira),
                                            QString::fromLatin1(caso.nossoNumero)),
                  QString::fromLatin1(caso.digito))
            << caso.carteira << caso.nossoNumero;
        // Both layouts give the same digit through their slot.
        for (auto fabrica : {&boletoCresol, &boletoUniprime}) {
            auto boleto = fabrica(QString());
            TFscTitulo &t = boleto->CriarTituloNaLista();
            t.SetCarteira(QString::fromLatin1(caso.carteira));
            t.SetNossoNumero(QString::fromLatin1(caso.nossoNumero));
            // Goes through the bank class the boleto selected, so a layout wired to another digit
            // rule would fail here even though the free function is right.
            EXPECT_EQ(boleto->Banco().BancoClass().CalcularDigitoVerificador(t),
                      QString::fromLatin1(caso.digito));
        }
    }
}

TEST(Correspondentes, NossoNumeroQuandoOBancoEmite)
{
    // Both layouts must treat the number alike when the bank issues the slip: zeros for the number
    // and a fixed digit, whatever the title holds.
    for (auto fabrica : {&boletoCresol, &boletoUniprime}) {
        auto boleto = fabrica(QString());
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetCarteira(QStringLiteral("09"));
        t.SetNossoNumero(QStringLiteral("0"));
        TFscBancoClass &b = boleto->Banco().BancoClass();
        // Number zero still gets a calculated digit: only the wallet's 9 counts, 9x7 = 63,
        // remainder 8, digit 3.
        EXPECT_EQ(b.DefineNossoNumeroEDigito(t).Digito, QStringLiteral("3")); // the client issues
        // Changed after b was obtained: the issuer must be read at each call, not remembered from
        // the start.
        boleto->Cedente().ResponEmissao = TFscResponEmissao::tbBancoEmite;
        const TNossoNumeroEDigito n = b.DefineNossoNumeroEDigito(t);
        EXPECT_EQ(n.NossoNumero, QString(11, u'0'));
        // The digit is 0 and not the calculated 3, which is what tells the two paths apart.
        EXPECT_EQ(n.Digito, QStringLiteral("0"));
        TFscTitulo &vazio = boleto->CriarTituloNaLista();
        // A title with neither wallet nor number takes the same path without failing.
        EXPECT_EQ(b.DefineNossoNumeroEDigito(vazio).Digito, QStringLiteral("0"));
    }
}

TEST(Correspondentes, Configuracao)
{
    auto cresol = boletoCresol(QString());
    const TFscBancoClass &c = cresol->Banco().BancoClass();
    // Cresol goes out under number 237 and name Bradesco, and keeps its own 133 only as the
    // correspondent number. Uniprime below uses its own 84, with 0 for the correspondent.
    EXPECT_EQ(c.fpNumero, 237);
    EXPECT_EQ(c.fpDigito, 2);
    EXPECT_EQ(c.fpNome, QStringLiteral("Bradesco"));
    EXPECT_EQ(c.fpNumeroCorrespondente, 133);
    EXPECT_EQ(c.fpTamanhoMaximoNossoNum, 11);
    EXPECT_EQ(c.fpTamanhoAgencia, 5);
    EXPECT_EQ(c.fpTamanhoConta, 7);
    EXPECT_EQ(c.fpTamanhoCarteira, 2);

    auto uniprime = boletoUniprime(QString());
    const TFscBancoClass &u = uniprime->Banco().BancoClass();
    EXPECT_EQ(u.fpNumero, 84);
    EXPECT_EQ(u.fpDigito, 1);
    EXPECT_EQ(u.fpNome, QStringLiteral("SISPRIME"));
    EXPECT_EQ(u.fpNumeroCorrespondente, 0);
    EXPECT_EQ(u.fpTamanhoMaximoNossoNum, 11);
    // Four here against five for Cresol, although the detail record gives Uniprime's agency five
    // columns as well.
    EXPECT_EQ(u.fpTamanhoAgencia, 4);
    EXPECT_EQ(u.fpTamanhoConta, 7);
    EXPECT_EQ(u.fpTamanhoCarteira, 2);
}

TEST(Cresol, Cnab400IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoCresol(pasta.path());
    titulosCresol(*boleto);
    const QString caminho = boleto->GerarRemessa(3);
    // Remittance 3 here and 12 in the Uniprime test expect the same name, so the number has no
    // part in it.
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    // The comparison yields a description of the difference, empty when the files are equal.
    // Expecting "" makes a failure print that description.
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab400_cresol/cb050301.rem"))),
              "");
}

TEST(Cresol, CamposDoCabecalhoEDoDetalhe)
{
    auto boleto = boletoCresol(QString());
    titulosCresol(*boleto);
    // The header has 30 columns for the name, so it is put in capitals and cut right after
    // EXEMPLO.
    boleto->Cedente().Nome = QStringLiteral("Comercial de Alimentos Exemplo Ltda"); // 35 characters
    // GetObject counts from 0. The reference is to the listed title, so the changes below reach
    // the generated file.
    TFscTitulo &t = *boleto->ListadeBoletos().GetObject(0);
    t.MultaValorFixo = true; // 5,00 on 200,00: 2,5 %
    t.PercentualMulta = 5;
    t.SetValorDocumento(Reais(20000));
    t.Mensagem = {QStringLiteral("um"),     QStringLiteral("dois"),  QStringLiteral("tres"),
                  QStringLiteral("quatro"), QStringLiteral("cinco"), QStringLiteral("seis")};
    const QList<QByteArray> l = linhasDaRemessa(*boleto, 3);
    EXPECT_EQ(l[0].mid(46, 30), QByteArray("COMERCIAL DE ALIMENTOS EXEMPL"
                                           "O"));
    // A fixed fine is turned into a rate: 5,00 / 200,00 = 2,5 %. The field holds the flag 2 and
    // then 0250, the rate with two decimals.
    EXPECT_EQ(l[1].mid(65, 5), QByteArray("20250"));
    EXPECT_EQ(l[2].mid(1, 80).trimmed(), QByteArray("DOIS"));
    EXPECT_EQ(l[2].mid(241, 80).trimmed(), QByteArray("CINCO")); // line 6 is dropped
    // The first line's place in the detail is 12 columns wide and filled with blanks.
    EXPECT_EQ(l[1].mid(314, 12), QByteArray("UM          "));

    // One message line: no message record.
    t.Mensagem = {QStringLiteral("um")};
    // The same boleto is generated again, and the edit to the title must show in the new file.
    const QList<QByteArray> semRegistro = linhasDaRemessa(*boleto, 3);
    ASSERT_EQ(semRegistro.size(), 5); // header, two details, trailer and the empty piece after the last CR LF
    // Index 2, the message record before, is now the second title's detail. Its sequence number
    // must close up to 3, since records are numbered as they are written.
    EXPECT_EQ(semRegistro[2].left(1), QByteArray("1"));
    EXPECT_EQ(semRegistro[2].mid(394, 6), QByteArray("000003"));
}

TEST(Cresol, OcorrenciasEEspecies)
{
    auto boleto = boletoCresol(QString());
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    using T = TFscTipoOcorrencia;
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaAlterarDadosEmissaoBloqueto), QStringLiteral("01"));
    // The code depends on the bank: this occurrence is 11 here and 19 for Uniprime.
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), QStringLiteral("11"));
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaOutrasOcorrencias), QStringLiteral("31"));
}

TEST(Uniprime, Cnab400IgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = boletoUniprime(pasta.path());
    titulosUniprime(*boleto);
    const QString caminho = boleto->GerarRemessa(12);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(DiferencaDeArquivos(LeArquivo(caminho),
                                  LeArquivo(PastaGolden + QStringLiteral("cnab400_uniprime/cb050301.rem"))),
              "");
}

// The function returns four digits, a two-digit instruction followed by two digits of days, and
// throws when the days are out of range.
TEST(Uniprime, InstrucaoEDias)
{
    auto boleto = boletoUniprime(QString());
    struct Caso
    {
        const char *instrucao;
        int diasProtesto;
        TFscTipoDiasIntrucao tipo;
        int diasNegativacao;
        const char *esperado; // empty: the days message
    };
    const auto C = TFscTipoDiasIntrucao::diCorridos;
    const auto U = TFscTipoDiasIntrucao::diUteis;
    // With instruction 0 the days choose the code: 01 for calendar days, 02 for business days, 07
    // for negative listing and 0300 without days. The limits 5 and 55 are accepted; 4 and 56 are
    // refused. Instruction 1 demands days, so zero days are refused; 6 ignores the ten days it is
    // given; "x", not being a number, counts as 0.
    for (const Caso &caso :
         {Caso{"0", 0, C, 0, "0300"}, Caso{"0", 10, C, 0, "0110"}, Caso{"0", 5, C, 0, "0105"},
          Caso{"0", 55, C, 0, "0155"}, Caso{"0", 4, C, 0, ""}, Caso{"0", 56, C, 0, ""},
          Caso{"0", 10, U, 0, "0210"}, Caso{"0", 0, C, 30, "0730"}, Caso{"99", 0, C, 0, "9900"},
          Caso{"6", 10, C, 0, "0000"}, Caso{"1", 0, C, 0, ""}, Caso{"x", 0, C, 0, "0300"}}) {
        // A new title for each case, so no days or day type carry over from the one before.
        TFscTitulo &t = boleto->CriarTituloNaLista();
        t.SetVencimento(Data(10, 3, 2025)); // a Monday
        t.Instrucao1 = QString::fromLatin1(caso.instrucao);
        // The due date and the day type are in place before the count of days is given.
        t.SetTipoDiasProtesto(caso.tipo);
        t.SetDiasDeProtesto(caso.diasProtesto);
        t.SetDiasDeNegativacao(caso.diasNegativacao);
        const QString erro =
            ErroDe([&] { EXPECT_EQ(InstrucaoUniprime(t), QString::fromLatin1(caso.esperado)); });
        if (QByteArray(caso.esperado).isEmpty())
            EXPECT_EQ(erro,
                      QStringLiteral(
                          "O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"))
                << caso.instrucao << " " << caso.diasProtesto;
        else
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
}

TEST(Uniprime, CamposDoCabecalhoEDoDetalhe)
{
    auto boleto = boletoUniprime(QString());
    titulosUniprime(*boleto);
    TFscTitulo &t = *boleto->ListadeBoletos().GetObject(0);
    t.Mensagem = {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres"),
                  QStringLiteral("quatro"), QStringLiteral("cinco")};
    const QList<QByteArray> l = linhasDaRemessa(*boleto, 12);
    EXPECT_EQ(l[0].mid(76, 3), QByteArray("084"));
    EXPECT_EQ(l[0].mid(79, 15), QByteArray("SISPRIME       "));
    // The remittance number follows MX in seven digits: 12 becomes 0000012.
    EXPECT_EQ(l[0].mid(108, 9), QByteArray("MX0000012"));
    // Agency 123 is filled with zeros to five columns.
    EXPECT_EQ(l[1].mid(24, 5), QByteArray("00123"));
    EXPECT_EQ(l[2].mid(241, 80).trimmed(), QByteArray("QUATRO")); // line 5 is dropped
    const TFscBancoClass &b = boleto->Banco().BancoClass();
    using T = TFscTipoOcorrencia;
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtesto), QStringLiteral("19"));
    EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(T::toRemessaCancelarInstrucaoProtestoBaixa), QStringLiteral("18"));
}

TEST(Correspondentes, RecusasNaoDeixamArquivo)
{
    const QString cnab240 = QStringLiteral("CNAB 240 não implementado para esse Banco!");
    {
        QTemporaryDir pasta;
        auto boleto = boletoCresol(pasta.path());
        titulosCresol(*boleto);
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        // A two-character account digit is set as well, so the expected message shows that the
        // layout is refused before this value matters.
        boleto->Cedente().ContaDigito = QStringLiteral("12");
        EXPECT_EQ(ErroDe([&] { boleto->GerarRemessa(3); }), cnab240);
        EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
        // Refused before any record: the assignor is left as it was.
        EXPECT_TRUE(boleto->Cedente().DigitoVerificadorAgenciaConta.isEmpty());
    }
    {
        QTemporaryDir pasta;
        auto boleto = boletoUniprime(pasta.path());
        titulosUniprime(*boleto);
        boleto->LayoutRemessa = TFscLayoutRemessa::c240;
        EXPECT_EQ(ErroDe([&] { boleto->GerarRemessa(12); }), cnab240);
        // The folder must be empty, with no partial file left behind.
        EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
    }
    {
        // Four protest days on the second title: the whole remittance stops, no file.
        QTemporaryDir pasta;
        auto boleto = boletoUniprime(pasta.path());
        titulosUniprime(*boleto);
        // The fault is in the second title, so a valid one comes before it when the remittance
        // stops.
        TFscTitulo &t = *boleto->ListadeBoletos().GetObject(1);
        // Replaces the 99 set by titulosUniprime, which would not look at the days.
        t.Instrucao1 = QStringLiteral("0");
        t.SetDiasDeProtesto(4);
        EXPECT_EQ(
            ErroDe([&] { boleto->GerarRemessa(12); }),
            QStringLiteral("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"));
        EXPECT_TRUE(ArquivosDe(pasta.path()).isEmpty());
    }
}

TEST(Correspondentes, CarteiraAgenciaEContaNaoNumericas)
{
    auto boleto = boletoCresol(QString());
    titulosCresol(*boleto);
    boleto->Cedente().SetAgencia(QStringLiteral("AB"));
    boleto->ListadeBoletos().GetObject(0)->SetCarteira(QStringLiteral("X"));
    // Values that are not numbers become zeros instead of stopping the remittance: wallet X gives
    // 000 and agency AB gives 00000. The account is numeric and is only widened, from 98765 to
    // 0098765.
    const QList<QByteArray> l = linhasDaRemessa(*boleto, 3);
    EXPECT_EQ(l[1].mid(21, 3), QByteArray("000"));
    EXPECT_EQ(l[1].mid(24, 5), QByteArray("00000"));
    EXPECT_EQ(l[1].mid(29, 7), QByteArray("0098765"));
}

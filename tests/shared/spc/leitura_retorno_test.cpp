/*
 * Runs XML answers, held as text, through LeRetornoConsulta and checks the TRetornosSPC that comes
 * out. One full answer is checked member by member, then a table of small answers covers the
 * choices and gaps, and a last test covers input that must raise ErroXmlSpc. The tests reach the
 * reader through one helper that fixes the document and the query time, so a case varies just the
 * answer, the consumer type and the environment.
 */
#include <gtest/gtest.h>

#include "shared/spc/retornos_spc.h"
#include "spc_respostas.h"

using namespace tavil::shared::spc;
namespace r = tavil::test::spc;

namespace {

// Fixed instead of read from the clock, so dataConsulta can be compared exactly.
const QDateTime kAgora(QDate(2024, 6, 1), QTime(10, 20, 30));

// The defaults describe a person queried in the homologation environment; a company case has to
// pass TConsumidor::J itself, because the type steers which element is read.
TRetornosSPC le(const QByteArray &resposta, TConsumidor tipo = TConsumidor::F,
                TAmbiente ambiente = TAmbiente::homolog)
{
    return LeRetornoConsulta(resposta, QStringLiteral("11144477735"), tipo, ambiente, kAgora);
}

TEST(LeRetornoConsulta, APersonWithEveryGroupFillsEveryMember)
{
    const TRetornosSPC a = le(r::RespostaCompleta());
    EXPECT_EQ(a.dataConsulta, kAgora);
    EXPECT_EQ(a.ambiente, QStringLiteral("HOMOLOGACAO"));
    EXPECT_EQ(a.protocolo_numero, QStringLiteral("20240001"));
    EXPECT_EQ(a.protocolo_digito, QStringLiteral("7"));
    // ASSERT ends the test here if the consumer is absent, before the next line dereferences it.
    // The size checks before indexed access below serve the same purpose.
    ASSERT_TRUE(a.Consumidor);
    const consumidor2 &c = *a.Consumidor;
    EXPECT_EQ(c.cpfCnpj, QStringLiteral("11144477735"));
    EXPECT_EQ(c.nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(c.rg, QStringLiteral("12345678"));
    EXPECT_EQ(c.dataNascimento, QDate(1980, 3, 15));
    EXPECT_EQ(c.situacaoDocumento, QStringLiteral("REGULAR"));
    EXPECT_EQ(c.nomeFantasia, QStringLiteral("MARIA MODAS"));
    EXPECT_EQ(c.sexo, QStringLiteral("F"));
    // The optional has to stay empty rather than hold some default date.
    EXPECT_FALSE(c.dataFundacao);
    EXPECT_EQ(c.consumidorContato->dddFixo, QStringLiteral("11"));
    EXPECT_EQ(c.consumidorContato->numeroFixo, QStringLiteral("33334444"));
    const consumidorEndereco2 &e = *c.consumidorEndereco;
    EXPECT_EQ(e.logradouro, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(e.bairro, QStringLiteral("CENTRO"));
    // The number is an integer, so the letter after the digits is dropped. A text with no digits
    // at all gives 0, as a case in CannedAnswers shows.
    EXPECT_EQ(e.numero, 12); // "12A"
    EXPECT_EQ(e.cep, QStringLiteral("01001000"));
    EXPECT_EQ(e.cidade, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(e.uf, QStringLiteral("SP"));

    ASSERT_EQ(a.Protestos.size(), 3u);
    // Protest values are kept as text, so the comparison is on the characters and "1234.50" would
    // not match.
    EXPECT_EQ(a.Protestos[0].valor, QStringLiteral("1234.5"));
    EXPECT_EQ(a.Protestos[0].data, QDate(2023, 5, 11));
    EXPECT_EQ(a.Protestos[2].cartorio, QStringLiteral("3 TABELIAO"));
    EXPECT_EQ(a.Protestos[0].cidadeEstado, QStringLiteral("SAO PAULO/SP"));

    ASSERT_EQ(a.RegistrosCheque.size(), 1u);
    const registroCheque2 &ch = a.RegistrosCheque[0];
    EXPECT_EQ(ch.associado->nomeFantasia, QStringLiteral("CDL SP | LOJA X"));
    EXPECT_EQ(ch.dataRegistro, QDate(2023, 1, 2));
    // The cheque value is an XsDecimal, unlike the protest, SPC and lawsuit values in this test,
    // which are plain text.
    EXPECT_EQ(ch.valorRegistro, XsDecimal{QStringLiteral("150.00")});
    EXPECT_EQ(ch.motivoRegistro, QStringLiteral("SEM FUNDOS"));
    EXPECT_EQ(ch.dataEmissao, QDate(2022, 12, 30));

    ASSERT_EQ(a.Registros.size(), 1u);
    const registroSPC2 &s = a.Registros[0];
    EXPECT_EQ(s.associado->nomeFantasia, QStringLiteral("BANCO Y"));
    EXPECT_EQ(s.associado->telefone, QStringLiteral("11 40004000"));
    EXPECT_EQ(s.dataPublicacao, QDate(2022, 6, 1));
    EXPECT_EQ(s.dataVencimento, QDate(2022, 5, 1));
    EXPECT_EQ(s.origemRegistro, QStringLiteral("SPC BRASIL"));
    EXPECT_EQ(s.valor, QStringLiteral("500.00"));
    EXPECT_EQ(s.motivoRegistro, QStringLiteral("COMPRADOR"));
    EXPECT_EQ(s.contrato, QStringLiteral("C123"));

    ASSERT_EQ(a.CCFs.size(), 1u);
    EXPECT_EQ(a.CCFs[0].quantidadeCheques, 3);
    EXPECT_EQ(a.CCFs[0].alineaDevolucao, QStringLiteral("SEM FUNDOS COD:12"));
    EXPECT_EQ(a.CCFs[0].banco, QStringLiteral("001 - BANCO DO BRASIL"));
    EXPECT_EQ(a.CCFs[0].agencia, QStringLiteral("0001"));
    EXPECT_EQ(a.CCFs[0].dataInclusao, QDate(2021, 7, 7));
    EXPECT_EQ(a.CCFs[0].dataUltimaOcorrencia, QDate(2021, 7, 7));

    ASSERT_EQ(a.acoes.size(), 1u);
    EXPECT_EQ(a.acoes[0].vara, QStringLiteral("2 VARA CIVEL"));
    EXPECT_EQ(a.acoes[0].cidade, QStringLiteral("CAMPINAS / SP"));
    EXPECT_EQ(a.acoes[0].tipo, QStringLiteral("EXECUCAO"));
    EXPECT_EQ(a.acoes[0].valor, QStringLiteral("10000"));
    EXPECT_EQ(a.acoes[0].dataOcorrencia, QDate(2020, 2, 2));

    // Self-closing details are all read; the summary is no participation.
    ASSERT_EQ(a.participacoes.size(), 2u);
    EXPECT_EQ(a.participacoes[1].nome, QStringLiteral("EMPRESA B"));
    EXPECT_EQ(a.participacoes[0].documento, QStringLiteral("11222333000181"));
    ASSERT_EQ(a.participacoes[0].socios.size(), 1u);
    EXPECT_EQ(a.participacoes[0].socios[0].cargo, QStringLiteral("SOCIO"));
    EXPECT_EQ(a.participacoes[0].socios[0].dataEntrada, QDate(2015, 1, 1));
    EXPECT_EQ(a.participacoes[0].socios[0].participacao, QStringLiteral("50"));

    // The 3-month score's tipo-cliente-score comes before its score.
    ASSERT_TRUE(a.score3meses);
    EXPECT_EQ(a.score3meses->indice, QStringLiteral("750"));
    EXPECT_EQ(a.score3meses->probabilidade, QStringLiteral("12.345"));
    EXPECT_EQ(a.score3meses->mensagemInterpretativaScore, QStringLiteral("Risco baixo"));
    EXPECT_EQ(a.score3meses->horizonte, QStringLiteral("3"));
    EXPECT_EQ(a.score3meses->classeRisco, QStringLiteral("B"));
    ASSERT_TRUE(a.score12meses);
    EXPECT_EQ(a.score12meses->indice, QStringLiteral("640"));
    // Filling the 3-month and 12-month scores must leave this third score member empty.
    EXPECT_FALSE(a.score);
}

// One row of the table below. The name goes into failure messages through SCOPED_TRACE, and each
// row brings its own checks because the rows look at different members.
struct Caso
{
    const char *nome;
    QByteArray resposta;
    TConsumidor tipo;
    std::function<void(const TRetornosSPC &)> confere;
};

TEST(LeRetornoConsulta, CannedAnswers)
{
    const QByteArray empresa =
        "<consumidor><consumidor-pessoa-juridica razao-social=\"EMPRESA X LTDA\" inscricao-estadual=\"123\" "
        "data-fundacao=\"2001-02-03\" nome-comercial=\"X\"><situacao-cnpj descricao-situacao=\"ATIVA\"/>"
        "</consumidor-pessoa-juridica></consumidor>";
    // In the two protest rows the announced count and the details sent disagree on purpose. A
    // summary of 2 with 3 details gives 3 protests, and a summary of 3 with 2 details gives 2, so
    // the details decide the size and the summary neither cuts nor pads the list.
    const Caso casos[] = {
        {"company takes razao-social", r::EnvelopeResposta(empresa), TConsumidor::J,
         [](const TRetornosSPC &a) {
             // The name comes from razao-social and not from nome-comercial, which is "X" here.
             // The state registration lands in rg, the member that holds the identity card number
             // for a person.
             EXPECT_EQ(a.Consumidor->nome, QStringLiteral("EMPRESA X LTDA"));
             EXPECT_EQ(a.Consumidor->rg, QStringLiteral("123"));
             EXPECT_EQ(a.Consumidor->situacaoDocumento, QStringLiteral("ATIVA"));
             EXPECT_EQ(a.Consumidor->dataFundacao, QDate(2001, 2, 3));
         }},
        {"company query on a person's element", r::EnvelopeResposta(r::kConsumidorPessoa), TConsumidor::J,
         [](const TRetornosSPC &a) {
             // The queried type decides which element is read, not the element that happens to be
             // present. A company query on a person's answer therefore yields a consumer whose
             // texts are empty, and no error. A null QString equals an empty one in this
             // comparison.
             EXPECT_EQ(a.Consumidor->nome, QString());
             EXPECT_EQ(a.Consumidor->rg, QString());
         }},
        {"summary of 2 with 3 details", r::EnvelopeResposta(r::kConsumidorPessoa + r::Protestos(2, 3)),
         TConsumidor::F, [](const TRetornosSPC &a) { EXPECT_EQ(a.Protestos.size(), 3u); }},
        {"summary of 3 with 2 details", r::EnvelopeResposta(r::kConsumidorPessoa + r::Protestos(3, 2)),
         TConsumidor::F, [](const TRetornosSPC &a) { EXPECT_EQ(a.Protestos.size(), 2u); }},
        {"no consumidor", r::EnvelopeResposta("<mensagem>nada</mensagem>"), TConsumidor::F,
         [](const TRetornosSPC &a) {
             // A missing consumer is not an error: the query time, environment and protocol are
             // still filled, while the consumer and the groups stay empty.
             EXPECT_FALSE(a.Consumidor);
             EXPECT_EQ(a.dataConsulta, kAgora);
             EXPECT_EQ(a.ambiente, QStringLiteral("HOMOLOGACAO"));
             EXPECT_EQ(a.protocolo_numero, QStringLiteral("20240001"));
             EXPECT_TRUE(a.Protestos.empty());
             EXPECT_FALSE(a.score3meses);
         }},
        {"no 12-month score",
         r::EnvelopeResposta(r::kConsumidorPessoa +
                             "<spc-score-3-meses score=\"1\" tipo-cliente-score=\"A\"/>"),
         TConsumidor::F,
         [](const TRetornosSPC &a) {
             // The two scores are independent, so one can be present without the other.
             EXPECT_TRUE(a.score3meses);
             EXPECT_FALSE(a.score12meses);
         }},
        {"empty and 1899 dates are absent; an address without digits is 0",
         r::EnvelopeResposta("<consumidor><consumidor-pessoa-fisica nome=\"A\" data-nascimento=\"\" "
                             "data-fundacao=\"1899-12-30T00:00:00\"/></consumidor><ultimo-endereco-informado>"
                             "<detalhe-ultimo-endereco-informado><endereco numero=\"SN\"/>"
                             "</detalhe-ultimo-endereco-informado></ultimo-endereco-informado>"),
         TConsumidor::F,
         [](const TRetornosSPC &a) {
             // An empty attribute and the day 1899-12-30, even with a time part, both count as no
             // date. Code that reads these members has to test the optional first.
             EXPECT_FALSE(a.Consumidor->dataNascimento);
             EXPECT_FALSE(a.Consumidor->dataFundacao);
             // "SN" has no digits and becomes 0, so a caller cannot tell it from an address sent
             // with the number 0.
             EXPECT_EQ(a.Consumidor->consumidorEndereco->numero, 0);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.confere(le(c.resposta, c.tipo, TAmbiente::homolog));
    }
    // Checked outside the table because the loop passes homolog for every row.
    EXPECT_EQ(le(r::RespostaCompleta(), TConsumidor::F, TAmbiente::producao).ambiente,
              QStringLiteral("PRODUCAO"));
}

TEST(LeRetornoConsulta, BadCountsDatesAndTextsFailTheReading)
{
    // The summary is required although its count need not match the details: a detail without any
    // summary fails the whole reading.
    const QByteArray semResumo = "<protesto><detalhe-protesto valor=\"1\"/></protesto>";
    // The summary is present here, but the detail lacks its own cheque count, which must fail
    // instead of being read as 0.
    const QByteArray ccfSemQuantidade =
        "<ccf><resumo quantidade-total=\"1\"/><detalhe-ccf data-ultimo-cheque=\"2021-01-01\"/></ccf>";
    // A count has to be a whole number; "2,5" is neither rounded nor cut to 2.
    const QByteArray contagem = "<spc><resumo quantidade-total=\"2,5\"/></spc>";
    // A date that is present but not in year-month-day form is an error, in contrast to an empty
    // date, which is merely absent.
    const QByteArray dataRuim = "<protesto><resumo quantidade-total=\"1\"/><detalhe-protesto "
                                "data-protesto=\"15/03/1980\"/></protesto>";
    // Each group follows a consumer that other cases read without error, so the exception comes
    // from the group under test.
    for (const QByteArray &grupo : {semResumo, ccfSemQuantidade, contagem, dataRuim}) {
        SCOPED_TRACE(grupo.toStdString());
        EXPECT_THROW(le(r::EnvelopeResposta(r::kConsumidorPessoa + grupo)), ErroXmlSpc);
    }
    // Plain text in place of XML, such as a gateway's error page, must raise the same exception
    // type as bad content.
    EXPECT_THROW(le("Service Temporarily Unavailable <html>"), ErroXmlSpc);
    // A document type's external entities are neither fetched nor expanded.
    const TRetornosSPC a =
        le("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
           "<x><consumidor><consumidor-pessoa-fisica nome=\"A\"><n>&e;</n></consumidor-pessoa-fisica>"
           "</consumidor></x>");
    // The entity stands in the text of an element, and the reading still completes with the name
    // intact. The root is a plain x, so the consumer is found without the usual envelope.
    ASSERT_TRUE(a.Consumidor);
    EXPECT_EQ(a.Consumidor->nome, QStringLiteral("A"));
    // The same entity inside an attribute value is different: XML forbids references to external
    // entities there, so the document is not well formed and the reading fails.
    EXPECT_THROW(le("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                    "<x><consumidor><consumidor-pessoa-fisica nome=\"&e;\"/></consumidor></x>"),
                 ErroXmlSpc);
}

} // namespace

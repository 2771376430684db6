// Return files handed to the receiving list on the test database: the titles found among the open
// receivables, the banks' questions, the Banco do Brasil and Banrisul payment dates, the rejected-boleto
// list, the notary-protest data stored, and bad files leaving the list as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "contas_fixture.h"

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/retorno/importacao_retorno.h"
#include "backoffice/finance/receivables/retorno/linhas_retorno.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "backoffice/finance/receivables/retorno_importado.h"
#include "linha_fixa.h"
#include "platform/core/format.h"
#include "platform/db/transaction.h"

namespace tavil::test {

using namespace backoffice::contas;
using namespace backoffice::retorno;
using platform::Currency;

namespace {

// Takes the line's length and pairs of column and text. Columns count from 1, as in the bank
// layouts, so {1, "0"} fills the first character of the line.
const auto linha = LinhaFixa;

// The folder name picks the sample file. The root comes from a macro that must expand to a string
// literal, since it is joined to the rest of the path by the compiler.
TArquivoRetorno golden(const char *pasta)
{
    return LeArquivoRetorno(QStringLiteral(TAVIL_GOLDEN_RETORNO "/%1/retorno.ret").arg(QLatin1String(pasta)));
}

// This question is told alone after a refused title, but it is also the tail of the longer message
// about a line that could not be imported, so the checks use it both ways.
const QString kContinuar = QStringLiteral("Deseja continuar importando o arquivo?");
const QString kDataBB = QStringLiteral("Deseja utilizar a data de pagamento registrada no arquivo?");

} // namespace

// Each test stores receivables with receber, queues the answers in hook->answers, runs importa and
// then compares linhasLista() and mensagens(). The list, the context and the options are members,
// so a test that imports twice carries the first result into the second unless it clears the list
// itself.
class RetornoImportacaoTest : public ContasTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: exec, conexao() and hook, used here and in the tests, come
        // from it.
        ContasTest::SetUp();
        // With no bank account stored, the payment method falls back to the bank's default name,
        // which is what the Santander test expects. The Itaú test inserts the one account it
        // needs.
        exec(QStringLiteral("delete from TB_BANCO_CTA"));
        // The protest return's header must carry this code: a file with "999" is refused and one
        // with "123" is read.
        parametro("CARTORIO_CODIGO_APRESENTANTE", "123");
        parametro("CONSIDERA_VALOR_PAGO", "0");
        lista.Limpa();
        contexto.conexao = &conexao();
        // The rejected-boleto list is written here. QTemporaryDir removes the folder with the
        // fixture, so no report outlives its test.
        opcoes.pastaRelatorios = pasta.path();
        // Replaces the opening of a report by noting its path, so a test starts no viewer and can
        // check what would have been opened.
        opcoes.abre = [this](const QString &a) { abertos << a; };
    }

    // Deletes before inserting, so the key ends with exactly one row whether or not the database
    // already had it.
    void parametro(const char *chave, const char *valor)
    {
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1'").arg(QLatin1String(chave)));
        exec(QStringLiteral(
                 "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                 "(next value for GEN_TB_PARAMETRO_ID, '%1', '%2', 0)")
                 .arg(QLatin1String(chave), QLatin1String(valor)));
    }

    // Stores an open receivable of customer 123, due in ten days, and returns its id for the rows
    // that must point to it. Two calls with one document make two open receivables, which is how
    // the tests set up duplicates. The value is written the Brazilian way, "100,50".
    int receber(const char *documento, const char *valor, const char *nossoNumero = nullptr)
    {
        // The id is drawn from the generator before the insert because the boleto row and the
        // caller need it too.
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_ID, 1) from rdb$database"));
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE) values (%1, '%2', 'Venda', current_date, "
                 "current_date + 10, %3, 'D', 123)")
                 .arg(id)
                 .arg(QString::fromUtf8(documento))
                 .arg(reais(valor).toPlainString()));
        // Without a bank number there is no boleto row at all, so such a receivable can be found
        // by its document but not through the boletos.
        if (nossoNumero)
            exec(QStringLiteral(
                     "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, INV_TRANSMIT) values (%1, '%2', "
                     "'S')")
                     .arg(id)
                     .arg(QLatin1String(nossoNumero)));
        return id;
    }

    // The result has three outcomes: empty when the file is not a bank's, lido false when it was
    // refused or cancelled, and lido true when it was read, even if no title entered the list.
    std::optional<TResultadoImportacao> importa(const TArquivoRetorno &a)
    {
        return ImportaRetornoBancario(lista, contexto, a, opcoes);
    }

    // Gives each row as document, received value and settlement date, in list order, for example
    // "DOC-77 20,00 05/03/2025". The walk leaves the dataset's cursor at the end.
    QStringList linhasLista()
    {
        QStringList r;
        auto &d = lista.contas();
        d.checkBrowseMode();
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1 %2 %3")
                     .arg(d.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                          FormataValorVirgula(d.fieldByName(QStringLiteral("VLR_RECEB")).asCurrency()),
                          d.fieldByName(QStringLiteral("DT_BAIXA"))
                              .asDate()
                              .toString(QStringLiteral("dd/MM/yyyy")));
        return r;
    }

    // The settlement date expected wherever the file's own payment date is not used. It is built
    // from the fixture's hoje and not from the clock.
    QString hojeTexto() const { return hoje.toString(QStringLiteral("dd/MM/yyyy")); }

    // A duplicate picker that records the candidates' ids of each question and picks the first or the last.
    static EscolheDuplicidade registraEscolhas(std::vector<std::vector<int>> &escolhas, bool primeiro)
    {
        // The vector is captured by reference and must outlive every use of the picker, while
        // primeiro is copied. The candidates must not be empty, since front() and back() are
        // undefined on an empty vector.
        return [&escolhas, primeiro](const std::vector<TContaDuplicada> &candidatos) {
            std::vector<int> ids;
            for (const auto &c : candidatos)
                ids.push_back(c.id);
            escolhas.push_back(ids);
            return primeiro ? candidatos.front().id : candidatos.back().id;
        };
    }

    TListaRecebimento lista;
    TContextoRecebimento contexto;
    TOpcoesImportacao opcoes;
    QTemporaryDir pasta;
    // Paths handed to the opener, in order. An import without rejected boletos should add nothing
    // here.
    QStringList abertos;
};

TEST_F(RetornoImportacaoTest, SantanderTitlesEnterTheListAndTheSameFileTwiceAddsNothing)
{
    // Document and value match the two titles of the sample file, so both enter without a question
    // and the total is 100,50 + 20,00 = 120,50.
    receber("0012345-67", "100,50");
    receber("DOC-77", "20");
    const auto r = importa(golden("cnab400_033"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->lido);
    EXPECT_TRUE(r->continuar);
    EXPECT_EQ(FormataValorVirgula(r->recebido), "120,50");
    EXPECT_EQ(r->formaPagamento.value_or(QString()), "Banco Santander");
    EXPECT_EQ(r->historico, "Cred Cobrança SANTANDER");
    EXPECT_EQ(linhasLista(),
              (QStringList{"0012345-67 100,50 " + hojeTexto(), "DOC-77 20,00 " + hojeTexto()}));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();

    // read again: each title is refused by the list, and a No to Santander's question ends the import
    hook->answers = {platform::AnswerNo};
    // The list still holds both titles from the first reading, which is what makes the second one
    // refuse them.
    const auto de_novo = importa(golden("cnab400_033"));
    EXPECT_FALSE(de_novo->continuar);
    EXPECT_EQ(de_novo->recebido, Currency());
    // DOC-77 is not mentioned: the No given after the first refusal stops the reading before the
    // second title is tried.
    EXPECT_EQ(mensagens(),
              (QStringList{"A conta 0012345-67 já encontra-se na lista de contas a receber.", kContinuar}));
    EXPECT_EQ(lista.TotalItens(), 2);
}

TEST_F(RetornoImportacaoTest, ASettledReceivableIsRefusedAndTheOtherBanksGoOnToTheClosing)
{
    const int id = receber("BB-0001", "12,34");
    // A settlement row for the full 12,34 is what makes the receivable count as received. The
    // receivable's own row is not touched.
    exec(QStringLiteral(
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) values "
             "(gen_id(GEN_TB_CTAREC_BAIXA_ID, 1), %1, current_date, 12.34, 'B')")
             .arg(id));
    // This one is open, yet the list ends empty, which shows that the No stopped the reading and
    // did not just skip BB-0001.
    receber("BB-0002", "43,21");
    hook->answers = {platform::AnswerNo};
    const auto r = importa(golden("cnab400_001"));
    // Banco do Brasil's No ends the reading but keeps the continue flag
    EXPECT_TRUE(r->continuar);
    EXPECT_EQ(mensagens(),
              (QStringList{"A conta BB-0001 não foi encontrada ou já foi recebida.", kContinuar}));
    EXPECT_EQ(lista.TotalItens(), 0);
}

TEST_F(RetornoImportacaoTest, ItauFindsItsTitlesThroughTheBoletosAndNamesTheAccountOfTheHeader)
{
    // The third argument stores the bank number in the boleto row, and the title is matched
    // through it. The documents seen in the list come from the receivables found.
    receber("ITAU-1", "101,50", "000000000111");
    receber("ITAU-2", "50", "222222222229");
    receber("ITAU-3", "30", "333333333335");
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, AGENCIA, CONTA) values "
        "(7, 120, 'A', 'ITAU LOJA', '0123', '45678-1')"));
    hook->answers = {platform::AnswerNo};
    const auto r = importa(golden("cnab400_341"));
    EXPECT_EQ(r->formaPagamento.value_or(QString()), "ITAU LOJA");
    EXPECT_FALSE(r->continuar);
    EXPECT_EQ(linhasLista(), (QStringList{"ITAU-1 101,50 " + hojeTexto(), "ITAU-2 50,00 " + hojeTexto(),
                                          "ITAU-3 30,00 " + hojeTexto()}));
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last(),
              "Não foi possível importar a linha 5.\rNúmero do documento pesquisado: \"\".\r\r" + kContinuar);
    // an account elsewhere keeps the default text
    exec(QStringLiteral("update TB_BANCO_CTA set AGENCIA = '999'"));
    // The agency asked for, 0123, no longer matches the stored 999, so the text passed in as
    // default comes back.
    EXPECT_EQ(DescricaoContaBancaria(conexao(), QStringLiteral("Banco Itaú"), QStringLiteral("0123"),
                                     QStringLiteral("00456781")),
              "Banco Itaú");
}

TEST_F(RetornoImportacaoTest, Cnab240FindsByNossoNumeroAndListsTheRejectedBoletos)
{
    // This receivable has a bank number, while the next one has none and must be found by its
    // document. One file thus exercises both lookups.
    receber("000012345-01", "100", "140000000123");
    receber("1234567-01", "49");
    auto r = importa(golden("cnab240_104"));
    EXPECT_EQ(linhasLista(),
              (QStringList{"000012345-01 100,00 " + hojeTexto(), "1234567-01 49,00 " + hojeTexto()}));
    // With no rejection in the file no report is written, and the path stays empty.
    EXPECT_TRUE(r->arquivoRejeitados.isEmpty());

    // Empties the list so that the count of 3 below belongs to the second file alone.
    lista.Limpa();
    receber("1234567890", "15");
    receber("SEU-NUM-9", "7");
    receber("000000555-1", "3");
    r = importa(golden("cnab240_033"));
    EXPECT_EQ(lista.TotalItens(), 3);
    // The name is the bank's name joined directly to the fixed text and today's date in ISO order,
    // so the expected path must be built with the same hoje.
    const QString esperado =
        QDir(pasta.path())
            .filePath(QStringLiteral("BANCO SANTANDERBoletos_rejeitados_") +
                      hoje.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"));
    EXPECT_EQ(r->arquivoRejeitados, esperado);
    // Exactly one opening, with the same path the result reports.
    EXPECT_EQ(abertos, QStringList{esperado});
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Documento rejeitado: REJ-01\r\n");
    // The mask keeps the read bits of group and others. An empty result means neither is set, so a
    // change in how the report is created must keep it readable by its owner alone.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(RetornoImportacaoTest, BancoDoBrasilAsksOnceWhetherToUseTheFilesPaymentDate)
{
    for (const bool sim : {true, false}) {
        // Names the answer in a failure message, since both passes run the same checks.
        SCOPED_TRACE(sim);
        // The receivables of the previous pass must go. Otherwise receber would store the same
        // documents again and each title would find two open receivables.
        ContasTest::esvazia();
        lista.Limpa();
        hook->clear();
        receber("000004321-00", "120");
        receber("000004322-00", "80");
        hook->answers = {sim ? platform::AnswerYes : platform::AnswerNo};
        importa(golden("cnab240_001"));
        // Two titles with two different dates still raise one question, so the answer holds for
        // the whole file.
        EXPECT_EQ(mensagens(), QStringList{kDataBB});
        // After a Yes each title keeps its own date, 05/03 and 06/03, and the file has no single
        // common one. After a No both are settled today.
        EXPECT_EQ(
            linhasLista(),
            sim ? (QStringList{"000004321-00 120,00 05/03/2025", "000004322-00 80,00 06/03/2025"})
                : (QStringList{"000004321-00 120,00 " + hojeTexto(), "000004322-00 80,00 " + hojeTexto()}));
    }
}

TEST_F(RetornoImportacaoTest, BanrisulTakesTheTypedDateOrTheFilesAndACancelledPromptAddsNothing)
{
    // An empty escolha stands for the cancelled prompt. In TDataEscolhida, true means the dates of
    // the file, and the date beside it is then not used; false applies the typed date to every
    // title.
    struct Caso
    {
        std::optional<TDataEscolhida> escolha;
        QStringList linhas;
    } casos[] = {
        {TDataEscolhida{false, QDate(2025, 1, 20)},
         {"000000001-01 10,00 20/01/2025", "000000002-01 20,00 20/01/2025"}},
        {TDataEscolhida{true, QDate()}, {"000000001-01 10,00 10/02/2025", "000000002-01 20,00 11/02/2025"}},
        {std::nullopt, {}},
    };
    for (const auto &c : casos) {
        ContasTest::esvazia();
        lista.Limpa();
        receber("000000001-01", "10");
        receber("000000002-01", "20");
        int perguntas = 0;
        // Set anew in each pass because it refers to that pass's counter and case. It must not be
        // called after the pass ends.
        opcoes.escolheData = [&] {
            ++perguntas;
            return c.escolha;
        };
        const auto r = importa(golden("cnab240_041"));
        // The prompt is shown once for two titles.
        EXPECT_EQ(perguntas, 1);
        // A cancelled prompt counts as a file not read, and the list stays empty although both
        // receivables exist.
        EXPECT_EQ(r->lido, c.escolha.has_value());
        EXPECT_EQ(linhasLista(), c.linhas);
    }
}

TEST_F(RetornoImportacaoTest, ProtestReturnAddsThePaidAndStoresTheProtestDataOfEveryTitle)
{
    // The stored numbers are deliberately not equal to the file's. Here 13 digits stand against
    // the file's 12, and below 90067890 stands against 67890: what agrees in each pair is the
    // ending.
    const int pago = receber("PROT-1", "150,50", "0000000012345");
    const int protestado = receber("PROT-2", "80", "90067890");
    // Builds a return of a header, two titles and a closing line, each 600 columns wide. In a
    // title, 199 holds the bank number, 261 the amount in centavos (00000000015050 is 150,50), 448
    // the protocol, 458 the kind, 478 the date as ddmmyyyy and 486 the irregularity code. The
    // parameters vary the presenter's code and the kind of the first title.
    const auto arquivo = [](const char *apresentante, const char *tipo1) {
        return ArquivoDeBytes((QStringList{
                                   linha(600, {{1, "0"}, {2, apresentante}}),
                                   linha(600, {{1, "1"},
                                               {199, "000000012345"},
                                               {261, "00000000015050"},
                                               {448, "0000004567"},
                                               {458, tipo1},
                                               {478, "15032025"},
                                               {486, "00"}}),
                                   linha(600, {{1, "1"},
                                               {199, "67890"},
                                               {261, "00000000008000"},
                                               {448, "0000004568"},
                                               {458, "2"},
                                               {478, "16032025"},
                                               {486, "13"}}),
                                   linha(600, {{1, "9"}}),
                               })
                                  .join(QStringLiteral("\r\n"))
                                  .toLatin1());
    };
    // The header says 999 and the parameter 123, so the file is refused before any title is
    // handled.
    auto r = importa(arquivo("999", "1"));
    EXPECT_FALSE(r->lido);
    EXPECT_EQ(mensagens(), QStringList{kPortadorNaoConfere});
    // A refused file must not write protest data either, so no boleto row may have a kind yet.
    EXPECT_EQ(le(QStringLiteral(
                  "select count(*) from TB_CTAREC_BOLETO where TIPO_OCORRENCIA_CARTORIO is not null")),
              "0");

    hook->clear();
    r = importa(arquivo("123", "1"));
    EXPECT_TRUE(r->lido);
    // Set because the second title, of kind "2", was not paid, although the first one was. The
    // total therefore stays at 150,50 and leaves out its 80,00.
    EXPECT_TRUE(r->naoPago);
    EXPECT_EQ(FormataValorVirgula(r->recebido), "150,50");
    EXPECT_EQ(linhasLista(), QStringList{"PROT-1 150,50 " + hojeTexto()});
    // Ordered by id, so PROT-1, stored first, comes first. Both rows carry their data, the paid
    // and the unpaid, and 15032025 has become 15/03/2025.
    EXPECT_EQ(linhas(QStringLiteral(
                  "select ID_CTAREC, TIPO_OCORRENCIA_CARTORIO, COD_IRREGUL_CARTORIO, "
                  "NUMERO_PROTOCOLO_CARTORIO, DT_PROTOCOLO_CARTORIO from TB_CTAREC_BOLETO order by "
                  "ID_CTAREC")),
              (QStringList{QStringLiteral("%1 1 00 0000004567 15/03/2025").arg(pago),
                           QStringLiteral("%1 2 13 0000004568 16/03/2025").arg(protestado)}));

    // kind "2" only: no row, the data still stored
    lista.Limpa();
    hook->clear();
    // Clears what the previous import stored, so the count of 2 below can come from nothing but
    // the next one.
    exec(QStringLiteral("update TB_CTAREC_BOLETO set TIPO_OCORRENCIA_CARTORIO = null"));
    r = importa(arquivo("123", "2"));
    EXPECT_EQ(lista.TotalItens(), 0);
    EXPECT_EQ(r->recebido, Currency());
    EXPECT_TRUE(r->naoPago);
    EXPECT_EQ(
        le(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where TIPO_OCORRENCIA_CARTORIO = '2'")),
        "2");
}

TEST_F(RetornoImportacaoTest, BadFilesLeaveTheListAsItWas)
{
    receber("0012345-67", "100,50");
    // Puts one title in the list by hand, so that a refused file has something to leave unchanged.
    // An empty list could not show the difference.
    IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("0012345-67"), QString(), reais("100,50"),
                               false, Currency(), QString());
    // Drops whatever the inclusion by hand may have told, leaving the import's messages alone to
    // be compared.
    hook->clear();
    QStringList linhas = golden("cnab400_033").linhas;
    // QString positions count from 0, so 253 is column 254 of the line, and index 2 is the third
    // line, reported as "Linha 3". The replacement keeps the 13 characters, so the letter is the
    // error and not a shifted line.
    linhas[2].replace(253, 13, QStringLiteral("00000000A2000"));
    const auto r = importa(ArquivoDeBytes(linhas.join(QStringLiteral("\r\n")).toLatin1()));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->lido);
    // This is the only message. The file is refused as a whole, with nothing told about its other
    // titles.
    EXPECT_EQ(mensagens(), QStringList{kRetornoInvalido + QStringLiteral("\rLinha 3: valor pago inválido.")});
    EXPECT_EQ(lista.TotalItens(), 1);
    // a file of no bank is left to the card acquirers' readers
    EXPECT_FALSE(importa(ArquivoDeBytes("qualquer coisa\r\n")));
}

// The files imported are known by their digest: the posting records one once however often it runs, and a
// file recorded before is read again only after a Yes to the question naming when it was imported.
TEST_F(RetornoImportacaoTest, AFileImportedBeforeIsAskedFirstAndRecordedOnce)
{
    // A record left from before would raise the already-imported question on the first reading.
    exec(QStringLiteral("delete from TB_RETORNO_IMPORTADO"));
    receber("0012345-67", "100,50");
    receber("DOC-77", "20");
    // Read once and reused for each import in this test, so the digest is the same throughout.
    const TArquivoRetorno a = golden("cnab400_033");
    const auto r = importa(a);
    ASSERT_TRUE(r && r->arquivo);
    // The record keeps the bare file name, while a.nome is a path that still opens the file for
    // its size.
    EXPECT_EQ(r->arquivo->nome, "retorno.ret");
    EXPECT_EQ(r->arquivo->tamanho, QFileInfo(a.nome).size());
    EXPECT_EQ(r->arquivo->resumo, a.resumo);
    // 64 characters is the length of a 256-bit digest written in hexadecimal.
    EXPECT_EQ(r->arquivo->resumo.size(), 64);
    EXPECT_EQ(r->arquivo->banco, "033");
    // Importing alone records nothing. The record is written by RegistraRetornoImportado, which
    // belongs to the posting.
    EXPECT_FALSE(RetornoJaImportado(conexao(), a.resumo));
    // Each pass commits its own transaction, so the second call meets a row already stored. It
    // must neither fail nor add another, and the query below finds a single row.
    for (int i = 0; i < 2; ++i) {
        platform::db::Transaction t(conexao());
        RegistraRetornoImportado(t, *r->arquivo, 4);
        t.commit();
    }
    EXPECT_EQ(linhas(QStringLiteral(
                  "select NOME_ARQUIVO, TAMANHO, BANCO, ID_FUNCIONARIO, case when DT_HR_IMPORTACAO "
                  "is null then 'N' else 'S' end from TB_RETORNO_IMPORTADO")),
              QStringList{QStringLiteral("retorno.ret %1 033 4 S").arg(a.tamanho)});
    const auto registro = RetornoJaImportado(conexao(), a.resumo);
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->nome, "retorno.ret");

    // a No: the list stays as it was, and nothing else is asked
    lista.Limpa();
    hook->clear();
    hook->answers = {platform::AnswerNo};
    const auto nao = importa(a);
    ASSERT_TRUE(nao);
    EXPECT_FALSE(nao->lido);
    // The expected question is built from the record read back, since it names a moment that
    // changes with each run.
    EXPECT_EQ(mensagens(), QStringList{PerguntaRetornoImportado(*registro)});
    EXPECT_TRUE(
        mensagens().value(0).startsWith(QStringLiteral("Este arquivo de retorno já foi importado em ")));
    EXPECT_EQ(lista.TotalItens(), 0);

    // a Yes reads it again
    hook->clear();
    hook->answers = {platform::AnswerYes};
    const auto sim = importa(a);
    EXPECT_TRUE(sim->lido);
    // Both titles enter again because their receivables are still open: the import filled the
    // list, but nothing was posted.
    EXPECT_EQ(lista.TotalItens(), 2);

    // a file that put no title in the list is not recorded
    lista.Limpa();
    // Without this the first Yes below would be spent on the already-imported question.
    exec(QStringLiteral("delete from TB_RETORNO_IMPORTADO"));
    exec(QStringLiteral("delete from TB_CONTA_RECEBER where DOCUMENTO in ('0012345-67', 'DOC-77')"));
    hook->clear();
    // One Yes for each of the two titles that now have no receivable, so the reading goes on to
    // the end of the file.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    const auto nada = importa(a);
    EXPECT_TRUE(nada->lido);
    EXPECT_FALSE(nada->arquivo);
}

// The card-acquirer record is unique by its import code and credit date: a second posting of the same file
// is refused.
TEST_F(RetornoImportacaoTest, TheCardFileRecordIsKnownOnceByItsCodeAndCreditDate)
{
    exec(QStringLiteral("delete from TB_CTAREC_ARQUIVOS_IMPORTADOS"));
    // All three calls share one transaction. The refused one must leave it usable, or the third
    // insert and the commit would fail.
    platform::db::Transaction t(conexao());
    EXPECT_TRUE(RegistraArquivoImportado(t, 2, 4, QStringLiteral("REDE"), QDate(2025, 3, 10)));
    // The second and third arguments differ from the first call, yet it is refused: code and date
    // alone decide.
    EXPECT_FALSE(RegistraArquivoImportado(t, 3, 5, QStringLiteral("REDE"), QDate(2025, 3, 10)));
    EXPECT_TRUE(RegistraArquivoImportado(t, 2, 4, QStringLiteral("REDE"), QDate(2025, 3, 11)));
    t.commit();
    // Both rows show 2, so the refused call did not overwrite the first row with its 3.
    EXPECT_EQ(linhas(QStringLiteral(
                  "select ID_PORTADOR, DT_RECEBIMENTO from TB_CTAREC_ARQUIVOS_IMPORTADOS order by "
                  "DT_RECEBIMENTO")),
              (QStringList{"2 10/03/2025", "2 11/03/2025"}));
}

// The summary of a bank file names its settlements, confirmations and ignored lines.
TEST_F(RetornoImportacaoTest, TheImportSaysWhichLinesWereSettlementsConfirmationsAndIgnored)
{
    // One of the file's two titles has a receivable here, hence "1 incluídas" in the summary.
    receber("0012345-67", "100,50");
    const auto r = importa(golden("cnab400_033"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->resumo.startsWith(QStringLiteral("Arquivo de retorno do banco 033: ")))
        << r->resumo.toStdString();
    EXPECT_TRUE(r->resumo.contains(QStringLiteral("1 incluídas na lista."))) << r->resumo.toStdString();
}

} // namespace tavil::test

namespace tavil::test {

// A CNAB 240 file (Caixa) of settled titles: document at 106 of the T segment, paid value at 93 of the U.
TArquivoRetorno cnab240(const std::vector<std::pair<const char *, const char *>> &titulos)
{
    // Column 8 tells the kind of record: 0 and 9 open and close the file, 1 and 5 the batch, 3 is
    // a title's segment. The 2 at column 143 marks the file as a return.
    QStringList l{linha(240, {{1, "104"}, {8, "0"}, {143, "2"}}), linha(240, {{1, "104"}, {8, "1"}})};
    for (const auto &[documento, centavos] : titulos) {
        // Each title takes two lines in this order, T with its document and U with its value.
        // Neither is complete alone, so they must stay adjacent.
        l << linha(240, {{1, "104"}, {8, "3"}, {14, "T"}, {16, "06"}, {106, documento}});
        l << linha(240, {{1, "104"}, {8, "3"}, {14, "U"}, {16, "06"}, {93, centavos}});
    }
    l << linha(240, {{1, "104"}, {8, "5"}}) << linha(240, {{1, "104"}, {8, "9"}});
    return ArquivoDeBytes(l.join(QStringLiteral("\r\n")).toLatin1());
}

// The titles of a file are looked up in sets (their receivables in every form, the groups, the card test,
// the date): they enter the list as each entered when looked up on its own, with the same questions.
TEST_F(RetornoImportacaoTest, TitlesLookedUpInSetsEnterAsWhenLookedUpOneByOne)
{
    receber("0000123-1", "10"); // the title "123-1" finds it in its seven-digit form
    receber("NF0000200-1", "20");
    // This receivable belongs to a group, and its id is kept because agrupa must link it again
    // before each run.
    const int agrupada = receber("NF0000300-1", "30");
    receber("DUP-1", "50");
    const int segunda = receber("DUP-1", "51");
    // Importing the grouped title removes its item row, so the group has to be rebuilt before the
    // second run or the two runs would start from different data. Items are deleted before the
    // group they point to.
    const auto agrupa = [&] {
        exec(QStringLiteral("delete from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRIT = 9001"));
        exec(QStringLiteral("delete from TB_CTAREC_AGRUPA where ID_RECAGRUPA = 9001"));
        exec(QStringLiteral(
            "insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_CLIENTE, VLR_CTAREC, DT_VENCTO) values "
            "(9001, 123, 130, current_date)"));
        exec(
            QStringLiteral("insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values "
                           "(9001, 9001, %1)")
                .arg(agrupada));
    };
    std::vector<std::vector<int>> escolhas;
    // Takes the last candidate, the DUP-1 of 51,00, which agrees with the value given in the file.
    contexto.duplicidade = registraEscolhas(escolhas, false);
    // Values are in centavos over 15 digits: 000000000005100 is 51,00. The last document has no
    // receivable and is there to be refused.
    const std::vector<std::pair<const char *, const char *>> titulos = {{"123-1", "000000000001000"},
                                                                        {"NF0000200-1", "000000000002000"},
                                                                        {"NF0000300-1", "000000000003000"},
                                                                        {"DUP-1", "000000000005100"},
                                                                        {"NF0000500-1", "000000000000700"}};
    // The ids are needed because the two DUP-1 share their document: comparing the text alone
    // would not show which one was taken.
    const auto idsLista = [this] {
        QStringList r;
        auto &d = lista.contas();
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1 %2")
                     .arg(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger())
                     .arg(FormataValorVirgula(d.fieldByName(QStringLiteral("VLR_ATUAL")).asCurrency()));
        return r;
    };

    agrupa();
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    const auto r = importa(cnab240(titulos));
    ASSERT_TRUE(r);
    // Copies taken now, since the list and the messages are cleared before the second run.
    const QStringList emConjunto = linhasLista();
    const QStringList idsEmConjunto = idsLista();
    const QStringList mensagensEmConjunto = mensagens();
    // Five titles less NF0000500-1, which has no receivable.
    EXPECT_EQ(emConjunto.size(), 4) << emConjunto.join(QLatin1Char('|')).toStdString();
    // Of the five titles, DUP-1 alone brings up the picker.
    EXPECT_EQ(escolhas.size(), 1u);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRIT = 9001")),
              0);

    // the same titles one by one, nothing read beforehand
    lista.Limpa();
    hook->clear();
    agrupa();
    hook->answers = {platform::AnswerYes};
    // Goes through the same file but hands each title straight to the inclusion, without the
    // import around it. The context then has no sets read, and every title does its own lookup.
    for (const TTituloRetorno &t :
         LeCnab240(
             cnab240(titulos), [](const QString &, bool) { return QString(); }, false)
             .titulos)
        IncluiDocumentoRecebimento(lista, contexto, t.documento, t.nossoNumero, t.valor, false, Currency(),
                                   t.dataPagamento);
    EXPECT_FALSE(contexto.lidos);
    EXPECT_EQ(linhasLista(), emConjunto);
    EXPECT_EQ(idsLista(), idsEmConjunto);
    // The vector is not cleared between the runs, so it holds one choice from each, and both must
    // show the same candidates in the same order.
    ASSERT_EQ(escolhas.size(), 2u);
    EXPECT_EQ(escolhas[0], escolhas[1]);
    EXPECT_EQ(escolhas[0].back(), segunda);
    QStringList semPerguntaDoArquivo = mensagensEmConjunto;
    // The question about going on with the file belongs to the import. The direct inclusion never
    // asks it, so it is taken out before the messages are compared.
    semPerguntaDoArquivo.removeAll(kContinuar);
    EXPECT_EQ(mensagens(), semPerguntaDoArquivo);
    EXPECT_TRUE(mensagensEmConjunto.contains(
        QStringLiteral("A conta NF0000500-1 não foi encontrada ou já foi recebida.")))
        << mensagensEmConjunto.join(QLatin1Char('|')).toStdString();
}

// A file of more titles than one statement reads (150: ten sets) puts each title in the list
// once, in the file's order, with its own receivable; a title without one is told.
TEST_F(RetornoImportacaoTest, ManyTitlesAreReadInSetsAndEachEntersOnce)
{
    // These vectors own the text. The pairs made from them hold bare pointers, so both must stay
    // alive and unchanged until cnab240 has built its lines.
    std::vector<QByteArray> documentos, valores;
    QStringList esperado;
    for (int i = 1; i <= 150; ++i) {
        documentos.push_back(QStringLiteral("LOTE-%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
        // The title number is also its value in reais: for 7 the document is LOTE-007 and the
        // value 000000000000700, which is 7,00.
        valores.push_back(QStringLiteral("%1").arg(i * 100, 15, 10, QLatin1Char('0')).toLatin1());
        // Title 77 gets no receivable, which leaves 149 rows expected and a gap in the middle of a
        // set.
        if (i != 77)
            esperado << QStringLiteral("%1 %2")
                            .arg(receber(documentos.back().constData(), QByteArray::number(i).constData()))
                            .arg(i);
    }
    std::vector<std::pair<const char *, const char *>> titulos;
    // A separate pass, so that no pointer is taken while the vectors are still growing.
    for (std::size_t i = 0; i < documentos.size(); ++i)
        titulos.emplace_back(documentos[i].constData(), valores[i].constData());
    hook->answers = {platform::AnswerYes};
    const auto r = importa(cnab240(titulos));
    ASSERT_TRUE(r);
    QStringList ids;
    auto &d = lista.contas();
    for (d.first(); !d.eof(); d.next())
        ids << QStringLiteral("%1 %2")
                   .arg(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger())
                   .arg(int(d.fieldByName(QStringLiteral("VLR_ATUAL")).asCurrency().toDouble()));
    // Compares order as well as content. A set returned in the database's order, or a value paired
    // with another receivable's id, would show here.
    EXPECT_EQ(ids, esperado);
    EXPECT_TRUE(
        mensagens().contains(QStringLiteral("A conta LOTE-077 não foi encontrada ou já foi recebida.")))
        << mensagens().join(QLatin1Char('|')).toStdString();
}

// Titles whose documents differ from the stored ones only by case, accents or trailing blanks, a document
// twice in the file, two open receivables of one document told apart by the bank number or by the picker,
// bearers found, missing and absent, and more titles than one set: read in sets beforehand, each enters
// the list (bearer, customer, status, amounts) and is told exactly as when looked up on its own.
TEST_F(RetornoImportacaoTest, TitlesReadInSetsMatchAsOneByOneWhateverTheirTextCaseOrBankNumber)
{
    // The ids are fixed, so rows left from an earlier run are removed before they are inserted
    // again.
    exec(QStringLiteral("delete from TB_CONTA_PORTADOR where ID_PORTADOR in (7001, 7002)"));
    exec(QStringLiteral(
        "insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (7001, 'CARTEIRA SETE')"));
    exec(QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (7002, null)"));
    const auto portador = [&](int id, const char *portador) {
        exec(QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = %1 where ID_CTAREC = %2")
                 .arg(QLatin1String(portador))
                 .arg(id));
    };
    portador(receber("NF0000600-1", "60"), "7001");          // the title in lower case finds it upper
    portador(receber("AÇÃO-1", "61"), "7002");               // a bearer without a description
    const int branco = receber("BRANCO-1  ", "62");          // stored with trailing blanks: still received
    portador(branco, "99");                                  // bearer missing
    const int primeira = receber("DUPNN-1", "63", "NN0001"); // two open: the bank number chooses
    const int segunda = receber("DUPNN-1", "64", "NN0002");
    portador(segunda, "7001");
    // Just the second DUPNN-1 has a status row, so a status appearing on another title would
    // reveal rows mixed up within a set.
    exec(QStringLiteral("insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS, DT_STATUS) values (%1, 3, "
                        "current_date - 2)")
             .arg(segunda));
    // The title will carry NN9999, which matches neither of these two numbers, so the document
    // alone leaves both as candidates.
    receber("DUPSEM-1", "65", "NN0003"); // two open, neither number given: the picker
    receber("DUPSEM-1", "66", "NN0004");
    receber("0000777-1", "67"); // found by the seven-digit form of "777-1"
    struct TTitulo
    {
        QString documento, nossoNumero;
        Currency valor;
    };
    // The order matters, since the checks below index the first rows. Six of these nine enter: the
    // second DUPNN-1 and the second NF0000600-1 are refused because the document is already
    // listed, and NADA-1 has no receivable. With the twenty added below that makes 26.
    std::vector<TTitulo> titulos{{QStringLiteral("nf0000600-1"), QString(), reais("60")},
                                 {QStringLiteral("ação-1"), QString(), reais("61")},
                                 {QStringLiteral("BRANCO-1"), QString(), reais("62")},
                                 {QStringLiteral("DUPNN-1"), QStringLiteral("NN0002"), reais("64")},
                                 {QStringLiteral("DUPNN-1"), QStringLiteral("NN0001"), reais("63")},
                                 {QStringLiteral("DUPSEM-1"), QStringLiteral("NN9999"), reais("66")},
                                 {QStringLiteral("777-1"), QString(), reais("67")},
                                 {QStringLiteral("NF0000600-1"), QString(), reais("60")},
                                 {QStringLiteral("NADA-1"), QString(), reais("1")}};
    // Odd titles get the bearer with a description and even ones the bearer without, so neighbours
    // in a set differ.
    for (int i = 1; i <= 20; ++i) { // more than one set
        const QString documento = QStringLiteral("SET-%1").arg(i, 2, 10, QLatin1Char('0'));
        portador(receber(documento.toUtf8().constData(), QByteArray::number(i).constData()),
                 i % 2 ? "7001" : "7002");
        titulos.push_back({documento, QString(), reais(QByteArray::number(i).constData())});
    }
    std::vector<std::vector<int>> escolhas;
    // Takes the first candidate this time, and clearing the vector between runs lets the two sets
    // of choices be compared directly.
    contexto.duplicidade = registraEscolhas(escolhas, true);
    const auto inclui = [&] {
        for (const TTitulo &t : titulos)
            IncluiDocumentoRecebimento(lista, contexto, t.documento, t.nossoNumero, t.valor, false,
                                       Currency(), QString());
    };
    // Joins the columns with semicolons in a fixed order. The checks below rely on neighbours,
    // such as document, description and bearer id side by side, so reordering the columns breaks
    // them.
    const auto listado = [this] {
        QStringList r;
        auto &d = lista.contas();
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (const char *campo :
                 {"ID_CTAREC", "DOCUMENTO", "DESCRICAO", "ID_PORTADOR", "CLIENTE", "ID_STATUS", "DT_STATUS",
                  "VLR_CTAREC", "VLR_ATUAL", "VLR_RECEB", "DT_BAIXA"})
                campos << d.fieldByName(QLatin1String(campo)).asString();
            r << campos.join(QLatin1Char(';'));
        }
        return r;
    };

    // read in sets beforehand, then each on its own: the same list, messages and choices
    const auto emConjuntoComoUmAUm = [&] {
        lista.Limpa();
        hook->clear();
        escolhas.clear();
        {
            // Each document goes with a flag saying whether its title also has a bank number.
            std::vector<std::pair<QString, bool>> documentos;
            for (const TTitulo &t : titulos)
                documentos.emplace_back(t.documento, !t.nossoNumero.isEmpty());
            // The sets stay attached to the context for as long as this object lives, so the
            // inclusion must run inside the block. When the block ends contexto.lidos is empty
            // again, and the second run looks each title up on its own.
            const TLeituraDocumentos lidos(contexto, documentos);
            EXPECT_TRUE(contexto.lidos);
            inclui();
        }
        EXPECT_FALSE(contexto.lidos);
        const QStringList emConjunto = listado();
        const QStringList mensagensEmConjunto = mensagens();
        // A copy and not a reference, because escolhas is emptied for the second run.
        const auto escolhasEmConjunto = escolhas;

        lista.Limpa();
        hook->clear();
        escolhas.clear();
        inclui();
        EXPECT_EQ(emConjunto, listado());
        EXPECT_EQ(mensagensEmConjunto, mensagens());
        EXPECT_EQ(escolhasEmConjunto, escolhas);
        return std::pair(emConjunto, mensagensEmConjunto);
    };
    const auto [emConjunto, mensagensEmConjunto] = emConjuntoComoUmAUm();

    // what the list holds: each found once, the bank number choosing without the picker, the document's
    // second title refused by the list
    ASSERT_EQ(emConjunto.size(), 26) << emConjunto.join(QLatin1Char('|')).toStdString();
    // The title was written in lower case, but the row shows the document as stored.
    EXPECT_TRUE(emConjunto[0].contains(QStringLiteral(";NF0000600-1;CARTEIRA SETE;7001;")))
        << emConjunto[0].toStdString();
    // Nothing between the semicolons: a bearer without a description leaves the field empty and
    // keeps its id.
    EXPECT_TRUE(emConjunto[1].contains(QStringLiteral(";AÇÃO-1;;7002;"))) << emConjunto[1].toStdString();
    // The bearer 99 has no row of its own, yet the title still enters and keeps the id. The
    // trailing blanks of the stored document do not reach the list.
    EXPECT_TRUE(emConjunto[2].startsWith(QString::number(branco) + QStringLiteral(";BRANCO-1;;99;")))
        << emConjunto[2].toStdString();
    EXPECT_TRUE(
        emConjunto[3].startsWith(QString::number(segunda) + QStringLiteral(";DUPNN-1;CARTEIRA SETE;7001;")))
        << emConjunto[3].toStdString();
    // Status and its date stand side by side in the row: 3, then the day two days before hoje.
    EXPECT_TRUE(emConjunto[3].contains(QStringLiteral(";3;") +
                                       hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy"))))
        << emConjunto[3].toStdString();
    EXPECT_TRUE(emConjunto[4].contains(QStringLiteral(";DUPSEM-1;"))) << emConjunto[4].toStdString();
    // The first DUPNN-1 stays out although its own bank number came in the file: the list goes by
    // the document, and the other one was already there.
    EXPECT_FALSE(
        emConjunto.join(QLatin1Char('|')).contains(QString::number(primeira) + QStringLiteral(";DUPNN-1;")));
    EXPECT_TRUE(mensagensEmConjunto.contains(
        QStringLiteral("A conta DUPNN-1 já encontra-se na lista de contas a receber.")));
    // One call with two candidates, for DUPSEM-1. Had the bank number not settled DUPNN-1, there
    // would be more.
    EXPECT_EQ(escolhas.size(), 1u);
    EXPECT_EQ(escolhas.at(0).size(), 2u);
    EXPECT_FALSE(mensagensEmConjunto.join(QLatin1Char('|')).contains(QStringLiteral("BRANCO-1")))
        << mensagensEmConjunto.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagensEmConjunto.contains(
        QStringLiteral("A conta NF0000600-1 já encontra-se na lista de contas a receber.")));
    EXPECT_TRUE(mensagensEmConjunto.contains(
        QStringLiteral("A conta NADA-1 não foi encontrada ou já foi recebida.")));

    // with no status row at all the set reading asks none: the same as one by one, the status empty
    exec(QStringLiteral("delete from TB_CTAREC_ADIC"));
    // Runs the whole comparison again on the same titles, now with the status table empty.
    const auto [semStatus, mensagensSemStatus] = emConjuntoComoUmAUm();
    ASSERT_EQ(semStatus.size(), 26);
    EXPECT_TRUE(
        semStatus[3].startsWith(QString::number(segunda) + QStringLiteral(";DUPNN-1;CARTEIRA SETE;7001;")))
        << semStatus[3].toStdString();
    EXPECT_FALSE(semStatus[3].contains(QStringLiteral(";3;"))) << semStatus[3].toStdString();
    // The status changes the rows but not what is told, so the messages equal those of the first
    // comparison.
    EXPECT_EQ(mensagensSemStatus, mensagensEmConjunto);
}

} // namespace tavil::test

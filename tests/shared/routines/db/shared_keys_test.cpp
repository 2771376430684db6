/*
 * Checks how the next key is produced for tables that several companies share. The row in
 * TB_MULTI_CONFIG picks the path: the local generator answers without such a row or in the main
 * company's database, a range in TB_RANGE confines the generator, and a secondary company without
 * ranges asks a key service. Tests first write that configuration, then call
 * GeraCodigoCompartilhado, and finally read the generator with a step of zero to see where it was
 * left. Tables are emptied and two generators restarted before each fixture test, so the expected
 * keys are exact.
 */
#include "shared/routines/db/shared_keys.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <future>

#include "db_test_helpers.h"
#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/db/transaction.h"
#include "routine_test_hooks.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/sharing_key_service.h"
#include "shared/routines/settings/ini_access.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::db::DbError;

namespace {

// The company written to TB_EMITENTE, which decides whose ranges apply; the other number belongs
// to rows that must be ignored.
const QString kNossoCnpj = QStringLiteral("11.111.111/0001-11");
const QString kOutroCnpj = QStringLiteral("22.222.222/0001-22");

class SharedKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        // The sequences must exist before restart runs, since altering a missing one is an error.
        test::ensureSequence(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID"));
        test::ensureSequence(*conn, QStringLiteral("GEN_TB_EST_IDENTIFICADOR_ID"));
        tdb.emptyTables({QStringLiteral("TB_RANGE"), QStringLiteral("TB_MULTI_CONFIG"),
                         QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE")});
        test::exec(
            *conn,
            QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '%1')").arg(kNossoCnpj));
        // From 10 the next key is 11, which lies outside the ranges of this company used below,
        // 1000 to 1999 and 5000 to 5999, and so forces the restart.
        restart(QStringLiteral("GEN_TB_ESTOQUE_ID"), 10);
        restart(QStringLiteral("GEN_PESADO"), 10);
        ASSERT_TRUE(m_pasta.isValid());
        // The key routine looks for its settings file in the program folder; a new temporary
        // folder holds none until a test writes it.
        platform::setProgramFolder(m_pasta.path());
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        // A factory set by a test may capture that test's local variables by reference, so it must
        // not outlive the test.
        setFabricaServicoChaves({});
    }

    // Sequence names and restart values cannot be statement parameters, hence the text is put
    // together here.
    void restart(const QString &gerador, int valor)
    {
        conn->executeImmediate(QStringLiteral("alter sequence %1 restart with %2").arg(gerador).arg(valor));
    }
    // The flags select the path: 1, 1, 0 is the main company, 1, 0, 1 a secondary company with
    // ranges, and 1, 0, 0 a secondary company that asks the key service.
    void configura(int multi, int principal, int faixa)
    {
        test::exec(*conn,
                   QStringLiteral("insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA, BASE_PRINCIPAL, "
                                  "USE_RANGE_ID) values (1, %1, %2, %3)")
                       .arg(multi)
                       .arg(principal)
                       .arg(faixa));
    }
    // The table name is stored as given; the tests mix upper and lower case on purpose, because
    // ranges are found whatever the case.
    void faixa(const QString &cnpj, const QString &tabela, int inicio, int fim)
    {
        test::exec(*conn, QStringLiteral("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values "
                                         "('%1', '%2', %3, %4)")
                              .arg(cnpj, tabela)
                              .arg(inicio)
                              .arg(fim));
    }

    // Borrowed from TestDatabase, which keeps it between tests, so nothing is released here.
    platform::db::Connection *conn = nullptr;
    test::RoutineHooks hooks;
    // Records the pauses the key routine asks for, so that a test can compare their number, order
    // and length.
    test::CountingSleeper pausas;
    QTemporaryDir m_pasta;
};

TEST(SharedTables, TextsAndCaptions)
{
    // Zero is the value of TB_CLIENTE and also the answer for an unknown text, so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(TextoParaTabelaCompartilhada(QStringLiteral("TB_CLIENTE")), 0);
    EXPECT_EQ(TextoParaTabelaCompartilhada(QStringLiteral("nada")), 0);
    EXPECT_EQ(TextoParaTabelaCompartilhada(QStringLiteral("Pesado_Identificador")), 6);
    EXPECT_EQ(TextoParaTabelaCompartilhada(QStringLiteral("tb_est_prc_venda_historico")), 7);
    EXPECT_EQ(TabelaCompartilhadaParaTexto(tcFornecedor), QStringLiteral("tb_fornecedor"));
    EXPECT_EQ(TabelaCompartilhadaParaDescricao(tcEstPrcVendaHistorico),
              QStringLiteral("Preço Venda Histórico"));
    EXPECT_EQ(TabelaCompartilhadaParaDescricao(tcPesado), QStringLiteral("Pesado Estoque"));
    EXPECT_TRUE(TabelaCompartilhadaParaTexto(8).isEmpty());
}

TEST_F(SharedKeysTest, WithoutMultiCompanyTheLocalGeneratorAnswers)
{
    // A step of zero reads the generator without advancing it. This generator is not restarted in
    // SetUp, so the expected key is relative to its present value.
    const int atual = GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0);
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID")), atual + 1);
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID")), 11);

    configura(1, 1, 0); // the main company's database
    // Multi-company is switched on, but the main database still counts locally: 11 was handed out
    // above, so 12 follows.
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID")), 12);
    EXPECT_TRUE(hooks.messages->entries().empty());
}

TEST_F(SharedKeysTest, RangeRestartsAGeneratorThatLeftIt)
{
    configura(1, 0, 1);
    // The generator's next key, 11, would fit this range; the answer would be 11 if the other
    // company's row were taken into account.
    faixa(kOutroCnpj, QStringLiteral("tb_estoque"), 10, 500); // another company's range does not count
    faixa(kNossoCnpj, QStringLiteral("TB_ESTOQUE"), 1000, 1999);

    // The generator moves from 10 to 11, below 1000, so it is restarted at 1000 and the next step
    // gives 1001. The second call is already inside the range and simply continues.
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID")), 1001);
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID")), 1002);

    // Weighed products take their range keys from their own generator and range.
    faixa(kNossoCnpj, QStringLiteral("pesado"), 5000, 5999);
    // The flag switches to GEN_PESADO, which goes from 10 to 11, is restarted at 5000 and gives
    // 5001. The generator of TB_ESTOQUE stays at 1002.
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID"), true), 5001);
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_PESADO"), 0), 5001);
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID"), 0), 1002);
}

// Two stations leave the range at the same moment: both took a key outside it and both reach the
// restart. The test holds the range's row until both wait for it; then exactly one restarts the
// generator and the other takes the next key of the restarted range.
TEST_F(SharedKeysTest, TwoStationsLeavingARangeAtOnceGetDistinctKeys)
{
    configura(1, 0, 1);
    faixa(kNossoCnpj, QStringLiteral("TB_ESTOQUE"), 1000, 1999);
    auto &tdb = test::TestDatabase::instance();

    // The lock needs a connection of its own, apart from those of the two stations it has to hold
    // back.
    auto porteiro = tdb.connect();
    auto segura = std::make_unique<platform::db::Transaction>(*porteiro);
    {
        // The row lock belongs to the transaction and outlasts this query, so the block may end
        // while the stations are still held.
        platform::db::Query trava(*porteiro, QStringLiteral("select ID from TB_RANGE for update with lock"),
                                  segura.get());
        trava.open();
    }

    const auto estacao = [&tdb] {
        // An explicit async launch starts the thread at once. A deferred task would not run until
        // get, and the wait below would find no statement.
        return std::async(std::launch::async, [&tdb] {
            auto conexao = tdb.connect();
            return GeraCodigoCompartilhado(*conexao, QStringLiteral("GEN_TB_ESTOQUE_ID"));
        });
    };
    auto primeira = estacao();
    auto segunda = estacao();
    // This must not become an ASSERT: returning early would skip the commit, and the destructors
    // of the futures would wait for stations still blocked by the lock.
    EXPECT_TRUE(tdb.waitForRunningStatement(QStringLiteral("from TB_RANGE where ID ="), 2));
    segura->commit();

    const int a = primeira.get();
    const int b = segunda.get();
    EXPECT_NE(a, b);
    // The stations first take 11 and 12. One restarts the generator at 1000 and gets 1001; the
    // other must notice that and take 1002 without a second restart.
    EXPECT_EQ(std::min(a, b), 1001);
    EXPECT_EQ(std::max(a, b), 1002);
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID"), 0), 1002);
}

TEST_F(SharedKeysTest, RangeRefusesKeysOutsideTheCompanysRange)
{
    configura(1, 0, 1);
    faixa(kOutroCnpj, QStringLiteral("tb_est_identificador"), 1, 100);

    // No range of our own for the table.
    try {
        // Caught by hand instead of with EXPECT_THROW, so that the text shown to the user can be
        // compared too.
        GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_EST_IDENTIFICADOR_ID"));
        FAIL() << "a key outside any range";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Faixa de ID não definida para esta tabela ou empresa."));
    }

    // The generator left the range and the range already holds rows: no restart, no key.
    faixa(kNossoCnpj, QStringLiteral("tb_estoque"), 1000, 1999);
    // 1500 lies between 1000 and 1999. Restarting at 1000 would hand out keys that in time meet
    // this row.
    test::exec(*conn, QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE) values (1500)"));
    try {
        GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID"));
        FAIL() << "a key outside the range";
    } catch (const DbError &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Não é possível alterar a faixa de ID pois já existem lançamentos no intervalo."));
    }
    // The refused attempt still used up 11: a generator's step is not undone with a transaction,
    // and it was not restarted at 1000.
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_ESTOQUE_ID"), 0), 11);
    // A refused range leaves the program running, whereas a missing key service asks for its
    // termination.
    EXPECT_EQ(hooks.terminationRequests, 0);
}

// Stands in for the remote key service and plays back a list of answers, repeating the last one
// once the list is used up. The list needs at least one entry, because at throws on an empty one.
class FakeKeyService : public ServicoChavesCompartilhamento
{
public:
    explicit FakeKeyService(std::vector<int> respostas) : m_respostas(std::move(respostas)) {}
    int gen_id_SM(const QString &) override
    {
        const int r = m_respostas.at(m_chamada);
        // With two answers the index goes 0, 1, 1, so more calls than answers stay within the
        // list.
        m_chamada = std::min(m_chamada + 1, m_respostas.size() - 1);
        return r;
    }

private:
    std::vector<int> m_respostas;
    size_t m_chamada = 0;
};

TEST_F(SharedKeysTest, SecondaryCompanyWithoutKeyServiceGetsAClearErrorAndNoKey)
{
    // Neither a range nor a key service is set up, so no source for a key is left. The local
    // generator must not fill in, as its key might already be used in the main company.
    configura(1, 0, 0);
    try {
        GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"));
        FAIL() << "a key without the server";
    } catch (const ChaveNaoObtida &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Central de Compartilhamento")));
    }
    const QStringList textos = hooks.messages->texts();
    // Stops here if there is no message, since the next check reads the first entry.
    ASSERT_EQ(textos.size(), 1);
    // The text ends with the system's own error, which varies, so only its fixed beginning is
    // compared.
    EXPECT_TRUE(
        textos[0].startsWith(QStringLiteral("Atenção:\r\rAtive o recurso \"Central de Compartilhamento - "
                                            "TavilPro\" em sua empresa principal - para "
                                            "utilização deste recurso.\r\rMensagem do sistema: ")));
    EXPECT_EQ(hooks.terminationRequests, 1);
}

TEST_F(SharedKeysTest, SecondaryCompanyTakesTheServersKeyAndTheGeneratorFollows)
{
    configura(1, 0, 0);
    GravaValorIni(m_pasta.filePath(QStringLiteral("CentralCompartilhamento.ini")),
                  QStringLiteral("CentralCompartilhamento"), QStringLiteral("Host"), platform::ftString,
                  QStringLiteral("10.1.2.3"));
    QString hostUsado;
    // Replaces the real connection to the service and notes the host, which shows that the address
    // came from the settings file written above.
    setFabricaServicoChaves([&](const QString &host) {
        hostUsado = host;
        return std::make_unique<FakeKeyService>(
            std::vector<int>{999999, 4321}); // the first answer is refused
    });
    // 999999 is refused and asked for again; 4321 is accepted, which ends the attempts without
    // another pause.
    EXPECT_EQ(GeraCodigoCompartilhado(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID")), 4321);
    // A pause before asking, and one after the refused answer.
    EXPECT_EQ(pausas.pauses(), (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(300),
                                                                       std::chrono::milliseconds(1000)}));
    EXPECT_EQ(hostUsado, QStringLiteral("10.1.2.3"));
    // The accepted key is copied into the local generator, so local counting would carry on from
    // 4321.
    EXPECT_EQ(GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_EST_GRUPO_ID"), 0), 4321);
    EXPECT_TRUE(hooks.messages->entries().empty());
    EXPECT_EQ(hooks.terminationRequests, 0);
}

} // namespace

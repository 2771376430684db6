/*
 * Exercises the settings and company records of the sharing feature on the test database, together
 * with the procedures and log tables around them. A record is used by setting its key, calling
 * abrir, setting values and calling gravar, and a second object then reads the row back. Other
 * tests drive the tables by plain SQL and count the log rows that result. Whether changes are
 * logged is a state kept in the database, so it outlives a test and SetUp has to switch it off.
 */
#include "shared/persistence/sharing/multi_config.h"

#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "sharing_fixtures.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// Returns the first column of the first row as an integer, so it serves for single values such as
// START_ID as well as for counts. The query must return a row.
int contagem(platform::db::Connection &conn, const QString &sql)
{
    platform::db::Query q(conn, sql);
    q.open();
    return q.field(0).asInteger();
}

// Gives each test an open connection, logging switched off and empty sharing tables. The
// connection belongs to TestDatabase and is only borrowed here.
class MultiConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        // Comes before the tables are emptied: with logging on, each deleted row of TB_FILIAIS
        // would write a new log row.
        conn->executeImmediate(QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(0);"));
        tdb.emptyTables({QStringLiteral("TB_MULTI_CONFIG"), QStringLiteral("TB_FILIAIS"),
                         QStringLiteral("TB_RANGE"), QStringLiteral("TB_FILIAIS_LOG"),
                         QStringLiteral("TB_CLIENTE_LOG"), QStringLiteral("TB_FORNECEDOR_LOG"),
                         QStringLiteral("TB_ESTOQUE_LOG"), QStringLiteral("TB_EST_IDENTIFICADOR_LOG")});
    }
    int conta(const QString &sql) { return contagem(*conn, sql); }

    platform::db::Connection *conn = nullptr;
};

TEST_F(MultiConfigTest, AnEmptyTableReadsAsSharingOffAndTheRowIsInsertedThenUpdated)
{
    {
        Ttb_multi_config c(nullptr, conn);
        c.setCNPJ(Ttb_multi_config::kChaveConfiguracao);
        // Opening a key with no row is not an error: the getters then answer 0, which callers read
        // as the feature being off.
        c.abrir();
        EXPECT_EQ(c.UTILIZA_MULTI_EMPRESA(), 0);
        EXPECT_EQ(c.BASE_PRINCIPAL(), 0);
        EXPECT_EQ(c.UseRangeID(), 0);
        EXPECT_EQ(c.SINC_CLIENTE(), 0);
    }

    // Every property, set to a distinct value, reads back (SINC_PROD_ICMS is always written 0).
    using Setter = void (Ttb_multi_config::*)(int);
    using Getter = int (Ttb_multi_config::*)() const;
    // Pairs each setter with the getter of the same property. The position in the list decides the
    // value written, so neighbours differ within a round.
    const std::vector<std::pair<Setter, Getter>> flags = {
        {&Ttb_multi_config::setSINC_CLIENTE, &Ttb_multi_config::SINC_CLIENTE},
        {&Ttb_multi_config::setSinc_CampoAdicionalCliente, &Ttb_multi_config::Sinc_CampoAdicionalCliente},
        {&Ttb_multi_config::setSinc_CampoObsCliente, &Ttb_multi_config::Sinc_CampoObsCliente},
        {&Ttb_multi_config::setSINC_FORNEC, &Ttb_multi_config::SINC_FORNEC},
        {&Ttb_multi_config::setSinc_CampoAdicionalFornecedor,
         &Ttb_multi_config::Sinc_CampoAdicionalFornecedor},
        {&Ttb_multi_config::setSINC_LIMITE, &Ttb_multi_config::SINC_LIMITE},
        {&Ttb_multi_config::setSINC_PRODUTOS, &Ttb_multi_config::SINC_PRODUTOS},
        {&Ttb_multi_config::setSinc_CampoAdicionalProduto, &Ttb_multi_config::Sinc_CampoAdicionalProduto},
        {&Ttb_multi_config::setSinc_CampoObsProduto, &Ttb_multi_config::Sinc_CampoObsProduto},
        {&Ttb_multi_config::setUTILIZA_MULTI_EMPRESA, &Ttb_multi_config::UTILIZA_MULTI_EMPRESA},
        {&Ttb_multi_config::setBASE_PRINCIPAL, &Ttb_multi_config::BASE_PRINCIPAL},
        {&Ttb_multi_config::setSINC_PROD_VLR_VENDA, &Ttb_multi_config::SINC_PROD_VLR_VENDA},
        {&Ttb_multi_config::setSINC_PROD_PRC_CUSTO, &Ttb_multi_config::SINC_PROD_PRC_CUSTO},
        {&Ttb_multi_config::setSINC_ESTOQUE_FORNECEDOR, &Ttb_multi_config::SINC_ESTOQUE_FORNECEDOR},
        {&Ttb_multi_config::setUseRangeID, &Ttb_multi_config::UseRangeID},
        {&Ttb_multi_config::setSINC_UNIDADE_MEDIDA, &Ttb_multi_config::SINC_UNIDADE_MEDIDA},
        {&Ttb_multi_config::setSinc_TaxaNFe, &Ttb_multi_config::Sinc_TaxaNFe},
        {&Ttb_multi_config::setSinc_TaxaNFCe, &Ttb_multi_config::Sinc_TaxaNFCe},
        {&Ttb_multi_config::setSinc_CampoVendedorCliente, &Ttb_multi_config::Sinc_CampoVendedorCliente},
        {&Ttb_multi_config::setSinc_Aliquota_ISS, &Ttb_multi_config::Sinc_Aliquota_ISS},
        {&Ttb_multi_config::setSinc_CampoObsFornecedor, &Ttb_multi_config::Sinc_CampoObsFornecedor},
    };
    // Round 0 finds the table empty and inserts, and round 1 finds the row and updates it, so the
    // count stays at 1. The xor flips the values: property 0 gets 0 and then 1, property 1 gets 1
    // and then 0, so each one is stored both ways.
    for (int rodada = 0; rodada < 2; ++rodada) {
        Ttb_multi_config c(nullptr, conn);
        c.setCNPJ(1);
        c.abrir();
        // The key set before abrir selects the row to open. It is set again for the record being
        // written, since in round 0 there was no row to supply it.
        c.setCNPJ(1);
        for (size_t i = 0; i < flags.size(); ++i)
            (c.*flags[i].first)(int(i % 2) ^ rodada);
        c.setSINC_PROD_ICMS(1);
        c.setEMAIL(QStringLiteral("central@loja.com.br"));
        // The long text checks that the column and the binding keep all 1500 characters.
        c.setTOKEN(QString(1500, QLatin1Char('t')));
        c.gravar();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MULTI_CONFIG")), 1) << "round " << rodada;

        // A new object has to load its values from the table, so the checks cannot pass on values
        // left in the memory of the writer.
        Ttb_multi_config lida(nullptr, conn);
        lida.setCNPJ(1);
        lida.abrir();
        EXPECT_EQ(lida.CNPJ(), 1);
        for (size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ((lida.*flags[i].second)(), int(i % 2) ^ rodada)
                << "column " << i << " round " << rodada;
        EXPECT_EQ(lida.SINC_PROD_ICMS(), 0);
        EXPECT_EQ(lida.EMAIL(), QStringLiteral("central@loja.com.br"));
        EXPECT_EQ(lida.TOKEN().size(), 1500);
    }
    // Asks the table directly, which shows that the 0 is what was stored and not just what the
    // getter answers.
    EXPECT_EQ(conta(QStringLiteral("select SINC_PROD_ICMS from tb_multi_config where CNPJ = 1")), 0);
}

// The columns of a table in the catalogue: name, kind, length, scale and NOT NULL, in order.
QStringList colunasNoCatalogo(platform::db::Connection &conn, const QString &tabela)
{
    // A column's type is held in RDB$FIELDS and reached through RDB$FIELD_SOURCE, hence the join.
    // Names are padded and need trim. The length is null for kinds without characters and the null
    // flag is null for nullable columns, so coalesce turns both into 0. A table that does not
    // exist gives an empty list.
    platform::db::Query q(
        conn, QStringLiteral(
                  "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, coalesce(f.RDB$CHARACTER_LENGTH, 0), "
                  "coalesce(f.RDB$FIELD_SCALE, 0), coalesce(rf.RDB$NULL_FLAG, 0) "
                  "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                  "where rf.RDB$RELATION_NAME = :T order by rf.RDB$FIELD_POSITION"));
    q.param(QStringLiteral("T")).setString(tabela.toUpper());
    QStringList colunas;
    for (q.open(); !q.eof(); q.next())
        colunas << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.field(0).asString())
                       .arg(q.field(1).asInteger())
                       .arg(q.field(2).asInteger())
                       .arg(q.field(3).asInteger())
                       .arg(q.field(4).asInteger());
    return colunas;
}

TEST_F(MultiConfigTest, TheCompaniesTableOfTheScriptIsTheOneTheClassWrites)
{
    Ttb_filiais filiais(nullptr, conn);
    // A name of its own lets the class create its table beside the one from the script, so the two
    // can be compared in the catalogue.
    filiais.setNomeTabela(QStringLiteral("TB_FILIAIS_DDL"));
    filiais.EventoAtual = TEventoAtual::TCriar;
    filiais.gerarDDL();
    // One statement creates the table and the other its log table. ASSERT stops here on another
    // count, before anything is created.
    ASSERT_EQ(filiais.DDL().size(), 2);
    for (const QString &comando : filiais.DDL())
        conn->executeImmediate(comando);

    const QStringList doScript = colunasNoCatalogo(*conn, QStringLiteral("TB_FILIAIS"));
    // Guards the comparison that follows: two empty lists would be equal as well.
    EXPECT_EQ(doScript.size(), 6);
    EXPECT_EQ(colunasNoCatalogo(*conn, QStringLiteral("TB_FILIAIS_DDL")), doScript);
    EXPECT_EQ(colunasNoCatalogo(*conn, QStringLiteral("TB_FILIAIS_DDL_LOG")),
              colunasNoCatalogo(*conn, QStringLiteral("TB_FILIAIS_LOG")));
    // The tables are not among those SetUp empties, and creating them again would fail if they
    // were left behind.
    conn->executeImmediate(QStringLiteral("drop table TB_FILIAIS_DDL_LOG"));
    conn->executeImmediate(QStringLiteral("drop table TB_FILIAIS_DDL"));
}

TEST_F(MultiConfigTest, ACnpjWithLeadingZerosIsStoredAsANumberAndShownPadded)
{
    // The punctuation is dropped and the leading zero is lost in the number: 01234567000189
    // becomes 1234567000189. CnpjComoTexto pads it back to 14 digits, so text shown to a user
    // should come from there.
    const qint64 numero = Ttb_filiais::CnpjComoNumero(QStringLiteral("01.234.567/0001-89"));
    EXPECT_EQ(numero, 1234567000189LL);
    {
        Ttb_filiais f(nullptr, conn);
        f.setCNPJ(numero);
        f.abrir();
        f.setCNPJ(numero);
        f.setNOME(QStringLiteral("Loja Centro"));
        f.setLOCAL(0);
        f.setATIVO(1);
        f.setID(1);
        f.setSERIAL(QStringLiteral("ABC-123"));
        f.gravar();
    }
    Ttb_filiais lida(nullptr, conn);
    lida.setCNPJ(numero);
    lida.abrir();
    EXPECT_EQ(lida.NOME(), QStringLiteral("Loja Centro"));
    EXPECT_EQ(lida.SERIAL(), QStringLiteral("ABC-123"));
    EXPECT_EQ(Ttb_filiais::CnpjComoTexto(lida.CNPJ()), QStringLiteral("01234567000189"));

    // Empty text, a letter and 15 digits all give 0. Callers have to treat 0 as no valid number
    // and not use it as a key.
    for (const QString &ruim : {QStringLiteral(""), QStringLiteral("12a"), QStringLiteral("123456789012345")})
        EXPECT_EQ(Ttb_filiais::CnpjComoNumero(ruim), 0) << ruim.toStdString();
}

TEST_F(MultiConfigTest, ChangesReachTheLogOnlyWhileTheStateIsOn)
{
    conn->executeImmediate(QStringLiteral(
        "insert into TB_FILIAIS (CNPJ, NOME, LOCAL, ATIVO, ID, SERIAL) values (1, 'A', 1, 1, 1, 'S1')"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FILIAIS_LOG")), 0);

    // From here each statement adds one log row, so the update, the insert and the delete make
    // three, all pending with SINC_LOG at 0.
    conn->executeImmediate(QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(1);"));
    conn->executeImmediate(QStringLiteral("update TB_FILIAIS set NOME = 'B' where CNPJ = 1"));
    conn->executeImmediate(QStringLiteral(
        "insert into TB_FILIAIS (CNPJ, NOME, LOCAL, ATIVO, ID, SERIAL) values (2, 'C', 0, 1, 1, 'S2')"));
    conn->executeImmediate(QStringLiteral("delete from TB_FILIAIS where CNPJ = 2"));
    EXPECT_EQ(conta(QStringLiteral(
                  "select count(*) from TB_FILIAIS_LOG where SINC_LOG = 0 and DATA_LOG is not null")),
              3);
    // The log row of an update holds the new value, B, and not the A it replaced.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FILIAIS_LOG where CNPJ = 1 and NOME = 'B' and "
                                   "OPERACAO_LOG = 'UPDATE'")),
              1);
    // The log keeps the key of a row that no longer exists, which is what lets a deletion be
    // passed on.
    EXPECT_EQ(conta(QStringLiteral(
                  "select count(*) from TB_FILIAIS_LOG where CNPJ = 2 and OPERACAO_LOG = 'DELETE'")),
              1);

    // Switching off stops new rows but keeps the ones already written, so the count stays at 3
    // after the next update.
    conn->executeImmediate(QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(0);"));
    conn->executeImmediate(QStringLiteral("update TB_FILIAIS set NOME = 'D' where CNPJ = 1"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FILIAIS_LOG")), 3);

    conn->executeImmediate(QStringLiteral("execute procedure SP_MULTI_DELETE_LOCAL_LOG;"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FILIAIS_LOG")), 0);
    // SetUp does not empty this table, so rows left in it would reach the next test.
    conn->executeImmediate(QStringLiteral(" delete from tb_sincronizar "));
}

TEST_F(MultiConfigTest, ForcingWritesOnePendingLogRowPerRowOfTheChosenCategories)
{
    auto &tdb = test::TestDatabase::instance();
    // SetUp clears only the logs of these tables. Their own rows must go too, because the counts
    // below expect exactly three products and one identifier.
    tdb.emptyTables({QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE"),
                     QStringLiteral("TB_FORNECEDOR")});
    for (int i = 1; i <= 3; ++i)
        conn->executeImmediate(
            QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (%1, 'P')").arg(i));
    conn->executeImmediate(
        QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (9, 1)"));
    // The customers are not emptied, so their number is read here and compared later instead of
    // being fixed.
    const int clientes = conta(QStringLiteral("select count(*) from TB_CLIENTE"));

    // Logging is off at this point, so the forced rows do not depend on the switch. The
    // identifiers are logged along with the products.
    conn->executeImmediate(QStringLiteral("execute procedure SP_MULTI_FORCA_SINCRONIZACAO ( 1,0,1,0);"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_LOG where SINC_LOG = 0")), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR_LOG where SINC_LOG = 0")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLIENTE_LOG where SINC_LOG = 0")), clientes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FORNECEDOR_LOG")), 0);

    conn->executeImmediate(QStringLiteral("execute procedure SP_MULTI_DELETE_LOCAL_LOG;"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_LOG")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLIENTE_LOG")), 0);
}

TEST_F(MultiConfigTest, ARangeOverlappingAnotherCompanysIsRefusedAndNothingChanges)
{
    const QString nossa = QStringLiteral("11.111.111/0001-11");
    const QString outra = QStringLiteral("22.222.222/0001-22");
    // Writes a range in a transaction of its own. A refused range throws in execute, so commit is
    // not reached and the earlier row stays. The matching clause makes a second call with the same
    // company and table rewrite the row instead of adding one.
    auto faixa = [&](const QString &cnpj, const QString &tabela, int inicio, int fim) {
        platform::db::Transaction t(*conn, platform::db::TransactionOptions::readWrite());
        platform::db::Query q(
            *conn,
            QStringLiteral("update or insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) "
                           "values (:C, :T, :I, :F) matching (CNPJ, TABLE_NAME)"),
            &t);
        q.param(QStringLiteral("C")).setString(cnpj);
        q.param(QStringLiteral("T")).setString(tabela);
        q.param(QStringLiteral("I")).setInteger(inicio);
        q.param(QStringLiteral("F")).setInteger(fim);
        q.execute();
        t.commit();
    };
    // The limits are inclusive: 1 to 1000 and 1001 to 2000 touch without sharing an id, so both
    // are accepted.
    faixa(outra, QStringLiteral("tb_cliente"), 1, 1000);
    faixa(nossa, QStringLiteral("tb_cliente"), 1001, 2000);
    faixa(nossa, QStringLiteral("tb_fornecedor"), 1, 1000); // another table: no clash

    // The three ranges clash with 1 to 1000 in different ways: 500 to 1500 crosses its end, 1000
    // to 1000 shares just the last id, and 1 to 5000 encloses it.
    for (const auto &[inicio, fim] : std::vector<std::pair<int, int>>{{500, 1500}, {1000, 1000}, {1, 5000}}) {
        try {
            // The table name is in upper case while the stored one is in lower case, so the clash
            // is found only if the check ignores case.
            faixa(nossa, QStringLiteral("TB_CLIENTE"), inicio, fim);
            ADD_FAILURE() << "overlap " << inicio << "-" << fim << " accepted";
        } catch (const platform::db::DbError &erro) {
            EXPECT_TRUE(erro.message().contains(QStringLiteral("EX_RANGE_EXISTS")))
                << erro.message().toStdString();
        }
    }
    // Reading the former start shows that none of the refused ranges replaced the stored row.
    EXPECT_EQ(conta(QStringLiteral("select START_ID from TB_RANGE where CNPJ = '11.111.111/0001-11' and "
                                   "TABLE_NAME = 'tb_cliente'")),
              1001);
    // The company's own range may be rewritten, and re-checking every row passes.
    faixa(nossa, QStringLiteral("tb_cliente"), 1001, 3000);
    // Assigning the name to itself changes no data but makes the check run for each stored row.
    // The widened range 1001 to 3000 passes because it still begins after the other company's
    // 1000.
    conn->executeImmediate(QStringLiteral(" update tb_range set table_name = table_name"));
    EXPECT_EQ(conta(QStringLiteral("select END_ID from TB_RANGE where CNPJ = '11.111.111/0001-11' and "
                                   "TABLE_NAME = 'tb_cliente'")),
              3000);
}

} // namespace

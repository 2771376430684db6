// Which open contingency holds for a station, the keys and entry times the database gives the rows, and
// the final NFC-e statuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "pos/contingency/contingencia.h"
#include "pos/contingency/funcoes_nfce.h"
#include "pos/station/station_files.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

namespace {

using namespace tavil::pos;
namespace db = tavil::platform::db;

// The helpers and the lookup share this one connection and its table, which is why the fixture
// empties the table before each test.
db::Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Opens a row (serial null: every station) and answers its key.
int abre(const QVariant &serial, const QString &motivo = QStringLiteral("Sem conexão com a SEFAZ do estado"))
{
    // DT_HR_ENTRADA is left out of the insert, so the database has to supply it, as the first test
    // checks. The key comes back through returning and is read as field 0.
    db::Query q(conexao(), QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO, ID_FUNCIONARIO, SERIAL_HD) "
                                          "values (:MOTIVO, 1, :SERIAL_HD) returning ID_CONTING"));
    q.param(QStringLiteral("MOTIVO")).setString(motivo);
    if (serial.isNull())
        q.param(QStringLiteral("SERIAL_HD")).setNull();
    else
        q.param(QStringLiteral("SERIAL_HD")).setString(serial.toString());
    q.execute();
    return q.field(0).asInteger();
}

// Closing keeps the row and fills DT_HR_SAIDA, the column that is null while a contingency is
// open.
void fecha(int id)
{
    db::Query q(
        conexao(),
        QStringLiteral("update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp where ID_CONTING = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

class Contingencia : public ::testing::Test
{
protected:
    void SetUp() override { tavil::test::TestDatabase::instance().emptyTables({"TB_NFCE_CONTING"}); }
};

TEST_F(Contingencia, ChaveEHoraDeEntradaDadasPeloBanco)
{
    const int primeira = abre(QVariant());
    const int segunda = abre(QVariant());
    EXPECT_GT(primeira, 0);
    EXPECT_GT(segunda, primeira);
    // current_timestamp is fetched in the same row so that the entry time is compared with the
    // database's clock, not the test machine's.
    db::Query q(conexao(), QStringLiteral("select DT_HR_ENTRADA, DT_HR_SAIDA, current_timestamp "
                                          "from TB_NFCE_CONTING where ID_CONTING = :ID"));
    q.param(QStringLiteral("ID")).setInteger(primeira);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_FALSE(q.field(0).isNull());
    EXPECT_LE(q.field(0).asDateTime(), q.field(2).asDateTime());
    EXPECT_TRUE(q.field(1).isNull());
}

TEST_F(Contingencia, LinhaDaEstacaoPrevaleceSobreTodas)
{
    struct Caso
    {
        const char *nome;
        std::vector<std::pair<QVariant, bool>> linhas; // serial (null: every station), closed
        const char *estacao;
        int esperada; // index of the row returned, -1: none (0)
    };
    // Indexes follow insertion order. With an all-stations row and one for 1001, the expected
    // index is 1 in one order and 0 in the other, so the station's own row wins whichever is
    // newer. The over-long identity begins with 1001, so a match on the leading digits would give
    // 0 instead of the expected 1.
    const Caso casos[] = {
        {"nenhuma linha", {}, "1001", -1},
        {"todas as estações", {{QVariant(), false}}, "1001", 0},
        {"todas e esta, nessa ordem", {{QVariant(), false}, {QStringLiteral("1001"), false}}, "1001", 1},
        {"esta e todas, nessa ordem", {{QStringLiteral("1001"), false}, {QVariant(), false}}, "1001", 0},
        {"outra estação é invisível", {{QStringLiteral("1002"), false}}, "1001", -1},
        {"outra estação e todas", {{QStringLiteral("1002"), false}, {QVariant(), false}}, "1001", 1},
        {"fechadas não contam", {{QVariant(), true}, {QStringLiteral("1001"), true}}, "1001", -1},
        {"esta fechada, todas aberta", {{QStringLiteral("1001"), true}, {QVariant(), false}}, "1001", 1},
        {"serial em branco vale para todas", {{QStringLiteral(""), false}}, "1001", 0},
        {"esta vence a em branco", {{QStringLiteral(""), false}, {QStringLiteral("1001"), false}}, "1001", 1},
        // An empty identity (no machine id) sees only the rows for every station.
        {"identidade vazia: todas", {{QStringLiteral("1001"), false}, {QVariant(), false}}, "", 1},
        {"identidade vazia: só de outra", {{QStringLiteral("1001"), false}}, "", -1},
        // An identity wider than the column is no row's: it sees the rows for every station.
        {"identidade mais longa que a coluna",
         {{QStringLiteral("1001"), false}, {QVariant(), false}},
         "100100000000000000000000000000",
         1},
        // Among open rows for every station, the newest.
        {"duas para todas", {{QVariant(), false}, {QVariant(), false}}, "1001", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The framework runs SetUp once per test, not per case, so the table is emptied here by
        // hand; rows left by an earlier case would change the answer.
        SetUp();
        std::vector<int> ids;
        for (const auto &[serial, fechada] : c.linhas) {
            ids.push_back(abre(serial));
            if (fechada)
                fecha(ids.back());
        }
        // An expected -1 becomes 0, the answer for no open row, before it can be used as an index
        // into ids.
        const int esperado = c.esperada < 0 ? 0 : ids[size_t(c.esperada)];
        EXPECT_EQ(TContingencia::IDContingencia(conexao(), QString::fromLatin1(c.estacao)), esperado);
    }
}

// The overload without arguments is given neither connection nor identity: the first is set
// through ConexaoPrincipal and the second through the station's settings file, both before the
// call.
TEST_F(Contingencia, IdentidadeDestaEstacaoNaConexaoPrincipal)
{
    QTemporaryDir pasta;
    // Set before DefineCaminhosLocais, so that paths derived from the variable lie in the
    // temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(pasta.filePath(QStringLiteral("dados"))));
    tavil::shared::DefineCaminhosLocais();
    {
        // The end of this block destroys f, which flushes and closes the file before the lookup
        // needs it.
        QFile f(ArquivoIniEstacao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ESTACAO]\r\nSERIAL_HD=4455\r\n");
    }
    abre(QStringLiteral("9999"));
    const int desta = abre(QStringLiteral("4455"));
    tavil::shared::ConexaoPrincipal = &conexao();
    EXPECT_EQ(TContingencia::IDContingencia(), desta);
    // Cleared so that later tests do not find it set; the EXPECT above does not stop the test, so
    // this runs even on a mismatch.
    tavil::shared::ConexaoPrincipal = nullptr;
}

TEST(FuncoesNFCe, StatusFinais)
{
    EXPECT_EQ(TFuncoesNFCe::getStatusNFCe_Autorizada(), QStringList{"100"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments; a list of one needs none.
    EXPECT_EQ(TFuncoesNFCe::getStatusNFCe_Cancelada(), (QStringList{"101", "135", "151"}));
    EXPECT_EQ(TFuncoesNFCe::getStatusNFCe_InutilizadaDenegada(),
              (QStringList{"102", "110", "301", "302", "303"}));
}

} // namespace

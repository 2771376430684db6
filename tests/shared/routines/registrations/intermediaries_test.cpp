/*
 * Checks how marketplace intermediaries are stored and looked up. Gravar_Intermediador writes one
 * row, inserting or updating by id, and throws on failure; RetornarInd_Intermed starts from a
 * platform's name, CNPJ and user, finds or creates the customer and the intermediary, and answers
 * 0 on failure. Each test starts with customer 7 registered under a known CNPJ and with no
 * intermediaries. Outcomes are read from the tables and from the recorded messages.
 */
#include "shared/routines/registrations/intermediaries.h"

#include "registrations_fixture.h"
#include "shared/routines/system/program_values.h"
#include "support/test_database.h"

using namespace tavil::shared;

namespace {

class Intermediaries : public tavil::test::Registrations
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the steps below use its exec() and add to
        // the state it prepares.
        Registrations::SetUp();
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_INTERMED_MKTPLACE"), QStringLiteral("TB_FUNC_AUDITORIA_SIS")});
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (7, 'MARKETPLACE S.A.', 'A')");
        exec("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (7, '45.997.418/0001-53')");
    }

    tavil::platform::db::Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
};

TEST_F(Intermediaries, StoredNewAndUpdated)
{
    // An id of 0 asks for a new row and the call returns the id it was given; passing that id back
    // later updates the row.
    const int id = Gravar_Intermediador(conexao(), 0, 7, QStringLiteral("loja-oficial"));
    ASSERT_GT(id, 0);
    // Joining the columns lets one comparison cover both. A null in either makes the whole SQL
    // result null, so a missing value fails the check as well.
    EXPECT_EQ(valor(QStringLiteral("select ID_CLIENTE || '|' || IDENT_USUARIO from TB_INTERMED_MKTPLACE "
                                   "where ID_INTERMED = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("7|loja-oficial"));
    // a customer id of 0 is stored as null; the same row is updated
    EXPECT_EQ(Gravar_Intermediador(conexao(), id, 0, QStringLiteral("O'Reilly -- perfil")), id);
    EXPECT_FALSE(
        valor(QStringLiteral("select ID_CLIENTE from TB_INTERMED_MKTPLACE where ID_INTERMED = %1").arg(id))
            .isValid());
    EXPECT_EQ(
        valor(QStringLiteral("select IDENT_USUARIO from TB_INTERMED_MKTPLACE where ID_INTERMED = %1").arg(id))
            .toString(),
        QStringLiteral("O'Reilly -- perfil"));
    EXPECT_EQ(contagem(QStringLiteral("TB_INTERMED_MKTPLACE")), 1);
    // a failure rolls back and rises: nothing half-written
    EXPECT_ANY_THROW(Gravar_Intermediador(conexao(), 0, 7, QString(61, QLatin1Char('x'))));
    EXPECT_EQ(contagem(QStringLiteral("TB_INTERMED_MKTPLACE")), 1);
}

TEST_F(Intermediaries, FoundOrCreatedFromAPlatformsData)
{
    // clientesDepois is a running total across the cases, so their order matters. Customer 7 is
    // the 1 at the start, and only the last case raises it to 2.
    struct Caso
    {
        const char *nome, *cnpj, *usuario;
        int clientesDepois; // customers after the call
        bool mesmoDoPrimeiro;
    };
    // the first creates the intermediary of the registered customer; digits and the formatted CNPJ find
    // it again; another seller's profile is a new intermediary of the same customer; an unknown CNPJ gets
    // a new company customer
    const Caso casos[] = {
        {"MARKETPLACE", "45997418000153", "vendedor-1", 1, true},
        {"MARKETPLACE", "45.997.418/0001-53", "vendedor-1", 1, true},
        {"MARKETPLACE", "45997418000153", "vendedor-2", 1, false},
        {"ENTREGAS RAPIDAS LTDA", "11222333000181", "loja-99", 2, false},
    };
    int primeiro = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario);
        const int id = RetornarInd_Intermed(conexao(), QString::fromUtf8(c.nome), QString::fromUtf8(c.cnpj),
                                            QString::fromUtf8(c.usuario));
        ASSERT_GT(id, 0);
        // Remembers the id of the first case, against which the others are compared. "vendedor-1"
        // gives that id again with either form of the CNPJ, while "vendedor-2" must differ from it
        // although the customer is the same.
        if (primeiro == 0)
            primeiro = id;
        EXPECT_EQ(id == primeiro, c.mesmoDoPrimeiro);
        EXPECT_EQ(contagem(QStringLiteral("TB_CLIENTE")), c.clientesDepois);
    }
    // Excluding customer 7 leaves the one created by the last case. Its CNPJ was passed as
    // 11222333000181 and is stored as 11.222.333/0001-81, so the digits are formatted before they
    // are saved.
    EXPECT_EQ(valor(QStringLiteral("select C.NOME || '|' || PJ.CNPJ || '|' || C.ID_PAIS || '|' || "
                                   "M.IDENT_USUARIO from TB_INTERMED_MKTPLACE M join TB_CLIENTE C on "
                                   "C.ID_CLIENTE = M.ID_CLIENTE join TB_CLI_PJ PJ on PJ.ID_CLIENTE = "
                                   "C.ID_CLIENTE where C.ID_CLIENTE <> 7"))
                  .toString(),
              QStringLiteral("ENTREGAS RAPIDAS LTDA|11.222.333/0001-81|1058|loja-99"));
    // Four calls leave three intermediaries, because the second one reused the first.
    EXPECT_EQ(contagem(QStringLiteral("TB_INTERMED_MKTPLACE")), 3);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(Intermediaries, FailureIsAuditedToldAndAnswersZero)
{
    // The audit row takes its employee from this global, and the query at the end finds the row by
    // the 3. It is set back to 0 before any check runs.
    CodigoFuncionarioLogado = 3;
    // The CNPJ is that of customer 7, so the customer is found and the overlong user text is what
    // makes the call fail. Unlike Gravar_Intermediador, this function lets no exception out.
    const int id = RetornarInd_Intermed(conexao(), QStringLiteral("PLATAFORMA"),
                                        QStringLiteral("45997418000153"), QString(61, QLatin1Char('v')));
    CodigoFuncionarioLogado = 0;
    EXPECT_EQ(id, 0);
    // The message names the platform as it was passed in, not the registered customer.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Erro ao criar registro de intermediador para o "
                                         "PLATAFORMA.\rUm registro de auditoria foi gravado.")});
    EXPECT_EQ(contagem(QStringLiteral("TB_INTERMED_MKTPLACE")), 0);
    // Only the start of the audit text is compared; what follows the dash is left open.
    EXPECT_TRUE(valor(QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS where ID_FUNCIONARIO = 3"))
                    .toString()
                    .startsWith(QStringLiteral("Intermed. PLATAFORMA - ")));
}

} // namespace

/*
 * Tests the rules of cashback programmes, which are either a percentage (FATOR 0) or points (FATOR
 * 1). ValidaCashback is asked first and returns a result that tests false when there is no
 * objection. GravaCashback then stores the programme and returns its id, which the later queries
 * and ExcluiCashback use. Refused deletions are read from the message hook.
 */
#include "backoffice/registrations/prices/cashback_programmes.h"
#include "prices_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using test::C;

namespace {

class CadastroCashback : public test::PricesTest
{
protected:
    // Builds a new points programme, with no CODIGO. The description is the same on each call,
    // which the duplicate-name check relies on.
    static TCashbackCadastro pontos(const char *gerar, const char *resgate)
    {
        TCashbackCadastro c;
        c.DESCRICAO = QStringLiteral("Fidelidade");
        c.FATOR = 1;
        c.PERC_CASHBACK = C("3"); // left over from the other kind: not stored
        c.VLR_GERAR_1PONTO = C(gerar);
        c.VLR_RESGATE_1PONTO = C(resgate);
        return c;
    }
};

TEST_F(CadastroCashback, ChecksInOrder)
{
    struct Caso
    {
        int fator;
        const char *perc;
        const char *gerar;
        const char *resgate;
        QString mensagem;
    };
    // An empty message means accepted. Kind 0 looks at the percentage and takes exactly 100. Kind
    // 1 ignores the zero percentage and looks at the two amounts, where 10 against 10 is refused
    // because the earning amount must be strictly greater.
    const Caso casos[] = {
        {0, "0", "0", "0", QStringLiteral("Informe o % Cashback.")},
        {0, "150", "0", "0", QStringLiteral("O % Cashback máximo permitido é de 100%.")},
        {0, "100", "0", "0", {}},
        {1, "0", "0", "1", QStringLiteral("Informe o R$ gerar 1 ponto.")},
        {1, "0", "10", "0", QStringLiteral("Informe o R$ resgate 1 ponto.")},
        {1, "0", "10", "10",
         QStringLiteral("O \"R$ gerar 1 ponto\" deve ser maior que o \"R$ resgate 1 ponto\".")},
        {1, "0", "10", "0,5", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TCashbackCadastro p;
        p.DESCRICAO = QStringLiteral("Programa");
        p.FATOR = c.fator;
        p.PERC_CASHBACK = C(c.perc);
        p.VLR_GERAR_1PONTO = C(c.gerar);
        p.VLR_RESGATE_1PONTO = C(c.resgate);
        EXPECT_EQ(ValidaCashback(conexao(), p, {}).mensagem, c.mensagem);
    }
}

TEST_F(CadastroCashback, PointsProgrammeStoredWithoutPercentage)
{
    const TCashbackCadastro p = pontos("10", "0,5");
    ASSERT_FALSE(ValidaCashback(conexao(), p, {}));
    const int id = GravaCashback(conexao(), p);
    // The 3 percent set by pontos() must come back as zero, since the stored kind is points.
    // DIAS_VENC is not set in the test, so 365 is the default.
    EXPECT_EQ(valor(QStringLiteral(
                        "select PERC_CASHBACK || '|' || VLR_GERAR_1PONTO || '|' || VLR_RESGATE_1PONTO || '|' "
                        "|| FATOR || '|' || DIAS_VENC from TB_CASHBACK where ID_CASHBACK = %1")
                        .arg(id)),
              QStringLiteral("0.0000|10.0000|0.5000|1|365"));
    const auto lista = ListaCashback(conexao());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].FATOR_GANHO, QStringLiteral("R$ 10 gerar; 0,5 troca"));
    EXPECT_EQ(lista[0].S_FATOR, QStringLiteral("pontos"));
    // The position in this list equals FATOR: 0 is R$ and 1 is points, so reordering it would
    // change the meaning of stored rows.
    EXPECT_EQ(ItensFatorCashback(), (QStringList{QStringLiteral("R$"), QStringLiteral("pontos")}));
    // The same name again is refused.
    EXPECT_EQ(ValidaCashback(conexao(), pontos("10", "0,5"), {}).mensagem,
              QStringLiteral("O Cashback \"Fidelidade\" já está cadastrado."));
}

TEST_F(CadastroCashback, ProgrammeOfACustomerPostingIsNotDeleted)
{
    const int id = GravaCashback(conexao(), pontos("10", "0,5"));
    exec(QStringLiteral(
             "insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK) values (1, 1, %1)")
             .arg(id));
    TCashbackCadastro p = pontos("10", "0,5");
    // With its own id set, the programme does not count as a duplicate of the stored row that has
    // the same name.
    p.CODIGO = id;
    p.STATUS = QStringLiteral("I");
    EXPECT_FALSE(ValidaCashback(conexao(), p, QStringLiteral("A")));
    EXPECT_FALSE(ExcluiCashback(conexao(), id));
    // The whole list is compared, so the deletion's refusal must be the only message; deactivating
    // the programme just before raised none.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Cadastro não pode ser excluído.\rExistem lançamentos "
                                         "referentes a este cadastro na tabela: Cashback - Clientes.")});
    // Once the customer posting is gone, nothing refers to the programme and the same call
    // succeeds.
    exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
    EXPECT_TRUE(ExcluiCashback(conexao(), id));
}

TEST_F(CadastroCashback, ValidityExample)
{
    // 30 days from Friday 07/06/2024 is a Sunday: the next working day.
    EXPECT_TRUE(ExemploValidadeCashback(30, QDate(2024, 6, 7))
                    .startsWith(QStringLiteral("Ex.: Se gerar hoje será válido até ")));
    // Tuesday plus one day is Wednesday 5 June, a working day, so the date is not moved forward.
    EXPECT_TRUE(ExemploValidadeCashback(1, QDate(2024, 6, 4)).endsWith(QStringLiteral("05/06/24")));
}

} // namespace

/*
 * Tests the credit figures displayed for a customer: the text, colour and state of the available
 * limit, and the average delay. The calculation is first checked with plain values, then once with
 * an available amount read from a saved customer, whose receivable must already be in the
 * database.
 */
#include "backoffice/registrations/customers/customer_credit.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "customers_fixture.h"
#include "shared/routines/finance/credit_figures.h"

namespace tavil::test {
namespace {

using backoffice::CalculaLimiteDisponivel;
using backoffice::TLimiteDisponivel;
using platform::Currency;

Currency reais(double v)
{
    return Currency::fromDouble(v);
}

TEST(CustomerCredit, LimiteDisponivelSegueAMudancaDoLimite)
{
    // The available amount follows an edit of the limit before it is saved: 300 available plus a
    // rise from 1000 to 1500 gives 800. An empty old limit counts as zero. A negative result loses
    // its sign and gets the label Ultrapassado, and a current limit of zero means unlimited,
    // whatever is available.
    const struct
    {
        const char *nome;
        std::optional<Currency> carregado;
        std::optional<Currency> atual;
        Currency disponivel;
        bool multi;
        TLimiteDisponivel esperado;
    } casos[] = {
        {"limite aumentado",
         reais(1000),
         reais(1500),
         reais(300),
         false,
         {"Disponível: R$ 800,00", backoffice::kCorDisponivel, true}},
        {"limite antes vazio",
         std::nullopt,
         reais(500),
         Currency(),
         false,
         {"Disponível: R$ 500,00", backoffice::kCorDisponivel, true}},
        {"ultrapassado",
         reais(1000),
         reais(1000),
         reais(-250.5),
         false,
         {"Ultrapassado: R$ 250,50", backoffice::kCorUltrapassado, true}},
        {"por empresa",
         reais(1000),
         reais(1000),
         reais(10),
         true,
         {"Disponível(local): R$ 10,00", backoffice::kCorDisponivel, true}},
        {"ilimitado",
         reais(1000),
         Currency(),
         reais(10),
         false,
         {"Ilimitado", backoffice::kCorIlimitado, std::nullopt}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CalculaLimiteDisponivel(caso.carregado, caso.atual, caso.disponivel, caso.multi),
                  caso.esperado);
    }
}

TEST(CustomerCredit, MediaDeAtrasoComUmaCasa)
{
    // Half a tenth rounds up: 2.24 gives 2,2 but 2.25 gives 2,3. The decimal is kept for whole
    // numbers too.
    EXPECT_EQ(backoffice::TextoMediaAtraso(reais(2.24)), "Média de atraso: 2,2 Dias");
    EXPECT_EQ(backoffice::TextoMediaAtraso(reais(2.25)), "Média de atraso: 2,3 Dias");
    EXPECT_EQ(backoffice::TextoMediaAtraso(reais(1234)), "Média de atraso: 1.234,0 Dias");
}

using CustomerCreditTest = CustomersTest;

TEST_F(CustomerCreditTest, DisponivelDoBancoMaisMudancaDoLimite)
{
    backoffice::TCadastroCliente c = backoffice::NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "ANA");
    c.defineMoeda("LIMITE", reais(1000));
    const int id = backoffice::GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    // The open amount of 700 against the limit of 1000 leaves the 300 expected below.
    exec(
        QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC) values (1, %1, 700)")
            .arg(id));
    const Currency disponivel = shared::LimiteDisponivelCliente(id);
    EXPECT_EQ(disponivel, reais(300));
    // The new limit is not saved; its rise of 500 is added to the 300 from the database.
    EXPECT_EQ(CalculaLimiteDisponivel(reais(1000), reais(1500), disponivel, false).texto,
              "Disponível: R$ 800,00");
}

} // namespace
} // namespace tavil::test

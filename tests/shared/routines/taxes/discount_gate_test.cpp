#include "taxes_fixture.h"

#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/taxes/ui/tax_prompts_ui.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::test {
namespace {

using platform::Currency;

// The login form with typed passwords checked against the stored supervisor digest.
class FormSenhaRoteiro : public shared::TFormSenhaBase
{
public:
    FormSenhaRoteiro(QStringList *digitadas, int *aberturas) : m_digitadas(digitadas), m_aberturas(aberturas)
    {
    }
    int ShowModal() override
    {
        ++*m_aberturas;
        if (m_digitadas->isEmpty()) {
            sSenha = shared::kSenhaNenhuma;
            return 2;
        }
        const QString senha = m_digitadas->takeFirst();
        sSenha = shared::SenhaSupervisorCorreta(senha) ? senha : shared::kSenhaInvalida;
        return 1;
    }
    void SelecionaSenha() override {}

private:
    QStringList *m_digitadas;
    int *m_aberturas;
};

class DiscountGateTest : public TaxesTest
{
protected:
    void SetUp() override
    {
        TaxesTest::SetUp();
        m_anterior = shared::setSenhaSupervisorTributos({});
        shared::InstalaGanchosTributos();
        m_fabrica = shared::DefineFabricaFormSenha(
            [this] { return std::make_unique<FormSenhaRoteiro>(&digitadas, &aberturas); });
        platform::db::Query grava(*shared::ConexaoPrincipal, QStringLiteral("update RDB$SUP set PWD = :PWD"));
        grava.param(QStringLiteral("PWD")).setString(shared::HashSenhaSupervisor(QStringLiteral("chefe")));
        grava.execute();
    }
    void TearDown() override
    {
        shared::DefineFabricaFormSenha(m_fabrica);
        shared::setSenhaSupervisorTributos(m_anterior);
        shared::setPerguntaTextoTributos({});
        shared::setAguardeTributos({});
        TaxesTest::TearDown();
    }

    QStringList digitadas;
    int aberturas = 0;

private:
    shared::SenhaSupervisorTributos m_anterior;
    shared::FabricaFormSenha m_fabrica;
};

TEST_F(DiscountGateTest, CeilingDecidesWhenTheSupervisorIsAsked)
{
    struct Caso
    {
        const char *ligado, *teto;
        double desconto, total;
        QStringList senhas;
        bool resultado;
        int aberturas;
    } casos[] = {
        {"S", "10", 10, 100, {}, true, 0},
        {"S", "10", 10.01, 100, {QStringLiteral("chefe")}, true, 1},
        {"S", "10", 10.01, 100, {QStringLiteral("CHEFE")}, true, 1},
        {"S",
         "10",
         10.01,
         100,
         {QStringLiteral("errada"), QStringLiteral("outra"), QStringLiteral("mais")},
         false,
         3},
        {"S", "10", 10.01, 100, {}, false, 1}, // cancelled
        {"S", "", 0.01, 100, {QStringLiteral("chefe")}, true, 1},
        {"S", "abc", 1, 100, {}, false, 1},
        {"S", "-1", 90, 100, {}, true, 0},
        {"S", "10", 50, 0, {}, true, 0}, // total 0: percentage 0
        {"S", "10", 0, 100, {}, true, 0},
        {"N", "10", 90, 100, {}, true, 0},
        {"", "10", 90, 100, {}, true, 0},
    };
    for (const Caso &c : casos) {
        TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        parametro(QStringLiteral("SENHA_GERENTE_NFV"), QString::fromLatin1(c.ligado));
        parametro(QStringLiteral("SENHA_GERENTE_NFV_TETO"), QString::fromLatin1(c.teto));
        digitadas = c.senhas;
        aberturas = 0;
        EXPECT_EQ(
            shared::AutorizaDescontoGerente(Currency::fromDouble(c.desconto), Currency::fromDouble(c.total)),
            c.resultado)
            << c.ligado << " " << c.teto << " " << c.desconto;
        EXPECT_EQ(aberturas, c.aberturas) << c.ligado << " " << c.teto << " " << c.desconto;
    }
}

TEST_F(DiscountGateTest, SupervisorIsAnActiveEmployeeWithRoleFive)
{
    exec(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (1, 'A', 'Ana')"));
    exec(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (2, 'I', 'Bia')"));
    exec(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (3, 'A', 'Caio')"));
    exec(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 5)"));
    exec(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (2, 5)"));
    exec(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (3, 4)"));
    const std::pair<int, bool> casos[] = {{1, true}, {2, false}, {3, false}, {4, false}, {0, false}};
    for (const auto &[id, supervisor] : casos) {
        shared::CodigoFuncionarioLogado = qint16(id);
        EXPECT_EQ(shared::UsuarioEhSupervisor(), supervisor) << id;
    }
    shared::CodigoFuncionarioLogado = 0;
}

} // namespace
} // namespace tavil::test

// Every advance, a customer's and a supplier's, received or paid in cash and through a bank account: the
// advance is written, then reversed, and every chart account, bank balance, customer and supplier credit
// and open title is where it was before; a second reversal is refused and moves nothing.
#include <functional>

#include "credit_fixture.h"

#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"

using namespace tavil::shared;
using tavil::platform::AnswerYes;
using tavil::platform::Currency;
using tavil::test::CreditTest;
using tavil::test::reais;

namespace {

constexpr int kBanco = 1;       // the bank account
constexpr int kPlanoBanco = 40; // its chart entry

struct Caso
{
    const char *nome;
    bool fornecedor; // a supplier's advance, else a customer's
    int idConta;     // 0 the cash, kBanco the bank account
    const char *valor;
};

const Caso kCasos[] = {
    {"cliente, no caixa", false, 0, "150,00"},
    {"cliente, no banco", false, kBanco, "80,00"},
    {"fornecedor, do caixa", true, 0, "150,00"},
    {"fornecedor, do banco", true, kBanco, "80,00"},
};

class SaldosAdiantamentoTest : public CreditTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        CreditTest::SetUp();
        cliente(1, QStringLiteral("0"));
        fornecedor(1);
        // earlier money on the cash and the bank, so that no balance starts at zero
        exec(QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) "
                            "values (gen_id(GEN_TB_MOVDIARIO_ID, 1), 5, 'D', 1000, current_date)"));
        exec(QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) "
                            "values (gen_id(GEN_TB_MOVDIARIO_ID, 1), 99, 'C', 1000, current_date)"));
    }

    // Open receivables and payables: "<count>/<sum>" of each, the titles without a settlement.
    static QString abertos()
    {
        return valor(QStringLiteral(
            "select (select count(*) || '/' || coalesce(sum(R.VLR_CTAREC), 0) from TB_CONTA_RECEBER R where "
            "not "
            "exists (select 1 from TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC)) || ' ' || (select "
            "count(*) || '/' || coalesce(sum(P.VLR_CTAPAG), 0) from TB_CONTA_PAGAR P where not exists "
            "(select "
            "1 from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG)) from rdb$database"));
    }

    static int grava(const Caso &caso)
    {
        if (caso.fornecedor) {
            AdiantamentoFornecedor a;
            a.idFornecedor = 1;
            a.fornecedor = QStringLiteral("Fornecedor");
            a.idConta = caso.idConta;
            a.valor = reais(caso.valor);
            a.obs = QStringLiteral("Adiantamento do pedido 77");
            return GravaAdiantamentoFornecedor(conexao(), a);
        }
        AdiantamentoCliente a;
        a.idCliente = 1;
        a.cliente = QStringLiteral("Cliente");
        a.idConta = caso.idConta;
        a.valor = reais(caso.valor);
        a.obs = QStringLiteral("Adiantamento do pedido 78");
        return GravaAdiantamentoCliente(conexao(), a);
    }

    bool estorna(const Caso &caso, int id)
    {
        hook->answers = {AnswerYes};
        const auto senha = [] { return true; };
        return caso.fornecedor ? EstornaCreditoFornecedor(conexao(), id, senha)
                               : EstornaCreditoCliente(conexao(), id, senha);
    }
};

} // namespace

TEST_P(SaldosAdiantamentoTest, CadaAdiantamentoEstornadoVoltaAosSaldosDeAntes)
{
    const Caso &caso = kCasos[GetParam()];
    SCOPED_TRACE(caso.nome);
    const Currency v = reais(caso.valor);
    const auto antes = tavil::test::FotografaSaldos(conexao());
    const QString abertosAntes = abertos();

    const int id = grava(caso);
    ASSERT_GT(id, 0) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto gravado = tavil::test::FotografaSaldos(conexao());
    EXPECT_EQ(tavil::test::ConfereLivros(conexao()), QStringList());
    // the money moved once, on the side the advance goes
    const Currency entrada = caso.fornecedor ? -v : v;
    const auto plano = [](const tavil::test::SaldosContas &s, int conta) {
        const auto i = s.planos.find(conta);
        return i == s.planos.end() ? Currency() : i->second;
    };
    const int dinheiro = caso.idConta == 0 ? 5 : kPlanoBanco;
    EXPECT_EQ(plano(gravado, dinheiro) - plano(antes, dinheiro), entrada);
    EXPECT_EQ(gravado.bancos.at(kBanco).soma - antes.bancos.at(kBanco).soma,
              caso.idConta == 0 ? Currency() : entrada);
    if (caso.fornecedor)
        EXPECT_EQ(gravado.fornecedores.at(1), v);
    else
        EXPECT_EQ(gravado.clientes.at(1), v);
    EXPECT_EQ(abertos(), abertosAntes); // the advance's title is settled at once

    hook->clear();
    ASSERT_TRUE(estorna(caso, id)) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto depois = tavil::test::FotografaSaldos(conexao());
    EXPECT_EQ(tavil::test::ConfereLivros(conexao()), QStringList());
    for (const auto &[conta, saldo] : depois.planos)
        EXPECT_EQ(saldo, plano(antes, conta)) << "conta " << conta;
    for (const auto &[conta, saldo] : antes.planos)
        EXPECT_EQ(plano(depois, conta), saldo) << "conta " << conta;
    EXPECT_EQ(depois.bancos.at(kBanco).soma, antes.bancos.at(kBanco).soma);
    EXPECT_EQ(depois.bancos.at(kBanco).talao, antes.bancos.at(kBanco).talao);
    const auto semZeros = [](std::map<int, Currency> m) {
        std::erase_if(m, [](const auto &e) { return e.second.isZero(); });
        return m;
    };
    EXPECT_EQ(semZeros(depois.clientes), semZeros(antes.clientes));
    EXPECT_EQ(semZeros(depois.fornecedores), semZeros(antes.fornecedores));
    EXPECT_EQ(abertos(), abertosAntes);

    // reversed once: a second reversal is refused and moves nothing
    hook->clear();
    EXPECT_FALSE(estorna(caso, id));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Crédito já estornado!")});
    const auto denovo = tavil::test::FotografaSaldos(conexao());
    EXPECT_EQ(denovo.planos, depois.planos);
    EXPECT_EQ(denovo.clientes, depois.clientes);
    EXPECT_EQ(denovo.fornecedores, depois.fornecedores);
    EXPECT_EQ(denovo.bancos.at(kBanco).soma, depois.bancos.at(kBanco).soma);
    EXPECT_EQ(abertos(), abertosAntes);
}

INSTANTIATE_TEST_SUITE_P(ClientesEFornecedores, SaldosAdiantamentoTest,
                         ::testing::Range(0, int(std::size(kCasos))));

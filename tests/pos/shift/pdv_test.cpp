/*
 * Exercises the opening of a register, the look-up of its open movement and the postings of its
 * cash to the daily movement, all on the test database. A movement is open while DT_HR_FECHAMENTO
 * is null, and finding one also refreshes the global pos::ValorAberturaCaixa, so several tests
 * check both together. The parameters decide whether an opening posts to the general cash book and
 * to which accounts. The small helpers run SQL directly, both to prepare a state and to read the
 * stored result. The last test sums the change kept as store credit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/db/query.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using platform::Currency;
using pos::TPdv;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Returns the first field of the first row as text, or an empty string when the query has no row.
// Trimming removes the padding of fixed-width columns, which would otherwise break the
// comparisons.
QString valor(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

void parametro(const QString &chave, const QString &conteudo)
{
    // The call's result converts to true on failure. A fatal assertion inside a helper leaves only
    // the helper, so the test itself goes on after it.
    ASSERT_FALSE(shared::GravaParametro(conexao(), chave, conteudo, QString()));
}

class PdvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Most TPdv calls below pass no connection; this is the one they are meant to work on.
        shared::ConexaoPrincipal = &conexao();
        executa(QStringLiteral("delete from TB_PDV_MOV"));
        // Register 1 stays because its seeded values are themselves under test. Register 7 is made
        // anew with regime D, so that the two can be told apart.
        executa(QStringLiteral("delete from TB_PDV where ID_PDV <> 1"));
        executa(QStringLiteral(
            "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (7, 0, 'A', 'D')"));
        // Texts of the postings end in the three-digit register number, so this pattern catches
        // both 001 and 007.
        executa(QStringLiteral("delete from TB_MOVDIARIO where HISTORICO like '%caixa 0%'"));
        // Parameters live in the database and outlast a test, so each test begins with the general
        // cash book off and both accounts blank.
        parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("N"));
        parametro(QStringLiteral("CTA_CAIXA"), QString());
        parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QString());
        hook = test::RecordingMessageHook::install();
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST(PdvNumero, TresDigitos)
{
    EXPECT_EQ(pos::NumeroCaixa(1), QStringLiteral("001"));
    EXPECT_EQ(pos::NumeroCaixa(7), QStringLiteral("007"));
    // The number is padded to three digits but also cut to the last three, so registers 234 and
    // 1234 show the same text.
    EXPECT_EQ(pos::NumeroCaixa(1234), QStringLiteral("234"));
}

TEST_F(PdvTest, CaixaNuncaAbertoEPrimeiroCaixaSemeado)
{
    // A value left over from some earlier look-up. CaixaAberto must set it back to zero when it
    // finds nothing open, or a caller would show the fund of another movement.
    pos::ValorAberturaCaixa = Currency(5);
    EXPECT_EQ(TPdv::CaixaAberto(1), 0);
    EXPECT_EQ(pos::ValorAberturaCaixa, Currency());
    EXPECT_EQ(TPdv::ValorSangria(1), Currency());
    EXPECT_EQ(TPdv::Regime(1), QStringLiteral("F"));
    EXPECT_EQ(TPdv::Regime(7), QStringLiteral("D"));
    // An unknown register gives an empty regime, not a default one.
    EXPECT_EQ(TPdv::Regime(99), QString());
    EXPECT_EQ(valor(QStringLiteral("select STATUS || ID_FUNCIONARIO from TB_PDV where ID_PDV = 1")),
              QStringLiteral("A0"));
}

TEST_F(PdvTest, AberturaFechamentoENovaAbertura)
{
    ASSERT_TRUE(TPdv::aberturaCaixa(1, Currency(100), 12));
    const int primeiro = TPdv::CaixaAberto(1);
    EXPECT_NE(primeiro, 0);
    EXPECT_EQ(pos::ValorAberturaCaixa, Currency(100));
    EXPECT_EQ(TPdv::ValorSangria(1), Currency());
    EXPECT_EQ(TPdv::ValorSuprimento(1), Currency());
    EXPECT_FALSE(TPdv::pdvMovimentaCaixaGeral(1, true));
    // No condition is needed: SetUp emptied the table, so the movement just opened is the only
    // row.
    executa(QStringLiteral("update TB_PDV_MOV set VLR_SANGRIA = 30, VLR_SUPRIMENTO = 12.5"));
    EXPECT_EQ(TPdv::ValorSangria(1), Currency(30));
    EXPECT_EQ(TPdv::ValorSuprimento(1), Currency::fromDouble(12.5));

    // A second opening of the open register is refused with its message.
    EXPECT_FALSE(TPdv::aberturaCaixa(1, Currency(50), 12));
    // The message carries the 100,00 of the open movement, not the 50 just asked for. value(0)
    // gives an empty text when nothing was recorded, so a missing message fails the check without
    // a crash.
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("Este caixa já foi aberto por outro terminal com o valor inicial de: 100,00."));

    // Writing the closing time is enough to close the movement as far as CaixaAberto is concerned.
    executa(QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = current_timestamp"));
    EXPECT_EQ(TPdv::CaixaAberto(1), 0);
    EXPECT_EQ(pos::ValorAberturaCaixa, Currency());
    ASSERT_TRUE(TPdv::aberturaCaixa(1, Currency(20), 12));
    const int segundo = TPdv::CaixaAberto(1);
    EXPECT_GT(segundo, primeiro);
    // In SQL a null in either column would make the sum null, so the 0 shows that both start
    // filled with zero and that nothing came over from the first movement.
    EXPECT_EQ(
        valor(QStringLiteral("select VLR_SANGRIA + VLR_SUPRIMENTO from TB_PDV_MOV where ID_PDV_MOV = %1")
                  .arg(segundo)),
        QStringLiteral("0"));
}

TEST_F(PdvTest, AberturaComCaixaGeralSemContasNaoGravaNada)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("S"));
    // The accounts are blank, so the opening cannot be posted. It is refused as a whole: a
    // movement without its postings would put the general cash book out at the closing.
    EXPECT_FALSE(TPdv::aberturaCaixa(1, Currency(100), 12));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para opção de lançamento no Caixa Geral, configure uma "
                                         "Conta.\r - Configurações > Supervisor/Gerente > Caixa > Conta")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO like '%caixa 001'")),
              QStringLiteral("0"));
}

TEST_F(PdvTest, AberturaComCaixaGeralLancaAsDuasContas)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("S"));
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("12"));
    parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QStringLiteral("15"));
    ASSERT_TRUE(TPdv::aberturaCaixa(1, Currency(100), 12));
    EXPECT_TRUE(TPdv::pdvMovimentaCaixaGeral(1, true));
    // The flag says what the number is: true for a register, false for a movement. Both ways must
    // reach the same answer.
    EXPECT_TRUE(TPdv::pdvMovimentaCaixaGeral(TPdv::CaixaAberto(1), false));
    // An opening takes the fund out of account 12 (credit) and debits the counterpart 15, the
    // reverse of a bleed.
    EXPECT_EQ(
        valor(QStringLiteral("select list(ID_CTAPLA || TIP_MOVTO || cast(VLR_MOVTO as integer), ' ') from "
                             "(select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO where HISTORICO = "
                             "'Abertura de Caixa, caixa 001' order by ID_MOVTO)")),
        QStringLiteral("12C100 15D100"));
    // The parameter changed while the movement is open: the movement keeps its flag.
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("N"));
    EXPECT_TRUE(TPdv::pdvMovimentaCaixaGeral(1, true));
}

TEST_F(PdvTest, SangriaESuprimentoNasDuasContas)
{
    struct Caso
    {
        pos::TTipoLancamento tipo;
        const char *contrapartida;
        const char *esperado;
        const char *historico;
    };
    // A blank counterpart or a 0 sends both sides to account 12, so the pair cancels out there. A
    // bleed debits account 12 first and a supply credits it first. Rows are compared in posting
    // order.
    const Caso casos[] = {
        {pos::TTipoLancamento::tpSangria, "", "12D40 12C40", "Sangria, caixa 007"},
        {pos::TTipoLancamento::tpSangria, "15", "12D40 15C40", "Sangria, caixa 007"},
        {pos::TTipoLancamento::tpSuprimento, "0", "12C40 12D40", "Suprimento, caixa 007"},
    };
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("12"));
    for (const Caso &c : casos) {
        // The first two cases write the same text, so the rows of one would be counted in the next
        // if they stayed.
        executa(QStringLiteral("delete from TB_MOVDIARIO where HISTORICO like '%caixa 0%'"));
        parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QString::fromLatin1(c.contrapartida));
        // Posts although no movement is open and the general-cash parameter is N: this call does
        // not look at either, so its caller must.
        EXPECT_TRUE(TPdv::lancarCaixaMovDiario(c.tipo, 7, Currency(40)));
        EXPECT_EQ(valor(QStringLiteral(
                            "select list(ID_CTAPLA || TIP_MOVTO || cast(VLR_MOVTO as integer), ' ') from "
                            "(select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO where HISTORICO = "
                            "'%1' order by ID_MOVTO)")
                            .arg(QString::fromLatin1(c.historico))),
                  QString::fromLatin1(c.esperado))
            << c.historico << c.contrapartida;
    }
}

TEST_F(PdvTest, ValorAcimaDoPermitidoNaoLanca)
{
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("12"));
    // One billion is over the limit of a posting. The call reports it by returning false with a
    // message, not by throwing.
    EXPECT_FALSE(TPdv::lancarCaixaMovDiario(pos::TTipoLancamento::tpSangria, 1, Currency(1000000000)));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
}

TEST_F(PdvTest, VariosAbertosOMenorValorVence)
{
    executa(QStringLiteral("insert into TB_PDV_MOV (ID_PDV, VLR_ABERTURA) values (1, 50)"));
    executa(QStringLiteral("insert into TB_PDV_MOV (ID_PDV, VLR_ABERTURA) values (1, 10)"));
    executa(QStringLiteral("insert into TB_PDV_MOV (ID_PDV, VLR_ABERTURA) values (1, 10)"));
    // The two movements of 10 tie for the lowest fund, and the one with the higher number is
    // expected. It is also the last one inserted, since the database numbers the rows.
    const int maior = valor(QStringLiteral("select max(ID_PDV_MOV) from TB_PDV_MOV")).toInt();
    EXPECT_EQ(TPdv::CaixaAberto(1), maior);
    EXPECT_EQ(pos::ValorAberturaCaixa, Currency(10));
}

// Two stations open register 1 at the same moment: one movement; the other is told the amount.
TEST_F(PdvTest, DuasConexoesAbremOMesmoCaixa)
{
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    std::atomic<int> prontos{0};
    std::atomic<int> abertos{0};
    auto abre = [&](platform::db::Connection *c) {
        ++prontos;
        // Holds each thread until both have arrived; without it the first could finish its opening
        // before the second began, and nothing would be contested.
        while (prontos.load() < 2) {
        }
        if (TPdv::aberturaCaixa(1, Currency(100), 12, c))
            ++abertos;
    };
    std::thread t1(abre, a.get());
    std::thread t2(abre, b.get());
    t1.join();
    t2.join();
    EXPECT_EQ(abertos.load(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV where ID_PDV = 1")), QStringLiteral("1"));
    // Comparing the whole list also proves that the station that opened the register was told
    // nothing.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Este caixa já foi aberto por outro terminal com o valor inicial de: 100,00.")});
}

} // namespace

namespace {

// Change kept as store credit, summed over the open movement's sales that count; the caller's condition on
// the SAT row is applied.
TEST_F(PdvTest, ValorTrocoCredito)
{
    // Numbers from 9100 up belong to this test. Rows left by an earlier run are removed first, the
    // sale itself last because the others refer to it.
    executa(QStringLiteral("delete from TB_CRED_CLI where ID_CRED_CLI >= 9100"));
    executa(QStringLiteral("delete from TB_PDV_VENDA where ID_NFVENDA >= 9100"));
    executa(QStringLiteral("delete from TB_SAT where ID_NFVENDA >= 9100"));
    executa(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA >= 9100"));
    EXPECT_EQ(TPdv::ValorTrocoCredito(1), Currency()); // closed
    ASSERT_TRUE(TPdv::aberturaCaixa(1, Currency::fromDouble(10), 0, &conexao()));
    const int movimento = TPdv::CaixaAberto(1, &conexao());
    // The fund of 10 is already in the register and must not be taken for store credit.
    EXPECT_EQ(TPdv::ValorTrocoCredito(1), Currency()); // no sale
    // Sales: 9101 normal (SAT authorised), 9102 cancelled, 9103 voided, 9104 normal (SAT rejected), 9105
    // of no movement.
    const struct
    {
        int venda;
        const char *status;
        const char *sat;
        const char *credito;
        bool noMovimento;
    } vendas[] = {{9101, "N", "06000", "5.25", true},
                  {9102, "C", nullptr, "7", true},
                  {9103, "X", nullptr, "8", true},
                  {9104, "N", "01999", "1.50", true},
                  {9105, "N", nullptr, "100", false}};
    for (const auto &v : vendas) {
        executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, STATUS) values (%1, '%2')")
                    .arg(v.venda)
                    .arg(QLatin1String(v.status)));
        if (v.noMovimento)
            executa(QStringLiteral("insert into TB_PDV_VENDA (ID_NFVENDA, ID_PDV_MOV) values (%1, %2)")
                        .arg(v.venda)
                        .arg(movimento));
        // A null sat means that the sale has no row in TB_SAT.
        if (v.sat)
            executa(QStringLiteral("insert into TB_SAT (ID_NFVENDA, STATUS) values (%1, '%2')")
                        .arg(v.venda)
                        .arg(QLatin1String(v.sat)));
        // The sale's number serves twice, as the credit's own id and as its link to the sale:
        // arg() replaces every %1 at once.
        executa(QStringLiteral("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, "
                               "ID_NFVENDA_TROCO) values (%1, 1, %2, %1)")
                    .arg(v.venda)
                    .arg(QLatin1String(v.credito)));
    }
    // 5,25 + 1,50 = 6,75. The 7 and 8 of the cancelled and voided sales stay out, and so do the
    // 100 of the sale outside the movement. The rejected SAT still counts here, since no condition
    // was passed.
    EXPECT_EQ(TPdv::ValorTrocoCredito(1), Currency::fromDouble(6.75));
    // The text is added to the query as it is, so it must begin with "and" and use the query's own
    // alias ts. Only sale 9101 meets it.
    EXPECT_EQ(TPdv::ValorTrocoCredito(1, QStringLiteral("and ts.STATUS = '06000'")),
              Currency::fromDouble(5.25));
    EXPECT_EQ(TPdv::ValorTrocoCredito(7), Currency()); // another register
}

} // namespace

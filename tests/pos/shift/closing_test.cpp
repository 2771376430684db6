/*
 * Runs the closing of a register movement against the test database and compares its totals,
 * status and ledger rows with hand-worked figures. A test usually opens a movement, puts sales,
 * receipts, supplies or bleeds on it, then calls CalculaFechamento for the figures alone or
 * GravaFechamento to close and post. Results are read back by SQL, so what is checked is what was
 * stored, and refusals are read from the recorded messages. Parameters that steer the postings go
 * in before the opening. The last tests cover bleeds from two connections at once and the exchange
 * rates asked for at the opening.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "closing_fixture.h"
#include "pos/shift/closing_process.h"
#include "pos/shift/exchange_rates.h"
#include "pos/shift/totais_fechamento.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace fixture_fechamento;
using platform::Currency;
using pos::TFormaFechamento;
using pos::TPdv;

namespace {

// Base of the closing tests. Each test starts from limpa() and a message recorder of its own,
// which the assertions read through hook to see what the operator would have been told.
class Fechamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        hook = test::RecordingMessageHook::install();
    }
    // Movements are deleted here whatever the test's outcome, since a register left open would
    // make the next opening of it fail.
    void TearDown() override { executa(QStringLiteral("delete from TB_PDV_MOV")); }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// One movement is calculated three times under different options. CalculaFechamento must therefore
// leave the movement as it found it, or the second and third rows would start from other data.
TEST_F(Fechamento, TabelaDoMovimentoAoCentavo)
{
    const int m = movimentoCompleto();
    struct Caso
    {
        const char *nome;
        bool pendentes;
        bool desligaRefeicao;
        // Expected amounts in reais, in the order the rows below fill them: gaveta is compared
        // with TotalGaveta(), geral with TotalCaixaGeral() and vendas with TotalVendas().
        double dinheiro, liquido, desconsiderado, gaveta, geral, vendas;
    };
    // The rows differ from the first by one option each. Leaving pending sales out takes 33 from
    // the cash (263 to 230), and the same 33 from every later total. Turning Vale Refeição off
    // moves its 15 from the net to the disregarded total, while the sales stay at 418 because the
    // goods were still sold.
    const Caso casos[] = {
        {"pendentes contam", true, false, 263, 298, 0, 339.5, 240, 418},
        {"Vale Refeição desligado", true, true, 263, 283, 15, 324.5, 225, 418},
        {"só autorizadas", false, false, 230, 265, 0, 306.5, 207, 385},
    };
    for (const Caso &c : casos) {
        pos::TOpcoesFechamento o;
        o.consideraPendentes = c.pendentes;
        if (c.desligaRefeicao)
            o.desligadas.insert(TFormaFechamento::ValeRefeicao);
        const pos::TTotaisFechamento t = pos::CalculaFechamento(conexao(), m, o);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(t.forma(TFormaFechamento::Dinheiro), reais(c.dinheiro));
        EXPECT_EQ(t.forma(TFormaFechamento::Credito), reais(60));
        EXPECT_EQ(t.forma(TFormaFechamento::Debito), reais(80));
        // Still 15 in the row where this form is turned off: the option changes what enters the
        // net total, not what the form itself reports.
        EXPECT_EQ(t.forma(TFormaFechamento::ValeRefeicao), reais(15));
        EXPECT_EQ(t.forma(TFormaFechamento::Cheque), Currency());
        EXPECT_EQ(t.cTotalTrocoCartao, reais(20));
        EXPECT_EQ(t.cTotalSaque, reais(50));
        // Agrees with credit 60 + debit 80, the part of the sales that the closing must not post a
        // second time.
        EXPECT_EQ(t.cTotalJaLancado, reais(140));
        // The first row ties up as 418 of sales − 140 already posted + 20 of change given on cards
        // = 298. The third does so from 385: 385 − 140 + 20 = 265.
        EXPECT_EQ(t.cTotalLiquido, reais(c.liquido));
        EXPECT_EQ(t.cTotalDesconsiderado, reais(c.desconsiderado));
        EXPECT_EQ(t.Abertura, reais(100));
        EXPECT_EQ(t.Suprimento, reais(10));
        EXPECT_EQ(t.Sangria, reais(50.5));
        EXPECT_EQ(t.Recebimentos, reais(77));
        EXPECT_EQ(t.RecBancos, reais(25));
        EXPECT_EQ(t.RecCredito, reais(12));
        EXPECT_EQ(t.cTotalDepositoTrocoSimples, reais(5));
        EXPECT_EQ(t.cValorTrocoCredito, reais(7));
        EXPECT_EQ(t.TotalVendas(), reais(c.vendas));
        // The drawer counts the fund and the receipts too. For the first row: 298 + 100 − 50 − 20
        // + 10 − 50,50 + 5 + 7 = 299,50, plus receipts of 77 less the 25 through banks and 12 on
        // credit, which gives 339,50.
        EXPECT_EQ(t.TotalGaveta(), reais(c.gaveta));
        // Here the fund, supply and bleed stay out: 298 − 50 − 20 + 5 + 7 = 240 in the first row.
        // They enter only when the movement works with the general cash book.
        EXPECT_EQ(t.TotalCaixaGeral(), reais(c.geral));
    }
}

// A sale linked to two contingencies (and so met twice by the joins of its fiscal rows) counts once.
TEST_F(Fechamento, VendaEmDuasContingenciasContaUmaVez)
{
    const int m = movimentoCompleto();
    // Clears the contingencies so that ids 1 and 2 are free and sale 9201 has exactly the two
    // links inserted below.
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
    executa(QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING) values (1)"));
    executa(QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING) values (2)"));
    executa(QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (1, 9201)"));
    executa(QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (2, 9201)"));
    pos::TOpcoesFechamento o;
    o.consideraPendentes = false;
    const pos::TTotaisFechamento t = pos::CalculaFechamento(conexao(), m, o);
    // The same 7 and 230 as the authorised-only row of the table test. A join that repeated the
    // sale for each link would raise them.
    EXPECT_EQ(t.cValorTrocoCredito, reais(7));
    EXPECT_EQ(t.forma(TFormaFechamento::Dinheiro), reais(230));
    // TearDown removes only movements, so these rows are taken out here, the links before the
    // contingencies they point to.
    executa(QStringLiteral("delete from TB_NFCE_NFVENDA_CONTING"));
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
}

// With no sale every form must be zero, yet the drawer is not empty: the fund, the supply and the
// receipts still count.
TEST_F(Fechamento, MovimentoSemVendas)
{
    TPdv::aberturaCaixa(1, reais(50), 3);
    const int m = TPdv::CaixaAberto(1);
    pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Suprimento, 1, reais(10), QString(),
                                QDateTime::currentDateTime());
    recebimento(9210, m, 76, 12);
    recebimento(9211, m, 1, 8);
    const pos::TTotaisFechamento t = pos::CalculaFechamento(conexao(), m, {});
    for (int f = 0; f < pos::kFormasFechamento; ++f)
        EXPECT_EQ(t.formas[size_t(f)], Currency()) << f;
    // 50 of opening + 10 of supply + 8 from the second receipt = 68. The first receipt, of 12, is
    // not drawer money and stays out.
    EXPECT_EQ(t.TotalGaveta(), reais(68));
    EXPECT_EQ(t.TotalVendas(), Currency());
}

// A sale paid partly in cash and partly by card with change: the change came from the cash.
TEST_F(Fechamento, TrocoComDinheiroNaoEDeCartao)
{
    TPdv::aberturaCaixa(1, Currency(), 3);
    const int m = TPdv::CaixaAberto(1);
    venda(9220, m, QStringLiteral("nfe:100"), 10, {{1, 30}, {3, 40}, {4, 5}});
    venda(9221, m, QStringLiteral("nfe:100"), 4, {{3, 10}, {4, 20}});
    const pos::TTotaisFechamento t = pos::CalculaFechamento(conexao(), m, {});
    // Only the second sale gives change on cards, so the total is its 4 and not 10 + 4 = 14.
    EXPECT_EQ(t.cTotalTrocoCartao, reais(4));
    EXPECT_EQ(t.forma(TFormaFechamento::Dinheiro), reais(26));
}

TEST_F(Fechamento, ProcessarFechaELancaOsPares)
{
    // Set before the movement is opened, because a movement keeps the general-cash flag it was
    // opened with; changing the parameter afterwards would not reach this closing.
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("N"));
    const int m = movimentoCompleto();
    const pos::TFechamentoGravado r =
        pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("MARIA DA SILVA SAURO DE OLIVEIRA COSTA"), {});
    // Fatal on purpose: the rows read below exist only after a successful closing. The recorded
    // messages are printed to show why it was refused.
    ASSERT_EQ(r.resultado, pos::TResultadoFechamento::Fechado) << hook->texts().join('|').toStdString();
    EXPECT_EQ(r.movimento, m);
    EXPECT_EQ(TPdv::CaixaAberto(1), 0);
    EXPECT_EQ(valor(QStringLiteral("select ID_FUNC_FECHAMENTO from TB_PDV_MOV where ID_PDV_MOV = %1 and "
                                   "DT_HR_FECHAMENTO is not null")
                        .arg(m)),
              QStringLiteral("3"));
    // Each item is account, type and amount joined, so 12D228.0000 is a debit of 228 on account
    // 12. The order by ID_MOVTO also fixes the posting order, each debit followed by its credit.
    // The first pair is 298 − 50 − 20 = 228, which shows that default options count pending sales,
    // and the three debits add up to the 240 of TotalCaixaGeral().
    EXPECT_EQ(
        valor(QStringLiteral("select list(ID_CTAPLA || TIP_MOVTO || VLR_MOVTO, ' ') from (select d.* from "
                             "TB_MOVDIARIO d join TB_PDV_MOV_MOVDIARIO l on l.ID_MOVTO = d.ID_MOVTO where "
                             "l.ID_PDV_MOV = %1 order by d.ID_MOVTO)")
                  .arg(m)),
        QStringLiteral("12D228.0000 30C228.0000 12D7.0000 31C7.0000 12D5.0000 44C5.0000"));
    // the 7,00 of change kept as store credit is in the drawer and owed to the customer, not sold
    EXPECT_EQ(
        valor(
            QStringLiteral("select list(HISTORICO, '|') from (select distinct HISTORICO from TB_MOVDIARIO d "
                           "join TB_PDV_MOV_MOVDIARIO l on l.ID_MOVTO = d.ID_MOVTO order by 1)")),
        QStringLiteral(
            "Fechamento do CAIXA nº 001 - Depósito Troco Simples|Fechamento do CAIXA nº 001 - "
            "MARIA DA SILVA SAURO DE OLIVEI|Fechamento do CAIXA nº 001 - Troco como crédito do cliente"));
    // Not blind: no count stored.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FECHAMENTO_CAIXA_CEGO")), QStringLiteral("0"));
    // A second processing finds it closed.
    EXPECT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("X"), {}).resultado,
              pos::TResultadoFechamento::JaEncerrado);
}

// The same movement as in the previous test, now opened with the general cash book on. The closing
// gains one pair, 59,50 between accounts 12 and 15, and its total rises from 240 to 299,50.
TEST_F(Fechamento, ComCaixaGeralLancaOTotalDeEntrada)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("S"));
    parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QStringLiteral("15"));
    const int m = movimentoCompleto();
    // 298 + 100 − 50 − 20 + 10 − 50,50 + 5 + 7
    const pos::TFechamentoGravado r = pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"), {});
    ASSERT_EQ(r.resultado, pos::TResultadoFechamento::Fechado);
    EXPECT_EQ(r.totais.TotalCaixaGeral(), reais(299.5));
    // The sales' 228 against the sales account and the 7 of change kept as store credit against the
    // receivables; the fund's 100 + 10 − 50,50 back from the account the opening, supply and bleeds were
    // posted against; the Troco Simples deposit once.
    EXPECT_EQ(
        valor(QStringLiteral("select list(ID_CTAPLA || TIP_MOVTO || VLR_MOVTO, ' ') from (select d.* from "
                             "TB_MOVDIARIO d join TB_PDV_MOV_MOVDIARIO l on l.ID_MOVTO = d.ID_MOVTO where "
                             "l.ID_PDV_MOV = %1 order by d.ID_MOVTO)")
                  .arg(m)),
        QStringLiteral(
            "12D228.0000 30C228.0000 12D7.0000 31C7.0000 12D59.5000 15C59.5000 12D5.0000 44C5.0000"));
}

// With the general cash book on, two shifts that sell nothing (an opening, a supply and a bleed larger than
// the fund, closed; then an opening alone, closed) leave every balance where it was: the fund, supplies and
// bleeds were moved against the counterpart when they happened and come back from it at the closing.
TEST_F(Fechamento, ComCaixaGeralOFundoNaoViraVenda)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("S"));
    parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QStringLiteral("15"));
    // Taken before the first opening, since the opening itself already posts to both accounts.
    const auto antes = test::FotografaSaldos(conexao());
    ASSERT_TRUE(TPdv::aberturaCaixa(1, reais(100), 3));
    const QDateTime quando(QDate(2026, 3, 2), QTime(10, 0));
    ASSERT_TRUE(pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Suprimento, 1, reais(10), QString(),
                                            quando));
    // The bleed exceeds the fund: 100 + 10 − 130 = −20. Opening and supply credit account 12 with
    // 110 and the bleed debits it with 130, so the closing has to move 20 the opposite way for the
    // balance to return to its start. A closing that skipped a negative fund would leave those 20
    // behind.
    ASSERT_TRUE(pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Sangria, 1, reais(130), QString(),
                                            quando));
    ASSERT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"), {}).resultado,
              pos::TResultadoFechamento::Fechado);
    ASSERT_TRUE(TPdv::aberturaCaixa(1, reais(100), 3));
    ASSERT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"), {}).resultado,
              pos::TResultadoFechamento::Fechado);
    // An empty text means that no balance differs. A failure prints the differences themselves.
    EXPECT_EQ(test::TextoDiferencas(antes, test::FotografaSaldos(conexao())), "");
}

TEST_F(Fechamento, BlindCountsOnlyAboveZero)
{
    // Three counts are given and the others keep their zero default, so exactly three rows may be
    // stored. Each is written with its form's name and the register's number.
    movimentoCompleto();
    pos::TContagemCega c;
    c.cFechamentoCego = reais(150);
    c.cFechamentoCegoCartaoCredito = reais(60);
    c.cFechamentoCegoPIX = reais(30);
    ASSERT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"), {}, c).resultado,
              pos::TResultadoFechamento::Fechado);
    EXPECT_EQ(
        valor(QStringLiteral("select list(ESPECIE || '=' || VALOR || '@' || ID_PDV, '|') from (select * from "
                             "TB_FECHAMENTO_CAIXA_CEGO order by ID)")),
        QStringLiteral("DINHEIRO=150.0000@1|CARTÃO DE CRÉDITO=60.0000@1|PIX=30.0000@1"));
}

// A posting that fails (a database refusal injected by a trigger) or is refused (an amount over the daily
// movement's limit): nothing of the closing stays.
TEST_F(Fechamento, LancamentoRecusadoDesfazTudo)
{
    const int m = movimentoCompleto();
    executa(QStringLiteral("create exception EX_TESTE_FECHAMENTO 'recusado pelo teste'"));
    // The trigger refuses only rows whose HISTORICO begins with 'Fechamento', so the failure
    // strikes in the middle of the closing, when its postings begin, and other daily-movement rows
    // would still be accepted.
    executa(
        QStringLiteral("create trigger TR_TESTE_FECHAMENTO for TB_MOVDIARIO before insert as begin if "
                       "(new.HISTORICO starting with 'Fechamento') then exception EX_TESTE_FECHAMENTO; end"));
    const pos::TFechamentoGravado r = pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"), {});
    // Dropped before the checks, and the trigger before the exception it uses, because the
    // database refuses to drop an exception still in use. A trigger left behind would also make
    // the later closings fail.
    executa(QStringLiteral("drop trigger TR_TESTE_FECHAMENTO"));
    executa(QStringLiteral("drop exception EX_TESTE_FECHAMENTO"));
    EXPECT_EQ(r.resultado, pos::TResultadoFechamento::Falhou);
    // Getting the same movement number back proves that the register is still open, so the failed
    // closing can be tried again.
    EXPECT_EQ(TPdv::CaixaAberto(1), m);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV_MOVDIARIO")), QStringLiteral("0"));

    // The trigger is gone, so this second failure comes from the amount alone: one billion in a
    // single sale is over what a daily-movement row accepts.
    venda(9230, m, QStringLiteral("nfe:100"), 0, {{1, 1000000000}});
    EXPECT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"), {}).resultado,
              pos::TResultadoFechamento::Falhou);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Valor maior que o permitido."));
    EXPECT_EQ(TPdv::CaixaAberto(1), m);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with "
                                   "'Fechamento'")),
              QStringLiteral("0"));
}

// Adds nothing to the base; it gives the bleed and supply tests the same set-up under a suite name
// of their own.
class SangriaSuprimento : public Fechamento
{
};

TEST_F(SangriaSuprimento, Recusas)
{
    using pos::TRecusaSangria;
    using pos::TSangriaSuprimento;
    QString msg;
    // Checked with a valid amount and before any opening, so the closed register is the only
    // possible reason for the refusal.
    EXPECT_EQ(
        pos::VerificaSangriaSuprimento(conexao(), TSangriaSuprimento::Sangria, 1, reais(5), QString(), &msg),
        TRecusaSangria::CaixaFechado);
    EXPECT_EQ(msg,
              QStringLiteral("Este caixa está fechado. O caixa precisa estar aberto para lançar sangria ou "
                             "suprimento."));
    TPdv::aberturaCaixa(1, Currency(), 3);
    const struct
    {
        TSangriaSuprimento tipo;
        double valor;
        const char *motivo;
        // Content given to NFCE_EXIGE_MOTIVO_SAGSUP for the row. With "S" a reason made only of
        // blanks is refused like an empty one; with "N" the empty reason passes.
        const char *exige;
        TRecusaSangria recusa;
        const char *mensagem;
    } casos[] = {
        {TSangriaSuprimento::Sangria, 0, "", "", TRecusaSangria::ValorInvalido,
         "O valor para sangria deve ser maior que zero."},
        {TSangriaSuprimento::Suprimento, 0, "", "", TRecusaSangria::ValorInvalido,
         "O valor para suprimento deve ser maior que zero."},
        {TSangriaSuprimento::Sangria, 5, "  ", "S", TRecusaSangria::MotivoObrigatorio,
         "Favor informe o motivo da sangria."},
        {TSangriaSuprimento::Suprimento, 5, "", "S", TRecusaSangria::MotivoObrigatorio,
         "Favor informe o motivo do suprimento."},
        {TSangriaSuprimento::Sangria, 5, "", "N", TRecusaSangria::Nenhuma, ""},
    };
    for (const auto &c : casos) {
        parametro(QStringLiteral("NFCE_EXIGE_MOTIVO_SAGSUP"), QString::fromLatin1(c.exige));
        // The accepted row expects an empty message, so the text left by the row before it must
        // not survive.
        msg.clear();
        EXPECT_EQ(pos::VerificaSangriaSuprimento(conexao(), c.tipo, 1, reais(c.valor),
                                                 QString::fromLatin1(c.motivo), &msg),
                  c.recusa);
        EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(SangriaSuprimento, GravaTotalMotivoELancamentos)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("S"));
    parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QStringLiteral("15"));
    TPdv::aberturaCaixa(1, reais(20), 3);
    const int m = TPdv::CaixaAberto(1);
    // Long enough to show that the reason is stored whole: char_length must return 1500.
    const QString motivo = QString(1500, QLatin1Char('x'));
    // The half cent tests the rounding: 12,345 must become 12,35 in the movement's total, in the
    // reason row and in both postings, or the three would disagree. The moment passed in, not the
    // current one, is what the reason row keeps.
    ASSERT_TRUE(pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Sangria, 1, reais(12.345),
                                            motivo, QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30))));
    EXPECT_EQ(TPdv::ValorSangria(1), reais(12.35));
    EXPECT_EQ(valor(QStringLiteral("select DESCRICAO || '|' || VALOR || '|' || char_length(MOTIVO) || '|' || "
                                   "DATAEHORA from TB_PDV_MOV_MOTIVO where ID_PDV_MOV = %1")
                        .arg(m)),
              QStringLiteral("Sangria|12.3500|1500|2026-12-31 10:20:30.0000"));
    EXPECT_EQ(
        valor(QStringLiteral("select list(ID_CTAPLA || TIP_MOVTO || VLR_MOVTO, ' ') from (select * from "
                             "TB_MOVDIARIO where HISTORICO = 'Sangria, caixa 001' order by ID_MOVTO)")),
        QStringLiteral("12D12.3500 15C12.3500"));
}

// The general-cash accounts missing: the message, and neither the total nor the reason row written.
TEST_F(SangriaSuprimento, ContasAusentesNaoGravamNada)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("S"));
    TPdv::aberturaCaixa(1, Currency(), 3); // CTA_CAIXA still 12: the opening posts
    parametro(QStringLiteral("CTA_CAIXA"), QString());
    EXPECT_FALSE(pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Sangria, 1, reais(10),
                                             QString(), QDateTime::currentDateTime()));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para opção de lançamento no Caixa Geral, configure uma "
                                         "Conta.\r - Configurações > Supervisor/Gerente > Caixa > "
                                         "Conta")});
    // The posting is refused for want of an account, and the total and the reason must go with it.
    // A total kept alone would make the closing expect less money than the drawer holds.
    EXPECT_EQ(TPdv::ValorSangria(1), Currency());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV_MOTIVO")), QStringLiteral("0"));
}

// Two stations bleeding 50,00 from the same movement at the same moment: both count.
TEST_F(SangriaSuprimento, DuasConexoesAoMesmoTempo)
{
    TPdv::aberturaCaixa(1, Currency(), 3);
    // Each thread has its own connection, and so its own transaction, as two stations would.
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    std::atomic<int> prontos{0}, gravados{0};
    // Works as a starting gate: each thread announces itself and spins until the other has
    // arrived, so the two calls overlap as closely as possible.
    auto sangra = [&](platform::db::Connection *c) {
        ++prontos;
        while (prontos.load() < 2) {
        }
        if (pos::GravaSangriaSuprimento(*c, pos::TSangriaSuprimento::Sangria, 1, reais(50), QString(),
                                        QDateTime::currentDateTime()))
            ++gravados;
    };
    std::thread t1(sangra, a.get());
    std::thread t2(sangra, b.get());
    t1.join();
    t2.join();
    EXPECT_EQ(gravados.load(), 2) << hook->texts().join('|').toStdString();
    // 50 + 50. If each call read the total and wrote back its own sum, one would overwrite the
    // other and leave 50 with two reason rows.
    EXPECT_EQ(TPdv::ValorSangria(1), reais(100));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PDV_MOV_MOTIVO")), QStringLiteral("2"));
}

TEST_F(Fechamento, CotacoesNumaTransacao)
{
    // Code 2 goes in before code 1, so the list checked below cannot owe its order to the order of
    // insertion.
    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) values "
                       "(2, 'A', 'Dólar', 'USD', 5.123456, 'M')"));
    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) values "
                       "(1, 'A', 'Euro', 'EUR', 6.5, 'M')"));
    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO, OPERACAO) values "
                       "(3, 'I', 'Peso', 'ARS', 0.01, 'D')"));
    // Active rates alone are not enough while the parameter is not set to S.
    EXPECT_FALSE(pos::SolicitaCotacoesNaAbertura(conexao()));
    parametro(QStringLiteral("SOLICITAR_COTACOES"), QStringLiteral("S"));
    EXPECT_TRUE(pos::SolicitaCotacoesNaAbertura(conexao()));
    std::vector<pos::TCotacao> lista = pos::CotacoesAtivas(conexao());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].sigla, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(lista[1].cotacao, 5.123456);
    EXPECT_FALSE(lista[0].ultimaAtualizacao.isValid());
    lista[1].cotacao = 5.2;
    pos::GravaCotacoes(conexao(), lista);
    // Code 1 was not changed but is stamped too: saving marks the whole list as updated, not just
    // the rates that differ.
    EXPECT_EQ(
        valor(QStringLiteral("select list(CODIGO || '=' || COTACAO, ' ') from (select * from TB_COTACOES "
                             "where ULTIMA_ATUALIZACAO is not null order by CODIGO)")),
        QStringLiteral("1=6.500000 2=5.200000"));
    // A code that does not exist among others: nothing stays either way; a failing one rolls all back.
    lista[0].cotacao = 1e20;
    // 1e20 does not fit the column, so the save must throw and leave the stored rate as it was.
    EXPECT_ANY_THROW(pos::GravaCotacoes(conexao(), lista));
    // Read as a field the rate comes as 6.5; joined to text inside the SQL above it carries its
    // six decimals.
    EXPECT_EQ(valor(QStringLiteral("select COTACAO from TB_COTACOES where CODIGO = 1")),
              QStringLiteral("6.5"));
    // The opposite half of the condition: the parameter is still S, but with no active rate there
    // is nothing to ask for.
    executa(QStringLiteral("update TB_COTACOES set STATUS = 'I'"));
    EXPECT_FALSE(pos::SolicitaCotacoesNaAbertura(conexao()));
}

} // namespace

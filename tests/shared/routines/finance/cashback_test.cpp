// Cash-back postings: the writer's refusals, the row it writes, the balance computed from the postings,
// validity, units and texts, the validation of a payment and the transactions a posting runs in.
#include <gtest/gtest.h>

#include "cashback_fixture.h"
#include "platform/core/datetime.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/document_number_texts.h"

namespace tavil::test {
namespace {

using platform::Currency;
using platform::db::Transaction;
using shared::TCashbackCliGravacao;
using shared::tocash_Cashback;
using shared::tocash_Pontos;

using Cashback = CashbackTest;

// Each case goes to a fresh TCashbackCliGravacao and must raise ECashback with its exact text. A
// case the writer accepts reaches ADD_FAILURE, and the check after the loop proves that no refused
// posting left a row behind.
TEST_F(Cashback, RefusalsWriteNothing)
{
    struct Caso
    {
        const char *credCash;
        const char *debCash;
        int credPontos;
        int debPontos;
        int dias;
        const char *mensagem;
    };
    // A posting carries one unit and one direction. Cash with points is refused even when both are
    // debits, as in the third row (-2 in cash, 1 point). Credit with debit in the same unit is
    // refused too. The last row shows that a negative credit still counts as informed: -7 points
    // with 0 days gets past the "none given" check and fails on validity.
    const Caso casos[] = {
        {"0", "0", 0, 0, 30, "Nenhum Cashback ou Pontuação informados."},
        {"5", "0", 3, 0, 30, "Informe apenas Cashback ou Pontuação."},
        {"0", "-2", 0, 1, 30, "Informe apenas Cashback ou Pontuação."},
        {"5", "2", 0, 0, 30, "Informe apenas Crédito ou Débito."},
        {"0", "0", 4, 1, 30, "Informe apenas Crédito ou Débito."},
        {"5", "0", 0, 0, 0, "Informe os dias de validade do Cashback."},
        {"0", "0", -7, 0, 0, "Informe os dias de validade do Cashback."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        TCashbackCliGravacao g;
        g.id_cliente = 1;
        g.id_cashback = 1;
        g.vlr_Cred_Cash = reais(caso.credCash);
        g.Vlr_Deb_Cash = reais(caso.debCash);
        g.Vlr_Cred_Pontos = caso.credPontos;
        g.Vlr_Deb_Pontos = caso.debPontos;
        g.Dias_Validade = caso.dias;
        try {
            g.GravaDadosCashbackCli();
            ADD_FAILURE() << "aceito";
        } catch (const shared::ECashback &erro) {
            EXPECT_EQ(erro.message(), QString::fromUtf8(caso.mensagem));
        }
        // A refusal must leave the object without an id, so a caller can tell from 0 that nothing
        // was posted.
        EXPECT_EQ(g.id_cashback_cli, 0);
    }
    EXPECT_EQ(ultimoLancamento(), 0);
}

// Exceptions to the rule that a credit needs validity days: a debit, and a credit marked with
// bDiferenca. In both cases VALIDADE is stored as null rather than as some date.
TEST_F(Cashback, DebitsAndDifferencesNeedNoValidity)
{
    TCashbackCliGravacao debito;
    debito.id_cliente = 1;
    debito.id_cashback = 1;
    // The sign is dropped on writing: -2,5 is stored as a debit of 2.5000, so the column holds a
    // positive amount whichever sign the caller uses.
    debito.Vlr_Deb_Cash = reais("-2,5");
    debito.obs = QStringLiteral("débito");
    const int id = debito.GravaDadosCashbackCli();
    EXPECT_GT(id, 0);
    // The summary reads as credit/debit in cash, credit/debit in points, then the used and the
    // reversed amounts as cash/points, and last the reversal mark, N or S.
    EXPECT_EQ(resumo(id), QStringLiteral("0.0000/2.5000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(
        valor(QStringLiteral("select VALIDADE from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1").arg(id)),
        QStringLiteral("<null>"));

    TCashbackCliGravacao diferenca;
    diferenca.id_cliente = 1;
    diferenca.id_cashback = 2;
    diferenca.Vlr_Cred_Pontos = 3;
    // Without this flag, 3 points with no validity days would be refused like the credits without
    // days in RefusalsWriteNothing.
    diferenca.bDiferenca = true;
    const int idDiferenca = diferenca.GravaDadosCashbackCli();
    EXPECT_EQ(valor(QStringLiteral("select VALIDADE from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1")
                        .arg(idDiferenca)),
              QStringLiteral("<null>"));
}

// Writes one credit with a document, then two debits that point back to it through
// id_cashback_cli_ESTORNO, and checks what those debits change on the credit's own row.
TEST_F(Cashback, PostingRowAndReversalMark)
{
    TCashbackCliGravacao credito;
    credito.id_cliente = 1;
    credito.id_cashback = 1;
    credito.vlr_Cred_Cash = reais("12,3456");
    credito.Dias_Validade = 10;
    credito.obs = QStringLiteral("Venda NF 000000001/001/55");
    // Longer than what is kept: the query below finds 500 of the 600 characters, so an oversized
    // system note is cut and does not make the insert fail.
    credito.obs_sis = QString(600, QLatin1Char('x'));
    credito.id_nfvenda = 77;
    const int id = credito.GravaDadosCashbackCli();
    EXPECT_EQ(id, credito.id_cashback_cli);
    // The columns are joined into one text so that a single comparison covers the row. A null
    // operand turns an SQL concatenation into null, so one missing value fails the whole check.
    // DATA varies with the run, so only its presence is tested, through iif.
    EXPECT_EQ(
        valor(QStringLiteral("select ID_CLIENTE || ' ' || ID_CASHBACK || ' ' || OBSERVACAO || ' ' || "
                             "VLR_CRED_CASH || ' ' || ID_NFVENDA || ' ' || char_length(OBS_SIS) || ' ' || "
                             "iif(DATA is null, 'sem data', 'com data') from TB_CASHBACK_CLI"
                             " where ID_CASHBACK_CLI = %1")
                  .arg(id)),
        QStringLiteral("1 1 Venda NF 000000001/001/55 12.3456 77 500 com data"));
    EXPECT_EQ(
        valor(QStringLiteral("select VALIDADE from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1").arg(id)),
        TCashbackCliGravacao::getValidade(10).toString(QStringLiteral("dd/MM/yyyy")));

    TCashbackCliGravacao estorno;
    estorno.id_cliente = 1;
    estorno.id_cashback = 1;
    estorno.Vlr_Deb_Cash = reais("4");
    estorno.id_cashback_cli_ESTORNO = id;
    const int idEstorno = estorno.GravaDadosCashbackCli();
    // The document number was left unset on the reversal, and it is stored as null, not as 0. It
    // is not copied from the credit being reversed either, which has 77.
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1")
                        .arg(idEstorno)),
              QStringLiteral("<null>"));
    // The object keeps the id of the row it wrote, so it is set back to 0 to post the same
    // reversal a second time. The two debits of 4 add up on the original credit: 4 + 4 = 8.0000
    // reversed, and its mark becomes S.
    estorno.id_cashback_cli = 0;
    estorno.GravaDadosCashbackCli();
    EXPECT_EQ(resumo(id), QStringLiteral("12.3456/0.0000 0/0 usado 0.0000/0 estorno 8.0000/0 S"));
}

// The days are counted as calendar days and only the resulting date is moved. From Tuesday 1/12, 5
// days give Sunday 6/12, which becomes Monday 7/12.
TEST_F(Cashback, ValidityMovesToTheNextWorkingDay)
{
    struct Caso
    {
        QDate hoje;
        int dias;
        QDate validade;
    };
    // The Christmas row needs more than one step: 25/12 is a holiday, and the two days after it
    // are a weekend, so the search has to go on to 28/12. Moving by a single day would stop on a
    // Saturday.
    const Caso casos[] = {
        {QDate(2026, 12, 1), 5, QDate(2026, 12, 7)},   // Sunday 6/12 -> Monday
        {QDate(2026, 12, 1), 4, QDate(2026, 12, 7)},   // Saturday 5/12 -> Monday
        {QDate(2026, 12, 1), 2, QDate(2026, 12, 3)},   // a Thursday stays
        {QDate(2026, 12, 20), 5, QDate(2026, 12, 28)}, // Christmas, a Friday -> Monday
        {QDate(2027, 4, 11), 10, QDate(2027, 4, 22)},  // Tiradentes, a Wednesday -> Thursday
        {QDate(2026, 11, 1), 1, QDate(2026, 11, 3)},   // All Souls' Day, a Monday -> Tuesday
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.hoje.addDays(caso.dias).toString(Qt::ISODate).toStdString());
        // The starting date is passed in, so the expected dates do not depend on the day the test
        // runs.
        EXPECT_EQ(TCashbackCliGravacao::getValidade(caso.dias, caso.hoje), caso.validade);
    }
}

// A credit that is still valid, or has no validity, counts in full. An expired one counts only for
// what was used or reversed, so that the debits which consumed it still cancel out and do not push
// the balance below zero. Example: 50 expired with 20 used and 5 reversed counts 25.
TEST_F(Cashback, BalanceFromThePostings)
{
    // Dates are relative to today because the balance compares validity with the current day. A
    // credit that expires today still counts; one that expired yesterday does not.
    const QDate ontem = hoje().addDays(-1);
    const QDate semana = hoje().addDays(7);
    struct Caso
    {
        const char *nome;
        std::vector<Linha> linhas;
        const char *saldoCash;
        int saldoPontos;
    };
    // Only the fields that matter are named; the others keep the defaults of Linha. Designated
    // initializers must follow the order in which Linha declares its fields. In the points case,
    // 150 valid plus 10 used from the expired 40, less the debit of 10, gives 150.
    const std::vector<Caso> casos = {
        {"crédito válido e sem validade",
         {{.credCash = "10", .validade = semana}, {.credCash = "2,5"}},
         "12,5",
         0},
        {"crédito vencido sem uso não conta", {{.credCash = "50", .validade = ontem}}, "0", 0},
        {"vencido de 50 com 20 usados conta 20, anulado pelo débito",
         {{.credCash = "50", .validade = ontem, .usado = "20"}, {.debCash = "20"}},
         "0",
         0},
        {"vencido conta o usado e o estornado",
         {{.credCash = "50", .validade = ontem, .usado = "20", .estornoCash = "5"}},
         "25",
         0},
        {"estornado conta inteiro contra o estorno",
         {{.credCash = "30", .validade = ontem, .estornoCash = "30", .estornado = "S"}, {.debCash = "30"}},
         "0",
         0},
        {"hoje ainda vale", {{.credCash = "8", .validade = hoje()}}, "8", 0},
        {"pontos",
         {{.credPontos = 150, .validade = semana},
          {.credPontos = 40, .validade = ontem, .usadoPontos = 10},
          {.debPontos = 10}},
         "0",
         150},
        {"outro cliente não conta", {{.cliente = 2, .credCash = "99"}}, "0", 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The cases share one table, so the rows of the previous case must go first or they would
        // enter the next balance.
        exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
        for (const Linha &linha : caso.linhas)
            insere(linha);
        const shared::TSaldo_Cash s = saldo(1);
        EXPECT_EQ(s.Saldo_Cash, reais(caso.saldoCash));
        EXPECT_EQ(s.Saldo_Pontos, caso.saldoPontos);
        EXPECT_EQ(s.ID_Cashback, 1);
        EXPECT_EQ(s.FatorCadastro, tocash_Cashback);
        // This customer's unit is money, so the balance in the registered unit follows the cash
        // balance, and is zero when that is not positive.
        EXPECT_EQ(s.Saldo_FatorCadastro, s.Saldo_Cash > 0 ? s.Saldo_Cash : Currency());
    }
}

// Moves customer 1 to a programme in points and reads the same balance in points and in money: 150
// + 20 = 170 points, at 0,10 each, are R$ 17,00.
TEST_F(Cashback, PointsBalanceInMoneyAndDocumentRows)
{
    clienteNoPrograma(1, 2);
    insere({.programa = 2, .credPontos = 150, .nfvenda = 9});
    insere({.programa = 2, .credPontos = 20, .nfvenda = 8});
    TCashbackCliGravacao g;
    g.id_cliente = 1;
    g.id_nfvenda = 9;
    shared::TSaldo_Cash s = g.GetSaldoCliente();
    EXPECT_EQ(s.Saldo_Pontos, 170);
    EXPECT_EQ(s.FatorCadastro, tocash_Pontos);
    EXPECT_EQ(s.Vlr_Resgate_1Ponto, reais("0,1"));
    // Saldo_FatorCadastro is a Currency even when it holds points, so 170 here is a number of
    // points. The amount in reais is in Saldo_FatorCadastroRS.
    EXPECT_EQ(s.Saldo_FatorCadastro, Currency(170));
    EXPECT_EQ(s.Saldo_FatorCadastroRS, reais("17"));
    // Counts the postings that belong to id_nfvenda. Document 9 has one; the row of document 8
    // adds to the balance but not to this count.
    EXPECT_EQ(s.Registros_DaNF, 1);
    EXPECT_EQ(s.ID_Cashback, 2);

    // Leaves the postings of document 8 out of the balance: 170 - 20 = 150 points, or R$ 15,00.
    g.id_nfvenda_Ignorar = 8;
    s = g.GetSaldoCliente();
    EXPECT_EQ(s.Saldo_Pontos, 150);
    EXPECT_EQ(s.Saldo_FatorCadastroRS, reais("15"));

    // A customer whose only postings belong to the document left out still shows the programme.
    exec(QStringLiteral("delete from TB_CASHBACK_CLI where ID_NFVENDA = 9"));
    s = g.GetSaldoCliente();
    EXPECT_EQ(s.ID_Cashback, 2);
    EXPECT_EQ(s.Saldo_Pontos, 0);
    EXPECT_EQ(s.Saldo_FatorCadastro, Currency());

    // Without a programme or without the customer: the empty balance.
    EXPECT_EQ(saldo(2).ID_Cashback, 0);
    EXPECT_EQ(saldo(999).ID_Cashback, 0);
}

TEST_F(Cashback, UnitsAndTexts)
{
    struct Caso
    {
        shared::TOper_Cashback fator;
        const char *valor;
        bool invertido;
        const char *texto;
    };
    // The inverted flag shows the value in the other unit without converting it: 15 points
    // inverted read "R$ 15,00", not their worth in money. The singular is used for 1 only, so zero
    // takes the plural.
    const Caso casos[] = {
        {tocash_Cashback, "1234,5", false, "R$ 1.234,50"},
        {tocash_Pontos, "15", false, "15 pontos"},
        {tocash_Pontos, "1", false, "1 ponto"},
        {tocash_Pontos, "0", false, "0 pontos"},
        {tocash_Pontos, "15", true, "R$ 15,00"},
        {tocash_Cashback, "3", true, "3 pontos"},
        {tocash_Cashback, "0,5", false, "R$ 0,50"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(TCashbackCliGravacao::FmtFator(caso.fator, reais(caso.valor), caso.invertido),
                  QString::fromUtf8(caso.texto));
    // The first flag inverts the unit and the second asks for the singular. The singular flag has
    // no effect on "R$".
    EXPECT_EQ(TCashbackCliGravacao::Fator(tocash_Cashback, false, true), QStringLiteral("R$"));
    EXPECT_EQ(TCashbackCliGravacao::Fator(tocash_Cashback, true, true), QStringLiteral("ponto"));
    EXPECT_EQ(TCashbackCliGravacao::Fator(tocash_Pontos, false, false), QStringLiteral("pontos"));
    EXPECT_EQ(TCashbackCliGravacao::Fmt(tocash_Pontos, true), QStringLiteral(",#0.00"));
    EXPECT_EQ(TCashbackCliGravacao::Fmt(tocash_Pontos, false), QStringLiteral("0"));
    // The sign is dropped in the message, so a value of -9 is announced as 9 points.
    EXPECT_EQ(TCashbackCliGravacao::Msg_Gerado(tocash_Pontos, Currency(-9)),
              QStringLiteral("Cashback gerado: 9 pontos (vide regulamento)"));
    EXPECT_EQ(TCashbackCliGravacao::Msg_Gerado(tocash_Cashback, reais("3")),
              QStringLiteral("Cashback gerado: R$ 3,00 (vide regulamento)"));
}

// Money becomes points by dropping the fraction, never by rounding up: 10 / 0,30 = 33,33 gives 33,
// and 0,9999 / 0,10 = 9,999 gives 9. The cut is towards zero, so -9,5 gives -9 and not -10. A
// point worth zero throws instead of dividing.
TEST_F(Cashback, PointsAndMoneyConversions)
{
    EXPECT_EQ(TCashbackCliGravacao::Valor_ToPontos(reais("10"), reais("0,30")), 33);
    EXPECT_EQ(TCashbackCliGravacao::Valor_ToPontos(reais("0,9999"), reais("0,10")), 9);
    EXPECT_EQ(TCashbackCliGravacao::Valor_ToPontos(reais("95"), reais("10")), 9);
    EXPECT_EQ(TCashbackCliGravacao::Valor_ToPontos(reais("-95"), reais("10")), -9);
    EXPECT_THROW(TCashbackCliGravacao::Valor_ToPontos(reais("1"), Currency()), std::domain_error);
    // Halves go to the even cent.
    EXPECT_EQ(TCashbackCliGravacao::Pontos_ToValor(Currency(150), reais("0,1")), reais("15"));
    // Both products lie exactly halfway between two cents: 5 x 0,125 = 0,625 goes down to 0,62,
    // while 7 x 0,125 = 0,875 goes up to 0,88.
    EXPECT_EQ(TCashbackCliGravacao::Pontos_ToValor(Currency(5), reais("0,125")), reais("0,62"));
    EXPECT_EQ(TCashbackCliGravacao::Pontos_ToValor(Currency(7), reais("0,125")), reais("0,88"));
}

// The number is padded to nine digits but never cut, so a ten-digit one stays whole.
// FormataNumeroSerieDocumento takes the series as text and leaves it as given ("1"), while
// FormataNumeroSerieModelo pads a numeric series to three digits ("001"). The flag decides whether
// the model is appended.
TEST_F(Cashback, DocumentNumberTexts)
{
    EXPECT_EQ(shared::FormataNumeroSerieDocumento(123, QStringLiteral("1"), true, QStringLiteral("55")),
              QStringLiteral("000000123/1/55"));
    EXPECT_EQ(shared::FormataNumeroSerieDocumento(123, QStringLiteral("1"), false, QStringLiteral("55")),
              QStringLiteral("000000123/1"));
    EXPECT_EQ(shared::FormataNumeroSerieModelo(123, 1, true, 65), QStringLiteral("000000123/001/65"));
    EXPECT_EQ(shared::FormataNumeroSerieModelo(1234567890, 12, false, 65), QStringLiteral("1234567890/012"));
}

// --- validation of a payment ---

TEST_F(Cashback, PaymentValidation)
{
    // Gives customer 2 a programme in points at R$ 0,10 each, so the 150 points inserted below are
    // worth R$ 15,00. Customer 1 stays in money with a balance of R$ 20,00.
    programa(3, tocash_Pontos, "1", "0,10");
    clienteNoPrograma(2, 3);
    insere({.credCash = "20"});
    insere({.cliente = 2, .programa = 3, .credPontos = 150});
    const QString excesso = QStringLiteral(
        "O valor do pagamento em Cashback excede o saldo do cliente.\r\nValor do pagamento: R$ 25,00."
        "\r\nSaldo do Cashback do cliente: R$ 20,00");
    struct Caso
    {
        const char *nome;
        int cliente;
        int ignorar;
        const char *pagamento;
        const char *anterior;
        bool multiplas;
        bool aceito;
        QString mensagem;
    };
    // With an earlier payment only the difference is tested: 30 - 5 = 25 exceeds 20, but 24 - 5 =
    // 19 fits. When a document to ignore is given (7), the whole 24 is tested and refused. In
    // points the payment must also be a whole number of them: 10,05 / 0,10 = 100,5 is refused with
    // both neighbours suggested, while 0,05 has no lower neighbour above zero, so only 1 point is
    // offered.
    const std::vector<Caso> casos = {
        {"sem cliente", 0, 0, "5", "0", false, false, QStringLiteral("Informe um cliente.")},
        {"dentro do saldo", 1, 0, "20", "0", false, true, QString()},
        {"excesso", 1, 0, "25", "0", false, false, excesso},
        {"excesso com múltiplas", 1, 0, "25", "0", true, false,
         excesso + QStringLiteral("\r\nUtilize a opção Múltiplas ou troque a forma de pagamento.")},
        {"excesso da diferença", 1, 0, "30", "5", false, false,
         QStringLiteral(
             "O valor da diferença do pagamento em Cashback excede o saldo do cliente.\r\nValor da "
             "diferença do pagamento: R$ 25,00.\r\nSaldo do Cashback do cliente: R$ 20,00")},
        {"diferença dentro do saldo", 1, 0, "24", "5", false, true, QString()},
        {"documento alterado testa o valor inteiro", 1, 7, "24", "5", false, false,
         QStringLiteral("O valor do pagamento em Cashback excede o saldo do cliente.\r\nValor do pagamento: "
                        "R$ 24,00.\r\nSaldo do Cashback do cliente: R$ 20,00")},
        {"pontos em excesso", 2, 0, "16", "0", false, false,
         QStringLiteral("O valor do pagamento em Cashback excede o saldo do cliente.\r\nValor do pagamento: "
                        "R$ 16,00.\r\nSaldo do Cashback do cliente: 150 pontos ou R$ 15,00.")},
        {"pontos múltiplos", 2, 0, "10,10", "0", false, true, QString()},
        {"pontos não múltiplos", 2, 0, "10,05", "0", false, false,
         QStringLiteral(
             "O valor do pagamento de R$ 10,05 em Cashback não pode ser convertido para pontos.\r\n\r\n"
             "Para resgatar 100 pontos informe R$ 10,00.\r\nPara resgatar 101 pontos informe R$ 10,10."
             "\r\nOu informe valores múltiplos de R$ 0,10.")},
        {"menos de um ponto", 2, 0, "0,05", "0", false, false,
         QStringLiteral(
             "O valor do pagamento de R$ 0,05 em Cashback não pode ser convertido para pontos.\r\n\r\n"
             "Para resgatar 1 ponto informe R$ 0,10.\r\nOu informe valores múltiplos de R$ 0,10.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The hook collects the texts shown to the user. It is emptied so that a refusal from the
        // previous case is not taken for one of this case.
        hook->clear();
        // The empty balance makes Validar_Cashback read the customer's balance itself, which is
        // why the messages quote the rows inserted above.
        EXPECT_EQ(TCashbackCliGravacao::Validar_Cashback(
                      caso.cliente, caso.ignorar, TCashbackCliGravacao::GetSaldoCliente_Vazio(),
                      reais(caso.pagamento), reais(caso.anterior), caso.multiplas),
                  caso.aceito);
        // A refusal shows exactly one message and an accepted payment shows none.
        EXPECT_EQ(hook->texts(), caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
    }
}

TEST_F(Cashback, PaymentRefusedWithoutProgrammeOrBalance)
{
    // The payment is always 5 and no postings exist, so only the customer's programme and the
    // earlier payment decide which text appears.
    const auto valida = [](int cliente, const char *anterior) {
        return TCashbackCliGravacao::Validar_Cashback(
            cliente, 0, TCashbackCliGravacao::GetSaldoCliente_Vazio(), reais("5"), reais(anterior), false);
    };
    EXPECT_FALSE(valida(2, "0"));
    EXPECT_FALSE(valida(1, "0"));
    EXPECT_FALSE(valida(1, "1"));
    clienteNoPrograma(2, 2);
    EXPECT_FALSE(valida(2, "0"));
    // The hook is not cleared between the four calls, so the list also checks their order. The
    // last text says "pontos" because customer 2 has by then joined a programme in points.
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("Cliente não possui Cashback configurado."),
                     QStringLiteral("Cliente sem saldo em Cashback (R$) para o pagamento."),
                     QStringLiteral("Cliente sem saldo em Cashback (R$) para o pagamento da diferença."),
                     QStringLiteral("Cliente sem saldo em Cashback (pontos) para o pagamento.")}));

    // A balance given by the caller is used as it stands.
    shared::TSaldo_Cash dado;
    dado.ID_Cashback = 1;
    dado.Saldo_FatorCadastro = reais("5");
    hook->clear();
    // Customer 1 has no postings here, so the payment of 5 can pass only on the balance of 5
    // handed in. A payment equal to the balance is accepted.
    EXPECT_TRUE(TCashbackCliGravacao::Validar_Cashback(1, 0, dado, reais("5"), Currency(), false));
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Unlike the other refusals, a zero payment does not return false: the text is shown and then
// Abort is thrown, so a caller that only tests the result will not see this case.
TEST_F(Cashback, ZeroPaymentShowsItsTextAndAborts)
{
    EXPECT_THROW(TCashbackCliGravacao::Validar_Cashback(1, 0, TCashbackCliGravacao::GetSaldoCliente_Vazio(),
                                                        Currency(), Currency(), false),
                 platform::dataset::Abort);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor do pagamento com Cashback não informado.")});
}

// --- transactions ---

TEST_F(Cashback, OwnTransactionCommitsOnlyWhenFinished)
{
    {
        auto g = objeto(1, 0);
        g->IniciarTransacao();
        credita(*g, "1");
        credita(*g, "2");
        // Destroyed without FinalizarTransacao (an error unwinding): nothing stays.
    }
    EXPECT_EQ(ultimoLancamento(), 0);
    auto g = objeto(1, 0);
    g->IniciarTransacao();
    credita(*g, "1");
    g->IniciarTransacao(); // commits the first one
    credita(*g, "2");
    g->FinalizarTransacao();
    // A second call has nothing left to commit and must do no harm.
    g->FinalizarTransacao();
    // Both credits count, 1 + 2 = 3. Had the second IniciarTransacao discarded the open work, only
    // 2 would remain.
    EXPECT_EQ(saldo(1).Saldo_Cash, reais("3"));
}

TEST_F(Cashback, FailedWriteInOwnTransactionRollsItAllBack)
{
    // Makes the insert of a credit of 9 fail in the database until deixaDeFalhar is called, so the
    // error comes from the write itself and not from the checks made before it.
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_CRED_CASH = 9"));
    auto g = objeto(1, 0);
    g->IniciarTransacao();
    credita(*g, "1");
    EXPECT_THROW(credita(*g, "9"), platform::db::DbError);
    // The failed write has already undone the credit of 1 along with itself, so finishing
    // afterwards must neither fail nor bring anything back.
    g->FinalizarTransacao();
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    EXPECT_EQ(ultimoLancamento(), 0);
}

// When Transacao is set, the postings belong to the caller's transaction: the object neither
// commits nor rolls it back, and a failed posting must leave the caller's earlier work intact.
// This differs from the object's own transaction, where one failure undoes everything.
TEST_F(Cashback, CallersTransactionDecides)
{
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_CRED_CASH = 9"));
    for (bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "confirma" : "desiste");
        // The round that commits leaves its credit of 4 in the table, which would otherwise count
        // in the round that rolls back.
        exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
        Transaction documento(conexao());
        auto g = objeto(1, 0);
        // The object holds only a pointer, so the transaction must outlive its use. Here documento
        // is declared before g and is therefore destroyed after it.
        g->Transacao = &documento;
        credita(*g, "4");
        // The balance read in the document's transaction sees its own posting.
        EXPECT_EQ(g->GetSaldoCliente().Saldo_Cash, reais("4"));
        // Read outside the document's transaction, the credit of 4 is not visible until the
        // commit.
        EXPECT_EQ(saldo(1).Saldo_Cash, Currency());
        // A failing posting takes back only itself.
        EXPECT_THROW(credita(*g, "9"), platform::db::DbError);
        EXPECT_EQ(g->GetSaldoCliente().Saldo_Cash, reais("4"));
        if (confirma)
            documento.commit();
        else
            documento.rollback();
        // The outcome of the posting follows the document: 4 after the commit, zero after the
        // rollback.
        EXPECT_EQ(saldo(1).Saldo_Cash, confirma ? reais("4") : Currency());
    }
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
}

} // namespace
} // namespace tavil::test

// The receiving list without a screen: the value rules as tables, then the look-ups of documents, groups,
// duplicates, the difference accounts and the postponed file on the test database.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "contas_fixture.h"

#include "platform/core/format.h"

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"

namespace tavil::test {

using namespace backoffice::contas;
using platform::Currency;

namespace {

QString dinheiro(Currency c)
{
    return FormataValorVirgula(c);
}

// Reads a field of the current row only, so the cursor has to be on the wanted row. Currency
// fields come back as money text with a comma, others as their plain string.
QString campo(TListaRecebimento &l, const char *nome)
{
    auto &f = l.contas().fieldByName(QLatin1String(nome));
    return f.dataType() == platform::ftCurrency ? dinheiro(f.asCurrency()) : f.asString();
}

// One row with its nominal value and interest, ready to be received.
void linha(TListaRecebimento &l, const char *documento, const char *nominal, const char *juro = "0",
           const char *recebido = "0", int cliente = 123)
{
    // NovaLinha leaves the new row open for writing, which is why the fields can be set at once.
    // The post at the end closes it, so a test that changes the row afterwards has to call edit()
    // first.
    l.NovaLinha();
    auto &d = l.contas();
    d.fieldByName(QStringLiteral("DOCUMENTO")).setValue(QString::fromUtf8(documento));
    d.fieldByName(QStringLiteral("ID_CLIENTE")).setValue(cliente);
    d.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(reais(nominal));
    d.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(reais(juro));
    d.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(recebido));
    d.fieldByName(QStringLiteral("DT_BAIXA")).setValue(QDate(2025, 3, 10));
    d.post();
}

} // namespace

// Holds a list that has no database behind it. Messages go to a recorder and the supervisor's
// decision is a callback, so each rule can be driven and observed without a dialog.
class RecebimentoRegrasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reinicia();
        lista.Limpa();
    }
    // The old recorder is released before the new one is installed; a plain assignment would
    // install the new one while the old was still held. The new recorder starts with no entries,
    // so later checks see only messages shown from here on.
    void reinicia()
    {
        hook.reset();
        hook = RecordingMessageHook::install();
    }
    // Texts come in the order they were shown, so tests can compare the whole list and notice an
    // extra message as well.
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            r << e.text;
        return r;
    }
    std::shared_ptr<RecordingMessageHook> hook;
    TListaRecebimento lista;
};

TEST_F(RecebimentoRegrasTest, ReceivedValueSplitsIntoDiscountOrAdditionWithTheDiscountLimit)
{
    struct Caso
    {
        // The first four are inputs: nominal value, interest, received value, and the highest
        // discount allowed in per cent.
        const char *nominal, *juro, *recebido, *limite;
        int supervisor; // -1 not asked, 0 refuses, 1 releases
        // Expected discount, addition and received value after the calculation. For 100 + 2 with
        // 90 received the discount is 12, which is 11,7647 % of 102. When the supervisor refuses,
        // the discount is dropped and the received value returns to 102. A negative entry of -90
        // is taken as 90.
        const char *desconto, *acrescimo, *fica;
        // True where the supervisor has to be asked, which happens only above the discount limit.
        bool pergunta;
    } casos[] = {
        {"100", "2", "90", "100", 0, "12,00", "0,00", "90,00", false},
        {"100", "2", "90", "10", 0, "0,00", "0,00", "102,00", true},
        {"100", "2", "90", "10", 1, "12,00", "0,00", "90,00", true},
        {"100", "2", "90", "11,76", 0, "0,00", "0,00", "102,00", true}, // 11,7647 % is above 11,76
        {"100", "2", "90", "11,77", 0, "12,00", "0,00", "90,00", false},
        {"100", "0", "105", "10", 0, "0,00", "5,00", "105,00", false},
        {"100", "0", "-90", "100", 0, "10,00", "0,00", "90,00", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 + %2 recebido %3 limite %4")
                         .arg(c.nominal, c.juro, c.recebido, c.limite)
                         .toStdString());
        lista.Limpa();
        reinicia();
        lista.regras.limiteDesconto = reais(c.limite);
        bool perguntou = false;
        // The callback refers to locals of this pass of the loop but is stored in the list, so
        // each pass has to set a new one before calculating.
        lista.supervisor = [&] {
            perguntou = true;
            return c.supervisor == 1;
        };
        linha(lista, "D1", c.nominal, c.juro);
        // linha() has already posted the row, and the new received value needs it open again.
        lista.contas().edit();
        lista.contas().fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(c.recebido));
        lista.CalculaDescontoAcrescimo();
        EXPECT_EQ(campo(lista, "VLR_DESC"), QString::fromUtf8(c.desconto));
        EXPECT_EQ(campo(lista, "VLR_ACRESC"), QString::fromUtf8(c.acrescimo));
        EXPECT_EQ(campo(lista, "VLR_RECEB"), QString::fromUtf8(c.fica));
        EXPECT_EQ(perguntou, c.pergunta);
        // The message belongs to a refusal only; a discount within the limit or released by the
        // supervisor shows nothing.
        EXPECT_EQ(mensagens().contains(kDescontoMaior), c.pergunta && c.supervisor == 0);
    }
}

TEST_F(RecebimentoRegrasTest, TypedAmountsReadThePointAsTheDecimalCommaAndBadOnesLeaveTheRow)
{
    // One row serves all the cases below, so the order of the table matters: a refused text leaves
    // the value of the case before it. "abc" and the empty text keep 90,00, and "7.5x" keeps
    // 12,35.
    linha(lista, "D1", "100");
    struct Caso
    {
        // A single point is read as the decimal comma, but with a comma present it separates
        // thousands, as in 1.234,56.
        const char *texto, *fica;
        bool aceito;
    } casos[] = {{"12.5", "12,50", true},   {"12,5", "12,50", true}, {"1.234,56", "1.234,56", true},
                 {"90", "90,00", true},     {"abc", "90,00", false}, {"", "90,00", false},
                 {"12,345", "12,35", true}, {"7.5x", "12,35", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(lista.DigitaValorRecebido(QString::fromUtf8(c.texto)), c.aceito);
        EXPECT_EQ(platform::FormatFloat(QStringLiteral("#,##0.00"),
                                        lista.contas().fieldByName(QStringLiteral("VLR_RECEB")).asCurrency()),
                  QString::fromUtf8(c.fica));
        // endsWith works on the list here and compares the whole last message; an empty list gives
        // false.
        EXPECT_EQ(mensagens().endsWith(kValorInvalido), !c.aceito);
        reinicia();
    }
    // Neither accepted nor refused texts add a row.
    EXPECT_EQ(lista.TotalItens(), 1);
}

TEST_F(RecebimentoRegrasTest, DiscountAndAdditionExitsRecomputeTheReceivedValue)
{
    linha(lista, "D1", "100", "2");
    lista.contas().edit();
    lista.contas().fieldByName(QStringLiteral("VLR_ACRESC")).setAsCurrency(reais("1"));
    // A negative discount loses its sign: 100 + 2 + 1 - 5 = 98, with 5,00 left in the field.
    lista.contas().fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(reais("-5"));
    lista.RecalculaRecebidoPeloDesconto();
    EXPECT_EQ(campo(lista, "VLR_RECEB"), "98,00");
    EXPECT_EQ(campo(lista, "VLR_DESC"), "5,00");
    lista.contas().fieldByName(QStringLiteral("VLR_ACRESC")).setAsCurrency(reais("3"));
    // The discount of 5 remains from the step before, so 100 + 2 + 3 - 5 = 100.
    lista.RecalculaRecebidoPeloAcrescimo();
    EXPECT_EQ(campo(lista, "VLR_RECEB"), "100,00");

    lista.contas().fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(reais("4"));
    // New interest of 4 makes the updated value 104, and the received value follows as 104 - 5 =
    // 99. The addition of 3 set above does not enter into it.
    lista.AplicaJuroDigitado();
    EXPECT_EQ(campo(lista, "VLR_ATUAL"), "104,00");
    EXPECT_EQ(campo(lista, "VLR_RECEB"), "99,00");
}

TEST_F(RecebimentoRegrasTest, PartialReceiptNamesTheLastRowKeptAndRemovesTheRest)
{
    struct Caso
    {
        // The amount is spent on the rows in list order: of 150, A takes 100 and B the remaining
        // 50, and C goes. 180 ends exactly on B, which keeps its full 80. 220 equals the whole
        // list, so nothing is removed and nothing announced.
        const char *valor;
        int linhas;
        const char *mensagem;
    } casos[] = {
        {"150", 2, "Será feito o recebimento até a conta B, no valor de 50,00."},
        {"180", 2, "Será feito o recebimento até a conta B, no valor de 80,00."},
        {"60", 1, "Será feito o recebimento até a conta A, no valor de 60,00."},
        {"220", 3, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // The call under test removes rows and lowers values, so each case needs its three rows
        // built anew.
        lista.Limpa();
        reinicia();
        linha(lista, "A", "100", "0", "100");
        linha(lista, "B", "80", "0", "80");
        linha(lista, "C", "40", "0", "40");
        lista.GuardaTaxaCartao(0, reais("1"));
        EXPECT_TRUE(lista.RecebimentoParcial(reais(c.valor)));
        EXPECT_EQ(lista.TotalItens(), c.linhas);
        // Whatever rows remain, their received values have to add up to exactly the amount given.
        EXPECT_EQ(dinheiro(lista.TotalRecebido()), dinheiro(reais(c.valor)));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    lista.Limpa();
    reinicia();
    linha(lista, "A", "100", "0", "100");
    // One cent above the list total is refused, and the rows keep their values.
    EXPECT_FALSE(lista.RecebimentoParcial(reais("100,01")));
    EXPECT_EQ(mensagens(), QStringList{kParcialMaior});
    EXPECT_EQ(dinheiro(lista.TotalRecebido()), "100,00");
}

TEST_F(RecebimentoRegrasTest, GroupShareRoundsHalfToEvenAndTheLastItemTakesTheRest)
{
    // Takes the paid value and the nominal values of the items, and gives the resulting shares as
    // one text.
    auto parte = [](const char *pago, std::vector<const char *> itens) {
        std::vector<Currency> v;
        for (const char *i : itens)
            v.push_back(reais(i));
        QStringList r;
        for (Currency c : DistribuiValorGrupo(reais(pago), v))
            r << dinheiro(c);
        return r.join(QLatin1Char(' '));
    };
    // 100 × 30 / 90 = 33,33, and the last item gets 100 - 33,33 = 66,67, so the shares always add
    // up to the payment.
    EXPECT_EQ(parte("100", {"30", "60"}), "33,33 66,67");
    // Below the sum of the items, here 80 against 90, the shares are not reduced: each item keeps
    // its nominal value. The same holds for a payment of zero.
    EXPECT_EQ(parte("80", {"30", "60"}), "30,00 60,00");
    EXPECT_EQ(parte("0", {"30", "60"}), "30,00 60,00");
    EXPECT_EQ(parte("100", {"30", "30", "30"}), "33,33 33,33 33,34");
    // 0,01 × 0,5 = 0,005 rounds to even (0,00); the last item takes the cent
    EXPECT_EQ(parte("20,01", {"10", "10"}), "10,00 10,01");
    // Half of 20,03 is 10,015, which rounds to the even cent 10,02; the last item takes the
    // remaining 10,01.
    EXPECT_EQ(parte("20,03", {"10", "10"}), "10,02 10,01");
}

TEST_F(RecebimentoRegrasTest, TheFivePercentWarningComparesExactValues)
{
    // The limit is not symmetrical around the nominal value. Upwards it is 105 itself, which does
    // not warn. Downwards the received value raised by 5 % is what has to reach the nominal: 95,24
    // × 1,05 = 100,002 does, 95,23 × 1,05 = 99,9915 does not.
    struct Caso
    {
        const char *valor, *nominal;
        bool avisa;
    } casos[] = {{"106", "100", true},    {"105", "100", false},  {"105,01", "100", true},
                 {"95,24", "100", false}, {"95,23", "100", true}, {"100", "100", false}};
    for (const auto &c : casos)
        EXPECT_EQ(DiferencaAcimaDoLimite(reais(c.valor), reais(c.nominal)), c.avisa) << c.valor;
}

TEST_F(RecebimentoRegrasTest, ChangeCalculatorAndTheTotalsChecks)
{
    // 40 does not cover 50, so the calculator refuses it, shows a message and sets its text back
    // to zero.
    const TTroco recusado = CalculaTroco(QStringLiteral("40,00"), reais("50"));
    EXPECT_FALSE(recusado.aceito);
    EXPECT_EQ(recusado.texto, "Bruto: R$ 0,00");
    EXPECT_EQ(mensagens(), QStringList{kTrocoMenor});
    // The entry may already carry the label that the calculator itself writes, so its own output
    // can be read again.
    const TTroco troco = CalculaTroco(QStringLiteral("Bruto: R$ 70,00"), reais("50"));
    EXPECT_TRUE(troco.aceito);
    EXPECT_EQ(troco.rotulo, "Troco: R$ 20,00");
    EXPECT_EQ(troco.texto, "Bruto: R$ 70,00");
    EXPECT_EQ(CalculaTroco(QStringLiteral("1.500,00"), reais("50")).rotulo, "Troco: R$ 1.450,00");

    // A difference below one cent does not count, and it is not rounded up to one: 0,009 stays
    // inactive.
    EXPECT_FALSE(DiferencaAtiva(reais("100,009"), reais("100")));
    EXPECT_TRUE(DiferencaAtiva(reais("100,01"), reais("100")));
    EXPECT_TRUE(DiferencaAtiva(reais("99,99"), reais("100")));

    reinicia();
    // The total is passed by reference and may be corrected by the check. A negative one is set to
    // zero here, so it is assigned again before each call.
    Currency total = reais("-5");
    EXPECT_EQ(lista.VerificaTotal(total, reais("100")), TVerificacaoTotal::Negativo);
    EXPECT_EQ(total, Currency());
    total = Currency();
    EXPECT_EQ(lista.VerificaTotal(total, reais("100")), TVerificacaoTotal::Zero);
    EXPECT_EQ(mensagens(), (QStringList{kValorNegativo, kTotalZero}));

    // With this rule on, a total below the calculated one needs the supervisor. A refusal puts the
    // calculated 100 back into the total; a release accepts the 90 and is remembered in
    // liberouReceberMenor.
    lista.regras.receberMenorCalculado = true;
    lista.supervisor = [] { return false; };
    total = reais("90");
    EXPECT_EQ(lista.VerificaTotal(total, reais("100")), TVerificacaoTotal::MenorRecusado);
    EXPECT_EQ(total, reais("100"));
    lista.supervisor = [] { return true; };
    total = reais("90");
    EXPECT_EQ(lista.VerificaTotal(total, reais("100")), TVerificacaoTotal::Aceito);
    EXPECT_TRUE(lista.liberouReceberMenor);
    // More than the calculated total is accepted.
    total = reais("110");
    EXPECT_EQ(lista.VerificaTotal(total, reais("100")), TVerificacaoTotal::Aceito);
}

TEST_F(RecebimentoRegrasTest, ListHelpersCustomersOkButtonFeesAndProposedTotal)
{
    // The button needs at least one row and a received value in every row: it is off for the empty
    // list and goes off again when C comes in with 0.
    EXPECT_FALSE(lista.BotaoOKHabilitado());
    linha(lista, "A1", "100", "0", "100", 123);
    EXPECT_TRUE(lista.BotaoOKHabilitado());
    // The apostrophe is left out of the search, so A'1 finds the row A1.
    EXPECT_TRUE(lista.DocumentoNaLista(QStringLiteral("A'1")));
    linha(lista, "B", "50", "0", "50", 123);
    EXPECT_FALSE(lista.ExistemClientesDiferentes());
    linha(lista, "C", "25", "0", "0", 124);
    EXPECT_FALSE(lista.BotaoOKHabilitado());
    EXPECT_TRUE(lista.ExistemClientesDiferentes());
    // The checks above look through all the rows, yet the cursor is still on the third one, so
    // callers do not lose their place.
    EXPECT_EQ(lista.contas().recNo(), 3);
    EXPECT_TRUE(lista.DocumentoNaLista(QStringLiteral("B")));
    EXPECT_FALSE(lista.DocumentoNaLista(QStringLiteral("D")));

    // Fees are kept per account id. A second fee for 7 replaces the first and a zero fee is not
    // stored, which leaves one record.
    lista.GuardaTaxaCartao(7, reais("2"));
    lista.GuardaTaxaCartao(7, reais("3"));
    lista.GuardaTaxaCartao(8, Currency());
    EXPECT_EQ(lista.taxas().recordCount(), 1);
    EXPECT_EQ(lista.TaxaCartao(7), reais("3"));
    lista.RemoveTaxaCartao(7);
    EXPECT_EQ(lista.taxas().recordCount(), 0);

    // A total that is given is proposed as it is; with zero the list is summed instead, 100 + 50 +
    // 0 = 150.
    EXPECT_EQ(lista.TotalProposto(reais("10")), reais("10"));
    EXPECT_EQ(lista.TotalProposto(Currency()), reais("150"));
    lista.contas().first();
    lista.contas().edit();
    // The card fee is taken off the proposed total: 150 - 4 = 146.
    lista.contas().fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).setAsCurrency(reais("4"));
    lista.contas().post();
    EXPECT_EQ(lista.TotalProposto(Currency()), reais("146"));

    // All three rows have a document, but only two remain, so a document alone does not keep a
    // row; C is the one with nothing received.
    lista.RemoveLinhasVazias();
    EXPECT_EQ(lista.TotalItens(), 2);
}

// --- on the test database

class RecebimentoTest : public ContasTest
{
protected:
    void SetUp() override
    {
        // The group rows point to receivables by id, so they are cleared before the base set-up
        // runs, with the items named ahead of their groups.
        TestDatabase::instance().emptyTables(
            {"TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA", "TB_TEMP_MARCADO"});
        ContasTest::SetUp();
        // Accounts whose code starts with 6 are removed, so the difference-account test sees only
        // the one it inserts itself.
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where COD_CONTA starting with '6'"));
        lista.Limpa();
        contexto.conexao = &conexao();
        // Stands in for the picker shown when one document has several open accounts: it keeps
        // what was offered for the test to look at and answers with the id held in escolha.
        contexto.duplicidade = [this](const std::vector<TContaDuplicada> &c) {
            oferecidos = c;
            return escolha;
        };
    }
    void reinicia()
    {
        hook.reset();
        hook = RecordingMessageHook::install();
    }
    void TearDown() override
    {
        // Group rows are removed before the base tear-down for the same reason as in the set-up.
        TestDatabase::instance().emptyTables({"TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA"});
        ContasTest::TearDown();
    }

    // Inserts an open receivable and returns its id, which comes from the database's generator so
    // that rows of one test never share a number.
    int receber(const char *documento, const char *valor, int cliente = 123, int dias = 10)
    {
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_ID, 1) from rdb$database"));
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE) values (%1, '%2', 'Venda', current_date, "
                 "current_date + %3, %4, 'D', %5)")
                 .arg(id)
                 .arg(QString::fromUtf8(documento))
                 .arg(dias)
                 .arg(reais(valor).toPlainString())
                 .arg(cliente));
        return id;
    }
    // Adds a receipt for the account. Given the full value, it makes the account count as
    // received, which the tests use to change its state behind the list's back.
    void baixa(int id, const char *valor)
    {
        exec(QStringLiteral(
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
                 "values (gen_id(GEN_TB_CTAREC_BAIXA_ID, 1), %1, current_date, %2, 'B')")
                 .arg(id)
                 .arg(reais(valor).toPlainString()));
    }
    QStringList linhas()
    {
        QStringList r;
        auto &d = lista.contas();
        // Closes a pending edit first, so that the row being changed is listed with its new value.
        // The walk also moves the cursor of the list.
        d.checkBrowseMode();
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1 %2").arg(
                d.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                dinheiro(d.fieldByName(QStringLiteral("VLR_RECEB")).asCurrency()));
        return r;
    }

    TListaRecebimento lista;
    TContextoRecebimento contexto;
    std::vector<TContaDuplicada> oferecidos;
    // Id of the account to pick; -1 cancels the picker, which is the default.
    int escolha = -1;
};

TEST_F(RecebimentoTest, DocumentFormsFindLeadingZerosLowerCaseAndZeroFilledNumbers)
{
    // The document is looked for in several spellings: as typed, filled with zeros to 9 and to 11
    // characters, and with its digits only. The flag leaves out the 9-character form.
    EXPECT_EQ(FormasDocumento(QStringLiteral("123-4"), false),
              (QStringList{"123-4", "0000123-4", "000000123-4", "1234"}));
    EXPECT_EQ(FormasDocumento(QStringLiteral("123-4"), true), (QStringList{"123-4", "000000123-4", "1234"}));
    // A document of digits only is tried first filled with zeros to ten.
    EXPECT_EQ(FormasDocumento(QStringLiteral("912"), false).first(), "0000000912");

    receber("123", "100");
    receber("ABC-1", "80");
    receber("0000555-4", "50");
    receber("000000777-2", "40");
    // Each entry reaches its record by another way: zeros dropped, letters raised to capitals, and
    // zeros added to 9 and to 11 characters.
    for (const char *typed : {"000123", "abc-1", "555-4", "777-2"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QString::fromUtf8(typed), QString(),
                                             reais("10"), false, Currency(), QString()),
                  TInclusao::Incluida);
    }
    // The rows show the document as stored, not as typed.
    EXPECT_EQ(linhas(), (QStringList{"123 10,00", "ABC-1 10,00", "0000555-4 10,00", "000000777-2 10,00"}));
    // each 10,00 on its nominal is far beyond 5 %
    EXPECT_EQ(mensagens().size(), 4);
    EXPECT_EQ(mensagens().first(),
              "O valor recebido do documento 123: R$ 10,00 é diferente do valor no contas a "
              "receber: R$ 100,00");

    reinicia();
    EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("XYZ"), QString(), reais("10"),
                                         false, Currency(), QString()),
              TInclusao::Recusada);
    EXPECT_EQ(mensagens(), QStringList{"A conta XYZ não foi encontrada ou já foi recebida."});
    reinicia();
    // The refusal rests on the row already in the list; account 123 is still open in the database.
    EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("123"), QString(), reais("10"),
                                         false, Currency(), QString()),
              TInclusao::Recusada);
    EXPECT_EQ(mensagens(), QStringList{"A conta 123 já encontra-se na lista de contas a receber."});
}

TEST_F(RecebimentoTest, AValueSixPercentOffWarnsAndTheExcessBecomesInterest)
{
    receber("N-1", "100");
    // A difference above 5 % warns but does not stop the receipt. The 6,00 above the nominal value
    // is booked as interest, and without a date text the receipt is dated today.
    EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("N-1"), QString(), reais("106"),
                                         false, Currency(), QString()),
              TInclusao::Incluida);
    EXPECT_EQ(mensagens(),
              QStringList{"O valor recebido do documento N-1: R$ 106,00 é diferente do valor no contas "
                          "a receber: R$ 100,00"});
    EXPECT_EQ(campo(lista, "VLR_JURO"), "6,00");
    EXPECT_EQ(campo(lista, "VLR_RECEB"), "106,00");
    EXPECT_EQ(lista.contas().fieldByName(QStringLiteral("DT_BAIXA")).asDate(), hoje);
    receber("N-2", "100");
    reinicia();
    // 104 lies within the 5 % limit, so nothing is shown. The date text is read as day, month and
    // year without separators: 05032025 is 05/03/2025.
    IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("N-2"), QString(), reais("104"), false,
                               Currency(), QStringLiteral("05032025"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(lista.contas().fieldByName(QStringLiteral("DT_BAIXA")).asDate(), QDate(2025, 3, 5));
}

TEST_F(RecebimentoTest, TwoOpenReceivablesOfOneDocumentOpenThePicker)
{
    const int a = receber("DUP", "100");
    const int b = receber("DUP", "70", 124);
    // Cancelling the picker clears the typed field and adds no row.
    escolha = -1;
    TDocumentoDigitado r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("DUP"));
    ASSERT_EQ(oferecidos.size(), 2u);
    EXPECT_EQ(oferecidos[0].id, a);
    EXPECT_EQ(oferecidos[1].nome, "JOSÉ SOUZA");
    EXPECT_TRUE(r.limparCampo);
    EXPECT_FALSE(r.incluido);
    EXPECT_EQ(lista.TotalItens(), 0);

    // Picking the second account brings in its own value and customer, 70,00 of JOSÉ SOUZA,
    // although both share the document.
    escolha = b;
    r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("DUP"));
    EXPECT_TRUE(r.incluido);
    EXPECT_EQ(linhas(), QStringList{"DUP 70,00"});
    EXPECT_EQ(campo(lista, "CLIENTE"), "JOSÉ SOUZA");

    lista.Limpa();
    escolha = -1;
    // In this import call a cancelled picker has its own result, apart from a refusal, and is
    // announced with a message.
    EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("DUP"), QString(), reais("70"),
                                         false, Currency(), QString()),
              TInclusao::Cancelada);
    EXPECT_TRUE(mensagens().contains("A importação foi cancelada."));
    EXPECT_EQ(lista.TotalItens(), 0);
}

TEST_F(RecebimentoTest, TypedDocumentsReceivedUnknownOrListedAreRefused)
{
    const int id = receber("R-1", "100");
    // Received in full, the account still exists, so the answer has to differ from the one for an
    // unknown document below.
    baixa(id, "100");
    TDocumentoDigitado r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("R-1"));
    EXPECT_TRUE(r.limparCampo);
    EXPECT_EQ(mensagens(), QStringList{"Esta conta já foi recebida."});
    reinicia();
    r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("NADA"));
    EXPECT_EQ(mensagens(), QStringList{"Esta conta não está cadastrada."});

    receber("OK-1", "100");
    r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("OK-1"));
    EXPECT_TRUE(r.incluido);
    EXPECT_EQ(linhas(), QStringList{"OK-1 100,00"});
    EXPECT_EQ(campo(lista, "VLR_ATUAL"), "100,00");
    r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("OK-1"));
    // A document listed already is reported through its own flag, and no second row appears.
    EXPECT_TRUE(r.jaListado);
    EXPECT_EQ(lista.TotalItens(), 1);
}

TEST_F(RecebimentoTest, AGroupDocumentSpreadsThePaidValueOverItsItems)
{
    const int a = receber("G-1", "30");
    const int b = receber("G-2", "60");
    // The group is worth 90, the sum of its two items, and has a document number of its own by
    // which it is received.
    exec(QStringLiteral(
        "insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, DOCUMENTO, VLR_CTAREC) values (1, '90000001', 90)"));
    exec(QStringLiteral(
             "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (1, 1, %1)")
             .arg(a));
    exec(QStringLiteral(
             "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (2, 1, %1)")
             .arg(b));
    reinicia();
    // The long run of leading zeros does not keep the group from being found. Its 100 is spread in
    // proportion to the items, 33,33 and 66,67, and added to the accumulated total.
    EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("0000000000000000090000001"),
                                         QString(), reais("100"), true, Currency(), QString()),
              TInclusao::Incluida);
    EXPECT_EQ(linhas(), (QStringList{"G-1 33,33", "G-2 66,67"}));
    EXPECT_EQ(dinheiro(contexto.totalAcumulado), "100,00");
    reinicia();
    // The items are in the list from the first call, so the group is refused as a whole.
    EXPECT_EQ(IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("90000001"), QString(), Currency(),
                                         true, Currency(), QString()),
              TInclusao::Recusada);
    EXPECT_EQ(mensagens(), QStringList{"Agrupamento já informado.\r"});

    lista.Limpa();
    // With one item received on its own, the group can no longer be received: the other open item
    // is not added either, and the message names the one at fault.
    baixa(b, "60");
    reinicia();
    EXPECT_FALSE(IncluiDocumentoDigitado(lista, contexto, QStringLiteral("90000001")).incluido);
    EXPECT_EQ(mensagens(),
              QStringList{"Uma conta do agrupamento já foi recebida: G-2\rO recebimento será cancelado."});
    EXPECT_EQ(lista.TotalItens(), 0);
    reinicia();
    EXPECT_FALSE(IncluiDocumentoDigitado(lista, contexto, QStringLiteral("90000002")).incluido);
    EXPECT_EQ(mensagens(), QStringList{"Agrupamento não encontrado. Documento: 90000002"});
}

TEST_F(RecebimentoTest, RemovingAReceivableFromItsGroupLowersTheGroupTotal)
{
    const int a = receber("G-1", "30");
    const int b = receber("G-2", "60");
    exec(QStringLiteral(
        "insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, DOCUMENTO, VLR_CTAREC) values (1, '90000001', 90)"));
    exec(QStringLiteral(
             "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (1, 1, %1)")
             .arg(a));
    exec(QStringLiteral(
             "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (2, 1, %1)")
             .arg(b));

    // G-1 belongs to a group, so typing it alone raises a question. With No the account stays out
    // of the list and the group keeps both items.
    hook->answers = {platform::AnswerNo};
    TDocumentoDigitado r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("G-1"));
    EXPECT_TRUE(r.saiuUmaConta);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS")), 2);

    // With Yes the account leaves its group and enters the list. The group total falls from 90 to
    // 60 and one item remains.
    hook->answers = {platform::AnswerYes};
    r = IncluiDocumentoDigitado(lista, contexto, QStringLiteral("G-1"));
    EXPECT_TRUE(r.incluido);
    EXPECT_EQ(
        le(QStringLiteral("select cast(VLR_CTAREC as integer) from TB_CTAREC_AGRUPA where ID_RECAGRUPA = 1"))
            .toStdString(),
        "60");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS")), 1);

    // a failing write shows its text and keeps the group as it was
    exec(QStringLiteral("create or alter exception EX_TESTE_GRUPO 'grupo travado'"));
    // Makes every update of a group fail, so that the removal breaks off when it comes to write
    // the new total.
    exec(
        QStringLiteral("create or alter trigger TB_CTAREC_AGRUPA_TESTE for TB_CTAREC_AGRUPA before update as "
                       "begin exception EX_TESTE_GRUPO; end"));
    reinicia();
    EXPECT_FALSE(RemoveDoAgrupamento(conexao(), b));
    // The trigger goes before the exception it uses. Both are dropped ahead of the assertion
    // below, which ends the test at once when it fails and would leave them in the database.
    exec(QStringLiteral("drop trigger TB_CTAREC_AGRUPA_TESTE"));
    exec(QStringLiteral("drop exception EX_TESTE_GRUPO"));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().startsWith("Não foi possível excluir.\r\r"));
    EXPECT_TRUE(mensagens().first().contains("grupo travado"));
    // The item is still there and the total still 60, so removing an item and lowering the total
    // take effect together or not at all.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS")), 1);
    EXPECT_EQ(
        le(QStringLiteral("select cast(VLR_CTAREC as integer) from TB_CTAREC_AGRUPA where ID_RECAGRUPA = 1"))
            .toStdString(),
        "60");
}

TEST_F(RecebimentoTest, DifferenceAccountsAboveAndBelowTheListTotal)
{
    // 610 has a code of 11 characters and belongs to the internal accounts; 611 has a short code
    // in group 4 and must never be offered.
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (610, "
                        "'6.01.01.001', 'AJUSTES INTERNOS', 'A')"));
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (611, "
                        "'4.01', 'RECEITAS', 'A')"));
    // the groups of the codes offered: "4" (13 characters or more), "3", or "6" (10 or more)
    auto grupos = [&](const char *total, bool interna) {
        QStringList r;
        for (const auto &c : ContasDiferenca(conexao(), reais(total), reais("100"), interna)) {
            // Codes under 13 characters are marked, so a short code from group 3 or 4 would show
            // up as an unexpected entry and fail the comparison.
            const QString g = c.codigo.left(1) + (c.codigo.size() >= 13 ? "" : "-curta");
            if (!r.contains(g))
                r << g;
            EXPECT_NE(c.id, 611);
        }
        r.sort();
        return r;
    };
    // A total above the 100 of the list offers accounts of group 4, one below it group 3. The flag
    // adds group 6 to either.
    EXPECT_EQ(grupos("110", false), QStringList{"4"});
    EXPECT_EQ(grupos("90", false), QStringList{"3"});
    EXPECT_EQ(grupos("90", true), (QStringList{"3", "6-curta"}));
    EXPECT_EQ(grupos("110", true), (QStringList{"4", "6-curta"}));
    const auto contas = ContasDiferenca(conexao(), reais("110"), reais("100"), false);
    // front() on an empty list is undefined, so the test has to stop here if nothing was offered.
    ASSERT_FALSE(contas.empty());
    EXPECT_EQ(contas.front().codigo, "4.01.01.01.001");
    EXPECT_EQ(contas.front().descricao, "VENDA DE MERCADORIAS");
    // The set-up clears only codes that start with 6, so 611 would stay in the plan for later
    // tests.
    exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA in (610, 611)"));
}

// Leaving the value panel: a row received with 0 leaves the list; more than the account is refused; less asks
// (or, with a partial amount given, announces) the new account with the rest, except for an account made by a
// consigned sale's partial return, whose received value goes back to the account's.
TEST_F(RecebimentoTest, LeavingTheValuesChecksTheRowAgainstTheAccount)
{
    const int consignada = receber("CS-1", "100");
    const int comum = receber("CM-1", "100");
    // This row is what marks the account as made by a partial return; otherwise the two accounts
    // are alike.
    exec(QStringLiteral("insert into TB_CONSIGNADO_DEVOL_PARCIAL (ID_DEVOL_PARCIAL, ID_CTAREC) values (1, %1)")
             .arg(consignada));
    struct Caso
    {
        bool consignada;
        const char *recebido, *desconto;
        // True when the user has given a partial amount beforehand; the new account is then
        // announced instead of asked about.
        bool parcialInformado;
        int resposta; // the question's answer, 0 none asked
        TValoresLinha resultado;
        const char *mensagem;
        const char *fica; // VLR_RECEB afterwards, nullptr: the row left the list
    } casos[] = {
        {false, "0", "0", false, 0, TValoresLinha::Removida, nullptr, nullptr},
        {false, "110", "0", false, 0, TValoresLinha::Maior,
         "A soma dos valores não está correta.\nO valor recebido está maior do que\nValor da Conta - Descontos + "
         "Acréscimos + juros ",
         "110,00"},
        {false, "100", "0", false, 0, TValoresLinha::Aceita, nullptr, "100,00"},
        {false, "90", "10", false, 0, TValoresLinha::Aceita, nullptr, "90,00"},
        {false, "60", "0", true, 0, TValoresLinha::Aceita,
         "O sistema irá criar uma conta nova com a diferença no valor de R$ 40,00.", "60,00"},
        {false, "60", "0", false, platform::AnswerNo, TValoresLinha::ParcialNegada,
         "O valor recebido está menor do que \nvalor da conta - descontos + acréscimos + juros \nO sistema irá "
         "criar uma conta nova com a diferença. \n\nConfirma?",
         "60,00"},
        {false, "60", "0", false, platform::AnswerYes, TValoresLinha::Aceita,
         "O valor recebido está menor do que \nvalor da conta - descontos + acréscimos + juros \nO sistema irá "
         "criar uma conta nova com a diferença. \n\nConfirma?",
         "60,00"},
        {true, "60", "0", true, 0, TValoresLinha::ParcialRecusada,
         "Não é possível efetuar recebimento parcial. Conta gerada através da devolução parcial de venda "
         "consignada.",
         "100,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.consignada).arg(c.recebido).arg(c.resposta).toStdString());
        lista.Limpa();
        reinicia();
        // An answer is queued only for the cases that expect a question.
        if (c.resposta)
            hook->answers = {platform::DialogAnswer(c.resposta)};
        // The row is filled by hand because the check needs the account's id and a discount, which
        // linha() does not set.
        lista.NovaLinha();
        auto &d = lista.contas();
        d.fieldByName(QStringLiteral("ID_CTAREC")).setValue(c.consignada ? consignada : comum);
        d.fieldByName(QStringLiteral("DOCUMENTO")).setValue(QStringLiteral("D"));
        d.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(reais("100"));
        d.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(c.recebido));
        d.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(reais(c.desconto));
        d.post();
        EXPECT_EQ(VerificaValoresLinha(lista, conexao(), c.parcialInformado), c.resultado);
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        // A row removed by the check cannot be read any more, so for that case the empty list is
        // what counts.
        if (c.fica)
            EXPECT_EQ(campo(lista, "VLR_RECEB"), QString::fromUtf8(c.fica));
        else
            EXPECT_EQ(lista.TotalItens(), 0);
    }
    // This table is not among those emptied by the class, so the marker row is removed here.
    exec(QStringLiteral("delete from TB_CONSIGNADO_DEVOL_PARCIAL"));
}

TEST_F(RecebimentoTest, MarkedRowsPostponedFileAndListedRowsCheckedAgain)
{
    const int a = receber("M-1", "100");
    const int b = receber("M-2", "50", 124);
    // Marks are kept per employee and module; the load below asks for module 10 and employee 3 and
    // finds both accounts.
    exec(QStringLiteral(
             "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, 3, 10)")
             .arg(a));
    exec(QStringLiteral(
             "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, 3, 10)")
             .arg(b));
    EXPECT_TRUE(CarregaContasMarcadas(lista, contexto, 10, 3));
    EXPECT_EQ(linhas(), (QStringList{"M-1 100,00", "M-2 50,00"}));
    EXPECT_FALSE(CarregaContasMarcadas(lista, contexto, 10, 3)); // nothing twice
    EXPECT_EQ(lista.TotalItens(), 2);

    QTemporaryDir pasta;
    // The file name carries the user number filled to four digits, 7 giving 0007, so each user has
    // a list of their own.
    const QString arquivo = ArquivoListaAdiada(pasta.path(), 7);
    EXPECT_TRUE(arquivo.endsWith(QLatin1String("/TVL_U0007.REC")));
    lista.NovaLinha(); // an empty row is not kept
    lista.contas().post();
    SalvaListaAdiada(lista, arquivo);
    TListaRecebimento outra;
    outra.Limpa();
    ASSERT_TRUE(CarregaListaAdiada(outra, arquivo));
    // Loading uses the file up, so a postponed list can be taken back only once.
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(outra.TotalItens(), 2);
    EXPECT_EQ(outra.TotalRecebido(), reais("150"));

    // M-2 is received after the list was saved, so the rows read back no longer match the
    // database.
    baixa(b, "50");
    EXPECT_TRUE(ValidaContasListadas(outra, conexao(), true));
    EXPECT_EQ(outra.TotalItens(), 1);
    EXPECT_EQ(mensagens(),
              QStringList{"A conta M-2\nnão foi encontrada ou já foi recebida, e será desconsiderada."});
    // The result tells whether a row was dropped: the first call removes M-2, the second finds
    // nothing more to remove.
    EXPECT_FALSE(ValidaContasListadas(outra, conexao(), true));

    QFile ruim(arquivo);
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("{nada");
    // Closing writes the buffered text to disk before the list is loaded from it.
    ruim.close();
    TListaRecebimento terceira;
    terceira.Limpa();
    EXPECT_FALSE(CarregaListaAdiada(terceira, arquivo));
    // An unreadable file is set aside under another name instead of being deleted, so its content
    // is kept and the next load does not meet it again.
    EXPECT_TRUE(QFile::exists(arquivo + QStringLiteral(".bad")));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(terceira.TotalItens(), 0);

    // With no credit on record for the customer the result is zero.
    EXPECT_EQ(CarregaCreditoCliente(conexao(), 123), Currency());
}

} // namespace tavil::test

/*
 * Exercises boleto instructions, booklet coupons, PIX charges, PIX account registration and the
 * documents offered after a sale. Plain tests call pure functions with tables of cases, while the
 * fixture-based ones insert rows through small helpers, call the routine and then read back both
 * its result and the stored columns. The fixtures build on each other: a finance database with one
 * client, then a local PIX service on top, then helpers for charges, accounts or sale payments.
 * User dialogs go through a shared hook that supplies answers and records texts, so tests clear it
 * between steps whose messages are compared. PIX tests also count the requests the local service
 * received, which shows when a stored code was reused.
 */
#include <future>

#include <QTemporaryDir>

#include "backoffice/finance/boleto/billing/carne.h"
#include "backoffice/finance/boleto/billing/conta_pix.h"
#include "backoffice/finance/boleto/billing/documentos_cobranca.h"
#include "backoffice/finance/boleto/billing/emissao_contas.h"
#include "backoffice/finance/boleto/billing/impressoes_venda.h"
#include "backoffice/finance/boleto/billing/instrucoes_boleto.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/finance/finance_fixture.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

using namespace tavil::backoffice;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

const tavil::test::TestPki &Autoridade()
{
    static const tavil::test::TestPki pki;
    return pki;
}

// A marker brings its own leading space: "de<Multa>" gives "de R$ 4,00", while "vencer <Multa>"
// ends up with two spaces. The line set is reported as blocked as soon as one marker is filled in.
// Plain text stays unblocked even when a fine, interest and protest days are given, as the last
// case shows.
TEST(InstrucoesBoleto, MarkersBecomeTheReceivablesFigures)
{
    struct Caso
    {
        // The texts are UTF-8 literals with accents, hence the fromUtf8 conversions below;
        // fromLatin1 would garble them and the comparisons would fail.
        const char *l1, *l2, *l3, *valor;
        double multa, juros;
        QDate vencimento;
        int dias;
        const char *e1, *e2, *e3;
        bool bloqueada;
    };
    // The fine and the interest are percentages of the amount: 2% of 200,00 is R$ 4,00 and 0.33%
    // of 100,00 is R$ 0,33. The protest date falls on the day after the given days have run out:
    // due 10/05/2024 with 5 days gives 16/05/2024, not 15/05/2024.
    for (const Caso &c : {
             Caso{"Multa de<Multa> após o vencimento", "", "", "200,00", 2, 0, QDate(2024, 5, 10), 0,
                  "Multa de R$ 4,00 após o vencimento", "", "", true},
             Caso{"Após vencer <Multa>.", "Juros/dia<Juro>", "", "100,00", 2, 0.33, QDate(2024, 1, 10), 0,
                  "Após vencer  R$ 2,00.", "Juros/dia R$ 0,33", "", true},
             Caso{"", "", "Protestar em<DataP>", "10,00", 0, 0, QDate(2024, 5, 10), 5, "", "",
                  "Protestar em 16/05/2024", true},
             Caso{"", "", "Protesto<DataP>!", "10,00", 0, 0, QDate(2024, 1, 10), 5, "", "",
                  "Protesto 16/01/2024!", true},
             Caso{"Não receber após 30 dias", "Sem juros", "Obrigado", "10,00", 2, 1, QDate(2024, 1, 10), 5,
                  "Não receber após 30 dias", "Sem juros", "Obrigado", false},
         }) {
        const TLinhasInstrucao l =
            LinhasInstrucaoCarteira(QString::fromUtf8(c.l1), QString::fromUtf8(c.l2), QString::fromUtf8(c.l3),
                                    reais(c.valor), c.multa, c.juros, c.vencimento, c.dias);
        EXPECT_EQ(l.linha1, QString::fromUtf8(c.e1));
        EXPECT_EQ(l.linha2, QString::fromUtf8(c.e2));
        EXPECT_EQ(l.linha3, QString::fromUtf8(c.e3));
        EXPECT_EQ(l.bloqueada, c.bloqueada) << c.l1;
    }
}

TEST(DocumentosCobranca, AmountsInWordsDatesAndNames)
{
    // The cases cover the grammar: the singular REAL for exactly one, "DE REAIS" after a round
    // billion, and commas between the groups with E before the last part and the cents.
    for (const auto &[valor, texto] : std::vector<std::pair<const char *, const char *>>{
             {"1,00", "UM REAL"},
             {"101,00", "CENTO E UM REAIS"},
             {"1.000.000.000,00", "UM BILHÃO DE REAIS"},
             {"1.234.567.891,25",
              "UM BILHÃO, DUZENTOS E TRINTA E QUATRO MILHÕES, QUINHENTOS E SESSENTA E SETE MIL, "
              "OITOCENTOS E NOVENTA E UM REAIS E VINTE E CINCO CENTAVOS"}})
        EXPECT_EQ(ExtensoMaiusculas(reais(valor)), QString::fromUtf8(texto)) << valor;
    // Only the first of the month is worded as an ordinal in the singular. The other days use
    // "Aos" with two digits, so day 5 is written 05.
    EXPECT_EQ(FraseVencimentoPromissoria(QDate(2025, 3, 1)),
              QStringLiteral("Ao primeiro dia do mês de Março de 2025"));
    EXPECT_EQ(FraseVencimentoPromissoria(QDate(2025, 3, 15)),
              QStringLiteral("Aos 15 dias do mês de Março de 2025"));
    EXPECT_EQ(FraseVencimentoPromissoria(QDate(2025, 12, 5)),
              QStringLiteral("Aos 05 dias do mês de Dezembro de 2025"));
    // When the first number is given it names the file, without its leading zeros, and the
    // instalment document is ignored.
    EXPECT_EQ(NomeArquivoCarne(QStringLiteral("000123"), QStringLiteral("123-1")),
              QStringLiteral("Carnê_123.pdf"));
    // With no first number the document is used instead, and its slash becomes an underscore
    // because a slash would split the path.
    EXPECT_EQ(NomeArquivoCarne(QString(), QStringLiteral("77/1")), QStringLiteral("Carnê_77_1.pdf"));
    EXPECT_EQ(RotuloParcela(2, 5), QStringLiteral("02/05"));
    // The coupon keeps the total after the slash and replaces the part before it with its own
    // position, so position 1 with "02/05" gives "01/05".
    EXPECT_EQ(NumeroCupom(1, QStringLiteral("02/05")), QStringLiteral("01/05"));
    EXPECT_EQ(NumeroCupom(12, QStringLiteral("01/12")), QStringLiteral("12/12"));
    // The name gives way, not the document: 29 characters of the name, one space and the 9 of the
    // document make 39, so the charge can still be traced to its receivable.
    EXPECT_EQ(DescricaoCobrancaPix(QStringLiteral("Maria Aparecida dos Santos Oliveira Lima"),
                                   QStringLiteral("000123-01")),
              QStringLiteral("Maria Aparecida dos Santos Ol 000123-01"));
}

// Base for the database tests. Every receivable made through its helper belongs to client 1, which
// SetUp creates, and a test starts with no PIX account, so the accounts it adds are the only ones
// a charge can find.
class Cobranca : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // Leftover accounts would change results: a second account for the same bank account opens
        // the picker, and the tests on saving count the rows of this table.
        exec(QStringLiteral("delete from TB_PIX_BANCO"));
        cliente(1, QStringLiteral("0"));
    }

    static void receber(int id, const QString &documento, const QString &valor = QStringLiteral("50"))
    {
        contaReceber(id, 1, valor, documento);
    }
    // Links a PIX account of the service (idBank) to a bank account of the system (idConta).
    // Calling it twice with the same idConta sets up the case where the user has to choose.
    static void pix(const QString &idBank, int idConta, const QString &integrado = QStringLiteral("S"))
    {
        // The counter lives as long as the process and is incremented before use, so the first row
        // gets 101 and no two rows made here share a key, even across tests.
        static int n = 100;
        exec(QStringLiteral(
                 "insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, INTEGRADO) values "
                 "(%1, %2, '%3', '%4')")
                 .arg(++n)
                 .arg(idConta)
                 .arg(idBank, integrado));
    }
};

// The current date is passed in rather than read from the clock, so the outcome does not depend on
// the day of the run. The receivable is changed step by step, and each step keeps the fields set
// before it.
TEST_F(Cobranca, IssueChecksOfTheCurrentAndTheFollowingReceivables)
{
    TContaEmissao c;
    c.idCliente = 1;
    c.documento = QStringLiteral("100-1");
    c.vencimento = QDate(2030, 1, 1);
    c.invReferencia = QStringLiteral("NF 100");
    c.tipRecbto = QStringLiteral("C");
    EXPECT_FALSE(VerificaContaAtual(c, QDate(2025, 1, 1)));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta conta está cancelada.")});

    // A receivable with an amount already received is not refused outright: the user is asked, and
    // the answer becomes the result.
    hook->clear();
    c.tipRecbto.clear();
    c.recebido = reais("10,00");
    hook->answers = {tavil::platform::AnswerNo};
    EXPECT_FALSE(VerificaContaAtual(c, QDate(2025, 1, 1)));
    hook->answers = {tavil::platform::AnswerYes};
    EXPECT_TRUE(VerificaContaAtual(c, QDate(2025, 1, 1)));

    hook->clear();
    // The received amount is still set from the step above, so its question may be recorded as
    // well. That is why only the last text is compared.
    c.idCliente = 0;
    EXPECT_FALSE(VerificaContaAtual(c, QDate(2025, 1, 1)));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é possível gerar boleto de cobrança para \"CLIENTES DIVERSOS\""));

    // The first receivable is clean and the second belongs to a grouping, so a refusal proves that
    // the check walked past the index it was given.
    std::vector<TContaEmissao> contas(3);
    contas[0].documento = QStringLiteral("200-1");
    contas[1].documento = QStringLiteral("200-2");
    contas[1].idRecAgrit = 9;
    contas[2].documento = QStringLiteral("200-3");
    hook->clear();
    EXPECT_FALSE(VerificaContasSeguintes(contas, 0, false));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("A conta 200-2 está agrupada.\r\nO boleto deve ser gerado pelo "
                                         "agrupamento.")});
    hook->clear();
    EXPECT_TRUE(VerificaContasSeguintes(contas, 0, true)); // "Emitir" looks at the current one only
    // Looking at the current receivable only does not skip its own checks: cancelled at index 0,
    // it is still refused. The texts were cleared before the passing call above, so the single
    // message also shows that call said nothing.
    contas[0].tipRecbto = QStringLiteral("C");
    EXPECT_FALSE(VerificaContasSeguintes(contas, 0, true));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Essa conta está cancelada.\r\nFiltre para mostrar apenas contas "
                                         "não canceladas.")});
}

// The documents are chosen to look alike. Starting from 123-3 the family has five members although
// six documents begin with "123-"; 77A and 77B form a family of two; and "7" stands alone,
// although 77A and 77B begin with the same digit.
TEST_F(Cobranca, BookletFamilyAndPendingInstalments)
{
    for (int i = 1; i <= 5; ++i)
        receber(i, QStringLiteral("123-%1").arg(i));
    receber(6, QStringLiteral("123-100"));
    receber(7, QStringLiteral("124-1"));
    receber(8, QStringLiteral("77A"));
    receber(9, QStringLiteral("77B"));
    receber(10, QStringLiteral("7"));
    const auto familia = FamiliaParcelas(conexao(), 3);
    ASSERT_EQ(familia.size(), 5u);
    QStringList numeros;
    // The label is made once for instalment 3 of 5, "03/05", and each coupon then puts its own
    // position in front, which gives 01/05 to 05/05.
    for (std::size_t i = 0; i < familia.size(); ++i)
        numeros << NumeroCupom(int(i) + 1, RotuloParcela(3, int(familia.size())));
    EXPECT_EQ(numeros, (QStringList{"01/05", "02/05", "03/05", "04/05", "05/05"}));
    EXPECT_EQ(familia.front().documento, QStringLiteral("123-1"));
    EXPECT_EQ(FamiliaParcelas(conexao(), 9).size(), 2u);
    EXPECT_EQ(FamiliaParcelas(conexao(), 10).size(), 1u);

    // Settles the first receivable for its full 50, so it has to leave the pending list.
    exec(
        QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (1, 1, "
                       "'2025-01-02', 50)"));
    const auto pendentes = FamiliaPendente(conexao(), 3);
    QStringList docs;
    for (const auto &c : pendentes)
        docs << c.documento;
    // The pending list is wider than the booklet family, since it includes 123-100. Its order is
    // that of text, not of numbers, which puts 123-100 before 123-2.
    EXPECT_EQ(docs, (QStringList{"123-100", "123-2", "123-3", "123-4", "123-5"}));
}

// The PIX service stand-in and its settings.
class ComPix : public Cobranca
{
protected:
    // A member, so each test gets its own service with an empty request log and the counts start
    // at zero.
    tavil::test::PixStandIn servico{Autoridade()};
    // Points the client at the local service. The CA bundle is needed because the service's
    // certificate comes from the test authority, which the system's own store does not know.
    tavil::shared::ConfiguracaoPix config() const
    {
        tavil::shared::ConfiguracaoPix c;
        c.endereco = servico.baseUrl() + QStringLiteral("/");
        c.identificadorInstalacao = [] { return QStringLiteral("NSE-1"); };
        c.opcoesHttp.caBundle = servico.caBundle();
        return c;
    }
};

class CarnePix : public ComPix
{
protected:
    // Counts the charge requests that reached the service, including those it answered with a
    // refusal.
    int cobrancas() const { return int(servico.requests("/api/pix/generate").size()); }
};

// One coupon already has its code and two do not, so the first run makes two requests. The second
// run reads the booklet again from the database, so it can only reuse codes that were really
// stored.
TEST_F(CarnePix, ChargesAskedOnceStoredAndReused)
{
    for (int i = 1; i <= 3; ++i)
        receber(i, QStringLiteral("300-%1").arg(i));
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = 5"));
    exec(QStringLiteral("update TB_CONTA_RECEBER set QRCODE = 'JA-GUARDADO' where ID_CTAREC = 1"));
    // With a single PIX account there is nothing to choose, which is why an empty picker can be
    // passed below.
    pix(QStringLiteral("41"), 5);
    auto cupons = FamiliaParcelas(conexao(), 1);
    CarregaQRCodePIX(conexao(), cupons, config(), true, {}, QDate(2024, 1, 1));
    EXPECT_EQ(cobrancas(), 2); // the coupon with a stored code makes no call
    EXPECT_EQ(cupons[0].qrCodePix, QStringLiteral("JA-GUARDADO"));
    EXPECT_EQ(cupons[1].qrCodePix, QStringLiteral("00020101021226...6304ABCD"));
    // The code, the transaction id and the PIX account used are all written to the receivable, not
    // only to the coupon in memory.
    EXPECT_EQ(valor(QStringLiteral("select QRCODE || '|' || TXID_QRCODE_PIX || '|' || ID_BANK_ACCOUNT from "
                                   "TB_CONTA_RECEBER where ID_CTAREC = 3")),
              QStringLiteral("00020101021226...6304ABCD|tx-90|41"));
    auto deNovo = FamiliaParcelas(conexao(), 1);
    CarregaQRCodePIX(conexao(), deNovo, config(), true, {}, QDate(2024, 1, 1));
    EXPECT_EQ(cobrancas(), 2);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Covers two ways of ending without a code. A missing account is a matter of configuration, told
// once for the whole booklet and without calling the service; a refusal by the bank is told for
// each coupon.
TEST_F(CarnePix, RefusedChargePrintsWithoutCodeAndMissingAccountIsToldOnce)
{
    receber(1, QStringLiteral("400-1"));
    receber(2, QStringLiteral("400-2"));
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = 5"));
    auto cupons = FamiliaParcelas(conexao(), 1);
    CarregaQRCodePIX(conexao(), cupons, config(), true, {}, QDate(2024, 1, 1));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Configurações referente a QRCode PIX não encontrada.\nConfigure "
                                         "no cadastro da conta bancária para que o mesmo seja gerado.")});
    EXPECT_EQ(cobrancas(), 0);

    hook->clear();
    pix(QStringLiteral("41"), 5);
    // One scripted answer per coupon. The answer is HTTP 200 with status true but carries a
    // message in place of a code, so neither the HTTP status nor the flag is enough to tell that a
    // charge was made.
    for (int i = 0; i < 2; ++i)
        servico.roteiro("/api/pix/generate",
                        {200,
                         "{\"status\":true,\"message\":\"\",\"data\":{\"mensagem\":\"Chave bloqueada\"}}",
                         "application/json"});
    CarregaQRCodePIX(conexao(), cupons, config(), true, {}, QDate(2024, 1, 1));
    EXPECT_EQ(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("Entre em contato com o gerente da sua conta bancária. Retorno "
                             "banco: \nChave bloqueada"));
    EXPECT_TRUE(cupons[0].qrCodePix.isEmpty());
    // The column stays null after a refusal, so a later printing does not mistake the coupon for
    // one that already has its code.
    EXPECT_EQ(valor(QStringLiteral("select QRCODE from TB_CONTA_RECEBER where ID_CTAREC = 1")),
              QStringLiteral("<null>"));
}

// Cancelling the picker applies only to the coupon being handled: the first prints without a code
// and the picker opens again for the second. The account chosen there, 42, is the one stored.
TEST_F(CarnePix, TwoAccountsOpenThePickerAgainAfterACancel)
{
    receber(1, QStringLiteral("500-1"));
    receber(2, QStringLiteral("500-2"));
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = 5"));
    pix(QStringLiteral("41"), 5);
    pix(QStringLiteral("42"), 5);
    int escolhas = 0;
    TEscolhaContaPix escolha;
    escolha.escolhe = [&escolhas](int idConta) {
        EXPECT_EQ(idConta, 5);
        return ++escolhas == 1 ? QString() : QStringLiteral("42");
    };
    auto cupons = FamiliaParcelas(conexao(), 1);
    CarregaQRCodePIX(conexao(), cupons, config(), true, escolha, QDate(2024, 1, 1));
    EXPECT_EQ(escolhas, 2);
    EXPECT_TRUE(cupons[0].qrCodePix.isEmpty());
    EXPECT_FALSE(cupons[1].qrCodePix.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select ID_BANK_ACCOUNT from TB_CONTA_RECEBER where ID_CTAREC = 2")),
              QStringLiteral("42"));
}

TEST_F(CarnePix, ThePickerWaitsOnTheUserWithTheReceivableFree)
{
    receber(1, QStringLiteral("550-1"));
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = 5"));
    pix(QStringLiteral("41"), 5);
    pix(QStringLiteral("42"), 5);
    // While the user chooses, another station can still write the receivable (no row lock is held).
    QString outraEstacao = QStringLiteral("not asked");
    TEscolhaContaPix escolha;
    // Runs while the picker is open and acts as a second station, with its own connection and
    // transaction. The text tells the outcomes apart: "not asked" if the picker never opened,
    // "written" on success, or the database's message on a conflict.
    escolha.escolhe = [&outraEstacao](int) {
        auto outra = tavil::test::TestDatabase::instance().connect();
        try {
            // No-wait matters here: if the caller held the row, a waiting transaction would hang,
            // since the caller cannot go on until this callback returns. This way a lock shows up
            // at once as an error.
            tavil::platform::db::Transaction t(*outra, tavil::platform::db::TransactionOptions::noWait());
            // Setting the column to its own value changes no data but still needs the right to
            // write the row, which is what is being tested.
            tavil::platform::db::Query q(
                *outra, QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = ID_CONTA where ID_CTAREC = 1"),
                &t);
            q.execute();
            t.commit();
            outraEstacao = QStringLiteral("written");
        } catch (const tavil::platform::db::DbError &e) {
            outraEstacao = e.message();
        }
        return QStringLiteral("42");
    };
    auto cupons = FamiliaParcelas(conexao(), 1);
    CarregaQRCodePIX(conexao(), cupons, config(), true, escolha, QDate(2024, 1, 1));
    EXPECT_EQ(outraEstacao, QStringLiteral("written"));
    EXPECT_FALSE(cupons[0].qrCodePix.isEmpty());
    EXPECT_EQ(cobrancas(), 1);
    EXPECT_EQ(valor(QStringLiteral("select ID_BANK_ACCOUNT from TB_CONTA_RECEBER where ID_CTAREC = 1")),
              QStringLiteral("42"));
}

// Two stations start on the same booklet with no codes stored. Both must end with three codes, yet
// the service may see three requests and not six, so the station that comes second on a receivable
// has to pick up the code the first one stored.
TEST_F(CarnePix, TwoStationsPrintingOneBookletMakeOneChargePerReceivable)
{
    for (int i = 1; i <= 3; ++i)
        receber(i, QStringLiteral("600-%1").arg(i));
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_CONTA = 5"));
    pix(QStringLiteral("41"), 5);
    servico.setModo(tavil::test::RoteiroStandIn::Modo::Normal);
    auto estacao = [this] {
        // Each station needs its own connection, as two real ones would have. The local name hides
        // the fixture's conexao(), which must not be used from these threads.
        auto conexao = tavil::test::TestDatabase::instance().connect();
        auto cupons = FamiliaParcelas(*conexao, 1);
        CarregaQRCodePIX(*conexao, cupons, config(), true, {}, QDate(2024, 1, 1));
        int comCodigo = 0;
        for (const auto &c : cupons)
            comCodigo += c.qrCodePix.isEmpty() ? 0 : 1;
        return comCodigo;
    };
    // The async policy forces real threads. With the default policy both calls could be deferred
    // until get() and run one after the other, without ever competing.
    auto a = std::async(std::launch::async, estacao);
    auto b = std::async(std::launch::async, estacao);
    EXPECT_EQ(a.get(), 3);
    EXPECT_EQ(b.get(), 3);
    EXPECT_EQ(cobrancas(), 3);
}

class ContaPix : public ComPix
{
protected:
    // A valid static PIX account, from which each case spoils what it wants to test. Here
    // idBancoPix 0 is the static kind without credentials, -1 means no bank chosen, and 1 asks for
    // a client id, a secret and a certificate.
    static TContaPix conta()
    {
        TContaPix c;
        c.idConta = 5;
        c.idBancoPix = 0;
        c.descBancoPix = QStringLiteral("PIX Estático");
        c.chavePix = QStringLiteral("+5549999990000");
        c.tipo = QStringLiteral("TELEFONE");
        c.nome = QStringLiteral("Mercado Modelo");
        c.cnpjCpf = QStringLiteral("11.222.333/0001-81");
        c.idCidade = 1;
        return c;
    }
};

// Each case starts from a fresh valid account and names the first message expected. A tax id made
// only of punctuation counts as not filled in, while one with digits and a wrong check digit, 82
// instead of 81, counts as invalid.
TEST_F(ContaPix, ChecksInOrder)
{
    struct Caso
    {
        std::function<void(TContaPix &)> muda;
        const char *mensagem;
    };
    QTemporaryDir pasta;
    // The file exists so that the last case gets past the path check and stops at the missing
    // password; the case before it adds a suffix to reach a path that does not exist. The cases
    // hold this string by reference, so it must outlive the loop.
    const QString certificado = pasta.filePath(QStringLiteral("c.pem"));
    tavil::test::TestPki::writeFile("x", certificado);
    const Caso casos[] = {
        {[](TContaPix &c) { c.idConta = 0; }, "Selecione uma conta para prosseguir."},
        {[](TContaPix &c) { c.idBancoPix = -1; }, "Selecione o banco para prosseguir."},
        {[](TContaPix &c) { c.chavePix.clear(); }, "Informe a Chave PIX para prosseguir."},
        {[](TContaPix &c) { c.cnpjCpf = QStringLiteral("./-"); }, "Informe o CNPJ/CPF para prosseguir."},
        {[](TContaPix &c) { c.cnpjCpf = QStringLiteral("11.222.333/0001-82"); }, "CPNJ/CPF inválido"},
        {[](TContaPix &c) { c.idCidade = 0; }, "Informe a cidade para prosseguir."},
        {[](TContaPix &c) { c.nome.clear(); }, "Informe o nome para prosseguir."},
        {[](TContaPix &c) { c.tipo.clear(); }, "Informe o tipo de Chave PIX para validação."},
        {[](TContaPix &c) { c.chavePix = QStringLiteral("49999990000"); },
         "Chave PIX telefone deve iniciar com +55 e DDD."},
        {[](TContaPix &c) {
             c.tipo = QStringLiteral("E-MAIL");
             c.chavePix = QStringLiteral("loja@");
         },
         "E-mail inválido"},
        {[](TContaPix &c) {
             c.tipo = QStringLiteral("CNPJ/CPF");
             c.chavePix = QStringLiteral("123.456.789-00");
         },
         "CPNJ/CPF informado para a chave PIX inválido."},
        {[](TContaPix &c) { c.idBancoPix = 1; }, "Informe o Client ID para prosseguir."},
        {[&certificado](TContaPix &c) {
             c.idBancoPix = 1;
             c.clientId = QStringLiteral("id");
             c.clientSecret = QStringLiteral("s");
             c.certificado = certificado + QStringLiteral(".nao");
         },
         "Não encontramos um certificado neste caminho indicado."},
        {[&certificado](TContaPix &c) {
             c.idBancoPix = 1;
             c.clientId = QStringLiteral("id");
             c.clientSecret = QStringLiteral("s");
             c.certificado = certificado;
         },
         "Informe a senha do certificado para prosseguir."},
    };
    for (const Caso &caso : casos) {
        TContaPix c = conta();
        caso.muda(c);
        const auto v = VerificaContaPix(c);
        EXPECT_FALSE(v.ok);
        EXPECT_EQ(v.mensagem, QString::fromUtf8(caso.mensagem));
    }
    EXPECT_TRUE(VerificaContaPix(conta()).ok); // a static PIX needs no credentials
    // The bank list is comma-separated text and tolerates a space around a number. An empty list
    // excludes no bank.
    EXPECT_TRUE(BancoSemQrCodeVenda(96, QStringLiteral("47, 96,125")));
    EXPECT_FALSE(BancoSemQrCodeVenda(96, QString()));
}

// Registering and saving are two steps: the first calls the service and fills the account in
// memory, the second writes the row. The secret is followed through both, up to reading it back.
TEST_F(ContaPix, RegisteredSavedWithTheSecretProtected)
{
    TContaPix c = conta();
    c.idBancoPix = 1;
    c.tipo = QStringLiteral("CNPJ/CPF");
    c.chavePix = QStringLiteral("11.222.333/0001-81");
    c.clientId = QStringLiteral("cliente-1");
    c.clientSecret = QStringLiteral("s3gr3d0-d1g1t4d0");
    QTemporaryDir pasta;
    c.certificado = pasta.filePath(QStringLiteral("banco.pem"));
    ASSERT_TRUE(tavil::test::TestPki::writeFile("-----BEGIN CERTIFICATE-----", c.certificado));
    c.senhaCertificado = QStringLiteral("senha");
    ASSERT_TRUE(RegistraContaPix(config(), c, QStringLiteral("Chapecó")));
    const auto pedidos = servico.requests("/api/pix/bank-account");
    ASSERT_EQ(pedidos.size(), 1u);
    // Starts false, so a request without the pixKey part fails too. The key goes out with its
    // digits only, although the account holds it with punctuation.
    bool chaveDigitos = false;
    for (const auto &p : pedidos.front().parts)
        if (p.name == "pixKey")
            chaveDigitos = p.data == "11222333000181";
    EXPECT_TRUE(chaveDigitos);
    // The id and the associated mark were empty before the call; they come from registering, and
    // saving afterwards uses the id to find the row.
    EXPECT_EQ(c.idBankAccount, QStringLiteral("41"));
    EXPECT_EQ(c.integrado, QStringLiteral("S"));
    EXPECT_EQ(c.clientSecret, QStringLiteral("s3gr3d0-d1g1t4d0")); // the answer carried none
    GravaContaPix(conexao(), c);
    GravaContaPix(conexao(), c); // the same account id updates its row
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_PIX_BANCO")), 1);
    // Reads the raw column, because LeContasPix returns the secret already restored and would not
    // show how it is stored.
    const QString guardado = valor(QStringLiteral("select CLIENT_SECRET from TB_PIX_BANCO"));
    EXPECT_NE(guardado, c.clientSecret);
    EXPECT_TRUE(tavil::shared::SegredoProtegido(guardado));
    const auto lidas = LeContasPix(conexao());
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas.front().clientSecret, QStringLiteral("s3gr3d0-d1g1t4d0"));

    // a plain secret of an earlier version still reads
    exec(QStringLiteral("update TB_PIX_BANCO set CLIENT_SECRET = 'antigo'"));
    EXPECT_EQ(LeContasPix(conexao()).front().clientSecret, QStringLiteral("antigo"));
    // a row never associated cannot be flipped; an associated one can
    TContaPix semId = conta();
    EXPECT_EQ(AlternaAtivacaoContaPix(conexao(), semId, false),
              QStringLiteral("Não é possível Ativar/Inativar conta não associada."));
    // Uses the account read before the secret was overwritten; it still carries its service id,
    // which is what the check looks at. An empty text means success.
    EXPECT_TRUE(AlternaAtivacaoContaPix(conexao(), lidas.front(), false).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select INTEGRADO from TB_PIX_BANCO")), QStringLiteral("N"));
}

// The service's message is shown to the user after a fixed introduction, and the empty table shows
// that a failed registration writes no row of its own.
TEST_F(ContaPix, AnErrorAnswerSavesNothing)
{
    servico.roteiro("/api/pix/bank-account",
                    {400, "{\"status\":400,\"message\":\"Chave já cadastrada\"}", "application/json"});
    TContaPix c = conta();
    EXPECT_FALSE(RegistraContaPix(config(), c, QStringLiteral("Chapecó")));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível associar esta conta \rChave já cadastrada")});
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_PIX_BANCO")), 0);
}

// Sets up sales for the printing routines. A sale's receivable and its payment meet through
// ID_NUMPAG, so venda and pagamento must be given the same number for the payment form to be
// found.
class ImpressoesVenda : public Cobranca
{
protected:
    static void venda(int idNFVenda, int idCtaRec, int idNumPag)
    {
        exec(QStringLiteral(
                 "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (%1, %2, '%3')")
                 .arg(idNFVenda)
                 .arg(idCtaRec)
                 .arg(idNumPag));
    }
    // The payment means decides the document: in these tests "05" leads to a boleto, "03" and "04"
    // to a card, and "01" to neither.
    static void pagamento(int idNumPag, int idNFVenda, int forma, const QString &meio)
    {
        exec(QStringLiteral(
                 "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, MEIO_PAGTO) "
                 "values (%1, %2, %3, '%4')")
                 .arg(idNumPag)
                 .arg(idNFVenda)
                 .arg(forma)
                 .arg(meio));
    }
};

TEST_F(ImpressoesVenda, CashAndCreditSaleBillsOnlyTheCreditInstalments)
{
    // Payments are cleared before and after by the test itself, so rows of one sale cannot take
    // part in another test.
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
    receber(1, QStringLiteral("900-1"));
    receber(2, QStringLiteral("900-2"));
    receber(3, QStringLiteral("900-3"));
    receber(4, QStringLiteral("900-4"));
    pagamento(71, 90, 1, QStringLiteral("01")); // cash
    pagamento(72, 90, 5, QStringLiteral("05")); // on credit
    pagamento(73, 90, 3, QStringLiteral("03")); // credit card
    venda(90, 1, 71);
    // Receivable 3 is linked before 2 on purpose: the expected lists are in ascending order, so
    // the result cannot simply follow the order of insertion.
    venda(90, 3, 72);
    venda(90, 2, 72);
    venda(90, 4, 73);
    TOrigemImpressoes o;
    o.idNFVenda = 90;
    EXPECT_EQ(ContasBoletoImpressoes(conexao(), o), (std::vector<int>{2, 3}));
    EXPECT_EQ(ContasPrazoImpressoes(conexao(), o), (std::vector<int>{2, 3}));
    EXPECT_EQ(ContasCartaoImpressoes(conexao(), o), (std::vector<int>{4}));
    EXPECT_EQ(ContasOrigemImpressoes(conexao(), o), (std::vector<int>{1, 2, 3, 4}));
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
}

// The entry is left out only when it is the first instalment, is marked as an entry, and is
// neither ticked nor registered by API. For a later instalment the entry mark has no effect.
TEST(ImpressoesVendaEntrada, TheEntryIsBilledWhenTickedOrRegisteredByApi)
{
    struct Caso
    {
        bool primeira, entrada, marcada, api, cobrada;
    };
    for (const Caso &c : {Caso{true, true, false, false, false}, Caso{true, true, false, true, true},
                          Caso{true, true, true, false, true}, Caso{false, true, false, false, true},
                          Caso{true, false, false, false, true}})
        EXPECT_EQ(ParcelaCobrada(c.primeira, c.entrada, c.marcada, c.api), c.cobrada)
            << c.primeira << c.entrada << c.marcada << c.api;
}

// When several origins are filled in, the first one in field order wins: rental, then CT-e, then
// renegotiation, then sale. The cases zero them one at a time, so {3, 4, 5, 6} bills receivable 1
// and {0, 4, 5, 6} bills receivable 2.
TEST_F(ImpressoesVenda, EachOriginBillsItsOwnReceivables)
{
    for (int i = 1; i <= 6; ++i)
        receber(i, QStringLiteral("960-%1").arg(i));
    exec(QStringLiteral("delete from TB_RENEGOCIACAO_CTAREC"));
    exec(QStringLiteral("insert into TB_LOCACAO_CTAREC (ID_LOCACAO, ID_CTAREC) values (3, 1)"));
    exec(QStringLiteral("insert into TB_CTE_CTAREC (ID_CTE, ID_CTAREC) values (4, 2)"));
    exec(QStringLiteral(
        "insert into TB_RENEGOCIACAO_CTAREC (ID_RENEGOCIA_CTAREC, ID_CTAREC, STATUS) values (5, 3, 'N')"));
    // Same renegotiation as the row above but with status 'A'; only the 'N' row is billed, so
    // receivable 4 must not appear.
    exec(QStringLiteral(
        "insert into TB_RENEGOCIACAO_CTAREC (ID_RENEGOCIA_CTAREC, ID_CTAREC, STATUS) values (5, 4, 'A')"));
    venda(6, 5, 0);
    venda(6, 6, 0);
    // Receivable 6 already has a boleto. It is still listed by default and drops out when the last
    // field of the origin is true, which leaves only 5.
    exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM) values (6, '123')"));
    struct Caso
    {
        TOrigemImpressoes origem;
        std::vector<int> contas;
    };
    for (const Caso &c :
         {Caso{{3, 4, 5, 6, false}, {1}}, Caso{{0, 4, 5, 6, false}, {2}}, Caso{{0, 0, 5, 6, false}, {3}},
          Caso{{0, 0, 0, 6, false}, {5, 6}}, Caso{{0, 0, 0, 6, true}, {5}}})
        EXPECT_EQ(ContasBoletoImpressoes(conexao(), c.origem), c.contas) << c.contas.front();
    exec(QStringLiteral("delete from TB_RENEGOCIACAO_CTAREC"));
}

TEST_F(ImpressoesVenda, OfferedOnlyForASaleWithInstalments)
{
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
    EXPECT_TRUE(OfertasImpressoesVenda(conexao(), 91).empty()); // no receivable
    receber(1, QStringLiteral("910-1"));
    venda(91, 1, 75);
    pagamento(75, 91, 5, QStringLiteral("05"));
    EXPECT_TRUE(OfertasImpressoesVenda(conexao(), 91).empty()); // paid at once
    // the payment in a plan of three instalments, as the sale's save names it
    exec(QStringLiteral(
        "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (90, "
        "'3X', 3) matching (ID_PARCELA)"));
    // The link to the plan is all that changes between no offer and one offer; the receivable and
    // the payment are the same as before.
    exec(QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set ID_PARCELA = 90 where ID_NUMPAG = 75"));
    EXPECT_EQ(OfertasImpressoesVenda(conexao(), 91).size(), 1u);
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
    exec(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA = 90"));
}

// A sale paid with several forms opens the dialog once for each store-credit payment, proposing the boleto
// and its amount with interest, and once for a card payment whose receivable has no bearer yet; a payment
// in cash with instalments, or a card whose receivable already has its bearer, opens none.
TEST_F(ImpressoesVenda, SeveralFormsOfferOneShowingPerPaymentToBill)
{
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
    for (int i = 1; i <= 4; ++i)
        receber(i, QStringLiteral("920-%1").arg(i));
    venda(92, 1, 81);
    venda(92, 2, 82);
    venda(92, 3, 83);
    venda(92, 4, 84);
    pagamento(81, 92, 5, QStringLiteral("05"));
    pagamento(82, 92, 3, QStringLiteral("03"));
    pagamento(83, 92, 4, QStringLiteral("04"));
    pagamento(84, 92, 1, QStringLiteral("01"));
    // two plans of two instalments, the store credit's with 2.5% interest, as the sale's save names them
    exec(QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                        "PERCENT_JUROS) values (91, '2X JUROS', 2, 2.5) matching (ID_PARCELA)"));
    exec(QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values "
                        "(92, '2X', 2) matching (ID_PARCELA)"));
    // Puts all four payments on the plan without interest first. The next update then moves
    // payment 81 to the plan with interest, so swapping the two would lose it.
    exec(QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set ID_PARCELA = 92 where ID_NFVENDA = 92"));
    exec(QStringLiteral(
        "update TB_NFVENDA_FMAPAGTO_NFCE set DESC_FORMAPAGAMENTO = 'A PRAZO', VLR_PAGTO = 200, "
        "ID_PARCELA = 91 where ID_NUMPAG = 81"));
    exec(QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set DESC_FORMAPAGAMENTO = 'CARTAO CREDITO', "
                        "VLR_PAGTO = 80 where ID_NUMPAG = 82"));
    exec(QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set DESC_FORMAPAGAMENTO = 'CARTAO DEBITO', "
                        "VLR_PAGTO = 30 where ID_NUMPAG = 83"));
    exec(
        QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set DESC_FORMAPAGAMENTO = 'DINHEIRO', VLR_PAGTO = 10 "
                       "where ID_NUMPAG = 84"));
    // the debit card's receivable already went to its bearer
    ASSERT_TRUE(GravaPortadorContas(conexao(), {1, 2, 4}, 0));
    ASSERT_TRUE(GravaPortadorContas(conexao(), {3}, 7));
    const std::vector<TOfertaImpressoesVenda> ofertas = OfertasImpressoesVenda(conexao(), 92);
    ASSERT_EQ(ofertas.size(), 2u);
    EXPECT_EQ(ofertas[0].documento, QStringLiteral("Boleto"));
    // The amount offered includes the plan's interest: 200,00 plus 2.5% is 205,00. The card is on
    // the plan without interest and keeps its 80,00.
    EXPECT_EQ(ofertas[0].valor, QStringLiteral("R$ 205,00"));
    EXPECT_EQ(ofertas[1].documento, QStringLiteral("Cartão"));
    EXPECT_EQ(ofertas[1].valor, QStringLiteral("R$ 80,00"));
    // cards paid in person at the integrated terminal are billed there: only the store credit remains
    const std::vector<TOfertaImpressoesVenda> semCartoes = OfertasImpressoesVenda(conexao(), 92, true);
    ASSERT_EQ(semCartoes.size(), 1u);
    EXPECT_EQ(semCartoes[0].documento, QStringLiteral("Boleto"));
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
    exec(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA in (91, 92)"));
}

// The update of several receivables is all or nothing. The trigger fails on the second of three,
// so a count of zero proves that the change already made to the first was undone, and the caller
// gets false instead of an exception.
TEST_F(ImpressoesVenda, ABearerUpdateFailingChangesNone)
{
    for (int i = 1; i <= 3; ++i)
        receber(i, QStringLiteral("950-%1").arg(i));
    // The database exception is not dropped at the end, so it may remain from an earlier run; the
    // error on creating it again is ignored.
    try {
        conexao().executeImmediate(QStringLiteral("create exception EX_TESTE_FALHA 'falha de teste'"));
    } catch (const tavil::platform::db::DbError &) {
    }
    conexao().executeImmediate(
        QStringLiteral("create or alter trigger TRG_TESTE_PORTADOR for TB_CONTA_RECEBER before "
                       "update as begin if (new.ID_CTAREC = 2 and new.ID_PORTADOR = 7) then "
                       "exception EX_TESTE_FALHA; end"));
    EXPECT_FALSE(GravaPortadorContas(conexao(), {1, 2, 3}, 7));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_PORTADOR = 7")), 0);
    // The trigger belongs to the schema and would outlast the test's rows. It has to go before the
    // same call is repeated, which then succeeds for all three.
    conexao().executeImmediate(QStringLiteral("drop trigger TRG_TESTE_PORTADOR"));
    EXPECT_TRUE(GravaPortadorContas(conexao(), {1, 2, 3}, 7));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_PORTADOR = 7")), 3);
}

} // namespace

/*
 * Tests the card machine payment without its windows: the option table, the reading of the
 * approval, the payment's endings, voids, the account service and the transaction list. A scripted
 * library plays the machine and logs the calls it gets, so a test writes the script, runs the
 * payment and then reads the log. The payment asks its questions through function members the
 * tests fill in, and reports progress by signals. Since callbacks may come from another thread, a
 * charge is waited for in an event loop. The account and list tests work on the shared test
 * database, with an HTTPS test server in place of the service.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/payments/card_machines/zoop_account.h"
#include "pos/payments/card_machines/zoop_payment.h"
#include "shared/routines/bank_api/zoop_client.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/https_standin.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

using namespace tavil;
using pos::qr::EPagamentoQr;
using pos::zoop::TPagamentoZoop;

namespace {

// The blanks around "credit" test that the type is trimmed. There is no instalment plan, so a
// result read from this text has 1 instalment.
const QString kSucesso = QStringLiteral("{\"id\":\"0123456789abcdef0123456789abcdef\",\"payment_type\":\" "
                                        "credit \",\"payment_method\":{\"card_brand\":"
                                        "\"Mastercard\"}}");

// Gives each test its own temporary program folder with the library's script and call log in it,
// and takes the process-wide settings back in TearDown.
class ZoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only one application object may exist, so it is created by the first test that needs it;
        // being static, it serves the later ones too.
        if (!QCoreApplication::instance()) { // the event loop that carries callbacks from other threads
            static int argc = 1;
            static char nome[] = "teste";
            static char *argv[] = {nome, nullptr};
            static QCoreApplication app(argc, argv);
        }
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        roteiro = pasta.filePath(QStringLiteral("roteiro.txt"));
        diario = pasta.filePath(QStringLiteral("diario.txt"));
        qputenv("TAVIL_ZOOP_ROTEIRO", QFile::encodeName(roteiro));
        qputenv("TAVIL_ZOOP_DIARIO", QFile::encodeName(diario));
    }
    void TearDown() override
    {
        qunsetenv("TAVIL_ZOOP_ROTEIRO");
        qunsetenv("TAVIL_ZOOP_DIARIO");
        platform::setProgramFolder(QString());
    }
    void script(const QStringList &linhas)
    {
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + "\n");
    }
    // Reads the library's log, one call per entry. A log that was never written gives an empty
    // list, and the empty part after the last line break is skipped.
    QStringList chamadas() const
    {
        QFile f(diario);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // An empty argument selects the scripted library, made absolute from the working directory;
    // the failure tests pass a path of their own.
    pos::zoop::TConfigZoop config(const QString &biblioteca = QString())
    {
        auto c = pos::zoop::LeConfigZoop();
        c.biblioteca = biblioteca.isEmpty()
                           ? QFileInfo(QStringLiteral("tests/zoop/libzoop.so")).absoluteFilePath()
                           : biblioteca;
        return c;
    }
    // Charges and waits (event loop) until the payment ends.
    void cobra(TPagamentoZoop &p, double valor)
    {
        QEventLoop laco;
        // Connected before Cobrar, so that an ending reported early is not missed.
        QObject::connect(&p, &TPagamentoZoop::Terminado, &laco, &QEventLoop::quit);
        // A limit of 20 seconds: a payment that never ends stops the wait, and the test then fails
        // on Finalizado() and does not hang.
        QTimer::singleShot(20000, &laco, &QEventLoop::quit);
        p.Cobrar(valor);
        // The payment may end within Cobrar itself. A quit sent before exec() has no effect, so
        // entering the loop then would wait for the whole time limit.
        if (!p.Finalizado())
            laco.exec();
    }
    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }

    QTemporaryDir pasta;
    QString roteiro, diario;
};

TEST(ZoopOpcoes, OptionTable)
{
    struct Caso
    {
        bool credito;
        QString parcela;
        int opcao, parcelas;
    };
    // Debit gives option 1 with 1 instalment whatever the text says. For credit, "A Vista" gives
    // option 0, and a number with x gives option 2 with that number, so "1x" is option 2 although
    // it also has 1 instalment.
    const std::vector<Caso> casos = {{false, QString(), 1, 1},
                                     {false, QStringLiteral("3x"), 1, 1},
                                     {true, QStringLiteral("A Vista"), 0, 1},
                                     {true, QStringLiteral("3x"), 2, 3},
                                     {true, QStringLiteral("12x"), 2, 12},
                                     {true, QStringLiteral("1x"), 2, 1}};
    for (const auto &c : casos) {
        const auto o = pos::zoop::OpcaoZoop(c.credito, c.parcela);
        EXPECT_EQ(o.opcao, c.opcao) << c.parcela.toStdString();
        EXPECT_EQ(o.parcelas, c.parcelas) << c.parcela.toStdString();
    }
}

TEST(ZoopSucesso, ApprovedAnswers)
{
    // " credit " becomes C and "Mastercard" becomes upper case; the missing plan counts as 1
    // instalment.
    auto r = pos::zoop::LeSucessoZoop(kSucesso);
    EXPECT_TRUE(r.aprovado);
    EXPECT_EQ(r.transacao, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(r.bandeira, QStringLiteral("MASTERCARD"));
    EXPECT_EQ(r.administradora, QStringLiteral("ZOOP PAGAMENTOS"));
    EXPECT_EQ(r.tipoOperacao, QStringLiteral("C"));
    EXPECT_EQ(r.parcelas, 1);
    // The number of instalments is also accepted as text: "4" gives 4.
    r = pos::zoop::LeSucessoZoop(
        QStringLiteral("{\"id\":\"x\",\"payment_type\":\"debit\",\"installment_plan\":"
                       "{\"number_installments\":\"4\"}}"));
    EXPECT_EQ(r.tipoOperacao, QStringLiteral("D"));
    EXPECT_EQ(r.parcelas, 4);
    // Text that is no number falls back to 1 instalment, as does the null plan in the next case.
    r = pos::zoop::LeSucessoZoop(
        QStringLiteral("{\"installment_plan\":{\"number_installments\":\"muitas\"}}"));
    EXPECT_EQ(r.parcelas, 1);
    r = pos::zoop::LeSucessoZoop(QStringLiteral("{\"installment_plan\":null}"));
    EXPECT_EQ(r.parcelas, 1);
}

TEST_F(ZoopTest, ApprovedPaymentWithRequestsAndSignature)
{
    // Two terminals are offered, separated by a semicolon. The log must show that the second was
    // selected, so the payment does not simply take the first.
    script({QStringLiteral("terminais|Outro;USB-VID_1234&PID_0101"), QStringLiteral("msg|Insira o cartão"),
            QStringLiteral("ultimos4"), QStringLiteral("validade"), QStringLiteral("cvc"),
            QStringLiteral("assinatura"), QStringLiteral("sucesso|") + kSucesso});
    test::CountingSleeper pausas;
    TPagamentoZoop p(config());
    QStringList titulos, avisos, mensagens;
    p.EscolheTipo = [](double) { return std::pair<bool, QString>{true, QStringLiteral("3x")}; };
    // One function answers all three requests, so the title decides: 123 for the CVC and 1228 for
    // the others.
    p.PedeTexto = [&](const QString &titulo, const QString &) {
        titulos << titulo;
        return titulo == QStringLiteral("CVC") ? QStringLiteral("123") : QStringLiteral("1228");
    };
    p.Aviso = [&](const QString &t) { avisos << t; };
    QObject::connect(&p, &TPagamentoZoop::Mensagem, [&](const QString &t) { mensagens << t; });
    cobra(p, 25.9);
    ASSERT_TRUE(p.Finalizado());
    EXPECT_TRUE(p.Resultado().aprovado);
    EXPECT_EQ(p.Resultado().bandeira, QStringLiteral("MASTERCARD"));
    // The customer chose 3x and the library was charged with 3, yet the result says 1: its
    // instalments are read from the answer, which carries no plan.
    EXPECT_EQ(p.Resultado().parcelas, 1);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Últimos dígitos"), QStringLiteral("Data de validade"),
                                    QStringLiteral("CVC")}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("cardHolderSignatureRequestedListener")});
    // The signature request arrives as a notice and not as a message, so this list holds the card
    // prompt alone.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Insira o cartão")});
    const QStringList c = chamadas();
    EXPECT_TRUE(c.contains(QStringLiteral("seleciona_terminal|USB-VID_1234&PID_0101")));
    EXPECT_TRUE(c.contains(QStringLiteral("cvc|123")));
    EXPECT_TRUE(c.contains(QStringLiteral("cobra|25.900000|2|3")));
    // Initialising is the first call logged. Only its beginning is compared, as further fields
    // follow.
    EXPECT_TRUE(c.first().startsWith(QStringLiteral("inicializa|5e7b18c2d09f3a64b1e8c7d205f9a0e3|"
                                                    "c82b7f05a9d3461e8f0b2d7c5a49e3b1|")));
    ASSERT_EQ(pausas.count(), 1);
    EXPECT_EQ(pausas.pauses().front(), std::chrono::milliseconds(3000));
}

TEST_F(ZoopTest, EndingsNotApproved)
{
    struct Caso
    {
        QString passo, mensagem;
    };
    // Three ways to end without approval: one by the text of a message, two by a step of their own
    // that leaves a fixed text as the last message.
    const std::vector<Caso> casos = {
        {QStringLiteral("msg|TERMINAL NÃO ENCONTRADO"), QStringLiteral("TERMINAL NÃO ENCONTRADO")},
        {QStringLiteral("falha"), QStringLiteral("Falha na transação")},
        {QStringLiteral("abortado"), QStringLiteral("Transação abortada pelo usuário")},
    };
    for (const auto &c : casos) {
        script({c.passo, QStringLiteral("sucesso|") + kSucesso}); // nothing after the end counts
        test::CountingSleeper pausas;
        TPagamentoZoop p(config());
        // Debit with a leftover 5x: the log must show option 1 and 1 instalment, as in the option
        // table.
        p.EscolheTipo = [](double) { return std::pair<bool, QString>{false, QStringLiteral("5x")}; };
        cobra(p, 10);
        EXPECT_TRUE(p.Finalizado());
        EXPECT_FALSE(p.Resultado().aprovado) << c.passo.toStdString();
        // The success scripted after the ending carries an id; an empty one here shows that it was
        // ignored.
        EXPECT_TRUE(p.Resultado().transacao.isEmpty());
        EXPECT_EQ(p.UltimaMensagem(), c.mensagem);
        EXPECT_EQ(pausas.count(), 1) << c.passo.toStdString();
        EXPECT_TRUE(chamadas().contains(QStringLiteral("cobra|10.000000|1|1")));
        // The log is deleted between cases; otherwise the charge line of the first case would
        // satisfy the check in the later ones.
        QFile::remove(diario);
    }
}

TEST_F(ZoopTest, CallbacksFromAWorkerThreadReachTheObjectsThread)
{
    // The first step makes the library call back from a thread of its own, unlike in the other
    // tests.
    script({QStringLiteral("thread"), QStringLiteral("msg|Processando"), QStringLiteral("cvc"),
            QStringLiteral(
                "sucesso|{\"id\":\"abc\",\"payment_type\":\"debit\",\"payment_method\":{\"card_brand\":"
                "\"visa\"}}")});
    test::CountingSleeper pausas;
    TPagamentoZoop p(config());
    QThread *mensagemEm = nullptr, *pedidoEm = nullptr, *fimEm = nullptr;
    p.EscolheTipo = [](double) { return std::pair<bool, QString>{false, QString()}; };
    p.PedeTexto = [&](const QString &, const QString &) {
        // Noting the current thread in each callback shows where it ran. The answer must also
        // travel back to the waiting library: the log has to contain cvc|999.
        pedidoEm = QThread::currentThread();
        return QStringLiteral("999");
    };
    QObject::connect(&p, &TPagamentoZoop::Mensagem,
                     [&](const QString &) { mensagemEm = QThread::currentThread(); });
    QObject::connect(&p, &TPagamentoZoop::Terminado, [&] { fimEm = QThread::currentThread(); });
    cobra(p, 5);
    ASSERT_TRUE(p.Finalizado());
    EXPECT_TRUE(p.Resultado().aprovado);
    EXPECT_EQ(p.Resultado().bandeira, QStringLiteral("VISA"));
    EXPECT_EQ(p.Resultado().tipoOperacao, QStringLiteral("D"));
    // The payment object was created on the test's thread, so the message, the request and the
    // ending must all arrive there, as windows may be used only on the main thread.
    EXPECT_EQ(mensagemEm, QThread::currentThread());
    EXPECT_EQ(pedidoEm, QThread::currentThread());
    EXPECT_EQ(fimEm, QThread::currentThread());
    EXPECT_TRUE(chamadas().contains(QStringLiteral("cvc|999")));
}

TEST_F(ZoopTest, LibraryMissingUnsafeOrRefusing)
{
    const QString copia = pasta.filePath(QStringLiteral("libzoop.so"));
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral("tests/zoop/libzoop.so")).absoluteFilePath(), copia));
    // The copy can be written by its group as well as its owner. It exists and is a real library,
    // so the refusal expected for it differs from that of the absent file.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    struct Caso
    {
        QString biblioteca, erro;
    };
    const std::vector<Caso> casos = {
        {pasta.filePath(QStringLiteral("falta.so")),
         QStringLiteral("Não foi possível finalizar a transação. "
                        "Não foi possível carregar a biblioteca %1: "
                        "arquivo não encontrado")
             .arg(pasta.filePath(QStringLiteral("falta.so")))},
        {copia,
         QStringLiteral("Não foi possível finalizar a transação. Não foi possível carregar a biblioteca %1: "
                        "arquivo não confiável")
             .arg(copia)},
    };
    // Cobrar must throw before it asks anything: EscolheTipo is not set here. The exception
    // carries the cause, and TextoFalhaZoop turns it into the text for the cashier.
    for (const auto &c : casos) {
        TPagamentoZoop p(config(c.biblioteca));
        try {
            p.Cobrar(1);
            // Reached only if Cobrar returned without throwing, which counts as a failure for that
            // library.
            ADD_FAILURE() << c.biblioteca.toStdString();
        } catch (const EPagamentoQr &e) {
            EXPECT_TRUE(pos::zoop::TextoFalhaZoop(e.mensagem()).startsWith(c.erro))
                << e.mensagem().toStdString();
        }
    }
    // Here the library loads but answers code 7; the caller gets the same exception type as for a
    // file that cannot be loaded.
    script({QStringLiteral("codigo|7")});
    TPagamentoZoop p(config());
    EXPECT_THROW(p.Cobrar(1), EPagamentoQr);
}

TEST_F(ZoopTest, VoidShowsBothResults)
{
    script({QStringLiteral("msg|Aproxime o cartão"), QStringLiteral("estorno_ok|Estorno aprovado"),
            QStringLiteral("estorno_falha|Estorno negado")});
    TPagamentoZoop p(config());
    QStringList avisos;
    p.Aviso = [&](const QString &t) { avisos << t; };
    // No event loop is needed: the notices are complete when Estornar returns, in the order of the
    // script.
    p.Estornar(QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Estorno aprovado"), QStringLiteral("Estorno negado")}));
    // The prompt is kept as the last message and does not appear among the notices.
    EXPECT_EQ(p.UltimaMensagem(), QStringLiteral("Aproxime o cartão"));
    EXPECT_TRUE(chamadas().contains(QStringLiteral("estorna|0123456789abcdef0123456789abcdef")));
}

TEST_F(ZoopTest, AccountServiceStoresValuesAndNeverThePassword)
{
    test::HttpsStandIn servico;
    servico.setHandler([](const test::ReceivedRequest &r) {
        // A request to another path gets a 404 without account data, so the success below also
        // proves the path.
        if (r.path != "/rpc/v1/application.authenticate.json")
            return test::HttpsStandIn::Answer{404, "{}"};
        return test::HttpsStandIn::Answer{
            200, "{\"remote_payment_source\":{\"seller_id\":\"SELLER-1\",\"publishable_key\":\"KEY-1\"}}"};
    });
    platform::net::HttpClientOptions o;
    o.caBundle = servico.caBundle();
    auto &c = conexao();
    // The blanks around the address must be gone when the parameters are loaded below.
    pos::zoop::GravaEmailZoop(c, QStringLiteral("  loja@exemplo.com.br "));
    const QString senha = QStringLiteral("Senha#Secreta&123");
    const auto a = pos::zoop::BuscaInformacoesZoop(c, QStringLiteral("loja@exemplo.com.br"), senha,
                                                   servico.baseUrl(), o);
    EXPECT_EQ(a.sellerId, QStringLiteral("SELLER-1"));
    const auto carrega = [&c] {
        shared::TZoopDados::Carregar([&c](const QString &chave) { return shared::LeParametro(c, chave); },
                                     {});
    };
    // The static members are filled from the stored parameters, so these checks cover the saving
    // and not just the returned value.
    carrega();
    EXPECT_EQ(shared::TZoopDados::Email, QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(shared::TZoopDados::SellerID, QStringLiteral("SELLER-1"));
    EXPECT_EQ(shared::TZoopDados::PublishableKey, QStringLiteral("KEY-1"));

    const auto pedidos = servico.requests();
    // Exactly one request: nothing was repeated. As an ASSERT it also guards the index below.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, QByteArray("POST"));
    EXPECT_EQ(pedidos[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // Form encoding turns @ into %40, # into %23 and & into %26. Left raw, the & would split the
    // password into two fields.
    EXPECT_EQ(pedidos[0].body, QByteArray("login=loja%40exemplo.com.br&password=Senha%23Secreta%26123"));

    // The password is in no table and no file of the installation.
    {
        // CONTAINING looks for the password anywhere in the value, so a longer text that includes
        // it is counted too.
        platform::db::Query q(
            c, QStringLiteral("select count(*) from TB_PARAMETRO where CONTEUDO containing :S"));
        q.param(QStringLiteral("S")).setString(senha);
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }
    // Goes through the temporary program folder with its subfolders, so a log or settings file
    // written during the request is searched as well.
    QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(senha.toUtf8())) << f.fileName().toStdString();
    }

    // Errors: empty fields, and the service's own failure keep the stored values.
    struct Caso
    {
        QString email, senha, erro;
    };
    // Each case has one bad field: an e-mail of blanks counts as empty, and a filled e-mail leaves
    // the password to be reported.
    for (const auto &e :
         std::vector<Caso>{{QStringLiteral(" "), senha, QStringLiteral("Informe o e-mail")},
                           {QStringLiteral("a@b"), QString(), QStringLiteral("Informe a senha")}}) {
        try {
            pos::zoop::BuscaInformacoesZoop(c, e.email, e.senha, servico.baseUrl(), o);
            ADD_FAILURE();
        } catch (const EPagamentoQr &x) {
            EXPECT_EQ(x.mensagem(), e.erro);
        }
    }
    // From here on the server refuses the login, so the fields pass the check and the failure
    // comes from the answer.
    servico.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{401, "negado"};
    });
    EXPECT_THROW(pos::zoop::BuscaInformacoesZoop(c, QStringLiteral("a@b"), senha, servico.baseUrl(), o),
                 EPagamentoQr);
    // Loaded again after the failures: the seller id of the first, successful request has to be
    // there still.
    carrega();
    EXPECT_EQ(shared::TZoopDados::SellerID, QStringLiteral("SELLER-1"));

    // Erasing takes the seller id and the key but leaves the e-mail in place.
    pos::zoop::ApagaDadosZoop(c);
    carrega();
    EXPECT_TRUE(shared::TZoopDados::SellerID.isEmpty());
    EXPECT_TRUE(shared::TZoopDados::PublishableKey.isEmpty());
    EXPECT_EQ(shared::TZoopDados::Email, QStringLiteral("loja@exemplo.com.br"));
}

TEST_F(ZoopTest, TransactionListOfTheLastThreeDays)
{
    auto &c = conexao();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONTA_RECEBER")});
    const QDate hoje = QDate::currentDate();
    const QString nsu32 = QStringLiteral("0123456789abcdef0123456789abcdef");
    struct Linha
    {
        int id;
        QDate data;
        QString nsu;
    };
    // Row 1 is listed. Row 2 is exactly three days old, so the first day of the period is
    // included. Row 3 is from today but has a short NSU, and row 4 has a full NSU but is one day
    // too old.
    for (const auto &l :
         std::vector<Linha>{{1, hoje, nsu32},
                            {2, hoje.addDays(-3), QStringLiteral("fedcba9876543210fedcba9876543210")},
                            {3, hoje, QStringLiteral("123456")},
                            {4, hoje.addDays(-4), nsu32}}) {
        platform::db::Query q(
            c, QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DT_EMISSAO, VLR_CTAREC, "
                              "NSU_CARTAO) values (:ID, :D, 10.5, :N)"));
        q.param(QStringLiteral("ID")).setInteger(l.id);
        q.param(QStringLiteral("D")).setDate(l.data);
        q.param(QStringLiteral("N")).setString(l.nsu);
        q.execute();
    }
    const auto lista = pos::zoop::ListaTransacoesZoop(c);
    EXPECT_EQ(lista.titulo, QStringLiteral("Transações de %1 até %2")
                                .arg(hoje.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")),
                                     hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    ASSERT_EQ(lista.linhas.size(), 2u);
    // The oldest comes first: row 2 is listed at index 0 and today's row 1 at index 1.
    EXPECT_EQ(lista.linhas[0].data, hoje.addDays(-3));
    EXPECT_EQ(lista.linhas[1].autorizacao, nsu32);
    EXPECT_DOUBLE_EQ(lista.linhas[1].valor, 10.5);
}

} // namespace

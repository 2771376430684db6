#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "pix_ui_fixture.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/lista_pix_itau.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/system/local_paths.h"

using namespace tavil;
using namespace tavil::pos::pix;
using tavil::test::ItauPixStandIn;

namespace {

// Answers the password request with a preset value and counts the requests, so that a test can
// tell a refusal apart from a request that was never made.
struct PedidoSupervisor : pos::IPedidoSenhaSupervisor
{
    bool resposta = true;
    int pedidos = 0;
    bool confirmaSenha() override
    {
        ++pedidos;
        return resposta;
    }
};

// Adds an empty sales table, a station folder inside the test's own directory and the supervisor
// stub. PastaLocal and the registered supervisor outlive a single test, so TearDown has to put
// both back.
class ListaPixItau : public test::PixUiTest
{
protected:
    void SetUp() override
    {
        test::PixUiTest::SetUp();
        // A sale left over under a fixed id such as 501 could otherwise give an order the wrong
        // number in the grid.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA")});
        pastaLocalAnterior = shared::PastaLocal;
        // The slash has to be part of the value: the file name on the next line is joined to it by
        // plain concatenation.
        shared::PastaLocal = pasta.path() + QStringLiteral("/");
        QFile ini(shared::PastaLocal + QStringLiteral("tavilcfe.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[SUPERVISOR]\nID=1\n");
        ini.close();
        pos::DefinePedidoSenhaSupervisor(supervisor);
    }
    void TearDown() override
    {
        // Without this a later test in the same process would still meet this fixture's stub.
        pos::DefinePedidoSenhaSupervisor(nullptr);
        shared::PastaLocal = pastaLocalAnterior;
        test::PixUiTest::TearDown();
    }

    // An order of the service and its stored row, in the given state.
    void pedido(const QString &id, const QString &status, int aprovaNaLeitura = 0)
    {
        ItauPixStandIn::Pedido p;
        p.status = status;
        p.aprovaNaLeitura = aprovaNaLeitura;
        p.total = 25.9;
        if (status == QLatin1String("approved"))
            p.pagoEm = QStringLiteral("Wed, 06 Mar 2024 09:15:00 GMT");
        // Both sides need the order: the window lists the stored rows, while refresh, cancel and
        // refund ask the service for the same id.
        itau.cria(id, p);
        inserePedido(id, status);
    }
    // Creates a sale and points the order at it. The order must have been stored before: the
    // update finds it by ORDER_ID and would otherwise change no row and raise no error.
    void vinculaVenda(const QString &orderId, int idNfVenda, int numero)
    {
        platform::db::Query n(
            conexao(), QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                                      "CFOP) values (:ID, :NUM, '1', '65', '5102')"));
        n.param(QStringLiteral("ID")).setInteger(idNfVenda);
        n.param(QStringLiteral("NUM")).setInteger(numero);
        n.execute();
        platform::db::Query u(conexao(),
                              QStringLiteral("update TB_PEDIDO_CONEXAO_ITAU set ID_NFCE = :ID where "
                                             "ORDER_ID = :ORDER"));
        u.param(QStringLiteral("ID")).setInteger(idNfVenda);
        u.param(QStringLiteral("ORDER")).setString(orderId);
        u.execute();
    }
    // Uses show and not exec, so the call returns at once and the test can go on clicking. The
    // caller owns the window and can still read its result after it has closed.
    std::unique_ptr<TfrmListaPIXItau> abre()
    {
        auto d = std::make_unique<TfrmListaPIXItau>(nullptr, &conexao());
        d->show();
        return d;
    }
    // The row of the order in the grid (-1: none).
    static int linhaDe(TfrmListaPIXItau &d, const QString &orderId)
    {
        // Column 1 holds the order id. The row is looked up anew for each use because an order
        // added later moves the older ones down.
        for (int i = 0; i < d.grdPIX->rowCount(); ++i)
            if (d.grdPIX->item(i, 1)->text() == orderId)
                return i;
        return -1;
    }
    // An order missing from the grid gives an empty text, so the comparison fails with a message
    // and no absent cell is touched.
    static QString statusNaGrade(TfrmListaPIXItau &d, const QString &orderId)
    {
        const int i = linhaDe(d, orderId);
        return i < 0 ? QString() : d.grdPIX->item(i, 4)->text();
    }
    // ASSERT_GE may only stand in a void function and leaves just this helper; it keeps row -1
    // from being made the current one.
    void seleciona(TfrmListaPIXItau &d, const QString &orderId)
    {
        const int i = linhaDe(d, orderId);
        ASSERT_GE(i, 0) << orderId.toStdString();
        d.grdPIX->setFocus();
        d.grdPIX->setCurrentCell(i, 1);
    }

    // Shared with the registered hook, so a test can change the answer or read the count while the
    // window is open.
    std::shared_ptr<PedidoSupervisor> supervisor = std::make_shared<PedidoSupervisor>();
    QString pastaLocalAnterior;
};

TEST_F(ListaPixItau, ShowsEveryOrderWithItsSaleNewestFirstAndTheStatusInItsColour)
{
    // The first order seeded ends up in the last row: o-ap is in row 4 and o-pe, seeded last, in
    // row 0.
    pedido(QStringLiteral("o-ap"), QStringLiteral("approved"));
    pedido(QStringLiteral("o-ca"), QStringLiteral("cancelled"));
    pedido(QStringLiteral("o-ex"), QStringLiteral("expired"));
    pedido(QStringLiteral("o-es"), QStringLiteral("refunded"));
    pedido(QStringLiteral("o-pe"), QStringLiteral("pending"));
    vinculaVenda(QStringLiteral("o-ap"), 501, 1234);
    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Transações Conexão Itaú"));
    // Has to be an ASSERT: with fewer rows, item(4, ...) below would return null and be
    // dereferenced.
    ASSERT_EQ(d->grdPIX->rowCount(), 5);
    EXPECT_EQ(d->grdPIX->item(0, 1)->text(), QStringLiteral("o-pe"));
    EXPECT_EQ(d->grdPIX->item(4, 1)->text(), QStringLiteral("o-ap"));
    EXPECT_EQ(d->grdPIX->item(4, 0)->text(), QStringLiteral("1234"));
    EXPECT_EQ(d->grdPIX->item(4, 3)->text(), QStringLiteral("25,90"));
    EXPECT_EQ(d->grdPIX->item(4, 2)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    struct Caso
    {
        const char *order;
        const char *texto;
        QColor cor;
    };
    // The texts are plain ASCII, which is why QLatin1String is enough below; an accented one would
    // need fromUtf8, as in the refund cases.
    const std::vector<Caso> casos = {{"o-pe", "Pendente", QColor(0xFF, 0x80, 0x00)},
                                     {"o-ap", "Aprovado", QColor(0x00, 0x80, 0x00)},
                                     {"o-ca", "Cancelado", QColor(0xFF, 0x00, 0x00)},
                                     {"o-ex", "Expirado", QColor(0x00, 0x00, 0x80)},
                                     {"o-es", "Estornado", QColor(0x80, 0x80, 0x00)}};
    for (const Caso &c : casos) {
        const int i = linhaDe(*d, QLatin1String(c.order));
        ASSERT_GE(i, 0) << c.order;
        EXPECT_EQ(d->grdPIX->item(i, 4)->text(), QLatin1String(c.texto)) << c.order;
        EXPECT_EQ(d->grdPIX->item(i, 4)->foreground().color(), c.cor) << c.order;
    }
    // The window has to fit a screen of 1366 by 768.
    EXPECT_LE(d->width(), 1366);
    EXPECT_LE(d->height(), 768);
    d->grab().save(QStringLiteral("screenshots/pix_itau_lista.png"));
    // the save button closes the window
    QTest::mouseClick(d->btngravar, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(ListaPixItau, ThePictureOfTheWindowClosesItLikeTheSaveButton)
{
    pedido(QStringLiteral("o-ap"), QStringLiteral("approved"));
    auto d = abre();
    // The label is looked up by its object name, so renaming it in the form makes the assertion
    // after this line fail before the click.
    auto *imagem = d->findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_TRUE(imagem);
    ASSERT_TRUE(imagem->isVisible());
    QTest::mouseClick(imagem, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), platform::ui::mrOk);
}

TEST_F(ListaPixItau, TheRefreshReadsOnlyThePendingOrdersAndWritesTheirStateAlone)
{
    pedido(QStringLiteral("o-ap"), QStringLiteral("approved"));
    auto d = abre();
    // no pending order: only the token probe
    ASSERT_EQ(itau.requests().size(), 1u);
    EXPECT_EQ(itau.requests()[0].path, "/v1/wallets");

    // Stored after the window has opened, so the refresh has to find both orders in the table and
    // cannot rely on the rows the grid showed at first. The first is approved at its first read,
    // the second stays pending.
    pedido(QStringLiteral("o-pe"), QStringLiteral("pending"), 1);
    pedido(QStringLiteral("o-pe2"), QStringLiteral("pending"));
    // Other work open on the connection: the refresh commits only its own writes.
    platform::db::Transaction outra(conexao());
    platform::db::Query ins(conexao(),
                            QStringLiteral("insert into TB_PEDIDO_CONEXAO_ITAU (ORDER_ID, STATUS) values "
                                           "('de-outra-venda', 'pending')"),
                            &outra);
    ins.execute();
    QTest::mouseClick(d->btnAtualizar, Qt::LeftButton);
    // The foreign row vanishes only if its transaction is still open here. Had the refresh
    // committed it along with its own writes, the row would survive the rollback and the next
    // check would fail.
    outra.rollback();
    EXPECT_TRUE(linha(QStringLiteral("de-outra-venda")).status.isEmpty());
    // One read for each pending order, and none for the approved one.
    EXPECT_EQ(pedidosA("/order/o-pe"), 1u);
    EXPECT_EQ(pedidosA("/order/o-pe2"), 1u);
    EXPECT_EQ(pedidosA("/order/o-ap"), 0u);
    EXPECT_EQ(statusNaGrade(*d, QStringLiteral("o-pe")), QStringLiteral("Aprovado"));
    EXPECT_EQ(statusNaGrade(*d, QStringLiteral("o-pe2")), QStringLiteral("Pendente"));
    // pedido gave this order no pagoEm, so the payment date has to be stored together with the
    // approval.
    EXPECT_EQ(linha(QStringLiteral("o-pe")).pagamento, QDate(2024, 3, 6));
    EXPECT_TRUE(textoAguarde().isEmpty());
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(ListaPixItau, AFailedReadStopsTheRefreshAndKeepsWhatWasWritten)
{
    auto d = abre();
    // All three would be approved at their first read, so their final states show exactly where
    // the refresh stopped.
    pedido(QStringLiteral("o-1"), QStringLiteral("pending"), 1);
    pedido(QStringLiteral("o-2"), QStringLiteral("pending"), 1);
    pedido(QStringLiteral("o-3"), QStringLiteral("pending"), 1);
    // newest first: o-3 is read, o-2 fails, o-1 is never asked
    itau.forca("/order/o-2", test::HttpsStandIn::Answer{200, "<html>manutenção</html>", "text/html"});
    // The forced answer has status 200 but no JSON body: what fails is the reading of the answer,
    // not the HTTP exchange.
    QTest::mouseClick(d->btnAtualizar, Qt::LeftButton);
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts()[0].startsWith(
        QLatin1String("Erro ao atualizar lista. Verifique e atualize novamente \rErro: ")));
    EXPECT_EQ(pedidosA("/order/o-1"), 0u);
    // The approval of o-3 was stored before the error and is not rolled back with it.
    EXPECT_EQ(linha(QStringLiteral("o-3")).status, QStringLiteral("approved"));
    EXPECT_EQ(linha(QStringLiteral("o-2")).status, QStringLiteral("pending"));
    // The wait popup has to be closed on the error path too.
    EXPECT_TRUE(textoAguarde().isEmpty());
}

TEST_F(ListaPixItau, CancelOnlyAPendingRowAfterTheQuestion)
{
    pedido(QStringLiteral("o-ap"), QStringLiteral("approved"));
    pedido(QStringLiteral("o-pe"), QStringLiteral("pending"));
    auto d = abre();
    mensagens->clear();
    // Opening the window already sends requests, so later counts are compared with this one and
    // not with zero.
    const size_t antes = itau.requests().size();
    seleciona(*d, QStringLiteral("o-ap"));
    QTest::mouseClick(d->btnCancelarPIX, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("Apenas é possível cancelar registros pendentes.")});
    EXPECT_EQ(itau.requests().size(), antes);

    mensagens->clear();
    // Applies to the next question only; after the clear further down, the same click is taken as
    // confirmed.
    mensagens->answers = {platform::AnswerNo};
    seleciona(*d, QStringLiteral("o-pe"));
    QTest::mouseClick(d->btnCancelarPIX, Qt::LeftButton);
    ASSERT_EQ(mensagens->entries().size(), 1u);
    EXPECT_TRUE(mensagens->entries()[0].question);
    EXPECT_EQ(mensagens->entries()[0].text, QStringLiteral("Deseja cancelar o registro selecionado?"));
    EXPECT_EQ(mensagens->entries()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(itau.requests().size(), antes);

    mensagens->clear();
    seleciona(*d, QStringLiteral("o-pe"));
    QTest::mouseClick(d->btnCancelarPIX, Qt::LeftButton);
    // The whole log is searched because only the DELETE matters here, not its position or the
    // requests around it.
    bool apagou = false;
    for (const auto &r : itau.requests())
        apagou |= r.method == "DELETE" && r.path == "/order/o-pe";
    EXPECT_TRUE(apagou);
    EXPECT_EQ(linha(QStringLiteral("o-pe")).status, QStringLiteral("cancelled"));
    EXPECT_EQ(statusNaGrade(*d, QStringLiteral("o-pe")), QStringLiteral("Cancelado"));
}

TEST_F(ListaPixItau, ARefusedCancellationIsShown)
{
    pedido(QStringLiteral("o-pe"), QStringLiteral("pending"));
    auto d = abre();
    mensagens->clear();
    itau.forca("/order/o-pe", test::HttpsStandIn::Answer{400, "{\"message\": \"não permitido\"}"});
    seleciona(*d, QStringLiteral("o-pe"));
    QTest::mouseClick(d->btnCancelarPIX, Qt::LeftButton);
    const QStringList textos = mensagens->texts();
    // The question and the error must both be there. Further messages are tolerated, hence the
    // search in place of an exact list.
    ASSERT_GE(textos.size(), 2);
    EXPECT_TRUE(textos.contains(QStringLiteral("Deseja cancelar o registro selecionado?")));
    bool avisou = false;
    for (const QString &t : textos)
        avisou |=
            t.startsWith(QLatin1String("Erro ao Cancelar Registro. Verifique e tente novamente \rErro: "));
    EXPECT_TRUE(avisou);
    // The row changes only once the service has accepted the cancellation.
    EXPECT_EQ(linha(QStringLiteral("o-pe")).status, QStringLiteral("pending"));
}

TEST_F(ListaPixItau, RefundIsRefusedBeforeAnyRequestForRowsItMayNotTouch)
{
    pedido(QStringLiteral("o-pe"), QStringLiteral("pending"));
    // Approved, so it passes the check of the state and is stopped only by its link to a sale.
    pedido(QStringLiteral("o-nf"), QStringLiteral("approved"));
    vinculaVenda(QStringLiteral("o-nf"), 502, 88);
    auto d = abre();
    struct Caso
    {
        const char *order;
        const char *mensagem;
    };
    const std::vector<Caso> casos = {
        {"o-pe", "Apenas é possível estornar registros aprovados."},
        {"o-nf", "Apenas é possível estornar registros que não estejam vinculados com alguma NFC-e. Para "
                 "estornar registros com NFC-e é necessário inutilizar ou cancelar o documento."}};
    for (const Caso &c : casos) {
        mensagens->clear();
        const size_t antes = itau.requests().size();
        seleciona(*d, QLatin1String(c.order));
        QTest::mouseClick(d->btnEstornar, Qt::LeftButton);
        EXPECT_EQ(mensagens->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.order;
        EXPECT_EQ(itau.requests().size(), antes) << c.order;
        // Both checks come before the password, so the supervisor is not called for a row that
        // would be refused anyway.
        EXPECT_EQ(supervisor->pedidos, 0) << c.order;
    }
}

TEST_F(ListaPixItau, WithTheSupervisorsAuthorisationAnUnlinkedApprovedOrderBecomesRefunded)
{
    pedido(QStringLiteral("o-ap"), QStringLiteral("approved"));
    auto d = abre();
    // refused by the supervisor, then No to the question: nothing sent
    supervisor->resposta = false;
    mensagens->clear();
    const size_t antes = itau.requests().size();
    seleciona(*d, QStringLiteral("o-ap"));
    QTest::mouseClick(d->btnEstornar, Qt::LeftButton);
    EXPECT_EQ(supervisor->pedidos, 1);
    // A refusal by the supervisor ends the action silently, before the question is asked.
    EXPECT_TRUE(mensagens->texts().isEmpty());
    supervisor->resposta = true;
    mensagens->answers = {platform::AnswerNo};
    // The row is still selected from the first click, so it is not chosen again.
    QTest::mouseClick(d->btnEstornar, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Deseja estornar o registro selecionado?")});
    EXPECT_EQ(itau.requests().size(), antes);

    mensagens->clear();
    QTest::mouseClick(d->btnEstornar, Qt::LeftButton);
    // Three clicks, three password requests: refused, granted but answered No, granted and
    // confirmed. An earlier authorisation is not reused.
    EXPECT_EQ(supervisor->pedidos, 3);
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Deseja estornar o registro selecionado?")});
    EXPECT_EQ(pedidosA("/order/o-ap/refund"), 1u);
    EXPECT_EQ(linha(QStringLiteral("o-ap")).status, QStringLiteral("refunded"));
    EXPECT_EQ(statusNaGrade(*d, QStringLiteral("o-ap")), QStringLiteral("Estornado"));
}

} // namespace

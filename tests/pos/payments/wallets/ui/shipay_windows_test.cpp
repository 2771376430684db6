/*
 * Tests three ShiPay windows: the key settings, the list of transactions with its query and cancel
 * buttons, and the presentation window with its links. A test prepares its rows with SQL, works
 * the window through key and mouse events and then compares the grid, the messages and the tables.
 * The feature-use recorder and the supervisor's password request are process-wide, so SetUp
 * installs them and TearDown takes them back. The supervisor object is shared with the test, which
 * can change its answer while a window is open.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../../payments_test_app.h"
#include "../shipay_fixture.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/wallets/shipay_store.h"
#include "pos/payments/wallets/ui/apresentacao_shipay.h"
#include "pos/payments/wallets/ui/config_shipay.h"
#include "pos/payments/wallets/ui/transacoes_shipay.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"

using namespace tavil;
using namespace tavil::pos::shipay;

namespace {

// Runs a statement without parameters. The callers format in nothing but numbers; texts that vary
// go through a bound query, as at the end of insere().
void executa(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.execute();
}

// Takes the place of the password prompt. It refuses unless told otherwise, and its counter tells
// a request that was refused from one that was never made.
struct Supervisor : pos::IPedidoSenhaSupervisor
{
    bool resposta = false;
    int pedidos = 0;
    bool confirmaSenha() override
    {
        ++pedidos;
        return resposta;
    }
};

class JanelasShiPay : public test::ShiPayTest
{
protected:
    void SetUp() override
    {
        test::aplicacaoPagamentos();
        // The base goes first: it prepares the folder, the keys and the payments table on which
        // the rest builds.
        test::ShiPayTest::SetUp();
        QDir().mkpath(QStringLiteral("screenshots"));
        // usos() sums what is in the tables and insere() uses fixed ids, so rows from an earlier
        // test would falsify the count or collide with the new ones.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_USO_RECURSO_MODULO"), QStringLiteral("TB_USO_RECURSO"),
             QStringLiteral("TB_PDV"), QStringLiteral("TB_PDV_VENDA"), QStringLiteral("TB_PDV_MOV"),
             QStringLiteral("TB_NFVENDA")});
        // Without this row the settings window shows its preset of 1 day, and parametro() can
        // prove that nothing was saved.
        executa(conexao(),
                QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'SHIPAY_DIAS_VENC_PARC'"));
        shared::InstalaRegistroUsoRecurso(&conexao());
        pos::DefinePedidoSenhaSupervisor(supervisor);
    }
    void TearDown() override
    {
        // Undone before the base cleans up, the reverse of SetUp. Otherwise a later test would ask
        // this test's supervisor.
        pos::DefinePedidoSenhaSupervisor(nullptr);
        shared::setRegistroUsoRecurso({});
        test::ShiPayTest::TearDown();
    }
    // A sum over no rows is null, hence the coalesce to 0. An aggregate without grouping gives
    // exactly one row, so no check for the end is needed.
    int usos()
    {
        platform::db::Query q(
            conexao(), QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from "
                                      "TB_USO_RECURSO_MODULO where ID_RECURSO = 154 and ID_MODULO = 33"));
        q.open();
        return q.field(0).asInteger();
    }
    // A payment of a sale made at the register.
    void insere(int idNumPag, int caixa, const QString &orderId, const QString &status, const QString &data)
    {
        // Sale and invoice numbers follow from the payment's id and can be predicted: payment 1
        // belongs to sale 1001 with invoice 501.
        const int venda = 1000 + idNumPag;
        executa(conexao(),
                QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP) "
                               "values (%1, %2, '1', '65', '5102')")
                    .arg(venda)
                    .arg(500 + idNumPag));
        // Several payments share a register, and its movement has the register's own number as id.
        // A plain insert would add the movement of register 3 again with its second payment.
        executa(conexao(),
                QStringLiteral("update or insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV) values (%1, %1) "
                               "matching (ID_PDV_MOV)")
                    .arg(caixa));
        // Ties the sale to the register. The payment row itself names no register, so the way
        // leads from the payment to the sale, to this row, to the movement and its ID_PDV.
        executa(conexao(),
                QStringLiteral("insert into TB_PDV_VENDA (ID_PDV_VENDA, ID_NFVENDA, ID_PDV_MOV) values "
                               "(%1, %1, %2)")
                    .arg(venda)
                    .arg(caixa));
        // The date comes as text in the form 2026-12-01 10:00:00 and is cast by the database. The
        // amount is fixed at 12.5, which the list shows as 12,50.
        platform::db::Query q(conexao(),
                              QStringLiteral("insert into TB_PAG_SHIPAY (ID_NUMPAG, ORDER_ID, STATUS, "
                                             "ID_NFVENDA, DATA, VALOR) values (:ID, :ORDER, :STATUS, "
                                             ":VENDA, cast(:DATA as timestamp), 12.5)"));
        q.param(QStringLiteral("ID")).setInteger(idNumPag);
        q.param(QStringLiteral("ORDER")).setString(orderId);
        q.param(QStringLiteral("STATUS")).setString(status);
        q.param(QStringLiteral("VENDA")).setInteger(venda);
        q.param(QStringLiteral("DATA")).setString(data);
        q.execute();
    }
    // Column 1 holds the order id. Reading from top to bottom lets a test compare the sorting
    // along with the contents.
    static QStringList pedidosNaGrade(TFTransacoesShiPay &d)
    {
        QStringList v;
        for (int i = 0; i < d.grdShiPay->rowCount(); ++i)
            v << d.grdShiPay->item(i, 1)->text();
        return v;
    }
    std::shared_ptr<Supervisor> supervisor = std::make_shared<Supervisor>();
};

TEST_F(JanelasShiPay, SettingsStoreTheKeysWithTheSecretProtectedAndRecordTheFeatureOnce)
{
    executa(conexao(),
            QStringLiteral("insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (5, 0, "
                           "'A', 'F')"));
    // The first pass fills in the window and saves with OK. The second opens a new window, finds
    // the stored values and saves them again unchanged, which must not count as a second use of
    // the feature.
    for (int vez = 0; vez < 2; ++vez) {
        TFConfigShiPay d(nullptr, &conexao());
        d.idCaixa = 5;
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração ShiPay"));
        EXPECT_EQ(d.cbCaixa->currentText(), QStringLiteral("5"));
        EXPECT_FALSE(d.cbCaixa->isEnabled());
        if (vez == 0) {
            EXPECT_TRUE(d.edClientId->toPlainText().isEmpty());
            EXPECT_TRUE(d.edAccessKey->text().isEmpty());
            EXPECT_EQ(d.edDias->text(), QStringLiteral("1")); // no parameter stored
            EXPECT_EQ(d.edSecretKey->echoMode(), QLineEdit::Password);
            d.edClientId->setPlainText(QStringLiteral("cid-5"));
            QTest::keyClicks(d.edAccessKey, QStringLiteral("ak-5"));
            QTest::keyClicks(d.edSecretKey, QStringLiteral("sk-5"));
            d.edDias->clear();
            // Typed key by key, so the field's limit works as it does for a user: the third digit
            // is dropped and 12 stays. The field is cleared first because the preset 1 would take
            // up one of the two places.
            QTest::keyClicks(d.edDias, QStringLiteral("123"));
            EXPECT_EQ(d.edDias->text(), QStringLiteral("12"));
            d.grab().save(QStringLiteral("screenshots/shipay_configuracao.png"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        } else {
            EXPECT_EQ(d.edClientId->toPlainText(), QStringLiteral("cid-5"));
            EXPECT_EQ(d.edSecretKey->text(), QStringLiteral("sk-5"));
            EXPECT_EQ(d.edDias->text(), QStringLiteral("12"));
            QTest::keyClick(&d, Qt::Key_Escape); // Esc saves as OK does
        }
        EXPECT_EQ(d.result(), platform::ui::mrOk);
    }
    // Two saves, one recorded use.
    EXPECT_EQ(usos(), 1);
    // Reads the column itself. LeChavesShiPay returns the secret in plain form and could not show
    // how it is stored.
    platform::db::Query q(
        conexao(), QStringLiteral("select SECRET_KEY, ACCESS_KEY from TB_SHIPAY_API where ID_CAIXA = 5"));
    q.open();
    // Looks for the plain secret anywhere in the stored text, which is stricter than comparing the
    // two for inequality.
    EXPECT_FALSE(q.field(QStringLiteral("SECRET_KEY")).asString().contains(QLatin1String("sk-5")));
    EXPECT_EQ(q.field(QStringLiteral("ACCESS_KEY")).asString(), QStringLiteral("ak-5"));
    EXPECT_EQ(LeChavesShiPay(conexao(), 5).secretKey, QStringLiteral("sk-5"));
    EXPECT_EQ(parametro(QStringLiteral("SHIPAY_DIAS_VENC_PARC")), QStringLiteral("12"));
    // keys without a secret record nothing
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_USO_RECURSO_MODULO"), QStringLiteral("TB_USO_RECURSO")});
    // The counters were emptied just before, so a 0 afterwards belongs to this call alone.
    GravaChavesShiPay(conexao(), 6, {QStringLiteral("cid-6"), QStringLiteral("ak-6"), QString()});
    EXPECT_EQ(usos(), 0);
}

// Only OK and Esc save: the window's close button leaves the keys and the days as they were.
TEST_F(JanelasShiPay, TheCloseButtonOfTheSettingsSavesNothing)
{
    executa(conexao(),
            QStringLiteral("insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (5, 0, "
                           "'A', 'F')"));
    TFConfigShiPay d(nullptr, &conexao());
    d.idCaixa = 5;
    d.show();
    d.edClientId->setPlainText(QStringLiteral("cid-5"));
    QTest::keyClicks(d.edAccessKey, QStringLiteral("ak-5"));
    QTest::keyClicks(d.edSecretKey, QStringLiteral("sk-5"));
    d.edDias->clear();
    QTest::keyClicks(d.edDias, QStringLiteral("7"));
    // close() is what the title bar's button triggers. It must not take the saving path that Esc
    // takes in this window.
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_NE(d.result(), platform::ui::mrOk);
    // The fixture stores keys for register 3 alone, so an empty access key for register 5 means
    // that no keys were written.
    EXPECT_TRUE(LeChavesShiPay(conexao(), 5).accessKey.isEmpty());
    // The row is missing altogether: neither the typed 7 nor the preset 1 was stored.
    EXPECT_EQ(parametro(QStringLiteral("SHIPAY_DIAS_VENC_PARC")), QStringLiteral("<nenhum>"));
    EXPECT_EQ(usos(), 0);
}

TEST_F(JanelasShiPay, TheListShowsTheRegistersPaymentsAndTheFiltersThoseOfEveryRegister)
{
    // The dates do not follow the ids: shp-c is the third row but has the oldest date, and it
    // belongs to register 5. Sorting by id or ignoring the register would therefore give a
    // different list.
    insere(1, 3, QStringLiteral("shp-a"), QStringLiteral("approved"), QStringLiteral("2026-12-01 10:00:00"));
    insere(2, 3, QStringLiteral("shp-b"), QStringLiteral("pending"), QStringLiteral("2026-12-02 10:00:00"));
    insere(3, 5, QStringLiteral("shp-c"), QStringLiteral("approved"), QStringLiteral("2026-11-30 10:00:00"));
    insere(4, 3, QStringLiteral("shp-d"), QStringLiteral("reject"), QStringLiteral("2026-12-03 10:00:00"));
    insere(5, 3, QStringLiteral("shp-e"), QStringLiteral("cancelled"), QStringLiteral("2026-12-04 10:00:00"));
    insere(6, 3, QStringLiteral("shp-f"), QStringLiteral("refunded"), QStringLiteral("2026-12-05 10:00:00"));
    TFTransacoesShiPay d(nullptr, &conexao());
    d.icaixa = 3;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Transações do ShiPay"));
    // The window opens with register 3's payments, newest first; shp-c is left out.
    EXPECT_EQ(pedidosNaGrade(d),
              (QStringList{QStringLiteral("shp-f"), QStringLiteral("shp-e"), QStringLiteral("shp-d"),
                           QStringLiteral("shp-b"), QStringLiteral("shp-a")}));
    struct Caso
    {
        int linha;
        const char *texto;
        QColor cor;
    };
    // The rows refer to the sorted list above, from shp-f in row 0 to shp-a in row 4. The state's
    // colour covers the order id as well as the state's text.
    for (const Caso &c : std::vector<Caso>{{0, "Estornado", QColor(0, 0, 0xFF)},
                                           {1, "Cancelado", QColor(0xFF, 0, 0)},
                                           {2, "Rejeitado", QColor(0x80, 0x80, 0)},
                                           {3, "Pendente", QColor(Qt::black)},
                                           {4, "Aprovado", QColor(0, 0x80, 0)}}) {
        EXPECT_EQ(d.grdShiPay->item(c.linha, 2)->text(), QLatin1String(c.texto));
        EXPECT_EQ(d.grdShiPay->item(c.linha, 2)->foreground().color(), c.cor) << c.texto;
        EXPECT_EQ(d.grdShiPay->item(c.linha, 1)->foreground().color(), c.cor) << c.texto;
    }
    // Row 4 is payment 1, so its invoice number is 500 + 1.
    EXPECT_EQ(d.grdShiPay->item(4, 0)->text(), QStringLiteral("501"));
    EXPECT_EQ(d.grdShiPay->item(4, 4)->text(), QStringLiteral("12,50"));
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
    d.grab().save(QStringLiteral("screenshots/shipay_transacoes.png"));
    // The filters are clickable labels, found by object name, so renaming them in the window
    // breaks this test.
    QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("lblConfirmadas")), Qt::LeftButton);
    // The filter changes two things: register 5 now counts too, and the oldest payment comes
    // first, so shp-c stands before shp-a.
    EXPECT_EQ(pedidosNaGrade(d), (QStringList{QStringLiteral("shp-c"), QStringLiteral("shp-a")}));
    QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("lblTodos")), Qt::LeftButton);
    EXPECT_EQ(pedidosNaGrade(d).size(), 6);
    EXPECT_EQ(pedidosNaGrade(d).first(), QStringLiteral("shp-c"));
    QTest::mouseClick(d.btnOk, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(JanelasShiPay, ConsultarReportsTheStateAndStoresOnlyAChangedOne)
{
    // the service's orders: made through the client so the stand-in knows them
    TShiPay::create(conexao(), 3);
    TItensProduto p;
    p.setWallet(QStringLiteral("pix"));
    p.setTotal(QStringLiteral("1"));
    // The rest of the test relies on this order being shp-1, so a failure has to end it here.
    ASSERT_EQ(p.Order(conexao()), 200); // shp-1
    // Removes whatever the order wrote, so the list holds the one row inserted next, with the
    // known id 1 and a sale at register 3.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PAG_SHIPAY")});
    insere(1, 3, QStringLiteral("shp-1"), QStringLiteral("pending"), QStringLiteral("2026-12-01 10:00:00"));
    TFTransacoesShiPay d(nullptr, &conexao());
    d.icaixa = 3;
    d.show();
    // The query and the cancellation below are meant for the selected row.
    d.grdShiPay->setCurrentCell(0, 1);
    struct Caso
    {
        const char *estado;
        QString texto;
        const char *gravado;
    };
    // All the cases work on the same row, so each starts from the state that the one before it
    // stored. The first finds pending where pending is stored already, and the others change it.
    const std::vector<Caso> casos = {
        {"pending",
         QStringLiteral(
             "O Pagamento ainda não foi confirmado pela carteira digital.\rVerifique com sua carteira "
             "digital e consulte novamente"),
         "pending"},
        {"approved", QStringLiteral("O Pagamento foi confirmado."), "approved"},
        {"refunded", QStringLiteral("O Pagamento foi devolvido.\rConfira em sua carteira digital."),
         "refunded"},
        {"reject", QStringLiteral("O Pagamento foi rejeitado.\rVerifique com sua carteira digital."),
         "reject"},
    };
    for (const Caso &c : casos) {
        mensagens->clear();
        shipay.estados(QStringLiteral("shp-1"), {QLatin1String(c.estado)});
        QTest::mouseClick(d.btnConsultar, Qt::LeftButton);
        EXPECT_EQ(mensagens->texts(), QStringList{c.texto}) << c.estado;
        EXPECT_EQ(pagamento(1).status, QLatin1String(c.gravado)) << c.estado;
        // The grid has to be usable again after a query, or the next payment could not be
        // selected.
        EXPECT_TRUE(d.grdShiPay->isEnabled());
    }
    EXPECT_EQ(d.grdShiPay->item(0, 2)->text(), QStringLiteral("Rejeitado"));

    // the supervisor refuses: nothing sent; accepts: cancelled, reported and stored
    const size_t antes = shipay.requests("DELETE", "/order/shp-1").size();
    QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(supervisor->pedidos, 1);
    EXPECT_EQ(shipay.requests("DELETE", "/order/shp-1").size(), antes);
    // The window asks the same object, so the new answer counts without installing it again.
    supervisor->resposta = true;
    mensagens->clear();
    // Set before the click, because the message and the stored state after a cancellation come out
    // as cancelled.
    shipay.estados(QStringLiteral("shp-1"), {QStringLiteral("cancelled")});
    QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(shipay.requests("DELETE", "/order/shp-1").size(), antes + 1);
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("O Pagamento foi cancelado.")});
    EXPECT_EQ(pagamento(1).status, QStringLiteral("cancelled"));
}

TEST_F(JanelasShiPay, TheHelpLinksAreDisabledWithoutTheirAddresses)
{
    {
        TFApresetacaoShipay d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Apresentação Shipay"));
        for (QLabel *l : {d.lblSite, d.lblIntegracao, d.lblArtigo}) {
            EXPECT_FALSE(l->isEnabled());
            EXPECT_EQ(l->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
        }
    }
    QFile f(pasta.path() + QStringLiteral("/tavil.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray ini = f.readAll();
    f.close();
    ini.replace("[SHIPAY]\n", "[SHIPAY]\nSITE=https://127.0.0.1/site\n");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini);
    f.close();
    TFApresetacaoShipay d;
    EXPECT_TRUE(d.lblSite->isEnabled());
    EXPECT_EQ(d.lblSite->property("endereco").toString(), QStringLiteral("https://127.0.0.1/site"));
    // An address enables its own link and no other.
    EXPECT_FALSE(d.lblArtigo->isEnabled());
    d.show();
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

} // namespace

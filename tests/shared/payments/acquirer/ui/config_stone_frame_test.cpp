/*
 * Works the acquirer's settings frame through its fields and buttons, then checks the stored
 * parameters, the messages and the orders on the test server. Messages are recorded instead of
 * shown, and the replies to questions are put in a queue before the click that asks them. Saving
 * writes the parameter table and also the session settings returned by SessaoStone. The test order
 * and the closing by hand go out over HTTP, while the links between tills and terminals go through
 * the frame's grid.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "platform/db/query.h"
#include "shared/payments/acquirer/ui/config_stone_frame.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/ui/form_registry.h"
#include "stone_ui_apoio.h"

using namespace tavil;
using namespace tavil::shared::acquirer;
using test::StoneStandIn;

namespace {

// Differs from the key that the test order is sent with, so a request shows whether it used the
// saved key or the text in the box.
const QString kChave = QStringLiteral("sk_live_9f8e7d6c5b4a39281706");

class FrameStone : public test::StoneUiTest
{
protected:
    // Reads the stored text without deciphering it. A missing row gives its own marker, so "never
    // saved" can be told apart from "saved as empty".
    QString guardado(const QString &chave)
    {
        platform::db::Query q(
            *conn, QStringLiteral("select CONTEUDO, DESCRICAO from TB_PARAMETRO where INFORMACAO = "
                                  ":I and ID_FUNCIONARIO = 0"));
        q.param(QStringLiteral("I")).setString(chave);
        q.open();
        return q.eof() ? QStringLiteral("<sem linha>") : q.field(QStringLiteral("CONTEUDO")).asString();
    }
    // Fills the three values that the buttons require. Direct payment is ticked because an empty
    // setting loads as order listing, so a saved choice can be seen to differ from the default.
    void preenche(TfraConfigStone &f, const QString &chave = kChave)
    {
        f.edtSecreteKey2_0->setText(chave);
        f.edtStone_Code2_0->setText(QStringLiteral("123456789"));
        f.rbPgtoDireto->setChecked(true);
    }
    // Answers the next input box with `texto` once it is open.
    void respondeEntrada(const QString &texto)
    {
        // Has to be called before the click that opens the box. The click does not return while
        // the box waits for its answer, so the reply must already be queued in the event loop. The
        // text is captured by value because the lambda runs after this function has returned.
        QTimer::singleShot(0, [texto] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // The visibility check passes over a box of the same name that was closed earlier
                // but still exists.
                if (w->objectName() == QLatin1String("FormPerguntaTexto") && w->isVisible()) {
                    w->findChild<QLineEdit *>(QStringLiteral("edtResposta"))->setText(texto);
                    w->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
                }
            }
        });
    }
};

TEST_F(FrameStone, SavingStoresTheFourSettingsWithTheKeyEnciphered)
{
    TfraConfigStone f(*conn);
    f.CarregaConfig();
    EXPECT_TRUE(f.rbListaPedidos->isChecked()) << "an empty kind loads as order listing";
    EXPECT_EQ(f.edtSecreteKey2_0->echoMode(), QLineEdit::Password);
    preenche(f);
    f.cbImpressaoPOS->setChecked(true);
    QTest::mouseClick(f.BitBtnGravar2_0, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("Configuração da integração caixa x POS Stone gravada.")});
    EXPECT_FALSE(guardado(QStringLiteral("STONE_PRIVATEKEY_2_0")).contains(kChave));
    EXPECT_FALSE(guardado(QStringLiteral("STONE_PRIVATEKEY_2_0")).contains(QLatin1String("sk_live")));
    EXPECT_EQ(guardado(QStringLiteral("STONE_CODE")), QStringLiteral("123456789"));
    // Direct payment is stored as "1" and the ticked printing option as "S".
    EXPECT_EQ(guardado(QStringLiteral("STONE_TIPOINTEGRACAO_2_0")), QStringLiteral("1"));
    EXPECT_EQ(guardado(QStringLiteral("STONE_IMPRESSAO_POS")), QStringLiteral("S"));
    // The session has the key in clear while the table holds it enciphered, and saving must bring
    // both up to date.
    EXPECT_EQ(SessaoStone().chavePrivada, kChave);
    EXPECT_EQ(SessaoStone().tipoIntegracao, 1);
    // A second frame shows that the values come back through loading, not from the widgets that
    // were filled in above.
    TfraConfigStone outro(*conn);
    outro.CarregaConfig();
    EXPECT_EQ(outro.edtSecreteKey2_0->text(), kChave);
    EXPECT_TRUE(outro.rbPgtoDireto->isChecked());
    EXPECT_TRUE(outro.cbImpressaoPOS->isChecked());

    // emptied and confirmed: the integration is off
    mensagens->clear();
    outro.edtSecreteKey2_0->clear();
    // Clearing the key asks for confirmation. "No" puts the loaded key back in the box, so the box
    // has to be cleared again before the pass that answers "Yes".
    mensagens->answers = {platform::AnswerNo};
    QTest::mouseClick(outro.BitBtnGravar2_0, Qt::LeftButton);
    EXPECT_EQ(outro.edtSecreteKey2_0->text(), kChave) << "No puts the loaded key back";
    outro.edtSecreteKey2_0->clear();
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(outro.BitBtnGravar2_0, Qt::LeftButton);
    EXPECT_TRUE(shared::LeParametro(*conn, QStringLiteral("STONE_PRIVATEKEY_2_0")).isEmpty());
    EXPECT_TRUE(SessaoStone().chavePrivada.isEmpty());
}

TEST_F(FrameStone, StoredKindsLoadAsTheyRead)
{
    // Both "1" and "2" load as direct payment, although this form was seen to save that choice as
    // "1". Dropping "2" would turn such a stored setting into order listing.
    for (const auto &[valor, direto] : {std::pair{"2", true}, std::pair{"1", true}, std::pair{"0", false}}) {
        shared::GravaParametroFuncionario(*conn, QStringLiteral("STONE_TIPOINTEGRACAO_2_0"),
                                          QString::fromLatin1(valor), {}, 0);
        // A new frame for each value keeps the choice of the pass before from hiding a wrong load.
        TfraConfigStone f(*conn);
        f.CarregaConfig();
        EXPECT_EQ(f.rbPgtoDireto->isChecked(), direto) << valor;
    }
    // a key stored in clear by an earlier installation still loads
    shared::GravaParametroFuncionario(*conn, QStringLiteral("STONE_PRIVATEKEY_2_0"), kChave, {}, 0);
    TfraConfigStone f(*conn);
    f.CarregaConfig();
    EXPECT_EQ(f.edtSecreteKey2_0->text(), kChave);
}

TEST_F(FrameStone, ChecksBeforeAnAction)
{
    struct Caso
    {
        QString chave;
        QString codigo;
        bool tipo;
        QString mensagem;
    };
    // Each case breaks one rule and satisfies the other two, so the message names the rule at
    // fault. The first key has 18 characters and counts as not informed, although the box is not
    // empty.
    const std::vector<Caso> casos{
        {QStringLiteral("curta-demais-18chr"), QStringLiteral("1"), true,
         QStringLiteral("Informe a Chave Secreta.")},
        {kChave, QString(), true, QStringLiteral("Informe o Stone Code.")},
        {kChave, QStringLiteral("1"), false, QStringLiteral("Informe o Tipo de Integração.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TfraConfigStone f(*conn);
        f.edtSecreteKey2_0->setText(c.chave);
        f.edtStone_Code2_0->setText(c.codigo);
        // The frame is not loaded here, so without this line neither kind is ticked. Loading would
        // tick order listing and the third case could not occur.
        if (c.tipo)
            f.rbListaPedidos->setChecked(true);
        // Saving, testing and cancelling share the same checks, so each button must show the same
        // single message.
        for (QPushButton *b : {f.BitBtnGravar2_0, f.BitBtnTestar2_0, f.BitBtnCanc2_0}) {
            mensagens->clear();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(mensagens->texts(), QStringList{c.mensagem});
        }
    }
    // The marker proves that no row was written, not even an empty one, by the refused saves.
    EXPECT_EQ(guardado(QStringLiteral("STONE_CODE")), QStringLiteral("<sem linha>"));
    EXPECT_TRUE(stone.requests().empty());
}

TEST_F(FrameStone, TheTestOrderIsCreatedAndCancelled)
{
    TfraConfigStone f(*conn);
    preenche(f);
    // Two replies for three messages: the first agrees to the test, the second confirms that the
    // order appeared on the terminal, and the last text only reports the result.
    mensagens->answers = {platform::AnswerYes, platform::AnswerYes};
    QTest::mouseClick(f.BitBtnTestar2_0, Qt::LeftButton);
    const auto textos = mensagens->texts();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(
        textos[0],
        QStringLiteral("Será criada uma transação de teste (valor 1,00) no POS.\r\nNão haverá pagamento "
                       "de valores.\r\nAo final do teste essa transação será cancelada.\r\nDeseja "
                       "prosseguir?"));
    EXPECT_EQ(textos[1],
              QStringLiteral("Acesse a opção Pagamento no POS.\r\nAguarde alguns segundos e veja se a "
                             "transação\r\n\"Teste de Configuração\" de valor 1,00 apareceu no POS?"));
    EXPECT_EQ(textos[2], QStringLiteral("Teste realizado com sucesso."));
    // The test does not know the id beforehand, so it takes it from the server's own list of
    // orders.
    const QString id = stone.pedidos().front();
    EXPECT_EQ(stone.statusPedido(id), QStringLiteral("canceled"));
    const auto criacao = stone.requests("/core/v5/orders").front();
    EXPECT_TRUE(criacao.body.contains(R"("payment_setup":{"type":"credit","installments":1})"))
        << criacao.body.constData();
    EXPECT_TRUE(criacao.body.contains(R"("devices_serial_number":[])"));
    // the saved key is used, not the box's text
    EXPECT_EQ(criacao.header("Authorization"), "Basic " + QByteArray("sk_test_0123456789abcdef:").toBase64());

    mensagens->clear();
    // The second reply changes the closing advice, not the creation: the order was already sent
    // when the question came up, so the server now counts two.
    mensagens->answers = {platform::AnswerYes, platform::AnswerNo};
    QTest::mouseClick(f.BitBtnTestar2_0, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts().last(),
              QStringLiteral("Verifique se os dados informados estão iguais aos cadastrados na Stone."));
    EXPECT_EQ(stone.pedidos().size(), 2);
}

TEST_F(FrameStone, APendingOrderIsClosedByHand)
{
    stone.criaPedido(QStringLiteral("or_pago"), 1000);
    stone.paga(QStringLiteral("or_pago"), {1000});
    stone.criaPedido(QStringLiteral("or_aberto"), 1000);
    TfraConfigStone f(*conn);
    preenche(f);
    respondeEntrada(QStringLiteral("or_pago"));
    QTest::mouseClick(f.BitBtnCanc2_0, Qt::LeftButton);
    // The button is meant to cancel, but an order that was paid is closed as paid. Its status is
    // looked up before the close, and the operator is told to enter the sale by hand.
    EXPECT_EQ(stone.statusPedido(QStringLiteral("or_pago")), QStringLiteral("paid"));
    EXPECT_EQ(mensagens->texts(),
              (QStringList{QStringLiteral(
                               "Identificamos que essa transação foi paga no POS.\r\n\r\nA transação será "
                               "fechada como situação \"Paga\".\r\nOs dados devem ser inseridos manualmente "
                               "no Tavil."),
                           TStoneConnect_Manager::Msg_Cancelada2_0(ts2tp_ListagemPedido)}));
    mensagens->clear();
    respondeEntrada(QStringLiteral("or_aberto"));
    QTest::mouseClick(f.BitBtnCanc2_0, Qt::LeftButton);
    // Without a payment the order is closed as failed, whereas the test order above ends as
    // canceled.
    EXPECT_EQ(stone.statusPedido(QStringLiteral("or_aberto")), QStringLiteral("failed"));
    // again: not pending any more
    mensagens->clear();
    // The same id again: the API refuses with 400, and the message adds the plain statement that
    // the order is no longer pending before it quotes the answer.
    respondeEntrada(QStringLiteral("or_aberto"));
    QTest::mouseClick(f.BitBtnCanc2_0, Qt::LeftButton);
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts()[0].startsWith(QStringLiteral(
        "A transação não foi cancelada no POS Stone.\r\nEssa transação não está mais pendente. Já foi "
        "paga ou cancelada.\r\n\r\nResposta da Stone: \r\n400 - ")));
    // an order the relay does not know
    mensagens->clear();
    respondeEntrada(QStringLiteral("or_nenhum"));
    QTest::mouseClick(f.BitBtnCanc2_0, Qt::LeftButton);
    ASSERT_EQ(mensagens->texts().size(), 1);
    // Here the 404 belongs to the status lookup. Without a status the frame does not go on to
    // close the order.
    EXPECT_TRUE(mensagens->texts()[0].startsWith(QStringLiteral(
        "Não foi possível obter o status.\r\nA transação não será cancelada no POS Stone.\r\n\r\n404 - ")));
}

TEST_F(FrameStone, LinksOfTillsAndTerminals)
{
    TfraConfigStone f(*conn);
    f.resize(900, 620);
    // hasFocus is true only in an active window, so the focus checks below depend on the frame
    // being shown and activated.
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.rbEssaMaquina2_0->isChecked());
    EXPECT_EQ(f.edtMaquina2_0->text(), shared::NomeComputador());
    EXPECT_FALSE(f.edtMaquina2_0->isEnabled());
    EXPECT_TRUE(f.edtIdentPOS2_0->hasFocus());
    struct Caso
    {
        QString serial;
        QString mensagem;
    };
    const QString tamanho =
        QStringLiteral("Informe o Número de série do POS contendo de 8 até 10 caracteres.");
    // The cases build on each other and must stay in this order. Seven characters are too few, 8
    // and 10 are the two limits and are saved, and the last case repeats the third and is refused
    // as a duplicate.
    for (const Caso &c :
         {Caso{QStringLiteral("1234567"), tamanho}, Caso{QStringLiteral("  1234567  "), tamanho},
          Caso{QStringLiteral("12345678"), QString()}, Caso{QStringLiteral("123456789A"), QString()},
          Caso{QStringLiteral("12345678"), QStringLiteral("Já há vínculo criado para essa máquina x POS (") +
                                               shared::NomeComputador() + QStringLiteral(" x 12345678.")}}) {
        SCOPED_TRACE(c.serial.toStdString());
        mensagens->clear();
        f.edtIdentPOS2_0->setText(QStringLiteral("Caixa 1"));
        f.edtSerialPOS2_0->setText(c.serial);
        QTest::mouseClick(f.bitbtnGravaPOS, Qt::LeftButton);
        EXPECT_EQ(mensagens->texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
    // Two of the five attempts were saved, so the refused ones left no row behind.
    EXPECT_EQ(f.DBGrid2->rowCount(), 2);
    test::saveScreenshot(&f, QStringLiteral("config_stone_frame_vinculos"));
    // another machine: the same serial links again
    QTest::mouseClick(f.rbOutraMaquina2_0, Qt::LeftButton);
    EXPECT_TRUE(f.edtMaquina2_0->isEnabled());
    EXPECT_TRUE(f.edtMaquina2_0->text().isEmpty());
    mensagens->clear();
    // This serial is already linked to this computer. The duplicate rule covers the pair of
    // machine and serial, so the link is accepted once another machine is named.
    f.edtSerialPOS2_0->setText(QStringLiteral("12345678"));
    QTest::mouseClick(f.bitbtnGravaPOS, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Informe o \"Nome da máquina/caixa\".")});
    f.edtMaquina2_0->setText(QStringLiteral("CAIXA-02"));
    f.edtIdentPOS2_0->setText(QStringLiteral("Balcão"));
    // The serial is not typed again: the refused attempt has to leave it in its box, or this save
    // would fail.
    QTest::mouseClick(f.bitbtnGravaPOS, Qt::LeftButton);
    ASSERT_EQ(f.DBGrid2->rowCount(), 3);
    EXPECT_EQ(f.DBGrid2->item(2, 0)->text(), QStringLiteral("CAIXA-02"));
    EXPECT_EQ(f.DBGrid2->item(2, 1)->text(), QStringLiteral("Balcão"));
    // With another machine chosen, the focus goes back to the machine's name, ready for the next
    // link.
    EXPECT_TRUE(f.edtMaquina2_0->hasFocus());

    // Delete on the grid does nothing; the button asks first
    f.DBGrid2->selectRow(0);
    f.DBGrid2->setFocus();
    QTest::keyClick(f.DBGrid2, Qt::Key_Delete);
    EXPECT_EQ(f.DBGrid2->rowCount(), 3);
    mensagens->clear();
    mensagens->answers = {platform::AnswerNo};
    QTest::mouseClick(f.bitbtnExcluiPOS, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid2->rowCount(), 3);
    // No row is selected again, so the selection must survive the answer "No" for this click to
    // remove the link.
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(f.bitbtnExcluiPOS, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_EQ(mensagens->texts().last(), QStringLiteral("Vínculo entre caixa x POS Stone excluído."));
}

TEST_F(FrameStone, TheFormRegistryMakesTheFrameLoaded)
{
    // Written before the frame is made. The test does not call CarregaConfig, so the text checked
    // at the end shows that creation through the registry also loads the settings.
    shared::GravaParametroFuncionario(*conn, QStringLiteral("STONE_CODE"), QStringLiteral("42"), {}, 0);
    // The frame's class has to be registered before the registry can make it by name.
    InstalaConfigStone();
    QWidget dono;
    QWidget *w = shared::CriaFormulario(QStringLiteral("TfraConfigStone"), &dono);
    // qobject_cast gives null both for a null pointer and for a widget of another class, so the
    // ASSERT below covers an unknown name as well as a wrong one.
    auto *frame = qobject_cast<TfraConfigStone *>(w);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->edtStone_Code2_0->text(), QStringLiteral("42"));
}

} // namespace

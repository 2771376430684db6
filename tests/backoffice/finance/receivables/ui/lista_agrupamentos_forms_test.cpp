// "Cadastro de Agrupamento de Contas" driven offscreen on the test database: the list filtered as typed, the
// boleto's resend and withdrawal refusals, the deletion refused while a boleto row exists, the inactive
// customer; a screenshot goes to <build>/screenshots.
#include "agrupamento_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/finance/receivables/ui/form_conta_receber_grupo.h"
#include "forms_test_support.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using backoffice::TFContaReceberGrupo;

// Each test saves its groups through the contas routines, opens the list over the same connection
// and drives it with real clicks and keys. Opening a group for editing is replaced by a callback
// that records the id, so the tests can tell which group a row or button led to without a second
// window.
class ListaAgrupamentosForms : public AgrupamentoContasTest
{
protected:
    // Hides the base's static function of the same name, and gtest runs just the one it finds in
    // the fixture, so the base's setup has to be called here.
    static void SetUpTestSuite()
    {
        formsApp();
        AgrupamentoContasTest::SetUpTestSuite();
    }

    // Saves a group holding the one receivable it creates and returns the group's id. The checks
    // inside are EXPECT because gtest's ASSERT macros need a function that returns void.
    int grupo(const QString &documentoConta, int cliente = 123, const char *valor = "10,00")
    {
        receber(documentoConta, valor, cliente);
        backoffice::contas::TAgrupamento g = backoffice::contas::NovoAgrupamento(conexao());
        g.idCliente = cliente;
        g.idPortador = 1;
        // Picks the new receivable by its document among all the customer's open ones, so those
        // left by earlier calls stay out of the group. The amount is worked out after this, from
        // the selection.
        for (const auto &c : backoffice::contas::ContasEmAbertoDoCliente(conexao(), cliente))
            if (c.documento == documentoConta)
                backoffice::contas::SelecionaContaAgrupamento(g, c);
        g.valor = backoffice::contas::ValorAgrupamento(g, false);
        EXPECT_TRUE(backoffice::contas::GravaAgrupamento(conexao(), g).gravado);
        return g.id;
    }

    std::unique_ptr<TFContaReceberGrupo> janela()
    {
        auto f = std::make_unique<TFContaReceberGrupo>(0, &conexao());
        // Captures the fixture, so the window must not outlive the test body that holds it.
        f->abreAgrupamento = [this](int id) { abertos.push_back(id); };
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    // Moves the current cell to the row whose first column shows the document. With no match the
    // current row stays as it was, and the next click would act on that one.
    static void linhaDoDocumento(TFContaReceberGrupo &f, const QString &documento)
    {
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            if (f.Grid->item(r, 0)->text() == documento)
                f.Grid->setCurrentCell(r, 0);
    }

    // Ids in the order they were asked for, 0 standing for a new group. gtest builds a fresh
    // fixture for each test, so it starts empty.
    std::vector<int> abertos;
};

TEST_F(ListaAgrupamentosForms, FiltroDigitadoPesquisaDepoisDaPausaOuDoBotao)
{
    grupo(QStringLiteral("N-1"));
    grupo(QStringLiteral("N-2"), 124);
    auto f = janela();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Agrupamento de Contas"));
    ASSERT_EQ(f->Grid->rowCount(), 2);
    // The newest group comes first: the second one saved, 90000043 of customer 124, is above
    // 90000042.
    EXPECT_EQ(f->Grid->item(0, 0)->text(), QStringLiteral("90000043"));
    EXPECT_EQ(f->Grid->item(0, 5)->text(), QStringLiteral("JOSÉ SOUZA"));
    EXPECT_EQ(QApplication::focusWidget(), f->EditDocumento);
    EXPECT_TRUE(f->BitBtnEmitirBoleto->isEnabled());
    EXPECT_TRUE(f->BitBtnRecibo->isEnabled());
    saveScreenshot(f.get(), QStringLiteral("TFContaReceberGrupo"));

    f->EditCliente->setFocus();
    QTest::keyClicks(f->EditCliente, QStringLiteral("mar"));
    EXPECT_EQ(f->EditCliente->text(), QStringLiteral("MAR"));
    EXPECT_TRUE(f->temporizadorPesquisa->isActive());
    EXPECT_EQ(f->Grid->rowCount(), 2); // not yet searched
    // qWaitFor runs the event loop, without which the timer could not fire and the search would
    // not start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->temporizadorPesquisa->isActive(); }));
    ASSERT_EQ(f->Grid->rowCount(), 1);
    EXPECT_EQ(f->Grid->item(0, 5)->text(), QStringLiteral("MARIA DA SILVA"));

    f->EditCliente->clear();
    // The button searches at once: the rows are counted right after the click, with no wait.
    QTest::mouseClick(f->BitBtnPesquisar, Qt::LeftButton);
    EXPECT_EQ(f->Grid->rowCount(), 2);
}

TEST_F(ListaAgrupamentosForms, BoletoEExclusaoRecusadosComOMotivo)
{
    const int enviado = grupo(QStringLiteral("P-1"));
    // Only the first group gets a boleto row, already marked as sent; the second has none, which
    // leads to the other refusal.
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA_BOLETO (ID_RECAGRUPA, NOSSO_NUM, INV_TRANSMIT) values (%1, "
                        "'555', 'S')")
             .arg(enviado));
    const int semBoleto = grupo(QStringLiteral("P-2"));
    auto f = janela();

    linhaDoDocumento(*f, QStringLiteral("90000042"));
    // Yes is queued for the confirmation, so the refusal comes from the boleto's state and not
    // from a declined question.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->BitBtnNaoEnviarBoleto, Qt::LeftButton);
    EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral("Motivo: Boleto já transmitido.")));
    EXPECT_EQ(le(QStringLiteral("select INV_TRANSMIT from TB_CTAREC_AGRUPA_BOLETO")), QStringLiteral("S"));

    linhaDoDocumento(*f, QStringLiteral("90000043"));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->BitBtnReenviarBoleto, Qt::LeftButton);
    EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral("Motivo: Não possue boleto gerado.")));

    linhaDoDocumento(*f, QStringLiteral("90000042"));
    hook->answers = {platform::AnswerYes};
    f->Grid->setFocus();
    QTest::keyClick(f->Grid, Qt::Key_Delete);
    // The question was answered Yes and the group is still there, so the boleto row is what
    // stopped the deletion.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA where ID_RECAGRUPA = %1").arg(enviado)), 1);

    linhaDoDocumento(*f, QStringLiteral("90000043"));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->BitBtnExcluir, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Registro excluído com sucesso."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA where ID_RECAGRUPA = %1").arg(semBoleto)),
              0);
    EXPECT_EQ(f->Grid->rowCount(), 1);
}

TEST_F(ListaAgrupamentosForms, AlterarAbreOGrupoMenosDeClienteInativo)
{
    const int a = grupo(QStringLiteral("Q-1"));
    const int b = grupo(QStringLiteral("Q-2"), 124);
    // Done after both groups are saved, so the list holds a group whose customer became inactive
    // later.
    exec(QStringLiteral("update TB_CLIENTE set STATUS = 'I' where ID_CLIENTE = 124"));
    auto f = janela();
    linhaDoDocumento(*f, QStringLiteral("90000042"));
    f->Grid->setFocus();
    QTest::keyClick(f->Grid, Qt::Key_Return);
    linhaDoDocumento(*f, QStringLiteral("90000043"));
    QTest::mouseClick(f->BitBtnAlterar, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Cliente com status inativo.\rNão é possível efetuar a alteração."));
    QTest::mouseClick(f->BitBtnIncluir, Qt::LeftButton);
    // Return on the first group gave its id and the include button gave 0; the inactive customer's
    // group is absent because its change was refused before the callback.
    EXPECT_EQ(abertos, (std::vector<int>{a, 0}));
    EXPECT_NE(a, b);
}

TEST_F(ListaAgrupamentosForms, TituloOrdenaAColunaEOsBotoesSeguemALinha)
{
    const int dez = grupo(QStringLiteral("S-1"), 123, "10,00");
    const int trinta = grupo(QStringLiteral("S-2"), 123, "30,00");
    const int vinte = grupo(QStringLiteral("S-3"), 123, "20,00");
    auto f = janela();
    QHeaderView *titulos = f->Grid->horizontalHeader();
    const auto clicaValor = [&] {
        // The click goes to the header's viewport, which receives the mouse, and the position is
        // taken from the section so it holds when columns change width.
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(2) + 5, titulos->height() / 2));
    };
    const auto valores = [&] {
        QStringList v;
        for (int r = 0; r < f->Grid->rowCount(); ++r)
            v << f->Grid->item(r, 2)->text();
        return v;
    };
    // Before any title click the order is newest first: 20,00 was saved last and 10,00 first.
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("20,00"), QStringLiteral("30,00"), QStringLiteral("10,00")}));
    clicaValor();
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("10,00"), QStringLiteral("20,00"), QStringLiteral("30,00")}));
    clicaValor();
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("30,00"), QStringLiteral("20,00"), QStringLiteral("10,00")}));
    // In the descending order row 2 is the 10,00 group.
    f->Grid->setCurrentCell(2, 0);
    f->Grid->setFocus();
    QTest::keyClick(f->Grid, Qt::Key_Return);
    // The list read again after the change keeps its order.
    EXPECT_EQ(valores(), (QStringList{QStringLiteral("30,00"), QStringLiteral("20,00"), QStringLiteral("10,00")}));
    f->Grid->setCurrentCell(1, 0);
    QTest::mouseClick(f->BitBtnAlterar, Qt::LeftButton);
    // Row 1 showed 30,00 when the list opened and shows 20,00 now, so getting the 20,00 group's id
    // proves that the button follows the sorted row and not the order of loading.
    EXPECT_EQ(abertos, (std::vector<int>{dez, vinte}));
    EXPECT_NE(trinta, 0);
}

} // namespace
} // namespace tavil::test

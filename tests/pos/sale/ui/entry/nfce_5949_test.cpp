/*
 * Builds a sale from receipts with GeraNFCe5949 on the real sale screen and checks it as it stands
 * when the closing hub opens. That sale is gone once the hub is left, so a replacement for
 * executaModal copies its state into the fixture's fields and the tests assert on the copies. The
 * number of seeded products picks the path: none gives a message, one is used directly, two are
 * offered in the grid.
 */
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include "platform/core/format.h"
#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/nfce_5949.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/station/emitente.h"
#include "registro_tela_fixture.h"

using namespace tela_venda_teste;

namespace {

// The NFC-e of Decree 56670/22 over two receipts of customer 7, on the instalment-payment products the
// test seeds (none, one or two).
class NFCe5949NaTela : public RegistroNaTela
{
protected:
    // Reads produtos, so its value must be set before the seeding; the derived fixtures do it in
    // their constructors. The two descriptions differ in wording and case, yet both count as
    // instalment payment.
    void maisProdutos() override
    {
        if (produtos >= 1)
            rotinas_teste::produto({901, QStringLiteral("Pagamento de Prestação")});
        if (produtos >= 2)
            rotinas_teste::produto({902, QStringLiteral("PAGAMENTO DE CREDIÁRIO")});
    }

    bool criaNoRS()
    {
        if (!criaELiga())
            return false;
        // UF is static and decides whether the sale is generated at all; the tests change it again
        // to try another state.
        TEmitente::UF = QStringLiteral("RS");
        // The grid test checks keyboard focus, which needs an active window.
        tela->activateWindow();
        if (!QTest::qWaitForWindowActive(tela.get()))
            return false;
        // F3 shows the closing hub: the test sees the sale as it stands then and leaves the hub.
        registro->executaModal = [this](QDialog &janela) {
            // These are copies, not references: leaving the hub gives the sale up, and nothing
            // could be read from it afterwards.
            janelasFechamento << janela.objectName();
            abertosAoFechar = registro->venda()->gravacao().Aberta.itens;
            clienteAoFechar = registro->venda()->gravacao().Aberta.cliente;
            itensAoFechar = abertosAoFechar.quantidade();
            linhasGradeAoFechar = tela->GridCupom->model()->rowCount();
            // The description is read back from the text of the first grid row, so this checks
            // what the screen shows and not only the items in memory.
            descricaoAoFechar =
                LeLinhaCupom(tela->GridCupom->model()->index(0, 0).data().toString()).descricao;
            bNFCe5949AoFechar = tela->bNFCe_5949;
            // While the open sale's items form that NFC-e, the screen's other actions are refused.
            hook->clear();
            gerandoAoFechar = registro->GerandoNFCe_CFOP5949();
            mensagemAoFechar = hook->texts().value(0);
            // Stands for the operator leaving the hub without finishing, which makes the screen
            // drop the sale.
            return int(QDialog::Rejected);
        };
        return true;
    }

    QList<TNFCe_Decreto56670_22> recibos()
    {
        // The ids are consecutive so that the item at index i can be checked against 41 + i.
        return {{41, 7, platform::Currency::fromDouble(120.5)},
                {42, 7, platform::Currency(80)}};
    }

    int produtos = 1;
    QStringList janelasFechamento;
    // -1 means the hub was never shown; zero would mean it opened over an empty sale.
    int itensAoFechar = -1;
    bool bNFCe5949AoFechar = false;
    TItensVendaAberta abertosAoFechar;
    tavil::pos::TClienteAberto clienteAoFechar;
    int linhasGradeAoFechar = -1;
    QString descricaoAoFechar, mensagemAoFechar;
    bool gerandoAoFechar = false;
};

TEST_F(NFCe5949NaTela, OneItemPerReceiptMarkedAndClosedAsF3Does)
{
    ASSERT_TRUE(criaNoRS());
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    registro->GeraNFCe5949(recibos());
    // The closing hub was shown over the two items, while the flag was set; it is cleared afterwards.
    EXPECT_EQ(janelasFechamento.size(), 1);
    EXPECT_EQ(itensAoFechar, 2);
    EXPECT_TRUE(bNFCe5949AoFechar);
    EXPECT_FALSE(tela->bNFCe_5949);
    const TItensVendaAberta &abertos = abertosAoFechar;
    ASSERT_EQ(abertos.quantidade(), 2);
    // Each item mirrors the receipt at the same position, with quantity 1 and the receipt's value
    // as unit price: item 0 is 120,50 for receipt 41, item 1 is 80,00 for receipt 42.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TItemVendaPdv &itens = abertos.linhas.at(std::size_t(i));
        EXPECT_EQ(itens.idIdentificador, 901);
        EXPECT_EQ(itens.quantidade, platform::Currency(1));
        EXPECT_EQ(FormataNumero(itens.unitario), i == 0 ? QStringLiteral("120,50") : QStringLiteral("80,00"));
        EXPECT_EQ(itens.cfop, QStringLiteral("5949"));
        EXPECT_EQ(itens.aberto.codigoBeneficio, QStringLiteral("RS052999"));
        EXPECT_EQ(itens.aberto.codigoBeneficioCfe, QStringLiteral("RS052999"));
        EXPECT_EQ(itens.aberto.codigoBeneficioCfop, 0);
        EXPECT_EQ(itens.idContaReceberRemessa, 41 + i);
        EXPECT_EQ(itens.aberto.cst, QStringLiteral("090"));
        EXPECT_EQ(itens.aberto.cstPis, QStringLiteral("99"));
        EXPECT_EQ(itens.aberto.cstCofins, QStringLiteral("99"));
    }
    // The customer of the sale comes from the receipts.
    EXPECT_EQ(clienteAoFechar.idCliente, 7);
    EXPECT_FALSE(clienteAoFechar.atacado);
    EXPECT_EQ(clienteAoFechar.perfilDeRisco, QStringLiteral("N"));
    EXPECT_EQ(linhasGradeAoFechar, 2);
    EXPECT_EQ(descricaoAoFechar, QStringLiteral("Pagamento de Prestação"));
    EXPECT_TRUE(gerandoAoFechar);
    EXPECT_EQ(mensagemAoFechar, QString::fromUtf8(kMsgOpcaoNaoPermitidaNFCe5949));
    // The hub left without finishing gives that sale up, without a question.
    EXPECT_FALSE(tela->bCupomAberto);
    // Either no sale object or a closed one counts as no sale.
    EXPECT_TRUE(registro->venda() == nullptr || !registro->venda()->aberta());
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("Caixa Livre"));
    hook->clear();
    // The same call that was refused inside the hub now returns false and shows nothing.
    EXPECT_FALSE(registro->GerandoNFCe_CFOP5949());
    EXPECT_TRUE(hook->texts().isEmpty());
}

class NFCe5949SemProduto : public NFCe5949NaTela
{
protected:
    // GoogleTest runs the constructor before SetUp, so the value is in place before the products
    // are seeded.
    NFCe5949SemProduto() { produtos = 0; }
};

// Two matching products leave no single answer, which forces the choice in the grid.
class NFCe5949DoisProdutos : public NFCe5949NaTela
{
protected:
    NFCe5949DoisProdutos() { produtos = 2; }
};

TEST_F(NFCe5949SemProduto, OutsideRioGrandeDoSulOrWithoutTheProductNothingOpens)
{
    ASSERT_TRUE(criaNoRS());
    registro->GeraNFCe5949(recibos());
    // In RS, the missing product is reported and no sale opens.
    EXPECT_EQ(hook->texts().value(0), QString::fromUtf8(kMsgSemProdutoNFCe5949));
    EXPECT_FALSE(tela->bCupomAberto);
    hook->clear();
    // Outside RS the call ends without a message, even though the product is still missing. UF
    // stays SC for the empty list as well.
    TEmitente::UF = QStringLiteral("SC");
    registro->GeraNFCe5949(recibos());
    registro->GeraNFCe5949({});
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_TRUE(janelasFechamento.isEmpty());
    // No sale open, no flag: the other actions go on.
    EXPECT_FALSE(registro->GerandoNFCe_CFOP5949());
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(NFCe5949DoisProdutos, TwoProductsAreChosenInTheGridAndEscEnds)
{
    ASSERT_TRUE(criaNoRS());
    QTableWidget *g = tela->DBGridProdutos;
    QStringList linhas;
    bool focada = false;
    // The choice is asked with the grid already on screen.
    bool gradeNoAviso = false;
    // Runs at the moment a message is shown, the only time the order of grid and message can be
    // seen. It captures locals by reference, so it is removed once checked.
    hook->aoMostrar = [&](const test::RecordingMessageHook::Entry &e) {
        if (e.text == QString::fromUtf8(kMsgEscolhaProdutoNFCe5949))
            gradeNoAviso = g->isVisible();
    };
    // Esc in the grid: no sale.
    QTimer::singleShot(0, g, [&] {
        // Column 0 holds the product's number and column 1 its description.
        for (int i = 0; i < g->rowCount(); ++i)
            linhas << g->item(i, 0)->text() + QStringLiteral(" ") + g->item(i, 1)->text();
        focada = g->hasFocus();
        salvaTela(tela.get(), QStringLiteral("pos_nfce5949_escolha"));
        QTest::keyClick(g, Qt::Key_Escape);
    });
    // Does not return until the choice in the grid has ended. The zero timer queued above fires
    // while it waits and presses the key, so it must be set before this call.
    registro->GeraNFCe5949(recibos());
    EXPECT_EQ(hook->texts().value(0), QString::fromUtf8(kMsgEscolhaProdutoNFCe5949));
    EXPECT_TRUE(gradeNoAviso);
    hook->aoMostrar = {};
    EXPECT_TRUE(focada);
    EXPECT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.contains(QStringLiteral("902 PAGAMENTO DE CREDIÁRIO")));
    EXPECT_FALSE(g->isVisible());
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_FALSE(tela->bNFCe_5949);
    EXPECT_TRUE(janelasFechamento.isEmpty());

    // The row of 902 chosen with the arrows and Enter: both items on it.
    hook->answers = {platform::AnswerNo};
    QTimer::singleShot(0, g, [&] {
        // The order of the rows is not assumed: Down is pressed until the current row is 902.
        while (g->item(g->currentRow(), 0)->text() != QStringLiteral("902"))
            QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Return);
    });
    registro->GeraNFCe5949(recibos());
    // It was still -1 after Esc, so the 2 comes from this second run.
    EXPECT_EQ(itensAoFechar, 2);
    for (const TItemVendaPdv &itens : abertosAoFechar.linhas)
        EXPECT_EQ(itens.idIdentificador, 902);
    EXPECT_FALSE(tela->bCupomAberto);
    // The arrows and Enter were taken by the grid and left nothing in the command field.
    EXPECT_TRUE(tela->EditComando->text().isEmpty());
}

} // namespace

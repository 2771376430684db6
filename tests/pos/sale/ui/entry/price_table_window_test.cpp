/*
 * Exercises the choice of a price table on the sale screen and its effect on the lines entered
 * afterwards. Alt+P opens the window, which a replacement for executaModal answers with keys; the
 * chosen table then goes to the footer, the sale's header and each new line it applies to. A
 * customer asked for at the opening can bring a table as well, and that one locks the choice.
 * Lines already entered keep their prices, and cancelling the sale clears the table.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "../../../../shared/routines/prices/price_tables_fixture.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/price_table_window.h"
#include "registro_tela_fixture.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/prices/ui/price_table_frame.h"

using namespace tela_venda_teste;

namespace {

// Table 1 takes 10 % off through the discount, table 3 5 % off through the unit value.
class TabelaPrecoNaTela : public RegistroNaTela
{
protected:
    void maisProdutos() override
    {
        // Starts from an empty table, so the window lists just the three rows inserted here.
        test::TestDatabase::instance().emptyTables({"TB_EST_TAB_PRECO"});
        test::InsereTabelaPreco(conexao(), 1, QStringLiteral("DESCONTO 10"), 0, 0, QStringLiteral("10"));
        // The 1 makes this table lower the unit value; the other two have 0 there and give a
        // discount.
        test::InsereTabelaPreco(conexao(), 3, QStringLiteral("UNITARIO 5"), 0, 1, QStringLiteral("5"));
        // The last argument is the minimum quantity: the 10 % applies only once the item passes 5
        // units.
        test::InsereTabelaPreco(conexao(), 4, QStringLiteral("ATACADO 5"), 0, 0, QStringLiteral("10"),
                                QStringLiteral("5"));
    }

    // Alt+P with the window answered by `escolhe` (the table's name to take, empty: ESC).
    void altP(const QString &escolhe)
    {
        // Must be in place before the key is sent, because the window is run from inside the key
        // press. A dialog of another type is simply rejected.
        registro->executaModal = [this, escolhe](QDialog &d) {
            auto *janela = dynamic_cast<TFTabelaPrecos *>(&d);
            if (!janela)
                return int(QDialog::Rejected);
            // Stays at zero when Alt+P is refused before the window appears.
            ++mostradas;
            janela->show();
            QTableWidget *g = janela->fraPesqTabelaPrecos->DBGridTabPreco;
            // Focus is required only if the application has a focus widget at all, as the window
            // may not be active.
            EXPECT_TRUE(g->hasFocus() || !QApplication::focusWidget());
            linhas.clear();
            for (int i = 0; i < g->rowCount(); ++i)
                linhas << g->item(i, 0)->text();
            if (escolhe.isEmpty()) {
                // Moves to another row first, so ESC has a changed selection to discard.
                QTest::keyClick(g, Qt::Key_Down);
                QTest::keyClick(janela, Qt::Key_Escape);
            } else {
                // The row is looked up by name, so the order of the list does not matter.
                g->setCurrentCell(int(linhas.indexOf(escolhe)), 0);
                salvaTela(janela, QStringLiteral("pos_tabela_precos"));
                QTest::keyClick(janela, Qt::Key_F3);
            }
            janela->hide();
            return janela->result();
        };
        QTest::keyClick(tela->EditComando, Qt::Key_P, Qt::AltModifier);
    }

    // Valid only while the registro has a sale object. It returns the live items, so each call
    // sees the lines entered so far.
    TItensVendaAberta &itens() { return registro->venda()->gravacao().Aberta.itens; }

    int mostradas = 0;
    QStringList linhas;
};

TEST_F(TabelaPrecoNaTela, WithManualTablesOffAltPOnlyTellsSo)
{
    ASSERT_TRUE(criaELiga());
    altP(QStringLiteral("DESCONTO 10"));
    EXPECT_EQ(mostradas, 0);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("A opção \"") +
                                        shared::TPesqTabelaPrecos::Descr_Opcao_TabPreco() +
                                        QStringLiteral("\" não está habilitada."));
}

TEST_F(TabelaPrecoNaTela, TheChosenTablePricesTheNextItemsAndGoesWithTheSale)
{
    ASSERT_TRUE(criaELiga());
    // The option is off by default, as the previous test relies on.
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    altP(QStringLiteral("DESCONTO 10"));
    EXPECT_EQ(mostradas, 1);
    EXPECT_TRUE(linhas.contains(QStringLiteral("UNITARIO 5")));
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 1);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("1 - DESCONTO 10"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.idTabelaPreco, 1);
    digita(QStringLiteral("2*123"));
    ASSERT_EQ(itens().quantidade(), 1);
    // The unit value stays at 4,00 and the table acts on the discount: 2 x 4,00 = 8,00, and 10 %
    // of that is 0,80.
    EXPECT_EQ(FormataNumero(itens().linhas.back().unitario), QStringLiteral("4,00"));
    EXPECT_EQ(FormataNumero(itens().linhas.back().descontoItem), QStringLiteral("0,80"));
    EXPECT_EQ(itens().linhas.back().idTabelaPreco, 1);

    // ESC keeps the table in use.
    altP(QString());
    // The number on the screen side and the one in the price table object must stay equal.
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 1);
    EXPECT_EQ(registro->tabelaPrecos()->Tabela_Preco(), 1);

    // Another table with items in the sale: the question, then only the next items take it.
    hook->clear();
    // The question comes up because the sale already has an item; without a yes the table would
    // not change.
    hook->answers = {platform::AnswerYes};
    altP(QStringLiteral("UNITARIO 5"));
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("Atenção:\r\nDeseja alterar a Tabela de Preços?"));
    EXPECT_EQ(hook->texts().value(1),
              QStringLiteral("Somente os próximos lançamentos serão calculados com a tabela indicada."));
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("3 - UNITARIO 5"));
    digita(QStringLiteral("124"));
    ASSERT_EQ(itens().quantidade(), 2);
    // Here the unit value itself drops, 5,00 less 5 % = 4,75, and the discount stays at zero.
    EXPECT_EQ(FormataNumero(itens().linhas.back().unitario), QStringLiteral("4,75"));
    EXPECT_EQ(FormataNumero(itens().linhas.back().descontoItem), QStringLiteral("0,00"));
    EXPECT_EQ(itens().linhas.back().idTabelaPreco, 3);
    // The first line keeps the discount of the table it was entered with.
    EXPECT_EQ(FormataNumero(itens().linhas.front().descontoItem), QStringLiteral("0,80"));

    // The screen back in its free state: no table, no window.
    tela->CancelaVendaAtual(false);
    // The object exists only while the screen is in a sale, so code that uses it must allow for
    // null.
    EXPECT_EQ(registro->tabelaPrecos(), nullptr);
    EXPECT_EQ(registro->FID_Tab_Preco_Manual, 0);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("Nenhuma"));
}

} // namespace

namespace {

// The customer asked at the opening (NFCE_CLIENTE_ABERTURA_CUPOM "S"): customer 5 of table 3.
TEST_F(TabelaPrecoNaTela, TheCustomerAskedAtTheOpeningBringsItsTable)
{
    ASSERT_TRUE(criaELiga());
    estacao_teste::parametro(QStringLiteral("NFCE_CLIENTE_ABERTURA_CUPOM"), QStringLiteral("S"));
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    // Both options are on, so the refusal of Alt+P below comes from the customer's table and not
    // from a disabled option.
    tela->Configuracoes.bUsarTab_Preco_Cliente = true;
    hook->answers = {platform::AnswerNo};
    int perguntas = 0;
    // Takes the place of the customer question and answers with the customer's fields;
    // ID_TAB_PRECO is what selects the table.
    registro->clienteAbertura = [&] {
        ++perguntas;
        return QMap<QString, QVariant>{{QStringLiteral("ID_CLIENTE"), 5}, {QStringLiteral("ID_TAB_PRECO"), 3}};
    };
    hook->clear();
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cliente.idCliente, 5);
    // The customer's table is kept in a field of its own, apart from the one chosen by hand.
    EXPECT_EQ(registro->FID_Tab_Preco_Cliente, 3);
    EXPECT_EQ(tela->lblRodape_NomeTabPreco->text(), QStringLiteral("3 - UNITARIO 5"));
    digita(QStringLiteral("124"));
    EXPECT_EQ(FormataNumero(itens().linhas.front().unitario), QStringLiteral("4,75"));
    // The customer's table cannot be changed with Alt+P.
    altP(QStringLiteral("DESCONTO 10"));
    EXPECT_EQ(mostradas, 0);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("A tabela de preço do cliente está definida para este documento e não pode ser alterada."));
}

} // namespace

namespace {

// Above 5 units: the later line that reached the minimum keeps the earlier one from being cancelled.
TEST_F(TabelaPrecoNaTela, AnItemUnderALaterTableLineIsKept)
{
    ASSERT_TRUE(criaELiga());
    // Turns off the password for cancelling an item, so the commands below act at once.
    estacao_teste::parametro(QStringLiteral("NFCE_SENHA_CANCELAMENTO_ITEM"), QStringLiteral("N"));
    tela->Configuracoes.bUsarTab_Preco_Manual = true;
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    altP(QStringLiteral("ATACADO 5"));
    digita(QStringLiteral("3*123"));
    digita(QStringLiteral("3*123"));
    ASSERT_EQ(itens().quantidade(), 2);
    // The first 3 units do not pass the minimum of 5 and get no table. The second 3 bring the item
    // to 6, so only that line takes table 4.
    EXPECT_EQ(itens().linhas.front().idTabelaPreco, 0);
    EXPECT_EQ(itens().linhas.back().idTabelaPreco, 4);
    hook->clear();
    digita(QStringLiteral("-1"));
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("Há lançamento posterior desse item com Tabela de Preço aplicada.\r\n\r\nExclua "
                             "primeiramente o último item com Tabela de Preço aplicada."));
    EXPECT_EQ(itens().quantidade(), 2);
    // The later line first, then the earlier one.
    digita(QStringLiteral("-2"));
    // The same command passes now, since no later line of the item has a table applied.
    digita(QStringLiteral("-1"));
    EXPECT_EQ(itens().quantidade(), 0);
}

} // namespace

/*
 * Checks the routines that record production orders, the components they use with lots and
 * serials, and the resulting stock movements, against a test database. The fixture empties the
 * tables and inserts the same six products before each of its tests, which then read the
 * quantities back with SQL. Writes go through a transaction owned by the test, and the routines
 * leave commit and rollback to it. The last two tests use no fixture: they call the validation and
 * the message routine directly and look only at the result and the texts shown.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/lines/composition.h"
#include "items_fixture.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using namespace tavil::test::items;
using platform::Currency;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

Currency Estoque(int ident)
{
    return Moeda(QStringLiteral("SELECT QTD_ATUAL FROM TB_EST_PRODUTO WHERE ID_IDENTIFICADOR = ?"), {ident});
}

// The argument is pasted in after FROM, so a caller can add a WHERE clause to the table name, as
// the first test does.
int Conta(const QString &tabela)
{
    return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

class RegistrosComposicao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LimpaTabelas();
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PREVENDA_ITEM_FICHATEC"), QStringLiteral("TB_PREVENDA_ITEM_PIZZA"),
             QStringLiteral("TB_PREVENDA_ITEM"), QStringLiteral("TB_EST_FICHATECNICA")});
        shared::ConexaoPrincipal = &Conexao();
        hook = test::RecordingMessageHook::install();
        // The last value of each product is its opening stock, the base of the expected figures:
        // 100 for the inputs 601, 602 and 605, and 0 for the pizza and its flavours.
        InsereProduto({600, 600, QStringLiteral("PIZZA"), {}, 40, 0});
        InsereProduto({601, 601, QStringLiteral("QUEIJO"), {}, 30, 100});
        InsereProduto({602, 602, QStringLiteral("CEBOLA"), {}, 6, 100});
        InsereProduto({603, 603, QStringLiteral("SABOR CALABRESA"), {}, 0, 0});
        InsereProduto({604, 604, QStringLiteral("SABOR MUSSARELA"), {}, 0, 0});
        InsereProduto({605, 605, QStringLiteral("CALABRESA"), {}, 20, 100});
    }

    // Leaving tamanho out stores a null size, and such a line counts for an item without a size.
    // The quantity is the amount for one unit of the product.
    void Ficha(int idEstoque, int insumo, double qtd, int ordem, QVariant tamanho = {})
    {
        Executa(
            Conexao(),
            QStringLiteral("INSERT INTO TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD, ID_TAMANHO,"
                           " ORDEM) VALUES (?, ?, ?, ?, ?)"),
            {idEstoque, insumo, qtd, tamanho, ordem});
    }
    void ItemPreVenda(int idItem, int idPreVenda, int ident, double qtd, QVariant tamanho = {},
                      const QString &cancelado = QStringLiteral("N"))
    {
        Executa(Conexao(),
                QStringLiteral("INSERT INTO TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM,"
                               " ID_TAMANHO, ITEM_CANCEL) VALUES (?, ?, ?, ?, ?, ?)"),
                {idItem, idPreVenda, ident, qtd, tamanho, cancelado});
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

// A composition of 0 is stored as null. An item key of 0 leaves the choice of key to the routine,
// which returns an id above zero for both items.
TEST_F(RegistrosComposicao, ProducaoSemComposicaoEItensUsadosNaTransacaoDoChamador)
{
    platform::db::Transaction t(Conexao());
    const int id = shared::tFuncoesComposicao::Grava(t, 0, 600, Currency(3), QStringLiteral("PV 9, item 1"));
    ASSERT_GT(id, 0);
    const int usado =
        shared::tFuncoesComposicao::Grava_Item(t, 601, id, 0, Currency(30), Currency(15), Currency(2));
    const int vazio =
        shared::tFuncoesComposicao::Grava_Item(t, 602, id, 0, Currency(), Currency(), Currency());
    ASSERT_GT(usado, 0);
    ASSERT_GT(vazio, 0);
    // Only lot 7 has a quantity above zero, so it alone gets a row; the call still returns true
    // with the zero and negative entries in the list.
    EXPECT_TRUE(shared::tFuncoesComposicao::GravaLote_Item(
        t, {{7, Currency(2), 0}, {8, Currency(), 0}, {9, Currency(-1), 0}}, usado));
    EXPECT_TRUE(shared::tFuncoesComposicao::GravaSerial_Item(t, {{5, 0}}, usado));
    t.commit();

    EXPECT_TRUE(
        Valor(QStringLiteral("SELECT ID_COMPOSICAO FROM TB_EST_COMP_PRODUCAO WHERE ID_COMPPRO = ?"), {id})
            .isNull());
    // The four columns are joined in one text: the observation, then S, M and 000:00. In SQL a
    // null in any of them would make the whole text null, so the check also shows that all are
    // filled.
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO || GERADO || MONTADO || TEMPO_PRODUCAO FROM"
                                   " TB_EST_COMP_PRODUCAO WHERE ID_COMPPRO = ?"),
                    {id})
                  .toString(),
              QStringLiteral("PV 9, item 1SM000:00"));
    EXPECT_EQ(Estoque(600), Currency(3));
    EXPECT_EQ(Estoque(601), Currency(98));
    EXPECT_EQ(Estoque(602), Currency(100)); // a zero quantity is recorded and leaves the stock alone
    EXPECT_EQ(Conta(QStringLiteral("TB_EST_COMP_ITEM_USADO WHERE ID_COMPPROD = ") + QString::number(id)), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT LIST(ID_LOTE) FROM TB_EST_LOTE_BX WHERE ID_ITEMCOMP = ?"), {usado})
                  .toString(),
              QStringLiteral("7"));
    EXPECT_EQ(Conta(QStringLiteral("TB_EST_SERIAL_BX")), 1);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(RegistrosComposicao, FalhaMostraOPassoEDeixaADecisaoAoChamador)
{
    // As a caller does: the messages kept while the transaction is open, shown after the rollback.
    shared::TMensagensAdiadas mensagens;
    platform::db::Transaction t(Conexao());
    const int id = shared::tFuncoesComposicao::Grava(t, 0, 600, Currency(1), {});
    ASSERT_GT(shared::tFuncoesComposicao::Grava_Item(t, 601, id, 77, Currency(), Currency(), Currency(1)), 0);
    // the same key again: the row cannot be written
    EXPECT_EQ(shared::tFuncoesComposicao::Grava_Item(t, 602, id, 77, Currency(), Currency(), Currency(1)), 0);
    // The failed call has returned 0 but no dialog has appeared, so the transaction is not held
    // open while a user reads the message.
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(Moeda(QStringLiteral("SELECT QTD_ATUAL FROM TB_EST_PRODUTO WHERE ID_IDENTIFICADOR = 602"), {}),
              Currency(100));
    t.rollback();
    mensagens.Mostra(true);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(
        QStringLiteral("Encontramos um erro na gravação da tabela de itens da composição. \r\n")));
    // The first item had been written and had taken 1 from product 601; the rollback undoes both,
    // together with the production order.
    EXPECT_EQ(Conta(QStringLiteral("TB_EST_COMP_PRODUCAO")), 0);
    EXPECT_EQ(Estoque(601), Currency(100));
}

TEST_F(RegistrosComposicao, FichaTecnicaDaPreVendaComSaboresEInsumosRetirados)
{
    Ficha(600, 601, 0.2, 1);    // the pizza itself: cheese
    Ficha(600, 602, 0.1, 2);    // and onion, which the customer removed from the item
    Ficha(603, 605, 0.3, 1);    // calabresa flavour
    Ficha(603, 602, 0.05, 2);   // its onion stays
    // The pre-sale item below has no size, so neither sized line is used. With the size 2 line,
    // 601 would end at 99.2 instead of 99.6.
    Ficha(604, 601, 0.4, 1, 2); // mussarela flavour, only for size 2
    Ficha(604, 601, 0.5, 1, 3); // not this size
    ItemPreVenda(10, 9, 600, 2);
    // Each flavour covers half of the pizza, so for the item's quantity of 2 a flavour's inputs
    // are multiplied by 2 x 0.5 = 1.
    for (int sabor : {603, 604})
        Executa(
            Conexao(),
            QStringLiteral("INSERT INTO TB_PREVENDA_ITEM_PIZZA (ID_ITEM_PIZZA, ID_ITEMPREV, ID_IDENTIFICADOR,"
                           " QTD) VALUES (?, 10, ?, 0.5)"),
            {sabor - 602, sabor});
    // A null ID_ITEM_PIZZA ties the removal to the pizza's own sheet. The 0.1 x 2 of onion from
    // there is not used, while the 0.05 x 1 of flavour 603 is, hence 99.95.
    Executa(Conexao(), QStringLiteral("INSERT INTO TB_PREVENDA_ITEM_FICHATEC (ID_ITEMPREV, ID_IDENT_INSUMO,"
                                      " ID_ITEM_PIZZA) VALUES (10, 602, NULL)"));
    // The rows to be ignored have quantities 5, 7 and 1, so counting any of them would move the
    // stock of 600 away from the expected 2.
    ItemPreVenda(11, 9, 600, 5, {}, QStringLiteral("S")); // cancelled
    ItemPreVenda(12, 9, 600, 7);                          // left out by the caller
    ItemPreVenda(13, 8, 600, 1);                          // another pre-sale

    platform::db::Transaction t(Conexao());
    EXPECT_TRUE(shared::tFuncoesComposicao::Baixa_FichaTecnica(t, 9, {12}));
    t.commit();

    ASSERT_EQ(Conta(QStringLiteral("TB_EST_COMP_PRODUCAO")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM TB_EST_COMP_PRODUCAO")).toString(),
              QStringLiteral("PV 9, item 10"));
    EXPECT_EQ(Estoque(600), Currency(2));
    // cheese 0,2 × 2 of the item, calabresa 0,3 × 1 and onion 0,05 × 1 of the flavour; size 3 not used
    EXPECT_EQ(Estoque(601), Currency::fromDouble(99.6));
    EXPECT_EQ(Estoque(605), Currency::fromDouble(99.7));
    EXPECT_EQ(Estoque(602), Currency::fromDouble(99.95));
    EXPECT_EQ(Conta(QStringLiteral("TB_EST_COMP_ITEM_USADO")), 3);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// The item is of size 2 and the sheet has a line only for size 1. That is no failure: the call
// returns true and opens no production order.
TEST_F(RegistrosComposicao, ItemSemFichaDoTamanhoNaoRegistraNada)
{
    Ficha(600, 601, 0.2, 1, 1);
    ItemPreVenda(20, 30, 600, 1, 2);
    platform::db::Transaction t(Conexao());
    EXPECT_TRUE(shared::tFuncoesComposicao::Baixa_FichaTecnica(t, 30, {}));
    t.commit();
    EXPECT_EQ(Conta(QStringLiteral("TB_EST_COMP_PRODUCAO")), 0);
    EXPECT_EQ(Estoque(601), Currency(100));
}

// Product 600 appears in both lines but is produced once, so its stock rises by 4, not 8. The
// inputs are given per unit: 0.25 x 4 = 1 of 601 and 1 x 4 = 4 of 602.
TEST_F(RegistrosComposicao, FichaAdicionalProduzEConsomePelaQuantidade)
{
    platform::db::Transaction t(Conexao());
    EXPECT_TRUE(shared::tFuncoesComposicao::Baixa_FichaTecnica_Adicional(
        t, {{600, 601, Currency::fromDouble(0.25)}, {600, 602, Currency(1)}}, Currency(4),
        QStringLiteral("X")));
    t.commit();
    EXPECT_EQ(Estoque(600), Currency(4));
    EXPECT_EQ(Estoque(601), Currency(99));
    EXPECT_EQ(Estoque(602), Currency(96));
}

TEST(ValidarItensComposicao, CasosDaLista)
{
    auto hook = test::RecordingMessageHook::install();
    // Builds a component that takes 2 per unit; with the 3 units passed to the validation, the
    // need is 6. The messages show the name without the spaces around it.
    const auto comp = [](int status, double atual, const QString &lote, const QString &serie, double uso) {
        shared::TComponenteProducao c;
        c.idIdentificador = 1;
        c.descEstoque = QStringLiteral(" LEITE ");
        c.status = status;
        c.qtItem = Currency(2);
        c.qtdAtual = Currency::fromDouble(atual);
        c.controlaLoteVenda = lote;
        c.gradeSerie = serie;
        c.qtdUso = Currency::fromDouble(uso);
        c.vinculo = 5;
        return c;
    };
    const QString N = QStringLiteral("N"), S = QStringLiteral("S");
    // The last value ties a lot to a component through vinculo. Component 5 has lots 1 and 2, 3 +
    // 1 = 4 in total, and one serial; the 9 of lot 3 belong to 6 and must not count.
    const std::vector<shared::TLoteBaixaItem> lotes = {
        {1, Currency(3), 5}, {2, Currency(1), 5}, {3, Currency(9), 6}};
    const std::vector<shared::TSerialBaixaItem> seriais = {{1, 5}, {2, 6}};
    // A stock of 6 just meets the need of 6, but 1 already pending for the same product makes it
    // short. A pending amount for product 2 changes nothing, and a stock of 5 passes when verSaldo
    // is false.
    struct Caso
    {
        shared::TComponenteProducao c;
        std::vector<shared::TMateriaPrimaPendente> pendente;
        // With mostra false the serial case fails silently, yet the message about selecting an
        // item still appears. A component with status 0 counts as not selected and is not checked
        // for lots or serials.
        bool verSaldo, mostra, valido;
        QString mensagem;
    } casos[] = {
        {comp(1, 6, N, N, 0), {}, true, true, true, {}},
        {comp(1, 6, N, N, 0),
         {{1, Currency(1)}},
         true,
         true,
         false,
         QStringLiteral("Quantidade em estoque insuficiente para realizar essa operação.\r\n"
                        "Confira os itens apresentados em vermelho.")},
        {comp(1, 6, N, N, 0), {{2, Currency(1)}}, true, true, true, {}},
        {comp(1, 5, N, N, 0), {}, false, true, true, {}},
        {comp(1, 100, S, N, 4), {}, true, true, true, {}},
        {comp(1, 100, S, N, 5),
         {},
         true,
         true,
         false,
         QStringLiteral(
             "A quantidade de lotes necessários para o item LEITE é 5.\r\n"
             "A quantidade total de lotes informado é 4.\r\n\r\nAjuste a quantidade de lotes informada.")},
        {comp(1, 100, N, S, 2),
         {},
         true,
         true,
         false,
         QStringLiteral(
             "A quantidade de seriais necessários para o item LEITE é 2.\r\n"
             "A quantidade total de seriais marcados é 1.\r\n\r\nAjuste a quantidade de seriais marcados.")},
        {comp(1, 100, N, S, 2), {}, true, false, false, {}},
        {comp(0, 0, S, S, 9),
         {},
         true,
         false,
         false,
         QStringLiteral("Selecione pelo menos 1 item para a composição.")},
    };
    for (const Caso &caso : casos) {
        // Texts pile up in the hook, so without this a case that shows nothing would be compared
        // with the message of an earlier one.
        hook->clear();
        EXPECT_EQ(shared::tFuncoesComposicao::Validar_ItensComposicao(
                      {caso.c}, lotes, seriais, caso.pendente, Currency(3), caso.verSaldo, caso.mostra),
                  caso.valido)
            << caso.mensagem.toStdString();
        EXPECT_EQ(hook->texts().isEmpty() ? QString() : hook->texts().last(), caso.mensagem);
    }
}

TEST(MsgNaoAlterar, TextoComESemMontagem)
{
    auto hook = test::RecordingMessageHook::install();
    shared::tFuncoesComposicao::Msg_NaoAlterar(false);
    shared::tFuncoesComposicao::Msg_NaoAlterar(true);
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Item não permite edição da Composição."),
                                          QStringLiteral("Item não permite edição da Composição.\r\n"
                                                         "A Composição será montada automaticamente.")}));
}

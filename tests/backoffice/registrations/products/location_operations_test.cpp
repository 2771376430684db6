// The location dialogs' operations and the location frame of a document item, on the real engine.
#include "product_fixture.h"

#include "backoffice/registrations/products/location_operations.h"
#include "backoffice/registrations/products/product_catalogues.h"
#include "platform/db/db_error.h"

namespace tavil::test {
namespace {

using backoffice::TTransferenciaLocal;
using platform::Currency;

// Each test starts with identifier 50 in two locations: 10 units in the first, which is its
// default, and 4 in the second, 1 of them reserved. The third location is active but has no row
// for the product, and the fourth is inactive. The ids vector keeps their keys in that order.
class LocationOperationsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_PED_VENDA_ITEM", "TB_OS_ITEM"});
        for (const char *nome : {"PRATELEIRA A", "DEPOSITO B", "LOJA C", "ANTIGO D"}) {
            shared::TLocaisEstoque locais(&conexao());
            // Key 0 marks a new location; the insertion fills in the real key, which is collected
            // below. Only "ANTIGO D" ends in D and so becomes inactive.
            locais.local = {0, QLatin1String(nome),
                            QString::fromLatin1(nome).endsWith(QLatin1Char('D')) ? QStringLiteral("I")
                                                                                 : QStringLiteral("A")};
            ASSERT_TRUE(locais.incluirLocal());
            ids.push_back(locais.local.idLocal);
        }
        // The result is empty on success and carries a message on refusal, hence ASSERT_FALSE. The
        // flag before the employee makes the location the default.
        ASSERT_FALSE(backoffice::IncluiLocalProduto(conexao(), 50, ids[0], Currency(10), true, 1));
        ASSERT_FALSE(backoffice::IncluiLocalProduto(conexao(), 50, ids[1], Currency(4), false, 1));
        // Set directly in the table, so the transfer tests can show that the destination's
        // reserved quantity survives.
        exec(QStringLiteral("update TB_EST_PRODUTO_LOCAIS set QTD_RESERVADA = 1 where ID_LOCAL = %1")
                 .arg(ids[1]));
    }

    // Gives quantity, reserved quantity and default flag in one text, such as "10.00 0.00 S". The
    // casts fix two decimals.
    QString linha(int local)
    {
        return le(QStringLiteral("select cast(QTD_LOCAL as numeric(18,2)) || ' ' || cast(QTD_RESERVADA as "
                                 "numeric(18,2)) || ' ' || LOCAL_PADRAO from TB_EST_PRODUTO_LOCAIS "
                                 "where ID_IDENTIFICADOR = 50 and ID_LOCAL = %1")
                      .arg(local));
    }

    // The source is the first location. Its current and reserved quantities are stated by the
    // caller, so they must match what SetUp stored there.
    TTransferenciaLocal transferencia(int destino, Currency qtd)
    {
        TTransferenciaLocal t;
        t.idIdentificador = 50;
        t.idLocalAtual = ids[0];
        t.qtdAtual = Currency(10);
        t.qtdReservada = Currency(0);
        t.idLocalDestino = destino;
        t.quantidade = qtd;
        t.idFuncionario = 1;
        return t;
    }

    std::vector<int> ids;
};

TEST_F(LocationOperationsTest, InclusionNeedsALocationAndRefusesASecondRowOfTheSameOne)
{
    auto r = backoffice::IncluiLocalProduto(conexao(), 50, 0, Currency(1), false, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QStringLiteral("Informe um Local!"));
    // A missing location is a refusal with a message, while a second row for the same location
    // fails in the database and arrives as an exception.
    EXPECT_THROW(backoffice::IncluiLocalProduto(conexao(), 50, ids[0], Currency(1), false, 1),
                 platform::db::DbError);
    EXPECT_EQ(linha(ids[0]), QStringLiteral("10.00 0.00 S"));
}

TEST_F(LocationOperationsTest, RegistryStoresLocationsAndKeepsThoseInUse)
{
    // The key is passed in and out: 0 asks for a new location and is replaced by its key, and a
    // refused save leaves it at 0.
    int id = 0;
    auto r = backoffice::GravaLocalEstoque(conexao(), id, QStringLiteral("   "), true);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Campo Descrição deve ser preenchido."));
    EXPECT_EQ(id, 0);
    r = backoffice::GravaLocalEstoque(conexao(), id, QStringLiteral(" DEPÓSITO 2 "), true);
    ASSERT_TRUE(r.gravado);
    ASSERT_GT(id, 0);
    const int novo = id;
    r = backoffice::GravaLocalEstoque(conexao(), id, QStringLiteral("DEPÓSITO 2"), false);
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(id, novo);
    EXPECT_EQ(
        le(QStringLiteral("select STATUS || DESCRICAO from TB_ESTOQUE_LOCAIS where ID_LOCAL = %1").arg(id)),
        QStringLiteral("IDEPÓSITO 2"));
    // A location a product uses stays, with the layer's message; an unused one goes.
    r = backoffice::ExcluiLocalEstoque(conexao(), ids[0]);
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Inative o cadastro"))) << r.mensagem.toStdString();
    EXPECT_TRUE(backoffice::ExcluiLocalEstoque(conexao(), novo).gravado);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_LOCAIS where ID_LOCAL = %1").arg(novo)),
              0);
}

TEST_F(LocationOperationsTest, TransferChecksInOrder)
{
    // The destination is a mark here: 0 means none chosen, and 1 is replaced by the key of the
    // second location in the loop. The last case exceeds the 10 units available by the smallest of
    // margins.
    struct Caso
    {
        int destino;
        Currency qtd;
        const char *mensagem;
        const char *foco;
    } casos[] = {
        {0, Currency(1), "Informe um local de destino!", "dbcbLocalDestino"},
        {1, Currency(0), "Quantidade para transferir deve ser maior que 0 (zero)!", "edtQtdDestino"},
        {1, Currency(-2), "Quantidade para transferir deve ser maior que 0 (zero)!", "edtQtdDestino"},
        {1, Currency::fromDouble(10.0001),
         "Quantidade de Destino deve ser menor ou igual a quantidade atual!", "edtQtdDestino"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto r = backoffice::TransfereLocal(conexao(), transferencia(c.destino ? ids[1] : 0, c.qtd));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->foco, QLatin1String(c.foco));
    }
    // After all four refusals the source row is as SetUp left it.
    EXPECT_EQ(linha(ids[0]), QStringLiteral("10.00 0.00 S"));
}

TEST_F(LocationOperationsTest, TransferOfTheWholeQuantityLeavesTheSourceAtZero)
{
    ASSERT_FALSE(backoffice::TransfereLocal(conexao(), transferencia(ids[1], Currency(10))));
    // Moving all 10 units is allowed. The emptied row isn't deleted and stays the default
    // location.
    EXPECT_EQ(linha(ids[0]), QStringLiteral("0.00 0.00 S"));
    // The destination keeps its own reserved quantity.
    EXPECT_EQ(linha(ids[1]), QStringLiteral("14.00 1.00 N"));
    // A transfer writes two history rows, one for each side, and each names a linked location.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS_HIST where TIPO_ALTERACAO = 'A' "
                             "and ID_LOCAL_VINCULADO is not null")),
        2);
}

TEST_F(LocationOperationsTest, TransferToALocationWithoutARowCreatesIt)
{
    ASSERT_FALSE(backoffice::TransfereLocal(conexao(), transferencia(ids[2], Currency(3))));
    EXPECT_EQ(linha(ids[0]), QStringLiteral("7.00 0.00 S"));
    // The new row starts with the 3 units moved, nothing reserved and not as default; the source
    // drops from 10 to 7.
    EXPECT_EQ(linha(ids[2]), QStringLiteral("3.00 0.00 N"));
}

TEST_F(LocationOperationsTest, FailingDestinationWriteLeavesBothQuantities)
{
    exec(QStringLiteral("create exception E_TESTE_LOCAL 'destino recusado'"));
    // The trigger rejects updates of the destination row only, so a change to the source would go
    // through and has to be undone by the transfer itself.
    exec(QStringLiteral("create trigger TR_TESTE_LOCAL for TB_EST_PRODUTO_LOCAIS before update as begin "
                        "if (new.ID_LOCAL = %1) then exception E_TESTE_LOCAL; end")
             .arg(ids[1]));
    EXPECT_THROW(backoffice::TransfereLocal(conexao(), transferencia(ids[1], Currency(4))),
                 platform::db::DbError);
    // The trigger uses the exception, so it has to be dropped first. Both would otherwise stay in
    // the database for the tests that follow.
    exec(QStringLiteral("drop trigger TR_TESTE_LOCAL"));
    exec(QStringLiteral("drop exception E_TESTE_LOCAL"));
    EXPECT_EQ(linha(ids[0]), QStringLiteral("10.00 0.00 S"));
    EXPECT_EQ(linha(ids[1]), QStringLiteral("4.00 1.00 N"));
    // The history is undone along with the quantities, so a failed transfer leaves no trace of a
    // movement.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS_HIST where TIPO_ALTERACAO = 'A'")),
        0);
}

TEST_F(LocationOperationsTest, DestinationListLeavesOutTheCurrentAndInactiveLocations)
{
    QStringList nomes;
    for (const auto &l : backoffice::LocaisAtivos(conexao(), ids[0]))
        nomes << l.descricao;
    EXPECT_EQ(nomes, (QStringList{"DEPOSITO B", "LOJA C"}));
}

TEST_F(LocationOperationsTest, ReservedQuantities)
{
    // The last argument is the stock to compare with; without reservations the difference is the
    // full 14.
    auto vazio = backoffice::LeReservas(conexao(), 50, Currency(14));
    EXPECT_TRUE(vazio.reservas.empty());
    EXPECT_EQ(vazio.qtdReservada, Currency(0));
    EXPECT_EQ(vazio.diferenca, Currency(14));
    exec(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM) "
                        "values (1, 9, 50, 3)"));
    exec(QStringLiteral(
        "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM) values (1, 4, 50, 2)"));
    // This item belongs to identifier 51 and must not count. For 50 the total is 3 + 2 = 5, which
    // leaves 14 - 5 = 9.
    exec(QStringLiteral(
        "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM) values (2, 5, 51, 7)"));
    auto r = backoffice::LeReservas(conexao(), 50, Currency(14));
    ASSERT_EQ(r.reservas.size(), 2u);
    // The service order is listed ahead of the sales order, although it was inserted later.
    EXPECT_EQ(r.reservas[0].tipo, QStringLiteral("ORDEM DE SERVIÇO"));
    EXPECT_EQ(r.reservas[1].numero, 9);
    EXPECT_EQ(r.qtdReservada, Currency(5));
    EXPECT_EQ(r.diferenca, Currency(9));
}

TEST_F(LocationOperationsTest, FrameTotalsTheQuantitiesToMove)
{
    // The frame works on this object, which holds the chosen entries between one query and the
    // next.
    shared::TProdutoLocais pl(&conexao());
    backoffice::TLocaisDoItem frame(pl);
    frame.consultarLocais(50);
    ASSERT_EQ(frame.linhas.size(), 2u);
    EXPECT_EQ(frame.Qtd_Movimentar, Currency(0));
    // The quantity replaces the line's earlier one and the total follows: 2 + 3 = 5, and then 2 +
    // 1 = 3.
    frame.alteraQtdMovimentar(0, Currency(2));
    frame.alteraQtdMovimentar(1, Currency(3));
    EXPECT_EQ(frame.Qtd_Movimentar, Currency(5));
    frame.alteraQtdMovimentar(1, Currency(1));
    EXPECT_EQ(frame.Qtd_Movimentar, Currency(3));
    frame.alteraQtdMovimentar(1, Currency(0));
    // Hands the lines back to the shared object, leaving out those with nothing to move, so only
    // the first location remains.
    frame.atualizarProdutoLocais();
    ASSERT_EQ(pl.produtoLocais.size(), 1u);
    EXPECT_EQ(pl.produtoLocais[0]->idLocal, ids[0]);
    // Entries given by the caller come first; the product's other active locations follow with nothing.
    frame.consultarLocais(50);
    ASSERT_EQ(frame.linhas.size(), 2u);
    EXPECT_EQ(frame.linhas[0].idLocal, ids[0]);
    EXPECT_EQ(frame.linhas[0].qtdMovimentar, Currency(2));
    EXPECT_EQ(frame.linhas[1].qtdMovimentar, Currency(0));
    EXPECT_EQ(frame.Qtd_Movimentar, Currency(2));
}

} // namespace
} // namespace tavil::test

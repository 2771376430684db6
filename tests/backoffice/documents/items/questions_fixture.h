/*
 * Gives the question tests a known starting state and short ways to fill it. SetUp points the
 * shared main connection at the test database, empties the tables involved and turns the
 * restaurant switch on; TearDown turns it off again. The insert helpers and valor() work on that
 * same connection, so the code under test sees the rows at once. A derived fixture that overrides
 * SetUp has to call this one before inserting, or its rows are deleted again.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test {

// The test database as the main connection, the restaurant switch on and the question, add-on, size and
// product tables emptied; small helpers that insert rows.
class ItemsTest : public ::testing::Test
{
protected:
    // The same object that SetUp stores in ConexaoPrincipal, so code using the global and code
    // given a connection work on the same data.
    platform::db::Connection &conn() { return TestDatabase::instance().connection(); }

    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        // Link and answer tables stand before the question table they refer to, and TB_EST_PRODUTO
        // and TB_EST_IDENTIFICADOR before TB_ESTOQUE. Keep a new table ahead of the one its rows
        // point to, since a foreign key refuses to delete a row still in use.
        tdb.emptyTables({"TB_EST_PERGUNTA", "TB_BRASK_RESP_OBS", "TB_BRASK_RESP_ADIC", "TB_BRASK_RESP_PROD",
                         "TB_BRASK_PERGUNTAS", "TB_PREVENDA_ADICIONAL", "TB_PREVENDA_CATEG_ADICIONAL",
                         "TB_EST_FICHATECNICA", "TB_EST_TAMANHO", "TB_BRASK_TAMANHO", "TB_BRASK_CATEG_PIZZA",
                         "TB_PREVENDA_FAVORITOS", "TB_BRASK_OBS", "TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO",
                         "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        backoffice::DefineBraskNovo(true);
    }
    // Runs after a failed assertion too, so the switch does not stay on for tests that do not use
    // this fixture.
    void TearDown() override { backoffice::DefineBraskNovo(false); }

    // Runs the text exactly as given, without parameters. Helpers that build their text with arg()
    // put strings between single quotes unchanged, so pass values without apostrophes.
    void exec(const QString &sql)
    {
        platform::db::Query q(conn(), sql);
        q.execute();
    }
    // A product whose stock id and identifier are both `id`.
    void produto(int id, const QString &descricao, double preco = 10, int tipoItem = 0, int idFavorito = 0,
                 int idCategoria = 0, const QString &unidade = QStringLiteral("UN"), double custo = 2)
    {
        // Values are bound here, so the description may hold quotes and the prices need no
        // formatting.
        platform::db::Query q(
            conn(),
            QStringLiteral(
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, PRC_CUSTO, ID_TIPOITEM, "
                "ID_FAVORITO, ID_CATEGORIA, UNI_MEDIDA) values (:ID, :D, 'A', :P, :C, :T, :F, :CAT, :U)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("D")).setString(descricao);
        q.param(QStringLiteral("P")).setDouble(preco);
        q.param(QStringLiteral("C")).setDouble(custo);
        q.param(QStringLiteral("T")).setInteger(tipoItem);
        // A favourite or category of 0 means none: the parameter is left unset instead of storing
        // the number 0.
        if (idFavorito > 0)
            q.param(QStringLiteral("F")).setInteger(idFavorito);
        if (idCategoria > 0)
            q.param(QStringLiteral("CAT")).setInteger(idCategoria);
        q.param(QStringLiteral("U")).setString(unidade);
        q.execute();
        // One arg() call replaces both %1 markers, so id 10 gives (10, 10). The stock row goes in
        // first, then its identifier, then the product row that uses the identifier.
        exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                 .arg(id));
        exec(
            QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, STATUS) values (%1, 'A')").arg(id));
    }
    // Each arg() call fills the lowest markers still open: the id takes %1, the pair takes %2 and
    // %3, and the favourite takes %4. The default favourite is 1, so a product meant to have these
    // sizes should be created with favourite 1.
    void tamanho(int id, const QString &descricao, const QString &abrev, int idFavorito = 1)
    {
        exec(QStringLiteral("insert into TB_BRASK_TAMANHO (ID_TAMANHO, DESCRICAO, ABREVIACAO, ID_FAVORITO) "
                            "values (%1, '%2', '%3', %4)")
                 .arg(id)
                 .arg(descricao, abrev)
                 .arg(idFavorito));
    }
    // The price is formatted by arg() with a decimal point whatever the system locale, as SQL
    // needs.
    void tamanhoProduto(int idEstoque, int idTamanho, double preco,
                        const QString &status = QStringLiteral("A"))
    {
        exec(QStringLiteral("insert into TB_EST_TAMANHO (ID_ESTOQUE, ID_TAMANHO, PRC_VENDA, STATUS) "
                            "values (%1, %2, %3, '%4')")
                 .arg(idEstoque)
                 .arg(idTamanho)
                 .arg(preco)
                 .arg(status));
    }
    // The category is placed without quotes, so 0 becomes the SQL word null and a positive number
    // stays a number.
    void adicional(int id, const QString &nome, double valor, int categoria = 0,
                   const QString &status = QStringLiteral("A"))
    {
        exec(QStringLiteral("insert into TB_PREVENDA_ADICIONAL (ID_ADICIONAL, ADICIONAL, VALOR, STATUS, "
                            "ID_CATEGORIA) values (%1, '%2', %3, '%4', %5)")
                 .arg(id)
                 .arg(nome)
                 .arg(valor)
                 .arg(status, categoria > 0 ? QString::number(categoria) : QStringLiteral("null")));
    }
    // The markers follow the column list and not the parameter list: obrigatoria is the last
    // parameter but fills %4, ahead of the four limits. A new column means renumbering the markers
    // and moving the arg() calls together.
    void pergunta(int id, const QString &texto, int tipo, int respMin = 0, int respMax = 0, int itensMin = 0,
                  int itensMax = 0, const QString &obrigatoria = QStringLiteral("N"))
    {
        exec(QStringLiteral(
                 "insert into TB_BRASK_PERGUNTAS (ID_PERGUNTA, PERGUNTA, TIPO, OBRIGATORIA, RESP_MIN, "
                 "RESP_MAX, ITENS_MIN, ITENS_MAX) values (%1, '%2', %3, '%4', %5, %6, %7, %8)")
                 .arg(id)
                 .arg(texto)
                 .arg(tipo)
                 .arg(obrigatoria)
                 .arg(respMin)
                 .arg(respMax)
                 .arg(itensMin)
                 .arg(itensMax));
    }
    // The %3 marker appears twice, so the shown text and the printed text are the same.
    void respostaObs(int id, int idPergunta, const QString &resposta, int ordem)
    {
        exec(QStringLiteral(
                 "insert into TB_BRASK_RESP_OBS (ID_RESP_OBS, ID_PERGUNTA, RESPOSTA, RESP_IMPRIMIR, ORDEM) "
                 "values (%1, %2, '%3', '%3', %4)")
                 .arg(id)
                 .arg(idPergunta)
                 .arg(resposta)
                 .arg(ordem));
    }
    // promo is SQL text and not a number: "3" stores a promotional price of 3, and the default
    // stores null for no promotion.
    void respostaAdic(int idPergunta, int idAdicional, int qtdMax,
                      const QString &promo = QStringLiteral("null"))
    {
        exec(QStringLiteral(
                 "insert into TB_BRASK_RESP_ADIC (ID_PERGUNTA, ID_ADICIONAL, QTD_MAX, PRC_PROMOCIONAL) "
                 "values (%1, %2, %3, %4)")
                 .arg(idPergunta)
                 .arg(idAdicional)
                 .arg(qtdMax)
                 .arg(promo));
    }
    // Size 0 stores null, which links the question to the item without tying it to a size.
    void perguntaDoItem(int idEstoque, int idPergunta, int ordem, int idTamanho = 0)
    {
        exec(QStringLiteral("insert into TB_EST_PERGUNTA (ID_ESTOQUE, ID_PERGUNTA, ORDEM, ID_TAMANHO) "
                            "values (%1, %2, %3, %4)")
                 .arg(idEstoque)
                 .arg(idPergunta)
                 .arg(ordem)
                 .arg(idTamanho > 0 ? QString::number(idTamanho) : QStringLiteral("null")));
    }
    // Returns the first column of the first row, or an invalid QVariant when there is no row,
    // which toInt() turns into 0.
    QVariant valor(const QString &sql)
    {
        platform::db::Query q(conn(), sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).asVariant();
    }
};

} // namespace tavil::test

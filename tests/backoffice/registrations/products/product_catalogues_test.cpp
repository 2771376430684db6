/*
 * Exercises the saving, deleting and listing of product groups, grid levels and units of measure,
 * plus the bar code check, against the real test database. A typical test saves a record, repeats
 * the call with one thing wrong, and compares the returned message word for word. Save calls take
 * the key by reference: 0 asks for a new record and comes back filled, so later steps depend on
 * earlier ones having passed. Deletion is first tried while another row uses the record, then
 * again once that use is gone. The tables for groups and units are not emptied by the fixture, so
 * tests that need them clean remove the rows themselves.
 */
#include "product_fixture.h"

#include "backoffice/registrations/products/catalogos_produto.h"
#include "backoffice/registrations/products/product_catalogues.h"

namespace tavil::test {
namespace {

using platform::Currency;

TEST_F(ProductTest, GroupsAndSubgroupsRefuseRepeatsAndGroupsInUse)
{
    // The fixture leaves both tables alone, so leftovers must go here. Otherwise BEBIDAS could
    // already exist, and the read below, which has no where clause, could return some other group.
    exec(QStringLiteral("delete from TB_EST_SUBGRUPO"));
    exec(QStringLiteral("delete from TB_EST_GRUPO"));
    // Zero marks a group not yet stored. The call writes the new key back into this variable, and
    // the subgroup and product below are tied to that key.
    int grupo = 0;
    ASSERT_TRUE(backoffice::GravaGrupo(conexao(), grupo, QStringLiteral("  BEBIDAS")).gravado);
    EXPECT_GT(grupo, 0);
    // The two leading spaces of "  BEBIDAS" are gone from the stored text, so the repeat test
    // below compares against the trimmed description.
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_EST_GRUPO")), QStringLiteral("BEBIDAS"));
    int outro = 0;
    EXPECT_EQ(backoffice::GravaGrupo(conexao(), outro, QStringLiteral("BEBIDAS")).mensagem,
              QStringLiteral("Grupo já cadastrado"));
    // Two spaces count as an empty description, so the field is refused although the string has a
    // length.
    EXPECT_EQ(backoffice::GravaGrupo(conexao(), outro, QStringLiteral("  ")).mensagem,
              QStringLiteral("Campo Descrição deve ser preenchido."));
    // Saving the same group again under its own key is accepted.
    EXPECT_TRUE(backoffice::GravaGrupo(conexao(), grupo, QStringLiteral("BEBIDAS")).gravado);

    int sub = 0;
    // The third argument is the owning group; 0 stands for none chosen and is refused.
    EXPECT_EQ(backoffice::GravaSubGrupo(conexao(), sub, 0, QStringLiteral("SUCOS")).mensagem,
              QStringLiteral("Informe um Grupo"));
    ASSERT_TRUE(backoffice::GravaSubGrupo(conexao(), sub, grupo, QStringLiteral("SUCOS")).gravado);
    int sub2 = 0;
    EXPECT_EQ(backoffice::GravaSubGrupo(conexao(), sub2, grupo, QStringLiteral("SUCOS")).mensagem,
              QStringLiteral("SubGrupo já cadastrado"));

    auto c = produtoValido();
    // The product now points at both records, which is what makes the two deletions below fail.
    c.estoque.idGrupo = grupo;
    c.estoque.idSubgrupo = sub;
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
    const auto r = backoffice::ExcluiGrupo(conexao(), grupo);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: Estoque."));
    EXPECT_FALSE(backoffice::ExcluiSubGrupo(conexao(), sub).gravado);
    // No where clause is needed because the fixture emptied TB_ESTOQUE and this test saved a
    // single product.
    exec(QStringLiteral("update TB_ESTOQUE set ID_GRUPO = null, ID_SUBGRUPO = null"));
    // The subgroup goes first, since it was saved under the group and would otherwise still belong
    // to it when the group is deleted.
    EXPECT_TRUE(backoffice::ExcluiSubGrupo(conexao(), sub).gravado);
    EXPECT_TRUE(backoffice::ExcluiGrupo(conexao(), grupo).gravado);
}

TEST_F(ProductTest, GridLevelsReportWhatTheDatabaseRefuses)
{
    int id = 0;
    // The second argument picks the grid level: 1 holds colours and 2 holds sizes, as the two
    // refusal messages below show. The last one saves the entry as active.
    ASSERT_TRUE(backoffice::GravaNivelGrade(conexao(), 1, id, QStringLiteral("AZUL"), true).gravado);
    EXPECT_GT(id, 2); // the key trigger took the generator's next key
    int outro = 0;
    EXPECT_EQ(backoffice::GravaNivelGrade(conexao(), 1, outro, QStringLiteral("AZUL"), true).mensagem,
              QStringLiteral("Cor já cadastrada."));
    // TAM 1 is one of the two sizes inserted by the fixture, so a single save is enough to provoke
    // the repeat.
    EXPECT_EQ(backoffice::GravaNivelGrade(conexao(), 2, outro, QStringLiteral("TAM 1"), true).mensagem,
              QStringLiteral("Tamanho já cadastrado."));
    // A description longer than the column is refused by the database: reported, not dropped in silence.
    const auto longa = backoffice::GravaNivelGrade(conexao(), 2, outro, QString(40, QLatin1Char('X')), true);
    EXPECT_FALSE(longa.gravado);
    // Only the start is compared, because what follows is the database's own error text.
    EXPECT_TRUE(
        longa.mensagem.startsWith(QStringLiteral("Não foi possível gravar os dados.\rMensagem original: ")));
    EXPECT_EQ(longa.tipo, platform::MessageKind::Warning);

    auto c = produtoValido();
    // The product is saved as a grid product with the new colour on its item, so the colour is in
    // use when its deletion is tried.
    c.estoque.gradeSerie = QStringLiteral("G");
    c.atual().idNivel1 = id;
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
    // The description is passed along with the key and turns up in the refusal, here as "excluir
    // AZUL".
    const auto usado = backoffice::ExcluiNivelGrade(conexao(), 1, id, QStringLiteral("AZUL"));
    EXPECT_FALSE(usado.gravado);
    EXPECT_EQ(
        usado.mensagem,
        QStringLiteral(
            "Não foi possível excluir AZUL\nVerifique se o mesmo está sendo usado no cadastro de Estoque."));
    // Size 2 comes from the fixture and no product uses it, so this deletion goes through.
    EXPECT_TRUE(backoffice::ExcluiNivelGrade(conexao(), 2, 2, QStringLiteral("TAM 2")).gravado);
}

TEST_F(ProductTest, UnitsOfMeasureAndTheFactorSimulator)
{
    // Units survive from one test to the next because the fixture does not empty this table; a
    // stored CX would make the first save below fail as a repeat.
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE in ('CX', 'PCT')"));
    backoffice::TUnidadeMedida cx;
    // Typed in lower case on purpose: the query below finds the row as CX, so saving turns the
    // code into capitals.
    cx.unidade = QStringLiteral("cx");
    cx.descricao = QStringLiteral("CAIXA COM 12");
    cx.conversor = Currency(12);
    cx.unidadeEx = QStringLiteral("UN");
    ASSERT_TRUE(backoffice::GravaUnidadeMedida(conexao(), cx, true).gravado);
    // The coalesce separates two outcomes: "-" means the row exists with a null UNIDADE_EX, while
    // a missing row would read as "<nenhum>". The UN given above is therefore not stored for this
    // unit.
    EXPECT_EQ(le(QStringLiteral("select coalesce(UNIDADE_EX, '-') from TB_UNI_MEDIDA where UNIDADE = 'CX'")),
              QStringLiteral("-"));
    EXPECT_EQ(backoffice::GravaUnidadeMedida(conexao(), cx, true).mensagem,
              QStringLiteral("Unidade de Medida já existente."));
    // Starts from the accepted unit, so each refusal below has one cause. The factor is set to 1
    // again before the description is spoiled, or the zero factor would still be there.
    backoffice::TUnidadeMedida ruim = cx;
    ruim.unidade = QStringLiteral("PCT");
    ruim.conversor = Currency(0);
    EXPECT_EQ(backoffice::GravaUnidadeMedida(conexao(), ruim, true).mensagem,
              QStringLiteral("O campo Conversor não pode ser zerado."));
    ruim.conversor = Currency(1);
    // "pct" equals the code PCT except for case, so the comparison with the unit field ignores
    // case.
    ruim.descricao = QStringLiteral("pct");
    EXPECT_EQ(backoffice::GravaUnidadeMedida(conexao(), ruim, true).mensagem,
              QStringLiteral("Informe uma descrição diferente do campo unidade."));

    // A bare purchase item is enough to put the unit in use. The fixture emptied this table, so
    // deleting all of its rows afterwards removes just this one.
    exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, UNI_MEDIDA) values (901, 'CX')"));
    EXPECT_EQ(backoffice::ExcluiUnidadeMedida(conexao(), QStringLiteral("CX")).mensagem,
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: Itens de Compra."));
    exec(QStringLiteral("delete from TB_NFC_ITEM"));
    EXPECT_TRUE(backoffice::ExcluiUnidadeMedida(conexao(), QStringLiteral("CX")).gravado);

    Currency qtd, custo;
    // Mode 0 multiplies the quantity and divides the cost: 2 x 12 = 24 units, and 60 / 12 = 5
    // each.
    ASSERT_TRUE(backoffice::SimulaFatorConversao(0, Currency(12), Currency(2), Currency(60), &qtd, &custo));
    EXPECT_EQ(qtd, Currency(24));
    EXPECT_EQ(custo, Currency(5));
    // Mode 1 works the other way round: 10 / 4 = 2.5 units and 3 x 4 = 12 each. Currency keeps
    // four decimals, so 2.5 is written as raw 25000.
    ASSERT_TRUE(backoffice::SimulaFatorConversao(1, Currency(4), Currency(10), Currency(3), &qtd, &custo));
    EXPECT_EQ(qtd, Currency::fromRaw(25000));
    EXPECT_EQ(custo, Currency(12));
    // With a factor of 0 the cost could not be divided, so the call answers false instead of
    // giving a result.
    EXPECT_FALSE(backoffice::SimulaFatorConversao(0, Currency(0), Currency(1), Currency(1), &qtd, &custo));
}

TEST_F(ProductTest, BarCodeChecksOnLeavingTheEdit)
{
    auto outro = produtoValido(QStringLiteral("OUTRO"));
    // A valid GTIN-13: weighting the first twelve digits 1, 3, 1, 3... gives 73, and 80 - 73 = 7
    // is the last digit. The same number ending in 8 is the wrong code used further down.
    outro.atual().codBarra = QStringLiteral("7891000315507");
    ASSERT_TRUE(backoffice::GravaProduto(outro, contexto()).sucesso);

    auto c = produtoValido();
    // The context holds a pointer to the fixture's interacao, so answers scripted later in the
    // test still reach the checks made with it.
    const auto ctx = contextoChecagem();
    c.atual().codBarra = QStringLiteral("78A");
    EXPECT_EQ(backoffice::ConfereCodigoBarras(c, true, ctx)->mensagem, QStringLiteral("Número inválido."));

    c.atual().codBarra = QStringLiteral("2001230");
    // An empty result means the edit may be left. The check has still changed the product: the
    // unit went from UN to KG and the user was told.
    EXPECT_FALSE(backoffice::ConfereCodigoBarras(c, true, ctx));
    EXPECT_EQ(c.estoque.uniMedida, QStringLiteral("KG"));
    ASSERT_EQ(interacao.avisos.size(), 1);
    EXPECT_EQ(interacao.avisos.front(), QStringLiteral("Detectado um código de barras de produto pesado.\rA "
                                                       "unidade de medida foi alterada para Quilograma"));
    // The unit goes back to UN because the call above left it at KG. With false as second argument
    // the unit may not be changed, and the same code now ends in a refusal.
    c.estoque.uniMedida = QStringLiteral("UN");
    EXPECT_EQ(backoffice::ConfereCodigoBarras(c, false, ctx)->mensagem,
              QStringLiteral("Detectado um código de barras de produto pesado.\rNão foi possível alterar a "
                             "unidade de medida"));

    // A wrong check digit: offered to the reference, which takes it on Yes.
    c.atual().codBarra = QStringLiteral("7891000315508");
    interacao.respostas = {true};
    const auto movido = backoffice::ConfereCodigoBarras(c, true, ctx);
    // Accepting the offer still returns a result, since the focus has to move to the reference
    // edit.
    ASSERT_TRUE(movido);
    EXPECT_EQ(movido->foco, QStringLiteral("KvDBEditReferencia"));
    EXPECT_EQ(c.atual().referencia, QStringLiteral("7891000315508"));
    EXPECT_TRUE(c.atual().codBarra.isEmpty());
    // With a reference already typed the wrong code is only cleared.
    c.atual().codBarra = QStringLiteral("7891000315508");
    EXPECT_EQ(backoffice::ConfereCodigoBarras(c, true, ctx)->mensagem,
              QStringLiteral("Código de barras padrão GTIN inválido."));
    EXPECT_TRUE(c.atual().codBarra.isEmpty());

    c.atual().codBarra = QStringLiteral("7891000315507");
    EXPECT_EQ(backoffice::ConfereCodigoBarras(c, true, ctx)->mensagem,
              QStringLiteral("Código de barras já cadastrado para outro produto"));
    // The product's own stored code is accepted.
    EXPECT_FALSE(backoffice::ConfereCodigoBarras(outro, true, ctx));
}

// The product form offers the active units, and for the unit edit only those without conversion besides the
// product's own; the catalogue windows list every unit and grid level with its status.
TEST_F(ProductTest, UnitAndGridChoicesOfTheProductForm)
{
    // Builds a unit from plain literals. It leaves operacao untouched, so the operation checked
    // further down is the one a unit has by default.
    const auto unidade = [](const char *sigla, const char *descricao, int conversor, const char *status) {
        backoffice::TUnidadeMedida u;
        u.unidade = QString::fromLatin1(sigla);
        u.descricao = QString::fromLatin1(descricao);
        u.conversor = Currency(conversor);
        u.status = QString::fromLatin1(status);
        return u;
    };
    // The three units differ in what should hide them: CX is active with factor 12, PCT is
    // inactive with factor 1, and FD is active with factor 1.
    ASSERT_TRUE(backoffice::GravaUnidadeMedida(conexao(), unidade("CX", "CAIXA", 12, "A"), true).gravado);
    ASSERT_TRUE(backoffice::GravaUnidadeMedida(conexao(), unidade("PCT", "PACOTE", 1, "I"), true).gravado);
    ASSERT_TRUE(backoffice::GravaUnidadeMedida(conexao(), unidade("FD", "FARDO", 1, "A"), true).gravado);
    const backoffice::TCatalogosProduto catalogos(conexao());

    const QStringList ativas = catalogos.UnidadesAtivas();
    EXPECT_TRUE(ativas.contains(QStringLiteral("CX")));
    EXPECT_TRUE(ativas.contains(QStringLiteral("FD")));
    EXPECT_FALSE(ativas.contains(QStringLiteral("PCT")));
    // FD alone meets both conditions: CX drops out for its factor of 12 and PCT for being
    // inactive.
    const QStringList semConversao = catalogos.UnidadesSemConversao(QString());
    EXPECT_TRUE(semConversao.contains(QStringLiteral("FD")));
    EXPECT_FALSE(semConversao.contains(QStringLiteral("CX")));
    EXPECT_FALSE(semConversao.contains(QStringLiteral("PCT")));
    // Naming PCT as the product's own unit brings it back although it is inactive, so an old
    // product can still show its unit.
    EXPECT_TRUE(catalogos.UnidadesSemConversao(QStringLiteral("PCT")).contains(QStringLiteral("PCT")));

    const auto cx = catalogos.UnidadeMedida(QStringLiteral("CX"));
    ASSERT_TRUE(cx);
    EXPECT_EQ(cx->descricao, QStringLiteral("CAIXA"));
    EXPECT_EQ(cx->conversor, Currency(12));
    EXPECT_EQ(cx->operacao, 0);
    EXPECT_EQ(catalogos.ConversorUnidade(QStringLiteral("CX")), Currency(12));
    EXPECT_FALSE(catalogos.UnidadeMedida(QStringLiteral("ZZ")));
    EXPECT_FALSE(catalogos.ConversorUnidade(QStringLiteral("ZZ")));
    // Without this flag the loop would pass in silence if PCT were missing from the list.
    bool listada = false;
    for (const QStringList &linha : catalogos.UnidadesMedida())
        if (linha[0] == QLatin1String("PCT")) {
            listada = true;
            // Column 0 is the code, 1 the description, 2 the operation in words and 4 the status.
            EXPECT_EQ(linha.mid(1, 2),
                      (QStringList{QStringLiteral("PACOTE"), QStringLiteral("Multiplicar")}));
            EXPECT_EQ(linha[4], QStringLiteral("I"));
        }
    EXPECT_TRUE(listada);

    // Both colours start at 0 and are therefore inserted; the last argument of the save makes AZUL
    // active and VERDE inactive.
    int azul = 0, verde = 0;
    ASSERT_TRUE(backoffice::GravaNivelGrade(conexao(), 1, azul, QStringLiteral("AZUL"), true).gravado);
    ASSERT_TRUE(backoffice::GravaNivelGrade(conexao(), 1, verde, QStringLiteral("VERDE"), false).gravado);
    QStringList ativos;
    for (const backoffice::TOpcaoCatalogo &n : catalogos.NiveisGradeAtivos(1))
        ativos << n.descricao;
    // Membership is tested rather than the whole list, because the fixture's own two colours are
    // in the same table.
    EXPECT_TRUE(ativos.contains(QStringLiteral("AZUL")));
    EXPECT_FALSE(ativos.contains(QStringLiteral("VERDE")));
    QStringList todos;
    // Joins description and status, so that one search such as "VERDE/I" proves both for the same
    // row.
    for (const QStringList &linha : catalogos.NiveisGrade(1))
        todos << linha[1] + u'/' + linha[2];
    EXPECT_TRUE(todos.contains(QStringLiteral("AZUL/A")));
    EXPECT_TRUE(todos.contains(QStringLiteral("VERDE/I")));
}

} // namespace
} // namespace tavil::test

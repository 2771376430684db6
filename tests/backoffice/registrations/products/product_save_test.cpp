#include "product_fixture.h"

#include "platform/db/transaction.h"

namespace tavil::test {
namespace {

using backoffice::CarregaProduto;
using backoffice::EstadoLinha;
using backoffice::GravaProduto;
using backoffice::TCadastroProduto;
using backoffice::TItemProduto;
using platform::Currency;

// A new 2 x 2 grid product whose first row carries a promotion on Mondays and Fridays.
TCadastroProduto gradeComPromocao(TCadastroProduto c)
{
    c.estoque.descricao = QStringLiteral("CAMISETA");
    c.estoque.gradeSerie = QStringLiteral("G");
    const TItemProduto modelo = c.itens.front();
    c.itens.clear();
    for (int cor = 1; cor <= 2; ++cor) {
        for (int tam = 1; tam <= 2; ++tam) {
            TItemProduto i = modelo;
            i.idNivel1 = cor;
            i.idNivel2 = tam;
            i.qtdAtual = Currency(cor * 10 + tam);
            c.itens.push_back(i);
        }
    }
    c.itemAtual = 0;
    c.atual().prcPromocional = Currency(19);
    c.promocao.diasSemana = true;
    c.promocao.dias[1].marcado = true; // SEG
    c.promocao.dias[1].inicio = QStringLiteral("08:00");
    c.promocao.dias[1].fim = QStringLiteral("12:00");
    c.promocao.dias[5].marcado = true; // SEX
    return c;
}

TEST_F(ProductTest, NewGridProductWithWeekdayPromotionIsWrittenOnceAndReloadsTheSame)
{
    auto c = gradeComPromocao(produtoValido());
    ASSERT_FALSE(backoffice::ValidaCadastroProduto(c, contextoChecagem()));
    const auto r = GravaProduto(c, contexto());
    ASSERT_TRUE(r.sucesso) << r.erroPrincipal.toStdString() << r.erroLinha.toStdString();
    ASSERT_FALSE(r.mensagens.empty());
    EXPECT_EQ(r.mensagens.back().texto, QStringLiteral("Dados gravados com sucesso."));

    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR")), 4);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO")), 4);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO where PRC_NOVO = 25 and "
                                   "NOME_USUARIO = 'ANA' and CNPJ = '11222333000181'")),
              4);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_PRECOS")), 1);
    EXPECT_EQ(le(QStringLiteral(
                  "select list(DIA, ',') from (select DIA from TB_ESTOQUE_PRECOS_DIAS order by DIA)")),
              QStringLiteral("SEG,SEX"));
    // The record took its keys; every row is stored now.
    EXPECT_GT(c.estoque.idEstoque, 0);
    for (const auto &i : c.itens) {
        EXPECT_GT(i.idIdentificador, 0);
        EXPECT_EQ(i.estado, EstadoLinha::Carregada);
    }
    // The quantities were logged after the commit, one row per identifier.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SALDO_ALTERADO where SALDO_ANTIGO = 0")), 4);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 6")), 4);
    // The register keys of the identifiers match their content.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR where CHAVE is not null")), 4);

    const auto lido = CarregaProduto(conexao(), c.estoque.idEstoque);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->estoque.descricao, QStringLiteral("CAMISETA"));
    EXPECT_EQ(lido->estoque.gradeSerie, QStringLiteral("G"));
    ASSERT_EQ(lido->itens.size(), 4u);
    EXPECT_EQ(lido->itens[0].descNivel1, QStringLiteral("COR 1"));
    EXPECT_EQ(lido->itens[3].descNivel2, QStringLiteral("TAM 2"));
    EXPECT_EQ(lido->itens[3].qtdAtual, Currency(22));
    EXPECT_EQ(lido->itemAtual, 0);
    EXPECT_EQ(lido->atual().prcPromocional, Currency(19));
    EXPECT_TRUE(lido->promocao.diasSemana);
    EXPECT_TRUE(lido->promocao.dias[1].marcado);
    EXPECT_EQ(lido->promocao.dias[1].inicio, QStringLiteral("08:00"));
    EXPECT_TRUE(lido->promocao.dias[5].marcado);
    EXPECT_FALSE(lido->promocao.dias[0].marcado);
}

TEST_F(ProductTest, AFailingStatementLeavesNoRowAndTheNextSaveStoresTheProductOnce)
{
    exec(QStringLiteral("create or alter exception E_TESTE_PRODUTO 'recusado pelo teste'"));
    struct Caso
    {
        const char *tabela;
        const char *mensagemPropria; // shown before the report, or null
    } casos[] = {{"TB_EST_PRC_VENDA_HISTORICO", nullptr},
                 {"TB_LOTE", "Não foi possível incluir ou excluir o lote."}};
    auto c = produtoValido();
    c.atual().qtdAtual = Currency(5);
    c.atual().controlaLoteVenda = QStringLiteral("S");
    backoffice::TLoteProduto lote;
    lote.numLote = QStringLiteral("L1");
    lote.qtdAtual = Currency(5);
    c.atual().lotes.push_back(lote);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tabela);
        exec(QStringLiteral(
                 "create or alter trigger TESTE_FALHA for %1 active before insert position 0 as begin "
                 "exception E_TESTE_PRODUTO; end")
                 .arg(QLatin1String(caso.tabela)));
        const int auditorias =
            conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2"));
        const auto antes = c;
        const auto r = GravaProduto(c, contexto());
        EXPECT_FALSE(r.sucesso);
        ASSERT_FALSE(r.mensagens.empty());
        EXPECT_EQ(
            r.mensagens.back().texto,
            QStringLiteral("Não foi possível gravar os dados.\rEntre em contato com o suporte técnico."));
        if (caso.mensagemPropria) {
            EXPECT_EQ(r.mensagens.front().texto, QString::fromUtf8(caso.mensagemPropria));
        }
        for (const char *tabela : {"TB_ESTOQUE", "TB_EST_IDENTIFICADOR", "TB_EST_PRODUTO", "TB_LOTE",
                                   "TB_EST_PRC_VENDA_HISTORICO", "TB_EST_SALDO_ALTERADO"})
            EXPECT_EQ(conta(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 0)
                << tabela;
        EXPECT_EQ(conta(QStringLiteral(
                      "select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2 and DESCRICAO "
                      "containing 'recusado pelo teste'")),
                  auditorias + 1);
        // The form keeps the user's data, still a new product.
        EXPECT_TRUE(c.novo());
        EXPECT_EQ(c.estoque.idEstoque, 0);
        EXPECT_EQ(c.atual().idIdentificador, 0);
        EXPECT_EQ(c.atual().lotes.size(), antes.atual().lotes.size());
        exec(QStringLiteral("drop trigger TESTE_FALHA"));
    }
    const auto r = GravaProduto(c, contexto());
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_LOTE")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), 1);
}

TEST_F(ProductTest, QuantityChangeAddsTheDifferenceAndAHeldRowWritesNothing)
{
    auto c = produtoValido();
    c.atual().qtdAtual = Currency(10);
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;

    auto editado = *CarregaProduto(conexao(), c.estoque.idEstoque);
    editado.atual().qtdAtual = Currency(12);
    {
        // Another station sells 3 meanwhile.
        auto outra = TestDatabase::instance().connect();
        platform::db::Query venda(*outra,
                                  QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL - 3 where "
                                                 "ID_IDENTIFICADOR = %1")
                                      .arg(id));
        venda.execute();
    }
    ASSERT_TRUE(GravaProduto(editado, contexto()).sucesso);
    EXPECT_EQ(le(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("9"));
    EXPECT_EQ(le(QStringLiteral(
                  "select SALDO_ANTIGO || '>' || SALDO_NOVO from TB_EST_SALDO_ALTERADO where SALDO_ANTIGO "
                  "= 10")),
              QStringLiteral("10.0000>12.0000"));

    // A second station holds the product row: the save gives up and writes nothing.
    auto outra = TestDatabase::instance().connect();
    platform::db::Transaction segura(*outra);
    platform::db::Query prende(
        *outra,
        QStringLiteral("update TB_ESTOQUE set DESCRICAO = DESCRICAO where ID_ESTOQUE = %1")
            .arg(c.estoque.idEstoque),
        &segura);
    prende.execute();
    auto conflito = *CarregaProduto(conexao(), c.estoque.idEstoque);
    conflito.estoque.prcVenda = Currency(30);
    conflito.atual().qtdAtual = Currency(20);
    const auto r = GravaProduto(conflito, contexto());
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.conflito);
    ASSERT_FALSE(r.mensagens.empty());
    // Said as what it is, a row another station holds, never as another user editing the record.
    EXPECT_TRUE(
        r.mensagens.back().texto.startsWith(QStringLiteral("O produto %1 - ").arg(c.estoque.idEstoque)))
        << r.mensagens.back().texto.toStdString();
    EXPECT_TRUE(r.mensagens.back().texto.contains(QStringLiteral("está em uso em outra estação")))
        << r.mensagens.back().texto.toStdString();
    for (const auto &m : r.mensagens)
        EXPECT_FALSE(m.texto.contains(QStringLiteral("Verifique se outro usuário"))) << m.texto.toStdString();
    segura.rollback();
    EXPECT_EQ(le(QStringLiteral("select PRC_VENDA from TB_ESTOQUE")), QStringLiteral("25"));
    EXPECT_EQ(le(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("9"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), 1);
}

TEST_F(ProductTest, WeighedProductTakesItsCodeFromTheIdentifierAndALongOneIsRefused)
{
    auto c = produtoValido(QStringLiteral("QUEIJO"));
    c.estoque.uniMedida = QStringLiteral("KG");
    c.atual().codBarra = QStringLiteral("2000000");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    const QString esperado =
        QStringLiteral("2") + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) + QStringLiteral("0");
    EXPECT_EQ(c.atual().codBarra, esperado);
    EXPECT_EQ(le(QStringLiteral("select COD_BARRA from TB_EST_PRODUTO")), esperado);

    exec(QStringLiteral("alter sequence GEN_TB_EST_IDENTIFICADOR_ID restart with 100000"));
    auto longo = produtoValido(QStringLiteral("PRESUNTO"));
    longo.estoque.uniMedida = QStringLiteral("KG");
    longo.atual().codBarra = QStringLiteral("2000000");
    const auto r = GravaProduto(longo, contexto());
    EXPECT_FALSE(r.sucesso);
    ASSERT_GE(r.mensagens.size(), 2u);
    EXPECT_TRUE(r.mensagens.front().texto.startsWith(
        QStringLiteral("Não é possível gerar o código de barras do produto pesado")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'PRESUNTO'")), 0);
    exec(QStringLiteral("alter sequence GEN_TB_EST_IDENTIFICADOR_ID restart with %1").arg(id + 10));
}

TEST_F(ProductTest, CloneSavesASecondProductAndMovingOnShowsNoSuccessMessage)
{
    auto c = produtoValido(QStringLiteral("FEIJAO"));
    c.atual().qtdAtual = Currency(7);
    c.atual().codBarra = QStringLiteral("7891234567895");
    backoffice::TFotoPendente foto;
    foto.foto = QByteArray("jpeg");
    foto.principal = true;
    c.atual().fotosPendentes.push_back(foto);
    // A photo left with identifier 0 by another station's unsaved product stays where it is.
    exec(QStringLiteral("insert into TB_EST_FOTO (ID, ID_IDENTIFICADOR, PRINCIPAL) values (999, 0, 0)"));
    auto ctx = contexto();
    ctx.origem = backoffice::OrigemGravacao::Proximo;
    const auto r = GravaProduto(c, ctx);
    ASSERT_TRUE(r.sucesso);
    for (const auto &m : r.mensagens)
        EXPECT_NE(m.texto, QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_EST_FOTO where ID_IDENTIFICADOR = %1 and PRINCIPAL = 1")
                  .arg(c.atual().idIdentificador)),
        1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FOTO where ID_IDENTIFICADOR = 0")), 1);

    auto clone = backoffice::ClonaProduto(c, QDateTime(QDate(2024, 5, 2), QTime(9, 30)));
    EXPECT_TRUE(clone.novo());
    EXPECT_EQ(clone.atual().qtdAtual, Currency(0));
    EXPECT_TRUE(clone.atual().codBarra.isEmpty());
    interacao.respostas = {true}; // "Descrição já existe para outro produto." - go on
    ASSERT_FALSE(backoffice::ValidaCadastroProduto(clone, contextoChecagem()));
    ASSERT_EQ(interacao.perguntas.size(), 1);
    EXPECT_EQ(interacao.perguntas.front(),
              QStringLiteral("Descrição já existe para outro produto.\rDeseja continuar?"));
    ASSERT_TRUE(GravaProduto(clone, contexto()).sucesso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'FEIJAO'")), 2);
    EXPECT_NE(clone.estoque.idEstoque, c.estoque.idEstoque);
    exec(QStringLiteral("delete from TB_EST_FOTO"));
}

TEST_F(ProductTest, RemovedGridRowTakesItsRowsAlongAndUnchangedPriceWritesNoHistory)
{
    auto c = gradeComPromocao(produtoValido());
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int removido = c.itens[3].idIdentificador;
    auto editado = *CarregaProduto(conexao(), c.estoque.idEstoque);
    editado.itens[3].estado = EstadoLinha::Excluida;
    editado.estoque.adicional1 = QStringLiteral("extra");
    ASSERT_FALSE(backoffice::ValidaCadastroProduto(editado, contextoChecagem()));
    ASSERT_TRUE(GravaProduto(editado, contexto()).sucesso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = %1")
                        .arg(removido)),
              0);
    EXPECT_EQ(
        conta(
            QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(removido)),
        0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SALDO_ALTERADO where ID_IDENTIFICADOR = %1")
                        .arg(removido)),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), 4);
    EXPECT_EQ(editado.itens.size(), 3u);
    EXPECT_EQ(le(QStringLiteral("select ADICIONAL1 from TB_EST_ADICIONAL")), QStringLiteral("extra"));
}

TEST_F(ProductTest, BatchesAndSimilarsOfAGridProductAreWrittenOnceForTheirOwnIdentifier)
{
    auto similar = produtoValido(QStringLiteral("FEIJAO"));
    ASSERT_TRUE(GravaProduto(similar, contexto()).sucesso);
    auto c = gradeComPromocao(produtoValido());
    c.atual().prcPromocional = Currency(0);
    c.promocao = {};
    auto &terceiro = c.itens[2];
    terceiro.controlaLoteVenda = QStringLiteral("S");
    backoffice::TLoteProduto lote;
    lote.numLote = QStringLiteral("L1");
    lote.qtdAtual = terceiro.qtdAtual;
    terceiro.lotes.push_back(lote);
    backoffice::TSimilarProduto s;
    s.idIdentificadorSimilar = similar.atual().idIdentificador;
    terceiro.similares.push_back(s);
    ASSERT_FALSE(backoffice::ValidaCadastroProduto(c, contextoChecagem()));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.itens[2].idIdentificador;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_LOTE")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_LOTE where ID_IDENTIFICADOR = %1").arg(id)), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SIMILAR")), 1);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_EST_SIMILAR where ID_IDENTIFICADOR = %1").arg(id)), 1);
    // saved again unchanged, nothing is added
    auto lido = *CarregaProduto(conexao(), c.estoque.idEstoque);
    ASSERT_TRUE(GravaProduto(lido, contexto()).sucesso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_LOTE")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SIMILAR")), 1);
}

TEST_F(ProductTest, ChangedPriceIsPassedToTheOtherActiveCompanies)
{
    exec(QStringLiteral("delete from TB_MULTIEMP_ALTERACAO"));
    exec(QStringLiteral("delete from TB_MULTI_EMPRESA"));
    exec(QStringLiteral(
        "insert into TB_MULTI_EMPRESA (ID_EMPRESA, DESCRICAO, ATIVO) values (1, 'FILIAL 1', 'A')"));
    exec(QStringLiteral(
        "insert into TB_MULTI_EMPRESA (ID_EMPRESA, DESCRICAO, ATIVO) values (2, 'FILIAL 2', 'A')"));
    exec(QStringLiteral(
        "insert into TB_MULTI_EMPRESA (ID_EMPRESA, DESCRICAO, ATIVO) values (3, 'FILIAL 3', 'I')"));
    auto ctx = contexto();
    ctx.multiEmpresaEstoque = true;
    auto c = produtoValido();
    c.atual().codBarra = QStringLiteral("7891000315507");
    ASSERT_TRUE(GravaProduto(c, ctx).sucesso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MULTIEMP_ALTERACAO")),
              0); // a new product is not passed

    auto mesmoPreco = *CarregaProduto(conexao(), c.estoque.idEstoque);
    mesmoPreco.estoque.descricao = QStringLiteral("ARROZ TIPO 1");
    ASSERT_TRUE(GravaProduto(mesmoPreco, ctx).sucesso);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MULTIEMP_ALTERACAO")), 0);

    mesmoPreco.estoque.prcVenda = Currency(27);
    ASSERT_TRUE(GravaProduto(mesmoPreco, ctx).sucesso);
    EXPECT_EQ(conta(QStringLiteral(
                  "select count(*) from TB_MULTIEMP_ALTERACAO where TIPO = 'E' and PRC_VENDA = 27 and "
                  "PRC_ATACADO is null and COD_BARRA = '7891000315507' and DESCRICAO = 'ARROZ TIPO 1'")),
              2);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO where PRC_ANTERIOR = 25 and "
                             "PRC_NOVO = 27")),
        1);
    exec(QStringLiteral("delete from TB_MULTI_EMPRESA"));
}

TEST_F(ProductTest, ServiceCodeIsPaddedOrRefusedAndTheServiceRowTakesTheRatesIss)
{
    exec(QStringLiteral(
        "update or insert into TB_TAXA_UF (ID_CTI, DESCRICAO, ISS) values ('S05', 'ISS 5%', 5) "
        "matching (ID_CTI)"));
    auto c = produtoValido(QStringLiteral("INSTALACAO"));
    c.estoque.idTipoItem = backoffice::kTipoItemServico;
    c.servico.codNbs = QStringLiteral("2345");
    const auto semTaxa = backoffice::ValidaCadastroProduto(c, contextoChecagem());
    ASSERT_TRUE(semTaxa);
    EXPECT_EQ(semTaxa->mensagem, QStringLiteral("Campo Taxa ICMS/ISS (Contrib): deve ser selecionado."));
    c.estoque.idCti = QStringLiteral("S05");
    const auto nbs = backoffice::ValidaCadastroProduto(c, contextoChecagem());
    ASSERT_TRUE(nbs);
    EXPECT_EQ(nbs->mensagem, QStringLiteral("Código da Nomenclatura Brasileira de Serviços inválido."));
    c.servico.codNbs = QStringLiteral("1234");
    ASSERT_FALSE(backoffice::ValidaCadastroProduto(c, contextoChecagem()));
    EXPECT_EQ(c.servico.codNbs, QStringLiteral("123400000"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    EXPECT_GT(c.servico.idIdentificador, 0);
    EXPECT_EQ(le(QStringLiteral("select COD_NBS || ' ' || ISS_ALIQ from TB_EST_SERVICO")),
              QStringLiteral("123400000 5.0000"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO")), 0);
    const auto lido = CarregaProduto(conexao(), c.estoque.idEstoque);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->servicoSelecionado());
    EXPECT_EQ(lido->servico.idIdentificador, c.servico.idIdentificador);
    exec(QStringLiteral("delete from TB_TAXA_UF where ID_CTI = 'S05'"));
}

} // namespace
} // namespace tavil::test

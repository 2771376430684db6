/*
 * Tests what stops a product from being saved and what a new product starts with. Table-driven
 * tests take a product that passes, change it through a small function, and compare the failure
 * returned with the expected message, kind, page and focus; a second table holds values at the
 * edge that must pass. The rights test stores a quantity, edits it under different module flags
 * and follows the question and the supervisor's password. The last two tests save products first
 * and then look at which values a new product takes over from them.
 */
#include "product_fixture.h"

#include <functional>

#include "shared/routines/browse/module_rights.h"

namespace tavil::test {
namespace {

using backoffice::EstadoLinha;
using backoffice::FalhaProduto;
using backoffice::PaginaProduto;
using backoffice::TCadastroProduto;
using platform::Currency;
using platform::MessageKind;

TEST_F(ProductTest, SaveChecksAnswerTheirMessagePageAndFocus)
{
    struct Caso
    {
        const char *nome;
        // Spoils one aspect of a valid product. Since the rest stays correct, the failure returned
        // can be traced to this change.
        std::function<void(TCadastroProduto &)> altera;
        // The four parts of the answer: message, kind, page to open and edit to focus. Nenhuma or
        // an empty focus means that part is not asked for.
        FalhaProduto esperado;
    };
    // The no-break space case has a visible X after it and is still treated as blank, so a leading
    // U+00A0 is enough for a refusal.
    const Caso casos[] = {
        {"descrição em branco",
         [](auto &c) { c.estoque.descricao = QStringLiteral("   "); },
         {QStringLiteral("Campo Descrição deve ser preenchido."), MessageKind::Warning,
          PaginaProduto::Cadastro, QStringLiteral("KvDBEditDescricao")}},
        {"descrição com espaço rígido",
         [](auto &c) { c.estoque.descricao = QString(QChar(0x00A0)) + QStringLiteral("X"); },
         {QStringLiteral("Campo Descrição deve ser preenchido."), MessageKind::Warning,
          PaginaProduto::Cadastro, QStringLiteral("KvDBEditDescricao")}},
        {"e comercial",
         [](auto &c) { c.estoque.descricao = QStringLiteral("ARROZ & FEIJAO"); },
         {QStringLiteral("Caracteres inválidos encontrados.\rVerifique."), MessageKind::Warning,
          PaginaProduto::Cadastro, QStringLiteral("KvDBEditDescricao")}},
        {"NCM de 7 dígitos",
         [](auto &c) { c.atual().codNcm = QStringLiteral("1006302"); },
         {QStringLiteral("NCM deve possuir 8 dígitos ou \"00\" se não for um produto."), MessageKind::Warning,
          PaginaProduto::Cadastro, QStringLiteral("KvDBEditNCM")}},
        {"comissão 100",
         [](auto &c) { c.estoque.porComissao = Currency(100); },
         {QStringLiteral("Percentual de comissão deve ser menor que 100%."), MessageKind::Information,
          PaginaProduto::Nenhuma, QString()}},
        {"quantidade 1.000.000.000",
         [](auto &c) {
             // At a price of 0.01 the total is just 10,000,000, far below the limit on quantity
             // times price, so the quantity itself is what gets refused.
             c.atual().qtdAtual = Currency(1000000000);
             c.estoque.prcVenda = Currency::fromRaw(100);
         },
         {QStringLiteral("Quantidade inválida."), MessageKind::Information, PaginaProduto::Nenhuma,
          QStringLiteral("KvDBEditQuantidade")}},
        {"1.000.000 x 10.000,01",
         [](auto &c) {
             c.atual().qtdAtual = Currency(1000000);
             // Raw values count ten-thousandths, so this is 10,000.01. The total is
             // 10,000,010,000, while exactly 10,000,000,000 still passes in the next test.
             c.estoque.prcVenda = Currency::fromRaw(100000100);
         },
         {QStringLiteral("Quantidade X Valor Unitário excederam o limite."), MessageKind::Warning,
          PaginaProduto::Nenhuma, QStringLiteral("KvDBEditQuantidade")}},
        {"seriais repetidos",
         [](auto &c) {
             c.estoque.gradeSerie = QStringLiteral("S");
             // A quantity of 2 agrees with the two serials, leaving the repeated number as the one
             // thing wrong.
             c.atual().qtdAtual = Currency(2);
             backoffice::TSerialProduto s;
             s.numSerial = QStringLiteral("SN1");
             c.atual().seriais = {s, s};
         },
         {QStringLiteral("Não é possível gravar número de série repetido."), MessageKind::Information,
          PaginaProduto::Nenhuma, QStringLiteral("DBGridEst_produto")}},
        {"grade repetida com uma linha removida",
         [](auto &c) {
             c.estoque.gradeSerie = QStringLiteral("G");
             c.atual().idNivel1 = 1;
             // Copied after the colour is set, so both rows have the same grid key.
             auto removida = c.atual();
             // A row marked as removed still counts as a repeat of the one that stays.
             removida.estado = EstadoLinha::Excluida;
             c.itens.push_back(removida);
         },
         {QStringLiteral("Não é possível gravar grade repetida."), MessageKind::Warning,
          PaginaProduto::Nenhuma, QStringLiteral("DBGridEst_produto")}},
        {"sem tipo de item",
         [](auto &c) { c.estoque.idTipoItem = -1; },
         {QStringLiteral("Campo Tipo de Item: deve ser selecionado."), MessageKind::Warning,
          PaginaProduto::Cadastro, QStringLiteral("dblEST_TIPO_ITEM_SIS")}},
        {"escala não relevante sem fabricante",
         [](auto &c) { c.atual().indEscala = QStringLiteral("N-Não Relevante"); },
         {QStringLiteral(
              "Para produtos com indicador de escala não relevante, informe o CNPJ do fabricante."),
          MessageKind::Warning, PaginaProduto::TributosAdicionais, QStringLiteral("EditCNPJFabricante")}},
        {"promoção sem configuração",
         [](auto &c) { c.atual().prcPromocional = Currency(3); },
         {QStringLiteral("O preço promocional foi informado, no entanto não foi definida a configuração "
                         "(Período/Dia da Semana). Por favor, verifique!"),
          MessageKind::Information, PaginaProduto::Nenhuma, QStringLiteral("chbxPeriodo")}},
        {"horário do dia invertido",
         [](auto &c) {
             c.atual().prcPromocional = Currency(3);
             // Choosing weekdays provides the configuration whose absence the case above reports,
             // so the check gets as far as the hours.
             c.promocao.diasSemana = true;
             // Index 2 is Tuesday, as the message with Terça and the focus on meTerI show.
             c.promocao.dias[2].marcado = true;
             c.promocao.dias[2].inicio = QStringLiteral("18:00");
             c.promocao.dias[2].fim = QStringLiteral("08:00");
         },
         {QStringLiteral("Horário inválido informado para Terça!"), MessageKind::Information,
          PaginaProduto::Nenhuma, QStringLiteral("meTerI")}},
    };
    for (const auto &caso : casos) {
        // All cases run through the same assertions, so the name is what tells which one failed.
        SCOPED_TRACE(caso.nome);
        // A fresh product for each case keeps one change from leaking into the next.
        auto c = produtoValido();
        caso.altera(c);
        const auto f = backoffice::ValidaCadastroProduto(c, contextoChecagem());
        // Must stop the test here, because the lines below read through the result and it would be
        // empty.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mensagem, caso.esperado.mensagem);
        EXPECT_EQ(f->tipo, caso.esperado.tipo);
        EXPECT_EQ(f->pagina, caso.esperado.pagina);
        EXPECT_EQ(f->foco, caso.esperado.foco);
    }
}

TEST_F(ProductTest, LimitsJustInsideTheBoundsPass)
{
    // Counterparts of the refusals above, each just within its limit. The first is a commission of
    // 99.99, raw 999900, against the refused 100.
    const std::function<void(TCadastroProduto &)> casos[] = {
        [](auto &c) { c.estoque.porComissao = Currency::fromRaw(999900); },
        [](auto &c) {
            // One less than the refused 1,000,000,000, again at a price of 0.01 to keep the total
            // small.
            c.atual().qtdAtual = Currency(999999999);
            c.estoque.prcVenda = Currency::fromRaw(100);
        },
        [](auto &c) {
            c.atual().qtdAtual = Currency(1000000);
            // 1,000,000 x 10,000 is exactly 10,000,000,000: the limit itself is allowed, and one
            // cent more on the price is not.
            c.estoque.prcVenda = Currency(10000);
        },
        [](auto &c) { c.estoque.descricao = QStringLiteral("PÃO D'ÁGUA \u4E2D"); },
        [](auto &c) {
            c.estoque.gradeSerie = QStringLiteral("S");
            c.atual().qtdAtual = Currency(1);
            backoffice::TSerialProduto ativo, inativo;
            ativo.numSerial = inativo.numSerial = QStringLiteral("SN1");
            // The two serials share a number but one is inactive, so they are not a repeat, and
            // the quantity of 1 matches the single active one.
            inativo.status = QStringLiteral("I");
            c.atual().seriais = {ativo, inativo};
        },
    };
    for (const auto &altera : casos) {
        auto c = produtoValido();
        altera(c);
        const auto f = backoffice::ValidaCadastroProduto(c, contextoChecagem());
        // The message is read only when the expectation fails, and then there is a failure to read
        // from.
        EXPECT_FALSE(f) << f->mensagem.toStdString();
    }
}

TEST_F(ProductTest, RestrictedStockRightsAskTheSupervisorForAQuantityChange)
{
    auto c = produtoValido();
    // The stored quantity is what the edited one is compared with, so the product has to be saved
    // before any case runs.
    c.atual().qtdAtual = Currency(10);
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);

    struct Caso
    {
        const char *flags; // null: no row for module 50
        // The second flag alone leads to the question. Adding the fourth, or the first and third,
        // avoids it, and so does having no row at all.
        bool perguntado;
    } casos[] = {{"01000000", true}, {"01010000", false}, {"11100000", false}, {nullptr, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.flags ? caso.flags : "sem linha");
        // Leaves at most one row for the employee, so that a case does not see the flags of the
        // one before.
        exec(QStringLiteral("delete from TB_FUNC_MODULO"));
        if (caso.flags)
            exec(QStringLiteral(
                     "insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (1, 50, '%1')")
                     .arg(QLatin1String(caso.flags)));
        auto ctx = contextoChecagem();
        // Read after the insert above; taken any earlier, the context would carry the rights of
        // the previous case.
        ctx.permissoesEstoque = shared::PermissoesFuncionarioModulo(1, 50);
        // Clears the recorded questions and counters. It assigns to the same object, so the
        // pointer already held by ctx stays valid.
        interacao = InteracaoRoteirizada{};
        interacao.respostas = {false}; // No: the quantity goes back
        // Loaded anew for each case, so the edit always goes from the stored 10 to 15.
        auto editado = *backoffice::CarregaProduto(conexao(), c.estoque.idEstoque);
        editado.atual().qtdAtual = Currency(15);
        const auto f = backoffice::ValidaCadastroProduto(editado, ctx);
        if (caso.perguntado) {
            ASSERT_TRUE(f);
            // The user has already answered a question, so the refusal carries no text and only
            // moves the focus.
            EXPECT_TRUE(f->mensagem.isEmpty());
            EXPECT_EQ(f->foco, QStringLiteral("KvDBEditQuantidade"));
            ASSERT_EQ(interacao.perguntas.size(), 1);
            EXPECT_EQ(
                interacao.perguntas.front(),
                QStringLiteral("Usuário sem permissão para alterar quantidade, favor informe a senha do seu "
                               "supervisor! Deseja continuar?"));
            // Answering No changes the product passed in: 15 is put back to the stored 10.
            EXPECT_EQ(editado.atual().qtdAtual, Currency(10));
            // Yes with the supervisor's password lets the change through.
            interacao = InteracaoRoteirizada{};
            // The refusal has undone the edit, so 15 must be entered again. The new script is
            // empty, which answers Yes, and it accepts the password.
            editado.atual().qtdAtual = Currency(15);
            EXPECT_FALSE(backoffice::ValidaCadastroProduto(editado, ctx));
            EXPECT_EQ(interacao.pedidosSenha, 1);
            EXPECT_EQ(editado.atual().qtdAtual, Currency(15));
        } else {
            EXPECT_FALSE(f);
            // With sufficient rights the change passes without a question or a password.
            EXPECT_TRUE(interacao.perguntas.isEmpty());
            EXPECT_EQ(interacao.pedidosSenha, 0);
        }
    }
}

TEST_F(ProductTest, NewProductDefaultsFollowTheReferenceProductAndTheLastSave)
{
    // No product exists yet, so these are the built-in defaults. The price of raw 10 is 0.0010,
    // and the registering company is the one inserted by the fixture.
    auto vazio = backoffice::NovoProduto(conexao(), 3, false);
    EXPECT_EQ(vazio.estoque.prcVenda, Currency::fromRaw(10));
    EXPECT_EQ(vazio.estoque.uniMedida, QStringLiteral("UN"));
    EXPECT_EQ(vazio.estoque.cfop, QStringLiteral("5102"));
    EXPECT_EQ(vazio.estoque.empCadastro, QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(vazio.atual().cst.isEmpty());
    ASSERT_EQ(vazio.itens.size(), 1u);
    // The single item starts out marked as inserted, so a new product already has a row to edit.
    EXPECT_EQ(vazio.atual().estado, EstadoLinha::Incluida);

    auto c = produtoValido();
    // Values unlike the defaults, for example 5405 where the plain default CFOP is 5102, so
    // finding them in the next new product shows they were carried over.
    c.estoque.cfopNf = QStringLiteral("5405");
    c.estoque.cstPis = QStringLiteral("01");
    c.estoque.pis = Currency::fromRaw(16500);
    c.atual().cenq = QStringLiteral("999");
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
    const auto novo = backoffice::NovoProduto(conexao(), 2, false);
    EXPECT_EQ(novo.estoque.idTipoItem, 0);
    EXPECT_EQ(novo.estoque.cfopNf, QStringLiteral("5405"));
    EXPECT_EQ(novo.estoque.cstPis, QStringLiteral("01"));
    EXPECT_EQ(novo.atual().cst, QStringLiteral("000"));
    EXPECT_EQ(novo.atual().cenq, QStringLiteral("999"));
    // With true as last argument both codes are 99, even though the product saved just before has
    // 01 for PIS.
    const auto simples = backoffice::NovoProduto(conexao(), 2, true);
    EXPECT_EQ(simples.estoque.cstPis, QStringLiteral("99"));
    EXPECT_EQ(simples.estoque.cstCofins, QStringLiteral("99"));
}

TEST_F(ProductTest, ReferenceProductIsTheActiveOneWithTheNewestIdentifier)
{
    // Each product saved with its own tax codes, so the one the new product copies is known by them.
    struct Gravado
    {
        const char *descricao, *cst, *cstPis;
        // Filled in after the save, since the later steps load the products again by key.
        int idEstoque = 0;
    };
    Gravado gravados[] = {{"ARROZ", "000", "01"}, {"FEIJAO", "020", "02"}, {"MILHO", "040", "04"}};
    // Taken by reference, or the keys would be stored in copies and lost.
    for (auto &g : gravados) {
        auto c = produtoValido(QString::fromLatin1(g.descricao));
        // Set after produtoValido, which itself begins with NovoProduto and so may bring along the
        // codes of the product saved before.
        c.atual().cst = QString::fromLatin1(g.cst);
        c.estoque.cstPis = QString::fromLatin1(g.cstPis);
        ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso) << g.descricao;
        g.idEstoque = c.estoque.idEstoque;
    }
    // Names the reference product by its codes, such as "040/04" for MILHO. It needs no capture
    // because conexao() is static.
    const auto referencia = [] {
        const auto novo = backoffice::NovoProduto(conexao(), 2, false);
        return novo.atual().cst + QLatin1Char('/') + novo.estoque.cstPis;
    };
    EXPECT_EQ(referencia(), QStringLiteral("040/04"));

    // The newest product made inactive: the one before it is the reference.
    auto inativo = *backoffice::CarregaProduto(conexao(), gravados[2].idEstoque);
    // Saved under its existing key, so MILHO keeps the highest identifier and is passed over for
    // its status alone.
    inativo.estoque.status = QStringLiteral("I");
    ASSERT_TRUE(backoffice::GravaProduto(inativo, contexto()).sucesso);
    EXPECT_EQ(referencia(), QStringLiteral("020/02"));

    // An older product edited later keeps its place: the order is the identifier's, not the last save's.
    auto antigo = *backoffice::CarregaProduto(conexao(), gravados[0].idEstoque);
    antigo.estoque.descricao = QStringLiteral("ARROZ TIPO 1");
    ASSERT_TRUE(backoffice::GravaProduto(antigo, contexto()).sucesso);
    // If the last save decided, ARROZ would now answer "000/01". MILHO is still inactive, so
    // FEIJAO remains the reference.
    EXPECT_EQ(referencia(), QStringLiteral("020/02"));
}

} // namespace
} // namespace tavil::test

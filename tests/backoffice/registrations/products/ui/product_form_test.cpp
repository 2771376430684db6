/*
 * Drives the product form the way a user would, against the fixture's database, and checks what
 * the user sees as well as what gets stored. Products are first saved directly through
 * GravaProduto, then a form is opened on the id (0 opens an empty one), its widgets are found by
 * object name, and clicks, keys or signals are sent to them. Messages are read from the fixture's
 * hook, which collects them until cleared, so a test clears it before a step whose messages it
 * compares as a whole list. Database rows are set with exec and counted with conta; they must be
 * in place before the form that is to show them is built.
 */
#include "product_form_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {
namespace {

using platform::Currency;

// Adds to the shared fixture a way to save pictures of a form and a stored product with a grid of
// items.
class ProductFormTest : public ProductFormFixture
{
protected:
    // Writes the widget as a PNG under the screenshot directory. The result of the save is not
    // looked at, so a picture never decides a test.
    static void foto(QWidget *w, const QString &nome)
    {
        // The directory has to exist first, because QPixmap::save does not create one.
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }

    // Stores a product with a 2 x 2 grid and returns its id, read after the save. It checks with
    // EXPECT because gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns int.
    int gravaGrade()
    {
        auto c = produtoValido(QStringLiteral("CAMISETA"));
        c.estoque.gradeSerie = QStringLiteral("G");
        // A copy, not a reference: the list it comes from is cleared on the next line.
        const auto modelo = c.itens.front();
        c.itens.clear();
        // Gives four items, with levels (1,1), (1,2), (2,1) and (2,2); everything else in them is
        // equal to the model.
        for (int cor = 1; cor <= 2; ++cor)
            for (int tam = 1; tam <= 2; ++tam) {
                auto i = modelo;
                i.idNivel1 = cor;
                i.idNivel2 = tam;
                c.itens.push_back(i);
            }
        // Set after the loop, so the promotional price goes to the one item atual() returns and is
        // not copied into all four.
        c.atual().prcPromocional = Currency(19);
        c.promocao.diasSemana = true;
        c.promocao.dias[1].marcado = c.promocao.dias[5].marcado = true;
        EXPECT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
        return c.estoque.idEstoque;
    }
};

// Opens each page of a grid product, then saves with the "next" origin and expects the same form
// to show the other product.
TEST_F(ProductFormTest, GridProductPagesAndMovingToTheNextProduct)
{
    // a company that uses the tax-rule service, whose panel the first page shows
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("IMENDES"), QStringLiteral("S"),
                                        QStringLiteral("IMENDES")));
    const int grade = gravaGrade();
    auto outro = produtoValido(QStringLiteral("FEIJAO"));
    ASSERT_TRUE(backoffice::GravaProduto(outro, contexto()).sucesso);

    backoffice::TFormCadEstoque form(conexao(), grade);
    form.resize(900, 600);
    form.show();
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->text(),
              QStringLiteral("CAMISETA"));
    // Each page is made current before its picture, so the files are numbered by tab index:
    // produto_grade_0, produto_grade_1 and so on.
    for (int t = 0; t < form.paginas()->count(); ++t) {
        form.paginas()->setCurrentIndex(t);
        foto(&form, QStringLiteral("produto_grade_%1").arg(t));
    }
    auto *statusServico = form.findChild<QLabel *>(QStringLiteral("lbStatusIMendes"));
    ASSERT_TRUE(statusServico);
    // The loop above leaves the last page current, and isVisible() is false for a widget on a page
    // that is not shown.
    form.paginas()->setCurrentIndex(0); // the page of the tax-rule service's panel
    ASSERT_TRUE(statusServico->isVisible());
    EXPECT_EQ(statusServico->text(), QStringLiteral("Não consultado"));
    // Changes the product that is not on screen yet. The label can therefore show the new status
    // only after the form has loaded that product.
    exec(QStringLiteral("update TB_EST_PRODUTO set STATUS_IMENDES = 'C', DATA_IMENDES = '2026-12-01' where "
                        "ID_IDENTIFICADOR = %1")
             .arg(outro.atual().idIdentificador));
    // Tells the form which product to go to: the id of the other one when moving forward, 0 when
    // moving back. It captures by reference, so what it uses must outlive the form's calls; here
    // outro is declared before the form.
    form.navegacao = [&](int, bool proximo) { return proximo ? outro.estoque.idEstoque : 0; };
    hook->clear();
    // Saving in order to move on must not stop the user with the success message. The label
    // pointer taken earlier is read again after the move, so the form has to refill its widgets
    // and not build new ones.
    ASSERT_TRUE(form.BitBtnOKClick(backoffice::OrigemGravacao::Proximo));
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->text(),
              QStringLiteral("FEIJAO"));
    // the tax-rule service's panel follows the product shown
    EXPECT_EQ(statusServico->text(), QStringLiteral("Consultado - 01/12/2026"));
    // Still the two products stored at the start: the save made by moving updated the grid product
    // and added none.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), 2);
}

// Two forms opened with id 0 in the same way: the first may edit and has its save refused, the
// second is read-only because of a rights row inserted in between.
TEST_F(ProductFormTest, RefusalBringsThePageAndViewOnlyRightsGiveAReadOnlyForm)
{
    backoffice::TFormCadEstoque novo(conexao(), 0);
    novo.show();
    // Leaves the first page on purpose; otherwise the later check of the current tab would pass
    // even if the refusal did not switch pages.
    novo.paginas()->setCurrentIndex(1);
    EXPECT_FALSE(novo.BitBtnOKClick());
    EXPECT_TRUE(novo.alterouProduto());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Descrição deve ser preenchido."));
    EXPECT_EQ(novo.paginas()->tabText(novo.paginas()->currentIndex()), QStringLiteral("Cadastro"));
    foto(&novo, QStringLiteral("produto_novo"));

    exec(QStringLiteral(
        "insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (1, 50, '00001000')"));
    // This form is never shown, so its read-only fields and disabled OK button must already be set
    // when the constructor returns.
    backoffice::TFormCadEstoque consulta(conexao(), 0);
    EXPECT_TRUE(consulta.somenteConsulta());
    EXPECT_TRUE(consulta.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->isReadOnly());
    EXPECT_FALSE(consulta.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->isEnabled());
}

// Checks the price worked out from cost and margin, then the limits on a typed value, both through
// the form and through ValidaFaixaCampo directly.
TEST_F(ProductFormTest, PriceFromCostAndMarginAndRangeChecks)
{
    backoffice::TFormCadEstoque form(conexao(), 0);
    form.show();
    auto *custo = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCustoCompra"));
    auto *margem = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditLucroBruto"));
    auto *preco = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"));
    custo->setText(QStringLiteral("10"));
    margem->setText(QStringLiteral("30"));
    // setText does not emit editingFinished, so the end of editing is signalled by hand. The
    // margin's signal alone must bring out the price: 10 plus 30% is 13,00.
    Q_EMIT margem->editingFinished();
    EXPECT_EQ(preco->text(), QStringLiteral("13,00")); // the price's display format
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("13,00")));

    // One more than 999999999, which the direct call below accepts. A refused value is also wiped
    // from the field, not left there for correction.
    preco->setText(QStringLiteral("1000000000"));
    Q_EMIT preco->editingFinished();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Preço em R$ inválido."));
    EXPECT_TRUE(preco->text().isEmpty());
    // The function returns the message on refusal and nullopt on acceptance. Its third argument
    // makes zero a refusal too, but an absent value still passes, so an optional field may stay
    // empty.
    EXPECT_EQ(backoffice::ValidaFaixaCampo(Currency(999999999), QStringLiteral("X")), std::nullopt);
    EXPECT_EQ(backoffice::ValidaFaixaCampo(Currency(0), QStringLiteral("Quantidade Atacado"), true),
              QStringLiteral("Campo Quantidade Atacado inválido."));
    EXPECT_EQ(backoffice::ValidaFaixaCampo(std::nullopt, QStringLiteral("X"), true), std::nullopt);
}

// "Calcular" beside "% Lucro Bruto:" takes the margin from cost and price, or tells which is missing; a
// service is not calculated; the wholesale price and quantity typed must be above 0.
TEST_F(ProductFormTest, MarginButtonAndWholesaleRangeChecks)
{
    backoffice::TFormCadEstoque form(conexao(), 0);
    form.show();
    auto *custo = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCustoCompra"));
    auto *margem = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditLucroBruto"));
    auto *preco = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"));
    auto *calcula = form.findChild<QPushButton *>(QStringLiteral("bitBtnCalcLucro"));
    ASSERT_NE(calcula, nullptr);
    EXPECT_EQ(calcula->toolTip(), QStringLiteral("Calcular o % Lucro Bruto"));
    EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("btnAssistente_preco"))->toolTip(),
              QStringLiteral("Assistente para cálculo do preço de venda"));
    // The margin is taken over the cost, not over the price: (10 - 8) / 8 gives 25,00, where
    // dividing by the price would give 20,00.
    custo->setText(QStringLiteral("8"));
    preco->setText(QStringLiteral("10"));
    hook->clear();
    QTest::mouseClick(calcula, Qt::LeftButton);
    EXPECT_EQ(margem->text(), QStringLiteral("25,00"));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("25,00"))) << hook->texts()[0].toStdString();
    // With a cost of zero there is nothing to divide by, so the button must answer with a message.
    // The price is still 10 here, which shows that one zero is enough.
    custo->setText(QStringLiteral("0"));
    hook->clear();
    QTest::mouseClick(calcula, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível atualizar o \"% Lucro Bruto\"!\r\rCampo "
                                         "\"Custo de Compra\" ou \"Preço em R$\" com valor zero.")});

    // Both fields follow the same rule, so they go through the same steps. The labels hold
    // accented letters and are read as UTF-8, while the object names are plain ASCII.
    for (const auto &[nome, rotulo] : {std::pair{"KvDBEditPRC_ATACADO", "Preço Atacado (R$)"},
                                       std::pair{"KvDBEditQTD_ATACADO", "Quantidade Atacado"}}) {
        auto *e = form.findChild<QLineEdit *>(QLatin1String(nome));
        ASSERT_NE(e, nullptr) << nome;
        hook->clear();
        e->setText(QStringLiteral("0"));
        Q_EMIT e->editingFinished();
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Campo %1 inválido.").arg(QString::fromUtf8(rotulo))});
        EXPECT_TRUE(e->text().isEmpty());
        // The refusal has just emptied the field, so the next signal tests an empty value. No
        // clear follows it, so the final check covers both the empty value and the 6.
        hook->clear();
        Q_EMIT e->editingFinished(); // empty is accepted
        e->setText(QStringLiteral("6"));
        Q_EMIT e->editingFinished();
        EXPECT_TRUE(hook->texts().isEmpty());
        EXPECT_EQ(e->text(), QStringLiteral("6"));
    }

    auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    ASSERT_NE(tipo, nullptr);
    // findData returns -1 when no entry carries the value, and setCurrentIndex(-1) would just
    // leave nothing selected. The assert that follows stops the test there, before the service
    // messages are checked.
    tipo->setCurrentIndex(tipo->findData(9));
    ASSERT_GE(tipo->currentIndex(), 0);
    hook->clear();
    QTest::mouseClick(calcula, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para serviço não é feito o cálculo do \"% Lucro Bruto\".")});
    hook->clear();
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnAssistente_preco")), Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para serviço não é feito o cálculo do preço de venda.")});
}

// The product has location control on and one location that is not its default. The form's save is
// refused until a default is marked.
TEST_F(ProductFormTest, LocationsPageShowsTheIdentifiersLocationsAndAMissingDefaultIsRefusedThere)
{
    auto c = produtoValido(QStringLiteral("PARAFUSO"));
    c.atual().controlaLocais = QStringLiteral("S");
    // The direct save succeeds with location control on and no location row yet; the refusal
    // checked below is the one from the form. The product must be stored first, since the link row
    // needs its item's id.
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
    exec(QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (0, 'GALPAO')"));
    // Links the item to each stored location, with 'N' in LOCAL_PADRAO so that none is the
    // default.
    exec(
        QStringLiteral(
            "insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, QTD_LOCAL, "
            "LOCAL_PADRAO) select 0, %1, ID_LOCAL, 0, 'N' from TB_ESTOQUE_LOCAIS")
            .arg(c.atual().idIdentificador));
    backoffice::TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 600);
    form.show();
    EXPECT_FALSE(form.BitBtnOKClick());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Esse item está utilizando o controle por Locais. É necessário que "
                             "seja definido um Local Padrão!"));
    EXPECT_EQ(form.paginas()->tabText(form.paginas()->currentIndex()), QStringLiteral("Locais"));
    foto(&form, QStringLiteral("produto_locais"));
    exec(QStringLiteral("update TB_EST_PRODUTO_LOCAIS set LOCAL_PADRAO = 'S'"));
    // A second form is opened so that it loads the row as just changed, and the same save now goes
    // through.
    backoffice::TFormCadEstoque outro(conexao(), c.estoque.idEstoque);
    EXPECT_TRUE(outro.BitBtnOKClick());
}

// Money and quantities show with their display formats (two price decimals, four quantity decimals,
// margins with two); a value with more decimals of its own keeps them, so saving again changes nothing.
TEST_F(ProductFormTest, ValuesShowWithTheirDisplayFormats)
{
    // fromRaw takes ten-thousandths, so 259000 is 25,9 and 12345 is 1,2345, while Currency(30)
    // takes whole units.
    auto c = produtoValido(QStringLiteral("FEIJAO"));
    c.estoque.prcVenda = Currency::fromRaw(259000); // 25,9
    c.estoque.prcCusto = Currency::fromRaw(12345);  // 1,2345
    c.estoque.margemLb = Currency(30);
    c.atual().qtdAtual = Currency::fromRaw(12500000); // 1.250
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
    backoffice::TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.show();
    // The cases cover padding (25,9 becomes 25,90), extra decimals kept (1,2345 in a two-decimal
    // field) and the thousands dot (1.250,0000).
    const struct
    {
        const char *campo, *texto;
    } casos[] = {
        {"KvDBEditPreco", "25,90"},
        {"KvDBEditCustoCompra", "1,2345"},
        {"KvDBEditLucroBruto", "30,00"},
        {"KvDBEditQuantidade", "1.250,0000"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(form.findChild<QLineEdit *>(QLatin1String(caso.campo))->text(), QLatin1String(caso.texto))
            << caso.campo;
    // Saves without touching a field, so each shown text has to read back as the value it came
    // from. Had the cost been cut to 1,23, the count below would be 0.
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where PRC_VENDA = 25.9 and PRC_CUSTO = "
                                   "1.2345 and ID_ESTOQUE = %1")
                        .arg(c.estoque.idEstoque)),
              1);
}

// Tab follows the rows as they are seen: from NCM to CEST and on to "CST NFe", never straight to
// "% Comissão".
// From the keyboard: the form opens on "Descrição", and Ctrl+G saves as "OK" does (here the empty
// description is refused, the focus brought back to it).
TEST_F(ProductFormTest, OpensOnTheDescriptionAndCtrlGSaves)
{
    backoffice::TFormCadEstoque form(conexao(), 0);
    form.show();
    // QApplication::focusWidget() is null until a window of the application is active, so the form
    // is activated and the pending events are handled before the focus is checked.
    form.activateWindow();
    QApplication::processEvents();
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"));
    ASSERT_NE(descricao, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), descricao)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
    hook->clear();
    // The key goes to whichever widget has the focus, as a real key press would. The form is the
    // fallback, because keyClick needs a widget to send to.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_G,
                    Qt::ControlModifier);
    QApplication::processEvents();
    // Comparing the whole list also proves that the shortcut saved once only: a second run would
    // leave a second message.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Descrição deve ser preenchido.")});
    EXPECT_TRUE(form.isVisible());
}

// Walks the focus chain from the NCM field and from the description, and compares the stops by
// object name.
TEST_F(ProductFormTest, TabFollowsTheRowsAsSeen)
{
    backoffice::TFormCadEstoque form(conexao(), 0);
    form.show();
    QApplication::processEvents();
    auto *ncm = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"));
    ASSERT_NE(ncm, nullptr);
    QStringList ordem;
    QWidget *w = ncm;
    // Collects the next four Tab stops. The first must be the button beside NCM, CEST must come
    // somewhere among them, and the commission field must not.
    for (int i = 0; i < 4; ++i) {
        w = w->nextInFocusChain();
        // The chain also holds widgets that Tab never stops on, such as labels and containers, so
        // they are skipped. Only the focus policy is looked at, not whether the widget is visible
        // or enabled.
        while (w && !(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        ordem << (w ? w->objectName() : QString());
    }
    EXPECT_EQ(ordem.first(), QStringLiteral("BitBtnValidaNCM")) << ordem.join(u',').toStdString();
    EXPECT_TRUE(ordem.contains(QStringLiteral("KvDBEditCEST"))) << ordem.join(u',').toStdString();
    EXPECT_FALSE(ordem.contains(QStringLiteral("KvDBEditComissao"))) << ordem.join(u',').toStdString();
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"));
    QWidget *depois = descricao->nextInFocusChain();
    while (depois && !(depois->focusPolicy() & Qt::TabFocus))
        depois = depois->nextInFocusChain();
    EXPECT_EQ(depois->objectName(), QStringLiteral("dblEST_TIPO_ITEM_SIS"));
}

// "Clonar" on a grid product: asked first; the copy leaves behind the cost, the registration time, the
// references, bar codes, quantities and similar products; moving and cloning wait for the save.
TEST_F(ProductFormTest, CloneOfAGridProductAsksClearsWhatBelongsToTheOriginalAndWaitsForTheSave)
{
    // Stored first because the grid items below refer to its identifier.
    auto similar = produtoValido(QStringLiteral("FEIJAO"));
    ASSERT_TRUE(backoffice::GravaProduto(similar, contexto()).sucesso);
    auto c = produtoValido(QStringLiteral("CAMISETA"));
    c.estoque.gradeSerie = QStringLiteral("G");
    // The cost and the old registration date differ from what a fresh copy should hold, so a value
    // carried over by mistake would show up in the final queries.
    c.estoque.prcCusto = Currency(12);
    c.estoque.dtCadastro = QDate(2020, 1, 2);
    const auto modelo = c.itens.front();
    c.itens.clear();
    for (int cor = 1; cor <= 2; ++cor) {
        auto i = modelo;
        i.idNivel1 = cor;
        i.idNivel2 = 1;
        // Each item gets its own reference, bar code and similar product, so the copy has
        // something to lose in both of them.
        i.referencia = QStringLiteral("REF-%1").arg(cor);
        i.codBarra = QStringLiteral("789000000000%1").arg(cor);
        backoffice::TSimilarProduto s;
        s.idIdentificadorSimilar = similar.atual().idIdentificador;
        i.similares.push_back(s);
        c.itens.push_back(i);
    }
    ASSERT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
    // One similar product for each of the two items. Without this check, the count of 0 for the
    // copy at the end could pass just because nothing was ever stored.
    ASSERT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SIMILAR")), 2);

    backoffice::TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.navegacao = [](int, bool) { return 0; };
    form.show();
    auto *referencia = filho<QLineEdit>(&form, "KvDBEditReferencia");
    auto *codBarras = filho<QLineEdit>(&form, "KvDBEditCodBarras");
    ASSERT_EQ(referencia->text(), QStringLiteral("REF-1"));
    EXPECT_EQ(filho<QPushButton>(&form, "btnClonar")->toolTip(),
              QStringLiteral("Fazer uma cópia do cadastro atual"));
    EXPECT_EQ(filho<QPushButton>(&form, "BitBtnAnterior")->toolTip(),
              QStringLiteral("Gravar e voltar ao cadastro anterior"));
    EXPECT_EQ(filho<QPushButton>(&form, "BitBtnProximo")->toolTip(),
              QStringLiteral("Gravar e mover para o próximo cadastro"));

    const QString pergunta = QStringLiteral("Esse item possui grade. \rAo clonar esse cadastro, todos os "
                                            "cadastros da grade serão replicados.\rDeseja continuar?");
    hook->clear();
    // Queues a No for the question: the form must stay on the stored product with its reference
    // untouched.
    hook->answers = {platform::AnswerNo};
    clica(&form, "btnClonar");
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    // The tag is 1 while the form holds the stored product and 0 once it holds the unsaved copy. A
    // missing property would also read as 0, so the check for 1 matters as well.
    EXPECT_EQ(form.property("tag").toInt(), 1);
    EXPECT_EQ(referencia->text(), QStringLiteral("REF-1"));

    hook->clear();
    // No answer is queued this time, and the form goes on with the copy, so the question counts as
    // answered Yes.
    clica(&form, "btnClonar");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside the list would otherwise split the macro's arguments.
    EXPECT_EQ(
        hook->texts(),
        (QStringList{pergunta, QStringLiteral("Cadastro copiado.\r\rAntes de efetuar a gravação, revise os "
                                              "dados, especialmente \"Descrição\", \"Quantidade\", "
                                              "\"Código de Barras\", \"Referência\" e \"Seriais\"")}));
    EXPECT_EQ(form.property("tag").toInt(), 0);
    EXPECT_TRUE(referencia->text().isEmpty());
    EXPECT_TRUE(codBarras->text().isEmpty());
    EXPECT_EQ(filho<QLineEdit>(&form, "KvDBEditDescricao")->text(), QStringLiteral("CAMISETA"));
    // Until the copy is saved, these four stay disabled. The description, unlike the reference and
    // bar code, is kept.
    for (const char *botao : {"btnClonar", "BitBtnAnterior", "BitBtnProximo", "BitBtnHistorico"})
        EXPECT_FALSE(filho<QPushButton>(&form, botao)->isEnabled()) << botao;

    // the copy is stored by the save alone ("Descrição já existe para outro produto." answered Yes)
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'CAMISETA'")), 1);
    hook->clear();
    // SemSair saves and leaves the form open, so the buttons can be checked again afterwards. On
    // failure, the collected messages are printed to tell why the save was refused.
    ASSERT_TRUE(form.BitBtnOKClick(backoffice::OrigemGravacao::SemSair))
        << hook->texts().join(u'|').toStdString();
    // Original and copy share the description, so the copy is taken as the one with the highest
    // id. The assert below makes sure that this is not the original.
    const int copia =
        conta(QStringLiteral("select max(ID_ESTOQUE) from TB_ESTOQUE where DESCRICAO = 'CAMISETA'"));
    ASSERT_NE(copia, c.estoque.idEstoque);
    // The date is compared with the database server's own current date, so the clock of the
    // machine running the test does not matter. RDB$DATABASE is Firebird's one-row system table.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_ESTOQUE where ID_ESTOQUE = %1 and PRC_CUSTO = 0 and "
                             "DT_CADAST = (select cast(current_timestamp as date) from RDB$DATABASE)")
                  .arg(copia)),
        1);
    // Used as a subquery in the two checks that follow, to limit them to the items of the copy.
    const QString itensDaCopia =
        QStringLiteral("select I.ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR I where I.ID_ESTOQUE = %1")
            .arg(copia);
    // coalesce lets null pass as well as an empty text or a zero. The expected 2 also proves that
    // both grid items were copied, not just the one on screen.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR in (%1) and "
                                   "coalesce(REFERENCIA, '') = '' and coalesce(COD_BARRA, '') = '' and "
                                   "coalesce(QTD_ATUAL, 0) = 0")
                        .arg(itensDaCopia)),
              2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SIMILAR where ID_IDENTIFICADOR in (%1)")
                        .arg(itensDaCopia)),
              0);
    // a stored product again: moving and cloning are back
    for (const char *botao : {"btnClonar", "BitBtnAnterior", "BitBtnProximo"})
        EXPECT_TRUE(filho<QPushButton>(&form, botao)->isEnabled()) << botao;
}

// The form fits a 1366 x 768 screen: its pages scroll, OK and Cancelar stay in view on every page.
TEST_F(ProductFormTest, FitsTheScreenWithOkAndCancelInView)
{
    backoffice::TFormCadEstoque form(conexao(), 0);
    // Only ever shrinks the form. The height allowed is 728, 40 less than the screen's 768.
    form.resize(qMin(form.width(), 1366), qMin(form.height(), 728));
    form.show();
    QApplication::processEvents();
    // A widget does not go below the minimum size its layout asks for, so a form with too much
    // fixed content would stay taller than 728 and fail here.
    EXPECT_LE(form.height(), 728);
    for (int t = 0; t < form.paginas()->count(); ++t) {
        form.paginas()->setCurrentIndex(t);
        // Lets the layout settle after the page change, before any position is measured.
        QApplication::processEvents();
        for (const char *nome : {"BitBtnOK", "BitBtnCancelar"}) {
            auto *b = form.findChild<QPushButton *>(QString::fromLatin1(nome));
            ASSERT_NE(b, nullptr) << nome;
            EXPECT_TRUE(b->isVisible()) << nome;
            // isVisible() stays true for a button pushed past the form's edge, so its bottom is
            // also mapped into the form's coordinates. For example, a button 30 high at y 690 ends
            // at 720 and fits in 728.
            EXPECT_LE(b->mapTo(&form, QPoint(0, b->height())).y(), form.height()) << nome;
        }
    }
    // Back to the first page, because the loop ends on the last one and the picture is to show the
    // form as first seen.
    form.paginas()->setCurrentIndex(0);
    foto(&form, QStringLiteral("TFormCadEstoque_1366x768"));
}

} // namespace
} // namespace tavil::test

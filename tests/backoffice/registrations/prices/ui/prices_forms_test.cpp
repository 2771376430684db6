/*
 * Drives the price windows as a user would, by filling their fields and calling their click
 * handlers, then compares labels, grid cells, stored rows and recorded messages. The windows are
 * real widgets, so the fixture creates the application object before the database is prepared.
 * Messages go to the hook of the base fixture, which also supplies queued answers to questions.
 * Along the way several tests save pictures of the windows, which are not compared with anything.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "backoffice/registrations/prices/ui/price_assistant_form.h"
#include "backoffice/registrations/prices/ui/price_change_report.h"
#include "backoffice/registrations/prices/ui/price_registration_forms.h"
#include "backoffice/registrations/prices/ui/readjustment_form.h"
#include "platform/core/program_folder.h"
#include "platform/report/report_data.h"
#include "platform/ui/kv_db_edit.h"
#include "prices_fixture.h"
#include "support/recording_desktop_launcher.h"

using namespace tavil;
using namespace tavil::backoffice;
using test::C;

namespace {

class PricesFormsTest : public test::PricesTest
{
protected:
    void SetUp() override
    {
        // Qt allows one application object per process, so the first test creates it and later
        // ones reuse it. It keeps referring to argc and argv for as long as it lives, which is why
        // they are static.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_prices_forms";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PricesTest::SetUp();
    }

    // Pending events are handled first, so that the picture shows the window after its latest
    // changes. The name becomes the file name and must be unique, or a later picture replaces an
    // earlier one.
    static void foto(QWidget *w, const QString &nome)
    {
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
};

TEST_F(PricesFormsTest, PriceTableRegistration)
{
    TFormCadTabelaPreco f;
    f.show();
    QApplication::processEvents();
    f.BitBtnIncluirClick();
    f.KvDBEditDescricao->setText(QStringLiteral("Atacado"));
    f.edtVlOperacao->setText(QStringLiteral("100,01"));
    f.dbedtQtd_Acima->setText(QStringLiteral("5"));
    // The label follows the typed quantity at once, before anything is saved.
    EXPECT_EQ(f.lblInformacao->text(),
              QStringLiteral("O % será aplicado apenas a partir da 6ª quantidade do item."));
    foto(&f, QStringLiteral("TFormCadTabelaPreco_ficha"));
    f.BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O % Diferenciação máximo permitido é de 100%.")});
    // A refused save leaves the record open, so the percentage can be corrected and confirmed
    // again without retyping the rest.
    EXPECT_TRUE(f.Editando());
    f.edtVlOperacao->setText(QStringLiteral("100"));
    f.BitBtnOKFichaClick();
    EXPECT_FALSE(f.Editando()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // The columns are joined because valor returns a single one. The database writes these numbers
    // with four decimals, hence 100.0000 and 5.0000.
    EXPECT_EQ(valor(QStringLiteral(
                  "select DESCRICAO || '|' || VL_OPERACAO || '|' || QTD_ACIMA from TB_EST_TAB_PRECO")),
              QStringLiteral("Atacado|100.0000|5.0000"));
    EXPECT_EQ(f.cdsCadastro.recordCount(), 1);
    foto(&f, QStringLiteral("TFormCadTabelaPreco"));
}

TEST_F(PricesFormsTest, CashbackRegistration)
{
    TFCashback f;
    // The window has to be shown, as isVisible is false for any child of a hidden window.
    f.show();
    QApplication::processEvents();
    f.BitBtnIncluirClick();
    f.KvDBEditDescricao->setText(QStringLiteral("Pontos"));
    // The second kind works with points: the percentage field goes away and the amounts per point
    // appear.
    f.DBCBFator->setCurrentIndex(1);
    EXPECT_FALSE(f.edtPercCashback->isVisible());
    EXPECT_TRUE(f.edtGerar1Ponto->isVisible());
    // Equal amounts are refused, since the amount that earns a point must be strictly greater than
    // the amount it redeems. With 0,50 below, the same record passes.
    f.edtGerar1Ponto->setText(QStringLiteral("10,00"));
    f.edtResgate1Ponto->setText(QStringLiteral("10,00"));
    foto(&f, QStringLiteral("TFCashback_ficha"));
    f.BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "O \"R$ gerar 1 ponto\" deve ser maior que o \"R$ resgate 1 ponto\".")});
    f.edtResgate1Ponto->setText(QStringLiteral("0,50"));
    f.BitBtnOKFichaClick();
    // The unused percentage is stored as 0 and not as null; a null would turn the whole joined
    // text into null.
    EXPECT_EQ(valor(QStringLiteral(
                  "select PERC_CASHBACK || '|' || VLR_GERAR_1PONTO || '|' || VLR_RESGATE_1PONTO from "
                  "TB_CASHBACK")),
              QStringLiteral("0.0000|10.0000|0.5000"));
    // An existing programme's kind cannot change.
    f.DBGridCadastroDblClick();
    EXPECT_FALSE(f.DBCBFator->isEnabled());
    // Only the beginning is compared, because the rest depends on the day the test runs.
    EXPECT_TRUE(f.lblExemplo->text().startsWith(QStringLiteral("Ex.: Se gerar hoje será válido até ")));
    f.BitBtnCancelarFichaClick();
    foto(&f, QStringLiteral("TFCashback"));
}

TEST_F(PricesFormsTest, ReadjustmentWindow)
{
    produto(1, QStringLiteral("12"), QStringLiteral("8"));
    produto(2, QStringLiteral("20"), QStringLiteral("15"));
    TFormEstoque_Reajuste f;
    // Employee 1 is the one the base fixture makes sure exists.
    f.contexto.idFuncionario = 1;
    f.CarregaLinhas(CarregaLinhasReajuste(conexao(), {1, 2}));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.DBGridAlteracao->rowCount(), 2);
    // Ten percent on the sale price of 12 gives 13,20; rounding option 2 with 90 in the cents
    // field then brings it to 13,90.
    f.KvNumEditReajuste->setText(QStringLiteral("10"));
    f.rgArredondamentos->button(2)->setChecked(true);
    f.edtCentavos->setText(QStringLiteral("90"));
    f.btnCalcularClick();
    EXPECT_EQ(f.Linhas()[0].NOVO, C("13,9"));
    EXPECT_EQ(f.DBGridAlteracao->item(0, 8)->text(), QStringLiteral("13,90"));
    foto(&f, QStringLiteral("TFormEstoque_Reajuste"));
    f.PageControl->setCurrentIndex(1);
    foto(&f, QStringLiteral("TFormEstoque_Reajuste_promocional"));
    f.PageControl->setCurrentIndex(0);
    // The answer must be queued before the click, since saving asks its question during that call.
    // Answering no doesn't stop the save: the new price is checked right after.
    hook->answers = {platform::AnswerNo};
    f.btngravarClick();
    EXPECT_EQ(valor(QStringLiteral("select PRC_VENDA from TB_ESTOQUE where ID_ESTOQUE = 1")),
              QStringLiteral("13.9"));
    // One history row for each of the two products.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_PRC_VENDA_HISTORICO")), QStringLiteral("2"));

    // The report takes the lines of the window, so it needs no second query for the products.
    auto relatorio = TformRelAlterPrecos::CreateWithCDS(nullptr, f.Linhas(), 2);
    relatorio->show();
    foto(relatorio.get(), QStringLiteral("TformRelAlterPrecos"));
    relatorio->CarregaConsultas();
    EXPECT_EQ(relatorio->frxReportPrincipal->dataSet(QStringLiteral("frxDBAlteracao"))->rowCount(), 2);
}

// The value's label follows the base and the form of the readjustment.
TEST_F(PricesFormsTest, ReadjustmentValueLabelFollowsTheChoices)
{
    TFormEstoque_Reajuste f;
    f.show();
    // A real click, unlike setChecked, also emits the clicked signals, so handlers bound to them
    // run as they do for a user.
    const auto clica = [](QButtonGroup *g, int id) { g->button(id)->click(); };
    EXPECT_EQ(f.lblReajuste->text(), QStringLiteral("% de Reajuste"));
    clica(f.rdgrpFormaReajuste, 1);
    EXPECT_EQ(f.lblReajuste->text(), QStringLiteral("Aumento em Reais"));
    // Choosing the wholesale base also puts the form back to percentage, so the amount form has to
    // be clicked again below to get the label in Reais.
    clica(f.RadioGroupAtacado, 1);
    EXPECT_EQ(f.lblReajuste->text(), QStringLiteral("% de Redução")); // a wholesale base takes a percentage
    clica(f.rdgrpFormaReajuste, 1);
    EXPECT_EQ(f.lblReajuste->text(), QStringLiteral("Redução em Reais"));
    // The dollar origin overrides both other choices, as the value typed is then an exchange rate.
    clica(f.RadioGroupOrigem, 2);
    EXPECT_EQ(f.lblReajuste->text(), QStringLiteral("Valor do US$"));
    // Going back to origin 0 gives the initial label and not the reduction in Reais, so the
    // earlier choices are not restored.
    clica(f.RadioGroupOrigem, 0);
    EXPECT_EQ(f.lblReajuste->text(), QStringLiteral("% de Reajuste"));
}

// Prices in the list follow the store's price decimals, not a fixed two.
TEST_F(PricesFormsTest, ReadjustmentShowsPricesWithTheStoresDecimals)
{
    produto(1, QStringLiteral("12.5"), QStringLiteral("8"));
    // The stored 12.5 shows as 12,500 with three decimals and as 13 with none, the half being
    // rounded up.
    for (const auto &[casas, esperado] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("3"), QStringLiteral("12,500")}, {QStringLiteral("0"), QStringLiteral("13")}}) {
        // Matching on the parameter name and employee lets the second pass overwrite the value of
        // the first.
        exec(QStringLiteral(
                 "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                 "values (900, 'CASAS_DEC_PRECO', '%1', 0) matching (INFORMACAO, ID_FUNCIONARIO)")
                 .arg(casas));
        // Created anew in each pass, after the parameter is written, so that the window works with
        // the current number of decimals.
        TFormEstoque_Reajuste f;
        f.CarregaLinhas(CarregaLinhasReajuste(conexao(), {1}));
        ASSERT_EQ(f.DBGridAlteracao->rowCount(), 1);
        EXPECT_EQ(f.iCasasDecPreco, casas.toInt());
        EXPECT_EQ(f.DBGridAlteracao->item(0, 5)->text(), esperado) << casas.toStdString();
    }
}

TEST_F(PricesFormsTest, ReadjustmentWindowTakesTheOpenersIdentifiersAndFilters)
{
    produto(1, QStringLiteral("12"), QStringLiteral("8"));
    // Product 2 is not among the identifiers given to the window and must stay out of its lines.
    produto(2, QStringLiteral("20"), QStringLiteral("15"));
    produto(3, QStringLiteral("30"), QStringLiteral("25"));
    TFormEstoque_Reajuste f;
    // what an opener through the form registry sets: the list's identifiers in its order
    f.setProperty("identificadores", QVariantList{3, 1});
    f.setProperty("filtrosRelatorio", QStringLiteral("Status: Ativo"));
    // Setting the property is enough to load the lines; the window hasn't been shown yet.
    ASSERT_EQ(f.Linhas().size(), 2u);
    EXPECT_EQ(f.Linhas()[0].ID_IDENTIFICADOR, 3);
    EXPECT_EQ(f.Linhas()[0].PRC_VENDA, C("30"));
    EXPECT_EQ(f.Linhas()[1].ID_IDENTIFICADOR, 1);
    EXPECT_EQ(f.property("identificadores").toList(), (QVariantList{3, 1}));
    EXPECT_EQ(f.StatusBarBrowse->text(), QStringLiteral("Status: Ativo"));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.DBGridAlteracao->rowCount(), 2);

    // title clicks: ascending, then descending on the same column; the selection and current row follow
    f.DBGridAlteracao->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate); // identifier 1
    // Emitting the header's signal proves that it is connected to the handler; the later clicks
    // call the handler directly. Ascending by price puts 12 before 30, so identifier 1 moves from
    // row 1 to row 0 and the current row goes with it.
    Q_EMIT f.DBGridAlteracao->horizontalHeader()->sectionClicked(5);        // "R$ Venda"
    EXPECT_EQ(f.DBGridAlteracao->horizontalHeaderItem(5)->text(), QStringLiteral("»R$ Venda"));
    EXPECT_EQ(f.DBGridAlteracao->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.DBGridAlteracao->item(1, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(f.DBGridAlteracao->currentRow(), 0);
    EXPECT_EQ(f.DBGridAlteracao->selectionModel()->selectedRows().size(), 2);
    f.DBGridAlteracaoTitleClick(5);
    EXPECT_EQ(f.DBGridAlteracao->horizontalHeaderItem(5)->text(), QStringLiteral("«R$ Venda"));
    EXPECT_EQ(f.DBGridAlteracao->item(0, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(f.DBGridAlteracao->currentRow(), 1);
    f.DBGridAlteracaoTitleClick(1); // another column: ascending again, one mark only
    EXPECT_EQ(f.DBGridAlteracao->horizontalHeaderItem(1)->text(), QStringLiteral("»Descrição"));
    EXPECT_EQ(f.DBGridAlteracao->horizontalHeaderItem(5)->text(), QStringLiteral("R$ Venda"));
    EXPECT_EQ(f.DBGridAlteracao->item(0, 1)->text(), QStringLiteral("PRODUTO 1"));
    // Sorting reorders the lines themselves and not just the grid, so a row number keeps meaning
    // the same line in both.
    EXPECT_EQ(f.Linhas()[0].ID_IDENTIFICADOR, 1);
}

TEST_F(PricesFormsTest, SalePriceAssistant)
{
    produto(1, QStringLiteral("10"), QStringLiteral("100"));
    // The assistant takes the commission and the profit margin from the product; the other
    // percentages are typed below.
    exec(QStringLiteral("update TB_ESTOQUE set POR_COMISSAO = 2, MARGEM_PV = 15 where ID_ESTOQUE = 1"));
    TFormAssistentePrecoVenda f(conexao(), 1);
    f.setCusto(C("100"));
    f.show();
    QApplication::processEvents();
    f.edtIcmsEntrada->setText(QStringLiteral("12"));
    f.edtIcmsSaida->setText(QStringLiteral("18"));
    f.edtCustoOperacional->setText(QStringLiteral("10"));
    f.edtOutrosImpostos->setText(QStringLiteral("5"));
    ASSERT_TRUE(f.Calcula());
    // The entry tax comes off the cost, 100 - 12 = 88. The percentages on the sale add up to 18 +
    // 10 + 5 + 2 + 15 = 50, so the price is 88 / (1 - 0,50) = 176.
    EXPECT_EQ(f.PrecoVenda(), C("176"));
    EXPECT_EQ(f.lblPrecoVenda->text(), QStringLiteral("176,00"));
    foto(&f, QStringLiteral("TFormAssistentePrecoVenda"));
    f.BitBtnInfoClick();
    foto(&f, QStringLiteral("TFormAssistentePrecoVenda_formula"));
    f.Button1Click();
    // With a profit of 65 the percentages add up to 18 + 10 + 5 + 2 + 65 = 100. Nothing is left to
    // divide by, so there is no price and it can't be applied.
    f.edtLucro->setText(QStringLiteral("65"));
    EXPECT_FALSE(f.Calcula());
    EXPECT_FALSE(f.btnAplicar->isEnabled());
    // A profit of 20 brings the sum down to 55, which can be calculated again, and applying stores
    // the new margin in the product.
    f.edtLucro->setText(QStringLiteral("20"));
    f.btnAplicarClick();
    EXPECT_EQ(valor(QStringLiteral("select MARGEM_PV from TB_ESTOQUE where ID_ESTOQUE = 1")),
              QStringLiteral("20"));
}

// A click on the assistant's notice opens the article on the markup index of the maker's site.
TEST_F(PricesFormsTest, AssistantNoticeOpensTheMarkupArticle)
{
    auto gravador = std::make_shared<test::RecordingDesktopLauncher>();
    // The launcher and the program folder are shared by the whole process, so the previous ones
    // are kept and put back at the end.
    auto anterior = shared::instalaLancadorDesktop(gravador);
    const QString pastaAnterior = platform::programFolder();
    QTemporaryDir programa;
    platform::setProgramFolder(programa.path());
    {
        // The inner block closes the file, which writes its content to disk before the window
        // needs it.
        QFile f(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CONFIG]\nSITE_FABRICANTE=https://fabricante.example/\n");
    }
    // The base fixture emptied the products and none is added here, so the window must also open
    // for an id without a row.
    TFormAssistentePrecoVenda f(conexao(), 1);
    auto *aviso = f.findChild<QLabel *>(QStringLiteral("lblAviso"));
    ASSERT_NE(aviso, nullptr);
    // The release of the left button alone triggers the notice; no press is sent. sendEvent
    // delivers it at once, so the result can be checked on the next line.
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(aviso, &solta);
    // The configured site already ends in a slash, and the opened address must not get a second
    // one.
    EXPECT_EQ(gravador->abertos, QStringList{QStringLiteral("https://fabricante.example/artigos/450")});
    platform::setProgramFolder(pastaAnterior);
    shared::instalaLancadorDesktop(anterior);
}

} // namespace

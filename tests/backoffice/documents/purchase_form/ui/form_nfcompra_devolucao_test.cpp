/*
 * Opens the purchase window in its less usual ways and compares what its controls show with what
 * the header dataset holds. Each test starts with a saved sale and an empty message list; the
 * fields that say what to open, such as ID_NFDevolucaoVenda or Tag, are set first, and FormShow
 * then reads them and reports whether the window may open. The clock, the dialogs, the mouse
 * position and the registering of a supplier can be replaced by functions on the form, so no test
 * waits for a user. Tests that check focus or send clicks also show the window and process the
 * pending events.
 */
#include <QCheckBox>
#include <QTextEdit>
#include <QToolButton>

#include "backoffice/documents/purchase/rules/padroes_nfcompra.h"
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"
#include "issuer/settings/series_nfe.h"
#include "shared/routines/business/parameter_rows.h"

// The purchase window's other openings: the return of a sale (complete and partial), a customer's return,
// the defaults kept for the next purchase, the carrier's display and a recorded own entry invoice.

namespace {

// Adds to the window fixture a sale that can be returned and a way to prepare a window for its
// return.
class FormNFCompraDevolucaoTest : public FormNFCompraTest
{
protected:
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        venda = GravaVendaDevolvida();
        ASSERT_GT(venda, 0);
        // Cleared after the sale is saved, so the messages a test compares come from its own
        // steps.
        hook->clear();
    }
    // PadroesNFCompra gives access to values that outlive a window. They are emptied so that one
    // test's defaults do not show up in the next test's purchase.
    void TearDown() override { PadroesNFCompra() = {}; }

    // The database id, not the invoice number 321 that appears in the texts.
    int venda = 0; // sale 321 of GravaVendaDevolvida

    // Only prepares the window. The caller still has to call FormShow, and can replace callbacks
    // before that.
    std::unique_ptr<TFormNFCompra> AbreDevolucao(int idVenda, bool parcial)
    {
        auto f = std::make_unique<TFormNFCompra>(Conexao());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
        f->ID_NFDevolucaoVenda = idVenda;
        f->DevolucaoParcial = parcial;
        return f;
    }

    QStringList Mensagens() const { return hook->texts(); }
};

} // namespace

TEST_F(FormNFCompraDevolucaoTest, ANewPurchaseProposesWhatTheLastOneKept)
{
    // Filled before the window opens, because a new purchase takes its proposals while opening.
    // The order is kind, brand, presence indicator, intermediary indicator and intermediary id.
    PadroesNFCompra() = {QStringLiteral("CAIXA"), QStringLiteral("ACME"), QStringLiteral("2"),
                         QStringLiteral("1"), QStringLiteral("5")};
    auto f = Abre();
    EXPECT_EQ(Cab(*f, "ESPECIE"), QStringLiteral("CAIXA"));
    EXPECT_EQ(Cab(*f, "MARCA"), QStringLiteral("ACME"));
    // The edit must show the value too, not only the dataset.
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("DBEditESPECIE"))->text(), QStringLiteral("CAIXA"));
    EXPECT_EQ(Cab(*f, "IND_PRES"), QStringLiteral("2"));
    EXPECT_EQ(f->dbcbxIND_PRES->currentText(), QStringLiteral("2 - Operação não presencial, pela Internet"));
    EXPECT_EQ(Cab(*f, "IND_INTERMED"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "ID_INTERMED"), QStringLiteral("5"));
    // the indicator written into the header selects its entry
    f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("IND_PRES")).setAsString(QStringLiteral("9"));
    EXPECT_EQ(f->dbcbxIND_PRES->currentText(), QStringLiteral("9 - Operação não presencial, outros."));
    // a new purchase shows no carrier CNPJ; the chart account is the purchase integration's
    EXPECT_FALSE(f->transporte->EditCNPJTransp->isVisibleTo(f.get()));
    EXPECT_FALSE(f->transporte->LabelCNPJTransportadora->isVisibleTo(f.get()));
    EXPECT_EQ(f->dados.estado.sVLR_BC_ICMS_DG, QStringLiteral("N"));
    // The account is taken when a window opens, so a second window is opened to see the new
    // parameter.
    test::items::Parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("44"));
    EXPECT_EQ(Abre()->dados.estado.dblPlanoContas, 44);
}

TEST_F(FormNFCompraDevolucaoTest, TheAutomaticReturnOfASaleThroughTheWindow)
{
    // False asks for the complete return, which copies the sale's items without a picker.
    auto f = AbreDevolucao(venda, false);
    ASSERT_TRUE(f->FormShow());
    f->show();
    // Lets the pending events run, so that the focus checked at the end has settled.
    QApplication::processEvents();
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("DEVOLUCAO DE VENDA"));
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    // The sale is to customer 60; supplier 123 is found through the CNPJ the two share. A test
    // further down changes that CNPJ to break the link.
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    // The return is an own invoice on series 2 that has not been given its number yet.
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("0"));
    EXPECT_EQ(Cab(*f, "NF_SERIE"), QStringLiteral("2"));
    EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("55"));
    EXPECT_EQ(Cab(*f, "VLR_FRETE"), QStringLiteral("7")); // kept: the items' freight
    // the sale's 160,00 of goods less its 2,00 discount, once, plus freight, insurance, expenses and FCP-ST
    EXPECT_EQ(Cab(*f, "VLR_TOTPROD"), QStringLiteral("160"));
    EXPECT_EQ(Cab(*f, "VLR_DESC"), QStringLiteral("2"));
    // 160 less 2 is 158; the freight of 7 makes 165, and the insurance, expenses and FCP-ST add
    // the remaining 3,30. Taking the discount twice would give 166,3.
    EXPECT_EQ(Cab(*f, "VLR_TOTAL"), QStringLiteral("168,3"));
    EXPECT_EQ(f->itens->DBGridListaProdutos->model()->rowCount(), 2);
    EXPECT_TRUE(f->bNFC_Eletronica);
    EXPECT_EQ(f->iid_cliente, 60);
    EXPECT_EQ(f->dados.estado.dblPlanoContas, 77);
    // the returned sales' account, locked with its cost centres
    EXPECT_EQ(f->faturamento.dblPlanoContas, 77);
    // Account 77 is fixed by the return, so neither it nor its cost centres can be changed by
    // hand.
    EXPECT_FALSE(f->fatura->dblPlanoContas->isEnabled());
    EXPECT_FALSE(f->fatura->BitBtnCentrodeCustos->isEnabled());
    EXPECT_EQ(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(),
              QStringLiteral("NF referente a devolução da NF de Venda 321"));
    EXPECT_EQ(Cab(*f, "INF_COMP_EDIT"), QStringLiteral("NF referente a devolução da NF de Venda 321"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                               "Confirme todos os dados antes de finalizar essa nota fiscal de Devolução.")});
    EXPECT_EQ(QApplication::focusWidget(), f->itens->DBGridListaProdutos);
    Foto(*f, QStringLiteral("TFormNFCompra_devolucao_venda"));
    f->hide();
}

// The returned sale's items given the CFOP of a purchase nature: the return becomes a plain purchase, booked
// to the purchase account, whose lookup shows it and is unlocked again.
TEST_F(FormNFCompraDevolucaoTest, ItemsGivenAPurchaseCFOPLeaveTheReturnForThePurchaseAccount)
{
    // Kept so that the end of the test can put the parameter back as it was.
    const QString antes = shared::LeParametro(Conexao(), QStringLiteral("CTA_COMPRA_MERC"));
    test::items::Parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("75"));
    auto f = AbreDevolucao(venda, false);
    ASSERT_TRUE(f->FormShow());
    f->show();
    QApplication::processEvents();
    // The starting point has to be the locked return account; otherwise the checks for 75 would
    // prove no change.
    ASSERT_EQ(f->faturamento.dblPlanoContas, 77);
    ASSERT_FALSE(f->fatura->dblPlanoContas->isEnabled());
    // Drops the confirmation shown on opening, so that only what follows is collected.
    hook->clear();
    // the items' CFOP is not changed with the nature; then the invoice's is given to them
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    f->natureza->EditNatOperacao->setFocus();
    Escreve(f->natureza->EditNatOperacao, QStringLiteral("COMPRA PARA REVENDA"));
    Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
    // Leaving for the buyer's list takes the focus out of the nature, after which both questions
    // must have been asked.
    f->dblComprador->setFocus();
    QApplication::processEvents();
    QStringList perguntas;
    // Other messages may be recorded too; only the questions and their order matter here.
    for (const auto &e : hook->entries())
        if (e.question)
            perguntas << e.text;
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("Deseja alterar o CFOP dos itens da nota para o CFOP da "
                                                     "nova natureza da operação?"),
                                      QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o "
                                                     "CFOP para todos os itens lançados?")}));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1102"));
    // Back to 0, the window no longer counts as the return of a sale, and the note naming sale 321
    // has to go with it.
    EXPECT_EQ(f->ID_NFDevolucaoVenda, 0);
    EXPECT_TRUE(f->adicionais->dbredtINF_COMP_EDIT->toPlainText().isEmpty());
    // The account is held in the billing data, in the lookup and in the state. All three must move
    // from 77 to 75, or the window would show one account and keep another.
    EXPECT_EQ(f->faturamento.dblPlanoContas, 75);
    EXPECT_EQ(f->fatura->dblPlanoContas->currentData().toInt(), 75);
    EXPECT_TRUE(f->fatura->dblPlanoContas->isEnabled());
    EXPECT_EQ(f->dados.estado.dblPlanoContas, 75);
    f->hide();
    // An empty value means the parameter had none before, so its row is deleted instead of being
    // stored empty.
    if (antes.isEmpty())
        Executa(Conexao(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'CTA_COMPRA_MERC'"));
    else
        test::items::Parametro(QStringLiteral("CTA_COMPRA_MERC"), antes);
}

TEST_F(FormNFCompraDevolucaoTest, ACustomerWithoutSupplierIsRegisteredAsOne)
{
    // Gives customer 60 a CNPJ that none of the suppliers has, so the search by document fails.
    Executa(Conexao(),
            QStringLiteral("update TB_CLI_PJ set CNPJ = '11.444.777/0001-61' where ID_CLIENTE = 60"));
    auto f = AbreDevolucao(venda, false);
    int pedidos = 0;
    // Stands in for the registration of the customer as a supplier: it returns the supplier's id,
    // or 0 when refused. The customer must already be known when it is called.
    f->copiaClienteParaFornecedor = [&] {
        ++pedidos;
        EXPECT_EQ(f->iid_cliente, 60);
        return 5; // COMERCIAL DELTA, registered from the customer
    };
    ASSERT_TRUE(f->FormShow());
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("5"));
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("COMERCIAL DELTA"));
    // refused (0): no supplier is searched
    auto g = AbreDevolucao(venda, false);
    // The callback above only returned an id, so customer 60 still has no supplier. A refusal
    // leaves the supplier empty, but the window opens and keeps both items.
    g->copiaClienteParaFornecedor = [] { return 0; };
    ASSERT_TRUE(g->FormShow());
    EXPECT_TRUE(g->fornecedor->EditFornecedor->text().isEmpty());
    EXPECT_EQ(g->itens->DBGridListaProdutos->model()->rowCount(), 2);
}

// A new purchase takes the discount off both bases: the two discount boxes come ticked and the header's codes
// hold them.
TEST_F(FormNFCompraDevolucaoTest, ANewPurchaseTakesTheDiscountOffBothBases)
{
    auto f = Abre();
    // Code 1 stands for the discount alone in both fields, as the remaining boxes are checked to
    // be unticked. For the IPI base the discount is box 4 and the others are 0 to 3.
    EXPECT_EQ(Cab(*f, "CODIGO_BASE"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "CODIGO_BASE_IPI"), QStringLiteral("1"));
    EXPECT_TRUE(f->totais->chbxDesconto->isChecked());
    EXPECT_TRUE(f->totais->chbxIPI[4]->isChecked());
    for (QCheckBox *b : {f->totais->CheckBoxFrete, f->totais->CheckBoxSeguro,
                         f->totais->CheckBoxOutrasDespesas, f->totais->CheckBoxIPI})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(f->totais->chbxIPI[i]->isChecked()) << i;
}

TEST_F(FormNFCompraDevolucaoTest, APartialReturnOpensTheItemsPickerAtOnce)
{
    auto f = AbreDevolucao(venda, true);
    QStringList abertos;
    // Takes the place of running a dialog: it notes the class and answers as if the user had
    // closed it without choosing.
    f->executaDialogo = [&abertos](QDialog &d) {
        abertos << d.metaObject()->className();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(f->FormShow());
    // the picker opened once by the opening itself; left without a choice, nothing is copied
    EXPECT_EQ(abertos, QStringList{QStringLiteral(
                           "tavil::backoffice::purchase_returns::TFormNFCompra_Pesquisa_Devolucao")});
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("DEVOLUCAO DE VENDA"));
    // The nature and its CFOP are set although nothing was copied, so items picked later find them
    // in place.
    EXPECT_EQ(f->dados.estado.EditCFOP, QStringLiteral("1202"));
    EXPECT_EQ(f->itens->DBGridListaProdutos->model()->rowCount(), 0);
    // Unlike the complete return, the supplier stays empty and no confirmation is shown.
    EXPECT_TRUE(f->fornecedor->EditFornecedor->text().isEmpty());
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(f->itens->btnDevolucao->isEnabled()); // the items' picker
    EXPECT_NE(f->itens->btnDevolucao->toolTip(), shared::kTextoNaoDisponivel);
}

TEST_F(FormNFCompraDevolucaoTest, AReturnThatCannotBeReadDoesNotOpen)
{
    // An id well past that of the sale just saved. FormShow gives the message and returns false,
    // which tells the caller not to show the window.
    EXPECT_FALSE(AbreDevolucao(venda + 1000, false)->FormShow());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Nota fiscal de venda não encontrada.")});
}

TEST_F(FormNFCompraDevolucaoTest, ACustomersReturnTakesTheReturnNature)
{
    // The nature's name comes from this parameter, so it has to be stored before the window opens.
    test::items::Parametro(QStringLiteral("NAT_OPERACAO_DEV_VENDA"), QStringLiteral("DEVOLUCAO DE VENDA"));
    auto f = std::make_unique<TFormNFCompra>(Conexao());
    f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
    // Both flags are set but no sale id, so there is no sale to copy and only the nature and the
    // title are decided.
    f->bNotaFiscal = true;
    f->bDevolucaoVenda = true;
    ASSERT_TRUE(f->FormShow());
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("DEVOLUCAO DE VENDA"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nota Fiscal de Entrada"));
}

// A new own entry invoice of a store with several NF-e series: none is taken for it; a click on the series
// shows the list, and the series chosen gives the invoice its series and next number. A recorded invoice
// keeps its series.
TEST_F(FormNFCompraDevolucaoTest, AnOwnEntryInvoiceChoosesItsSeriesFromTheSeriesLabel)
{
    // Two series are needed, since with a choice to make the window must not pick one by itself.
    // Their next numbers differ, 41 and 7, so the number also shows which one was taken.
    for (const auto &[serie, proxima] : {std::pair{"31", 41}, std::pair{"32", 7}}) {
        issuer::TSerieNFe s;
        s.serie = QString::fromLatin1(serie);
        s.proxima = proxima;
        ASSERT_TRUE(issuer::GravaSerieNFe(Conexao(), s));
    }
    {
        auto f = std::make_unique<TFormNFCompra>(Conexao());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
        f->bNotaFiscal = true;
        ASSERT_TRUE(f->FormShow());
        f->show();
        QApplication::processEvents();
        auto *lista = f->numero->dblSerieModelo;
        EXPECT_FALSE(lista->isVisible());
        // No entry is selected, so the invoice does not start on the first series by accident.
        EXPECT_EQ(lista->currentIndex(), -1);
        QTest::mouseClick(f->numero->LabelSerieModelo, Qt::LeftButton);
        ASSERT_TRUE(lista->isVisible());
        EXPECT_TRUE(lista->hasFocus());
        // Selecting the entry is followed by Tab, as a user would leave the list; series and
        // number are checked in the header only after that.
        lista->setCurrentIndex(lista->findText(QStringLiteral("32/55")));
        QTest::keyClick(lista, Qt::Key_Tab);
        EXPECT_EQ(Cab(*f, "NF_SERIE"), QStringLiteral("32"));
        EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("7"));
        // The label fills the number to nine digits, 7 as 000000007.
        EXPECT_EQ(f->numero->LabelNumeroNotaFiscal->text(), QStringLiteral("Nº 000000007"));
        f->hide();
    }
    {
        TFormNFCompra f(Conexao());
        // Tag opens the recorded purchase with id 50. The click on its label must not bring up the
        // list.
        f.Tag = 50;
        ASSERT_TRUE(f.FormShow());
        f.numero->LabelSerieModeloClick();
        EXPECT_FALSE(f.numero->dblSerieModelo->isVisibleTo(&f));
    }
    // Removed so that later tests do not find several series in the store.
    Executa(Conexao(), QStringLiteral("delete from TB_NFVENDA_GEN_ID where NF_SERIE in ('31', '32')"));
}

TEST_F(FormNFCompraDevolucaoTest, TheCarrierIsShownWhenOpenedAndWhenChosen)
{
    {
        // the carrier's vehicle, added on its registration's vehicles page
        auto transportadora = backoffice::CarregaFornecedor(Conexao(), 34);
        // Asserted because the registration is dereferenced on the next line.
        ASSERT_TRUE(transportadora);
        transportadora->veiculos.push_back(
            {0, QStringLiteral("ABC1D23"), QStringLiteral("SC"), QStringLiteral("ANTT-778"), {}});
        ASSERT_TRUE(
            backoffice::GravaFornecedor(*transportadora, {&Conexao(), 1, QStringLiteral("teste"), {}, {}})
                .gravou);
    }
    TFormNFCompra f(Conexao());
    // Purchase 50 travels with carrier 34, whose registration was just given a vehicle. It must be
    // saved before FormShow, as the display is filled on opening.
    f.Tag = 50;
    ASSERT_TRUE(f.FormShow());
    // Opens the carrier section first; inside a closed one the CNPJ would not count as visible.
    f.AlternaSecaoExclusiva(f.PanelDadosTransportadora);
    EXPECT_TRUE(f.transporte->EditCNPJTransp->isVisibleTo(&f));
    EXPECT_EQ(f.transporte->EditCNPJTransp->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(f.transporte->EditEndTransp->text(), QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(f.transporte->EditMunicipioTransp->text(), QStringLiteral("Curitiba"));
    EXPECT_EQ(f.transporte->EditUFTransp->text(), QStringLiteral("PR"));
    EXPECT_EQ(f.transporte->C4DBEditPlaca->text(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(f.transporte->ComboBoxUF_VEICULO->currentText(), QStringLiteral("SC"));
    EXPECT_EQ(f.transporte->C4DBEditANTT->text(), QStringLiteral("ANTT-778"));
    Foto(f, QStringLiteral("TFormNFCompra_gravada_transportador"));
    // choosing no carrier (the list's empty first row, from the keyboard) clears the display
    f.transporte->dblTransportadora->setFocus();
    // A key is used because Qt reports a choice by the user through a signal that setting the
    // index from code does not send.
    QTest::keyClick(f.transporte->dblTransportadora, Qt::Key_Home);
    EXPECT_EQ(f.transporte->dblTransportadora->currentIndex(), 0);
    EXPECT_TRUE(f.transporte->EditCNPJTransp->text().isEmpty());
    // No carrier is stored as 0 in the header, not left at the former id.
    EXPECT_EQ(Cab(f, "ID_TRANSPORTA"), QStringLiteral("0"));
    f.hide();
    // The other tests expect carrier 34 without a vehicle.
    Executa(Conexao(), QStringLiteral("delete from TB_VEICULO_CLIENTE_FORNECEDOR"));
}

TEST_F(FormNFCompraDevolucaoTest, ARecordedOwnEntryInvoiceInHomologation)
{
    // purchase 50 (4567/1/55 of 2026-12-01, supplier 123) is the entry NF-e of the store's sale 910
    test::items::Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"));
    SerieNFe("99", "55", "A", 1);
    // The sale repeats the purchase's number, series, model and date, which is what makes the
    // window treat purchase 50 as the store's own invoice.
    Executa(Conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                           "ID_CLIENTE, STATUS, DT_EMISSAO) values (910, 4567, '1', '55', 60, 'A', "
                           "'2026-12-01')"));
    TFormNFCompra f(Conexao());
    f.Tag = 50;
    ASSERT_TRUE(f.FormShow());
    EXPECT_TRUE(f.bNFC_Eletronica);
    EXPECT_TRUE(f.bNotaFiscal);
    // The customer comes from the matching sale, as the purchase itself names only a supplier.
    EXPECT_EQ(f.iid_cliente, 60);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Nota Fiscal de Entrada"));
    EXPECT_EQ(f.numero->lblAmbiente->text(), QStringLiteral("Ambiente: Homologação"));
    // The series stays 1/55 as recorded, although the environment is homologation and series 99 is
    // registered.
    EXPECT_EQ(f.numero->LabelSerieModelo->text(), QStringLiteral("1/55"));
    EXPECT_EQ(f.numero->LabelNumeroNotaFiscal->text(), QStringLiteral("Nº 000004567"));
    // Number and series of a recorded own invoice are shown but cannot be edited.
    EXPECT_FALSE(f.numero->C4DBEditNF_NUMERO->isEnabled());
    EXPECT_FALSE(f.numero->DBEditNF_SERIE->isEnabled());
    EXPECT_EQ(f.itens->DBGridListaProdutos->model()->rowCount(), 3);
    Foto(f, QStringLiteral("TFormNFCompra_entrada_propria_gravada"));
    f.hide();
    // a purchase that matches no sale of the store stays a supplier's invoice
    Executa(Conexao(), QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA = 910"));
    // The match is made on opening, so a second window is needed once the sale is gone.
    TFormNFCompra g(Conexao());
    g.Tag = 50;
    ASSERT_TRUE(g.FormShow());
    EXPECT_FALSE(g.bNotaFiscal);
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Nota Fiscal de Compra"));
}

TEST_F(FormNFCompraDevolucaoTest, TheSupplierSearchStartsInTheEmployeesMode)
{
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_MOD_PARAMETRO_SIS")});
    // The saved modes below are inserted for employee 0, so that has to be the one logged in.
    shared::CodigoFuncionarioLogado = 0;
    // The saved mode comes first and the general parameter is the fallback: 2 gives Contendo1
    // although the parameter says INTEIRO. A saved 7 names no mode and counts as none, so CONTENDO
    // decides.
    const struct
    {
        const char *salvo;     // the purchase module's saved mode (null: none)
        const char *parametro; // TIPO_PESQUISA
        const char *marcado;
    } casos[] = {{nullptr, "INTEIRO", "CampoInteiro1"},   {nullptr, "CONTENDO", "Contendo1"},
                 {nullptr, "COMEÇANDO", "ComecandoCom1"}, {"2", "INTEIRO", "Contendo1"},
                 {"0", "CONTENDO", "CampoInteiro1"},      {"7", "CONTENDO", "Contendo1"}};
    for (const auto &c : casos) {
        // Read as UTF-8 because of the Ç in COMEÇANDO.
        test::items::Parametro(QStringLiteral("TIPO_PESQUISA"), QString::fromUtf8(c.parametro));
        // Clears the mode of the previous case; the cases with a null depend on finding no row.
        Executa(Conexao(), QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS"));
        if (c.salvo)
            Executa(Conexao(),
                    QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_MODULO, ID_FUNCIONARIO, "
                                   "TIPO_PESQUISA) values (6, 0, ?)"),
                    {QString::fromLatin1(c.salvo)});
        auto f = Abre();
        EXPECT_TRUE(f->findChild<QAction *>(QString::fromLatin1(c.marcado))->isChecked())
            << c.parametro << " " << (c.salvo ? c.salvo : "-");
    }
    // Leaves the parameter at a fixed value, so later tests do not depend on the last case of the
    // table.
    test::items::Parametro(QStringLiteral("TIPO_PESQUISA"), QStringLiteral("COMEÇANDO"));
    Executa(Conexao(), QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS"));
}

TEST_F(FormNFCompraDevolucaoTest, TheAdditionalDataEditorUnderThePointerTakesTheFocus)
{
    auto f = Abre();
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    QWidget *corpo = f->adicionais->dbredtINF_COMP_EDIT->parentWidget();
    // The test moves this point and the form reads it through the function below, which captures
    // it by reference. The real mouse stays out of it.
    QPoint ponteiro = corpo->mapToGlobal(QPoint(20, 20)); // over the fixed text
    f->posicaoMouse = [&] { return ponteiro; };
    // Opening the section gives the focus to the editor under the pointer, here the one with the
    // fixed text, not to a set first control.
    QTest::mouseClick(f->PanelDadosAdicionais->botao, Qt::LeftButton);
    ASSERT_TRUE(f->PanelDadosAdicionais->aberta());
    EXPECT_TRUE(f->adicionais->dbredtINF_COMP_FIXA->hasFocus());
    EXPECT_EQ(f->SecaoDestacada(), f->PanelDadosAdicionais);
    ponteiro =
        corpo->mapToGlobal(QPoint(f->adicionais->dbredtINF_COMP_EDIT->x() + 30, 20)); // over the editable one
    // Called directly, since the section is already open and no click would ask for it.
    f->adicionais->FocaDadosAdicionaisSobMouse();
    EXPECT_TRUE(f->adicionais->dbredtINF_COMP_EDIT->hasFocus());
    // a click on the section's title enters it: closed again, it opens
    f->AlternaSecao(f->PanelDadosAdicionais);
    // The focus leaves the section, so that the next click is a real entry into it.
    f->numero->C4DBEditNF_NUMERO->setFocus();
    ASSERT_FALSE(f->PanelDadosAdicionais->aberta());
    QTest::mouseClick(f->PanelDadosAdicionais->rotulo, Qt::LeftButton);
    EXPECT_TRUE(f->PanelDadosAdicionais->aberta());
    // The pointer is still over the editable text, so that one is chosen.
    EXPECT_TRUE(f->adicionais->dbredtINF_COMP_EDIT->hasFocus());
    // with the pointer over its button, entering the closed section leaves it closed (the click toggles it)
    f->AlternaSecao(f->PanelDadosAdicionais);
    f->numero->C4DBEditNF_NUMERO->setFocus();
    // The event is sent to the button instead of moving a mouse; it sets the flag that says the
    // pointer is over it.
    QEvent sobre(QEvent::Enter);
    QApplication::sendEvent(f->PanelDadosAdicionais->botao, &sobre);
    EXPECT_TRUE(f->adicionais->bBtn_Adicionais);
    // If entering opened the section here, the click that follows on the button would close it
    // again, so the focus alone must not open it.
    f->adicionais->dbredtINF_COMP_EDIT->setFocus();
    EXPECT_FALSE(f->PanelDadosAdicionais->aberta());
    QEvent fora(QEvent::Leave);
    QApplication::sendEvent(f->PanelDadosAdicionais->botao, &fora);
    EXPECT_FALSE(f->adicionais->bBtn_Adicionais);
    // typed text is the header's editable additional data
    f->adicionais->dbredtINF_COMP_EDIT->setPlainText(QStringLiteral("Entrega no depósito"));
    EXPECT_EQ(Cab(*f, "INF_COMP_EDIT"), QStringLiteral("Entrega no depósito"));
    f->hide();
}

// The header's dates, key and producer reference, the items through the line-item editor, and the items'
// deletion, driven through the window.
#include <QCheckBox>
#include <QClipboard>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/tax/ui/declaracao_importacao_form.h"
#include "fiscal/dfe/access_key.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/business/stock_locations.h"
#include "support/roteiro_janelas.h"

namespace {

using backoffice::items::TFormCadItem;
using platform::AnswerYes;
using platform::Currency;

// Drives the purchase window with clicks, keys and focus changes, then checks its dataset,
// messages and focused widget. Tests start from Nova, an empty purchase, or Gravada, a recorded
// one with three items. Both route the line-item editor to the fixture's editor function, which
// plays the user: it fills the current line and returns the dialog's result. Focus changes are
// followed by processEvents, so that the checks made on leaving an edit have run before the result
// is read.
class FormNFCompraItens : public FormNFCompraTest
{
protected:
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        // The deletion test inserts a sold lot for item 1, which would make later deletions of
        // that item fail if the row stayed.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_LOTE")});
    }
    std::unique_ptr<TFormNFCompra> Gravada()
    {
        GravaCompraTresItens();
        auto f = std::make_unique<TFormNFCompra>(Conexao());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
        f->Tag = 50;
        // The lambda looks editor up when the line editor is opened, not now, so a test may assign
        // or change it after the window exists. With none assigned the editor counts as cancelled.
        f->executaEditorItem = [this](TFormCadItem &e) { return editor ? editor(e) : int(QDialog::Rejected); };
        EXPECT_TRUE(f->FormShow());
        f->show();
        QApplication::processEvents();
        return f;
    }
    std::unique_ptr<TFormNFCompra> Nova()
    {
        auto f = Abre();
        f->executaEditorItem = [this](TFormCadItem &e) { return editor ? editor(e) : int(QDialog::Rejected); };
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Moves the dataset's cursor to the item, which the change and delete buttons then act on. The
    // result is false when no visible row has that number, so callers assert it.
    static bool VaiPara(TFormNFCompra &f, int numItem)
    {
        return f.dados.cdsNFC_Item.locate(QStringLiteral("NUM_ITEM"), numItem);
    }
    QStringList Mensagens() const
    {
        QStringList r;
        // Questions are skipped, so last() gives the latest plain message even when a confirmation
        // came after it. The list is built anew from the whole hook on each call and covers
        // everything since the hook was last cleared.
        for (const auto &e : hook->entries())
            if (!e.question)
                r << e.text;
        return r;
    }
    // Usually captures locals of the test by reference, so it must not be called after the test
    // body has ended.
    std::function<int(TFormCadItem &)> editor;
};

QString ChaveNFe()
{
    // The body has 43 digits and the computed check digit makes the 44 of a full access key.
    const QString corpo = QStringLiteral("3524031122233300018155001000000123100001234");
    int dv = 0;
    fiscal::CalculaDigitoChave(corpo, dv);
    return corpo + QString::number(dv);
}

// Entering the items offers "Produtos para revenda" to a supplier with a CNPJ, and it sets the purchase's
// PROD_REV; a supplier without one hides it and the purchase is not for resale.
TEST_F(FormNFCompraItens, EntrarNosItensOfereceARevendaSoAoCnpj)
{
    Fornecedor(201, QStringLiteral("JOAO PRODUTOR"), QStringLiteral("JOAO"),
               QStringLiteral("123.456.789-09"));
    auto f = Nova();
    f->activateWindow();
    QApplication::processEvents();
    // Chooses a supplier by its number. The text is set directly, without key events, so Enter is
    // then sent to make the edit act on it, and the section's exit handler is called by hand to
    // settle the choice.
    const auto escolhe = [&f](int id) {
        f->fornecedor->EditFornecedor->setFocus();
        f->fornecedor->EditFornecedor->setText(QString::number(id));
        f->fornecedor->EditFornecedor->setProperty("Tag", 0);
        Tecla(f->fornecedor->EditFornecedor, Qt::Key_Return);
        f->fornecedor->PanelFornecedorExit();
        QApplication::processEvents();
    };
    escolhe(123);
    ASSERT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    // The focus is parked on the number first, so that moving to the items is a real entry from
    // another section. AlternaSecaoExclusiva toggles, so it is called just for the open sections;
    // on a closed one it would open it.
    const auto entraNosItens = [&f] {
        f->numero->C4DBEditNF_NUMERO->setFocus();
        QApplication::processEvents();
        // the sections the supplier opened close, and the items take their room again
        for (auto *secao : {f->PanelDestinatario, f->PanelDadosTransportadora, f->PanelFatura,
                            f->PanelCalculoImp, f->PanelDadosAdicionais})
            if (secao->aberta())
                f->AlternaSecaoExclusiva(secao);
        // the buttons the items lost while a section took their room come back with it
        for (QWidget *b : {f->itens->BitBtnIncluir, f->itens->BitBtnAlterar, f->itens->BitBtnExcluir})
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        f->itens->BitBtnIncluir->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    entraNosItens();
    auto *revenda = f->findChild<QCheckBox *>(QStringLiteral("DBCheckBoxProd_Rev"));
    ASSERT_NE(revenda, nullptr);
    EXPECT_TRUE(revenda->isVisible());
    EXPECT_EQ(revenda->text(), QStringLiteral("Produtos para revenda"));
    EXPECT_FALSE(revenda->isChecked());
    QTest::mouseClick(revenda, Qt::LeftButton);
    EXPECT_EQ(Cab(*f, "PROD_REV"), QStringLiteral("S"));
    // the grid and the buttons stay clear of the check box
    const QRect caixa = revenda->geometry();
    // geometry() is relative to the parent widget, so these rectangles can be compared as long as
    // the check box, the grid and the button share a parent.
    for (QWidget *w : {static_cast<QWidget *>(f->itens->DBGridListaProdutos),
                       static_cast<QWidget *>(f->itens->bitbtnImportarXML)})
        EXPECT_FALSE(caixa.intersects(w->geometry())) << w->objectName().toStdString();

    // The purchase is marked "S" at this point, so the change to supplier 201, who has a CPF, must
    // both hide the box and put the field back to "N".
    escolhe(201);
    entraNosItens();
    EXPECT_FALSE(revenda->isVisible());
    EXPECT_EQ(Cab(*f, "PROD_REV"), QStringLiteral("N"));
}

TEST_F(FormNFCompraItens, DatasInvertidasEImpossiveis)
{
    auto f = Nova();
    f->AlternaSecaoExclusiva(f->PanelDestinatario);
    f->datas->DBEditDT_EMISSAO->setFocus();
    Escreve(f->datas->DBEditDT_EMISSAO, QStringLiteral("15/03/2024"));
    f->datas->DBEditDT_ENTRADA->setFocus();
    // One day before the issue date of 15/03/2024. Leaving the edit gives a message and brings the
    // focus back, but the date typed stays in the dataset.
    Escreve(f->datas->DBEditDT_ENTRADA, QStringLiteral("14/03/2024"));
    f->datas->DBEditHR_ENTRADA->setFocus();
    QApplication::processEvents();
    // Comparing the whole list shows that there was exactly one message: none on leaving the issue
    // date and no repeat when the focus returned.
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("A data de emissão não pode ser maior que a data de entrada.")});
    EXPECT_EQ(QApplication::focusWidget(), f->datas->DBEditDT_ENTRADA);
    EXPECT_EQ(f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_ENTRADA")).asDateTime().date(), QDate(2024, 3, 14));

    Escreve(f->datas->DBEditDT_ENTRADA, QStringLiteral("31/02/2024"));
    f->datas->DBEditHR_ENTRADA->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Mensagens().last(), QStringLiteral("Data inválida"));
    // February has no day 31, so the field ends up null and does not keep the 14/03/2024 it held
    // before.
    EXPECT_TRUE(f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_ENTRADA")).isNull());
}

TEST_F(FormNFCompraItens, ChaveColadaComBrancosValidadaEConsultada)
{
    auto f = Nova();
    QStringList abertas;
    // Records the address and reports success, so no browser is started by the test.
    f->abreUrl = [&](const QString &url) {
        abertas << url;
        return true;
    };
    QString comBrancos = ChaveNFe();
    // Blanks are inserted from the right, at 40, 36 and so on down to 4, because an insertion
    // shifts just what follows it. The 44 digits become eleven groups of four with ten blanks, 54
    // characters in all.
    for (int i = 40; i > 0; i -= 4)
        comBrancos.insert(i, u' ');
    QApplication::clipboard()->setText(comBrancos);
    f->datas->C4DBEditNFE_ORIGEM->setFocus();
    EXPECT_FALSE(f->datas->BitBtnValidarChaveNFE->isEnabled());
    QTest::keySequence(f->datas->C4DBEditNFE_ORIGEM, QKeySequence::Paste);
    EXPECT_EQ(f->datas->C4DBEditNFE_ORIGEM->text(), ChaveNFe());
    EXPECT_TRUE(f->datas->BitBtnValidarChaveNFE->isEnabled());
    QTest::mouseClick(f->datas->BitBtnValidarChaveNFE, Qt::LeftButton);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas.first().startsWith(QStringLiteral("https://www.nfe.fazenda.gov.br/")));
    // The clipboard held the key with blanks before the click, so finding it without them shows
    // that the button copied the cleaned key for the user to paste.
    EXPECT_EQ(QApplication::clipboard()->text(), ChaveNFe());
    EXPECT_TRUE(Mensagens().last().startsWith(QStringLiteral("O navegador padrão será aberto.")));

    // a wrong check digit: reported on leaving, kept in the edit
    QString errada = ChaveNFe();
    // Index 43 is the check digit. Adding one modulo 10 always gives a different digit, with 9
    // turning into 0, so the key keeps its length and fails on the digit alone.
    errada[43] = QChar(u'0' + (errada.at(43).digitValue() + 1) % 10);
    f->datas->C4DBEditNFE_ORIGEM->setFocus();
    Escreve(f->datas->C4DBEditNFE_ORIGEM, errada);
    f->dblComprador->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Mensagens().last(), QStringLiteral("Chave de acesso NFe/CT-e inválida"));
    EXPECT_EQ(QApplication::focusWidget(), f->datas->C4DBEditNFE_ORIGEM);
    EXPECT_EQ(f->datas->C4DBEditNFE_ORIGEM->text(), errada);
}

TEST_F(FormNFCompraItens, AnoMesDoProdutorRural)
{
    auto f = Nova();
    f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2024, 3, 15), QTime()));
    QTest::mouseClick(f->datas->BitBtnPR, Qt::LeftButton);
    ASSERT_TRUE(f->datas->pnlProdutorRural->isVisible());
    // The button lies inside its section, so its position is translated to window coordinates
    // before it is compared with the panel's geometry.
    const QRect botao(f->datas->BitBtnPR->mapTo(f.get(), QPoint(0, 0)), f->datas->BitBtnPR->size());
    EXPECT_FALSE(f->datas->pnlProdutorRural->geometry().intersects(botao));
    const struct
    {
        // With the issue date in March 2024, December 2022 is refused, being fifteen months
        // earlier, while December 2023, three months earlier, is accepted. Month 13 does not
        // exist.
        const char *texto;
        bool aceito;
    } casos[] = {{"122022", false}, {"122023", true}, {"132023", false}};
    for (const auto &c : casos) {
        // An accepted value must add nothing to the hook, questions included, so the count is
        // taken before typing and compared after leaving the edit.
        const std::size_t antes = hook->entries().size();
        f->datas->DBEditPR_ANO_MES->setFocus();
        // The edit may still hold the previous case's text, so the cursor goes back to the start
        // before the digits are typed.
        QTest::keyClick(f->datas->DBEditPR_ANO_MES, Qt::Key_Home);
        QTest::keyClicks(f->datas->DBEditPR_ANO_MES, QString::fromLatin1(c.texto));
        f->datas->DBEditPR_NF_NUMERO->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(hook->entries().size() == antes, c.aceito) << c.texto;
        if (!c.aceito)
            EXPECT_EQ(Mensagens().last(), QStringLiteral("Data inválida.")) << c.texto;
    }
    Foto(*f, QStringLiteral("TFormNFCompra_produtor_rural"));
}

TEST_F(FormNFCompraItens, IncluiUmAposOutroAteCancelarELimite990)
{
    auto f = Nova();
    int aberturas = 0;
    // One click on "Incluir" keeps reopening the editor until it is cancelled. Openings 1 and 2
    // each accept an item and the third cancels, so there are three openings but two items: the
    // cancelled line is dropped.
    editor = [&](TFormCadItem &e) {
        ++aberturas;
        if (aberturas == 3)
            return int(QDialog::Rejected);
        // The window has already added the new line when it calls the editor, so the fields
        // written here belong to that line.
        auto &l = f->dados.cdsNFC_Item;
        l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(1000 + aberturas);
        l.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("ITEM %1").arg(aberturas));
        EXPECT_EQ(e.Tag, 20);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    EXPECT_EQ(aberturas, 3);
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 2);
    EXPECT_TRUE(f->itens->BitBtnAlterar->isEnabled());
    EXPECT_TRUE(f->dados.estado.bValorItemAlterado);
    Foto(*f, QStringLiteral("TFormNFCompra_itens"));

    // Fills the two items up to 990 directly in the dataset, without going through the editor.
    while (f->dados.cdsNFC_Item.recordCount() < 990) {
        f->dados.NovaLinha();
        f->dados.cdsNFC_Item.post();
    }
    // Reset so that 0 after the click proves the editor was not opened at all for a 991st item.
    aberturas = 0;
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(Mensagens().last(), QStringLiteral("O limite de itens é 990."));
}

// A purchase from a taxpaying supplier whose items have no value pays nothing: the payment becomes form 1
// with plan 1 and its choice is locked; an item with a value opens the choice again.
TEST_F(FormNFCompraItens, DocumentoSemValorNaoTemPagamentoAteTerValor)
{
    // a nature that generates payables: its payment choice is open
    Executa(Conexao(), QStringLiteral("update TB_NAT_OPERACAO set GFR = 'F' where ID_NATOPE = 7"));
    auto f = Nova();
    f->activateWindow();
    QApplication::processEvents();
    f->fornecedor->EditFornecedor->setFocus();
    f->fornecedor->EditFornecedor->setText(QStringLiteral("123"));
    f->fornecedor->EditFornecedor->setProperty("Tag", 0);
    Tecla(f->fornecedor->EditFornecedor, Qt::Key_Return);
    f->fornecedor->PanelFornecedorExit();
    QApplication::processEvents();
    ASSERT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    QComboBox *forma = f->fatura->dblFormaPagamento;
    QComboBox *plano = f->fatura->dblParcelamento;
    ASSERT_TRUE(forma->isEnabled());
    ASSERT_TRUE(plano->isEnabled());

    int aberturas = 0;
    double preco = 0;
    editor = [&](TFormCadItem &) {
        // Every second opening cancels, so one click adds exactly one item: the first click uses
        // openings 1 and 2, the second 3 and 4. The price is captured by reference and can be
        // changed between clicks.
        if (++aberturas % 2 == 0)
            return int(QDialog::Rejected);
        auto &l = f->dados.cdsNFC_Item;
        l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(1000 + aberturas);
        l.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("ITEM %1").arg(aberturas));
        l.fieldByName(QStringLiteral("QTD_ITEM")).setAsFloat(1);
        l.fieldByName(QStringLiteral("VLR_UNIT")).setAsFloat(preco);
        l.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency::fromDouble(preco));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    ASSERT_EQ(f->dados.cdsNFC_Item.recordCount(), 1);
    EXPECT_FALSE(forma->isEnabled());
    EXPECT_FALSE(plano->isEnabled());
    EXPECT_FALSE(f->fatura->LabelParcelamento->isEnabled());
    EXPECT_EQ(Cab(*f, "ID_FMAPGTO"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "ID_PARCELA"), QStringLiteral("1"));

    // The first item stays at zero, so it is the second, worth 25, that gives the purchase a value
    // and unlocks the payment.
    preco = 25;
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    ASSERT_EQ(f->dados.cdsNFC_Item.recordCount(), 2);
    EXPECT_TRUE(forma->isEnabled());
    EXPECT_TRUE(plano->isEnabled());
}

// "Incluir" opens the line editor over the window as the window itself opens it (modal): "TINTA" and Enter
// list the two paints and focus the list, Enter again takes the row under the cursor into the line.
TEST_F(FormNFCompraItens, EnterNaPesquisaComAListaEscolheOProdutoNoEditorDaJanela)
{
    test::items::InsereProduto({7101, 7101, QStringLiteral("TINTA ACRILICA BRANCA")});
    test::items::InsereProduto({7102, 7102, QStringLiteral("TINTA ESMALTE AZUL")});
    // Abre is used here and not Nova, because Nova would replace the line editor with the
    // fixture's function and the real dialog would never open.
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    test::Roteiro roteiro;
    roteiro.inicia();
    // The two start with different values, so the final comparison cannot pass if the step never
    // ran.
    int escolhido = 0, naLinha = -1;
    // The step is registered before the click, because the click does not return until the modal
    // editor has closed.
    roteiro.passo("FormCadItem", [&](QWidget *w) {
        auto *e = static_cast<TFormCadItem *>(w);
        auto *lista = w->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
        auto *pesquisa = w->findChild<QLineEdit *>(QStringLiteral("EditProduto"));
        ASSERT_TRUE(lista && pesquisa);
        EXPECT_EQ(QApplication::focusWidget(), pesquisa);
        QTest::keyClicks(pesquisa, QStringLiteral("TINTA"));
        QTest::keyClick(pesquisa, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(lista->isVisible());
        EXPECT_EQ(e->cdsEstoque.recordCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), lista) << "the list found takes the focus";
        escolhido = e->cdsEstoque.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(lista->isVisible());
        // Read while the editor is still open, since rejecting it removes the new line from the
        // dataset.
        naLinha = f->dados.cdsNFC_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade")));
        e->reject();
    });
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_TRUE(escolhido == 7101 || escolhido == 7102) << escolhido;
    EXPECT_EQ(naLinha, escolhido);
    // The window is destroyed first, so that it no longer works on the products when their rows
    // are deleted.
    f.reset();
    for (const char *t : {"TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR"})
        Executa(
            Conexao(),
            QStringLiteral("delete from %1 where ID_IDENTIFICADOR in (7101, 7102)").arg(QLatin1String(t)));
    Executa(Conexao(), QStringLiteral("delete from TB_ESTOQUE where ID_ESTOQUE in (7101, 7102)"));
}

TEST_F(FormNFCompraItens, ExclusaoDeItensGravadosENovosComDesconto)
{
    auto f = Gravada();
    auto &i = f->dados.cdsNFC_Item;
    // The item discounts of 10, 0 and 5 add up to the 15 set in the header below. Deleting item 1
    // takes its 10 off, which leaves the 5 expected there.
    for (const auto &[numItem, desconto] : {std::pair{1, 10}, {2, 0}, {3, 5}}) {
        ASSERT_TRUE(VaiPara(*f, numItem));
        i.edit();
        i.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(desconto));
        i.post();
    }
    ASSERT_TRUE(VaiPara(*f, 1));
    auto &cab = f->dados.CDSNFCOMPRA();
    cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(15));
    hook->answers = {AnswerYes};
    QTest::mouseClick(f->itens->BitBtnExcluir, Qt::LeftButton);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency(5));
    EXPECT_EQ(i.recordCount(), 2);
    // The dataset's filter hides deleted lines, so the count is 2 with it and 3 without it. It is
    // switched on again to restore the view the window works with.
    i.setFiltered(false);
    EXPECT_EQ(i.recordCount(), 3); // kept as "D"
    i.setFiltered(true);

    // a sold lot refuses the deletion, nothing changed
    Executa(Conexao(), QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (1, 1, 1)"));
    // Records the three items anew and opens a second window, so this half does not depend on the
    // deletion made in the first.
    auto g = Gravada();
    ASSERT_TRUE(VaiPara(*g, 1));
    hook->answers = {AnswerYes};
    QTest::mouseClick(g->itens->BitBtnExcluir, Qt::LeftButton);
    EXPECT_EQ(Mensagens().last(), QStringLiteral("Não é possivel excluir o item, pois já foi efetuada venda de lote."));
    EXPECT_EQ(g->dados.cdsNFC_Item.recordCount(), 3);
}

TEST_F(FormNFCompraItens, SeriaisVendidosBloqueiamAlterarLocaisSobrevivem)
{
    auto f = Gravada();
    int aberturas = 0;
    // Accepting here does not reopen the editor as it does for new items: changing a line is a
    // single opening, which is why the count below is 1.
    editor = [&](TFormCadItem &) {
        ++aberturas;
        EXPECT_EQ(f->dados.LocaisEditor()->produtoLocais.size(), 1u); // the item's locations handed over
        return int(QDialog::Accepted);
    };
    Executa(Conexao(), QStringLiteral("update TB_EST_SERIAL set STATUS = 'V' where ID_SERIAL = 1"));
    // Item 2 is the one refused because of the sold serial. Item 1, changed further down, still
    // opens the editor.
    ASSERT_TRUE(VaiPara(*f, 2));
    QTest::mouseClick(f->itens->BitBtnAlterar, Qt::LeftButton);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(Mensagens().last(), QStringLiteral("Os seriais registrados para essa nota fiscal já possuem "
                                                 "lançamentos de venda. \rNão será permitido alterar esse item."));

    ASSERT_TRUE(VaiPara(*f, 1));
    auto &i = f->dados.cdsNFC_Item;
    i.edit();
    i.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
    i.post();
    auto local = std::make_shared<shared::TProdutoLocal>();
    local->idLocal = 3;
    local->idIdentificador = 2001;
    // Ties the location to item 1, so it is among those handed to the editor when that item is
    // changed.
    local->idVinculoAlteracao = 1;
    local->qtdMovimentar = Currency(24);
    f->dados.prodLocaisDoc().produtoLocais.push_back(local);
    QTest::mouseClick(f->itens->BitBtnAlterar, Qt::LeftButton);
    EXPECT_EQ(aberturas, 1);
    // The location must come back to the document's list once, neither lost nor duplicated, with
    // its quantity of 24 intact. The size is asserted first because front() needs an element.
    ASSERT_EQ(f->dados.prodLocaisDoc().produtoLocais.size(), 1u);
    EXPECT_EQ(f->dados.prodLocaisDoc().produtoLocais.front()->qtdMovimentar, Currency(24));
}

TEST_F(FormNFCompraItens, DeclaracaoDeImportacaoEUnidadesPeloEditor)
{
    auto f = Nova();
    f->executaDialogo = [](QDialog &d) {
        // The cast gives null if some other dialog was opened, which fails the expectation without
        // touching the dataset.
        auto *di = qobject_cast<backoffice::TFDeclaracaoImportacao *>(&d);
        EXPECT_TRUE(di);
        if (di)
            di->CDSALTERACAO.fieldByName(QStringLiteral("NUM_DECL")).setAsString(QStringLiteral("2401234567"));
        return int(QDialog::Accepted);
    };
    QString unidadeAberta;
    shared::RegistraFormulario(QStringLiteral("TFormCadUni_Medidas"), [](QWidget *dono) -> QWidget * {
        return new backoffice::TFormCadUni_Medidas(Conexao(), dono);
    });
    int numItem = 0;
    editor = [&](TFormCadItem &e) {
        // numItem doubles as a flag: it is 0 at the first opening and holds the line's number
        // afterwards, so the second opening cancels and ends the run of inclusions.
        if (numItem)
            return int(QDialog::Rejected);
        numItem = f->dados.NumItemAtual();
        f->dados.cdsNFC_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(1);
        e.BitBtnDeclaracaoImportacaoClick();
        // the unit shortcut opens the units' registration
        QTimer::singleShot(0, [&] {
            // The timer is set before the unit button is called because that call blocks in a
            // modal window. It fires inside that window's event loop, notes its class and closes
            // it, which lets the call return.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                unidadeAberta = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        e.btnUni_medidaIncluirClick();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    ASSERT_GT(numItem, 0);
    auto &di = f->dados.cdsDeclaracaoImportacao;
    // The declaration is tied to its line by the item number noted inside the editor, so it can be
    // found after the editor has closed.
    ASSERT_TRUE(di.locate(QStringLiteral("ID_NFCITEM"), numItem));
    EXPECT_EQ(di.fieldByName(QStringLiteral("NUM_DECL")).asString(), QStringLiteral("2401234567"));
    EXPECT_EQ(unidadeAberta, QStringLiteral("tavil::backoffice::TFormCadUni_Medidas"));
}

} // namespace

namespace {

TEST_F(FormNFCompraItens, ItemNovoTomaAAliquotaDaNaturezaNoEstado)
{
    // Leaves the issuer inserted next as the sole one. Its city gives the window the state PR,
    // asserted below, and so the rate is taken from column UF_PR.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EMITENTE")});
    Executa(Conexao(), QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, ID_CIDADE) values (1, "
                                      "'99.888.777/0001-00', 4106902)"));
    // "update or insert" keeps the setup from failing on a duplicate if the row for '918' is
    // already there.
    Executa(Conexao(), QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, "
                                      "UF_PR, BASE_ISS, POR_DIF) values ('918', 'ICMS 19,5', 100, 100, 19.5, 0, 0)"));
    Executa(Conexao(), QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = '918' where ID_NATOPE = 7"));
    auto f = Nova();
    ASSERT_EQ(f->sEstado, QStringLiteral("PR"));
    QVariant aliquota, base;
    editor = [&](TFormCadItem &) {
        // The values are copied while the editor is open, before any editing, so they are what the
        // window put in the new line. Cancelling afterwards removes that line.
        aliquota = f->dados.cdsNFC_Item.fieldByName(QStringLiteral("POR_ICMS")).value();
        base = f->dados.cdsNFC_Item.fieldByName(QStringLiteral("POR_BC_ICMS")).value();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    // Raw currency values carry four decimals, so the rate of 19.5 is 195000. The base of 100
    // comes from BASE_ICMS of the same row.
    EXPECT_EQ(aliquota.value<Currency>(), Currency::fromRaw(195000));
    EXPECT_EQ(base.value<Currency>(), Currency(100));
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 0); // cancelled: nothing left
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EMITENTE")});
    // The nature lets go of '918' before the rate itself is deleted, so no nature is left naming a
    // rate that is gone.
    Executa(Conexao(), QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = null where ID_CTI = '918'"));
    Executa(Conexao(), QStringLiteral("delete from TB_TAXA_UF where ID_CTI = '918'"));
}

} // namespace

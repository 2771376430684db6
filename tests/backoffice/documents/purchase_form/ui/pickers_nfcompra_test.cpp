// The origin and adjustment pickers of the purchase window, driven through their widgets.
#include <QCheckBox>
#include <QTextEdit>

#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "platform/ui/modal_result.h"

namespace {

// Some tests build a picker directly on Conexao() and work its widgets; others open the whole
// purchase window with Abre() and replace executaDialogo, the callback that receives a dialog
// where the window would run it. The callback's return value is what the window acts on, so a test
// can fill in or inspect a dialog without a modal loop waiting for a user.
class PickersNFCompra : public FormNFCompraTest
{
protected:
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        // besides purchase 1 (number 123): 2 and 3 of number 456, 3 cancelled
        Executa(Conexao(),
                QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                               "ID_FORNEC, ID_NATOPE, STATUS, DT_EMISSAO) values (2, 456, '1', '55', 3, "
                               "7, 'A', '2026-11-02')"));
        // Shares number 456 with purchase 2 but differs in series, supplier and status. A search
        // that ignored STATUS would find two rows for 456, and the count of 1 expected further
        // down would fail.
        Executa(Conexao(),
                QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                               "ID_FORNEC, ID_NATOPE, STATUS, DT_EMISSAO) values (3, 456, '2', '55', 5, "
                               "7, 'C', '2026-11-03')"));
    }
    // Searches the way a user does: the text goes into the field and Return starts the search.
    // setText replaces what an earlier search left there, so calls can follow one another without
    // clearing the field.
    static void Procura(QLineEdit *e, const char *numero)
    {
        e->setFocus();
        e->setText(QString::fromLatin1(numero));
        QTest::keyClick(e, Qt::Key_Return);
    }
};

// CDSALTERACAO holds the rows of the current search and is replaced by the next one, while Mem
// keeps the marked purchases across searches. The test marks in one search, moves to others and
// comes back, to show that the check box follows the current row and not the last click.
TEST_F(PickersNFCompra, OrigemSoMostraAposProcurarEGuardaAsMarcas)
{
    TFormNFCompra_Pesquisa_Origem d(nullptr, Conexao());
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa da NF de compra de origem"));
    // Nothing is listed before the first search, and the save button stays disabled until a search
    // has found something.
    EXPECT_EQ(d.CDSALTERACAO.recordCount(), 0);
    EXPECT_FALSE(d.btngravar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), d.maskPesquisa);
    // the number field takes digits only
    QTest::keyClicks(d.maskPesquisa, QStringLiteral("1a2"));
    EXPECT_EQ(d.maskPesquisa->text(), QStringLiteral("12"));

    Procura(d.maskPesquisa, "123");
    ASSERT_EQ(d.CDSALTERACAO.recordCount(), 1);
    EXPECT_TRUE(d.btngravar->isEnabled());
    // Marks purchase 1. The mark has to outlive the next search, which takes this row out of
    // CDSALTERACAO.
    QTest::mouseClick(d.DBCheckBoxMarcarItemComanda, Qt::LeftButton);
    Procura(d.maskPesquisa, "456");
    ASSERT_EQ(d.CDSALTERACAO.recordCount(), 1); // the cancelled one is not offered
    // Purchase 2 is now the current row and has no mark of its own, so the box must be clear
    // although purchase 1 is still marked in Mem.
    EXPECT_FALSE(d.DBCheckBoxMarcarItemComanda->isChecked());
    QTest::mouseClick(d.DBCheckBoxMarcarItemComanda, Qt::LeftButton);
    Procura(d.maskPesquisa, "789");
    EXPECT_EQ(d.CDSALTERACAO.recordCount(), 0);
    EXPECT_FALSE(d.DBCheckBoxMarcarItemComanda->isChecked());
    // With an empty result there is no row to mark: the click must neither leave the box checked
    // nor add a row to Mem, which therefore still counts 2 below.
    QTest::mouseClick(d.DBCheckBoxMarcarItemComanda, Qt::LeftButton); // nothing to mark
    EXPECT_FALSE(d.DBCheckBoxMarcarItemComanda->isChecked());
    EXPECT_EQ(d.Mem.recordCount(), 2);
    // Purchase 1 was marked before purchase 2, so a list in the order of marking would read 1, 2
    // and fail here.
    EXPECT_EQ(d.Marcadas(), (QList<int>{2, 1})); // newest first
    Procura(d.maskPesquisa, "123");
    // The row was read anew from the database, so its mark can come only from what Mem remembers.
    EXPECT_TRUE(d.DBCheckBoxMarcarItemComanda->isChecked());
    Foto(d, QStringLiteral("TFormNFCompra_Pesquisa_Origem"));
    // A second click on a marked row takes that purchase out of Mem and leaves the other: the
    // count goes from 2 to 1, and number 456 remains.
    QTest::mouseClick(d.DBCheckBoxMarcarItemComanda, Qt::LeftButton);
    EXPECT_EQ(d.Mem.recordCount(), 1);
    EXPECT_EQ(d.Mem.fieldByName(QStringLiteral("NF_NUMERO")).asString(), QStringLiteral("456"));
    EXPECT_EQ(d.Marcadas(), QList<int>{2});
    d.btngravarClick();
    EXPECT_EQ(d.result(), platform::ui::mrOk);
}

// Three dialogs in turn show the three outcomes the caller has to tell apart: OK with no sale
// selected gives mrCancel, OK with a sale gives mrOk, and a confirmed "Excluir" gives mrAbort.
TEST_F(PickersNFCompra, AjusteSemNotaDaDoisEscolhidaUmExcluidaTres)
{
    {
        TFNFCompraAjuste d(nullptr, Conexao());
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nota Fiscal de Ajuste / Complementar"));
        // "Cancelar" and "Excluir" wear the image repository's glyphs
        EXPECT_FALSE(d.btnCancelar->icon().isNull());
        EXPECT_FALSE(d.btnExcluir->icon().isNull());
        EXPECT_FALSE(d.btnSelecionar->isEnabled());
        // The OK button is clicked with nothing selected. The dialog closes as if cancelled, so
        // the caller is not told to store an empty reference.
        QTest::mouseClick(d.btngravar, Qt::LeftButton);
        EXPECT_EQ(d.result(), platform::ui::mrCancel);
    }
    GravaCompraTresItens();
    const int venda = GravaVendaDevolvida();
    // Zero is what IdNFVenda() returns when no sale is selected, so the comparison with venda
    // further down proves something only if the sale has a real id.
    ASSERT_GT(venda, 0);
    {
        TFNFCompraAjuste d(nullptr, Conexao());
        d.show();
        QApplication::processEvents();
        Procura(d.maskPesquisa, "321");
        ASSERT_EQ(d.CDSALTERACAO.recordCount(), 1);
        // Selecting puts the sale's number in the label and leaves the dialog open; the purpose
        // and the text can still be filled in before it is accepted.
        QTest::mouseClick(d.btnSelecionar, Qt::LeftButton);
        EXPECT_EQ(d.lblNFSeleciona->text(), QStringLiteral("NF Selecionada: 321"));
        // The purpose is the combo's index plus one: index 2 is read back below as Finalidade() 3,
        // just as index 1 is stored as "2" in the freight test.
        d.cbxFinalidade->setCurrentIndex(2);
        d.redtINF_ADIC->setPlainText(QStringLiteral("Ajuste de estoque"));
        Foto(d, QStringLiteral("TFNFCompraAjuste"));
        // The answer must be in place before the click, because the question is asked and answered
        // while the click is being handled.
        hook->answers = {platform::AnswerNo};
        QTest::mouseClick(d.btnExcluir, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()); // No keeps the dialog open
        // Return in the grid accepts the dialog without a click on btngravar, and the purpose and
        // the text typed before are kept.
        QTest::keyClick(d.DBGridNotas, Qt::Key_Return);
        EXPECT_EQ(d.result(), platform::ui::mrOk);
        EXPECT_EQ(d.IdNFVenda(), venda);
        EXPECT_EQ(d.Finalidade(), 3);
        EXPECT_EQ(d.InformacaoFisco(), QStringLiteral("Ajuste de estoque"));
    }
    TFNFCompraAjuste d(nullptr, Conexao());
    d.show();
    QApplication::processEvents();
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(d.btnExcluir, Qt::LeftButton);
    // "Excluir" needs no selected sale: this dialog is new and nothing was searched in it, yet a
    // Yes ends it with mrAbort.
    EXPECT_EQ(d.result(), platform::ui::mrAbort);
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?"));
}

// Entering the same freight nature twice must open the origin picker a single time. The second
// half reuses the window to check what an accepted adjustment writes to the header.
TEST_F(PickersNFCompra, NaturezaDeFreteAbreAOrigemUmaVez)
{
    Executa(Conexao(),
            QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, GFR, STATUS) values "
                           "(25, 'CONHECIMENTO DE FRETE', '1352', 'F', 'A')"));
    auto f = Abre();
    QStringList abertos;
    // Takes the place of running the dialog: it notes the class name and answers Rejected, so
    // nothing is chosen. className() includes the namespaces, which is why the expected name is
    // written in full. It is set before show(), so a dialog opened early would be counted too.
    f->executaDialogo = [&](QDialog &d) {
        abertos << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    // An empty path stands for a file dialog closed without a choice.
    f->escolheArquivoXml = [] { return QString(); };
    f->show();
    QApplication::processEvents();
    for (int vez = 0; vez < 2; ++vez) {
        f->natureza->EditNatOperacao->setFocus();
        Escreve(f->natureza->EditNatOperacao, QStringLiteral("1352"));
        Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(abertos,
              QStringList{QStringLiteral("tavil::backoffice::purchase_form::TFormNFCompra_Pesquisa_Origem")});
    ASSERT_TRUE(f->PesquisaOrigem());
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("Arquivo XML não localizado ou inválido."));

    // "NFe Ajuste": the picker's choice stored on the header
    f->executaDialogo = [](QDialog &d) {
        auto *a = qobject_cast<TFNFCompraAjuste *>(&d);
        // EXPECT rather than ASSERT, since ASSERT macros return without a value and this lambda
        // must return an int. The null check after it keeps a wrong dialog from being
        // dereferenced.
        EXPECT_TRUE(a);
        if (a) {
            a->cbxFinalidade->setCurrentIndex(1);
            a->redtINF_ADIC->setPlainText(QStringLiteral("Complemento de preço"));
        }
        // The dialog never runs, so its own rule about a missing sale does not apply. The window
        // goes by this mrOk and takes the purpose and the text from the widgets.
        return int(platform::ui::mrOk);
    };
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_EQ(Cab(*f, "FINALIDADE"), QStringLiteral("2"));
    EXPECT_EQ(Cab(*f, "INFFISCO_INF_ADIC"), QStringLiteral("Complemento de preço"));
}

} // namespace

namespace {

TEST_F(PickersNFCompra, NovoFornecedorETransportadorPeloCadastro)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    QList<int> ramos;
    QList<QList<bool>> modos;
    int novo = 5;
    // One callback serves both registrations. It captures novo by reference, so changing novo
    // between clicks changes the id the next registration seems to have created; ramos collects
    // the wid_ramo the window passed, 0 from the supplier side and 34 from the carrier side.
    f->executaDialogo = [&](QDialog &d) {
        auto *c = qobject_cast<backoffice::TFormCadFornecedores *>(&d);
        EXPECT_TRUE(c);
        if (!c)
            return int(QDialog::Rejected);
        ramos << c->wid_ramo;
        modos << QList<bool>{c->PesquisarCampoInteiroProduto, c->PesquisarComecandoComProduto,
                             c->PesquisarContendoProduto};
        c->iid_fornecedor = novo;
        return int(QDialog::Accepted);
    };
    // the new supplier's registration searches its products in the window's search mode
    f->fornecedor->mniCampoInteiro->setChecked(true);
    QTest::mouseClick(f->fornecedor->BitBtnNovoFornecedor, Qt::LeftButton);
    // first() must not be called on an empty list, so the test stops here if the button opened no
    // registration.
    ASSERT_FALSE(modos.isEmpty());
    EXPECT_EQ(modos.first(), (QList<bool>{true, false, false}));
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("COMERCIAL DELTA"));
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("5"));
    novo = 34;
    // The carrier's section is opened before its button is clicked.
    f->AlternaSecaoExclusiva(f->PanelDadosTransportadora);
    QTest::mouseClick(f->transporte->BitBtnNovoTransportador, Qt::LeftButton);
    EXPECT_EQ(ramos, (QList<int>{0, 34}));
    EXPECT_EQ(f->transporte->dblTransportadora->currentData().toInt(), 34);
    EXPECT_EQ(Cab(*f, "ID_TRANSPORTA"), QStringLiteral("34"));

    // The same registrations from the menus and from Insert: the supplier's search menu and the supplier
    // edit, the carrier look-up's own menu and the look-up.
    EXPECT_EQ(f->fornecedor->mniNovoFornecedor->text(), QStringLiteral("Novo fornecedor...\tIns"));
    EXPECT_EQ(f->transporte->mniTransportadorNovo->text(), QStringLiteral("Novo transportador...\tIns"));
    EXPECT_TRUE(f->transporte->dblTransportadora->actions().contains(f->transporte->mniTransportadorNovo));
    // Emptied so that the last comparison counts only the menu and Insert openings. Four entries
    // mean that each of the four ways opened the registration exactly once.
    ramos.clear();
    novo = 5;
    f->fornecedor->mniNovoFornecedor->trigger();
    f->fornecedor->EditFornecedor->setFocus();
    QTest::keyClick(f->fornecedor->EditFornecedor, Qt::Key_Insert);
    novo = 34;
    f->transporte->mniTransportadorNovo->trigger();
    f->transporte->dblTransportadora->setFocus();
    QTest::keyClick(f->transporte->dblTransportadora, Qt::Key_Insert);
    EXPECT_EQ(ramos, (QList<int>{0, 0, 34, 34}));
}

TEST_F(PickersNFCompra, BaseDoIPIImpostosECampoDeImposto)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    QTest::mouseClick(f->BitBtnImpostos, Qt::LeftButton);
    EXPECT_EQ(f->PanelCalculoImp->height(), 127);
    // 0b10101 is 21, that is 16 + 4 + 1. Box 0 shows the highest bit, so boxes 0, 2 and 4 must be
    // checked.
    f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("CODIGO_BASE_IPI")).setAsInteger(0b10101);
    QTest::mouseClick(f->totais->BitBtnBaseIPI, Qt::LeftButton);
    ASSERT_TRUE(f->totais->pnlIPI->isVisible());
    // insurance, freight, other expenses, import tax, discount: the five bits from the highest
    const bool esperado[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->totais->chbxIPI[i]->isChecked(), esperado[i]) << i;
    // Clearing box 4 takes 1 away and checking box 1 adds 8: 21 - 1 + 8 = 28, which is the 0b11100
    // expected after OK.
    f->totais->chbxIPI[4]->setChecked(false);
    f->totais->chbxIPI[1]->setChecked(true);
    QTest::mouseClick(f->totais->pnlIPI->findChild<QPushButton *>(QStringLiteral("btnIPIOK")),
                      Qt::LeftButton);
    EXPECT_EQ(Cab(*f, "CODIGO_BASE_IPI"), QString::number(0b11100));
    EXPECT_FALSE(f->totais->pnlIPI->isVisible());
    EXPECT_TRUE(f->totais->DBEditVLR_IPI->hasFocus()); // the IPI value is next
    QTest::mouseClick(f->totais->BitBtnBaseIPI, Qt::LeftButton);
    // A click on the panel itself, away from the OK button, closes it as well.
    QTest::mouseClick(f->totais->pnlIPI, Qt::LeftButton, {}, QPoint(200, 6));
    EXPECT_FALSE(f->totais->pnlIPI->isVisible());

    // entering the section clears the mark; leaving an editable taxes field without a step of its own sets
    // it; leaving the section computes and clears it
    f->fornecedor->EditFornecedor->setFocus();
    EXPECT_FALSE(f->totais->bCalcExit_pnlCalculoImp);
    f->findChild<QLineEdit *>(QStringLiteral("DBEditBASEICMS"))->setFocus();
    EXPECT_FALSE(f->totais->bCalcExit_pnlCalculoImp);
    // Moving the focus here makes DBEditBASEICMS lose it, and that loss sets the mark; entering
    // DBEditVLR_ICMS is not what does it.
    f->findChild<QLineEdit *>(QStringLiteral("DBEditVLR_ICMS"))->setFocus();
    EXPECT_TRUE(f->totais->bCalcExit_pnlCalculoImp);
    f->fornecedor->EditFornecedor->setFocus();
    EXPECT_FALSE(f->totais->bCalcExit_pnlCalculoImp);
}

// "NFe Ajuste" opened again shows the choice the invoice holds, and OK keeps it without choosing anew;
// after "Excluir" it opens empty.
TEST_F(PickersNFCompra, AjusteReabertoMostraAEscolhaDaNota)
{
    GravaCompraTresItens();
    const int venda = GravaVendaDevolvida();
    ASSERT_GT(venda, 0);
    auto f = Abre();
    // What the dialog showed when it opened. The -1 defaults differ from the 0 that means no sale,
    // so a callback that never ran cannot pass for an empty opening.
    struct Visto
    {
        QString selecionada, texto;
        int finalidade = -1, idVenda = -1;
    } visto;
    int passo = 0;
    f->executaDialogo = [&](QDialog &d) {
        auto *a = qobject_cast<TFNFCompraAjuste *>(&d);
        if (!a)
            return int(QDialog::Rejected);
        a->show();
        a->FormShow();
        QApplication::processEvents();
        // Read before the callback touches a widget, so it holds what the window put into the
        // dialog and not what the test types next.
        visto = {a->lblNFSeleciona->text(), a->redtINF_ADIC->toPlainText(), a->cbxFinalidade->currentIndex(),
                 a->IdNFVenda()};
        // Only the first opening chooses a sale. The second goes straight to OK, so whatever the
        // header holds afterwards must have come from the choice shown again.
        if (passo++ == 0) {
            Procura(a->maskPesquisa, "321");
            QTest::mouseClick(a->btnSelecionar, Qt::LeftButton);
            a->cbxFinalidade->setCurrentIndex(2);
            a->redtINF_ADIC->setPlainText(QStringLiteral("Ajuste de estoque"));
        }
        QTest::mouseClick(a->btngravar, Qt::LeftButton);
        return a->result();
    };
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_EQ(visto.selecionada, QStringLiteral("NF Selecionada:"));
    EXPECT_EQ(visto.idVenda, 0);
    EXPECT_EQ(Cab(*f, "INFFISCO_ID_NFVENDA"), QString::number(venda));
    EXPECT_EQ(Cab(*f, "FINALIDADE"), QStringLiteral("3"));

    // Opened again: the sale, the purpose and the text are there; OK at once keeps them.
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_EQ(visto.selecionada, QStringLiteral("NF Selecionada: 321"));
    EXPECT_EQ(visto.idVenda, venda);
    EXPECT_EQ(visto.finalidade, 2);
    EXPECT_EQ(visto.texto, QStringLiteral("Ajuste de estoque"));
    EXPECT_EQ(Cab(*f, "INFFISCO_ID_NFVENDA"), QString::number(venda));
    EXPECT_EQ(Cab(*f, "FINALIDADE"), QStringLiteral("3"));
    EXPECT_EQ(Cab(*f, "INFFISCO_INF_ADIC"), QStringLiteral("Ajuste de estoque"));

    // "Excluir" takes the reference away: the next opening shows none.
    f->executaDialogo = [](QDialog &d) {
        // The window receives mrAbort without the dialog running, which isolates its own part:
        // clearing the sale's id and the text on the header.
        return qobject_cast<TFNFCompraAjuste *>(&d) ? int(platform::ui::mrAbort) : int(QDialog::Rejected);
    };
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_TRUE(Cab(*f, "INFFISCO_ID_NFVENDA").isEmpty());
    EXPECT_TRUE(Cab(*f, "INFFISCO_INF_ADIC").isEmpty());
    // visto still holds the second opening's sale, so the expected 0 proves that this callback ran
    // and found an empty dialog. mrCancel then ends the opening without a new choice.
    f->executaDialogo = [&](QDialog &d) {
        if (auto *a = qobject_cast<TFNFCompraAjuste *>(&d))
            visto = {a->lblNFSeleciona->text(), a->redtINF_ADIC->toPlainText(),
                     a->cbxFinalidade->currentIndex(), a->IdNFVenda()};
        return int(platform::ui::mrCancel);
    };
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_EQ(visto.idVenda, 0);
    EXPECT_EQ(visto.selecionada, QStringLiteral("NF Selecionada:"));
    EXPECT_TRUE(visto.texto.isEmpty());
}

} // namespace

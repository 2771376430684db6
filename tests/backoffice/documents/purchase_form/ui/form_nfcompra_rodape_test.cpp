// The purchase window's transport, totals and billing sections driven through the window: the freight mode
// and carrier, the typed amounts and their spreading, the instalments, the several-forms and cost-centre
// dialogs, the adjustment's deletion and the marketplace intermediary. Screenshots go to <build>/screenshots.
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"

#include <QCheckBox>
#include <QTableWidget>

#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/payments/ui/payment_dialogs.h"
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "platform/core/format.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/ui/centro_custos_form.h"

namespace {

using platform::Currency;

// The marker the tests put in VLR_TOTAL to tell whether taxes and totals were recomputed.
const Currency kMarca(777);

// Tests start either from Gravada(), a recorded purchase of three items, or from Abre(), a new
// one. Many of them pair Marca() with Recalculou(): 777 is written to VLR_TOTAL, something is done
// on the window, and a total that is no longer 777 shows that the computation ran.
class FormNFCompraRodapeTest : public FormNFCompraTest
{
protected:
    // FormasPagamentoDoSistema() comes after the base setup; the billing tests choose payment form
    // 5 and plan 9 by their IDs and need them to be there.
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        // a nature with financial postings: the payment form and plan are the user's
        Executa(Conexao(), QStringLiteral("update TB_NAT_OPERACAO set GFR = 'F' where ID_NATOPE = 7"));
        FormasPagamentoDoSistema();
    }
    // Records a purchase, then opens it in a window of its own. The clock is fixed so that nothing
    // depends on the day of the run, and both the clock and the Tag are set before FormShow(),
    // whose result is checked, so that they are in place when it runs.
    std::unique_ptr<TFormNFCompra> Gravada()
    {
        GravaCompraTresItens();
        auto f = std::make_unique<TFormNFCompra>(Conexao());
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
        f->Tag = 50;
        EXPECT_TRUE(f->FormShow());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Call it after the focus has entered the control and just before the step under test; an
    // earlier computation would wipe the mark and look like a result of that step.
    static void Marca(TFormNFCompra &f) { Grava(f, "VLR_TOTAL", kMarca); }
    // A total that really came to 777,00 would read as "not recomputed", so the amounts used in
    // these tests must not add up to it.
    static bool Recalculou(TFormNFCompra &f) { return Moeda(f, "VLR_TOTAL") != kMarca; }
    // Writes a header field as the document would, with the field's own checks and reactions.
    // edit() is called just in Browse, since the header may already be in an edit or insert;
    // nothing is posted, so the header stays in that state.
    static void Grava(TFormNFCompra &f, const char *campo, const QVariant &v)
    {
        auto &h = f.dados.CDSNFCOMPRA();
        if (h.state() == platform::dataset::DataSetState::Browse)
            h.edit();
        h.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
    // Currency is no built-in QVariant type and has to be wrapped with fromValue(); this overload
    // keeps that out of the tests.
    static void Grava(TFormNFCompra &f, const char *campo, Currency v)
    {
        Grava(f, campo, QVariant::fromValue(v));
    }
    // A null amount counts as zero, so tests can compare with Currency() whether the field was
    // cleared or set to 0.
    static Currency Moeda(TFormNFCompra &f, const char *campo)
    {
        const auto &c = f.dados.CDSNFCOMPRA().fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? Currency() : c.asCurrency();
    }
    // Walks the dataset itself and leaves it past the last item. A test that depends on the
    // current item has to set it again after this call.
    static Currency SomaItens(TFormNFCompra &f, const char *campo)
    {
        auto &i = f.dados.cdsNFC_Item;
        Currency s;
        for (i.first(); !i.eof(); i.next())
            s += i.fieldByName(QString::fromLatin1(campo)).asCurrency();
        return s;
    }
    // Customer 61 with a delivery address in PR (the emitter's state) and one in SP of a recipient that
    // pays no ICMS.
    void DoisEnderecosDeEntrega()
    {
        auto &c = Conexao();
        // Emptied first so that customer 61 has exactly the two addresses below. The tests that
        // use them empty the table again at their end.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CLI_END_CMPL")});
        Executa(c, QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                                  "(4106902, 'CURITIBA', 'PR')"));
        Executa(c, QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                                  "(3550308, 'SAO PAULO', 'SP')"));
        Executa(c, QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (61, "
                                  "'CLIENTE ENTREGA', 'A')"));
        // 901 is the address in PR and 902 the one in SP. The tests refer to them by these IDs and
        // expect them in this order in the panel's grid.
        for (const auto &[id, cidade, rua] :
             {std::tuple{901, 4106902, "RUA XV"}, std::tuple{902, 3550308, "AV PAULISTA"}})
            Executa(c,
                    QStringLiteral("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, "
                                   "END_LOGRAD, END_NUMERO, END_CEP, ID_CIDADE) values (?, 61, '2', ?, '10', "
                                   "'80000000', ?)"),
                    {id, QString::fromLatin1(rua), cidade});
    }
    // Chooses an entry as a user would. setCurrentIndex() does not emit activated(), which Qt
    // keeps for the user's own choice, so the signal is emitted by hand. A failed ASSERT leaves
    // just this function, and the calling test goes on.
    static void Escolhe(QComboBox *lista, int id)
    {
        const int i = lista->findData(id);
        ASSERT_GE(i, 0) << id;
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }
    // The questions recorded since the last hook->clear(), oldest first.
    QStringList Perguntas() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            if (e.question)
                r << e.text;
        return r;
    }
};

// The freight mode and the carrier decide together whether leaving a control recomputes the
// invoice. The test takes one control at a time, with the mark set between entering and leaving
// it.
TEST_F(FormNFCompraRodapeTest, FreightModeAndCarrier)
{
    auto f = Gravada();
    f->AlternaSecaoExclusiva(f->PanelDadosTransportadora);
    EXPECT_EQ(f->transporte->ComboBoxFrete->currentText(),
              QStringLiteral("0-Contrat. Frete p/conta do Remet.(CIF)"));
    // (a carrier with freight puts the mode back to the issuer's: no freight while the mode is changed)
    Grava(*f, "VLR_FRETE", Currency());
    EXPECT_EQ(f->transporte->ComboBoxFrete->count(), 6);
    // the same freight item recomputes nothing
    f->transporte->ComboBoxFrete->setFocus();
    // Marked once the list has the focus, so what is tested is leaving it with the same entry.
    Marca(*f);
    f->transporte->C4DBEditANTT->setFocus();
    EXPECT_FALSE(Recalculou(*f));
    // another one does, and its first character is the freight mode
    f->transporte->ComboBoxFrete->setFocus();
    // Entry 1 is chosen while the list has the focus; the header takes the new mode and recomputes
    // when the focus leaves.
    f->transporte->ComboBoxFrete->setCurrentIndex(1);
    f->transporte->C4DBEditANTT->setFocus();

    EXPECT_TRUE(Recalculou(*f));
    EXPECT_EQ(Cab(*f, "TIPO_FRETE"), QStringLiteral("1"));
    // leaving the carrier with freight 50,00 and mode "1" recomputes (the computation then takes the
    // issuer's mode for a freight with a carrier); with mode "0" it does not
    Grava(*f, "VLR_FRETE", Currency(50));
    f->transporte->dblTransportadora->setFocus();
    // The carrier itself is not changed here: with freight 50,00 and mode 1, just passing through
    // the list is enough to recompute.
    Marca(*f);
    f->transporte->C4DBEditANTT->setFocus();
    EXPECT_TRUE(Recalculou(*f));
    // The same pass with the one difference that the mode is 0, which shows that the mode decides
    // and not the freight alone.
    Grava(*f, "TIPO_FRETE", QStringLiteral("0"));
    f->transporte->dblTransportadora->setFocus();
    Marca(*f);
    f->transporte->C4DBEditANTT->setFocus();
    EXPECT_FALSE(Recalculou(*f));
    Foto(*f, QStringLiteral("TFormNFCompra_transporte"));
    // Delete on the carrier clears it and disables plate, ANTT and state
    EXPECT_FALSE(f->transporte->C4DBEditPlaca->isReadOnlyControl());
    f->transporte->dblTransportadora->setFocus();
    QTest::keyClick(f->transporte->dblTransportadora, Qt::Key_Delete);
    // Entry 0 is the list's blank one, so the header's carrier becomes empty and the CNPJ shown
    // goes with it.
    EXPECT_EQ(f->transporte->dblTransportadora->currentIndex(), 0);
    EXPECT_TRUE(Cab(*f, "ID_TRANSPORTA").isEmpty());
    EXPECT_TRUE(f->transporte->EditCNPJTransp->text().isEmpty());
    EXPECT_TRUE(f->transporte->C4DBEditPlaca->isReadOnlyControl());
    EXPECT_TRUE(f->transporte->C4DBEditANTT->isReadOnlyControl());
    EXPECT_FALSE(f->transporte->ComboBoxUF_VEICULO->isEnabled());
    EXPECT_FALSE(f->transporte->btnVeiculo->isEnabled());
    // The plate is cleared too and not just locked, or the invoice would keep the vehicle of a
    // carrier it no longer has.
    EXPECT_TRUE(Cab(*f, "PLA_VEICULO").isEmpty());
    // the delivery-address box only for an invoice the store issues
    EXPECT_FALSE(f->transporte->dbchbxEnderecoEntrega->isEnabled());
    f->hide();
}

// A carrier with one vehicle gets plate, ANTT and state without a dialog; with two the picker
// opens, and cancelling it changes nothing.
TEST_F(FormNFCompraRodapeTest, OneVehicleIsTakenAtOnce)
{
    // The vehicle is tied to supplier 34, the carrier of the recorded purchase, and is inserted
    // before the window opens.
    Executa(Conexao(),
            QStringLiteral("insert into TB_VEICULO_CLIENTE_FORNECEDOR (ID, ID_FORNEC, PLA_VEICULO, "
                           "UF_VEICULO, ANTT) values (7, 34, 'XYZ9K87', 'PR', 'ANTT-1')"));
    auto f = Gravada();
    int mostrados = 0;
    // Counts the dialogs and cancels each one, so the count shows whether the picker was opened
    // and the plate shows what a cancel does.
    f->executaDialogo = [&mostrados](QDialog &) {
        ++mostrados;
        return int(QDialog::Rejected);
    };
    f->AlternaSecaoExclusiva(f->PanelDadosTransportadora);
    ASSERT_TRUE(f->transporte->btnVeiculo->isEnabled());
    QTest::mouseClick(f->transporte->btnVeiculo, Qt::LeftButton);
    EXPECT_EQ(mostrados, 0);
    EXPECT_EQ(Cab(*f, "PLA_VEICULO"), QStringLiteral("XYZ9K87"));
    EXPECT_EQ(Cab(*f, "ANTT"), QStringLiteral("ANTT-1"));
    EXPECT_EQ(f->transporte->ComboBoxUF_VEICULO->currentText(), QStringLiteral("PR"));
    // The focus lands on the plate, so the user can go on from the values just filled in.
    EXPECT_TRUE(f->transporte->C4DBEditPlaca->hasFocus());
    // two vehicles: the picker decides, its cancel keeps the plate
    Executa(Conexao(),
            QStringLiteral("insert into TB_VEICULO_CLIENTE_FORNECEDOR (ID, ID_FORNEC, PLA_VEICULO, "
                           "UF_VEICULO, ANTT) values (8, 34, 'AAA1B22', 'SC', 'ANTT-2')"));
    QTest::mouseClick(f->transporte->btnVeiculo, Qt::LeftButton);
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(Cab(*f, "PLA_VEICULO"), QStringLiteral("XYZ9K87"));
    // Delete in the vehicle state list leaves no state
    f->transporte->ComboBoxUF_VEICULO->setFocus();
    QTest::keyClick(f->transporte->ComboBoxUF_VEICULO, Qt::Key_Delete);
    // -1 means no entry at all, and the header's field is empty with it.
    EXPECT_EQ(f->transporte->ComboBoxUF_VEICULO->currentIndex(), -1);
    EXPECT_TRUE(Cab(*f, "UF_VEICULO").isEmpty());
    f->hide();
    // This class's SetUp does not empty the vehicle table, so the rows are removed here to keep
    // them from other tests.
    Executa(Conexao(), QStringLiteral("delete from TB_VEICULO_CLIENTE_FORNECEDOR"));
}

// The freight typed in the header is shared out over the items. The test compares the header with
// the sum of the items after each pass, first without a question, then with a No, then accepted.
TEST_F(FormNFCompraRodapeTest, TypedFreightSpreadsAfterItsQuestion)
{
    auto f = Gravada();
    f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    // Zeroed first, so that 30,00 is a change whatever freight the recorded purchase had.
    Grava(*f, "VLR_FRETE", Currency());
    f->totais->KvDBEditFrete->setFocus();
    Escreve(f->totais->KvDBEditFrete, QStringLiteral("30,00"));
    f->totais->KvDBEditSeguro->setFocus();
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_EQ(Moeda(*f, "VLR_FRETE"), Currency(30));
    // The sum has to be exactly 30,00, so cents lost in sharing the amount out would show here.
    EXPECT_EQ(SomaItens(*f, "VLR_FRETE"), Currency(30));
    // over 30,00 the question comes first, with the label as caption; No keeps the amounts
    hook->answers = {platform::AnswerNo};
    f->totais->KvDBEditFrete->setFocus();
    Escreve(f->totais->KvDBEditFrete, QStringLiteral("40,00"));
    f->totais->KvDBEditSeguro->setFocus();
    ASSERT_EQ(Perguntas().size(), 1);
    EXPECT_EQ(Perguntas().front(),
              QStringLiteral(
                  "O valor de frete informado será rateado entre os itens da nota.\rDeseja prosseguir?"));
    // The question's caption is the label of the amount, which tells the user which one is about
    // to be spread.
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Frete"));
    // After a No the typed 40,00 is dropped: header and items both go back to 30,00, so they still
    // agree.
    EXPECT_EQ(Moeda(*f, "VLR_FRETE"), Currency(30));
    EXPECT_EQ(SomaItens(*f, "VLR_FRETE"), Currency(30));
    f->totais->KvDBEditFrete->setFocus();
    Escreve(f->totais->KvDBEditFrete, QStringLiteral("40,00"));
    f->totais->KvDBEditSeguro->setFocus();
    // Typed again with no No waiting in the queue, the 40,00 reaches the items in full.
    EXPECT_EQ(SomaItens(*f, "VLR_FRETE"), Currency(40));
    // a discount cleared to 0 is spread without asking
    hook->clear();
    // The record is cleared first, so that the check for no questions looks at the discount alone.
    f->totais->KvDBEditDesconto->setFocus();
    Escreve(f->totais->KvDBEditDesconto, QStringLiteral("0"));
    f->totais->KvDBEditSeguro->setFocus();
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_EQ(SomaItens(*f, "VLR_DESC"), Currency());
    // the keys of an amount: digits, the comma and Backspace only
    f->totais->KvDBEditOutrasDesp->setFocus();
    Escreve(f->totais->KvDBEditOutrasDesp, QStringLiteral("-1a2"));
    EXPECT_EQ(f->totais->KvDBEditOutrasDesp->text(), QStringLiteral("12"));
    f->hide();
}

// Three limits on typed amounts: a ceiling, a negative weight, and the products total, where a
// minus sign means a percentage off.
TEST_F(FormNFCompraRodapeTest, CeilingNegativesAndTheProductsTotal)
{
    auto f = Gravada();
    f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    f->totais->KvDBEditSeguro->setFocus();
    Escreve(f->totais->KvDBEditSeguro, QStringLiteral("1000000000,00"));
    f->totais->KvDBEditFrete->setFocus();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor inválido.")});
    EXPECT_EQ(Moeda(*f, "VLR_SEGURO"), Currency::fromRaw(9999999990000LL));
    // a negative gross weight becomes 0 with its message
    hook->clear();
    Grava(*f, "PES_BRUTO", Currency(-5));
    // The value was written to the field and not typed, so the check belongs to the dataset and
    // also covers amounts that come from elsewhere.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Este campo não pode aceitar valor negativo.")});
    EXPECT_EQ(Moeda(*f, "PES_BRUTO"), Currency());
    // "-10" on the products total: every item 10 % off
    Grava(*f, "VLR_SEGURO", Currency());
    // The product totals before the discount, kept in row order so that they can be compared item
    // by item below.
    std::vector<Currency> antes;
    auto &i = f->dados.cdsNFC_Item;
    for (i.first(); !i.eof(); i.next())
        antes.push_back(i.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency());
    hook->clear();
    f->totais->KvDBEditTotalProd->setFocus();
    // This edit takes the minus sign, unlike the other-expenses edit of the previous test, which
    // drops it.
    Escreve(f->totais->KvDBEditTotalProd, QStringLiteral("-10"));
    f->totais->KvDBEditFrete->setFocus();
    ASSERT_FALSE(Perguntas().isEmpty());
    EXPECT_EQ(Perguntas().front(), QStringLiteral("Confirma um desconto de 10,00%?"));
    // fromRaw(9000) is 0,9000, so an item of 120,00 has to come to 108,00. Each item is rounded to
    // two decimals on its own.
    std::size_t k = 0;
    for (i.first(); !i.eof(); i.next(), ++k)
        EXPECT_EQ(i.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency(),
                  (antes[k] * Currency::fromRaw(9000)).rounded(2))
            << k;
    f->hide();
}

// An amount is computed when its edit is left, and leaving the section afterwards must not compute
// it a second time. The test then goes through the collapsed section and the two base panels.
TEST_F(FormNFCompraRodapeTest, AChangedAmountComputesOnceInTheSection)
{
    auto f = Gravada();
    f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    f->totais->KvDBEditFrete->setFocus();
    Marca(*f);
    f->totais->KvDBEditSeguro->setFocus();
    // Entering and leaving the freight without typing must leave the mark in place.
    EXPECT_FALSE(Recalculou(*f)); // nothing changed
    f->totais->KvDBEditFrete->setFocus();
    Escreve(f->totais->KvDBEditFrete, QStringLiteral("12,00"));
    // Set after the typing and before the exit, so the recomputation seen is the one made on
    // leaving the edit.
    Marca(*f);
    f->totais->KvDBEditSeguro->setFocus();
    EXPECT_TRUE(Recalculou(*f));
    // The flag asks for a computation when the section is left. It has to be down already after
    // the one above, which is why moving to the supplier next leaves the mark alone.
    EXPECT_FALSE(f->totais->bCalcExit_pnlCalculoImp);
    Marca(*f);
    f->fornecedor->EditFornecedor->setFocus();
    EXPECT_FALSE(Recalculou(*f));
    // the collapsed copy hands the focus to the main edit
    if (f->PanelCalculoImp->aberta())
        f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    // KvDBEdit3 is the freight copy shown while the section is collapsed. Focusing it opens the
    // section and passes the focus on, so the user never types into the copy.
    ASSERT_TRUE(f->totais->KvDBEdit3->isVisible());
    f->totais->KvDBEdit3->setFocus();
    EXPECT_TRUE(f->totais->KvDBEditFrete->hasFocus());
    EXPECT_TRUE(f->PanelCalculoImp->aberta());
    // both base panels
    QTest::mouseClick(f->totais->ButtonBasesCalculo, Qt::LeftButton);
    ASSERT_TRUE(f->totais->PanelConfBase->isVisible());
    QTest::mouseClick(f->totais->BitBtnBaseIPI, Qt::LeftButton);
    // side by side for the picture (each one pops up at the pointer)
    f->totais->pnlIPI->setGeometry(f->totais->PanelConfBase->x() + f->totais->PanelConfBase->width() + 4,
                                   f->totais->PanelConfBase->y(), 390, 74);
    Foto(*f, QStringLiteral("TFormNFCompra_totais"));
    QTest::mouseClick(f->totais->pnlIPI->findChild<QPushButton *>(QStringLiteral("btnIPIOK")),
                      Qt::LeftButton);
    // The six boxes are set one by one, on or off, because the ones ticked at the start come from
    // the recorded purchase.
    f->totais->CheckBoxFrete->setChecked(true);
    f->totais->CheckBoxOutrasDespesas->setChecked(true);
    f->totais->CheckBoxImpImport->setChecked(false);
    f->totais->CheckBoxIPI->setChecked(false);
    f->totais->chbxDesconto->setChecked(false);
    f->totais->CheckBoxSeguro->setChecked(false);
    QTest::mouseClick(f->totais->ButtonOKBase, Qt::LeftButton);
    // Freight and other expenses ticked, the four others not: 40 is the code the header stores for
    // this choice.
    EXPECT_EQ(Cab(*f, "CODIGO_BASE"), QStringLiteral("40"));
    // OK leaves a note that the ICMS base was changed by the user and closes the panel.
    EXPECT_TRUE(f->totais->bAlterouBaseBCICMS);
    EXPECT_FALSE(f->totais->PanelConfBase->isVisible());
    f->hide();
}

// The two base buttons follow the items after each computation: an item with its IPI typed as a value (no
// rate) disables "Base do IPI", an item with a typed ICMS base disables "Base do ICMS" and leaves only the
// discount box in the header's code; both come back once no item holds such a value.
TEST_F(FormNFCompraRodapeTest, TypedItemValuesCloseTheBasePanels)
{
    // The items are changed directly in the dataset, which does not touch the buttons; these
    // follow at the next computation, so each change is followed by a newly typed freight.
    auto f = Gravada();
    f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    auto &i = f->dados.cdsNFC_Item;
    // Makes the given row the current item and leaves it current; post() stores the change before
    // the computation reads the items.
    const auto mudaItem = [&](int linha, const char *campo, const QString &valor) {
        i.setRecNo(linha);
        i.edit();
        i.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
        i.post();
    };
    // Needs a different freight at each call, since an unchanged amount recomputes nothing: the
    // test uses 3,00, 2,00 and 1,00. They are small enough not to raise the question about
    // spreading the freight.
    const auto recalculaPeloFrete = [&](const QString &frete) {
        f->totais->KvDBEditFrete->setFocus();
        Escreve(f->totais->KvDBEditFrete, frete);
        f->totais->KvDBEditSeguro->setFocus();
    };
    Grava(*f, "VLR_FRETE", Currency());
    EXPECT_TRUE(f->totais->ButtonBasesCalculo->isEnabled());
    EXPECT_TRUE(f->totais->BitBtnBaseIPI->isEnabled());

    // A rate of 0 together with a value of 5 is what makes the IPI count as typed; the ICMS base
    // button has to stay enabled.
    mudaItem(1, "POR_IPI", QStringLiteral("0"));
    mudaItem(1, "VLR_IPI", QStringLiteral("5"));
    recalculaPeloFrete(QStringLiteral("3,00"));
    EXPECT_FALSE(f->totais->BitBtnBaseIPI->isEnabled());
    EXPECT_TRUE(f->totais->ButtonBasesCalculo->isEnabled());

    // Three boxes are ticked first, so that the code holds more than the discount before the typed
    // base reduces it.
    QTest::mouseClick(f->totais->ButtonBasesCalculo, Qt::LeftButton);
    f->totais->CheckBoxFrete->setChecked(true);
    f->totais->CheckBoxIPI->setChecked(true);
    f->totais->chbxDesconto->setChecked(true);
    QTest::mouseClick(f->totais->ButtonOKBase, Qt::LeftButton);
    // The 'S' marks the item's ICMS base as typed by the user; 'N' further down takes the mark
    // away.
    mudaItem(2, "VLR_BC_ICMS_DG", QStringLiteral("S"));
    recalculaPeloFrete(QStringLiteral("2,00"));
    EXPECT_FALSE(f->totais->ButtonBasesCalculo->isEnabled());
    // 1 is the code with the discount box alone: freight and IPI, ticked above, have been dropped.
    EXPECT_EQ(Cab(*f, "CODIGO_BASE"), QStringLiteral("1"));

    // Both causes are removed before the last computation, and both buttons have to come back from
    // that one pass.
    mudaItem(1, "VLR_IPI", QStringLiteral("0"));
    mudaItem(2, "VLR_BC_ICMS_DG", QStringLiteral("N"));
    recalculaPeloFrete(QStringLiteral("1,00"));
    EXPECT_TRUE(f->totais->ButtonBasesCalculo->isEnabled());
    EXPECT_TRUE(f->totais->BitBtnBaseIPI->isEnabled());
    f->hide();
}

// The ST base and value typed on the totals spread over the items under ST (CFOP x401 to x415) by their
// gross value, the ST value edit next; a typed ICMS goes to the current item with the header's base; the IPI
// base's OK recomputes only what changed and hands the focus to the IPI value.
TEST_F(FormNFCompraRodapeTest, TypedTaxesGoToTheItems)
{
    auto f = Gravada();
    f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    auto &i = f->dados.cdsNFC_Item;
    // Gives a field of a row as text, with null as an empty string. It moves the current item to
    // that row, so the row a typed tax is meant for has to be set after the last call.
    const auto campo = [&](int linha, const char *nome) {
        i.setRecNo(linha);
        const auto &c = i.fieldByName(QString::fromLatin1(nome));
        return c.isNull() ? QString() : c.asString();
    };
    // the bolts (2 x 30,00) and the drill (1 x 120,00) bought under ST; the assembly (20,00) not
    for (int linha : {1, 2}) {
        // 1403 lies in the range under ST. The third item keeps its own CFOP and serves as the
        // control that gets nothing.
        i.setRecNo(linha);
        i.edit();
        i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1403"));
        i.post();
    }
    i.first();
    f->totais->DBEditBASEICMSST->setFocus();
    Escreve(f->totais->DBEditBASEICMSST, QStringLiteral("90,00"));
    f->totais->KvDBEditFrete->setFocus();
    EXPECT_TRUE(f->totais->DBEditVLR_ICMS_ST->hasFocus());
    // The gross values are 60,00 and 120,00, 180,00 together, so the 90,00 splits into 90 x 60 /
    // 180 = 30 and 90 x 120 / 180 = 60.
    EXPECT_EQ(campo(1, "VLR_BC_ICMS_ST_DG"), QStringLiteral("30"));
    EXPECT_EQ(campo(2, "VLR_BC_ICMS_ST_DG"), QStringLiteral("60"));
    EXPECT_EQ(campo(1, "INFORMA_ST"), QStringLiteral("S"));
    // The base was given as an amount, so no rate may remain beside it; empty and 0 both count as
    // none.
    EXPECT_TRUE(campo(2, "POR_BC_ICMS_ST").isEmpty() || campo(2, "POR_BC_ICMS_ST") == QStringLiteral("0"));
    EXPECT_NE(campo(3, "INFORMA_ST"), QStringLiteral("S"));
    EXPECT_TRUE(campo(3, "VLR_BC_ICMS_ST_DG").isEmpty() ||
                campo(3, "VLR_BC_ICMS_ST_DG") == QStringLiteral("0"));
    i.first();
    f->totais->DBEditVLR_ICMS_ST->setFocus();
    Escreve(f->totais->DBEditVLR_ICMS_ST, QStringLiteral("9,00"));
    f->totais->KvDBEditFrete->setFocus();
    // Shared by the same gross values as the base: 9 x 60 / 180 = 3 and 9 x 120 / 180 = 6.
    EXPECT_EQ(campo(1, "VLR_ICMS_ST_DG"), QStringLiteral("3"));
    EXPECT_EQ(campo(2, "VLR_ICMS_ST_DG"), QStringLiteral("6"));
    EXPECT_TRUE(campo(3, "VLR_ICMS_ST_DG").isEmpty() || campo(3, "VLR_ICMS_ST_DG") == QStringLiteral("0"));

    // the ICMS typed with the header's base of 50,00: the current item (the drill) takes both and 18 %
    Grava(*f, "BASEICMS", Currency(50));
    // Reading this moves the current item to row 1, so it has to come before setRecNo(2) or the
    // ICMS would go to the bolts.
    const QString icmsParafusos = campo(1, "VLR_ICMS");
    i.setRecNo(2);
    f->totais->DBEditVLR_ICMS->setFocus();
    Escreve(f->totais->DBEditVLR_ICMS, QStringLiteral("9,00"));
    f->totais->KvDBEditFrete->setFocus();
    // The computation walks over the items and has to bring the drill back as the current one.
    EXPECT_EQ(i.recNo(), 2);
    EXPECT_EQ(campo(2, "VLR_ICMS"), QStringLiteral("9"));
    EXPECT_EQ(campo(2, "VLR_BC_ICMS"), QStringLiteral("50"));
    // The rate is worked out from the two amounts: 9,00 on a base of 50,00 is 18 %.
    EXPECT_EQ(campo(2, "POR_ICMS"), QStringLiteral("18"));
    EXPECT_EQ(campo(1, "VLR_ICMS"), icmsParafusos); // the bolts keep their own
    // passing through the ICMS edit without typing leaves the current item as it is
    i.setRecNo(3);
    f->totais->DBEditVLR_ICMS->setFocus();
    f->totais->KvDBEditFrete->setFocus();
    EXPECT_NE(campo(3, "VLR_ICMS"), QStringLiteral("9"));

    // the IPI base: OK without a change recomputes nothing; a change is written and recomputed
    QTest::mouseClick(f->totais->BitBtnBaseIPI, Qt::LeftButton);
    ASSERT_TRUE(f->totais->pnlIPI->isVisible());
    // The panel opens with the focus on the box with index 3, so the keyboard can be used at once.
    EXPECT_TRUE(f->totais->chbxIPI[3]->hasFocus());
    auto *ok = f->totais->pnlIPI->findChild<QPushButton *>(QStringLiteral("btnIPIOK"));
    // Kept to show that an OK without a change leaves the code as it was.
    const QString codigo = Cab(*f, "CODIGO_BASE_IPI");
    Marca(*f);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(Recalculou(*f));
    EXPECT_EQ(Cab(*f, "CODIGO_BASE_IPI"), codigo);
    EXPECT_TRUE(f->totais->DBEditVLR_IPI->hasFocus());
    QTest::mouseClick(f->totais->BitBtnBaseIPI, Qt::LeftButton);
    // Unticked first, because the boxes open as the stored code has them and the result has to
    // come from the two ticked below alone.
    for (QCheckBox *b : f->totais->chbxIPI)
        b->setChecked(false);
    f->totais->chbxIPI[0]->setChecked(true);
    f->totais->chbxIPI[1]->setChecked(true);
    Marca(*f);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(Recalculou(*f));
    // Boxes 0 and 1 together are stored as 24, and since that differs from the code before, the
    // invoice is recomputed.
    EXPECT_EQ(Cab(*f, "CODIGO_BASE_IPI"), QStringLiteral("24"));
    f->hide();
}

// Follows the instalments from choosing a plan, through a value typed in the grid, to the button
// that works them out again.
TEST_F(FormNFCompraRodapeTest, InstalmentsInTheBillingGrid)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    // Number, issue date and total come before the plan, because the instalments are built from
    // them when it is chosen.
    Grava(*f, "NF_NUMERO", QVariant(123));
    Grava(*f, "DT_EMISSAO", QDateTime(QDate(2024, 3, 10), QTime()));
    Grava(*f, "VLR_TOTAL", Currency(100));
    f->AlternaSecaoExclusiva(f->PanelFatura);
    Escolhe(f->fatura->dblFormaPagamento, 5);
    // Plan 9 is offered for payment form 5; the list depends on the form, so the form has to be
    // chosen first.
    ASSERT_GE(f->fatura->dblParcelamento->findData(9), 0);
    EXPECT_LT(f->fatura->dblParcelamento->findData(4), 0); // plans of another payment form are not offered
    Escolhe(f->fatura->dblParcelamento, 9);
    auto &p = f->dados.CDSCONTA_PAGAR();
    ASSERT_EQ(p.recordCount(), 3);
    EXPECT_EQ(f->fatura->DBGridFatura->model()->rowCount(), 3);
    p.first();
    // The document is the invoice number filled up to seven digits and the instalment's own
    // number: 123 gives 0000123-01.
    EXPECT_EQ(p.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("0000123-01"));
    EXPECT_TRUE(f->fatura->mniRecalcularParcelas->isEnabled());
    Foto(*f, QStringLiteral("TFormNFCompra_faturamento"));
    // the value typed in the grid's first instalment spreads the rest over the others
    f->fatura->DBGridFatura->setFocus();
    // Column 2 holds the instalment's value; the editor opens there when Enter is pressed.
    f->fatura->DBGridFatura->setCurrentIndex(f->fatura->DBGridFatura->model()->index(0, 2));
    QTest::keyClick(f->fatura->DBGridFatura, Qt::Key_Return);
    // The editor exists just while a cell is being edited, so both checks stop the test before a
    // null pointer is used.
    ASSERT_NE(f->fatura->editorFatura->editor(), nullptr);
    auto *editor = qobject_cast<QLineEdit *>(f->fatura->editorFatura->editor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("50,00"));
    QTest::keyClick(editor, Qt::Key_Return);
    QStringList valores;
    for (p.first(); !p.eof(); p.next())
        valores << platform::FormatFloat(QStringLiteral(",0.00"),
                                         p.fieldByName(QStringLiteral("VLR_CTAPAG")).asCurrency());
    // 50,00 stays as typed in the first instalment, and the 50,00 left of the 100,00 is divided by
    // the other two.
    EXPECT_EQ(valores, (QStringList{"50,00", "25,00", "25,00"}));
    QTest::mouseClick(f->fatura->BitBtnParcelasAtualizar, Qt::LeftButton);
    valores.clear();
    for (p.first(); !p.eof(); p.next())
        valores << platform::FormatFloat(QStringLiteral(",0.00"),
                                         p.fieldByName(QStringLiteral("VLR_CTAPAG")).asCurrency());
    // The button drops the typed value and divides the total anew: 100,00 by three is 33,33, and
    // the last instalment takes the missing cent.
    EXPECT_EQ(valores, (QStringList{"33,33", "33,33", "33,34"}));
    // payment form 1 clears and disables the chart of accounts and the cost centres
    Escolhe(f->fatura->dblFormaPagamento, 1);
    EXPECT_FALSE(f->fatura->dblPlanoContas->isEnabled());
    EXPECT_FALSE(f->fatura->BitBtnCentrodeCustos->isEnabled());
    f->hide();
}

// Several payment forms replace the plan's instalments. The dialog's work is done by the callback,
// which fills the two datasets the dialog would fill, and the test checks how the section changes
// over and back.
TEST_F(FormNFCompraRodapeTest, SeveralPaymentFormsSwitchTheBilling)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    f->AlternaSecaoExclusiva(f->PanelFatura);
    int dialogos = 0;
    // Set to false later, so that the same callback then acts as a dialog accepted with no
    // payments in it.
    bool comPagamentos = true;
    f->executaDialogo = [&](QDialog &d) {
        // Other dialogs pass through the same callback; they are cancelled and not counted.
        if (!dynamic_cast<backoffice::payments::TFFormaPagamentoCompra *>(&d))
            return int(QDialog::Rejected);
        ++dialogos;
        // what the dialog leaves: two payments of two and three instalments
        auto &pagamentos = f->dados.cdsPagamentos();
        auto &total = f->dados.cdsPagarTotal();
        // Payment 1 gets two instalments and payment 2 gets three, which makes the five payables
        // expected below.
        for (int pag = 1; comPagamentos && pag <= 2; ++pag) {
            pagamentos.append();
            pagamentos.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(pag);
            pagamentos.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO"))
                .setAsString(QStringLiteral("Boleto"));
            pagamentos.fieldByName(QStringLiteral("VLR_PAGTO")).setValue(QVariant::fromValue(Currency(50)));
            pagamentos.post();
            for (int i = 1; i <= pag + 1; ++i) {
                total.append();
                total.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(pag);
                total.fieldByName(QStringLiteral("DOCUMENTO"))
                    .setAsString(QStringLiteral("0000000-0%1").arg(i));
                total.fieldByName(QStringLiteral("VLR_CTAPAG")).setValue(QVariant::fromValue(Currency(10)));
                total.post();
            }
        }
        return int(QDialog::Accepted);
    };
    // With a total of zero the button must stop at the message, before the dialog is opened.
    Grava(*f, "VLR_TOTAL", Currency());
    QTest::mouseClick(f->fatura->BitBtnFormasPagamento, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O valor para pagamento precisa ser maior que zero.")});
    EXPECT_EQ(dialogos, 0);
    Grava(*f, "VLR_TOTAL", Currency(100));
    QTest::mouseClick(f->fatura->BitBtnFormasPagamento, Qt::LeftButton);
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(f->dados.CDSCONTA_PAGAR().recordCount(), 5);
    // The section changes as a whole: the payments grid takes the place of the instalments panel
    // and the caption follows.
    EXPECT_TRUE(f->fatura->modoPagamentos());
    // isVisibleTo() asks whether the control would show with its window, so the answer does not
    // depend on the window being on the screen.
    EXPECT_TRUE(f->fatura->DBGridPagamentos->isVisibleTo(f.get()));
    EXPECT_FALSE(f->fatura->PanelParcelas->isVisibleTo(f.get()));
    EXPECT_EQ(f->PanelFatura->rotulo->text(), QStringLiteral("Pagamentos"));
    Foto(*f, QStringLiteral("TFormNFCompra_pagamentos"));
    // closed with no payment rows: back to the plan's billing without payables
    f->dados.cdsPagamentos().first();
    // Deletes until nothing is left; the section has to judge by the rows present and not by the
    // dialog's Accepted.
    while (!f->dados.cdsPagamentos().isEmpty())
        f->dados.cdsPagamentos().deleteRecord();
    comPagamentos = false;
    QTest::mouseClick(f->fatura->BitBtnFormasPagamento, Qt::LeftButton);
    EXPECT_EQ(dialogos, 2);
    EXPECT_TRUE(f->dados.CDSCONTA_PAGAR().isEmpty());
    EXPECT_FALSE(f->fatura->modoPagamentos());
    EXPECT_TRUE(f->fatura->PanelParcelas->isVisibleTo(f.get()));
    EXPECT_EQ(f->PanelFatura->rotulo->text(), QStringLiteral("Faturamento"));
    f->hide();
}

TEST_F(FormNFCompraRodapeTest, ARecordedPurchaseOpensOnTheBuyer)
{
    auto f = Gravada();
    // Focus is asked for right after opening, with no key pressed, so this is where the window
    // itself puts it.
    EXPECT_EQ(QApplication::focusWidget(), f->dblComprador);
    f->hide();
}

TEST_F(FormNFCompraRodapeTest, TheSeveralFormsAndCostCentreButtonsBelongToTheLayout400)
{
    // The layout version is a stored parameter, so its value is read before the loop and restored
    // at the end.
    const QString antes = shared::LeParametro(Conexao(), QStringLiteral("NFE-VERSAO"));
    for (const QString versao : {QStringLiteral("4.00"), QStringLiteral("3.10")}) {
        // Written before Abre(), since the window is opened anew for each version and has to find
        // the value there.
        test::items::Parametro(QStringLiteral("NFE-VERSAO"), versao);
        auto f = Abre();
        f->show();
        QApplication::processEvents();
        f->AlternaSecaoExclusiva(f->PanelFatura);
        const bool layout400 = versao == QLatin1String("4.00");
        EXPECT_EQ(f->fatura->BitBtnFormasPagamento->isVisibleTo(f.get()), layout400) << versao.toStdString();
        EXPECT_EQ(f->fatura->BitBtnCentrodeCustos->isVisibleTo(f.get()), layout400) << versao.toStdString();
        // The instalments grid belongs to both layouts, so a whole section that failed to open
        // would not pass for a hidden button.
        EXPECT_TRUE(f->fatura->DBGridFatura->isVisibleTo(f.get())) << versao.toStdString();
        f->hide();
    }
    // No earlier value means there was no row to go back to, so the one the loop left is deleted.
    if (antes.isEmpty())
        Executa(Conexao(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFE-VERSAO'"));
    else
        test::items::Parametro(QStringLiteral("NFE-VERSAO"), antes);
}

// Looks accounts up by their ID: groups and the sales account must be missing, and the others must
// stand in the expected order.
TEST_F(FormNFCompraRodapeTest, TheChartAccountsOfferedAreTheAnalyticOnesButCashAndSalesByCode)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    f->AlternaSecaoExclusiva(f->PanelFatura);
    const QComboBox *contas = f->fatura->dblPlanoContas;
    EXPECT_EQ(contas->findData(3), -1);  // DISPONÍVEL 1.01.01: a group
    EXPECT_EQ(contas->findData(22), -1); // VENDA DE MERCADORIAS 3.01.01.01.01
    const int duplicatasReceber = contas->findData(30), duplicatasPagar = contas->findData(75),
              despesasBancarias = contas->findData(139);
    // Greater than 0 and not just found: entry 0 is the blank one, which the cost-centre test uses
    // to choose no account.
    ASSERT_GT(duplicatasReceber, 0);
    // The entry's text is the description followed by the account's code.
    EXPECT_EQ(contas->itemText(duplicatasPagar), QStringLiteral("DUPLICATAS A PAGAR - 2.01.01.01.01"));
    EXPECT_LT(duplicatasReceber, duplicatasPagar);
    EXPECT_LT(duplicatasPagar, despesasBancarias);
    f->hide();
}

// Account 5 has two cost centres and account 6 has none. The button is tried with no account, then
// with 6, then with 5, and afterwards the split has to vanish on a cancel and on a change of
// account.
TEST_F(FormNFCompraRodapeTest, CostCentresOfTheChartAccount)
{
    // Emptied so that account 6 surely has no cost centre and account 5 has just the two inserted
    // below.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PLANO_CONTAS_CC")});
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values "
                           "(5, '4.01.09.01.01', 'MERCADORIAS')"));
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values "
                           "(6, '4.01.09.01.02', 'FRETES')"));
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO) values (1, "
                           "'1', 'ADMINISTRATIVO')"));
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO) values (2, "
                           "'2', 'COMERCIAL')"));
    Executa(Conexao(), QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (5, 1)"));
    Executa(Conexao(), QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (5, 2)"));
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    // 10,00 keeps the shares easy to check: half of it is 5,00.
    Grava(*f, "VLR_TOTAL", Currency(10));
    f->AlternaSecaoExclusiva(f->PanelFatura);
    Escolhe(f->fatura->dblFormaPagamento, 5);
    f->fatura->dblPlanoContas->setFocus();
    // setCurrentIndex() alone does not tell the window that the user chose; the account is taken
    // when the focus leaves the list, which is why the button is focused next.
    f->fatura->dblPlanoContas->setCurrentIndex(0);
    f->fatura->BitBtnCentrodeCustos->setFocus();
    hook->clear();
    QTest::mouseClick(f->fatura->BitBtnCentrodeCustos, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione um plano de contas.")});
    // The focus returns to the account list, where the missing choice has to be made.
    EXPECT_TRUE(f->fatura->dblPlanoContas->hasFocus());
    f->fatura->dblPlanoContas->setCurrentIndex(f->fatura->dblPlanoContas->findData(6));
    f->fatura->BitBtnCentrodeCustos->setFocus();
    hook->clear();
    QTest::mouseClick(f->fatura->BitBtnCentrodeCustos, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O plano de contas selecionado não possui centro de custos.")});
    f->fatura->dblPlanoContas->setFocus();
    f->fatura->dblPlanoContas->setCurrentIndex(f->fatura->dblPlanoContas->findData(5));
    f->fatura->BitBtnCentrodeCustos->setFocus();
    // Read by the callback at each opening, so one callback can act as a dialog confirmed or
    // cancelled.
    bool aceita = true;
    f->executaDialogo = [&](QDialog &d) {
        auto *cc = dynamic_cast<shared::TFNFCompraCentroCustos *>(&d);
        if (!cc)
            return int(QDialog::Rejected);
        if (!aceita) {
            cc->reject();
            return int(QDialog::Rejected);
        }
        // Two shares of 50 % make up the whole amount, and the dialog is then confirmed through
        // its own OK button, so its checks run too.
        cc->edtPercentual->setText(QStringLiteral("50"));
        cc->btnAdicionar->click();
        cc->edtPercentual->setText(QStringLiteral("50"));
        cc->btnAdicionar->click();
        Foto(*cc, QStringLiteral("TFNFCompraCentroCustos_compra"));
        cc->btnOK->click();
        // The result set by the OK is passed on, so a refused split would not look accepted.
        return cc->result();
    };
    QTest::mouseClick(f->fatura->BitBtnCentrodeCustos, Qt::LeftButton);
    auto &cc = f->dados.cdsCC;
    ASSERT_EQ(cc.recordCount(), 2);
    cc.first();
    // 50 % of the 10,00 total.
    EXPECT_EQ(cc.fieldByName(QStringLiteral("Valor")).asCurrency(), Currency(5));
    // Cancel empties the split; so does another chart account
    aceita = false;
    QTest::mouseClick(f->fatura->BitBtnCentrodeCustos, Qt::LeftButton);
    EXPECT_TRUE(cc.isEmpty());
    aceita = true;
    // The split is filled again, so that the emptying checked at the end can come from nothing but
    // the change of account.
    QTest::mouseClick(f->fatura->BitBtnCentrodeCustos, Qt::LeftButton);
    EXPECT_EQ(cc.recordCount(), 2);
    f->activateWindow(); // the dialog's screenshot showed it
    QApplication::processEvents();
    f->fatura->dblPlanoContas->setFocus();
    f->fatura->dblPlanoContas->setCurrentIndex(f->fatura->dblPlanoContas->findData(6));
    f->fatura->BitBtnCentrodeCustos->setFocus();
    EXPECT_TRUE(cc.isEmpty());
    f->hide();
}

// An adjustment is stored in two tables. The test makes the deletion from one of them fail and
// expects both rows and the header's fields untouched, then lets the same deletion succeed.
TEST_F(FormNFCompraRodapeTest, AdjustmentDeletionIsAllOrNothing)
{
    // Emptied so that the counts below are of the rows inserted here.
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFCOMPRA_COMPL"), QStringLiteral("TB_NFE_INFFISCO")});
    Executa(Conexao(),
            QStringLiteral("insert into TB_NFCOMPRA_COMPL (ID_NFCCOMPL, ID_NFCOMPRA, FINALIDADE) values "
                           "(900, 1, '3')"));
    Executa(Conexao(),
            QStringLiteral("insert into TB_NFE_INFFISCO (ID_INFFISCO, ID_DOC, TIPO_DOCTO, INF_ADIC) values "
                           "(901, 1, 'C', 'AJUSTE')"));
    // The division by zero makes the database refuse each delete from TB_NFE_INFFISCO. Whatever
    // was deleted from the other table before that has to be taken back.
    Conexao().executeImmediate(
        QStringLiteral("create or alter trigger TB_NFE_INFFISCO_BD_TESTE for TB_NFE_INFFISCO "
                       "active before delete position 0 as declare x integer; begin x = 1 / "
                       "0; end"));
    auto f = Abre();
    // The header points to the two rows by their IDs; the dialog needs them to know there is an
    // adjustment to delete.
    Grava(*f, "INFFISCO_ID_NFCCOMPL", QVariant(900));
    Grava(*f, "INFFISCO_ID_NFEFISCO", QVariant(901));
    Grava(*f, "INFFISCO_INF_ADIC", QStringLiteral("AJUSTE"));
    bool excluirHabilitado = false;
    f->executaDialogo = [&](QDialog &d) {
        auto *a = dynamic_cast<TFNFCompraAjuste *>(&d);
        if (!a)
            return int(QDialog::Rejected);
        // Noted inside the callback, as the dialog exists just for the length of that call.
        excluirHabilitado = a->btnExcluir->isEnabled();
        // mrAbort is the result by which the dialog asks for the deletion; the deleting itself is
        // done by the window afterwards.
        return int(platform::ui::mrAbort);
    };
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_TRUE(excluirHabilitado);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível excluir.")});
    // One row in each table shows that a half-done deletion was rolled back.
    EXPECT_EQ(test::items::Valor(QStringLiteral("select count(*) from TB_NFCOMPRA_COMPL")).toInt(), 1);
    EXPECT_EQ(test::items::Valor(QStringLiteral("select count(*) from TB_NFE_INFFISCO")).toInt(), 1);
    // The header keeps the text and the ID as well, so the user can try again from the same state.
    EXPECT_EQ(Cab(*f, "INFFISCO_INF_ADIC"), QStringLiteral("AJUSTE"));
    EXPECT_EQ(Cab(*f, "INFFISCO_ID_NFCCOMPL"), QStringLiteral("900"));
    // Dropped before the second try, and because the trigger would otherwise stay in the database
    // for later tests.
    Conexao().executeImmediate(QStringLiteral("drop trigger TB_NFE_INFFISCO_BD_TESTE"));
    hook->clear();
    QTest::mouseClick(f->BitBtnNFeAjuste, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().isEmpty());
    // With nothing in the way both rows go, no message appears and the header's text is cleared.
    EXPECT_EQ(test::items::Valor(QStringLiteral("select count(*) from TB_NFCOMPRA_COMPL")).toInt(), 0);
    EXPECT_EQ(test::items::Valor(QStringLiteral("select count(*) from TB_NFE_INFFISCO")).toInt(), 0);
    EXPECT_TRUE(Cab(*f, "INFFISCO_INF_ADIC").isEmpty());
}

// The dialog takes its starting value from the header and hands back two fields; both have to be
// written once it is accepted.
TEST_F(FormNFCompraRodapeTest, MarketplaceIntermediaryTakenBack)
{
    auto f = Abre();
    Grava(*f, "IND_INTERMED", QVariant(0));
    f->executaDialogo = [](QDialog &d) {
        if (auto *i = dynamic_cast<backoffice::sale::TFormNFeIntermediador *>(&d)) {
            // Checked inside the dialog's callback, which shows that the header's indicator was
            // passed in before the dialog opened.
            EXPECT_EQ(i->FInd_Intermed, QStringLiteral("0"));
            i->FInd_Intermed = QStringLiteral("1");
            i->FID_Intermed = 4;
        }
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(f->bitBtnMarketplace, Qt::LeftButton);
    EXPECT_EQ(Cab(*f, "IND_INTERMED"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "ID_INTERMED"), QStringLiteral("4"));
}

// "&Marketplace" follows the presence indicator chosen: 1, 2, 3 and 9 allow an intermediary.
TEST_F(FormNFCompraRodapeTest, TheMarketplaceButtonFollowsThePresenceIndicator)
{
    auto f = Abre();
    const struct
    {
        char indicador;
        bool habilitado;
    } casos[] = {{'0', false}, {'9', true}, {'5', false}, {'2', true}};
    // The values alternate between disabled and enabled, so the button has to change at every step
    // and a state left from the one before would show.
    for (const auto &c : casos) {
        // Entries begin with the indicator and a dash, so "9 - " finds the right one whatever text
        // follows.
        const int i = f->dbcbxIND_PRES->findText(QString(QLatin1Char(c.indicador)) + QStringLiteral(" - "),
                                                 Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        f->dbcbxIND_PRES->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), so the signal the window reacts to is sent
        // by hand.
        Q_EMIT f->dbcbxIND_PRES->activated(i);
        EXPECT_EQ(f->bitBtnMarketplace->isEnabled(), c.habilitado) << c.indicador;
        EXPECT_EQ(Cab(*f, "IND_PRES"), QString(QLatin1Char(c.indicador)));
    }
    // Written by the document (an alteration, a copy): the button follows too.
    Grava(*f, "IND_PRES", QStringLiteral("5"));
    // The list was not used this time; the field's own change has to reach the button.
    EXPECT_FALSE(f->bitBtnMarketplace->isEnabled());
}

// "Usar endereço entrega": customer 61 has a delivery address in PR (the emitter's state) and one in SP of
// a recipient that pays no ICMS.
TEST_F(FormNFCompraRodapeTest, TheDeliveryAddressTurnsTheCFOPsInterstate)
{
    auto &c = Conexao();
    DoisEnderecosDeEntrega();
    // The delivery-address box is enabled just for an invoice the store issues itself.
    auto f = Abre(true); // a document the store issues
    f->show();
    QApplication::processEvents();
    Grava(*f, "ID_FORNEC", QVariant(5));
    // The addresses are looked up for this customer, while ID_FORNEC keeps the supplier; both have
    // to be set before the box is ticked.
    f->iid_cliente = 61;
    f->ufEmitente = QStringLiteral("PR");
    // The edit is set directly to a CFOP inside the state, so that the change of the first digit
    // can be seen.
    f->natureza->EditCFOP->setText(QStringLiteral("1102"));
    for (const char *cfop : {"1102", "1403"}) {
        f->dados.NovaLinha();
        f->dados.cdsNFC_Item.fieldByName(QStringLiteral("CFOP")).setAsString(QString::fromLatin1(cfop));
        f->dados.cdsNFC_Item.post();
    }
    // Two addresses: the panel opens on the one remembered.
    f->dados.estado.iID_END_CMPL = 902;
    // Stops the test if the box is disabled, since the click below would then do nothing and no
    // panel would open.
    ASSERT_TRUE(f->transporte->dbchbxEnderecoEntrega->isEnabled());
    f->transporte->dbchbxEnderecoEntrega->click();
    ASSERT_NE(f->enderecoEntrega->pnlEndEntrega, nullptr);
    EXPECT_TRUE(f->enderecoEntrega->pnlEndEntrega->isVisible());
    EXPECT_EQ(f->enderecoEntrega->grdEndEntrega->rowCount(), 2);
    // Rows count from 0, so row 1 is the second address, 902 in SP.
    EXPECT_EQ(f->enderecoEntrega->grdEndEntrega->currentRow(), 1);
    EXPECT_EQ(f->enderecoEntrega->grdEndEntrega->item(1, 5)->text(), QStringLiteral("SP"));
    // The No refuses to give the invoice's CFOP to the items; turning their own CFOPs interstate
    // does not depend on it.
    hook->answers = {platform::AnswerNo};
    f->enderecoEntrega->btnEndEntregaOK->click();
    EXPECT_FALSE(f->enderecoEntrega->pnlEndEntrega->isVisible());
    // The address is in SP and the emitter in PR, so the first digit goes from 1 to 2.
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("2102"));
    const auto cfops = [&f] {
        QStringList r;
        auto &i = f->dados.cdsNFC_Item;
        for (i.first(); !i.eof(); i.next())
            r << i.fieldByName(QStringLiteral("CFOP")).asString();
        return r;
    };
    // Each item keeps its last three digits: 1102 becomes 2102 and 1403 becomes 2403. With a Yes
    // both would have been 2102.
    EXPECT_EQ(cfops(), (QStringList{QStringLiteral("2102"), QStringLiteral("2403")}));
    // The order matters: the message about the interstate invoice comes first, and the question
    // about the items follows once the CFOP has changed.
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Endereço de Entrega do Fornecedor é diferente da UF do "
                                                         "emitente. Será emitida a NF-e Interestadual, utilizando o "
                                                         "Endereço de Entrega para o fornecedor."),
                                          QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o CFOP "
                                                         "para todos os itens lançados?")}));
    EXPECT_EQ(f->dados.estado.iID_END_CMPL, 902);
    // A single address is applied at once: inside the state, with every item taking the invoice's CFOP.
    Executa(c, QStringLiteral("delete from TB_CLI_END_CMPL where ID_CLI_END_CMPL = 902"));
    f->transporte->dbchbxEnderecoEntrega->click(); // unticked: nothing remembered
    // 0 stands for no address; without this reset the next tick would start from 902, which has
    // just been deleted.
    EXPECT_EQ(f->dados.estado.iID_END_CMPL, 0);
    hook->clear();
    hook->answers = {platform::AnswerYes};
    f->transporte->dbchbxEnderecoEntrega->click();
    EXPECT_FALSE(f->enderecoEntrega->pnlEndEntrega->isVisible());
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1102"));
    // This time the Yes gives both items the invoice's 1102, so the 2403 loses its own digits
    // instead of going back to 1403.
    EXPECT_EQ(cfops(), (QStringList{QStringLiteral("1102"), QStringLiteral("1102")}));
    // The one address left is 901 in PR, taken without opening the panel.
    EXPECT_EQ(f->dados.estado.iID_END_CMPL, 901);
    EXPECT_EQ(Cab(*f, "ENDERECO_ENTREGA"), QStringLiteral("S"));
    // The addresses are removed so that later tests do not find them for customer 61.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CLI_END_CMPL")});
}

// Closing the panel by its mark means giving up: the box is unticked, the header says N and the
// remembered address is dropped.
TEST_F(FormNFCompraRodapeTest, TheAddressPanelsCloseMarkLeavesNoDeliveryAddress)
{
    DoisEnderecosDeEntrega();
    auto f = Abre(true);
    f->show();
    QApplication::processEvents();
    Grava(*f, "ID_FORNEC", QVariant(5));
    f->iid_cliente = 61;
    // An address is remembered beforehand, so that the 0 at the end shows it was really cleared.
    f->dados.estado.iID_END_CMPL = 902;
    f->transporte->dbchbxEnderecoEntrega->click();
    ASSERT_NE(f->enderecoEntrega->pnlEndEntrega, nullptr);
    ASSERT_TRUE(f->enderecoEntrega->pnlEndEntrega->isVisible());
    // The header already says S while the panel is open, so closing it has to undo that and not
    // merely hide the panel.
    EXPECT_EQ(Cab(*f, "ENDERECO_ENTREGA"), QStringLiteral("S"));
    // The close mark is a label found by its object name; a rename in the window makes the next
    // check fail instead of crashing the test.
    auto *fechar = f->enderecoEntrega->pnlEndEntrega->findChild<QLabel *>(QStringLiteral("Label44"));
    ASSERT_NE(fechar, nullptr);
    EXPECT_TRUE(fechar->isVisible());
    QTest::mouseClick(fechar, Qt::LeftButton);
    EXPECT_FALSE(f->enderecoEntrega->pnlEndEntrega->isVisible());
    EXPECT_FALSE(f->transporte->dbchbxEnderecoEntrega->isChecked());
    EXPECT_EQ(Cab(*f, "ENDERECO_ENTREGA"), QStringLiteral("N"));
    EXPECT_EQ(f->dados.estado.iID_END_CMPL, 0);
    f->hide();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CLI_END_CMPL")});
}

} // namespace

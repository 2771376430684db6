// The product form's tabs driven offscreen through the form and its save: the codes and the reference of the
// first tab, "Locais", "Lotes", "Seriais", "Grade" and the quantity typed; screenshots go to
// <build>/screenshots.
#include "product_form_controls_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Walks one stored product through the location page: adding, choosing the default, transferring,
// removing and switching the control off. The steps build on each other, since the quantities and
// the default left by one step are what the next one starts from.
TEST_F(ProductFormControlsTest, LocationsTabDrivesTheLocationDialogsAndTheDefault)
{
    // incluirLocal fills in local.idLocal, so the key is read after the insert. ids[0] is
    // PRATELEIRA A and ids[1] is DEPOSITO B, and the steps below depend on that order.
    std::vector<int> ids;
    for (const char *nome : {"PRATELEIRA A", "DEPOSITO B"}) {
        shared::TLocaisEstoque locais(&conexao());
        locais.local = {0, QLatin1String(nome), QStringLiteral("A")};
        ASSERT_TRUE(locais.incluirLocal());
        ids.push_back(locais.local.idLocal);
    }
    auto c = produtoValido(QStringLiteral("PARAFUSO 6MM"));
    // The 10 in stock are what the first location takes in full below. A transfer of 4 then has to
    // leave 6 and 4.
    c.atual().qtdAtual = Currency(10);
    c.atual().controlaLocais = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Locais"));
    ASSERT_TRUE(form.abaLocais->dbcbUtilizaPorLocais->isChecked());
    EXPECT_TRUE(form.abaLocais->btnLocalIncluir->isEnabled());

    // The first location is offered as the default, the second is not.
    struct Inclusao
    {
        // The flag stands for two expectations at once: whether the dialog's default box comes
        // ticked and whether it can be changed. For the first location both are true, for the
        // second both are false.
        int local;
        const char *qtd;
        bool padraoOferecido;
    } inclusoes[] = {{ids[0], "10", true}, {ids[1], "0", false}};
    for (const auto &inc : inclusoes) {
        bool oferecido = false, habilitado = false;
        // The lambda is handed over before the click because the dialog opens inside
        // btnLocalIncluirClick, which returns once the dialog is done. Controls are read before
        // they are filled in, so the flags hold what the dialog offered by itself.
        aoAbrir<TformCadEstLocais>([&](TformCadEstLocais &d) {
            oferecido = d.cbLocalPadrao->isChecked();
            habilitado = d.cbLocalPadrao->isEnabled();
            d.dbcbLocal->setCurrentIndex(d.dbcbLocal->findData(inc.local));
            d.edtQtdLocal->setText(QString::fromLatin1(inc.qtd));
            foto(&d, QStringLiteral("produto_locais_incluir"));
            d.btnOKClick();
        });
        form.abaLocais->btnLocalIncluirClick();
        EXPECT_EQ(oferecido, inc.padraoOferecido);
        EXPECT_EQ(habilitado, inc.padraoOferecido);
    }
    // Both flags start as false, which is also what the second pass expects, so the row count is
    // what proves that both dialogs opened and were confirmed.
    ASSERT_EQ(form.abaLocais->gridLocais->rowCount(), 2);
    // The label adds up the rows, 10 + 0, and shows four decimals with a decimal comma.
    EXPECT_EQ(form.abaLocais->lblQtdLocais->text(), QStringLiteral("10,0000"));
    foto(&form, QStringLiteral("produto_aba_locais"));

    // Finds a location's row by the name in column 0, or gives -1 when it is not listed. The row
    // is looked up again before each use, so the test does not depend on the order the grid has
    // after a change.
    auto linha = [&](const QString &local) {
        for (int r = 0; r < form.abaLocais->gridLocais->rowCount(); ++r)
            if (celula(form.abaLocais->gridLocais, r, 0) == local)
                return r;
        return -1;
    };
    // The default row says it already is; the other becomes the default after the question.
    hook->clear();
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("PRATELEIRA A")), 0);
    form.abaLocais->btnLocalPadraoClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O registro selecionado já é o Local Padrão!")});
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("DEPOSITO B")), 0);
    // No answer is queued for this question and the change still goes through, so an unscripted
    // question counts as a Yes. Later steps in these tests rely on the same behaviour.
    form.abaLocais->btnLocalPadraoClick();
    // Column 3 holds the default flag. Both rows are checked because giving it to DEPOSITO B has
    // to take it from PRATELEIRA A, which keeps a single default.
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("DEPOSITO B")), 3),
              QStringLiteral("S"));
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("PRATELEIRA A")), 3),
              QStringLiteral("N"));

    // Transfer of 4 from A to B through the dialog.
    QString origem;
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("PRATELEIRA A")), 0);
    aoAbrir<TformCadEstLocais>([&](TformCadEstLocais &d) {
        // Joins the source's name and quantity so one comparison covers both labels. The check
        // looks at the start of the text, so decimals after the 10 make no difference.
        origem = d.lblLocalAtual->text() + QLatin1Char('|') + d.lblQtdAtual->text();
        d.dbcbLocalDestino->setCurrentIndex(d.dbcbLocalDestino->findData(ids[1]));
        d.edtQtdDestino->setText(QStringLiteral("4"));
        d.btnOKClick();
    });
    form.abaLocais->btnLocalTransferirClick();
    EXPECT_TRUE(origem.startsWith(QStringLiteral("PRATELEIRA A|10")));
    // Column 1 is the quantity: 10 - 4 = 6 stays at the source and 0 + 4 = 4 arrives at the
    // target, so the total is still 10.
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("PRATELEIRA A")), 1),
              QStringLiteral("6,0000"));
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("DEPOSITO B")), 1),
              QStringLiteral("4,0000"));

    // Removing: without a row, with No, with Yes.
    hook->clear();
    // A current cell of -1, -1 leaves the grid without a current row, which is the case the
    // message is about.
    form.abaLocais->gridLocais->setCurrentCell(-1, -1);
    form.abaLocais->btnLocalExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum registro selecionado!")});
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("DEPOSITO B")), 0);
    // One No is queued and the first removal uses it up, so the row stays. The second removal
    // finds the queue empty and goes through as a Yes.
    hook->answers = {platform::AnswerNo};
    form.abaLocais->btnLocalExcluirClick();
    EXPECT_EQ(form.abaLocais->gridLocais->rowCount(), 2);
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("DEPOSITO B")), 0);
    form.abaLocais->btnLocalExcluirClick();
    EXPECT_EQ(form.abaLocais->gridLocais->rowCount(), 1);
    // The row is already gone from the table although the form has not been saved. The location
    // buttons write to the database at once and do not wait for BitBtnOKClick.
    EXPECT_EQ(
        conta(
            QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS where ID_IDENTIFICADOR = %1").arg(id)),
        1);

    // "Qtd. Reserva:" opens the reserved quantities of the identifier.
    QString atual;
    aoAbrir<TformQtdReservada>([&](TformQtdReservada &d) { atual = d.lblQtdAtual->text(); });
    form.abaCadastro->btnDetalhesReservaClick();
    EXPECT_TRUE(atual.startsWith(QStringLiteral("10")));

    // Unticking the box disables the list and its buttons.
    form.abaLocais->dbcbUtilizaPorLocais->setChecked(false);
    form.abaLocais->dbcbUtilizaPorLocaisClick();
    EXPECT_FALSE(form.abaLocais->btnLocalIncluir->isEnabled());
    EXPECT_FALSE(form.abaLocais->gridLocais->isEnabled());
    // The record held by the form changes to N straight away. Nothing is saved here, so this
    // checks the form's own copy and not the table.
    EXPECT_EQ(form.cadastro().atual().controlaLocais, QStringLiteral("N"));
}

// A location row needs the key of a stored product, so ticking the box on a new one has to save it
// first. The test takes the refusal and then the acceptance on the same form, which shows that a
// No leaves the form fit to try again.
TEST_F(ProductFormControlsTest, LocationsOnANewProductSaveItFirst)
{
    // An id of 0 opens the form on a new product. The fields filled in next are enough for the
    // save that the question triggers.
    TFormCadEstoque form(conexao(), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->setText(QStringLiteral("ARRUELA"));
    escolhe(form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS")), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"))->setText(QStringLiteral("2"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->setText(QStringLiteral("10063021"));
    form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->setText(QStringLiteral("000"));
    const QString pergunta =
        QStringLiteral("Para utilizar os Locais é necessário primeiro salvar os dados do novo "
                       "produto. Deseja efetuar o cadastro destas informações?");
    hook->answers = {platform::AnswerNo};
    form.abaLocais->dbcbUtilizaPorLocais->setChecked(true);
    form.abaLocais->dbcbUtilizaPorLocaisClick();
    EXPECT_EQ(perguntas(), QStringList{pergunta});
    // After the No the box has to go back to unticked, otherwise the form would show a control by
    // locations that the unsaved product cannot have.
    EXPECT_FALSE(form.abaLocais->dbcbUtilizaPorLocais->isChecked());
    EXPECT_TRUE(form.cadastro().novo());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ARRUELA'")), 0);

    // The queued No has been used up, so this second try is taken as a Yes. The product is stored,
    // the form is no longer on a new record and the box stays ticked.
    form.abaLocais->dbcbUtilizaPorLocais->setChecked(true);
    form.abaLocais->dbcbUtilizaPorLocaisClick();
    EXPECT_FALSE(form.cadastro().novo());
    EXPECT_TRUE(form.abaLocais->dbcbUtilizaPorLocais->isChecked());
    EXPECT_TRUE(form.abaLocais->btnLocalIncluir->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ARRUELA'")), 1);
    // With its default location the product is saved controlled by locations.
    shared::TLocaisEstoque locais(&conexao());
    locais.local = {0, QStringLiteral("BALCAO"), QStringLiteral("A")};
    ASSERT_TRUE(locais.incluirLocal());
    // The call's result tests as false when the row was accepted, hence ASSERT_FALSE. The quantity
    // is 0 and the location is marked as the default.
    ASSERT_FALSE(IncluiLocalProduto(conexao(), form.cadastro().atual().idIdentificador, locais.local.idLocal,
                                    Currency(0), true, 1));
    // The row was written past the form, directly over the connection, so the form has to load its
    // locations again before it is saved.
    form.CarregaLocais();
    hook->clear();
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        le(QStringLiteral("select p.CONTROLA_LOCAIS from TB_EST_PRODUTO p join TB_EST_IDENTIFICADOR i on "
                          "i.ID_IDENTIFICADOR = p.ID_IDENTIFICADOR join TB_ESTOQUE e on e.ID_ESTOQUE = "
                          "i.ID_ESTOQUE where e.DESCRICAO = 'ARRUELA'")),
        QStringLiteral("S"));
}

// Checks which unit and bar code enable the two code buttons, then the text each button produces,
// and finally the reference already taken by another product.
TEST_F(ProductFormControlsTest, CodesPageReferenceAndWeighedCodeButtons)
{
    // The statement updates the unit when it is there and inserts it when it is not, so the test
    // does not depend on which units the database already has.
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, STATUS) values ('KG', "
        "'QUILO', 1, 'A') matching (UNIDADE)"));
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, STATUS) values ('UN', "
        "'UNIDADE', 1, 'A') matching (UNIDADE)"));
    // This second product exists to own REF-1, which the last part of the test types into the
    // other one.
    auto outro = produtoValido(QStringLiteral("OUTRO"));
    outro.atual().referencia = QStringLiteral("REF-1");
    ASSERT_TRUE(GravaProduto(outro, contexto()).sucesso);
    const auto c = gravado(QStringLiteral("QUEIJO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    auto *unidade = form.findChild<QComboBox *>(QStringLiteral("dblUni_Medida"));
    auto *codBarras = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"));
    // The reference button is enabled for UN and disabled for KG. The weighed-code button needs KG
    // and an empty bar code, so KG with 789 typed leaves both disabled.
    struct Caso
    {
        const char *unidade, *codBarras;
        bool referencia, pesado;
    } casos[] = {{"UN", "", true, false}, {"KG", "", false, true}, {"KG", "789", false, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.unidade) + " " + caso.codBarras);
        unidade->setCurrentIndex(unidade->findText(QLatin1String(caso.unidade)));
        codBarras->setText(QLatin1String(caso.codBarras));
        EXPECT_EQ(form.abaCadastro->registro->btnGerarCodReferencia->isEnabled(), caso.referencia);
        EXPECT_EQ(form.abaCadastro->btnCodigoBarrasProdutoPesado->isEnabled(), caso.pesado);
    }
    const int id = c.atual().idIdentificador;
    // The last case left 789 in the field with KG chosen. Clearing it restores the state in which
    // the weighed-code button is offered.
    codBarras->clear();
    form.abaCadastro->btnCodigoBarrasProdutoPesadoClick();
    // The code is a 2, the identifier padded with zeros to five digits, and a 0. Identifier 42
    // gives 2000420.
    EXPECT_EQ(codBarras->text(), QStringLiteral("2") + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) +
                                     QStringLiteral("0"));

    // "RF" gives the identifier's reference; an existing one is overwritten only after Yes.
    unidade->setCurrentIndex(unidade->findText(QStringLiteral("UN")));
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    // The reference is RF and the identifier padded to eight digits, so identifier 42 gives
    // RF00000042.
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(),
              QStringLiteral("RF%1").arg(id, 8, 10, QLatin1Char('0')));
    form.abaCadastro->registro->KvDBEditReferencia->setText(QStringLiteral("MINHA"));
    hook->answers = {platform::AnswerNo};
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(), QStringLiteral("MINHA"));

    // Another product's reference is told, and kept.
    hook->clear();
    form.abaCadastro->registro->KvDBEditReferencia->setText(QStringLiteral("REF-1"));
    // Leaving the field runs the check for duplicates. It gives a message and does not touch the
    // text, so the user still sees what was typed and can correct it.
    form.abaCadastro->registro->DBEditReferenciaExit();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Esta referência já está sendo utilizada em outro produto.")});
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(), QStringLiteral("REF-1"));
}

// The reference is built from the identifier, which a new product does not have until it is saved.
// A No therefore leaves the field empty and the product new, while the accepted second click
// stores the product and fills the reference in.
TEST_F(ProductFormControlsTest, ReferenceOfANewProductSavesItFirst)
{
    TFormCadEstoque form(conexao(), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->setText(QStringLiteral("ALICATE"));
    escolhe(form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS")), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"))->setText(QStringLiteral("30"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->setText(QStringLiteral("10063021"));
    form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->setText(QStringLiteral("000"));
    hook->answers = {platform::AnswerNo};
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    EXPECT_TRUE(form.cadastro().novo());
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("A referência é gerada com base no Identificador, e o "
                                              "Identificador só é gerado após finalizar o cadastro.")));
    EXPECT_TRUE(form.abaCadastro->registro->KvDBEditReferencia->text().isEmpty());
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    ASSERT_FALSE(form.cadastro().novo());
    const int id = form.cadastro().atual().idIdentificador;
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(),
              QStringLiteral("RF%1").arg(id, 8, 10, QLatin1Char('0')));
    // The product was already stored by the reference button, so this save has to update it. The
    // count of 1 at the end shows that no second product was inserted.
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(le(QStringLiteral("select REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("RF%1").arg(id, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ALICATE'")), 1);
}

// Adds batches through valid, duplicate and badly dated input, then changes one and saves. The
// cases share one form, so their order matters: the duplicate needs the first case to have been
// kept.
TEST_F(ProductFormControlsTest, BatchesAreAddedAndChangedThroughTheirChecks)
{
    auto c = produtoValido(QStringLiteral("IOGURTE"));
    c.atual().controlaLoteVenda = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    // Builds a batch of 5 units. An invalid QDate stands for a date that was left empty.
    auto lote = [](const char *numero, QDate fabricacao, QDate validade) {
        TLoteProduto l;
        l.numLote = QString::fromLatin1(numero);
        l.dtFabricacao = fabricacao;
        l.dtValidade = validade;
        l.qtdAtual = Currency(5);
        return l;
    };
    const QDate fab(2026, 1, 10), val(2026, 12, 31);
    struct Caso
    {
        TLoteProduto lote;
        const char *mensagem;
        // This is the number of rows after the case and not the number it adds. It stays at 1
        // through the refused ones and reaches 2 with L004.
        int linhas;
    } casos[] = {
        {lote("L001", fab, val), "", 1},
        {lote("L001", fab, val), "Este lote já foi informado para este produto.", 1},
        {lote("L002", fab, QDate()), "A data de fabricação não pode ser maior que a data de validade.", 1},
        {lote("L003", QDate(), QDate(1999, 1, 1)), "Informe o ano entre 2000 e 2100.", 1},
        {lote("  ", QDate(), QDate()), "", 1},
        {lote("L004", QDate(), QDate()), "", 2},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.lote.numLote.toStdString() + " " + caso.mensagem);
        hook->clear();
        // The batch is passed to the handler directly, so the checks and the grid are exercised
        // without a dialog.
        form.abaLotes->btnIncluiLoteClick(caso.lote);
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(form.abaLotes->gridLotes->rowCount(), caso.linhas);
    }
    // Changing a batch keeps its own number free and refuses another batch's.
    form.abaLotes->gridLotes->setCurrentCell(0, 0);
    auto alterado = lote("L001", fab, QDate(2027, 6, 30));
    // The edited batch is row 0, which is L001 itself. The check for duplicates has to leave out
    // the row being changed, or an edit that keeps the number would be refused.
    form.abaLotes->btnAlterarLoteClick(alterado);
    EXPECT_EQ(form.abaLotes->gridLotes->item(0, 2)->text(), QStringLiteral("30/06/2027"));
    hook->clear();
    // L004 belongs to the other row, so giving row 0 that number is a real duplicate. The saved
    // list below shows that L001 kept its number and its new expiry date.
    form.abaLotes->btnAlterarLoteClick(lote("L004", fab, val));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Este lote já foi informado para este produto.")});
    mostraPagina(form, QStringLiteral("Lotes"));
    form.show();
    foto(&form, QStringLiteral("produto_aba_lotes"));
    // Ten is the sum of the two batches of 5 that remain in the grid.
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("10"));
    hook->clear();
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // In SQL, joining text with a null gives null, so coalesce turns the missing expiry of L004
    // into an empty string. The inner select fixes the order in which list joins the rows.
    EXPECT_EQ(le(QStringLiteral("select list(NUM_LOTE || coalesce(' ' || DT_VALIDAD, ''), ',') from (select "
                                "NUM_LOTE, DT_VALIDAD "
                                "from TB_LOTE where ID_IDENTIFICADOR = %1 order by NUM_LOTE)")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("L001 2027-06-30,L004"));
}

// The quantity of a product with serials follows the number of serials, so the test checks it both
// in the form and after the save.
TEST_F(ProductFormControlsTest, SerialsAreAddedCountedAndChanged)
{
    const auto c = produtoComSerial(QStringLiteral("CELULAR"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    for (const char *numero : {"SN-001", "  ", "SN-002", "SN-003"})
        form.abaSeriais->btnIncluirSerialClick(QString::fromLatin1(numero));
    // Four numbers are sent and the blank one is skipped without a row, which leaves 3 rows and a
    // quantity of 3.
    EXPECT_EQ(form.abaSeriais->gridSeriais->rowCount(), 3);
    EXPECT_EQ(form.cadastro().atual().qtdAtual, Currency(3));
    form.abaSeriais->gridSeriais->setCurrentCell(1, 0);
    form.abaSeriais->btnAlterarSerialClick(QStringLiteral("SN-002B"));
    EXPECT_EQ(form.abaSeriais->gridSeriais->item(1, 0)->text(), QStringLiteral("SN-002B"));
    mostraPagina(form, QStringLiteral("Seriais"));
    form.resize(900, 900);
    form.show();
    foto(&form, QStringLiteral("produto_aba_seriais"));
    ASSERT_TRUE(form.BitBtnOKClick());
    const int id = c.atual().idIdentificador;
    EXPECT_EQ(
        le(QStringLiteral("select list(NUM_SERIAL, ',') from (select NUM_SERIAL from TB_EST_SERIAL where "
                          "ID_IDENTIFICADOR = %1 order by NUM_SERIAL)")
               .arg(id)),
        QStringLiteral("SN-001,SN-002B,SN-003"));
    EXPECT_EQ(le(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("3"));
    // An inactive serial cannot be changed.
    exec(QStringLiteral("update TB_EST_SERIAL set STATUS = 'I' where NUM_SERIAL = 'SN-001'"));
    // The status was changed directly in the table, so a new form is needed to read it. The first
    // row is SN-001, now inactive, and the handler has to leave its text as it was.
    TFormCadEstoque outra(conexao(), c.estoque.idEstoque);
    outra.abaSeriais->gridSeriais->setCurrentCell(0, 0);
    outra.abaSeriais->btnAlterarSerialClick(QStringLiteral("SN-999"));
    EXPECT_EQ(outra.abaSeriais->gridSeriais->item(0, 0)->text(), QStringLiteral("SN-001"));
}

// Links four serials to one kind of document each and checks that the number lands in the matching
// column. The second half checks which keys the composition column lets through.
TEST_F(ProductFormControlsTest, SerialGridShowsItsDocumentsAndTheCompositionColumnTakesStatusLetters)
{
    const auto c = produtoComSerial(QStringLiteral("NOTEBOOK"));
    {
        // This form lives in its own block, so it is closed before the documents are inserted. The
        // form opened later reads serials and documents together from the database.
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        for (const char *numero : {"NB-1", "NB-2", "NB-3", "NB-4"})
            form.abaSeriais->btnIncluirSerialClick(QString::fromLatin1(numero));
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    const int id = c.atual().idIdentificador;
    // Gives the key of a serial by its number, as text ready to be placed in the insert
    // statements. The serials must already be saved, because the key comes from the table.
    const auto serial = [&](const char *numero) {
        return le(QStringLiteral("select ID_SERIAL from TB_EST_SERIAL where ID_IDENTIFICADOR = %1 and "
                                 "NUM_SERIAL = '%2'")
                      .arg(id)
                      .arg(QLatin1String(numero)));
    };
    // NB-1 sold by an invoice without number (its key shows), NB-2 by invoice 345, NB-3 by a coupon,
    // NB-4 used by a composition production.
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO) values (99001, 0)"));
    // The column shows the invoice number, 345 here, and falls back to the key when the number is
    // 0, as with 99001. The serial reaches its invoice through the item row, so all three tables
    // need a row.
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO) values (99002, 345)"));
    exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA) values (99001, 99001)"));
    exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA) values (99002, 99002)"));
    exec(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (%1, 99001)")
             .arg(serial("NB-1")));
    exec(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (%1, 99002)")
             .arg(serial("NB-2")));
    // The expected text is the COO, 4321, and not the coupon's key 99003. Using different values
    // makes a mix-up of the two visible.
    exec(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, COO) values (99003, 4321)"));
    exec(QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM) values (99003, 99003)"));
    exec(QStringLiteral("insert into TB_CUPOM_SERIAL (ID_ITEMCUP, ID_SERIAL) values (99003, %1)")
             .arg(serial("NB-3")));
    // The column shows ID_COMPPROD, 77, and not the item key 99004 that links the serial to this
    // row.
    exec(QStringLiteral(
             "insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR) values "
             "(99004, 77, %1)")
             .arg(id));
    exec(QStringLiteral("insert into TB_EST_SERIAL_BX (ID_ITEMCOMP, ID_SERIAL) values (99004, %1)")
             .arg(serial("NB-4")));

    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    QStringList titulos;
    for (int col = 0; col < form.abaSeriais->gridSeriais->columnCount(); ++col)
        titulos << form.abaSeriais->gridSeriais->horizontalHeaderItem(col)->text();
    EXPECT_EQ(titulos,
              (QStringList{QStringLiteral("Serial"), QStringLiteral("Venda"), QStringLiteral("Compra"),
                           QStringLiteral("Cupom"), QStringLiteral("Composição"), QStringLiteral("Status")}));
    const QStringList linhas[] = {
        {"NB-1", "99001", "", "", "", "ATIVO"},
        {"NB-2", "345", "", "", "", "ATIVO"},
        {"NB-3", "", "", "4321", "", "ATIVO"},
        {"NB-4", "", "", "", "77", "ATIVO"},
    };
    // The count is asserted before the loop because item() returns a null pointer for a row that
    // does not exist.
    ASSERT_EQ(form.abaSeriais->gridSeriais->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(form.abaSeriais->gridSeriais->item(r, col)->text(), linhas[r][col]) << r << "," << col;

    // Typed in the "Composição" column only A and I (upper-cased), Backspace and Enter get through.
    mostraPagina(form, QStringLiteral("Seriais"));
    form.resize(900, 900);
    form.show();
    // Key events go to the widget in focus, and setFocus takes effect in the active window, so the
    // form is shown and activated before the grid is focused.
    QApplication::setActiveWindow(&form);
    TeclasRecebidas recebidas;
    form.abaSeriais->gridSeriais->installEventFilter(&recebidas);
    form.abaSeriais->gridSeriais->setFocus();
    form.abaSeriais->gridSeriais->setCurrentCell(0, 4);
    QTest::keyClicks(form.abaSeriais->gridSeriais, QStringLiteral("axI1i-"));
    QTest::keyClick(form.abaSeriais->gridSeriais, Qt::Key_Backspace);
    EXPECT_EQ(recebidas.textos, (QStringList{QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("I"),
                                             QStringLiteral("<bs>")}));
    // The other columns are left alone.
    recebidas.textos.clear();
    // The record was cleared first, so what it holds now comes from column 0 alone. The x arrives
    // there, in lower case, although column 4 swallowed it.
    form.abaSeriais->gridSeriais->setCurrentCell(0, 0);
    QTest::keyClicks(form.abaSeriais->gridSeriais, QStringLiteral("x"));
    EXPECT_EQ(recebidas.textos, QStringList{QStringLiteral("x")});
    foto(&form, QStringLiteral("produto_aba_seriais_documentos"));
}

// Follows one grid product through choosing, adding, cancelling, confirming and removing items.
// The grid changes at once, and the query at the end shows what the save made of it.
TEST_F(ProductFormControlsTest, GridItemButtonsAddConfirmCancelAndRemove)
{
    const auto c = gradeGravada(QStringLiteral("BERMUDA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Grade"));
    auto *grade = form.abaGrade->DBGridEst_produto;
    ASSERT_EQ(grade->rowCount(), 2);
    auto *codBarras = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"));

    // Choosing a row makes its item current.
    grade->setCurrentCell(1, 0);
    // Row 1 holds the item of colour 2, whose bar code ends in 2. The first tab's field changes
    // with the grid row because both show the current item.
    EXPECT_EQ(codBarras->text(), QStringLiteral("7890000000002"));
    grade->setCurrentCell(0, 0);
    EXPECT_EQ(codBarras->text(), QStringLiteral("7890000000001"));

    // "Incluir" then "Cancelar" leaves nothing.
    form.abaGrade->BitBtnEst_ProdutoIncluirClick();
    // The new row is in the grid as soon as the button is pressed, before it is confirmed. The
    // empty bar code shows that the new item has become the current one, and cancelling has to
    // take the row out again.
    EXPECT_EQ(grade->rowCount(), 3);
    EXPECT_TRUE(form.abaGrade->PanelGrade->isVisible());
    EXPECT_TRUE(codBarras->text().isEmpty());
    form.abaGrade->BitBtnProdutoCancelarClick();
    EXPECT_EQ(grade->rowCount(), 2);

    // "Incluir", "Confirma" without levels is refused, with a colour and a size it is kept.
    form.abaGrade->BitBtnEst_ProdutoIncluirClick();
    hook->clear();
    // After the refusal the same item is still being edited. The colour and size are therefore
    // chosen without pressing the add button again, and the second confirmation succeeds.
    form.abaGrade->BitBtnProdutoOkClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "É necessário preencher pelo menos um dos campos (cor ou tamanho)")});
    escolhe(form.abaGrade->DBLookupComboBoxCor, 2);
    escolhe(form.abaGrade->DBLookupComboBoxTamanho, 2);
    foto(&form, QStringLiteral("produto_aba_grade_item"));
    form.abaGrade->BitBtnProdutoOkClick();
    EXPECT_FALSE(form.abaGrade->PanelGrade->isVisible());
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->item(2, 0)->text() + QLatin1Char('|') + grade->item(2, 1)->text(),
              QStringLiteral("COR 2|TAM 2"));

    // "Excluir" of a stored item after Yes; the save removes it and stores the new one.
    grade->setCurrentCell(0, 0);
    form.abaGrade->BitBtnEst_ProdutoExcluirClick();
    EXPECT_EQ(grade->rowCount(), 2);
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // The product started with 1/1 and 2/1. Row 0 was 1/1 and was removed, and 2/2 was added, so
    // 2/1 and 2/2 remain.
    EXPECT_EQ(le(QStringLiteral(
                     "select list(ID_NIVEL1 || '/' || ID_NIVEL2, ',') from (select p.ID_NIVEL1, "
                     "p.ID_NIVEL2 from TB_EST_PRODUTO p join TB_EST_IDENTIFICADOR i on i.ID_IDENTIFICADOR = "
                     "p.ID_IDENTIFICADOR where i.ID_ESTOQUE = %1 order by 1, 2)")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("2/1,2/2"));
}

// Checks the parsing of a typed quantity on its own, then the handler that runs on leaving a
// field, which the first tab and the grid panel share.
TEST_F(ProductFormControlsTest, QuantityTypedIsCheckedOnLeaving)
{
    struct Caso
    {
        const char *texto;
        bool aceito;
        const char *quantidade;
    } casos[] = {{"", true, "0"},
                 {"-50", true, "-50"},
                 {"12,5", true, "12.5"},
                 {"999999999", true, "999999999"},
                 {"1000000000", false, "0"},
                 {"-100000000", false, "0"},
                 {"abc", false, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto r = ConfereQuantidadeDigitada(QString::fromLatin1(c.texto));
        EXPECT_EQ(!r.erro, c.aceito);
        if (r.erro)
            EXPECT_EQ(*r.erro, QStringLiteral("Campo Quantidade inválido."));
        else
            EXPECT_EQ(r.quantidade, Currency::fromDouble(QString::fromLatin1(c.quantidade).toDouble()));
    }
    // On the form: the grid panel's refused quantity is cleared and the first tab's quantity takes the focus.
    const auto c = gradeGravada(QStringLiteral("CAMISETA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Grade"));
    form.abaGrade->BitBtnEst_ProdutoAlterarClick();
    form.abaGrade->KvDBEditQuantidadeGrade->setText(QStringLiteral("1000000000"));
    hook->clear();
    // The field to check is passed in, so one handler serves both places. It returns false for
    // refused text and clears that field, so the bad value does not stay in the panel.
    EXPECT_FALSE(form.abaCadastro->KvDBEditQuantidadeExit(form.abaGrade->KvDBEditQuantidadeGrade));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Quantidade inválido.")});
    EXPECT_TRUE(form.abaGrade->KvDBEditQuantidadeGrade->text().isEmpty());
    form.abaGrade->KvDBEditQuantidadeGrade->setText(QString());
    // The empty field is accepted and rewritten as 0, in line with the first case of the table.
    EXPECT_TRUE(form.abaCadastro->KvDBEditQuantidadeExit(form.abaGrade->KvDBEditQuantidadeGrade));
    EXPECT_EQ(form.abaGrade->KvDBEditQuantidadeGrade->text(), QStringLiteral("0"));
}

// Values typed in the grid panel reach the item when it is confirmed. The test then looks for them
// in the grid, on the first tab and in the table after the save.
TEST_F(ProductFormControlsTest, GridPanelEditsQuantityBarCodeAndReferenceOfTheItem)
{
    const auto c = gradeGravada(QStringLiteral("VESTIDO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Grade"));
    auto *grade = form.abaGrade->DBGridEst_produto;
    grade->setCurrentCell(1, 0);
    form.abaGrade->BitBtnEst_ProdutoAlterarClick();
    EXPECT_EQ(form.abaGrade->KvDBEditCodBarrasGrade->text(), QStringLiteral("7890000000002"));
    form.abaGrade->KvDBEditQuantidadeGrade->setText(QStringLiteral("7"));
    form.abaGrade->KvDBEditCodBarrasGrade->setText(QStringLiteral("7890000000099"));
    form.abaGrade->KvDBEditReferenciaGrade->setText(QStringLiteral("VEST-02"));
    foto(&form, QStringLiteral("produto_aba_grade_painel"));
    form.abaGrade->BitBtnProdutoOkClick();
    // Column 2 is the quantity. The first tab's bar code has to change as well, since it shows the
    // same item.
    EXPECT_EQ(celula(grade, 1, 2), QStringLiteral("7"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"))->text(),
              QStringLiteral("7890000000099"));
    // A new item starts with an empty panel.
    form.abaGrade->BitBtnEst_ProdutoIncluirClick();
    // The panel had just been used for another item, so these checks make sure that its bar code,
    // reference and quantity of 7 do not carry over to the new one.
    EXPECT_TRUE(form.abaGrade->KvDBEditCodBarrasGrade->text().isEmpty());
    EXPECT_TRUE(form.abaGrade->KvDBEditReferenciaGrade->text().isEmpty());
    EXPECT_EQ(form.abaGrade->KvDBEditQuantidadeGrade->text(), QStringLiteral("0"));
    // The unfinished item has no colour or size, so it is cancelled before the form is saved.
    form.abaGrade->BitBtnProdutoCancelarClick();
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Index 1 in the record is the item edited in grid row 1.
    const int id = form.cadastro().itens[1].idIdentificador;
    EXPECT_EQ(le(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("7"));
    EXPECT_EQ(le(QStringLiteral(
                     "select COD_BARRA || '|' || REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("7890000000099|VEST-02"));
}

// Tests the search rules without a form. A scripted interaction supplies the answers and records
// the questions and warnings.
TEST_F(ProductFormControlsTest, BatchAndSerialSearchRules)
{
    // A batch is matched by its whole number without regard to case: l001 finds index 1, while
    // L00, a mere beginning, gives -1.
    EXPECT_EQ(BuscaLote({QStringLiteral("A9"), QStringLiteral("L001")}, QStringLiteral("l001")), 1);
    EXPECT_EQ(BuscaLote({QStringLiteral("L001")}, QStringLiteral("L00")), -1);
    EXPECT_EQ(MensagemLoteNaoEncontrado(QStringLiteral("X1")),
              QStringLiteral("O lote \"X1\" não foi encontrado."));

    const QStringList seriais{QStringLiteral("AB1"), QStringLiteral("C3"), QStringLiteral("XAB2")};
    struct Caso
    {
        const char *nome;
        int atual;
        const char *texto;
        // campoInteiro asks for the whole serial with the same case, otherwise a part in either
        // case is enough. emConsulta tells whether a search is already running, in which case the
        // current row is passed over.
        bool campoInteiro, emConsulta;
        std::deque<bool> respostas;
        int linha;
        int perguntas;
        const char *aviso;
    } casos[] = {
        {"inteiro, caso conta", 0, "C3", true, false, {}, 1, 0, ""},
        {"inteiro, outro caso", 0, "c3", true, false, {}, -1, 0, "Serial não encontrado."},
        {"parte, o atual fica", 0, "ab", false, false, {}, 0, 0, ""},
        {"parte, o próximo", 0, "ab", false, true, {}, 2, 0, ""},
        {"parte, fim e Sim", 2, "ab", false, true, {true}, 0, 1, ""},
        {"parte, fim e Não", 2, "ab", false, true, {false}, -1, 1, ""},
        {"parte, nenhum", 0, "zz", false, false, {true}, -1, 1, "Serial não encontrado."},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.nome);
        InteracaoRoteirizada interacao;
        interacao.respostas = c.respostas;
        // The search changes this flag, so it gets a copy of its own. Afterwards it is true for a
        // search by part, even one that found nothing, and false for a search by the whole field.
        bool emConsulta = c.emConsulta;
        EXPECT_EQ(ProcuraSerial(seriais, c.atual, QString::fromUtf8(c.texto), c.campoInteiro, emConsulta,
                                interacao),
                  c.linha);
        EXPECT_EQ(int(interacao.perguntas.size()), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(interacao.perguntas.front(),
                      QStringLiteral("Não encontrado. Procurar a partir do início?"));
        }
        EXPECT_EQ(interacao.avisos.join(QLatin1Char('|')), QString::fromUtf8(c.aviso));
        EXPECT_EQ(emConsulta, !c.campoInteiro);
    }
    EXPECT_EQ(ModoBaixaLote(QStringLiteral("Manual")), QStringLiteral("M"));
    EXPECT_EQ(ModoBaixaLote(QStringLiteral("Automática")), QStringLiteral("A"));
}

// Repeats the search rules through the tab's own controls, then checks what the print button
// passes to the report dialog. With no serials yet, the same button gives a message.
TEST_F(ProductFormControlsTest, SerialTabSearchesAndPrintsTheSerialHistory)
{
    auto c = produtoValido(QStringLiteral("NOTEBOOK"));
    c.estoque.gradeSerie = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Seriais"));
    hook->clear();
    form.abaSeriais->BitBtnimprimeSeriaisClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
    for (const char *numero : {"AB1", "C3", "XAB2"})
        form.abaSeriais->btnIncluirSerialClick(QString::fromLatin1(numero));
    form.abaSeriais->gridSeriais->setCurrentCell(0, 0);
    form.abaSeriais->edtBuscaSerial->setText(QStringLiteral("ab"));
    // The first click starts the search and AB1, the current row, already matches. The second
    // click continues the same search, so it moves on to XAB2 in row 2. The tab must keep the
    // search state between clicks for this to work.
    form.abaSeriais->SpeedButtonProcuraSerialClick();
    EXPECT_EQ(form.abaSeriais->gridSeriais->currentRow(), 0);
    form.abaSeriais->SpeedButtonProcuraSerialClick();
    EXPECT_EQ(form.abaSeriais->gridSeriais->currentRow(), 2);
    form.abaSeriais->chbxCampoInteiro->setChecked(true);
    form.abaSeriais->edtBuscaSerial->setText(QStringLiteral("C3"));
    form.abaSeriais->SpeedButtonProcuraSerialClick();
    EXPECT_EQ(form.abaSeriais->gridSeriais->currentRow(), 1);
    foto(&form, QStringLiteral("produto_aba_seriais_pesquisa"));
    ASSERT_TRUE(form.BitBtnOKClick());

    // A second form is opened after the save, so the report is requested for serials that are
    // already stored.
    TFormCadEstoque outra(conexao(), c.estoque.idEstoque);
    int identificador = -1;
    QString descricao;
    // The timer is set before the click because the report is a modal dialog that holds up the
    // call. It fires inside the dialog's event loop, copies the two values and closes the dialog.
    // If no such dialog is active, identificador stays at -1 and the check below fails.
    QTimer::singleShot(0, [&] {
        auto *rel = qobject_cast<TformRelEstoqueHistoricoSeriaisFast *>(QApplication::activeModalWidget());
        if (!rel)
            return;
        identificador = rel->iIDIdentificador;
        descricao = rel->sDescricaoItem;
        rel->reject();
    });
    outra.abaSeriais->BitBtnimprimeSeriaisClick();
    EXPECT_EQ(identificador, c.atual().idIdentificador);
    EXPECT_EQ(descricao, QStringLiteral("NOTEBOOK"));
}

// Turns batch control on for a product saved without it, sets one write-off mode, searches the
// batches and saves. A second form then shows what was stored.
TEST_F(ProductFormControlsTest, BatchTabSearchAndWriteOffModesAreSaved)
{
    const auto c = gravado(QStringLiteral("IOGURTE"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Lotes"));
    EXPECT_FALSE(form.abaLotes->ComboBoxBaixaLotePDV->isEnabled());
    form.abaLotes->DBCheckBox1->setChecked(true);
    form.abaLotes->DBCheckBox1Click();
    EXPECT_TRUE(form.abaLotes->ComboBoxBaixaLotePDV->isEnabled());
    EXPECT_TRUE(form.abaLotes->ComboBoxBaixaLoteNFE->isEnabled());
    // While batches are controlled the choice of grid or serial is blocked, so ticking this box
    // affects a control on another part of the form.
    EXPECT_FALSE(form.findChild<QComboBox *>(QStringLiteral("rgGradeSerie"))->isEnabled());
    // setCurrentIndex does not run the handler in this test's flow, so it is called explicitly.
    // The argument true goes with the PDV combo, whose mode is stored as M below.
    form.abaLotes->ComboBoxBaixaLotePDV->setCurrentIndex(1);
    form.abaLotes->ComboBoxBaixaLoteChange(true);
    TLoteProduto lote;
    lote.numLote = QStringLiteral("L001");
    form.abaLotes->btnIncluiLoteClick(lote);
    lote.numLote = QStringLiteral("L002");
    form.abaLotes->btnIncluiLoteClick(lote);
    // Typed in lower case, the number still finds L002 in row 1, as in the batch search rule
    // tested above.
    form.abaLotes->EditBuscaLote->setText(QStringLiteral("l002"));
    form.abaLotes->SpeedButtonBuscaLoteClick();
    EXPECT_EQ(form.abaLotes->gridLotes->currentRow(), 1);
    hook->clear();
    form.abaLotes->EditBuscaLote->setText(QStringLiteral("L9"));
    form.abaLotes->SpeedButtonBuscaLoteClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O lote \"L9\" não foi encontrado.")});
    foto(&form, QStringLiteral("produto_aba_lotes_baixa"));
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(le(QStringLiteral(
                     "select CONTROLA_LOTE_VENDA || BAIXA_LOTE_PDV || BAIXA_LOTE_NFV from TB_EST_PRODUTO "
                     "where ID_IDENTIFICADOR = %1")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("SMA"));
    // Unticking disables the combos and keeps the stored modes.
    TFormCadEstoque outra(conexao(), c.estoque.idEstoque);
    EXPECT_EQ(outra.abaLotes->ComboBoxBaixaLotePDV->currentIndex(), 1);
    outra.abaLotes->DBCheckBox1->setChecked(false);
    outra.abaLotes->DBCheckBox1Click();
    EXPECT_FALSE(outra.abaLotes->ComboBoxBaixaLotePDV->isEnabled());
    // Switching the control off disables the combo but leaves the mode in the record, so the
    // earlier choice is still there if batches are turned on again.
    EXPECT_EQ(outra.cadastro().atual().baixaLotePdv, QStringLiteral("M"));
}

} // namespace
} // namespace tavil::test

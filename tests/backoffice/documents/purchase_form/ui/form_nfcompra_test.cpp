/*
 * Drives the purchase invoice window through its own widgets and dataset against the fixture's
 * database, and checks what is written to the header, shown and asked. Most tests open a window
 * with Abre(), type or press keys with Escreve, setText and Tecla, or call a section's exit
 * method, then read header fields back with Cab. Questions and messages end up in hook: answers
 * are queued before the step that asks, and entries() or texts() are read after it. Where a modal
 * dialog would block the test, executaDialogo is replaced or a zero-delay timer answers from
 * inside the dialog's event loop. Recorded purchases are opened by setting Tag before FormShow,
 * and the last tests reach the window through the browses and its registered names.
 */
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"

// Nothing is typed here, so every value checked comes from opening the window. The expected dates
// are literals, so the window has to take its time from a clock fixed at 2026-12-18 09:41:27.
TEST_F(FormNFCompraTest, NewPurchaseHasItsDefaultsAndFitsTheScreen)
{
    auto f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nota Fiscal de Compra"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_EQ(Cab(*f, "NF_SERIE"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "IND_PRES"), QStringLiteral("1"));
    EXPECT_EQ(f->dbcbxIND_PRES->currentText(), QStringLiteral("1 - Operação Presencial"));
    // no transport until one is chosen
    EXPECT_EQ(Cab(*f, "TIPO_FRETE"), QStringLiteral("9"));
    EXPECT_EQ(f->transporte->ComboBoxFrete->currentText(), QStringLiteral("9-Sem Ocorrência de Transporte."));
    const auto &h = f->dados.CDSNFCOMPRA();
    EXPECT_EQ(h.fieldByName(QStringLiteral("DT_EMISSAO")).asDateTime().date(), QDate(2026, 12, 18));
    EXPECT_EQ(h.fieldByName(QStringLiteral("DT_ENTRADA")).asDateTime(),
              QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)));
    // HR_ENTRADA keeps hours and minutes: the 09:41:27 stored whole in DT_ENTRADA becomes 09:41
    // here.
    EXPECT_EQ(h.fieldByName(QStringLiteral("HR_ENTRADA")).value().toTime(), QTime(9, 41));
    EXPECT_EQ(f->natureza->EditNatOperacao->text(),
              QStringLiteral("COMPRA PARA REVENDA")); // the last purchase's
    // the marketplace button opens the intermediary dialog (the presence indicator's rule comes later)
    EXPECT_TRUE(f->bitBtnMarketplace->isEnabled());
    // "Finalizar" records a new purchase
    EXPECT_TRUE(f->BitBtnImprimir->isEnabled());
    // a new purchase may take its items from the supplier's XML
    EXPECT_TRUE(f->itens->bitbtnImportarXML->isEnabled());
    // 57 is the height of a closed section, its heading alone; the next test relies on the same
    // figure when it expects an opened section at 127. The additional data section is lower, at
    // 20.
    for (auto *s : {f->PanelDestinatario, f->PanelCalculoImp, f->PanelDadosTransportadora, f->PanelFatura})
        EXPECT_EQ(s->height(), 57) << s->objectName().toStdString();
    EXPECT_EQ(f->PanelDadosAdicionais->height(), 20);
    Foto(*f, QStringLiteral("TFormNFCompra_nova"));
}

// AlternaSecaoExclusiva is a toggle with one open section at a time: on a closed section it opens
// that one and closes the one that was open, and on the open section it just closes it. The items
// section takes up or gives back the difference of 70.
TEST_F(FormNFCompraTest, OpeningBillingClosesTotalsAndTheItemsGrowByTheDifference)
{
    auto f = Abre();
    f->PanelCalculoImp->findChild<QWidget *>(); // the section exists
    // isVisibleTo tells whether the widget would show if the window did, so these checks work
    // without calling show().
    EXPECT_TRUE(f->totais->PanelTotal->isVisibleTo(f.get()));
    f->AlternaSecaoExclusiva(f->PanelCalculoImp);
    EXPECT_EQ(f->PanelCalculoImp->height(), 127);
    EXPECT_FALSE(f->totais->PanelTotal->isVisibleTo(f.get()));
    // Measured while the tax section is open. Swapping it for the billing section must leave both
    // heights as they are, and closing billing must then add 127 - 57 = 70 to each.
    const int itens = f->PanelDadosProdutos->height();
    const int grade = f->itens->DBGridListaProdutos->height();
    f->AlternaSecaoExclusiva(f->PanelFatura);
    EXPECT_EQ(f->PanelFatura->height(), 127);
    EXPECT_EQ(f->PanelCalculoImp->height(), 57);
    EXPECT_TRUE(f->totais->PanelTotal->isVisibleTo(f.get()));
    EXPECT_TRUE(f->fatura->PanelParcelas->isVisibleTo(f.get()));
    EXPECT_EQ(f->fatura->DBGridPagamentos->height(), 96);
    EXPECT_EQ(f->PanelDadosProdutos->height(), itens); // 127 - 57 closed, 127 - 57 opened
    EXPECT_EQ(f->itens->DBGridListaProdutos->height(), grade);
    f->AlternaSecaoExclusiva(f->PanelFatura);
    EXPECT_FALSE(f->fatura->PanelParcelas->isVisibleTo(f.get()));
    EXPECT_EQ(f->PanelDadosProdutos->height(), itens + 70);
    // The grid grows by the same 70 as its section, so the space gained goes to the list and not
    // to an empty margin.
    EXPECT_EQ(f->itens->DBGridListaProdutos->height(), grade + 70);
    // the sections fill the window down to its foot bar
    int soma = 0;
    for (auto *s : {f->PanelEmitente, f->PanelDestinatario, f->PanelDadosProdutos, f->PanelCalculoImp,
                    f->PanelDadosTransportadora, f->PanelFatura, f->PanelDadosAdicionais})
        soma += s->height();
    // 32 is the foot bar. The sum is exact, so a gap between two sections, or a section whose
    // height is not taken back from the items, breaks it.
    EXPECT_EQ(soma + 32, f->height());
}

TEST_F(FormNFCompraTest, SupplierByKeysWithTheDuplicateRule)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    // F7 in the supplier edit toggles its section
    Tecla(f->fornecedor->EditFornecedor, Qt::Key_F7);
    EXPECT_EQ(f->PanelDestinatario->height(), 127);
    // A supplier can be typed by code: Enter on 123 replaces the code with the name, writes
    // ID_FORNEC to the header and fills the CNPJ.
    f->fornecedor->EditFornecedor->setText(QStringLiteral("123"));
    Tecla(f->fornecedor->EditFornecedor, Qt::Key_Return);
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    EXPECT_EQ(f->fornecedor->EditCNPJ->text(), QStringLiteral("45.997.418/0001-53"));
    EXPECT_TRUE(hook->entries().empty()); // number 0: never a duplicate

    // the same number, series and model as the recorded purchase: asked, No keeps it refused
    f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_NUMERO")).setValue(123);
    f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_MODELO")).setValue(QStringLiteral("55"));
    hook->answers = {platform::AnswerNo};
    f->fornecedor->EditFornecedor->setText(QStringLiteral("123"));
    // The edit has already settled on a supplier once, so its Tag goes back to 0 before the second
    // lookup. The same is done before the F3 search below.
    f->fornecedor->EditFornecedor->setProperty("Tag", 0);
    Tecla(f->fornecedor->EditFornecedor, Qt::Key_Return);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].text.startsWith(QStringLiteral("Já existe uma nota fiscal gravada")));
    // After a No the flag stays false, so the refusal is not remembered as a duplicate already
    // accepted.
    EXPECT_FALSE(f->duplicidade.PerguntouDuplicada);

    // F3: the trade name
    f->fornecedor->EditFornecedor->setText(QStringLiteral("BETA"));
    f->fornecedor->EditFornecedor->setProperty("Tag", 0);
    // F3 is sent to the window and not to the edit, so the edit is given the focus first to be the
    // field in use.
    f->fornecedor->EditFornecedor->setFocus();
    Tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("BETA"));
    // The search by trade name leaves a single supplier in the section's dataset, and its code is
    // checked because the edit goes on showing the text that was typed.
    ASSERT_EQ(f->fornecedor->cdsFornecedor.recordCount(), 1);
    EXPECT_EQ(f->fornecedor->cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger(), 3);

    // F1: the purchase's help topic
    Tecla(f.get(), Qt::Key_F1);
    EXPECT_EQ(ajuda, QStringList{QStringLiteral("compras.htm")});
    f->hide();
}

// Leaves the section by calling PanelFornecedorExit directly, with no Enter and no row picked, so
// the exit step alone has to turn the text into a supplier.
TEST_F(FormNFCompraTest, SettlingATextWithoutChoosing)
{
    auto f = Abre();
    // A beginning in lower case is enough when it fits one supplier. With the d, COMERCIAL DELTA
    // is the one left; "comercial" alone finds at least two and opens the list, as a later test
    // shows.
    f->fornecedor->EditFornecedor->setText(QStringLiteral("comercial d"));
    f->fornecedor->PanelFornecedorExit();
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("COMERCIAL DELTA"));
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("5"));
    // an unknown text whose CNPJ is a customer: the copy is offered
    Cliente(60, QStringLiteral("CLIENTE NOVO"), QStringLiteral("22.333.444/0001-05"), QString());
    int ofertas = 0;
    // The replacement counts the offer and returns 0 without creating a supplier, so the last
    // message is still that the supplier was not found.
    f->copiaClienteParaFornecedor = [&] {
        ++ofertas;
        return 0;
    };
    f->fornecedor->EditFornecedor->setText(QStringLiteral("22.333.444/0001-05"));
    f->fornecedor->EditFornecedor->setProperty("Tag", 0);
    f->fornecedor->PanelFornecedorExit();
    // The customer found by the typed CNPJ is kept in iid_cliente, which is how the copy can tell
    // whom to turn into a supplier.
    EXPECT_EQ(f->iid_cliente, 60);
    EXPECT_EQ(ofertas, 1);
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Fornecedor não encontrado"));
    // The customers added by Cliente are removed at the end, so a later test does not match a
    // party against them.
    ApagaClientes();
}

TEST_F(FormNFCompraTest, CustomerLinkOnlyForNumberZeroOrAnOwnInvoice)
{
    // This customer has neither the name nor a document of supplier 123, so it must not count as
    // the supplier's customer, and the copy is still offered.
    Cliente(70, QStringLiteral("COMERCIAL BETA"), QString(), QString());
    auto f = Abre();
    int copias = 0;
    f->copiaFornecedorParaCliente = [&] { ++copias; };
    f->fornecedor->EditFornecedor->setText(QStringLiteral("123"));
    Tecla(f->fornecedor->EditFornecedor, Qt::Key_Return);
    f->fornecedor->PanelFornecedorExit(); // number 0, no customer of the party: the copy is offered
    EXPECT_EQ(copias, 1);
    // With 77 in the header the same exit step leaves the count at 1 and iid_cliente at 0: neither
    // an offer nor a search result is left behind.
    f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_NUMERO")).setValue(77);
    f->fornecedor->PanelFornecedorExit(); // a typed number: no link asked
    EXPECT_EQ(copias, 1);
    EXPECT_EQ(f->iid_cliente, 0);
    ApagaClientes();
}

// The supplier's search list: a row clicked and then Enter, or double-clicked, is chosen as its code typed,
// and the section's exit step runs (address filled, list closed, the customer link of number 0 asked).
TEST_F(FormNFCompraTest, SupplierListPicksWithEnterAndDoubleClickAndRunsTheExitStep)
{
    // Each way of choosing gets a new window and its own counter, so the single offer expected at
    // the end belongs to that way alone.
    for (const bool duplo : {false, true}) {
        SCOPED_TRACE(duplo ? "double-click" : "click + Enter");
        auto f = Abre();
        int copias = 0;
        f->copiaFornecedorParaCliente = [&] { ++copias; };
        f->show();
        QApplication::processEvents();
        auto *edit = f->findChild<QLineEdit *>(QStringLiteral("EditFornecedor"));
        auto *lista = f->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridFornecedor"));
        ASSERT_TRUE(edit && lista);
        edit->setFocus();
        // The text fits more than one supplier, so Enter cannot settle on one and opens the list
        // instead.
        Escreve(edit, QStringLiteral("comercial"));
        Tecla(edit, Qt::Key_Return);
        ASSERT_TRUE(lista->isVisible());
        ASSERT_GE(f->fornecedor->cdsFornecedor.recordCount(), 2);
        // The row is searched by code 5, so the test does not depend on how the list is sorted. If
        // the supplier is missing, linha stays -1 and the assertion stops before a cell is
        // computed from it.
        int linha = -1;
        for (int r = 0; r < f->fornecedor->cdsFornecedor.recordCount(); ++r)
            if (f->fornecedor->cdsFornecedor
                    .valueAt(r, f->fornecedor->cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).index())
                    .toInt() == 5)
                linha = r;
        ASSERT_GE(linha, 0);
        // Opening the list is not yet a choice, so the exit step must not have run at this point.
        EXPECT_EQ(copias, 0);
        const QRect celula = lista->visualRect(lista->model()->index(linha, 0));
        if (duplo) {
            // As with a real mouse, a plain click comes before the double click. It must not
            // choose by itself, or the step would run twice and copias would reach 2.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
        } else {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
            // The first click only marks the row; the choice is made by the Enter sent to the list
            // afterwards.
            EXPECT_EQ(copias, 0);
            QTest::keyClick(lista, Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_EQ(edit->text(), QStringLiteral("COMERCIAL DELTA"));
        EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("5"));
        EXPECT_EQ(f->fornecedor->EditUF->text(), QStringLiteral("PR"));
        EXPECT_FALSE(lista->isVisible());
        // Exactly one offer: 0 would mean that the choice skipped the exit step, 2 that it ran
        // both on the choice and again when the focus moved.
        EXPECT_EQ(copias, 1);
        EXPECT_TRUE(hook->entries().empty());
        f->hide();
    }
}

TEST_F(FormNFCompraTest, ChangingTheRegistrationNeedsTheRights)
{
    auto f = Abre();
    f->fornecedor->EditFornecedor->setText(QStringLiteral("123"));
    EXPECT_TRUE(f->fornecedor->btnFornecedorAlterar->isEnabled());
    // The employee changes after the window was opened with the button enabled, so the refusal
    // must come from a check made at the click, not from the button's state.
    shared::CodigoFuncionarioLogado = 9;
    f->fornecedor->btnFornecedorAlterar->click();
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Usuário sem permissão para acessar essa rotina."));
}

// An employee with no right at all on the supplier registration cannot register a supplier or a carrier
// from the purchase; with nobody logged in both buttons stay enabled.
TEST_F(FormNFCompraTest, NewSupplierAndCarrierFollowTheSupplierRights)
{
    for (const auto &[funcionario, habilitado] : {std::pair{0, true}, std::pair{9, false}}) {
        SCOPED_TRACE(funcionario);
        // The employee is set before Abre because the enabled state of both buttons is already
        // checked right after opening.
        shared::CodigoFuncionarioLogado = qint16(funcionario);
        auto f = Abre();
        EXPECT_EQ(f->fornecedor->BitBtnNovoFornecedor->isEnabled(), habilitado);
        EXPECT_EQ(f->transporte->BitBtnNovoTransportador->isEnabled(), habilitado);
        // the menus and Insert open the registration only as the buttons do
        int cadastros = 0;
        // Counts the dialogs asked for and rejects them, so no registration window runs and
        // nothing is recorded.
        f->executaDialogo = [&cadastros](QDialog &) {
            ++cadastros;
            return int(QDialog::Rejected);
        };
        f->show();
        QApplication::processEvents();
        f->fornecedor->mniNovoFornecedor->trigger();
        f->fornecedor->EditFornecedor->setFocus();
        QTest::keyClick(f->fornecedor->EditFornecedor, Qt::Key_Insert);
        f->transporte->mniTransportadorNovo->trigger();
        f->transporte->dblTransportadora->setFocus();
        QTest::keyClick(f->transporte->dblTransportadora, Qt::Key_Insert);
        // Four routes are tried, a menu entry and the Insert key for the supplier and the same two
        // for the carrier. With the buttons enabled the count is 4; without the rights it must
        // stay 0, so none of them gets round a disabled button.
        EXPECT_EQ(cadastros, habilitado ? 4 : 0);
        f->hide();
    }
    // The logged employee is shared by the whole program and outlives the window, so it returns to
    // 0, nobody logged in, for the tests that follow.
    shared::CodigoFuncionarioLogado = 0;
}

// From the buyer, Enter goes on to the access key and Tab back to the supplier.
TEST_F(FormNFCompraTest, TheBuyersKeys)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    f->dblComprador->setFocus();
    QTest::keyClick(f->dblComprador, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->datas->C4DBEditNFE_ORIGEM);
    // Enter has moved the focus away, so the buyer gets it back before Tab is tried.
    f->dblComprador->setFocus();
    QTest::keyClick(f->dblComprador, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->fornecedor->EditFornecedor);
    f->hide();
}

// The chosen supplier's registration shown in its section (document, address, district, postal code, city,
// state, state registration and phone); an emptied supplier clears them all when the section is left.
TEST_F(FormNFCompraTest, TheSupplierSectionShowsTheChosenRegistration)
{
    // District and postal code are written to the record before the window opens, so the lookup
    // has known values to bring into the section.
    Executa(Conexao(), QStringLiteral("update TB_FORNECEDOR set END_BAIRRO = 'CENTRO', END_CEP = '80010-000' "
                                      "where ID_FORNEC = 123"));
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    auto *s = f->fornecedor;
    s->EditFornecedor->setFocus();
    Escreve(s->EditFornecedor, QStringLiteral("123"));
    Tecla(s->EditFornecedor, Qt::Key_Return);
    ASSERT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    EXPECT_EQ(s->EditCNPJ->text(), QStringLiteral("45.997.418/0001-53"));
    EXPECT_EQ(s->EditBairro->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(s->EditCEP->text(), QStringLiteral("80010-000"));
    EXPECT_EQ(s->EditIE->text(), QStringLiteral("9012345678"));
    // The phone is put together from the area code 41, a space and the number as Fone formats it.
    EXPECT_EQ(s->EditFone->text(), QStringLiteral("41 ") + Fone("1234567"));
    // These fields only display the registration, so they stay disabled even when filled; changes
    // go through the registration window.
    for (QLineEdit *e : {s->EditCNPJ, s->EditEndereco, s->EditCidade, s->EditUF, s->EditBairro, s->EditCEP,
                         s->EditIE, s->EditFone})
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    s->EditFornecedor->setFocus();
    s->EditFornecedor->clear();
    s->PanelFornecedorExit();
    for (QLineEdit *e : {s->EditCNPJ, s->EditEndereco, s->EditCidade, s->EditUF, s->EditBairro, s->EditCEP,
                         s->EditIE, s->EditFone})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    f->hide();
}

// "Alterar cadastro" opens the chosen supplier's registration on its record alone; what it saved is what the
// section shows after it.
TEST_F(FormNFCompraTest, ChangingTheRegistrationShowsTheSupplierAsSaved)
{
    auto f = Abre();
    f->show();
    QApplication::processEvents();
    auto *edit = f->fornecedor->EditFornecedor;
    edit->setFocus();
    Escreve(edit, QStringLiteral("5"));
    Tecla(edit, Qt::Key_Return);
    ASSERT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("5"));
    // Renames the supplier through the registration window. The callback holds references to tag
    // and navega, so the click has to run the dialog to its end before it returns; a second call
    // puts in a new callback with its own variables.
    const auto renomeia = [&](const QString &nome) {
        // Both start with values that fail the checks below, so a dialog that never opens cannot
        // pass unnoticed.
        int tag = -1;
        bool navega = true;
        f->executaDialogo = [&](QDialog &d) {
            auto *cad = qobject_cast<backoffice::TFormCadFornecedores *>(&d);
            if (!cad)
                return int(QDialog::Rejected);
            cad->show();
            QApplication::processEvents();
            tag = cad->Tag;
            // Read while the dialog is still open. Neither button may be enabled, since the
            // registration holds this one record and there is nothing to move to.
            navega = cad->BitBtnAnterior->isEnabled() || cad->BitBtnProximo->isEnabled();
            cad->KvDBEditNome->setText(nome);
            // The country is picked by its text and not by its position, and a partial match
            // allows the entry to carry more than the name.
            cad->dblPAIS->setCurrentIndex(
                cad->dblPAIS->findText(QStringLiteral("Brasil"), Qt::MatchContains));
            cad->BitBtnOK->click();
            return int(QDialog::Accepted);
        };
        f->fornecedor->btnFornecedorAlterar->click();
        EXPECT_EQ(tag, 5);
        EXPECT_FALSE(navega);
    };
    renomeia(QStringLiteral("COMERCIAL DELTA S.A."));
    // The messages collected so far are added to a failure, since a refused save would otherwise
    // show only as an unchanged name.
    EXPECT_EQ(edit->text(), QStringLiteral("COMERCIAL DELTA S.A.")) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f->fornecedor->cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString(),
              QStringLiteral("COMERCIAL DELTA S.A."));
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("5"));
    // The second rename puts back the name the other tests look for, and also checks that a
    // supplier changed once can be changed again in the same window.
    renomeia(QStringLiteral("COMERCIAL DELTA"));
    EXPECT_EQ(edit->text(), QStringLiteral("COMERCIAL DELTA"));
    f->hide();
}

TEST_F(FormNFCompraTest, NumberSectionChecks)
{
    auto f = Abre();
    // Leading zeros are dropped when the series is left: 001 is stored as 1, so both spellings
    // give the same series in the header.
    Escreve(f->numero->DBEditNF_SERIE, QStringLiteral("001"));
    f->numero->SerieExit();
    EXPECT_EQ(Cab(*f, "NF_SERIE"), QStringLiteral("1"));
    Escreve(f->numero->C4DBEditNF_MODELO, QStringLiteral("2B"));
    // An exit method returns false to refuse the value. 2B is refused with a message, and the 55
    // typed next is accepted without leaving the section in a refused state.
    EXPECT_FALSE(f->numero->ModeloExit());
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Modelo inválido"));
    Escreve(f->numero->C4DBEditNF_MODELO, QStringLiteral("55"));
    EXPECT_TRUE(f->numero->ModeloExit());
    // Number 0 with model 55 leads to the question whether the purchase should take its number
    // from the sales sequence. Yes sets both flags checked below.
    Escreve(f->numero->C4DBEditNF_NUMERO, QStringLiteral("0"));
    hook->answers = {platform::AnswerYes};
    EXPECT_TRUE(f->numero->PanelNumeroExit());
    EXPECT_TRUE(f->bconfirmou_emitir_nfvenda);
    EXPECT_TRUE(f->bNFC_Eletronica);
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Deseja gerar a nota de compra \rna sequência numérica da nota de venda?"));
    // The count is compared with itself and not with a fixed number, because the invalid model
    // message is already among the entries.
    const size_t perguntas = hook->entries().size();
    EXPECT_TRUE(f->numero->PanelNumeroExit()); // accepted once: not asked again
    EXPECT_EQ(hook->entries().size(), perguntas);

    // the key filters of the number and series edits
    f->numero->C4DBEditNF_NUMERO->setText(QString());
    // The keys are sent one by one, as the filter works on key presses: the letter is dropped from
    // the number and the digit stays.
    Tecla(f->numero->C4DBEditNF_NUMERO, Qt::Key_A, QStringLiteral("a"));
    Tecla(f->numero->C4DBEditNF_NUMERO, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(f->numero->C4DBEditNF_NUMERO->text(), QStringLiteral("5"));
    f->numero->DBEditNF_SERIE->setText(QString());
    Tecla(f->numero->DBEditNF_SERIE, Qt::Key_F, QStringLiteral("f"));
    Tecla(f->numero->DBEditNF_SERIE, Qt::Key_U, QStringLiteral("u"));
    // In the series f is dropped and u is kept. The comparison ignores case, so the test does not
    // settle whether the edit turns the letter into a capital.
    EXPECT_EQ(f->numero->DBEditNF_SERIE->text().toUpper(), QStringLiteral("U"));
}

TEST_F(FormNFCompraTest, OwnEntryInvoiceInHomologationWithoutSeries99)
{
    // The parameter is stored before Abre(true), as the environment label and the series are
    // already decided when the window opens.
    test::items::Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"));
    auto f = Abre(true);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nota Fiscal de Entrada"));
    EXPECT_EQ(f->numero->lblAmbiente->text(), QStringLiteral("Ambiente: Homologação"));
    EXPECT_EQ(f->numero->LabelNumeroNotaFiscal->text(), QStringLiteral("Nº 000000000"));
    // With no series to select, the list stays at -1 and the number label shows nine zeros, while
    // the model is still set to 55.
    EXPECT_EQ(f->numero->dblSerieModelo->currentIndex(), -1);
    EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("55"));
    EXPECT_FALSE(f->numero->C4DBEditNF_NUMERO->isVisibleTo(f.get()));
    Foto(*f, QStringLiteral("TFormNFCompra_entrada_homologacao"));
}

TEST_F(FormNFCompraTest, OwnEntryInvoiceInProductionTakesTheSeriesNextNumber)
{
    // No environment parameter is set here, and the window opens for production. The next number,
    // 41, goes plain into the header and padded to nine digits into the label.
    auto f = Abre(true);
    EXPECT_EQ(f->numero->lblAmbiente->text(), QStringLiteral("Ambiente: Produção"));
    EXPECT_EQ(f->numero->LabelSerieModelo->text(), QStringLiteral("1/55"));
    EXPECT_EQ(f->numero->LabelNumeroNotaFiscal->text(), QStringLiteral("Nº 000000041"));
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("41"));
    EXPECT_EQ(Cab(*f, "NF_SERIE"), QStringLiteral("1"));
}

TEST_F(FormNFCompraTest, CloseQuestions)
{
    // Counts the audit rows about an abandoned purchase. A closing that is refused must leave
    // none, so the count is read after both outcomes.
    auto contaAuditoria = [] {
        platform::db::Query q(Conexao(), QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where "
                                                        "DESCRICAO containing 'abortada'"));
        q.open();
        return q.field(0).asInteger();
    };
    {
        auto f = Abre();
        f->show();
        f->fornecedor->EditFornecedor->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(f->FormCloseQuery()); // no items: nothing asked
        EXPECT_TRUE(hook->entries().empty());
        f->hide();
    }
    // Builds a purchase worth asking about: one posted line and number 123, neither saved to the
    // database. The focus is placed inside the window because the close questions depend on it.
    auto comItem = [&] {
        auto f = Abre();
        f->dados.NovaLinha();
        f->dados.cdsNFC_Item.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("PARAFUSO"));
        f->dados.cdsNFC_Item.post();
        f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("NF_NUMERO")).setValue(123);
        f->show();
        f->fornecedor->EditFornecedor->setFocus();
        QApplication::processEvents();
        return f;
    };
    {
        auto f = comItem();
        // focusWidget may be null, which isAncestorOf answers with false. The skip returns from
        // the whole test, so the cases after this one do not run either.
        if (!f->isAncestorOf(QApplication::focusWidget()))
            GTEST_SKIP() << "the platform gives no focus";
        // One question for a purchase with items: No keeps the window open, Yes lets it close. The
        // entries add up over both calls, hence 1 and then 2.
        hook->answers = {platform::AnswerNo};
        EXPECT_FALSE(f->FormCloseQuery());
        EXPECT_EQ(hook->entries().size(), 1u);
        hook->answers = {platform::AnswerYes};
        EXPECT_TRUE(f->FormCloseQuery());
        EXPECT_EQ(hook->entries().size(), 2u);
        f->hide();
    }
    {
        auto f = comItem();
        // Products registered from an XML stay behind when the purchase is dropped, so a second
        // question follows the first. Answers are used in order: Yes then No still refuses to
        // close and writes no audit row; Yes twice closes and writes one.
        f->CadProdImpXML = true;
        hook->answers = {platform::AnswerYes, platform::AnswerNo};
        EXPECT_FALSE(f->FormCloseQuery());
        EXPECT_EQ(contaAuditoria(), 0);
        hook->answers = {platform::AnswerYes, platform::AnswerYes};
        EXPECT_TRUE(f->FormCloseQuery());
        EXPECT_EQ(contaAuditoria(), 1);
        platform::db::Query q(Conexao(),
                              QStringLiteral("select DESCRICAO, ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS"));
        q.open();
        // 123/1 is the number set in comItem followed by the default series.
        EXPECT_EQ(q.field(0).asString(),
                  QStringLiteral("NF compra: 123/1 foi abortada após cadastrar produtos via XML."));
        EXPECT_EQ(q.field(1).asInteger(), 4);
        f->hide();
    }
}

TEST_F(FormNFCompraTest, RecordedPurchaseOpensThroughTheWindow)
{
    GravaCompraTresItens();
    TFormNFCompra f(Conexao());
    // Tag carries the code of the purchase to open and must be set before FormShow, which loads by
    // it; 0 means a new purchase, as the browse test further down shows.
    f.Tag = 50;
    ASSERT_TRUE(f.FormShow());
    EXPECT_TRUE(hook->entries().empty()); // the purchase itself is no duplicate
    EXPECT_EQ(f.fornecedor->EditFornecedor->text(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(f.fornecedor->EditCNPJ->text(), QStringLiteral("45.997.418/0001-53"));
    // Filling the supplier from the record must not open the search list, as typing a text that
    // fits several suppliers would.
    EXPECT_FALSE(f.fornecedor->DBGridFornecedor->isVisibleTo(&f));
    EXPECT_EQ(f.natureza->EditNatOperacao->text(), QStringLiteral("COMPRA PARA REVENDA"));
    EXPECT_EQ(f.dbcbxIND_PRES->currentText(), QStringLiteral("2 - Operação não presencial, pela Internet"));
    EXPECT_EQ(f.transporte->dblTransportadora->currentText(), QStringLiteral("TRANSPORTES GAMA"));
    EXPECT_EQ(f.numero->C4DBEditNF_NUMERO->text(), QStringLiteral("4567"));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("DBEditESPECIE"))->text(), QStringLiteral("CAIXA"));
    EXPECT_EQ(f.itens->DBGridListaProdutos->model()->rowCount(), 3);
    EXPECT_EQ(f.SecaoDestacada(), f.PanelDadosProdutos);
    // a recorded purchase takes no supplier XML
    EXPECT_FALSE(f.itens->bitbtnImportarXML->isEnabled());
    // Supplier and carrier are both active here, so the activation check lets the purchase stay
    // open.
    EXPECT_TRUE(f.FormActivate());
    // a payment form of one use: the instalments, not the payments grid
    f.AlternaSecaoExclusiva(f.PanelFatura);
    EXPECT_TRUE(f.fatura->PanelParcelas->isVisibleTo(&f));
    EXPECT_FALSE(f.fatura->DBGridPagamentos->isVisibleTo(&f));
    Foto(f, QStringLiteral("TFormNFCompra_gravada_faturamento"));
    f.hide();
}

TEST_F(FormNFCompraTest, PaymentFormOfSeveralFormsOpensWithThePaymentsGrid)
{
    // The argument changes the recorded payment form to one made of several forms. The billing
    // section then shows the grid with its one payment, the reverse of what the previous test
    // expects.
    GravaCompraTresItens(QStringLiteral("M"));
    TFormNFCompra f(Conexao());
    f.Tag = 50;
    ASSERT_TRUE(f.FormShow());
    f.AlternaSecaoExclusiva(f.PanelFatura);
    EXPECT_TRUE(f.fatura->DBGridPagamentos->isVisibleTo(&f));
    EXPECT_FALSE(f.fatura->PanelParcelas->isVisibleTo(&f));
    EXPECT_EQ(f.fatura->DBGridPagamentos->model()->rowCount(), 1);
}

TEST_F(FormNFCompraTest, ALineWhoseProductWasDeletedDoesNotOpen)
{
    GravaCompraTresItens();
    // Both rows of product 2003 go, leaving the third line of the purchase pointing at nothing.
    // FormShow must then return false and not open the purchase with a line missing.
    Executa(Conexao(), QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2003"));
    Executa(Conexao(), QStringLiteral("delete from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = 2003"));
    TFormNFCompra f(Conexao());
    f.Tag = 50;
    EXPECT_FALSE(f.FormShow());
    ASSERT_EQ(hook->entries().size(), 1u);
    // The message ends with the line's position and product code, so the user can tell which item
    // stops the purchase.
    EXPECT_TRUE(hook->entries()[0].text.endsWith(QStringLiteral("item 3 (produto 2003)")));
}

TEST_F(FormNFCompraTest, ActivationClosesAPurchaseOfAnInactiveSupplierOrCarrier)
{
    // Suppliers and carriers share one table, so a single code is enough to say who is inactive:
    // 123 is the purchase's supplier, 34 its carrier.
    struct Caso
    {
        int inativo;
        const char *mensagem;
    };
    const Caso casos[] = {{123, "Fornecedor inativo, essa NF não pode ser alterada."},
                          {34, "Transportador inativo, essa NF não pode ser alterada.: TRANSPORTES GAMA"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inativo);
        GravaCompraTresItens();
        // All are made active before one is made inactive. Otherwise supplier 123 would still be
        // inactive from the first pass when the carrier is tried, and its message could come in
        // place of the carrier's.
        Executa(Conexao(), QStringLiteral("update TB_FORNECEDOR set STATUS = 'A'"));
        Executa(Conexao(), QStringLiteral("update TB_FORNECEDOR set STATUS = 'I' where ID_FORNEC = ?"),
                {c.inativo});
        // Cleared in each pass, so the single entry expected at the end is the refusal of this
        // pass.
        hook->clear();
        TFormNFCompra f(Conexao());
        f.Tag = 50;
        ASSERT_TRUE(f.FormShow());
        // the window becoming active runs the check
        f.show();
        f.activateWindow();
        // Events are processed twice, so that a close queued while the activation is handled also
        // gets its turn.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_FALSE(hook->entries().empty());
        EXPECT_EQ(hook->entries().back().text, QString::fromUtf8(c.mensagem));
        if (c.inativo == 123)
            EXPECT_EQ(f.fornecedor->EditFornecedor->text(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
        EXPECT_FALSE(f.isVisible()); // closed, without the close questions
        EXPECT_EQ(hook->entries().size(), 1u);
    }
}

// The purchase browse over the test's database, the purchase window installed for its entries.
static std::unique_ptr<backoffice::TFormBrowse> abreBrowseCompras()
{
    // The window's handlers are registered before the browse exists, and the module in use is set
    // before it is built. The date is fixed so that the list does not depend on the day the test
    // runs; the caller owns the browse returned.
    InstalaNotaFiscalCompra();
    shared::ModuloAtual = QStringLiteral("NFCOMPRA");
    backoffice::ContextoBrowse contexto;
    contexto.conexao = &Conexao();
    contexto.hoje = [] { return QDate(2026, 12, 2); };
    auto janela = std::make_unique<backoffice::TFormBrowse>(QStringLiteral("NFCOMPRA"), contexto);
    janela->FormShow();
    return janela;
}

TEST_F(FormNFCompraTest, TheBrowsesNewAndChangeOpenTheWindow)
{
    GravaCompraTresItens();
    const auto browse = abreBrowseCompras();
    backoffice::TFormBrowse &janela = *browse;
    // The change entry works on the browse's current row, so the browse is placed on purchase 50
    // first.
    ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_NFCOMPRA"), 50));
    // the window opened modally: what it shows is read, then it is closed
    struct Aberta
    {
        int tag = -1;
        QString numero, fornecedor;
    };
    auto abre = [&](const char *manipulador) {
        Aberta a;
        // The timer is set before CriaFormulario, since that call does not return until the modal
        // window closes. It fires inside the window's own event loop, and the reference to a stays
        // good because a outlives the call.
        QTimer::singleShot(0, [&a] {
            auto *f = qobject_cast<TFormNFCompra *>(QApplication::activeModalWidget());
            // If another window or none is active, a keeps its tag of -1 and the checks below
            // fail.
            if (!f)
                return;
            a = {f->Tag, f->numero->C4DBEditNF_NUMERO->text(), f->fornecedor->EditFornecedor->text()};
            f->reject();
        });
        shared::CriaFormulario(QLatin1String(manipulador), &janela);
        return a;
    };
    const Aberta alterar = abre("MenuItemAlterarNFCClick");
    EXPECT_EQ(alterar.tag, 50);
    EXPECT_EQ(alterar.numero, QStringLiteral("4567"));
    EXPECT_EQ(alterar.fornecedor, QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    const Aberta nova = abre("MenuItemNovaNFCClick");
    EXPECT_EQ(nova.tag, 0);
    EXPECT_EQ(nova.fornecedor, QString());
}

// "Novo" opens a blank purchase after each one closed with OK (saved) until one is cancelled; the list shows
// its last row afterwards.
TEST_F(FormNFCompraTest, TheBrowsesNewOpensTheNextBlankPurchaseUntilOneIsCancelled)
{
    GravaCompraTresItens();
    const auto browse = abreBrowseCompras();
    backoffice::TFormBrowse &janela = *browse;
    ASSERT_FALSE(janela.cdsModulo.isEmpty());
    // Starts on the first row, so that being on the last one at the end shows that the browse
    // moved there itself.
    janela.cdsModulo.first();
    // the first two windows close as a saved purchase does (OK), the third is cancelled
    QList<int> tags;
    int esperas = 0; // a window that never comes stops the waiting
    // Runs once for each window and sets itself up again before accept(), because the next window
    // opens before the browse returns. Tags go {0}, {0, 0}, {0, 0, 0}: the first two are accepted,
    // the third is rejected and no further timer is set. Firing between two windows counts as a
    // wait and is tried again, up to 200 times.
    std::function<void()> responde = [&] {
        auto *f = qobject_cast<TFormNFCompra *>(QApplication::activeModalWidget());
        if (!f) {
            if (++esperas < 200)
                QTimer::singleShot(0, responde);
            return;
        }
        tags << f->Tag;
        if (tags.size() < 3) {
            QTimer::singleShot(0, responde);
            f->accept();
        } else {
            f->reject();
        }
    };
    QTimer::singleShot(0, responde);
    shared::CriaFormulario(QStringLiteral("MenuItemNovaNFCClick"), &janela);
    // A retry may still be queued when the browse returns, and it refers to this test's variables.
    // The loop lets it run until it gives up at 200 waits; the limit of 250 ends the loop when no
    // retry is left to raise the count.
    for (int i = 0; i < 250 && esperas > 0 && esperas < 200; ++i)
        QApplication::processEvents();
    EXPECT_EQ(tags, (QList<int>{0, 0, 0}));
    EXPECT_EQ(janela.cdsModulo.recNo(), janela.cdsModulo.recordCount());
}

// The sale browse's "Nota Fiscal de entrada" and "Nota Fiscal de Devolução de Venda" open a new purchase
// window as the store's own entry invoice (a customer's return besides); each use is counted.
TEST_F(FormNFCompraTest, TheSaleBrowsesEntryAndReturnInvoicesOpenTheWindow)
{
    InstalaNotaFiscalCompra();
    shared::ConexaoPrincipal = &Conexao();
    const QString moduloAnterior = shared::ModuloAtual; // the purchase window reads the module in use
    shared::ModuloAtual = QStringLiteral("NFVENDA");
    backoffice::ContextoBrowse contexto;
    contexto.conexao = &Conexao();
    contexto.hoje = [] { return QDate(2026, 12, 2); };
    backoffice::TFormBrowse janela(QStringLiteral("NFVENDA"), contexto);
    janela.FormShow();
    // Sums the recorded uses of this feature in the module; coalesce turns the null sum of an
    // empty table into 0.
    const auto usos = [this] {
        platform::db::Query q(Conexao(),
                              QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from TB_USO_RECURSO_MODULO "
                                             "where ID_RECURSO = 109 and ID_MODULO = 6"));
        q.open();
        return q.field(0).asInteger();
    };
    // The earlier total is subtracted at the end, so uses already recorded in the database do not
    // matter.
    const qint64 antes = usos();
    for (const auto &[item, devolucao] :
         {std::pair{"Notadeentrada1", false}, std::pair{"NotaFiscaldeDevoluodeVenda1", true}}) {
        SCOPED_TRACE(item);
        QAction *a = janela.findChild<QAction *>(QLatin1String(item));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        // Starts with a text that matches neither expectation, so a window that never opens fails
        // the comparison.
        QString visto = QStringLiteral("não aberta");
        QTimer::singleShot(0, [&visto] {
            auto *f = qobject_cast<TFormNFCompra *>(QApplication::activeModalWidget());
            if (!f)
                return;
            // Three facts go into one text: a new purchase (Tag 0), an own invoice (1), and
            // whether it is a return. The entry invoice gives "0 1 0" and the return "0 1 1".
            visto = QStringLiteral("%1 %2 %3").arg(f->Tag).arg(f->bNotaFiscal).arg(f->bDevolucaoVenda);
            f->reject();
        });
        a->trigger();
        EXPECT_EQ(visto, QStringLiteral("0 1 %1").arg(devolucao));
    }
    EXPECT_EQ(usos() - antes, 2);
    // The module in use is shared state, so it is put back for the tests that follow.
    shared::ModuloAtual = moduloAnterior;
}

TEST_F(FormNFCompraTest, RegisteredForThePurchaseBrowse)
{
    InstalaNotaFiscalCompra();
    // The window is registered under its class name and under the two browse handlers that open
    // it. Other tests find it by these exact texts, so a renamed entry would leave a menu item
    // with nothing to open.
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormNFCompra")));
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("MenuItemNovaNFCClick")));
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("MenuItemAlterarNFCClick")));
    // No parent is passed below, so the connection is set in the shared state before the window is
    // created by name.
    shared::ConexaoPrincipal = &Conexao();
    // Without a parent nothing else deletes the window, so the unique_ptr takes it over. The cast
    // also fails on a null result, which covers a name that creates nothing.
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TFormNFCompra"), nullptr));
    EXPECT_NE(qobject_cast<TFormNFCompra *>(w.get()), nullptr);
}

// The question list, the registration form and its two answer dialogs, offscreen over the test database.
#include "forms_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "backoffice/registrations/restaurant/questions/question_registration.h"
#include "backoffice/registrations/restaurant/questions/ui/question_forms.h"
#include "platform/ui/db_grid.h"

namespace tavil::test {
namespace {

using namespace backoffice;

// Adds a shared set of questions to the form fixture. Tests that need it call exemplos() before
// opening a form; the others start with their own rows or with none.
class QuestionFormsTest : public ItemsFormsTest
{
protected:
    // The three questions cover the cases the forms treat differently: 1 has two answers and is
    // linked to product 10, 2 has no answers at all, and 3 has an add-on answer but no product, so
    // it can be deleted.
    void exemplos()
    {
        pergunta(1, QStringLiteral("Ponto da carne"), tpObservacao, 1, 1, 0, 0, QStringLiteral("S"));
        respostaObs(1, 1, QStringLiteral("Mal passada"), 1);
        respostaObs(2, 1, QStringLiteral("Ao ponto"), 2);
        pergunta(2, QStringLiteral("Sem respostas ainda"), tpNaoDefinido);
        adicional(1, QStringLiteral("Bacon"), 3);
        adicional(2, QStringLiteral("Cheddar"), 2.5);
        // The closing 4 is the item maximum that the registration form later shows in edtItensMax.
        pergunta(3, QStringLiteral("Adicionais do lanche"), tpAdicional, 0, 2, 0, 4);
        respostaAdic(3, 1, 2);
        produto(10, QStringLiteral("X-Burguer"));
        perguntaDoItem(10, 1, 1);
    }
};

TEST_F(QuestionFormsTest, TheListShowsTheKindsAndRefusesDeletingAQuestionInUse)
{
    exemplos();
    TFBrowsePerguntas lista;
    lista.show();
    ASSERT_EQ(lista.CDSCADASTRO.recordCount(), 3);
    EXPECT_TRUE(lista.btnIncluir->isVisible());
    EXPECT_FALSE(lista.btnVincular->isVisible());
    saveScreenshot(&lista, QStringLiteral("perguntas_lista"));
    ASSERT_TRUE(lista.CDSCADASTRO.locate(QStringLiteral("ID_PERGUNTA"), 1));
    // Yes is queued so that the row surviving below is due to the link with product 10 and not to
    // a declined confirmation.
    hook->answers = {platform::AnswerYes};
    lista.ImageButtonExcluirClick();
    // The recorded texts are joined and searched, so other messages shown along the way, such as a
    // confirmation, do not disturb the check.
    EXPECT_TRUE(hook->texts()
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral(
                        "Existem lançamentos referentes a este cadastro na tabela: Estoque - Perguntas.")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_BRASK_PERGUNTAS where ID_PERGUNTA = 1")).toInt(),
              1);
    // an unused one goes with its answers
    hook->clear();
    // Question 3 is linked to no product, so the deletion goes through. The second count shows
    // that its row in the answer table goes too and is not left orphaned.
    ASSERT_TRUE(lista.CDSCADASTRO.locate(QStringLiteral("ID_PERGUNTA"), 3));
    lista.ImageButtonExcluirClick();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_BRASK_PERGUNTAS where ID_PERGUNTA = 3")).toInt(),
              0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_BRASK_RESP_ADIC where ID_PERGUNTA = 3")).toInt(),
              0);
    lista.close();
}

TEST_F(QuestionFormsTest, ThePickerRefusesAQuestionWithoutAnswers)
{
    exemplos();
    TFBrowsePerguntas lista;
    // Selection mode is set before show(). The same form without it, in the test above, keeps
    // btnVincular hidden.
    lista.Tela_Selecao = true;
    lista.show();
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Selecione a Pergunta"));
    EXPECT_TRUE(lista.btnVincular->isVisible());
    ASSERT_TRUE(lista.CDSCADASTRO.locate(QStringLiteral("ID_PERGUNTA"), 2));
    // The return value tells whether the pick was accepted. Question 2 gives false and a message,
    // and the list stays usable, so question 1 can be picked next and Selecionou() becomes true.
    EXPECT_FALSE(lista.btnVincularClick());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Essa pergunta não tem respostas cadastradas.")});
    ASSERT_TRUE(lista.CDSCADASTRO.locate(QStringLiteral("ID_PERGUNTA"), 1));
    EXPECT_TRUE(lista.btnVincularClick());
    EXPECT_TRUE(lista.Selecionou());
}

TEST_F(QuestionFormsTest, RegistrationInEachKind)
{
    exemplos();
    TFCadPerguntas obs;
    // Tag 1 together with idPergunta opens a stored question. The third form in this test sets
    // neither and so starts a new one. Both values have to be in place before show().
    obs.Tag = 1;
    obs.idPergunta = 1;
    obs.show();
    EXPECT_TRUE(obs.rbObservacao->isChecked());
    EXPECT_EQ(obs.QtdRespostas(), 2);
    EXPECT_FALSE(obs.gbTipo->isEnabled());
    // The single row is product 10, which exemplos() linked to question 1.
    EXPECT_EQ(obs.grdProdutosVinculados->rowCount(), 1);
    saveScreenshot(&obs, QStringLiteral("perguntas_cadastro_observacao"));
    obs.close();

    TFCadPerguntas adic;
    adic.Tag = 1;
    adic.idPergunta = 3;
    adic.show();
    EXPECT_TRUE(adic.rbAdicional->isChecked());
    EXPECT_EQ(adic.btnIncluir->text(), QStringLiteral("Definir"));
    EXPECT_EQ(adic.edtItensMax->value(), 4);
    saveScreenshot(&adic, QStringLiteral("perguntas_cadastro_adicional"));
    adic.close();

    TFCadPerguntas prod;
    prod.show();
    prod.edtPergunta->setText(QStringLiteral("Bebida"));
    prod.rbProduto->setChecked(true);
    // In Qt setChecked() does not emit clicked(), so the handler is called directly to load the
    // candidates of the chosen kind.
    prod.TipoClick(prod.rbProduto);
    // After TipoClick the dataset holds candidates as well as chosen answers. Passing false makes
    // the unticked ones visible, which is why product 10 is counted although nothing was ticked;
    // passing true goes back to the ticked ones.
    FiltraMarcados(prod.CDSRespostas, false);
    EXPECT_EQ(prod.CDSRespostas.recordCount(), 1); // the one product
    FiltraMarcados(prod.CDSRespostas, true);
    saveScreenshot(&prod, QStringLiteral("perguntas_cadastro_produto"));
    prod.close();
}

TEST_F(QuestionFormsTest, AnAddOnQuestionWithoutActiveAddOnsShowsTheMessage)
{
    // No add-on is inserted here, so the message appears twice: once when the kind is chosen and
    // once more when an answer is to be included. That is why the expected list holds the same
    // text two times.
    TFCadPerguntas f;
    f.show();
    f.edtPergunta->setText(QStringLiteral("Extras"));
    f.rbAdicional->setChecked(true);
    f.TipoClick(f.rbAdicional);
    f.btnIncluirClick();
    const QString m = QStringLiteral("Nenhum Adicional ativo foi encontrado.\r\nCadastre os Adicionais.");
    EXPECT_EQ(hook->texts(), (QStringList{m, m}));
}

TEST_F(QuestionFormsTest, SavingWithoutAnswersAsksAndStoresUndefined)
{
    TFCadPerguntas f;
    f.show();
    f.edtPergunta->setText(QStringLiteral("Depois"));
    // Without answers the form asks before it saves. Yes lets the save go on, and the row read
    // back below proves that it did.
    hook->answers = {platform::AnswerYes};
    f.btngravarClick();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].question);
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Atenção"));
    // No kind was picked and no answer was added, and the question is stored with TIPO -1.
    EXPECT_EQ(valor(QStringLiteral("select TIPO from TB_BRASK_PERGUNTAS where PERGUNTA = 'Depois'")).toInt(),
              -1);
}

TEST_F(QuestionFormsTest, RemovingEveryAnswerOfAStoredQuestionIsRefused)
{
    exemplos();
    TFCadPerguntas f;
    f.Tag = 1;
    f.idPergunta = 1;
    f.show();
    // Two confirmations are queued because the two deletions below remove one answer apiece.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    f.btnExcluirClick();
    f.btnExcluirClick();
    EXPECT_EQ(f.QtdRespostas(), 0);
    // Clears the delete confirmations from the record, so the comparison after the save sees
    // nothing but the refusal.
    hook->clear();
    f.btngravarClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Inclua ao menos 1 opção de resposta.")});
    // The deletions touched just the form's dataset. As the save was refused, the table still has
    // both answers.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_BRASK_RESP_OBS where ID_PERGUNTA = 1")).toInt(),
              2);
}

TEST_F(QuestionFormsTest, OptionLimitsAreCheckedAtTheSave)
{
    // With four answers a minimum of 3 can be met, which leaves the relation between the two
    // limits as the point being checked.
    pergunta(5, QStringLiteral("Molhos"), tpObservacao);
    for (int i = 1; i <= 4; ++i)
        respostaObs(i, 5, QStringLiteral("Molho %1").arg(i), i);
    TFCadPerguntas f;
    f.Tag = 1;
    f.idPergunta = 5;
    f.show();
    f.edtRespMin->setValue(3);
    f.edtRespMax->setValue(2);
    f.btngravarClick();
    // A minimum of 3 with a maximum of 2 is refused at the save; setting the two values beforehand
    // raised no message.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "A quantidade máxima de opções deve ser zero ou maior que a quantidade mínima.")});
    EXPECT_TRUE(f.rbSim->isChecked());
    // Zero is exempt from the comparison with the minimum, so 3 and 0 is accepted and stored,
    // whereas 3 and 2 was not.
    f.edtRespMax->setValue(0);
    hook->clear();
    f.btngravarClick();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select RESP_MIN from TB_BRASK_PERGUNTAS where ID_PERGUNTA = 5")).toInt(),
              3);
}

TEST_F(QuestionFormsTest, TheObservationAnswerDialog)
{
    TFCadPerguntas f;
    f.show();
    f.edtPergunta->setText(QStringLiteral("Ponto"));
    // The dialog writes its answer into the form it is given. Being declared after f, it is also
    // destroyed before it.
    TFCadResposta_Obs d(&f);
    d.Tag = 0;
    d.show();
    d.edtResposta->setText(QStringLiteral("Bem passada"));
    d.edtRespImprimir->setFocus();
    d.edtResposta->clearFocus();
    // Removes whatever the focus change above may have filled in, so the text checked below can
    // come from the event sent by hand and from nothing else.
    d.edtRespImprimir->setText(QString());
    QFocusEvent entra(QEvent::FocusIn); // entering the print text
    QApplication::sendEvent(d.edtRespImprimir, &entra);
    EXPECT_EQ(d.edtRespImprimir->text(), QStringLiteral("Bem passada"));
    saveScreenshot(&d, QStringLiteral("perguntas_resposta_observacao"));
    // Blanks alone count as an empty field, so the save is refused and no answer reaches the form.
    d.edtRespImprimir->setText(QStringLiteral("   "));
    d.btngravarClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Preencha o campo Mostrar na tela/impressão como.")});
    d.edtRespImprimir->setText(QStringLiteral("BEM PASSADA"));
    d.btngravarClick();
    // The refused attempt left nothing behind: the form has one answer, and numbering in ORDEM
    // starts at 1.
    ASSERT_EQ(f.QtdRespostas(), 1);
    EXPECT_EQ(f.CDSRespostas.fieldByName(QStringLiteral("ORDEM")).asInteger(), 1);
}

TEST_F(QuestionFormsTest, TheAnswerDialogsKeepTheirSize)
{
    TFCadPerguntas f;
    f.edtPergunta->setText(QStringLiteral("Ponto"));
    TFCadResposta_Obs obs(&f);
    TFCadResposta_AdicProd adic(&f);
    // Equal minimum and maximum sizes are how a Qt widget is kept from being resized. Neither
    // dialog is shown here, so the size must already be fixed once the constructor has run.
    for (QWidget *d : {static_cast<QWidget *>(&obs), static_cast<QWidget *>(&adic)}) {
        EXPECT_EQ(d->minimumSize(), d->maximumSize()) << d->objectName().toStdString();
        EXPECT_LE(d->width(), 1366);
        EXPECT_LE(d->height(), 768);
    }
}

TEST_F(QuestionFormsTest, TheAddOnDialogFiltersAndTicksWhatItShows)
{
    exec(QStringLiteral(
        "insert into TB_PREVENDA_CATEG_ADICIONAL (ID_CATEGORIA, DESCRICAO) values (1, 'Carnes')"));
    // The last argument is the category: Bacon and Calabresa are in Carnes, while Cheddar has none
    // and belongs under the "<Sem Categoria>" entry.
    adicional(1, QStringLiteral("Bacon"), 3, 1);
    adicional(2, QStringLiteral("Cheddar"), 2.5);
    adicional(3, QStringLiteral("Calabresa"), 2, 1);
    TFCadPerguntas f;
    f.show();
    f.edtPergunta->setText(QStringLiteral("Adicionais"));
    f.rbAdicional->setChecked(true);
    f.TipoClick(f.rbAdicional);
    // Makes the unticked candidates visible before the dialog is built. Nothing has been ticked
    // yet, so with the other setting there would be no add-ons to offer.
    FiltraMarcados(f.CDSRespostas, false);
    TFCadResposta_AdicProd d(&f);
    d.show();
    EXPECT_EQ(d.cbCategorias->itemText(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(d.cbCategorias->itemText(1), QStringLiteral("Carnes"));
    EXPECT_EQ(d.cbCategorias->itemText(2), QStringLiteral("<Sem Categoria>"));
    d.cbCategorias->setCurrentIndex(1);
    // Ticks the rows that pass the current filter. With Carnes selected these are Bacon and
    // Calabresa, so Cheddar must stay unticked even after the filter goes back to "<Todas>".
    d.MarcaTodos(true);
    d.cbCategorias->setCurrentIndex(0);
    // The text filter ignores case, as CHED finds Cheddar. Rows that do not match stay in the grid
    // and are hidden, so the loop below counts by isRowHidden() and not by rowCount().
    d.edtFiltrar->setText(QStringLiteral("CHED"));
    int visiveis = 0;
    for (int i = 0; i < d.grdCandidatos->rowCount(); ++i)
        visiveis += d.grdCandidatos->isRowHidden(i) ? 0 : 1;
    EXPECT_EQ(visiveis, 1);
    d.edtFiltrar->clear();
    // the maximum of Bacon cleared: 999
    for (int i = 0; i < d.grdCandidatos->rowCount(); ++i)
        if (d.grdCandidatos->item(i, 1)->text() == QLatin1String("Bacon"))
            d.grdCandidatos->item(i, 2)->setText(QString());
    saveScreenshot(&d, QStringLiteral("perguntas_resposta_adicionais"));
    d.btngravarClick();
    FiltraMarcados(f.CDSRespostas, true);
    // Bacon and Calabresa, the two rows ticked under Carnes. Neither the later text filter nor
    // clearing it changed the ticks.
    EXPECT_EQ(f.QtdRespostas(), 2);
    ASSERT_TRUE(f.CDSRespostas.locate(QStringLiteral("ID_ADICIONAL"), 1));
    EXPECT_EQ(f.CDSRespostas.fieldByName(QStringLiteral("QTD_MAX")).asInteger(), 999);
}

// The maximum quantity takes at most 3 digits, the promotional price two decimals; a click on the
// description, or Space, ticks and unticks the row.
TEST_F(QuestionFormsTest, TheAddOnCellsTakeWhatTheyHoldAndTheDescriptionTicksTheRow)
{
    adicional(1, QStringLiteral("Bacon"), 3);
    adicional(2, QStringLiteral("Cheddar"), 2.5);
    TFCadPerguntas f;
    f.show();
    f.edtPergunta->setText(QStringLiteral("Adicionais"));
    f.rbAdicional->setChecked(true);
    f.TipoClick(f.rbAdicional);
    FiltraMarcados(f.CDSRespostas, false);
    TFCadResposta_AdicProd d(&f);
    d.show();
    d.activateWindow();
    // Lets the pending show, activation and layout events run, because the clicks below use cell
    // positions and the typing needs a focused editor.
    QApplication::processEvents();
    QTableWidget *g = d.grdCandidatos;
    int linha = -1;
    // The row is found by its description, so the test does not depend on how the grid is sorted;
    // the assertion after the loop stops it if there is no such row.
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->item(i, 1)->text() == QLatin1String("Cheddar"))
            linha = i;
    ASSERT_GE(linha, 0);
    ASSERT_EQ(g->item(linha, 0)->checkState(), Qt::Unchecked);
    const auto clicaDescricao = [&] {
        // Mouse events of a table arrive at its viewport, and visualRect() is given in viewport
        // coordinates, so both must refer to the viewport for the click to hit the cell.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(linha, 1)).center());
    };
    clicaDescricao();
    EXPECT_EQ(g->item(linha, 0)->checkState(), Qt::Checked);
    clicaDescricao();
    EXPECT_EQ(g->item(linha, 0)->checkState(), Qt::Unchecked);
    g->setFocus();
    g->setCurrentCell(linha, 1);
    // The current cell is the description in column 1, not the check box in column 0, and Space
    // still ticks the row.
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_EQ(g->item(linha, 0)->checkState(), Qt::Checked);

    // typed into the cells of the ticked row
    const auto digita = [&](int coluna, const char *texto) {
        g->setCurrentCell(linha, coluna);
        g->editItem(g->item(linha, coluna));
        // editItem() opens a line edit inside the cell and gives it the focus, which is how it is
        // found here. Selecting its text makes the typing replace the old value, and Return
        // commits it. A failed assertion leaves just this lambda, not the test.
        auto *celula = qobject_cast<QLineEdit *>(d.focusWidget());
        ASSERT_NE(celula, nullptr) << coluna;
        celula->selectAll();
        QTest::keyClicks(celula, QString::fromLatin1(texto));
        QTest::keyClick(celula, Qt::Key_Return);
    };
    // Typed key by key, 1, 5 and 0 are taken; the second 0 would be a fourth digit and the letter
    // is no digit, so 150 remains.
    digita(2, "1500a");
    EXPECT_EQ(g->item(linha, 2)->text(), QStringLiteral("150"));
    // The 5 would be a third decimal and x is not part of a number, so 12,34 remains.
    digita(4, "12,345x");
    EXPECT_EQ(g->item(linha, 4)->text(), QStringLiteral("12,34"));
    d.btngravarClick();
    // The values arrive in the form's dataset after the save, with 12,34 read as the Currency
    // 12.34.
    ASSERT_TRUE(f.CDSRespostas.locate(QStringLiteral("ID_ADICIONAL"), 2));
    EXPECT_EQ(f.CDSRespostas.fieldByName(QStringLiteral("QTD_MAX")).asInteger(), 150);
    EXPECT_EQ(f.CDSRespostas.fieldByName(QStringLiteral("PRC_PROMOCIONAL")).asCurrency(),
              platform::Currency::fromDouble(12.34));
}

namespace {
// A wheel turn over the widget: away from the user with a positive delta.
void rodaMouse(QWidget *alvo, int delta)
{
    const QPointF ponto(alvo->width() / 2.0, alvo->height() / 2.0);
    // An angle delta of 120 is one notch of an ordinary wheel. The pixel delta is left empty, and
    // the point is given both in widget and in global coordinates, as the event requires.
    QWheelEvent roda(ponto, alvo->mapToGlobal(ponto), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &roda);
    QApplication::processEvents();
}
} // namespace

// While the answer dialogs and the registration are open the wheel moves the grid's current row as the
// arrow keys do; once a dialog is closed its wheel no longer does.
TEST_F(QuestionFormsTest, TheWheelMovesTheCurrentRowWhileTheFormsAreOpen)
{
    exemplos();
    // A third add-on gives the grid the rows 0, 1 and 2 that the two downward turns further on
    // need.
    adicional(3, QStringLiteral("Calabresa"), 2);
    TFCadPerguntas f;
    f.Tag = 1;
    f.idPergunta = 1;
    f.show();
    f.activateWindow();
    f.grdRespostas->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.QtdRespostas(), 2);
    // Starts on the first of the two answers, so there is a row below to move to. The position is
    // compared with recNo(), which shows that the wheel moves the dataset and not just the grid's
    // highlight.
    f.CDSRespostas.first();
    QApplication::processEvents();
    const int primeira = f.CDSRespostas.recNo();
    rodaMouse(f.grdRespostas->viewport(), -120);
    EXPECT_EQ(f.CDSRespostas.recNo(), primeira + 1);
    rodaMouse(f.grdRespostas->viewport(), 120);
    EXPECT_EQ(f.CDSRespostas.recNo(), primeira);
    f.close();

    TFCadPerguntas adic;
    adic.show();
    adic.edtPergunta->setText(QStringLiteral("Adicionais"));
    adic.rbAdicional->setChecked(true);
    adic.TipoClick(adic.rbAdicional);
    FiltraMarcados(adic.CDSRespostas, false);
    // The dialog is created with new and lives on after hide(), so its grid can still be turned
    // once it is closed. The pointer g is valid until the delete at the end, which comes before
    // adic goes out of scope.
    auto *d = new TFCadResposta_AdicProd(&adic);
    d->show();
    d->activateWindow();
    QTableWidget *g = d->grdCandidatos;
    g->setFocus();
    QApplication::processEvents();
    ASSERT_GE(g->rowCount(), 3);
    g->setCurrentCell(0, 1);
    rodaMouse(g->viewport(), -120);
    EXPECT_EQ(g->currentRow(), 1);
    rodaMouse(g->viewport(), -120);
    EXPECT_EQ(g->currentRow(), 2);
    rodaMouse(g->viewport(), 120);
    EXPECT_EQ(g->currentRow(), 1);
    // With both forms hidden the same turn that moved from row 0 to 1 before must leave the row at
    // 0.
    d->hide();
    adic.hide();
    g->setCurrentCell(0, 1);
    rodaMouse(g->viewport(), -120);
    EXPECT_EQ(g->currentRow(), 0);
    delete d;
}

} // namespace
} // namespace tavil::test

// The product form's tax helpers and remaining controls driven offscreen through the form and its save:
// the tax indicator, the fiscal-printer notice, the manufacturer's CNPJ and the audit of the tax fields
// changed after a tax-rule query, the registration fields, closing, "Histórico", the tax-rule service's
// functions, the service cost and the form's keys; screenshots go to <build>/screenshots.
#include "product_form_controls_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Follows one indicator through refusal, acceptance and save. The combo is set by code, so its
// close-up handler is called by hand each time.
TEST_F(ProductFormControlsTest, IndicatorAskedOnceThenFillsTheTaxFieldsAndIsSaved)
{
    const auto c = gravado(QStringLiteral("REFRIGERANTE 2L"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Tributos Adicionais"));

    // No keeps the stored indicator (none) and every field.
    hook->answers = {platform::AnswerNo};
    escolhe(form.abaTributos->dblIndicadorTrib, 7);
    form.abaTributos->dblIndicadorTribCloseUp();
    // The hook is not cleared in this test, so the count grows: 1 after the refusal, 2 after the
    // acceptance, and still 2 when the same indicator is chosen again.
    ASSERT_EQ(perguntas().size(), 1);
    EXPECT_EQ(perguntas().last(), PerguntaIndicadorTributacao());
    EXPECT_EQ(form.abaTributos->dblIndicadorTrib->currentData().toInt(), 0);
    EXPECT_EQ(form.cadastro().atual().cst, QStringLiteral("000"));

    // Yes applies it; choosing the same indicator again asks nothing.
    escolhe(form.abaTributos->dblIndicadorTrib, 7);
    form.abaTributos->dblIndicadorTribCloseUp();
    // The expected values are those seeded for indicator 7: CST 060, MVA 35 shown with two
    // decimals as "35,00", and the rate F01. They sit on different pages, so this also checks that
    // the indicator reaches controls outside its own tab.
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->text(), QStringLiteral("060"));
    EXPECT_EQ(form.abaCadastro->fiscais->KvDBEditMVA->text(), QStringLiteral("35,00"));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("dblTaxa"))->currentData().toString(), QStringLiteral("F01"));
    form.abaTributos->dblIndicadorTribCloseUp();
    EXPECT_EQ(perguntas().size(), 2);
    foto(&form, QStringLiteral("produto_indicador_tributacao"));

    ASSERT_TRUE(form.BitBtnOKClick());
    const int id = c.atual().idIdentificador;
    // Several columns are joined into one text to be compared at once. In SQL a null operand makes
    // the whole concatenation null, so a column left unfilled fails the check too.
    EXPECT_EQ(le(QStringLiteral("select ID_TRIBUTACAO || '|' || CST || '|' || MVA from TB_EST_PRODUTO where "
                                "ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("7|060|35.0000"));
    // The indicator's fields are spread over two tables: CST and MVA are stored by identifier in
    // TB_EST_PRODUTO, while the rate, CST_PIS and CFOP are stored by stock id in TB_ESTOQUE.
    EXPECT_EQ(le(QStringLiteral("select ID_CTI || '|' || CST_PIS || '|' || CFOP from TB_ESTOQUE where "
                                "ID_ESTOQUE = %1")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("F01|01|5405"));
}

// Runs two rates through two combos. T01 must bring the fiscal-printer notice and C17 must not,
// whichever combo was left.
TEST_F(ProductFormControlsTest, FiscalPrinterRateWarnsOnLeavingEitherRate)
{
    const auto c = gravado(QStringLiteral("BISCOITO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    struct Caso
    {
        const char *cti;
        bool cfe, avisa;
    } casos[] = {{"T01", false, true}, {"T01", true, true}, {"C17", false, false}, {"C17", true, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.cti) + (caso.cfe ? " CF-e" : " NF-e"));
        hook->clear();
        // One exit handler serves both combos and learns from its flag which one was left, so the
        // flag must match the combo that was set.
        escolhe(caso.cfe ? form.abaTributos->dblTaxaCFe
                         : form.findChild<QComboBox *>(QStringLiteral("dblTaxa")),
                QString::fromLatin1(caso.cti));
        form.abaTributos->dblTaxa_UFExit(caso.cfe);
        // The empty check comes first because first() needs a non-empty list. Just the start of
        // the notice is compared, which leaves the rest of its wording free.
        const bool avisou = !hook->texts().isEmpty() &&
                            hook->texts().first().startsWith(QStringLiteral(
                                "Para que o sistema faça a tributação de acordo com a posição da alíquota "
                                "cadastrada na Impressora Fiscal"));
        EXPECT_EQ(avisou, caso.avisa);
    }
}

// The check digits decide the outcome. For 112223330001 the weighted sum is 102, remainder 3 by
// 11, giving 8; with that 8 added the sum is 120, remainder 10, giving 1. So the ending 81 is
// accepted and 80 is refused.
TEST_F(ProductFormControlsTest, ManufacturerCnpjIsCheckedAndFormattedOnLeaving)
{
    const auto c = gravado(QStringLiteral("PARAFUSO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    auto *cnpj = form.findChild<QLineEdit *>(QStringLiteral("EditCNPJFabricante"));
    ASSERT_TRUE(cnpj);
    struct Caso
    {
        // An accepted number is shown with its punctuation, and one already punctuated stays as it
        // is. A refused number keeps the text as typed so it can be corrected, and an empty edit
        // passes without a message.
        const char *digitado, *mostrado, *mensagem;
    } casos[] = {{"11222333000181", "11.222.333/0001-81", ""},
                 {"11.222.333/0001-81", "11.222.333/0001-81", ""},
                 {"11222333000180", "11222333000180", "CNPJ inválido."},
                 {"", "", ""}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        hook->clear();
        cnpj->setText(QString::fromUtf8(caso.digitado));
        form.abaTributos->EditCNPJFabricanteExit();
        EXPECT_EQ(cnpj->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
    }
    // The last case left the edit empty, so a valid number is entered again before saving. The
    // column receives the punctuated text, not the bare digits.
    cnpj->setText(QStringLiteral("11222333000181"));
    form.abaTributos->EditCNPJFabricanteExit();
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(le(QStringLiteral("select CNPJ_FABRICANTE from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("11.222.333/0001-81"));
}

// Changes the NCM of three products that differ in their stored query status. Status C leads to
// one audit row; A and an empty status lead to none, though the new NCM is saved in all three
// cases.
TEST_F(ProductFormControlsTest, NcmChangedAfterATaxRuleQueryIsAuditedBySave)
{
    // The parameter is switched on before a form is built. A false result is what the test expects
    // from a successful write.
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("IMENDES"), QStringLiteral("S"),
                                        QStringLiteral("IMENDES")));
    struct Caso
    {
        const char *nome, *status;
        bool audita;
    } casos[] = {{"consultado", "C", true}, {"alterado pelo usuario", "A", false}, {"sem consulta", "", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case stores a product of its own, such as "FEIJAO CONSULTADO", so the status left
        // by one case cannot reach the next.
        const auto c = gravado(QStringLiteral("FEIJAO %1").arg(QLatin1String(caso.nome)).toUpper(),
                               QString::fromLatin1(caso.status));
        // Emptied after the product is stored and before the form opens, so the count below covers
        // the form's save and not the preparation.
        exec(QStringLiteral("delete from TB_FUNC_AUDITORIA_SIS"));
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->setText(QStringLiteral("10063011"));
        ASSERT_TRUE(form.BitBtnOKClick());
        const int id = c.atual().idIdentificador;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")),
                  caso.audita ? 1 : 0);
        if (caso.audita) {
            // The audit text names the identifier and the old and new codes. The old one,
            // 10063021, comes from the product the fixture stored, so a change to that default
            // must be repeated here.
            EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")),
                      QStringLiteral("(CI) - %1 - COD_NCM 10063021 -> 10063011").arg(id));
            // The audited save also moves the status from C to A and stamps today's date. A is the
            // status for which the second case expects no audit row.
            EXPECT_EQ(le(QStringLiteral("select STATUS_IMENDES || '|' || iif(DATA_IMENDES = current_date, 1, 0) from "
                                        "TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                             .arg(id)),
                      QStringLiteral("A|1"));
        }
        EXPECT_EQ(le(QStringLiteral("select COD_NCM from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
                  QStringLiteral("10063011"));
    }
}


// Fills controls on two tabs in one form, saves, compares the stored columns, then opens a second
// form to see the same values come back. It ends by removing the supplier and inactivating the
// product.
TEST_F(ProductFormControlsTest, RegistrationFieldsAreSavedAndShownAgain)
{
    const auto c = gravado(QStringLiteral("GUARANA 2L"));
    {
        // The block destroys this form before the second one is made, so what the second shows
        // must come from the database.
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.resize(900, 1100);
        form.show();
        escolhe(form.abaCadastro->registro->dblGrupo, 901);
        // The subgroup list depends on the chosen group, so the group's handler has to run before
        // a subgroup can be picked. Without it the entry 911 might not be in the list.
        form.abaCadastro->registro->DSEST_GRUPODataChange();
        ASSERT_EQ(form.abaCadastro->registro->dblSubGrupo->count(),
                  2); // the empty choice and the group's subgroup
        escolhe(form.abaCadastro->registro->dblSubGrupo, 911);
        form.abaCadastro->registro->KvDBEditReferencia->setText(QStringLiteral("GUA-2L"));
        escolhe(form.abaCadastro->registro->dblFornec_preferencial, 951);
        // The position in the list is the stored value: index 3 is expected back as CONTROLEESP 3.
        // Its handler makes the Anvisa code edit visible, which needs the form to be shown for
        // isVisible to be true.
        form.abaCadastro->registro->rgControleEsp->setCurrentIndex(3);
        form.abaCadastro->registro->rgControleEspClick();
        EXPECT_TRUE(form.abaCadastro->registro->KvDBEditCodAnvisa->isVisible());
        form.abaCadastro->registro->KvDBEditCodAnvisa->setText(QStringLiteral("1234567890123"));
        form.abaCadastro->registro->KvDBEditPMC->setText(QStringLiteral("9,90"));
        form.abaCadastro->registro->DBRichEditObservacao->setPlainText(QStringLiteral("Manter refrigerado"));
        form.abaCadastro->registro->DBRichEditInfComplementar->setPlainText(
            QStringLiteral("Lote de fabrica 77"));
        escolhe(form.abaCadastro->registro->dblCFOP, QStringLiteral("5405"));
        form.abaCadastro->registro->KvDBEditPRC_ATACADO->setText(QStringLiteral("6,50"));
        form.abaCadastro->registro->KvDBEditQTD_ATACADO->setText(QStringLiteral("12"));
        form.abaCadastro->registro->rgTP_PRC_ATACADO->setCurrentIndex(2);
        escolhe(form.abaTributos->dblTaxaPartilha, QStringLiteral("C17"));
        escolhe(form.abaTributos->dblTaxaFCP, QStringLiteral("F01"));
        form.abaTributos->KvDBEditAliqInterna->setText(QStringLiteral("18,00"));
        escolhe(form.abaTributos->dblMotivoDeso, 1);
        form.findChild<QLineEdit *>(QStringLiteral("dbedtPRC_PROMOCIONAL"))->setText(QStringLiteral("5"));
        form.findChild<QCheckBox *>(QStringLiteral("chbxDiasSemana"))->setChecked(true);
        // The handler for the days box runs before the day and its times are filled, as it governs
        // whether the time edits are enabled.
        form.abaCadastro->registro->chbxDiasSemanaClick();
        form.findChild<QCheckBox *>(QStringLiteral("chbxSegunda"))->setChecked(true);
        // Position 1 goes with Monday: the row is expected back with the day "SEG". The Wednesday
        // box is paired with position 3 in the weekday test.
        form.abaCadastro->registro->meHoraInicio[1]->setText(QStringLiteral("08:00"));
        form.abaCadastro->registro->meHoraFim[1]->setText(QStringLiteral("12:30"));
        foto(&form, QStringLiteral("produto_cadastro_campos"));
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    const int id = c.atual().idIdentificador;
    // Pairs a query with the text it must return. %1 stands for the stock id and %2 for the
    // identifier, since the fields are spread over tables with different keys.
    struct Coluna
    {
        const char *sql, *valor;
    } colunas[] = {
        {"select ID_GRUPO || '|' || ID_SUBGRUPO from TB_ESTOQUE where ID_ESTOQUE = %1", "901|911"},
        {"select CONTROLEESP || '|' || COD_ANVISA || '|' || PMC from TB_ESTOQUE where ID_ESTOQUE = %1",
         "3|1234567890123|9.9000"},
        {"select cast(OBSERVACAO as varchar(100)) from TB_ESTOQUE where ID_ESTOQUE = %1", "Manter refrigerado"},
        {"select INFCOMPLEMENTAR from TB_ESTOQUE where ID_ESTOQUE = %1", "Lote de fabrica 77"},
        {"select CFOP from TB_ESTOQUE where ID_ESTOQUE = %1", "5405"},
        {"select PRC_ATACADO || '|' || QTD_ATACADO || '|' || TP_PRC_ATACADO from TB_ESTOQUE where ID_ESTOQUE "
         "= %1",
         "6.5000|12.0000|2"},
        {"select ID_CTI_PART || '|' || ID_CTI_FCP || '|' || ALIQINTERNA || '|' || ID_MOTIVO_DESO from "
         "TB_ESTOQUE where ID_ESTOQUE = %1",
         "C17|F01|18.0000|1"},
        {"select ID_FORNEC from TB_EST_FORNECEDOR where ID_ESTOQUE = %1", "951"},
        {"select REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %2", "GUA-2L"},
        {"select DIA || '|' || HR_INICIO || '|' || HR_FIM from TB_ESTOQUE_PRECOS_DIAS where ID_IDENTIFICADOR "
         "= %2",
         "SEG|08:00|12:30"},
    };
    // The marks are replaced by name rather than with arg, which fills the lowest-numbered mark
    // present. In a query holding just %2, a first arg with the stock id would land in the
    // identifier's place.
    for (const auto &col : colunas) {
        SCOPED_TRACE(col.sql);
        const QString sql = QString::fromUtf8(col.sql)
                                .replace(QLatin1String("%1"), QString::number(c.estoque.idEstoque))
                                .replace(QLatin1String("%2"), QString::number(id));
        EXPECT_EQ(le(sql), QString::fromUtf8(col.valor));
    }
    // Opened again the controls show what was stored.
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    // Reads the controls through the same kinds of values they were set with: data for the
    // look-ups, positions for the choices and formatted text for the edits.
    EXPECT_EQ(form.abaCadastro->registro->dblGrupo->currentData().toInt(), 901);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->currentData().toInt(), 911);
    EXPECT_EQ(form.abaCadastro->registro->dblFornec_preferencial->currentData().toInt(), 951);
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(), QStringLiteral("GUA-2L"));
    EXPECT_EQ(form.abaCadastro->registro->rgControleEsp->currentIndex(), 3);
    EXPECT_EQ(form.abaCadastro->registro->DBRichEditObservacao->toPlainText(),
              QStringLiteral("Manter refrigerado"));
    EXPECT_EQ(form.abaCadastro->registro->DBRichEditInfComplementar->toPlainText(),
              QStringLiteral("Lote de fabrica 77"));
    EXPECT_EQ(form.abaCadastro->registro->dblCFOP->currentData().toString(), QStringLiteral("5405"));
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditPRC_ATACADO->text(), QStringLiteral("6,50"));
    EXPECT_EQ(form.abaCadastro->registro->rgTP_PRC_ATACADO->currentIndex(), 2);
    EXPECT_EQ(form.abaTributos->dblTaxaPartilha->currentData().toString(), QStringLiteral("C17"));
    EXPECT_EQ(form.abaTributos->dblMotivoDeso->currentData().toInt(), 1);
    EXPECT_EQ(form.abaCadastro->registro->meHoraInicio[1]->text(), QStringLiteral("08:00"));
    EXPECT_EQ(form.abaCadastro->registro->meHoraFim[1]->text(), QStringLiteral("12:30"));
    // The time edit is enabled without a click on the days box, so opening a product with stored
    // weekday times must restore that state as well.
    EXPECT_TRUE(form.abaCadastro->registro->meHoraInicio[1]->isEnabled());
    EXPECT_TRUE(form.abaCadastro->registro->DBCheckBoxStatus->isChecked());

    // Delete in the preferred-supplier look-up leaves the product without one; unticking "Ativo" stores "I".
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the choice is already cleared when the save
    // below runs.
    QApplication::sendEvent(form.abaCadastro->registro->dblFornec_preferencial, &del);
    form.abaCadastro->registro->DBCheckBoxStatus->setChecked(false);
    // Setting the box by code does not emit clicked, so the click handler is called directly.
    form.abaCadastro->registro->DBCheckBoxStatusClick();
    ASSERT_TRUE(form.BitBtnOKClick());
    // Clearing the supplier must remove the link row itself; a row kept with an empty supplier
    // would still be counted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FORNECEDOR where ID_ESTOQUE = %1")
                        .arg(c.estoque.idEstoque)),
              0);
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_ESTOQUE where ID_ESTOQUE = %1").arg(c.estoque.idEstoque)),
              QStringLiteral("I"));
}

// The price is the purchase cost raised by the margin: 10,00 with 25 per cent gives 10,00 x 1,25 =
// 12,50, and a message announces it. A zero margin or a zero cost leaves the price alone without a
// message.
TEST_F(ProductFormControlsTest, WholesaleMarginGivesTheWholesalePrice)
{
    const auto c = gravado(QStringLiteral("CERVEJA LATA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    struct Caso
    {
        const char *custo, *margem, *precoAntes, *precoDepois, *mensagem;
    } casos[] = {
        {"10,00", "25", "", "12,50", "O preço de atacado será alterado automaticamente para R$ 12,50"},
        {"10,00", "0", "7,00", "7,00", ""},
        {"0", "25", "7,00", "7,00", ""},
        {"1000000000,00", "25", "7,00", "7,00", "Campo Custo de Compra inválido."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.custo) + " / " + caso.margem);
        hook->clear();
        form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCustoCompra"))->setText(QString::fromUtf8(caso.custo));
        form.abaCadastro->registro->KvDBEditMARGEM_LB_ATAC->setText(QString::fromUtf8(caso.margem));
        // The earlier price is set for each case, so the 12,50 computed by the first cannot be
        // mistaken for a result of the next.
        form.abaCadastro->registro->KvDBEditPRC_ATACADO->setText(QString::fromUtf8(caso.precoAntes));
        form.abaCadastro->registro->KvDBEditMARGEM_LB_ATACExit();
        EXPECT_EQ(form.abaCadastro->registro->KvDBEditPRC_ATACADO->text(),
                  QString::fromUtf8(caso.precoDepois));
        // Joining the messages checks their number and text together; no message gives an empty
        // string.
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
    }
}

// Covers two rules for the weekday times: what is accepted on leaving an edit, and how the edits
// follow the "Dias da Semana" box.
TEST_F(ProductFormControlsTest, WeekdayTimesAreCheckedOnLeavingAndFollowTheDaysBox)
{
    const auto c = gravado(QStringLiteral("PAO FRANCES"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    struct Caso
    {
        // Blanks count as zeros before the check: "8 :3 " becomes 80:30 and is refused for its
        // hour, while an edit with no digits becomes 00:00 and is accepted. 23:59 passes and 24:00
        // does not.
        const char *digitado, *mostrado;
        bool aceito;
    } casos[] = {{"08:30", "08:30", true}, {"8 :3 ", "80:30", false}, {"23:59", "23:59", true},
                 {"24:00", "24:00", false}, {"  :  ", "00:00", true}};
    // Position 3 is Wednesday, the day of the chbxQuarta box used further down.
    auto *edit = form.abaCadastro->registro->meHoraInicio[3];
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        hook->clear();
        edit->setText(QString::fromUtf8(caso.digitado));
        EXPECT_EQ(form.abaCadastro->registro->ValidaHorario(edit), caso.aceito);
        // The completed text stays in the edit even when refused, so the user sees the time that
        // the message is about.
        EXPECT_EQ(edit->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')),
                  caso.aceito ? QString() : QStringLiteral("Horário inválido!"));
    }
    // Unticking "Dias da Semana" unticks the days and keeps their times; ticking it again shows them.
    auto *dias = form.findChild<QCheckBox *>(QStringLiteral("chbxDiasSemana"));
    auto *quarta = form.findChild<QCheckBox *>(QStringLiteral("chbxQuarta"));
    // The days box is ticked and its handler run first, so that the Wednesday box and its time
    // start from the enabled state.
    dias->setChecked(true);
    form.abaCadastro->registro->chbxDiasSemanaClick();
    quarta->setChecked(true);
    edit->setText(QStringLiteral("08:00"));
    dias->setChecked(false);
    form.abaCadastro->registro->chbxDiasSemanaClick();
    EXPECT_FALSE(quarta->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    dias->setChecked(true);
    form.abaCadastro->registro->chbxDiasSemanaClick();
    // The time edit follows the days box and not its own day: Wednesday stays unticked here while
    // its edit is enabled again with 08:00.
    EXPECT_FALSE(quarta->isChecked());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("08:00"));
}

// Imitates the registrations opened by the shortcut buttons: rows are changed directly in the
// database, then the reload that follows such a visit is called.
TEST_F(ProductFormControlsTest, GroupSubgroupAndUnitShortcutsChooseWhatWasCreated)
{
    const auto c = gravado(QStringLiteral("LENTILHA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    EXPECT_FALSE(form.abaCadastro->registro->btnsubgrupo->isEnabled()); // no group yet
    // The single entry is the empty choice; subgroups are listed once a group is chosen.
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->count(), 1);
    escolhe(form.abaCadastro->registro->dblGrupo, 902);
    form.abaCadastro->registro->DSEST_GRUPODataChange();
    EXPECT_TRUE(form.abaCadastro->registro->btnsubgrupo->isEnabled());

    // A subgroup created in the registration is chosen at once.
    int antes = form.abaCadastro->registro->dblSubGrupo->count() - 1;
    // The new row has the highest id, but its description comes before "GRAOS" in alphabetical
    // order. A reload that simply took the last entry of an alphabetical list would choose the
    // wrong one.
    exec(QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (922, 902, "
                        "'ALGUMAS LEGUMINOSAS')"));
    form.abaCadastro->registro->recarregaSubGrupos(antes);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->currentData().toInt(), 922);
    // Deleted there, it leaves the product without subgroup.
    antes = form.abaCadastro->registro->dblSubGrupo->count() - 1;
    exec(QStringLiteral("delete from TB_EST_SUBGRUPO where ID_SUBGRUPO = 922"));
    form.abaCadastro->registro->recarregaSubGrupos(antes);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->currentData().toInt(), 0);

    // A new group becomes the product's and its (empty) subgroup list follows.
    antes = form.abaCadastro->registro->dblGrupo->count() - 1;
    exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (903, 'A GRANEL')"));
    // Group 903 has no subgroups, so the subgroup list must shrink to its empty choice. A list
    // left over from 902 would let the product keep a subgroup of another group.
    form.abaCadastro->registro->recarregaGrupos(antes);
    EXPECT_EQ(form.abaCadastro->registro->dblGrupo->currentData().toInt(), 903);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->count(), 1);

    // A unit created in the unit registration is chosen.
    exec(QStringLiteral("update or insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, STATUS) values "
                        "('SC', 'SACO', 1, 'A') matching (UNIDADE)"));
    form.abaCadastro->escolheUnidadeNova(QStringLiteral("SC"));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("dblUni_Medida"))->currentText(), QStringLiteral("SC"));
    ASSERT_TRUE(form.BitBtnOKClick());
    // The subgroup is null here, and joining a null would make the whole text null; coalesce turns
    // it into 0.
    EXPECT_EQ(le(QStringLiteral("select ID_GRUPO || '|' || coalesce(ID_SUBGRUPO, 0) || '|' || UNI_MEDIDA from "
                                "TB_ESTOQUE where ID_ESTOQUE = %1")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("903|0|SC"));
}

// The box is already unticked when the question appears, so No has to tick it again and Yes leaves
// it as it is. No comes first because Yes would leave the form in the inactive state.
TEST_F(ProductFormControlsTest, InactivatingAGridProductAsksFirst)
{
    const auto c = gradeGravada(QStringLiteral("CAMISETA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    for (int resposta : {platform::AnswerNo, platform::AnswerYes}) {
        SCOPED_TRACE(resposta == platform::AnswerYes ? "Yes" : "No");
        hook->clear();
        // The answer is queued before the handler runs, since the question is asked and answered
        // inside that call.
        hook->answers = {resposta};
        form.abaCadastro->registro->DBCheckBoxStatus->setChecked(false);
        form.abaCadastro->registro->DBCheckBoxStatusClick();
        EXPECT_EQ(perguntas(), QStringList{QStringLiteral("Deseja inativar todos os itens da grade deste produto?")});
        EXPECT_EQ(form.abaCadastro->registro->DBCheckBoxStatus->isChecked(), resposta == platform::AnswerNo);
    }
}

// The quantity comes from stock of the dismantled product: 100 units of BOI, of which the
// composition gives 30 per cent as CARNE MOIDA, make 30,0000.
TEST_F(ProductFormControlsTest, DismantlingQuantityShowsForAProductThatCompositionsGive)
{
    auto boi = produtoValido(QStringLiteral("BOI"));
    boi.atual().qtdAtual = Currency(100);
    ASSERT_TRUE(GravaProduto(boi, contexto()).sucesso);
    const auto carne = gravado(QStringLiteral("CARNE MOIDA"));
    {
        TFormCadEstoque form(conexao(), carne.estoque.idEstoque);
        // isVisible is false for any child of a form that is not shown. Without this call the
        // check would pass for the wrong reason.
        form.show();
        EXPECT_FALSE(form.abaCadastro->registro->edtQtdDesmontar->isVisible());
    }
    // The composition belongs to BOI, the product taken apart, and its item names CARNE MOIDA, the
    // product obtained. The form under test is opened for the item, not for the owner.
    exec(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, "
                        "CTRL_PERCENTUAL) values (1, %1, 'DESOSSA', 'A', 'S')")
             .arg(boi.atual().idIdentificador));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (1, %1, "
                        "30)")
             .arg(carne.atual().idIdentificador));
    TFormCadEstoque form(conexao(), carne.estoque.idEstoque);
    form.show();
    EXPECT_TRUE(form.abaCadastro->registro->edtQtdDesmontar->isVisible());
    EXPECT_EQ(form.abaCadastro->registro->edtQtdDesmontar->text(), QStringLiteral("30,0000"));
    hook->clear();
    // The button's click runs its handler at once, so the message is already recorded. It must
    // name the product that the quantity comes from.
    form.findChild<QPushButton *>(QStringLiteral("btnInfoQtdDesmontar"))->click();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("BOI")));
}

// A tab holding rows that a close without saving would lose.
class AbaComLinhasPendentes : public TExtensaoFormProduto
{
public:
    // Showing and saving do nothing and validation accepts, so the closing question is the sole
    // effect this tab has on the form.
    void mostra(const TCadastroProduto &) override {}
    bool valida(TCadastroProduto &) override { return true; }
    void etapas(TContextoGravacaoProduto &) override {}
    QString perguntaAoFechar() const override { return QStringLiteral("Linhas não salvas. Deseja continuar?"); }
};

TEST_F(ProductFormControlsTest, ClosingWithoutSavingAsksTheTabsWithPendingRows)
{
    // The factory is registered before a form is made and builds a new tab object for the form it
    // is given, so both forms below get their own.
    RegistraExtensaoFormProduto(QStringLiteral("zz_pendentes"), [](TFormCadEstoque &) {
        return std::unique_ptr<TExtensaoFormProduto>(new AbaComLinhasPendentes);
    });
    const auto c = gravado(QStringLiteral("PIZZA"));
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.show();
        hook->answers = {platform::AnswerNo};
        // reject is the path of closing without saving. With No it must return with the form still
        // open, which is why the same form can be closed again with Yes.
        form.reject();
        EXPECT_TRUE(form.isVisible()); // No keeps the form open with its data
        EXPECT_EQ(perguntas(), QStringList{QStringLiteral("Linhas não salvas. Deseja continuar?")});
        hook->answers = {platform::AnswerYes};
        form.reject();
        EXPECT_FALSE(form.isVisible());
    }
    {
        // A save by OK closes without the question.
        hook->clear();
        // The pending tab is still registered, so the absence of a question comes from the save
        // and not from a missing tab.
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.show();
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_TRUE(perguntas().isEmpty());
        EXPECT_FALSE(form.isVisible());
    }
    // The registration outlives the test, so an empty factory takes its place under the same name.
    // Otherwise later tests would meet the closing question.
    RegistraExtensaoFormProduto(QStringLiteral("zz_pendentes"), {});
}

// Checks the button on a new product and on a stored one, then what the report receives: the
// product's identifier, the ids of the list the form came from and the history flag.
TEST_F(ProductFormControlsTest, HistoryOpensTheMovementReportOfTheIdentifier)
{
    const auto c = gravado(QStringLiteral("SABAO EM PO"));
    {
        TFormCadEstoque novo(conexao(), 0);
        EXPECT_FALSE(novo.BitBtnHistorico->isEnabled());
        // This form was not shown, so isVisible would be false for any child. isVisibleTo tells
        // whether the button would appear if the form were.
        EXPECT_FALSE(novo.btnFuncoesIMendes->isVisibleTo(&novo)); // the service is not in use
    }
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    // The form asks this callback for the ids of the product list, so the test can stand in for
    // the list with 7 and 8.
    form.identificadoresDaLista = [] { return QList<int>{7, 8}; };
    EXPECT_TRUE(form.BitBtnHistorico->isEnabled());
    // The starting values differ from the expected ones, so the checks fail if the report does not
    // open.
    int identificador = -1;
    QList<int> lista;
    bool historico = false;
    // Queued before the click because the click blocks while the report is open; this runs in the
    // report's own event loop. The captured locals stay alive, as the click returns within this
    // scope.
    QTimer::singleShot(0, [&] {
        auto *rel = qobject_cast<TformRelMovItemFast *>(QApplication::activeModalWidget());
        if (!rel)
            return;
        identificador = rel->iIDIdentificador;
        lista = rel->identificadoresFiltrados;
        historico = rel->bHistorico;
        foto(rel, QStringLiteral("produto_historico"));
        rel->reject();
    });
    form.BitBtnHistoricoClick();
    EXPECT_EQ(identificador, c.atual().idIdentificador);
    // The parentheses keep the macro from reading the comma in the list as one between its own
    // arguments.
    EXPECT_EQ(lista, (QList<int>{7, 8}));
    EXPECT_TRUE(historico);
}

// With the service switched on the button is visible, and its dialog opens over the form. Once the
// dialog is dismissed the product form must be closed too.
TEST_F(ProductFormControlsTest, TaxRuleServiceFunctionsOpenAndCloseTheForm)
{
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("IMENDES"), QStringLiteral("S"),
                                        QStringLiteral("IMENDES")));
    const auto c = gravado(QStringLiteral("ACUCAR"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.show();
    ASSERT_TRUE(form.btnFuncoesIMendes->isVisible());
    bool abriu = false;
    // The helper rejects the dialog after this callback, which lets the click below return.
    aoAbrir<TFormFuncoesIMendes>([&](TFormFuncoesIMendes &) { abriu = true; });
    form.btnFuncoesIMendesClick();
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(form.isVisible());
}

// The purchase cost gives way to the service cost for a service item, but the service cost and its
// note show just when the rental parameter is "S". Both values of the parameter are tried on new
// products.
TEST_F(ProductFormControlsTest, ServiceCostShowsWithTheRentalParameterAndIsSaved)
{
    for (const bool exibe : {false, true}) {
        SCOPED_TRACE(exibe);
        EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("LOCACAO_EXIBIR_CUSTO_DO_SERV"),
                                            exibe ? QStringLiteral("S") : QStringLiteral("N"),
                                            QStringLiteral("LOCACAO")));
        TFormCadEstoque form(conexao(), 0);
        form.resize(900, 900);
        form.show();
        auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
        // The type is set by code and focus does not move, so the exit handler that rearranges the
        // cost fields is called by hand.
        tipo->setCurrentIndex(tipo->findData(kTipoItemServico));
        form.dblEST_TIPO_ITEM_SISExit();
        auto *compra = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCustoCompra"));
        EXPECT_FALSE(compra->isVisible());
        EXPECT_EQ(form.abaCadastro->fiscais->KvDBEditCustoServico->isVisible(), exibe);
        EXPECT_EQ(form.abaCadastro->fiscais->lblCustoServico->isVisible(), exibe);
        if (!exibe)
            continue;
        EXPECT_EQ(form.abaCadastro->fiscais->lblCustoServico->text(),
                  QStringLiteral("*Utilizado no módulo Locação"));
        foto(&form, QStringLiteral("produto_servico_custo"));
        form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->setText(QStringLiteral("LOCACAO BETONEIRA"));
        form.abaCadastro->fiscais->KvDBEditCustoServico->setText(QStringLiteral("35,5"));
        // The result is not checked because this save is refused for lack of a rate. The cost must
        // have reached the form's record all the same: "35,5" is read as 35.5.
        form.BitBtnOKClick();
        EXPECT_EQ(form.cadastro().estoque.prcCusto, Currency::fromDouble(35.5));
        // Back to goods on a new product: the purchase cost edit shows again (on the first page; the refused
        // save brought forward the page of the rate it asks for).
        tipo->setCurrentIndex(tipo->findData(0));
        form.dblEST_TIPO_ITEM_SISExit();
        form.paginas()->setCurrentWidget(form.abaCadastro);
        EXPECT_TRUE(compra->isVisible());
        EXPECT_FALSE(form.abaCadastro->fiscais->KvDBEditCustoServico->isVisible());
    }
}

// The item type a new product starts with stays until one is chosen: a stray key typed on it does not move it
// on to the next type with that letter ("00 - ..." to "01 - MATÉRIA-PRIMA").
TEST_F(ProductFormControlsTest, AStrayKeyOnTheItemTypeKeepsIt)
{
    TFormCadEstoque form(conexao(), 0);
    form.resize(900, 900);
    form.show();
    form.activateWindow();
    // Focus and typed keys go to the active window, so the test waits for activation before it
    // sends any.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    ASSERT_NE(tipo, nullptr);
    const int mercadoria = tipo->findData(0);
    ASSERT_GE(mercadoria, 0);
    // The first key typed below is "0", so the entry must start with that character. Otherwise the
    // key would have nothing to match and the test would prove little.
    ASSERT_TRUE(tipo->itemText(mercadoria).startsWith(QStringLiteral("0")))
        << tipo->itemText(mercadoria).toStdString();
    tipo->setCurrentIndex(mercadoria);
    form.dblEST_TIPO_ITEM_SISExit();
    tipo->setFocus();
    for (const Qt::Key tecla : {Qt::Key_0, Qt::Key_Q}) {
        // A combo's usual keyboard search would look for the next entry beginning with the typed
        // character. Both the current entry and, after the loop, the form's record must still hold
        // type 0.
        QTest::keyClick(tipo, tecla);
        EXPECT_EQ(tipo->currentData().toInt(), 0) << tipo->currentText().toStdString();
    }
    EXPECT_EQ(form.cadastro().estoque.idTipoItem, 0);
}

// Tests the key rules as plain functions, without a form: the kind of control and the key decide
// the move.
TEST_F(ProductFormControlsTest, FormKeysRules)
{
    struct Caso
    {
        // Enter moves on from edits, closed combos, the active box and other controls, and is left
        // to search edits, buttons, texts, grids, check boxes and open combos. Arrows move between
        // controls from the edits, while combos and grids keep them for their own rows.
        int tecla;
        ControleTecla controle;
        AcaoTecla acao;
    } casos[] = {
        {Qt::Key_Return, ControleTecla::Edit, AcaoTecla::ProximoControle},
        {Qt::Key_Enter, ControleTecla::Combo, AcaoTecla::ProximoControle},
        {Qt::Key_Return, ControleTecla::CaixaAtivo, AcaoTecla::ProximoControle},
        {Qt::Key_Return, ControleTecla::Outro, AcaoTecla::ProximoControle},
        {Qt::Key_Return, ControleTecla::EditSimples, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::Botao, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::Texto, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::Grade, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::CaixaMarcacao, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::ComboAberto, AcaoTecla::Nenhuma},
        {Qt::Key_Down, ControleTecla::Edit, AcaoTecla::ProximoControle},
        {Qt::Key_Up, ControleTecla::EditSimples, AcaoTecla::ControleAnterior},
        {Qt::Key_Down, ControleTecla::Combo, AcaoTecla::Nenhuma},
        {Qt::Key_Up, ControleTecla::Grade, AcaoTecla::Nenhuma},
        {Qt::Key_A, ControleTecla::Edit, AcaoTecla::Nenhuma},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tecla << '/' << int(c.controle));
        EXPECT_EQ(AcaoTeclaFormularioProduto(c.tecla, c.controle), c.acao);
    }
    // The notes: Enter, Enter moves; Enter, a letter, Enter does not.
    bool primeiro = false;
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    EXPECT_TRUE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_A, primeiro));
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    // Characters refused while typing, by their text: these five and some Latin-1 signs. An empty
    // text, as keys without a character give, is accepted, and so is an accented letter.
    for (const char *recusado : {"\"", "&", "<", ">", "|"})
        EXPECT_TRUE(CaractereRecusadoDigitado(QString::fromLatin1(recusado))) << recusado;
    for (const char16_t sinal : {u'\u00a2', u'\u00a7', u'\u00b0', u'\u00ba', u'\u00d7'})
        EXPECT_TRUE(CaractereRecusadoDigitado(QString(QChar(sinal))));
    for (const char *aceito : {"a", "7", "-", "", "\xc3\xa7"})
        EXPECT_FALSE(CaractereRecusadoDigitado(QString::fromUtf8(aceito))) << aceito;
    EXPECT_FALSE(CaractereRecusadoDigitado(QString(QChar(0x20ac)))); // above Latin-1
    // No value means there is nothing to warn about.
    EXPECT_FALSE(DicaCaracteresDescricao(QStringLiteral("ARROZ 5KG")));
    const auto dica = DicaCaracteresDescricao(QStringLiteral("ARROZ & FEIJAO"));
    // Stops the test here if there is no tip, since reading an empty optional is undefined.
    ASSERT_TRUE(dica);
    EXPECT_EQ(dica->first, QStringLiteral("Verifique"));
    EXPECT_EQ(dica->second, QStringLiteral("Caracteres inválidos encontrados"));
}

// The column takes A and I, in capitals even when typed small. Backspace and Enter pass unchanged
// so that editing still works.
TEST_F(ProductFormControlsTest, SerialCompositionColumnKeyRules)
{
    struct Caso
    {
        int tecla;
        const char *texto;
        // The text handed on to the column, or no value when the key is dropped.
        std::optional<QString> passa;
    } casos[] = {
        {Qt::Key_A, "a", QStringLiteral("A")},     {Qt::Key_A, "A", QStringLiteral("A")},
        {Qt::Key_I, "i", QStringLiteral("I")},     {Qt::Key_I, "I", QStringLiteral("I")},
        {Qt::Key_Backspace, "\b", QStringLiteral("\b")}, {Qt::Key_Return, "\r", QStringLiteral("\r")},
        {Qt::Key_Enter, "\r", QStringLiteral("\r")}, {Qt::Key_V, "v", std::nullopt},
        {Qt::Key_N, "N", std::nullopt},            {Qt::Key_1, "1", std::nullopt},
        {Qt::Key_Space, " ", std::nullopt},        {Qt::Key_Tab, "\t", std::nullopt},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(TeclaColunaComposicaoSerial(caso.tecla, QString::fromLatin1(caso.texto)), caso.passa);
    }
}

// Sends real key events to the controls, so the form's event handling is tested along with the
// rules checked above as functions.
TEST_F(ProductFormControlsTest, FormKeysOnTheControls)
{
    const auto c = gravado(QStringLiteral("FEIJAO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    QApplication::setActiveWindow(&form);
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"));
    auto *obs = form.findChild<QPlainTextEdit *>(QStringLiteral("DBRichEditObservacao"));
    auto *infNfe = form.findChild<QPlainTextEdit *>(QStringLiteral("DBRichEditInfComplementar"));
    ASSERT_TRUE(descricao && obs && infNfe);

    // Typed refused characters are dropped from the description and the notes.
    descricao->setFocus();
    descricao->setText(QStringLiteral("FEIJAO"));
    descricao->end(false);
    // Of the four characters typed, the space and the 1 stay while & and < are dropped, which
    // turns "FEIJAO" into "FEIJAO 1".
    QTest::keyClicks(descricao, QStringLiteral(" &<1"));
    EXPECT_EQ(descricao->text(), QStringLiteral("FEIJAO 1"));
    for (auto *texto : {obs, infNfe}) {
        SCOPED_TRACE(texto->objectName().toStdString());
        texto->setFocus();
        texto->setPlainText(QString());
        // Typed one by one as the keyboard sends them (the Latin-1 signs too).
        for (const QChar ch : QString::fromUtf8("a<b|c\"d&e>f\xc2\xb0g\xc3\x97h\xc2\xa7\xc3\xa7")) {
            // The key code is unknown and just the text identifies the character, so the form has
            // to judge by the text. The eight refused signs disappear and the letters between them
            // remain in order.
            QTest::sendKeyEvent(QTest::Press, texto, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, texto, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(texto->toPlainText(), QString::fromUtf8("abcdefgh\xc3\xa7"));
    }

    // Enter in the description moves to the next control; Down and Up too.
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Return);
    // Which control comes next is left open; the check is that the focus has left the description.
    EXPECT_NE(QApplication::focusWidget(), descricao);
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), descricao);
    auto *preco = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"));
    preco->setFocus();
    QTest::keyClick(preco, Qt::Key_Up);
    EXPECT_NE(QApplication::focusWidget(), preco);

    // Enter in a search edit runs its search and stays.
    mostraPagina(form, QStringLiteral("Lotes"));
    // The page is brought forward first because a control on a hidden page cannot take the focus.
    form.abaLotes->EditBuscaLote->setFocus();
    form.abaLotes->EditBuscaLote->setText(QStringLiteral("L1"));
    hook->clear();
    QTest::keyClick(form.abaLotes->EditBuscaLote, Qt::Key_Return);
    // Exactly one message shows that Enter ran the search once. The focus check that follows shows
    // that the same key did not also move to the next control.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O lote \"L1\" não foi encontrado.")});
    EXPECT_EQ(QApplication::focusWidget(), form.abaLotes->EditBuscaLote)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

    // The notes and the NF-e item text: one Enter inserts a line, a second one right after it moves on;
    // another key between the two keeps the second Enter in the text.
    mostraPagina(form, QStringLiteral("Cadastro"));
    for (auto *texto : {obs, infNfe}) {
        SCOPED_TRACE(texto->objectName().toStdString());
        texto->setPlainText(QStringLiteral("abc"));
        texto->setFocus();
        texto->moveCursor(QTextCursor::End);
        // The first-Enter flag is shared between the text controls and outlasts a key press, so it
        // is reset to keep earlier keys from turning the first Enter into a second one.
        shared::PrimeiroEnterEmTexto = false;
        // The text grows from "abc" to "abc\n", then "abc\nx", then "abc\nx\n". The x separates
        // the two Enters, so the focus stays; the next Enter directly follows another and moves on
        // without adding a line.
        QTest::keyClick(texto, Qt::Key_Return);
        QTest::keyClick(texto, Qt::Key_X);
        QTest::keyClick(texto, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), texto);
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("abc\nx\n"));
        QTest::keyClick(texto, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), texto);
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("abc\nx\n"));
    }

    // Ctrl+Left with "Anterior" disabled does nothing; F1 is taken by the form.
    form.findChild<QPushButton *>(QStringLiteral("BitBtnAnterior"))->setEnabled(false);
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Left, Qt::ControlModifier);
    // The key combination must not close or replace the form when the button it stands for is
    // disabled.
    EXPECT_TRUE(form.isVisible());
}

// Pasting bypasses the filter on typed keys, so the description is looked at again when a key is
// released, and a tip warns instead of the text being changed.
TEST_F(ProductFormControlsTest, PastedDescriptionWithRefusedCharactersShowsTheTip)
{
    TFormCadEstoque form(conexao(), 0);
    form.resize(900, 900);
    form.show();
    QApplication::setActiveWindow(&form);
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"));
    descricao->setFocus();
    descricao->setText(QStringLiteral("ARROZ & FEIJAO")); // as pasted
    // The text was set by code, so releasing Ctrl+V is what makes the form examine it.
    QTest::keyRelease(descricao, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Caracteres inválidos encontrados")))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Verifique")));
    descricao->setText(QStringLiteral("ARROZ E FEIJAO"));
    // The corrected description is examined on the next release, which must take the tip away.
    QTest::keyRelease(descricao, Qt::Key_E);
    // The tip fades out.
    for (int i = 0; i < 50 && QToolTip::isVisible(); ++i)
        QTest::qWait(50);
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
} // namespace tavil::test

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/header_caption.h"
#include "platform/ui/kv_db_edit.h"
#include "support/widget_overlaps.h"

using namespace tavil::platform;
using namespace tavil::platform::dataset;
using namespace tavil::platform::ui;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "test_platform_ui_controls";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals (the input devices of the simulated keys) go after it.
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// A window with one record of a float, a currency and a text field, and a list of three groups.
class Controls : public ::testing::Test
{
protected:
    ClientDataSet cds;
    ClientDataSet grupos;
    DataSource *ds = nullptr;
    DataSource *dsGrupos = nullptr;
    std::unique_ptr<QWidget> janela;

    void SetUp() override
    {
        app();
        cds.addField("VALOR", ftFloat);
        cds.addField("PRECO", ftBCD);
        cds.addField("NOME", ftString, 40);
        cds.addField("ID_GRUPO", ftInteger);
        cds.createDataSet();
        cds.append();
        cds.post();
        grupos.addField("ID_GRUPO", ftInteger);
        grupos.addField("DESCRICAO", ftString, 20);
        grupos.createDataSet();
        for (int i = 1; i <= 3; ++i) {
            grupos.append();
            grupos.fieldByName("ID_GRUPO").setAsInteger(i * 10);
            grupos.fieldByName("DESCRICAO").setAsString(QStringLiteral("Grupo %1").arg(i));
            grupos.post();
        }
        janela = std::make_unique<QWidget>();
        new QVBoxLayout(janela.get());
        ds = new DataSource(janela.get());
        ds->setDataSet(&cds);
        dsGrupos = new DataSource(janela.get());
        dsGrupos->setDataSet(&grupos);
    }

    void TearDown() override { janela.reset(); }

    template <class T> T *add(const QString &field = QString())
    {
        auto *w = new T(janela.get());
        janela->layout()->addWidget(w);
        if constexpr (std::is_base_of_v<DBEdit, T>) {
            if (!field.isEmpty()) {
                w->setDataSource(ds);
                w->setDataField(field);
            }
        }
        return w;
    }

    void show()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
};

} // namespace

TEST_F(Controls, KvDBEditNormalisesWhatIsTyped)
{
    auto *valor = add<TKvDBEdit>("VALOR");
    auto *preco = add<TKvDBEdit>("PRECO");
    auto *nome = add<TKvDBEdit>("NOME");
    show();
    struct Case
    {
        DBEdit *edit;
        const char *typed;
        QString expected;
    } cases[] = {
        {valor, "1.5", "1,5"},
        {valor, "1e3", "13"},
        {valor, "2E4", "24"},
        {preco, "1.5", "1.5"}, // only float fields are filtered
        {nome, "D'Avila", QString::fromUtf8("D´Avila")},
    };
    for (const Case &c : cases) {
        c.edit->setFocus();
        c.edit->selectAll();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), c.expected) << c.typed;
    }
    // without a field every character passes the filter
    for (const char *c : {".", "e", "E", "'"})
        EXPECT_EQ(FiltraTeclaCampo(nullptr, QString::fromLatin1(c), true), QString::fromLatin1(c));
    // typing put the dataset into edit state; leaving the edit wrote the field
    EXPECT_EQ(cds.state(), DataSetState::Edit);
    nome->setFocus();
    valor->setFocus();
    valor->selectAll();
    QTest::keyClicks(valor, "1234.56");
    nome->setFocus();
    EXPECT_DOUBLE_EQ(cds.fieldByName("VALOR").asFloat(), 1234.56);
    EXPECT_EQ(cds.fieldByName("NOME").asString(), QString::fromUtf8("D´Avila"));
    cds.cancel();
    EXPECT_EQ(nome->text(), QString());
}

TEST_F(Controls, ReadOnlyWithoutAutoEdit)
{
    auto *nome = add<TKvDBEdit>("NOME");
    ds->setAutoEdit(false);
    show();
    nome->setFocus();
    QTest::keyClicks(nome, "abc");
    EXPECT_EQ(nome->text(), QString());
    EXPECT_EQ(cds.state(), DataSetState::Browse);
    cds.edit();
    QTest::keyClicks(nome, "abc");
    EXPECT_EQ(nome->text(), "abc");
}

TEST_F(Controls, ColorEditTakesItsColourWhileFocused)
{
    auto *cor = add<TKvColorDBEdit>("NOME");
    auto *outro = add<TKvDBEdit>("VALOR");
    cor->setEditColor(13291711);
    show();
    outro->setFocus();
    cor->setColor(0x00FF00); // changed by the program while unfocused
    cor->setFocus();
    EXPECT_EQ(cor->Color(), 13291711);
    QTest::keyClicks(cor, "a'1.5e");
    EXPECT_EQ(cor->text(), "a'1.5e"); // text field: only the float rule, which does not apply
    outro->setFocus();
    EXPECT_EQ(cor->Color(), 0x00FF00);
}

TEST_F(Controls, LookupComboBoxFiresOnChangeForEveryKeyChange)
{
    auto *combo = add<TKvDBLookupComboBox>();
    combo->setListSource(dsGrupos);
    combo->setKeyField("ID_GRUPO");
    combo->setListField("DESCRICAO");
    combo->setDataSource(ds);
    combo->setDataField("ID_GRUPO");
    QSignalSpy spy(combo, &TKvDBLookupComboBox::OnChange);
    EXPECT_EQ(combo->count(), 3);

    combo->setKeyValue(20); // by the program
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QObject *>(), combo);
    EXPECT_EQ(combo->currentText(), "Grupo 2");
    EXPECT_EQ(cds.fieldByName("ID_GRUPO").asInteger(), 20);

    cds.fieldByName("ID_GRUPO").setAsInteger(30); // the linked field changing
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(combo->currentText(), "Grupo 3");
    combo->setKeyValue(30); // no change, no event
    EXPECT_EQ(spy.count(), 2);
    cds.cancel();
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(combo->currentIndex(), -1);

    auto *semEvento = add<DBLookupComboBox>();
    semEvento->setListSource(dsGrupos);
    semEvento->setKeyField("ID_GRUPO");
    semEvento->setListField("DESCRICAO");
    semEvento->setKeyValue(10);
    EXPECT_EQ(semEvento->currentText(), "Grupo 1");

    auto *ext = add<TDBLookupComboBoxExt>();
    EXPECT_EQ(ext->BorderColor(), 8421504);
}

TEST_F(Controls, GridFollowsTheCursorBothWays)
{
    auto *grade = add<DBGrid>();
    grade->setDataSource(dsGrupos);
    grade->setColumns({{"DESCRICAO", QString::fromUtf8("Descrição"), 200, true}});
    show();
    EXPECT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(grade->columnTitle(0), QString::fromUtf8("Descrição"));
    grupos.first();
    EXPECT_EQ(grade->currentIndex().row(), 0);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(grupos.recNo(), 2);
    grupos.last();
    EXPECT_EQ(grade->currentIndex().row(), 2);
    grupos.append();
    EXPECT_EQ(grade->model()->rowCount(), 4);
    grupos.cancel();
    EXPECT_EQ(grade->model()->rowCount(), 3);
}

// A grid's columns at the width they take without one of their own: each caption whole in the header's bold
// font (a one-letter status, a three-letter unit), each date and time whole, before and after the list is
// read again.
TEST_F(Controls, GridColumnsHoldTheirCaptionsAndValuesAtTheDefaultWidth)
{
    ClientDataSet estoque;
    estoque.addField("STATUS", ftString, 1).setDisplayLabel(QString::fromUtf8("Situação"));
    estoque.addField("UNIDADE", ftString, 3).setDisplayLabel(QStringLiteral("Unidade"));
    estoque.addField("DT_EMISSAO", ftDate).setDisplayLabel(QString::fromUtf8("Emissão"));
    estoque.addField("HR_SAIDA", ftTime).setDisplayLabel(QString::fromUtf8("Hora Saída"));
    estoque.addField("QTD", ftInteger).setDisplayLabel(QStringLiteral("Qtd"));
    estoque.createDataSet();
    estoque.append();
    estoque.fieldByName("STATUS").setAsString(QStringLiteral("A"));
    estoque.fieldByName("UNIDADE").setAsString(QStringLiteral("UN"));
    estoque.fieldByName("DT_EMISSAO").setValue(QDate(2027, 1, 2));
    estoque.fieldByName("HR_SAIDA").setValue(QTime(23, 58, 59));
    estoque.fieldByName("QTD").setValue(88888888);
    estoque.post();
    auto *fonte = new DataSource(janela.get());
    fonte->setDataSet(&estoque);
    auto *grade = add<DBGrid>();
    grade->setDataSource(fonte);
    // the browse's look: the grid's font, then a bold header
    QFont titulo = grade->horizontalHeader()->font();
    titulo.setBold(true);
    grade->horizontalHeader()->setFont(titulo);
    janela->resize(1000, 300);
    show();
    EXPECT_EQ(tavil::test::SobreposicoesJanela(janela.get()).join(u'\n').toStdString(), "");
    // an order marker put before a caption widens its column
    grade->setColumnTitle(0, QString::fromUtf8("» Situação"));
    EXPECT_EQ(tavil::test::SobreposicoesJanela(janela.get()).join(u'\n').toStdString(), "");
}

// A plain table whose columns keep the view's default width: once fitted, its captions, the values of the
// rows it is filled with after it shows and a stretched last column squeezed by the others are whole; a
// column the user widened stays as wide.
TEST_F(Controls, FittedTableColumnsHoldTheirCaptionsAndTheValuesFilledLater)
{
    auto *tabela = add<QTableWidget>();
    tabela->setColumnCount(3);
    tabela->setHorizontalHeaderLabels({QStringLiteral("Código de Barras"),
                                       QString::fromUtf8("Taxa ICMS/ISS - CFe (NFCe/SAT/MFE)"),
                                       QStringLiteral("Plano de Contas")});
    tabela->horizontalHeader()->setStretchLastSection(true);
    janela->resize(400, 200);
    show();
    ASSERT_FALSE(tavil::test::SobreposicoesJanela(janela.get()).isEmpty()) << "the fixture shows no cut";
    FitColumnsToContents(tabela);
    tabela->setColumnWidth(0, 260);
    tabela->setRowCount(1);
    tabela->setItem(0, 0, new QTableWidgetItem(QStringLiteral("7891234567895")));
    tabela->setItem(0, 1, new QTableWidgetItem(QStringLiteral("PARAFUSO SEXTAVADO DO CENSO 3/8 X 2")));
    QCoreApplication::processEvents();
    EXPECT_EQ(tavil::test::SobreposicoesJanela(janela.get()).join(u'\n').toStdString(), "");
    EXPECT_EQ(tabela->columnWidth(0), 260);
}

/*
 * Drives an in-memory ClientDataSet through editing, change tracking, searching, ordering and
 * filtering, and checks what its data source and grid model report. Most tests start from a Lista,
 * whose rows are posted and then merged so that the change log is empty. Values can be set only
 * between edit, insert or append and the post or cancel that ends it. Two tests compare the view
 * that a post updates in place with the one rebuilt from scratch, and the last compares the typed
 * setters with setValue.
 */
#include "platform/dataset/client_dataset.h"

#include <cstring>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/dataset_model.h"

using namespace tavil::platform;
using namespace tavil::platform::dataset;

namespace {

// An in-memory list of code, description and price, created empty and filled by appends.
struct Lista
{
    ClientDataSet cds;
    // Each row goes through the same append, set and post that the tests use, so the fields must
    // be added and the dataset created first.
    Lista(std::initializer_list<std::tuple<int, const char *, double>> rows)
    {
        cds.addField(QStringLiteral("CODIGO"), ftInteger);
        cds.addField(QStringLiteral("DESCRICAO"), ftString, 10);
        cds.addField(QStringLiteral("PRECO"), ftBCD);
        cds.createDataSet();
        for (const auto &[c, d, p] : rows) {
            cds.append();
            cds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(c);
            cds.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromUtf8(d));
            cds.fieldByName(QStringLiteral("PRECO")).setAsFloat(p);
            cds.post();
        }
        // Turns the appended rows into the starting point: changeCount becomes 0, and a later
        // cancelUpdates goes back to these rows, not to an empty list.
        cds.mergeChangeLog();
    }
    // Reads column 1, DESCRICAO, by row number, so the result is in the order of the current view
    // and holds only the rows a filter lets through.
    QStringList descricoes()
    {
        QStringList out;
        for (int r = 0; r < cds.recordCount(); ++r)
            out << cds.valueAt(r, 1).toString();
        return out;
    }
};

} // namespace

TEST(ClientDataSet, StatesAndChangeLog)
{
    Lista l{{1, "Arroz", 10.5}, {2, "Feijão", 7.25}, {3, "Óleo", 6}};
    ClientDataSet &cds = l.cds;
    EXPECT_EQ(cds.state(), DataSetState::Browse);
    EXPECT_EQ(cds.recordCount(), 3);
    EXPECT_EQ(cds.changeCount(), 0);

    // a value can only be set while editing
    EXPECT_THROW(cds.fieldByName("DESCRICAO").setAsString("x"), DataSetError);

    // Record numbers start at 1, so this is the second row, while valueAt counts rows from 0.
    cds.setRecNo(2);
    cds.edit();
    EXPECT_EQ(cds.state(), DataSetState::Edit);
    cds.fieldByName("DESCRICAO").setAsString("Feijão preto muito longo"); // cut at the size
    // The size counts characters and not UTF-8 bytes: the result has ten characters but eleven
    // bytes.
    EXPECT_EQ(cds.fieldByName("DESCRICAO").asString(), QString::fromUtf8("Feijão pre"));
    cds.cancel();
    EXPECT_EQ(cds.fieldByName("DESCRICAO").asString(), QString::fromUtf8("Feijão"));
    EXPECT_EQ(cds.changeCount(), 0);

    cds.edit();
    // The text may carry grouping dots; the stored amount is exact, and reading it back as text
    // gives no grouping.
    cds.fieldByName("PRECO").setAsString("1.234,56");
    cds.post();
    EXPECT_EQ(cds.fieldByName("PRECO").asCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(cds.fieldByName("PRECO").asString(), QStringLiteral("1234,56"));
    cds.first();
    cds.deleteRecord();
    cds.append();
    cds.fieldByName("CODIGO").setAsInteger(4);
    cds.post();
    // One update, one deletion and one insertion are pending; the abandoned edit further up left
    // no entry.
    ASSERT_EQ(cds.changeCount(), 3);
    auto changes = cds.changes();
    // The deletion comes first although the update was made before it, so the list does not follow
    // the order of the operations. The old values keep the code of the removed record.
    EXPECT_EQ(changes[0].kind, Change::Delete);
    EXPECT_EQ(changes[0].oldValues[0].toLongLong(), 1);
    EXPECT_EQ(changes[1].kind, Change::Update);
    EXPECT_EQ(changes[2].kind, Change::Insert);

    cds.cancelUpdates();
    EXPECT_EQ(cds.changeCount(), 0);
    // The deleted row returns to its old place, the edited one gets its old values and the
    // appended one is gone.
    EXPECT_EQ(l.descricoes(), (QStringList{"Arroz", QString::fromUtf8("Feijão"), QString::fromUtf8("Óleo")}));
}

TEST(ClientDataSet, InsertCancelAndInvalidText)
{
    Lista l{{1, "A", 1}};
    ClientDataSet &cds = l.cds;
    cds.append();
    EXPECT_EQ(cds.recordCount(), 2); // the new record shows at once
    // A text that is not a whole number is refused by the setter itself, before any post, and the
    // insertion stays open for the cancel below.
    EXPECT_THROW(cds.fieldByName("CODIGO").setAsString("12a"), DataSetError);
    EXPECT_THROW(cds.fieldByName("PRECO").setAsString("1e"), DataSetError);
    cds.cancel();
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.changeCount(), 0);

    // a required field refuses the post
    cds.fieldByName("CODIGO").setRequired(true);
    cds.append();
    // CODIGO was left unset. The refused post keeps the dataset in Insert, so the user can fill in
    // the field or cancel.
    EXPECT_THROW(cds.post(), DataSetError);
    EXPECT_EQ(cds.state(), DataSetState::Insert);
    cds.cancel();
}

TEST(ClientDataSet, LocateFilterAndOrder)
{
    Lista l{{1, "banana", 3}, {2, "Abacate", 5}, {3, "caju", 1}, {4, "Amora", 5}};
    ClientDataSet &cds = l.cds;
    EXPECT_TRUE(cds.locate("DESCRICAO", "CAJU", loCaseInsensitive));
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 3);
    // Without the option the case has to match; a failed search leaves the cursor where it was.
    EXPECT_FALSE(cds.locate("DESCRICAO", "CAJU"));
    EXPECT_EQ(cds.recNo(), 3); // unchanged
    // A partial key matches the start of the text, here Amora, and still respects case.
    EXPECT_TRUE(cds.locate("DESCRICAO", "Am", loPartialKey));
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 4);
    // Field names are separated by semicolons and the values come in the same order. The price 5
    // alone would fit Abacate too, so the code has to be compared as well.
    EXPECT_TRUE(cds.locate("PRECO;CODIGO", {5, 4}));
    // Unlike locate, lookup returns a value of the record found and leaves the cursor alone: the
    // current code is still 4 further down. When nothing matches, the result is an invalid
    // variant.
    EXPECT_EQ(cds.lookup("CODIGO", {2}, "DESCRICAO").toString(), "Abacate");
    EXPECT_FALSE(cds.lookup("CODIGO", {9}, "DESCRICAO").isValid());

    cds.setIndexFieldNames("PRECO;DESCRICAO");
    // Price decides first, and the two rows at 5 are then ordered by description.
    EXPECT_EQ(l.descricoes(), (QStringList{"caju", "banana", "Abacate", "Amora"}));
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 4); // the cursor stays on its record
    cds.addIndexDef("D", "CODIGO", true);
    cds.setIndexName("D");
    // The third argument of addIndexDef made the order descending, so the codes run 4, 3, 2, 1.
    // Choosing a named index also clears the field names set before.
    EXPECT_EQ(l.descricoes(), (QStringList{"Amora", "caju", "Abacate", "banana"}));
    EXPECT_TRUE(cds.indexFieldNames().isEmpty());

    cds.setFilter([](const RecordView &r) { return r.value("PRECO").value<Currency>() == Currency(5); });
    cds.setFiltered(true);
    // The filter keeps the two rows with price 5, and they stay in the descending order of the
    // index.
    EXPECT_EQ(l.descricoes(), (QStringList{"Amora", "Abacate"}));
    cds.setFiltered(false);
    EXPECT_EQ(cds.recordCount(), 4);
}

TEST(ClientDataSet, DataSourceAndModelFollowTheDataset)
{
    Lista l{{1, "um", 1}, {2, "dois", 2}};
    DataSource ds;
    ds.setDataSet(&l.cds);
    l.cds.first();
    QSignalSpy state(&ds, &DataSource::stateChanged);
    QSignalSpy data(&ds, &DataSource::dataChanged);
    QSignalSpy field(&ds, &DataSource::fieldChanged);
    DataSetModel model(&ds);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    l.cds.fieldByName("PRECO").setDisplayFormat(",0.00");
    // Model rows count from 0, so this is the second record. The format was set after the model
    // was built and still applies, so the model asks the field each time.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "2,00");

    l.cds.next();
    EXPECT_GE(data.count(), 1);
    // With automatic editing on, a request from the source puts the dataset itself into Edit.
    EXPECT_TRUE(ds.startEdit()); // auto-edit
    EXPECT_EQ(l.cds.state(), DataSetState::Edit);
    l.cds.fieldByName("DESCRICAO").setAsString("DOIS");
    EXPECT_EQ(field.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "DOIS"); // the edit buffer shows in the grid
    l.cds.post();
    // At least two changes: Browse to Edit, then back to Browse on the post.
    EXPECT_GE(state.count(), 2);

    // Without automatic editing the source refuses to start an edit, even though the dataset could
    // still be edited directly.
    ds.setAutoEdit(false);
    EXPECT_FALSE(ds.startEdit());
    EXPECT_FALSE(ds.canModify());
}

TEST(ClientDataSet, PostPlacesTheRecordInItsOrderAndTextsFollowTheRows)
{
    Lista l{{1, "banana", 3}, {2, "Abacate", 5}, {3, "caju", 1}, {4, "Amora", 5}};
    ClientDataSet &cds = l.cds;
    cds.setIndexFieldNames("PRECO;DESCRICAO");
    // Some of these names are absent at first and come and go during the test, so wrong answers in
    // both directions would show.
    const QStringList nomes{"banana", "Abacate", "caju", "Amora", "Uva", "Pera", "Kiwi", ""};
    // what containsText answers is what a scan of the visible rows (the edit buffer for the current one)
    // answers, and the view after each post is the one a whole sort gives
    const auto confere = [&](const char *passo) {
        for (const QString &n : nomes) {
            bool visto = false;
            for (int r = 0; r < cds.recordCount(); ++r)
                visto = visto || cds.valueAt(r, 1).toString() == n;
            EXPECT_EQ(cds.containsText(1, n), visto) << passo << ": " << n.toStdString();
        }
        // Rebuilding the order below is left out while a record is being edited or inserted.
        if (cds.state() != DataSetState::Browse)
            return;
        // Copied before the order is set again, because that call rebuilds the view it is compared
        // with.
        const QStringList vista = l.descricoes();
        const int codigo = cds.fieldByName("CODIGO").asInteger();
        cds.setIndexFieldNames("PRECO;DESCRICAO"); // sorted again whole
        EXPECT_EQ(vista, l.descricoes()) << passo;
        EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), codigo) << passo;
    };
    confere("aberta");
    ASSERT_TRUE(cds.locate("DESCRICAO", "caju"));
    cds.edit();
    cds.fieldByName("PRECO").setAsFloat(9);
    cds.post();
    // With price 9 the record moves from first to last, and the cursor goes with it.
    EXPECT_EQ(l.descricoes().last(), "caju");
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 3);
    confere("preço alterado");

    cds.first();
    cds.insert();
    cds.fieldByName("CODIGO").setAsInteger(5);
    cds.fieldByName("DESCRICAO").setAsString("Uva");
    cds.fieldByName("PRECO").setAsFloat(4);
    confere("inserindo");
    cds.post();
    // The record was inserted at the top, but its price of 4 puts it between 3 and 5 once posted.
    EXPECT_EQ(l.descricoes(), (QStringList{"banana", "Uva", "Abacate", "Amora", "caju"}));
    confere("inserida");

    cds.append();
    cds.fieldByName("DESCRICAO").setAsString("Kiwi");
    // The text of a record not yet posted already counts, and the check after the cancel shows
    // that it no longer does.
    confere("acrescentando");
    cds.cancel();
    confere("acréscimo cancelado");

    ASSERT_TRUE(cds.locate("DESCRICAO", "Uva"));
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("Pera");
    // The answer follows the edit buffer at once: the old text is gone and the new one is there
    // before any post, and the cancel reverses both.
    EXPECT_FALSE(cds.containsText(1, "Uva"));
    EXPECT_TRUE(cds.containsText(1, "Pera"));
    cds.cancel();
    confere("edição cancelada");

    ASSERT_TRUE(cds.locate("DESCRICAO", "Amora"));
    cds.deleteRecord();
    confere("excluída");
    cds.cancelUpdates();
    // Undoing the changes has to bring the deleted text back to the search as well as to the rows.
    EXPECT_TRUE(cds.containsText(1, "Amora"));
    confere("alterações desfeitas");

    // in reading order an inserted record goes to the end on its post, as before
    cds.setIndexFieldNames(QString());
    cds.first();
    cds.insert();
    cds.fieldByName("DESCRICAO").setAsString("Kiwi");
    cds.post();
    EXPECT_EQ(l.descricoes().last(), "Kiwi");
    EXPECT_TRUE(cds.containsText(1, "Kiwi"));
}

// Under a filter a post judges the posted record again and places it in the order: the view after each
// step is the one the filter and the order made again from every record give, the cursor where they put it.
TEST(ClientDataSet, PostUnderAFilterGivesTheViewMadeAgain)
{
    Lista l{{1, "banana", 3}, {2, "Abacate", 5}, {3, "caju", 5}, {4, "Amora", 5}};
    ClientDataSet &cds = l.cds;
    cds.setIndexFieldNames("DESCRICAO");
    cds.setFilter([](const RecordView &r) { return r.value("PRECO").value<Currency>() >= Currency(5); });
    cds.setFiltered(true);
    // Takes the expected view and the code of the current record, and tests both before and after
    // a full rebuild, so a fault in the quick path cannot hide behind the rebuild.
    const auto confere = [&](const char *passo, const QStringList &esperadas, int codigoAtual) {
        EXPECT_EQ(l.descricoes(), esperadas) << passo;
        EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), codigoAtual) << passo;
        // Switching the filter off and on may move the cursor, so the position is kept and put
        // back for the steps that follow.
        const int rec = cds.recNo();
        cds.setFiltered(false);
        cds.setFiltered(true); // made again from every record
        EXPECT_EQ(l.descricoes(), esperadas) << passo;
        cds.setRecNo(rec);
        for (const QString &n : {QStringLiteral("banana"), QStringLiteral("caju"), QStringLiteral("Figo")}) {
            bool visto = false;
            for (int r = 0; r < cds.recordCount(); ++r)
                visto = visto || cds.valueAt(r, 1).toString() == n;
            EXPECT_EQ(cds.containsText(1, n), visto) << passo << ": " << n.toStdString();
        }
    };
    confere("aberta", {"Abacate", "Amora", "caju"}, 2);
    ASSERT_TRUE(cds.locate("DESCRICAO", "caju"));
    cds.edit();
    cds.fieldByName("DESCRICAO").setAsString("Amêndoa");
    cds.post();
    // The texts sort as by character code, so the accented letter comes after the plain o. The
    // cursor follows the record to its new place.
    confere("continua visível, em outro lugar", {"Abacate", "Amora", "Amêndoa"}, 3);
    cds.edit();
    cds.fieldByName("PRECO").setAsFloat(1);
    cds.post();
    // A price of 1 fails the filter, so the post removes the record from the view it was edited
    // in; the current record becomes Abacate, code 2.
    confere("saiu do filtro: o cursor vai ao primeiro", {"Abacate", "Amora"}, 2);
    cds.append();
    cds.fieldByName("CODIGO").setAsInteger(5);
    cds.fieldByName("DESCRICAO").setAsString("Figo");
    cds.fieldByName("PRECO").setAsFloat(2);
    cds.post();
    // The new record is stored but not shown: it turns up in the last check, once the filter is
    // off.
    confere("inserida fora do filtro", {"Abacate", "Amora"}, 2);
    cds.first();
    cds.insert();
    cds.fieldByName("CODIGO").setAsInteger(6);
    cds.fieldByName("DESCRICAO").setAsString("Acerola");
    cds.fieldByName("PRECO").setAsFloat(7);
    cds.post();
    // This one passes the filter, so it takes its place between the two others and stays current,
    // unlike the one before.
    confere("inserida no filtro", {"Abacate", "Acerola", "Amora"}, 6);
    cds.setFiltered(false);
    // All six records are there, including those the filter hid. Lower case comes after upper
    // case, which puts banana last.
    EXPECT_EQ(l.descricoes(), (QStringList{"Abacate", "Acerola", "Amora", "Amêndoa", "Figo", "banana"}));
}

// A field named by a C string is the field of that name, whatever the same buffer named before.
TEST(ClientDataSet, NamesWrittenInTheCodeFindTheirFields)
{
    Lista l{{1, "banana", 3}};
    ClientDataSet &cds = l.cds;
    // The same address holds different names in turn, so a field remembered by pointer alone would
    // give the wrong answer. The first name is in lower case and must still find CODIGO.
    char nome[16] = "codigo";
    EXPECT_EQ(cds.fieldByName(nome).index(), 0);
    std::strcpy(nome, "PRECO");
    EXPECT_EQ(cds.fieldByName(nome).index(), 2);
    std::strcpy(nome, "NADA");
    // findField returns null for an unknown name, whereas fieldByName throws.
    EXPECT_EQ(cds.findField(nome), nullptr);
    EXPECT_THROW(cds.fieldByName(nome), DataSetError);
    std::strcpy(nome, "Descricao");
    EXPECT_EQ(cds.fieldByName(nome).asString(), "banana");
}

// A text, an integer or an amount set by its own setter is stored as setValue stores it, on a field of any
// kind (or refused the same way), and announced once.
TEST(ClientDataSet, TypedSettersStoreWhatSetValueStores)
{
    ClientDataSet cds;
    // TEXTO has size 5, shorter than one of the texts below, so cutting at the size is compared
    // too.
    for (const auto &[nome, tipo, tamanho] :
         std::initializer_list<std::tuple<const char *, FieldType, int>>{{"INTEIRO", ftInteger, 0},
                                                                         {"PEQUENO", ftSmallint, 0},
                                                                         {"TEXTO", ftString, 5},
                                                                         {"MOEDA", ftCurrency, 0},
                                                                         {"BCD", ftBCD, 0},
                                                                         {"DATA", ftDate, 0},
                                                                         {"REAL", ftFloat, 0}})
        cds.addField(QLatin1String(nome), tipo, tamanho);
    cds.createDataSet();
    DataSource ds;
    ds.setDataSet(&cds);
    // Watches the data source, so what is counted is the announcement its listeners receive.
    QSignalSpy avisos(&ds, &DataSource::fieldChanged);
    using Definir = std::function<void(Field &)>;
    // Each pair holds a typed setter and the value that setValue must store in the same way.
    // -40000 does not fit 16 bits, which makes it an edge for PEQUENO, and several texts are not
    // numbers or dates.
    const std::vector<std::pair<Definir, QVariant>> casos{
        {[](Field &f) { f.setAsString(QStringLiteral("12")); }, QStringLiteral("12")},
        {[](Field &f) { f.setAsString(QString()); }, QString()},
        {[](Field &f) { f.setAsString(QStringLiteral(" ")); }, QStringLiteral(" ")},
        {[](Field &f) { f.setAsString(QStringLiteral("abcdefg")); }, QStringLiteral("abcdefg")},
        {[](Field &f) { f.setAsString(QStringLiteral("01/02/2024")); }, QStringLiteral("01/02/2024")},
        {[](Field &f) { f.setAsInteger(7); }, QVariant(qint64(7))},
        {[](Field &f) { f.setAsInteger(-40000); }, QVariant(qint64(-40000))},
        {[](Field &f) { f.setAsCurrency(Currency::fromRaw(15000)); },
         QVariant::fromValue(Currency::fromRaw(15000))},
    };
    // Runs one setter on a fresh record and returns what the field then holds, or nothing when the
    // setter throws DataSetError. The cancel runs in both cases, so no attempt sees the value left
    // by another.
    const auto guarda = [&](Field &f, const std::function<void()> &definir) -> std::optional<QVariant> {
        cds.append();
        // Counted after the append, so anything announced by opening the record is not charged to
        // the setter.
        const int antes = int(avisos.count());
        std::optional<QVariant> r;
        try {
            definir();
            r = f.value();
            EXPECT_EQ(avisos.count(), antes + 1);
        } catch (const DataSetError &) {
        }
        cds.cancel();
        return r;
    };
    for (int i = 0; i < cds.fieldCount(); ++i) {
        Field &f = cds.field(i);
        for (std::size_t k = 0; k < casos.size(); ++k) {
            SCOPED_TRACE((f.fieldName() + QStringLiteral(" caso %1").arg(k)).toStdString());
            const auto proprio = guarda(f, [&] { casos[k].first(f); });
            const auto geral = guarda(f, [&] { f.setValue(casos[k].second); });
            // Both ways must store or both must refuse. As an ASSERT it also guards the
            // dereferences below, which need both results present.
            ASSERT_EQ(proprio.has_value(), geral.has_value());
            if (proprio) {
                // Compared apart from the value, because two variants of different number types
                // can still compare equal.
                EXPECT_EQ(proprio->metaType(), geral->metaType());
                EXPECT_EQ(*proprio, *geral);
            }
        }
    }
}

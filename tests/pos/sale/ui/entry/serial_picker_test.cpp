/*
 * Exercises the serial selection window on a fixed list of three stock serials. One test confirms
 * with F3 and checks the required count, and the other searches by text. The fixture supplies the
 * message hook, whose recorded texts the tests read, and a sale whose serials the window leaves
 * out of its list. Each test sets cQtde_Marcar on the built window before confirming, because the
 * count of checked rows is compared with it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "../../entry/entry_values.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "pos/sale_data/itens_venda_aberta.h"

using namespace tela_venda_teste;
using tavil::platform::Currency;

namespace {

class SeletorDeSeriais : public ::testing::Test
{
protected:
    void SetUp() override { app(); }
    void marca(TFormSeriais &janela, int linhas)
    {
        for (int i = 0; i < linhas; ++i)
            janela.CheckListBoxSeriais->item(i)->setCheckState(Qt::Checked);
    }
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    TItensVendaAberta venda;
    const QList<TSerialEstoque> seriais{
        {1, QStringLiteral("SN-001")}, {2, QStringLiteral("SN-002")}, {3, QStringLiteral("SN-003")}};
};

TEST_F(SeletorDeSeriais, SerialOfTheSaleNotOfferedAndTheCountRequired)
{
    TItemVendaPdv item;
    item.numero = 1;
    // Serial 2 already belongs to the sale, so the window lists SN-001 and SN-003, and row 1 is
    // SN-003.
    item.seriais << 2;
    venda.Acrescenta(item);
    TFormSeriais janela(conexao(), seriais, 500, QStringLiteral("CELULAR X"), venda.Seriais());
    ASSERT_EQ(janela.CheckListBoxSeriais->count(), 2);
    EXPECT_EQ(janela.CheckListBoxSeriais->item(1)->text(), QStringLiteral("SN-003"));
    janela.show();
    salvaTela(&janela, QStringLiteral("pos_seriais"));
    janela.cQtde_Marcar = Currency(1);
    marca(janela, 2);
    // Two rows are checked and one is required, so F3 records the message and does not accept.
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_NE(janela.result(), QDialog::Accepted);
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("A quantidade de seriais necessário para esse item é 1.\r\nA "
                             "quantidade total de seriais marcados é 2.\r\n\r\nAjuste a "
                             "quantidade de seriais marcados."));
    // Only SN-003 stays checked, one of one, so the same key now accepts. The texts and the ids
    // describe the same rows.
    janela.CheckListBoxSeriais->item(0)->setCheckState(Qt::Unchecked);
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.getSeriais_Marcados(), QStringList{QStringLiteral("SN-003")});
    EXPECT_EQ(janela.getIDSeriais_Marcados(), QStringList{QStringLiteral("3")});
}

TEST_F(SeletorDeSeriais, SearchSelectsTheLastEqualThenTheLastContaining)
{
    TFormSeriais janela(conexao(), seriais, 500, QStringLiteral("CELULAR X"), venda.Seriais());
    const struct
    {
        const char *texto;
        // The cases share one window, so their order matters. "sn-001" equals row 0 whatever the
        // case of its letters. "SN-00" equals no serial but is contained in all three, so the
        // last, row 2, is selected. "nada" matches nothing and leaves the selection at row 2 from
        // the case before.
        int linha;
    } casos[] = {{"sn-001", 0}, {"SN-00", 2}, {"nada", 2}};
    for (const auto &c : casos) {
        janela.EditSerial->setText(QString::fromLatin1(c.texto));
        janela.ButtonPesquisaClick();
        EXPECT_EQ(janela.CheckListBoxSeriais->currentRow(), c.linha) << c.texto;
    }
    // Three checked against two required: the button handler runs the same count check as F3.
    marca(janela, 3);
    janela.cQtde_Marcar = Currency(2);
    janela.btnOkClick();
    EXPECT_TRUE(hook->texts().value(0).startsWith(
        QStringLiteral("A quantidade de seriais necessário para esse item é 2.")));
}

} // namespace

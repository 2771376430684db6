// The closing hub's totals column and lists as laid out for a plain sale: the lines under the sale spread
// when there is neither tip nor cover, the lists' line height, the amount edits' width and colour.
#include "closing_hub_fixture.h"

#include <QColor>
#include <QListWidget>
#include <QPalette>

#include "platform/ui/kv_num_edit.h"
#include "pos/sale/ui/closing/closing_hub_form.h"

using namespace hub_teste;

namespace {

// Without a tip or cover line the discount, expenses, payment and change lines move down by 4, 8, 12 and
// 16 pixels.
TEST_F(FechamentoNaTela, WithoutTipOrCoverTheTotalsLinesSpreadAndTheEditsTakeFifteenCharacters)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_TRUE(h.LblGorjetaValor->isHidden());
        EXPECT_TRUE(h.lblCouvertValor->isHidden());
        EXPECT_EQ(h.lbValorDespesas->y() - h.lbValorDescAcre->y(), 25 + 4);
        EXPECT_EQ(h.lbValorPagamento->y() - h.lbValorDespesas->y(), 25 + 4);
        EXPECT_EQ(h.lbValorTroco->y() - h.lbValorPagamento->y(), 25 + 4);
        EXPECT_EQ(h.lbDespesas->y(), h.lbValorDespesas->y());
        ASSERT_GT(h.ListBoxFormas->count(), 1);
        EXPECT_EQ(h.ListBoxFormas->visualItemRect(h.ListBoxFormas->item(1)).height(), 23);
        EXPECT_EQ(h.ListBoxComandos->visualItemRect(h.ListBoxComandos->item(1)).height(), 23);
        // Both amount edits take 15 characters.
        h.KvDBRestante->setFocus();
        QTest::keyClicks(h.KvDBRestante, QStringLiteral("1234567890123456"));
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("123456789012345"));
        EXPECT_EQ(h.KvDBTotalCupom->maxLength(), 15);
        EXPECT_EQ(h.KvDBTotalCupom->palette().color(QPalette::Text), QColor(Qt::red));
        h.reject();
    };
    f3();
}

} // namespace

#pragma once

// The line of the card sales of the sale invoice window's tests (and of the crash test's child): two
// "CAFE EM PO 500G" typed into the item editor.

#include <QLineEdit>

#include "backoffice/documents/lines/ui/form_cad_item.h"

namespace tavil::test::nfvenda {

inline int DoisCafes(backoffice::items::TFormCadItem &e)
{
    e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(QStringLiteral("7891000100103"));
    e.EditProdutoKeyPress(Qt::Key_Return);
    e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("2"));
    e.KvDBEditQuantidadeExit();
    e.BitBtnGravarClick();
    return e.result();
}

} // namespace tavil::test::nfvenda

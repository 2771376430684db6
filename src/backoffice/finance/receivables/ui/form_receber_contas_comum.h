#pragma once

#include <iterator>

#include <QString>
#include <QWidget>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"

// Small helpers the receiving form's files share.
namespace tavil::backoffice::recebimento_ui {

// The fields of the grid's columns, in order.
// The list's columns; "Parcelas" and "Taxa Cartão" (9 and 10) are shown only in an internal installation.
inline constexpr const char *kCamposGrade[] = {"DOCUMENTO", "CLIENTE",  "DT_VENCTO",       "VLR_CTAREC",
                                               "VLR_JURO",  "VLR_DESC", "VLR_ACRESC",      "VLR_RECEB",
                                               "DT_BAIXA",  "PARCELAS", "VLR_TAXA_CARTAO", "NSU_CARTAO"};
inline constexpr int kColunasGrade = int(std::size(kCamposGrade));

inline QString dinheiro(platform::Currency c)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), c);
}

inline bool pergunta(const QString &texto, const QString &titulo = QString())
{
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

inline bool dentro(QWidget *w, QWidget *pai)
{
    return w && (w == pai || pai->isAncestorOf(w));
}

} // namespace tavil::backoffice::recebimento_ui

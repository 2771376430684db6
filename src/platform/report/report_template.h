#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QVariant>

namespace tavil::platform::report {

// A text template: literal text with expressions in square brackets.
//
//   [FIELD]  [dataset.FIELD]  [Variable]  [Total]  [Page#]  [TotalPages#]  [Date]  [Time]  [Line#]
//
// each optionally followed by a blank and "#" and a mask: "[Date #dd/mm/yyyy]", "[VALOR #,##0.00]",
// "[PRECO #MascaraPreco]" (a variable holding the mask, quoted or not). Masks of dates may start with
// the kind letter "d" ("#ddd/mm/yyyy", "#dhh:mm"), masks of numbers with "n". A bracket whose content is
// not a name is literal text, and so is everything a value brings in: a value is never read again as a
// template.
struct TemplatePart
{
    bool isExpression = false;
    QString text; // literal text, or the expression's name as written
    QString mask; // after "#", as written (may name a variable)
};

std::vector<TemplatePart> parseTemplate(const QString &text);

// Whether a name is one of the system values.
bool isSystemName(const QString &name);

// The text of a value with a mask (empty: the plain form); `maskVariable` resolves a mask that is a
// variable's name.
QString formatValue(const QVariant &value, const QString &mask);

// Whether a value is a number (integers, doubles, Currency).
bool isNumberValue(const QVariant &value);

} // namespace tavil::platform::report
